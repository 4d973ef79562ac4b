#pragma once

#include "app/clsRohfeld.h"

#include <QObject>
#include <QPointer>
#include <QString>

class clsDateiLeser;
class clsDateiSchreiber;
class clsElemente;
class clsFunktion;

// One extended exit rule of a train-number box: for trains of a category,
// type or number, the target box (or function) a leaving train is sent to,
// and an alternative.
class clsAusFahrweg : public QObject
{
    Q_OBJECT

public:
    explicit clsAusFahrweg(QObject* parent = nullptr);
    ~clsAusFahrweg() override;

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // Side of the box: 1 LO, 2 RU.
    qint16 Richtung() const { return m_richtung; }
    void setRichtung(qint16 richtung) { m_richtung = richtung; }
    // 0 category, 1 train type, 2 train number, 3 otherwise.
    qint16 Bedingung() const { return m_bedingung; }
    void setBedingung(qint16 bedingung) { m_bedingung = bedingung; }
    QString Kriterium() const { return m_kriterium; }
    void setKriterium(const QString& kriterium) { m_kriterium = kriterium; }

    clsFunktion* Funktion() const;
    void setFunktion(clsFunktion* funktion);
    clsFunktion* FunktionZwei() const;
    void setFunktionZwei(clsFunktion* funktion);

    // The target box element, looked up from GBKey and ElementKEy on every
    // read (editing may have removed or replaced the element meanwhile);
    // none when it cannot be found or carries no train-number box. Setting
    // an element of a diagram also sets the two keys.
    clsElemente* ZielElement();
    void setZielElement(clsElemente* element);
    QString GBKey() const { return m_gbKey; }
    void setGBKey(const QString& key) { m_gbKey = key; }
    QString ElementKEy() const { return m_elementKey; }
    void setElementKEy(const QString& key) { m_elementKey = key; }

    // The alternative target element, looked up from GBKey2 and ElementKey2
    // on every read, as the target; it need not carry a box.
    clsElemente* ZielElmentZwei();
    void setZielElmentZwei(clsElemente* element);
    QString GBKey2() const { return m_gbKey2; }
    void setGBKey2(const QString& key) { m_gbKey2 = key; }
    QString ElementKey2() const { return m_elementKey2; }
    void setElementKey2(const QString& key) { m_elementKey2 = key; }

    // The rule's line in the box record of the track diagram file.
    void Speichern(clsDateiSchreiber& datei) const;
    // Reads the fields of a rule line that follow its key; true when the line
    // was read whole.
    bool Laden(clsDateiLeser& datei, int startzeile);

private:
    QString m_key;
    qint16 m_richtung = 0;
    qint16 m_bedingung = 0;
    QString m_kriterium;
    QPointer<clsFunktion> m_funktion;
    QPointer<clsFunktion> m_funktionZwei;
    // A function key read that names no function: written back as it was
    // read while no function is set.
    QString m_funktionGelesen;
    QString m_funktionZweiGelesen;
    // The reserved field of the file's line, written back as it was read.
    clsRohfeld m_frei;
    QPointer<clsElemente> m_ziel;
    QString m_gbKey;
    QString m_elementKey;
    QPointer<clsElemente> m_zielZwei;
    QString m_gbKey2;
    QString m_elementKey2;
};
