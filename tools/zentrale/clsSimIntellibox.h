#pragma once

#include "tools/zentrale/clsSimAnlage.h"
#include "tools/zentrale/clsSimFahrwege.h"
#include "tools/zentrale/clsSimulatorPersoenlichkeit.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>

#include <functional>
#include <mutex>

// A simulated Intellibox speaking P50X. It answers the rate probe (XNop
// without escape) at its own rate only, the mode check "X" and the text-mode
// repair "ZzA0", switches its rate on "b <rate>", answers every binary command
// with its answer, and reports scripted events (feedback modules, turnouts,
// locomotives, alarms) through XEvent and the event lists. Locomotives given
// a way run on it by the speed of their XLok commands (clsSimFahrwege): each
// event poll moves every running or rolling one on to its next contact, and
// the modules changed are reported like scripted ones, while the track
// power is on. With a layout (clsSimAnlage) its trains run by the XLok
// commands, the contacts they occupy are reported beside the scripted ones,
// and its turnouts and signals take the switching commands one a second, in
// the order they came. The status command (XStatus) reports the track power;
// the power switched on again by the station's own go key is reported by no
// event.
//
// Thread-safe: the simulator's thread feeds it bytes while tests or the
// console script it.
class clsSimIntellibox : public clsSimulatorPersoenlichkeit
{
public:
    enum class Modus { P50X, Textmodus, Download };

    explicit clsSimIntellibox(qint32 baudrate = 2400);

    QString Name() const override { return QStringLiteral("Intellibox"); }
    qint32 Baudrate() const override;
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

    // Behaviour.
    void setBaudrate(qint32 rate);
    void setModus(Modus modus);
    Modus Betriebsart() const;
    // Answer to the rate probe in P50X mode (two bytes unless set).
    void setSondenAntwort(const QByteArray& antwort);
    // Answer of the text mode to the rate probe (one byte "?" unless set).
    void setTextSondenAntwort(const QByteArray& antwort);
    // Answer to the mode check "X" in P50X mode (two bytes unless set).
    void setModusAntwort(const QByteArray& antwort);
    // Answer of the text mode to "X" (a long text ending in the prompt).
    void setTextAntwort(const QByteArray& antwort);
    // Reply to "ZzA0" (CR and "]" unless set); only the proper reply comes
    // with the switch to P50X.
    void setReparaturAntwort(const QByteArray& antwort);
    // Whether the repair really switches to P50X (a faulty station does not).
    void setReparaturWirkt(bool wirkt);
    // XPwrOn is answered with 6 while overheated; overheating switches the
    // track power off.
    void setUeberhitzt(bool ueberhitzt);
    // The answer to the next binary command with this command byte, once;
    // the command itself takes effect as usual.
    void AntwortErsetzen(int befehl, const QByteArray& antwort);

    // Scripted events, reported at the next XEvent poll.
    void S88(int modul, int reihe1, int reihe2);
    // Contact 1..: module (nr-1)/16+1; contact 1 of a module is bit 7 of Reihe1.
    void Kontakt(int nummer, bool belegt);
    void Weiche(int adresse, bool gruen);
    // Richtung as the driver reports it (true: bit 7 of the fourth byte clear).
    void Lok(int adresse, int geschwindigkeit, bool richtung, bool funktion, int xF, int absGeschw);
    void LokRoh(const QByteArray& satz);
    // One of the alarm codes 300..370 (310, 320, 340 and 370 switch the
    // track power off).
    bool Alarm(int code);
    // The station's own keys: stop switches the track power off and is
    // reported as the stop key's alarm (310); go switches it on again
    // (not while overheated) and is reported by no event: only the status
    // command (XStatus) shows it.
    void Taste(bool go);

    // State.
    // Every command received since the last BefehleLeeren, one entry each,
    // escape included (the rate probe is the single byte 0xC4).
    QList<QByteArray> Befehle() const;
    // The same without the empty event polls (XEvent answered with 0).
    QList<QByteArray> BefehleOhneAbfragen() const;
    void BefehleLeeren();
    // Every command received since the last BefehleLeeren or BefehleNehmen,
    // taken out of the list.
    QList<QByteArray> BefehleNehmen();
    bool Strom() const;
    // Number of mode checks and repairs seen.
    int Modusabfragen() const;
    int Reparaturen() const;
    // Position of a turnout by the last XTrnt that turned its output on:
    // 1 green, 0 red, -1 never switched.
    int Weichenlage(int adresse) const;
    // Speed of the last XLok (0 also after an emergency stop, speed 1).
    int Fahrstufe(int adresse) const;

    // Motion model: the way of a locomotive, its contacts in order; a new
    // way replaces the old one. Fahrweg gives the contacts not passed yet.
    void setFahrweg(int adresse, const QList<int>& kontakte);
    void setWeg(int adresse, const QList<clsSimFahrwege::Stelle>& stellen);
    QList<int> Fahrweg(int adresse) const;
    void setZuglaenge(int adresse, int stellen);
    // What the motion model found: turnouts moved under a train, signals
    // at Hp0 passed.
    QStringList Befunde() const;

private:
    enum class Zustand { Frei, NachEscape, Binaer, Text };

    QByteArray Ausfuehren(const QByteArray& befehl);
    QByteArray Antwort(int befehl, const std::function<int(int)>& parameter);
    QByteArray Textzeile(const QByteArray& zeile, bool escape);
    QByteArray Ereignisse();
    static int Parameterzahl(int befehl);

    mutable std::mutex m_sperre;
    qint32 m_baudrate;
    Modus m_modus = Modus::P50X;
    QByteArray m_sondenAntwort = QByteArray(2, '\0');
    QByteArray m_textSondenAntwort = QByteArrayLiteral("?");
    QByteArray m_modusAntwort = QByteArray(2, '\0');
    QByteArray m_textAntwort = QByteArrayLiteral("X\r\nUnbekannter Befehl\r\n]");
    QByteArray m_reparaturAntwort = QByteArrayLiteral("\r]");
    bool m_reparaturWirkt = true;
    bool m_ueberhitzt = false;
    // Track power: on from the start, off by XPwrOff, the stop key and the
    // alarms that switch it off; without it no train moves.
    bool m_strom = true;
    QHash<int, QList<QByteArray>> m_ersatz;

    Zustand m_zustand = Zustand::Frei;
    QByteArray m_rahmen;
    bool m_textEscape = false;
    int m_noch = 0;

    QMap<int, QPair<int, int>> m_module;
    QList<int> m_geaenderteModule;
    QList<QByteArray> m_loks;
    QList<QPair<int, int>> m_weichen;
    int m_alarm1 = 0;
    int m_alarm2 = 0;
    int m_alarm3 = 0;
    QMap<int, int> m_optionen;
    QHash<int, int> m_lagen;
    clsSimFahrwege m_fahrwege;
    std::unique_ptr<clsSimAnlage> m_anlage;
    // Switching commands the layout has still to carry out, and the layout
    // time the next may go.
    QList<QPair<int, int>> m_schaltungen;
    qint64 m_naechsteSchaltung = 0;
    int m_lesungen = 0;
    int m_weichenbefehle = 0;

    QList<QByteArray> m_befehle;
    int m_modusabfragen = 0;
    int m_reparaturen = 0;
};
