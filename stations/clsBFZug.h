#pragma once

#include "app/clsRohfeld.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class clsBahnhof;
class clsBahnhofszug;
class clsSperrZug;
class clsZug;
class clsZugbox;
class clsZugTyp;
class colKZuege;

// A station train rule: which trains it is for, from which entry track and
// on which station track, what the train does there and which trains it
// waits for.
class clsBFZug : public QObject
{
    Q_OBJECT

public:
    explicit clsBFZug(QObject* parent = nullptr);
    ~clsBFZug() override;

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // 0 trains of a type, 1 one train number, 2 all trains.
    qint16 Kriterium() const { return m_kriterium; }
    void setKriterium(qint16 wert) { m_kriterium = wert; }
    QString Bedingung() const { return m_bedingung; }
    void setBedingung(const QString& wert) { m_bedingung = wert; }
    // 0 passes through, 1 dwells, 2 dwells and reverses, 3 is parked.
    qint16 ZugFunktion() const { return m_zugFunktion; }
    void setZugFunktion(qint16 wert) { m_zugFunktion = wert; }
    qint16 Auftenthaltszeit() const { return m_aufenthaltszeit; }
    void setAuftenthaltszeit(qint16 sekunden) { m_aufenthaltszeit = sekunden; }
    // 0 unchanged, 1 +1 within the same ten, 2 new number and type.
    qint16 ZugnummerAendern() const { return m_zugnummerAendern; }
    void setZugnummerAendern(qint16 wert) { m_zugnummerAendern = wert; }
    qint32 NeuZugNummer() const { return m_neuZugNummer; }
    void setNeuZugNummer(qint32 nummer) { m_neuZugNummer = nummer; }
    clsZugTyp* NeuZugTyp() const;
    void setNeuZugTyp(clsZugTyp* typ);
    // The key of the new train type for the station record: the linked
    // type's; while the type read from the file is not loaded, its key.
    QString NeuZugTypKey() const;
    // Keeps the key read from the file for a type that is not loaded.
    void setNeuZugTypGelesen(const QString& key) { m_neuZugTypGelesen = key; }

    // The entry-track box and the station-track box the rule is restricted
    // to; none means any. A box given here replaces the keys kept from the
    // file.
    clsZugbox* Einfahrzugbox() const;
    void setEinfahrzugbox(clsZugbox* box);
    clsZugbox* BhfZugbox() const;
    void setBhfZugbox(clsZugbox* box);
    // Element and diagram keys of the two boxes as the station record writes
    // them: those of the linked box, else the keys read from the file (a box
    // on a diagram that was not loaded yet keeps its place).
    QString EinfahrElementKey() const;
    QString EinfahrGleisBildKey() const;
    QString BhfElementKey() const;
    QString BhfGleisBildKey() const;
    void setGeleseneKeys(const QString& einfahrElement, const QString& einfahrGleisBild, const QString& bhfElement,
                         const QString& bhfGleisBild);

    // The reserved fields of the line of the new train type, written back
    // as they were read.
    const clsRohfelder<7>& Reserviert() const { return m_reserviert; }
    void setReserviert(const clsRohfelder<7>& felder) { m_reserviert = felder; }

    colKZuege* KZuege();
    void setKZuege(std::unique_ptr<colKZuege> liste);
    clsBahnhof* ParentClass() const;
    void setParentClass(clsBahnhof* bahnhof);

    // Applies the rule's number change to the train.
    void NummerAendern(clsZug* zug) const;
    // True when every dependency is met by a present train of the rule's
    // station; eigen is the present entry of the train the rule was chosen
    // for (may be none). A dependency with a waiting time above 0 is met as
    // well once the train has waited that long since its arrival.
    bool AbhaengigkeitsKontrolle(const clsBahnhofszug* eigen) const;
    // What the train waits for under the rule, in German: the dependencies
    // not met, each with the time its waiting ends.
    QString Wartegrund(const clsBahnhofszug* eigen) const;

private:
    bool Trifft(const clsSperrZug* abh, const clsBahnhofszug* p, const clsBahnhofszug* eigen) const;
    bool Erfuellt(const clsSperrZug* abh, const clsBahnhofszug* eigen) const;

    QString m_key;
    qint16 m_kriterium = 0;
    QString m_bedingung;
    QPointer<clsZugbox> m_einfahrzugbox;
    QPointer<clsZugbox> m_bhfZugbox;
    QString m_einfahrElementKey, m_einfahrGleisBildKey, m_bhfElementKey, m_bhfGleisBildKey;
    qint16 m_zugFunktion = 0;
    qint16 m_aufenthaltszeit = 0;
    qint16 m_zugnummerAendern = 0;
    qint32 m_neuZugNummer = 0;
    QPointer<clsZugTyp> m_neuZugTyp;
    QString m_neuZugTypGelesen;
    std::unique_ptr<colKZuege> m_kzuege;
    QPointer<clsBahnhof> m_parent;
    clsRohfelder<7> m_reserviert;
};
