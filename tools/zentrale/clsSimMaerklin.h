#pragma once

#include "tools/zentrale/clsSimAnlage.h"
#include "tools/zentrale/clsSimFahrwege.h"
#include "tools/zentrale/clsSimulatorPersoenlichkeit.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>

#include <mutex>

// A simulated Märklin interface speaking P50 at 2400 baud. It takes the
// locomotive, function, turnout, solenoid-off, go and stop commands without
// answering, and answers the read of one s88 module (192 + module) with the
// module's two data bytes from a scripted contact state, joined with the
// contacts the trains of its layout occupy (clsSimAnlage), if it has one.
//
// Thread-safe: the simulator's thread feeds it bytes while tests or the
// console script it.
class clsSimMaerklin : public clsSimulatorPersoenlichkeit
{
public:
    clsSimMaerklin();

    QString Name() const override;
    qint32 Baudrate() const override { return 2400; }
    QByteArray Empfangen(quint8 byte) override;
    QString Handbefehl(const QString& zeile) override;
    QString Hilfe() const override;
    void setAnlage(std::unique_ptr<clsSimAnlage> anlage) override;
    bool MitAnlage(const std::function<void(clsSimAnlage&)>& f) override;
    void Fortschreiten(qint64 ms) override;
    void setFahrwegtakt(qint64 ms) override;
    bool FahrwegFaellig() const override;
    int Lesungen() const override;
    int Weichenbefehle() const override;

    // Contact state of a module (Reihe1: contacts 1 to 8, contact 1 in bit 7;
    // Reihe2: contacts 9 to 16).
    void S88(int modul, int reihe1, int reihe2);
    // Contact 1..: module (nr-1)/16+1.
    void Kontakt(int nummer, bool belegt);
    // Number of answer bytes a module gives to its read (2 unless set; 0 or 1
    // plays a faulty chain).
    void setAntwortbytes(int modul, int anzahl);

    // Every command received since the last BefehleLeeren, one entry each
    // with its address byte.
    QList<QByteArray> Befehle() const;
    // The same without the s88 reads.
    QList<QByteArray> BefehleOhneAbfragen() const;
    // Forgets the commands and the read counts.
    void BefehleLeeren();
    // Every command received since the last BefehleLeeren or BefehleNehmen,
    // taken out of the list.
    QList<QByteArray> BefehleNehmen();

    // The stop and go keys of the station the interface is built onto:
    // the track power goes off or on. The interface reports neither.
    void Taste(bool go);

    // State of the layout.
    bool Strom() const;
    // Position of a turnout: 1 green, 0 red, -1 never switched.
    int Weiche(int adresse) const;
    // Whether a solenoid is powered (a turnout command without the switch-off after it).
    bool MagnetAn() const;
    int Fahrstufe(int adresse) const;
    bool Licht(int adresse) const;
    // Direction as the interface keeps it: it starts forward and each
    // direction change turns it.
    bool Vorwaerts(int adresse) const;
    int Funktionen(int adresse) const;
    // Number of reads of a module since the last BefehleLeeren.
    int Abfragen(int modul) const;

    // Motion model (clsSimFahrwege): a locomotive with a way passes its
    // next contact at each read of that contact's module while it runs or
    // ran since the read before.
    void setFahrweg(int adresse, const QList<int>& kontakte);
    void setWeg(int adresse, const QList<clsSimFahrwege::Stelle>& stellen);
    // The contacts of the way not passed yet.
    QList<int> Fahrweg(int adresse) const;
    void setZuglaenge(int adresse, int stellen);
    // What the motion model found: turnouts moved under a train, signals
    // at Hp0 passed.
    QStringList Befunde() const;

private:
    struct Lok
    {
        int fahrstufe = 0;
        bool licht = false;
        bool vorwaerts = true;
        int funktionen = 0;
    };

    QByteArray Ausfuehren(const QByteArray& befehl);
    static bool MitAdresse(int befehl);

    mutable std::mutex m_sperre;
    int m_offen = -1;
    QList<QByteArray> m_befehle;
    QMap<int, QPair<int, int>> m_module;
    QHash<int, int> m_antwortbytes;
    QHash<int, int> m_abfragen;
    QHash<int, Lok> m_loks;
    QHash<int, int> m_weichen;
    clsSimFahrwege m_fahrwege;
    std::unique_ptr<clsSimAnlage> m_anlage;
    int m_lesungen = 0;
    int m_weichenbefehle = 0;
    bool m_strom = false;
    bool m_magnetAn = false;
};
