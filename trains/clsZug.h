#pragma once

#include "app/clsRohfeld.h"
#include "trains/clsZugTyp.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class clsDateiLeser;
class clsDateiSchreiber;
class clsZugbox;
class colLoks;
class colZugLoks;
class colZugTypen;

// A train: one or more locomotives under a number and a train type. Its
// display number is the type's short code, a blank and the number.
class clsZug : public QObject
{
    Q_OBJECT

public:
    explicit clsZug(QObject* parent = nullptr);
    ~clsZug() override;

    // "ZN" followed by a clock number; boxes, delayed departures and the
    // train throttle name the train by it.
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // Ready to leave; run-time state, not saved.
    bool Bereit() const { return m_bereit; }
    void setBereit(bool bereit) { m_bereit = bereit; }
    // Driven by hand: automatic speed commands leave the train alone. Set
    // only from the train file.
    bool Handgesteuert() const { return m_handgesteuert; }
    void setHandgesteuert(bool wert) { m_handgesteuert = wert; }
    // A push-pull train: it may reverse with its locomotives where they are.
    bool Wendezug() const { return m_wendezug; }
    void setWendezug(bool wert) { m_wendezug = wert; }
    // Length in the unit of a box's track length; 0 or less: not given.
    qint16 Laenge() const { return m_laenge; }
    void setLaenge(qint16 laenge) { m_laenge = laenge; }
    // The train ends the run a route gave it: it passed that route's start
    // signal, the route was released under it, and it has not stood since.
    // Its movement authority lasts until then (clsFahrerlaubnis). Run-time
    // state, not saved.
    bool Auslauf() const { return m_auslauf; }
    void setAuslauf(bool wert) { m_auslauf = wert; }
    // Kept only; not saved.
    bool Aktiviert() const { return m_aktiviert; }
    void setAktiviert(bool wert) { m_aktiviert = wert; }
    // Highest speed step the train may run at; below 1: none.
    qint16 MaxSpeed() const { return m_maxSpeed; }
    void setMaxSpeed(qint16 wert) { m_maxSpeed = wert; }
    qint32 Nummer() const { return m_nummer; }
    void setNummer(qint32 nummer) { m_nummer = nummer; }
    // Kept in the train file only.
    QString Namen() const { return m_namen; }
    void setNamen(const QString& namen) { m_namen = namen; }
    clsZugTyp* Typ() const { return m_typ; }
    void setTyp(clsZugTyp* typ);
    // The type's key for the train file: the type's; while the type read
    // from the file is not loaded, the key read.
    QString TypKey() const;

    // A new number, and a new type when one is given (none keeps the type);
    // raises Nummernwechsel.
    void NummerAendern(qint32 nummer, clsZugTyp* typ);
    // The type's short code, a blank and the number; "" without a type.
    QString Zugnummer() const;
    // A number criterion (of an exit rule, a decision tree, a lock list, a
    // station rule or dependency) names the train: as its display number
    // ("IC 4711") or as its bare number ("4711"), blanks around ignored.
    bool NummerPasst(const QString& kriterium) const;

    // The train-number box the train stands in, or none. Setting it tells
    // the train manager (Zugliste with code 4).
    clsZugbox* ZugBox() const;
    void setZugBox(clsZugbox* box);

    // The locomotives in train order, created on first read; a set
    // replaces them.
    colZugLoks* ZugLoks();
    void setZugLoks(std::unique_ptr<colZugLoks> loks);

    // The train's line in the train file and one line per locomotive.
    void Speichern(clsDateiSchreiber& datei) const;
    // Reads them as the version line says ("Version 1.1": the full line,
    // else the older six fields). Only the record is read: the type and the
    // locomotives are kept by their keys and linked by Verknuepfen once the
    // train is taken into the list. True when every line was read whole.
    bool Laden(clsDateiLeser& datei, const QString& version);
    // Links the type and every locomotive place that is still open to the
    // type and the locomotives with the keys kept; each locomotive linked
    // belongs to the train from then on.
    void Verknuepfen(const colZugTypen* typen, const colLoks* loks);

Q_SIGNALS:
    void Nummernwechsel();

private:
    QString m_key;
    qint32 m_nummer = 0;
    QString m_namen;
    QPointer<clsZugTyp> m_typ;
    QString m_typKey;
    std::unique_ptr<colZugLoks> m_zugLoks;
    QPointer<clsZugbox> m_zugBox;
    qint16 m_maxSpeed = 10;
    qint16 m_laenge = 0;
    bool m_wendezug = false;
    bool m_handgesteuert = false;
    // The reserved fields of the file's line, written back as they were read.
    clsRohfelder<5> m_frei;
    bool m_bereit = true;
    bool m_aktiviert = false;
    bool m_auslauf = false;
};
