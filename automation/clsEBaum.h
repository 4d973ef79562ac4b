#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class clsDateiLeser;
class clsDateiSchreiber;
class clsZug;
class colEOptionen;

// A decision tree: a named list of options, each pairing a condition on the
// train with a consequence. A contact side may name a tree instead of a
// fixed train function; the tree then chooses for the passing train.
class clsEBaum : public QObject
{
    Q_OBJECT

public:
    explicit clsEBaum(QObject* parent = nullptr);
    ~clsEBaum() override;

    // "EB" followed by a clock number.
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    QString Namen() const { return m_namen; }
    void setNamen(const QString& namen) { m_namen = namen; }
    QString Beschreibung() const { return m_beschreibung; }
    void setBeschreibung(const QString& text) { m_beschreibung = text; }
    // The area: 0 route finding ("Fahrwege"), 1 train influence
    // ("Zugbeeinflussung").
    qint16 Typ() const { return m_typ; }
    void setTyp(qint16 typ) { m_typ = typ; }
    // The tree's options in list order, created on first use; a set
    // replaces them.
    colEOptionen* EOptionen();
    void setEOptionen(std::unique_ptr<colEOptionen> optionen);

    // Chooses for a train: the first option in list order whose criterion
    // is the train's display number; else the first that is its type's key;
    // else the first that is its category key; else the first "otherwise"
    // option. Criteria compare exactly. A train without a type matches
    // nothing but "otherwise". True with the option's consequence kind and
    // consequence; false (both left alone) when nothing applies or there is
    // no train.
    bool Entscheiden(const clsZug* zug, qint16& befehltyp, QString& befehl) const;

    // The tree's line in the decisions file (key, name, description, area,
    // number of options), then one line per option.
    void Speichern(clsDateiSchreiber& datei) const;
    // Reads those lines. An option whose key the tree holds already is read
    // past and not taken in; the lines it stood on go to doppelt. False
    // when a line was not read whole (the reading stops there).
    bool Laden(clsDateiLeser& datei, QList<int>* doppelt = nullptr);

    // A tree of its own with the same key, name, description and area, and
    // copies of the options: changing the copy leaves this tree as it is.
    std::unique_ptr<clsEBaum> Kopie() const;

private:
    QString m_key;
    QString m_namen;
    QString m_beschreibung;
    qint16 m_typ = 0;
    std::unique_ptr<colEOptionen> m_optionen;
};
