/*
 * Takes the bytes a program sends to a Märklin interface one at a time, joins them into commands
 * of one or two bytes and keeps the state those commands set. Empfangen frames the bytes and
 * Ausfuehren carries the finished command out; feedback reads are what it answers with data, while
 * switching and driving commands return nothing. Hand commands and scripted contacts change the
 * same state from the other side. When a layout is set, power, speeds and turnouts are passed on
 * to it and its occupied contacts are merged into the feedback. Every public method that touches
 * this state takes m_sperre, so code already holding the lock must use the members directly.
 */
#include "tools/zentrale/clsSimMaerklin.h"

#include "tools/zentrale/modSimRahmen.h"

#include <utility>

using modSimRahmen::Byte;
using modSimRahmen::Zahl;

namespace {
// This value takes the place of a speed in the low four bits, so real speeds run from 0 to 14.
constexpr int Richtungswechsel = 15;
constexpr int LichtBit = 16;
constexpr int MagnetAus = 32;
constexpr int WeicheGruen = 33;
constexpr int WeicheRot = 34;
constexpr int FunktionenBasis = 64;
constexpr int Go = 96;
constexpr int Stop = 97;
// The module number is added to this base: 193 reads module 1 and 223 reads module 31. The base
// itself reads nothing.
constexpr int S88Lesen = 192;
}

clsSimMaerklin::clsSimMaerklin() = default;

QString clsSimMaerklin::Name() const
{
    return QStringLiteral("Märklin-Interface");
}

// Decides whether a first byte must wait for an address. That holds for 0 to 31, 33, 34 and 64 to
// 79; 32 lies between them but is complete by itself. Ausfuehren relies on exactly this set when
// it tells two-byte commands apart.
bool clsSimMaerklin::MitAdresse(int befehl)
{
    return befehl < MagnetAus || befehl == WeicheGruen || befehl == WeicheRot
           || (befehl >= FunktionenBasis && befehl < FunktionenBasis + 16);
}

void clsSimMaerklin::S88(int modul, int reihe1, int reihe2)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_module[modul] = qMakePair(reihe1 & 0xFF, reihe2 & 0xFF);
}

void clsSimMaerklin::Kontakt(int nummer, bool belegt)
{
    std::lock_guard<std::mutex> l(m_sperre);
    modSimRahmen::KontaktSetzen(m_module, nummer, belegt);
}

void clsSimMaerklin::setAntwortbytes(int modul, int anzahl)
{
    std::lock_guard<std::mutex> l(m_sperre);
    // Clamped to 0 to 2, because an answer has no more than the two row bytes.
    m_antwortbytes[modul] = qBound(0, anzahl, 2);
}

QList<QByteArray> clsSimMaerklin::Befehle() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_befehle;
}

QList<QByteArray> clsSimMaerklin::BefehleOhneAbfragen() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    QList<QByteArray> ergebnis;
    // The size test matters as well as the range: a read is a single byte from 193 to 223, and
    // everything else stays in the result, in the order received.
    for (const QByteArray& b : m_befehle)
        if (!(b.size() == 1 && quint8(b.at(0)) > S88Lesen && quint8(b.at(0)) < S88Lesen + 32))
            ergebnis << b;
    return ergebnis;
}

QList<QByteArray> clsSimMaerklin::BefehleNehmen()
{
    std::lock_guard<std::mutex> l(m_sperre);
    // Hands the list over and leaves an empty one under the same lock, so no command arriving in
    // between is lost or returned twice. The per-module read counts stay, unlike in BefehleLeeren.
    return std::exchange(m_befehle, {});
}

void clsSimMaerklin::BefehleLeeren()
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_befehle.clear();
    // The counts behind Abfragen start again with the list, while those behind Lesungen and
    // Weichenbefehle run on.
    m_abfragen.clear();
}

bool clsSimMaerklin::Strom() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_strom;
}

// Has the same effect on the power as the Go and Stop bytes, but leaves no entry in m_befehle,
// since nothing came over the line.
void clsSimMaerklin::Taste(bool go)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_strom = go;
    if (m_anlage)
        m_anlage->setStrom(go);
    Beobachten(go ? QStringLiteral("Go-Taste: Gleisspannung ein (nicht gemeldet)")
                  : QStringLiteral("Stop-Taste: Gleisspannung aus (nicht gemeldet)"));
}

int clsSimMaerklin::Weiche(int adresse) const
{
    std::lock_guard<std::mutex> l(m_sperre);
    // 1 is green, 0 red, and -1 means that no command has switched this address yet.
    return m_weichen.value(adresse, -1);
}

bool clsSimMaerklin::MagnetAn() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_magnetAn;
}

int clsSimMaerklin::Fahrstufe(int adresse) const
{
    std::lock_guard<std::mutex> l(m_sperre);
    // An address without commands yields the value of a default-made Lok and gets no entry, so
    // asking does not make it appear in the "zustand" list.
    return m_loks.value(adresse).fahrstufe;
}

bool clsSimMaerklin::Licht(int adresse) const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_loks.value(adresse).licht;
}

bool clsSimMaerklin::Vorwaerts(int adresse) const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_loks.value(adresse).vorwaerts;
}

int clsSimMaerklin::Funktionen(int adresse) const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_loks.value(adresse).funktionen;
}

int clsSimMaerklin::Abfragen(int modul) const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_abfragen.value(modul);
}

void clsSimMaerklin::setFahrweg(int adresse, const QList<int>& kontakte)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_fahrwege.setFahrweg(adresse, kontakte);
}

void clsSimMaerklin::setWeg(int adresse, const QList<clsSimFahrwege::Stelle>& stellen)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_fahrwege.setWeg(adresse, stellen);
}

void clsSimMaerklin::setZuglaenge(int adresse, int stellen)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_fahrwege.setZuglaenge(adresse, stellen);
}

QStringList clsSimMaerklin::Befunde() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_fahrwege.Befunde();
}

void clsSimMaerklin::setAnlage(std::unique_ptr<clsSimAnlage> anlage)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_anlage = std::move(anlage);
    if (m_anlage) {
        // A new layout starts with the power on, even after an earlier stop; both sides are set so
        // that they agree. Passing null removes the layout and leaves the power as it was.
        m_strom = true;
        m_anlage->setStrom(true);
        // The callback captures this object and takes no lock itself, as the calls into the layout
        // here are made with m_sperre already held.
        m_anlage->setBeobachter([this](const QString& text) { Beobachten(text); });
    }
}

// Runs f under the lock, so f must work on the layout it is given and not call locking methods of
// this object, which would lock the same mutex again. False means there is no layout and f was not
// run.
bool clsSimMaerklin::MitAnlage(const std::function<void(clsSimAnlage&)>& f)
{
    std::lock_guard<std::mutex> l(m_sperre);
    if (!m_anlage)
        return false;
    f(*m_anlage);
    return true;
}

void clsSimMaerklin::Fortschreiten(qint64 ms)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_fahrwege.Fortschreiten(ms);
    if (m_anlage)
        m_anlage->Fortschreiten(ms);
}

void clsSimMaerklin::setFahrwegtakt(qint64 ms)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_fahrwege.setTakt(ms);
}

bool clsSimMaerklin::FahrwegFaellig() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_fahrwege.Faellig();
}

int clsSimMaerklin::Lesungen() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_lesungen;
}

int clsSimMaerklin::Weichenbefehle() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_weichenbefehle;
}

QList<int> clsSimMaerklin::Fahrweg(int adresse) const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_fahrwege.Fahrweg(adresse);
}

QByteArray clsSimMaerklin::Empfangen(quint8 b)
{
    std::lock_guard<std::mutex> l(m_sperre);
    // Tested against -1 rather than 0, because 0 is a valid first byte: speed 0 with the light
    // off. Once a first byte waits, whatever follows is its address, so 97 after 20 addresses
    // locomotive 97 and does not stop the power.
    if (m_offen >= 0) {
        // The address byte of a two-byte command.
        const QByteArray befehl = Byte(m_offen) + Byte(b);
        // Cleared before the command runs, so the next byte begins a new one.
        m_offen = -1;
        return Ausfuehren(befehl);
    }
    if (MitAdresse(b)) {
        m_offen = b;
        return QByteArray();
    }
    return Ausfuehren(Byte(b));
}

QByteArray clsSimMaerklin::Ausfuehren(const QByteArray& befehl)
{
    // Recorded before it is interpreted, so unknown bytes appear in the list too.
    m_befehle << befehl;
    const int b = quint8(befehl.at(0));
    if (befehl.size() == 2) {
        const int adresse = quint8(befehl.at(1));
        // Light and speed share the byte: 20 is 16 + 4, light on at speed 4, and 31 is 16 + 15, a
        // change of direction with the light on.
        if (b < MagnetAus) {
            Lok& lok = m_loks[adresse];
            lok.licht = (b & LichtBit) != 0;
            if ((b & 15) == Richtungswechsel) {
                // The interface stops the locomotive and turns it.
                lok.vorwaerts = !lok.vorwaerts;
                lok.fahrstufe = 0;
                m_fahrwege.setFahrstufe(adresse, 0);
                if (m_anlage)
                    m_anlage->Richtungswechsel(adresse);
                Beobachten(QStringLiteral("Lok %1: Richtungswechsel, jetzt %2, Licht %3")
                               .arg(adresse)
                               .arg(lok.vorwaerts ? QStringLiteral("vorwärts") : QStringLiteral("rückwärts"),
                                    lok.licht ? QStringLiteral("an") : QStringLiteral("aus")));
            } else {
                lok.fahrstufe = b & 15;
                m_fahrwege.setFahrstufe(adresse, lok.fahrstufe);
                if (m_anlage)
                    m_anlage->Fahrstufe(adresse, lok.fahrstufe);
                Beobachten(QStringLiteral("Lok %1: Fahrstufe %2, Licht %3")
                               .arg(adresse)
                               .arg(lok.fahrstufe)
                               .arg(lok.licht ? QStringLiteral("an") : QStringLiteral("aus")));
            }
            return QByteArray();
        }
        if (b == WeicheGruen || b == WeicheRot) {
            // The old position has to be read before the entry is overwritten, as the motion model
            // is given both.
            const int alt = m_weichen.value(adresse, -1);
            ++m_weichenbefehle;
            m_weichen[adresse] = b == WeicheGruen ? 1 : 0;
            m_fahrwege.Gestellt(adresse, m_weichen[adresse], alt, [this](const QString& text) { Beobachten(text); });
            // Stays set until byte 32 arrives; switching another turnout does not clear it.
            m_magnetAn = true;
            if (m_anlage)
                m_anlage->Schalten(adresse, m_weichen[adresse]);
            Beobachten(QStringLiteral("Weiche %1 %2")
                           .arg(adresse)
                           .arg(b == WeicheGruen ? QStringLiteral("grün") : QStringLiteral("rot")));
            return QByteArray();
        }
        // Just 64 to 79 are left here, because MitAdresse lets no other two-byte command through.
        // The difference is a number from 0 to 15; 69 gives 5.
        m_loks[adresse].funktionen = b - FunktionenBasis;
        Beobachten(QStringLiteral("Lok %1: Funktionen F1-F4 %2").arg(adresse).arg(b - FunktionenBasis));
        return QByteArray();
    }
    switch (b) {
    case MagnetAus:
        m_magnetAn = false;
        Beobachten(QStringLiteral("Magnetartikel aus"));
        return QByteArray();
    case Go:
        m_strom = true;
        if (m_anlage)
            m_anlage->setStrom(true);
        Beobachten(QStringLiteral("Go: Gleisspannung ein"));
        return QByteArray();
    case Stop:
        m_strom = false;
        if (m_anlage)
            m_anlage->setStrom(false);
        Beobachten(QStringLiteral("Stop: Gleisspannung aus"));
        return QByteArray();
    default:
        break;
    }
    if (b > S88Lesen && b < S88Lesen + 32) {
        const int modul = b - S88Lesen;
        ++m_abfragen[modul];
        // The motion model runs before the module is looked up, so that contacts it changes in
        // m_module are already part of this answer.
        m_fahrwege.Bewegen(
            m_module, modul, [this](int a) { return m_weichen.value(a, -1); },
            [this](const QString& text) { Beobachten(text); });
        QPair<int, int> werte = m_module.value(modul, qMakePair(0, 0));
        if (m_anlage) {
            const QPair<int, int> zuege = m_anlage->Lesen(modul);
            // Merged by OR: a scripted contact stays occupied even where the layout reports it
            // free. Rows 0x80 and 0x01 give 0x81.
            werte.first |= zuege.first;
            werte.second |= zuege.second;
        }
        ++m_lesungen;
        const QByteArray antwort = Byte(werte.first) + Byte(werte.second);
        // A module without its own setting sends both bytes. With 1 just the first row goes out,
        // and with 0 the answer is empty, as if the module kept silent.
        return antwort.left(m_antwortbytes.value(modul, 2));
    }
    // Reached by 35 to 63, 80 to 95, 98 to 192 and 224 to 255; they are noted and get no answer.
    Beobachten(QStringLiteral("Unbekanntes Byte %1").arg(b));
    return QByteArray();
}

QString clsSimMaerklin::Hilfe() const
{
    bool anlage = false;
    {
        // The lock covers just the look at the pointer and is released before the text is put
        // together.
        std::lock_guard<std::mutex> l(m_sperre);
        anlage = m_anlage != nullptr;
    }
    return QStringLiteral("Befehle des Märklin-Interfaces:\n") + modSimRahmen::Rueckmeldehilfe()
           + (anlage ? clsSimAnlage::Hilfe() : QString())
           + QStringLiteral("  modul <modul> <bytes>     Antwortbytes eines Moduls (2 normal, 0 oder 1 gestört)\n"
                            "  stop                      Stop-Taste der Zentrale: Gleisspannung aus (nicht gemeldet)\n"
                            "  go                        Go-Taste der Zentrale: Gleisspannung ein (nicht gemeldet)\n"
                            "  zustand                   Gleisspannung, Loks und Weichen");
}

// Offers the line to the feedback commands first, then to the layout, then to the commands handled
// here; the first reply that is not empty wins. An empty result means an empty line or one that
// nobody recognised.
QString clsSimMaerklin::Handbefehl(const QString& zeile)
{
    const QStringList w = modSimRahmen::Woerter(zeile);
    if (w.isEmpty())
        return QString();
    // Must run without the lock, because Kontakt and S88 take it themselves.
    const QString rueckmeldung = modSimRahmen::Rueckmeldebefehl(
        w, 31, [this](int nr, bool an) { Kontakt(nr, an); }, [this](int m, int r1, int r2) { S88(m, r1, r2); },
        QStringLiteral("gesetzt"));
    if (!rueckmeldung.isEmpty())
        return rueckmeldung;
    {
        // The block ends the lock before setAntwortbytes and Taste below, which lock again.
        std::lock_guard<std::mutex> l(m_sperre);
        if (m_anlage) {
            const QString anlage = m_anlage->Handbefehl(w);
            if (!anlage.isEmpty())
                return anlage;
        }
    }
    const QString befehl = w[0].toLower();
    bool ok1 = false, ok2 = false;
    if (befehl == QLatin1String("modul") && w.size() == 3) {
        const int m = Zahl(w[1], &ok1), n = Zahl(w[2], &ok2);
        // Refuses values out of range here, since setAntwortbytes would silently clamp the byte
        // count and accept any module number.
        if (!ok1 || !ok2 || m < 1 || m > 31 || n < 0 || n > 2)
            return QStringLiteral("Ungültige Werte");
        setAntwortbytes(m, n);
        return QStringLiteral("Modul %1 antwortet mit %2 Bytes").arg(m).arg(n);
    }
    if ((befehl == QLatin1String("go") || befehl == QLatin1String("stop")) && w.size() == 1) {
        const bool go = befehl == QLatin1String("go");
        Taste(go);
        return go ? QStringLiteral("Gleisspannung ein (das Interface meldet es nicht)")
                  : QStringLiteral("Gleisspannung aus (das Interface meldet es nicht)");
    }
    if (befehl == QLatin1String("zustand")) {
        // Held for the whole listing, so that it shows one consistent state; the members are
        // therefore read directly and not through Strom or Weiche.
        std::lock_guard<std::mutex> l(m_sperre);
        QStringList zeilen;
        zeilen << QStringLiteral("Gleisspannung %1").arg(m_strom ? QStringLiteral("ein") : QStringLiteral("aus"));
        QList<int> adressen = m_loks.keys();
        // Sorted to list the locomotives by rising address.
        std::sort(adressen.begin(), adressen.end());
        for (int a : std::as_const(adressen)) {
            const Lok& lok = m_loks[a];
            zeilen << QStringLiteral("Lok %1: Fahrstufe %2, %3, Licht %4, F1-F4 %5")
                          .arg(a)
                          .arg(lok.fahrstufe)
                          .arg(lok.vorwaerts ? QStringLiteral("vorwärts") : QStringLiteral("rückwärts"),
                               lok.licht ? QStringLiteral("an") : QStringLiteral("aus"))
                          .arg(lok.funktionen);
        }
        QList<int> weichen = m_weichen.keys();
        std::sort(weichen.begin(), weichen.end());
        for (int a : std::as_const(weichen))
            zeilen << QStringLiteral("Weiche %1 %2").arg(a).arg(m_weichen[a] ? QStringLiteral("grün")
                                                                             : QStringLiteral("rot"));
        return zeilen.join(QLatin1Char('\n'));
    }
    return QString();
}
