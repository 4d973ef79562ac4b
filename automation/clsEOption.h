#pragma once

#include <QObject>
#include <QString>

class clsDateiLeser;
class clsDateiSchreiber;

// One option of a decision tree: if the train has this category, this type
// or this number (or in every other case), then run this train function,
// this route macro or this other decision tree.
class clsEOption : public QObject
{
    Q_OBJECT

public:
    explicit clsEOption(QObject* parent = nullptr) : QObject(parent) {}

    // Key in its tree's options; "EO" followed by a clock number for
    // options made in the editor.
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // An ordering number, kept with the option only.
    qint16 Reihenfolge() const { return m_reihenfolge; }
    void setReihenfolge(qint16 wert) { m_reihenfolge = wert; }
    // The consequence's number as text: a function's number, or the number
    // part of a macro key ("MA") or a tree key ("EB").
    QString Befehl() const { return m_befehl; }
    void setBefehl(const QString& befehl) { m_befehl = befehl; }
    // 1 train function, 2 route macro, 3 decision tree.
    qint16 Befehltyp() const { return m_befehltyp; }
    void setBefehltyp(qint16 typ) { m_befehltyp = typ; }
    // The tested value: a category key, a type key, a train number as
    // typed; not used for "otherwise".
    QString Kriterium() const { return m_kriterium; }
    void setKriterium(const QString& kriterium) { m_kriterium = kriterium; }
    // 0 category, 1 type, 2 number, 3 otherwise.
    qint32 EntscheidenNach() const { return m_entscheidenNach; }
    void setEntscheidenNach(qint32 wert) { m_entscheidenNach = wert; }

    // The option's line in the decisions file: key, test, criterion,
    // consequence kind, consequence, order.
    void Speichern(clsDateiSchreiber& datei) const;
    // Reads such a line; true when the line was read whole.
    bool Laden(clsDateiLeser& datei);

private:
    QString m_key;
    qint16 m_reihenfolge = 0;
    QString m_befehl;
    qint16 m_befehltyp = 0;
    QString m_kriterium;
    qint32 m_entscheidenNach = 0;
};
