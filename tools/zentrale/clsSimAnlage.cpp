/*
 * Simulates trains running on track diagrams made of cells. ZugSetzen builds a train as a chain of
 * places from tail to head; Fortschreiten moves it in short time slices through Bewegen, which has
 * Verlaengern add a place at the leading end and drops those left behind. The next place comes
 * from Weiter, which asks Durchfahrt for the way through a cell under the positions stored by
 * setLage and Schalten. Each move refreshes the occupied contacts, which are held until Lesen
 * fetches them. Cells have to be entered before a train can stand on them.
 */
#include "tools/zentrale/clsSimAnlage.h"

#include "tools/zentrale/modSimRahmen.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

bool Zwischen(int wert, int von, int bis)
{
    return wert >= von && wert <= bis;
}

bool Verknuepfung(int typ)
{
    return Zwischen(typ, 36, 39);
}

bool Prellbock(int typ)
{
    return Zwischen(typ, 32, 35);
}

bool Hauptsignal(int typ)
{
    return Zwischen(typ, 128, 131);
}

// The direction a main signal is for.
int Signalrichtung(int typ)
{
    static const int r[4] = {2, 4, 1, 3};
    // The index is good for types 128 to 131 alone, so callers ask Hauptsignal first. LinkAusfahrt
    // has the same bond with Verknuepfung and 36 to 39.
    return r[typ - 128];
}

// The direction a walk leaves a level link's partner cell in.
int LinkAusfahrt(int typ)
{
    static const int r[4] = {3, 1, 2, 4};
    return r[typ - 36];
}

int Dx(int richtung)
{
    return richtung == 1 ? 1 : (richtung == 3 ? -1 : 0);
}

// Rows count downwards, so moving down (4) adds 1 to y and moving up (2) takes 1 away.
int Dy(int richtung)
{
    return richtung == 4 ? 1 : (richtung == 2 ? -1 : 0);
}

// The track of the simple turnouts 0 to 15: the side of the points and the
// side each position leads to (sides named by the direction a train leaves
// through them: 1 right, 2 top, 3 left, 4 bottom; 0 none).
struct Schenkel
{
    int spitze;
    int zweig[3];
};
// The index is the cell type. Type 0 has its points on side 3 and leads to side 1, 4 or 2 in
// position 0, 1 or 2. Types 4 to 15 have two positions; Stellung gives them 0 or 1, so their
// closing 0 is never picked as a way out.
constexpr Schenkel Weichenschenkel[16] = {
    {3, {1, 4, 2}}, {1, {3, 2, 4}}, {2, {4, 3, 1}}, {4, {2, 1, 3}}, {3, {1, 2, 0}}, {1, {3, 4, 0}},
    {2, {4, 1, 0}}, {4, {2, 3, 0}}, {3, {1, 4, 0}}, {1, {3, 2, 0}}, {2, {4, 3, 0}}, {4, {2, 1, 0}},
    {3, {2, 4, 0}}, {1, {4, 2, 0}}, {2, {1, 3, 0}}, {4, {3, 1, 0}},
};

// The cells of double slips and two-cell crossings, entered moving 1 to 4:
// the way out, or two ways out by the crossing half handed in, and what the
// cell stores as crossing half.
enum Haelfte { Bleibt, NichtNull, NichtEins, Null, Eins };
struct Kreuzweg
{
    int aus0;  // 0: no track from this side
    int aus1;  // with crossing half 1 (0: the same as aus0)
    // NichtNull stores half 1 unless the position is 0, NichtEins stores 1 unless it is 1, Null
    // and Eins store a fixed half, and Bleibt passes on the half handed in.
    Haelfte setzt;
};
struct Kreuzzelle
{
    int typ;
    Kreuzweg weg[4];
};
// Each row lists the ways for movement 1, 2, 3 and 4. Example: a train moving left (3) through
// type 17 in position 1 stores half 1, and the type 16 cell to its left then sends it out
// downwards (4); in position 0 the half is 0 and it leaves to the left (3). Types 104 to 121
// ignore the position: moving right into 104 leads down with half 0, and 108 below turns that back
// into right.
constexpr Kreuzzelle Kreuzzellen[] = {
    {16, {{1, 0, NichtNull}, {1, 0, NichtEins}, {3, 4, Bleibt}, {0, 0, Bleibt}}},
    {17, {{1, 2, Bleibt}, {0, 0, Bleibt}, {3, 0, NichtNull}, {3, 0, NichtEins}}},
    {18, {{4, 0, NichtEins}, {2, 3, Bleibt}, {0, 0, Bleibt}, {4, 0, NichtNull}}},
    {19, {{0, 0, Bleibt}, {2, 1, Bleibt}, {4, 0, NichtEins}, {4, 0, NichtNull}}},
    {20, {{1, 0, NichtNull}, {0, 0, Bleibt}, {3, 2, Bleibt}, {1, 0, NichtEins}}},
    {21, {{1, 4, Bleibt}, {3, 0, NichtEins}, {3, 0, NichtNull}, {0, 0, Bleibt}}},
    {22, {{0, 0, Bleibt}, {2, 0, NichtNull}, {2, 0, NichtEins}, {4, 1, Bleibt}}},
    {23, {{2, 0, NichtEins}, {2, 0, NichtNull}, {0, 0, Bleibt}, {4, 3, Bleibt}}},
    {104, {{4, 0, Null}, {1, 3, Bleibt}, {4, 0, Eins}, {0, 0, Bleibt}}},
    {105, {{4, 0, Null}, {1, 3, Bleibt}, {4, 0, Eins}, {0, 0, Bleibt}}},
    {106, {{4, 0, Null}, {1, 3, Bleibt}, {4, 0, Eins}, {0, 0, Bleibt}}},
    {108, {{2, 0, Null}, {0, 0, Bleibt}, {2, 0, Eins}, {1, 3, Bleibt}}},
    {109, {{2, 0, Null}, {0, 0, Bleibt}, {2, 0, Eins}, {1, 3, Bleibt}}},
    {110, {{2, 0, Null}, {0, 0, Bleibt}, {2, 0, Eins}, {1, 3, Bleibt}}},
    {112, {{0, 0, Bleibt}, {1, 0, Eins}, {2, 4, Bleibt}, {1, 0, Null}}},
    {116, {{0, 0, Bleibt}, {1, 0, Eins}, {2, 4, Bleibt}, {1, 0, Null}}},
    {120, {{0, 0, Bleibt}, {1, 0, Eins}, {2, 4, Bleibt}, {1, 0, Null}}},
    {113, {{4, 2, Bleibt}, {3, 0, Null}, {0, 0, Bleibt}, {3, 0, Eins}}},
    {117, {{4, 2, Bleibt}, {3, 0, Null}, {0, 0, Bleibt}, {3, 0, Eins}}},
    {121, {{4, 2, Bleibt}, {3, 0, Null}, {0, 0, Bleibt}, {3, 0, Eins}}},
};

// A null result is the normal answer for every type without a row; Durchfahrt then treats the cell
// as a curve or plain track.
const Kreuzzelle* Kreuzung(int typ)
{
    for (const Kreuzzelle& k : Kreuzzellen)
        if (k.typ == typ)
            return &k;
    return nullptr;
}

// Curves turn the way they are entered; everything else runs straight on.
int Bogen(int typ, int richtung)
{
    // Indexed by direction, with slot 0 unused. Each table also fits the way back, which Zurueck
    // depends on: moving 1 leaves as 2, and the return, moving 4, leaves as 3.
    static const int links[5] = {0, 2, 1, 4, 3};   // 28, 29, 100, 224, 225
    static const int rechts[5] = {0, 4, 3, 2, 1};  // 30, 31, 101, 226, 227
    if (typ == 28 || typ == 29 || typ == 100 || typ == 224 || typ == 225)
        return links[richtung];
    if (typ == 30 || typ == 31 || typ == 101 || typ == 226 || typ == 227)
        return rechts[richtung];
    return richtung;
}

}

void clsSimAnlage::setZelle(int bild, int x, int y, const Zelle& zelle)
{
    m_zellen.insert(Schluessel(bild, x, y), zelle);
}

// The pointer leads into the cell table, so use it at once and don't keep it across a setZelle.
// Null means that no cell was entered there.
const clsSimAnlage::Zelle* clsSimAnlage::ZelleBei(int bild, int x, int y) const
{
    auto it = m_zellen.constFind(Schluessel(bild, x, y));
    return it == m_zellen.constEnd() ? nullptr : &it.value();
}

void clsSimAnlage::setBildname(int bild, const QString& name)
{
    m_bildnamen.insert(bild, name);
}

QString clsSimAnlage::Zellname(int bild, int x, int y) const
{
    return QStringLiteral("%1 (%2,%3)")
        .arg(m_bildnamen.value(bild, QStringLiteral("Gleisbild %1").arg(bild)))
        .arg(x)
        .arg(y);
}

void clsSimAnlage::setLok(int adresse, const Lok& lok)
{
    m_loks.insert(adresse, lok);
}

// Turns the steps at which 30, 40, 80 and 100 km/h are reached, plus the top speed at step 14,
// into one speed for each step 0 to 14. With 3, 4, 8, 10 and a top speed of 120, step 12 lies
// halfway between 100 and 120 and gets 110. Points that don't rise in both step and speed are
// passed over, which also drops entries of 0.
clsSimAnlage::Lok clsSimAnlage::LokAusTabelle(int s30, int s40, int s80, int s100, int vmax, int verzoegerung)
{
    // The points of the table that rise with the step; between them the
    // speed runs straight.
    QList<QPair<int, double>> punkte{{0, 0.0}};
    const QList<QPair<int, double>> tabelle{{s30, 30.0}, {s40, 40.0}, {s80, 80.0}, {s100, 100.0}, {14, double(vmax)}};
    for (const auto& p : tabelle)
        if (p.first > punkte.last().first && p.first <= 14 && p.second > punkte.last().second)
            punkte << p;
    Lok lok;
    // With no usable point left, a straight line of 10 km/h per step stands in; the loop below
    // needs at least one section to work on.
    if (punkte.size() < 2)
        punkte = {{0, 0.0}, {14, 140.0}};
    for (int stufe = 0; stufe <= 14; ++stufe) {
        // Steps beyond the last accepted point keep that point's speed.
        double kmh = punkte.last().second;
        for (qsizetype i = 1; i < punkte.size(); ++i)
            if (stufe <= punkte[i].first) {
                const auto& a = punkte[i - 1];
                const auto& b = punkte[i];
                kmh = a.second + (b.second - a.second) * (stufe - a.first) / double(b.first - a.first);
                break;
            }
        lok.kmh << kmh;
    }
    // Time to change by one step: a value of 3 gives 1000 ms, thus 14 seconds from standstill to
    // step 14. Negative values count as 0 and give 250 ms.
    lok.msJeStufe = 250 + 250 * qMax(0, verzoegerung);
    return lok;
}

// Returns an empty string on success, otherwise the reason. The train enters m_zuege only after
// every check has passed, so a refusal leaves the layout unchanged.
QString clsSimAnlage::ZugSetzen(int lok, int bild, int x, int y, int richtung, double laenge)
{
    if (m_zuege.contains(lok))
        return QStringLiteral("Die Lok %1 steht schon auf der Anlage.").arg(lok);
    if (!Zwischen(richtung, 1, 4))
        return QStringLiteral("Keine Richtung: %1").arg(richtung);
    const Zelle* zelle = ZelleBei(bild, x, y);
    if (!zelle || zelle->typ < 0)
        return QStringLiteral("Bei %1 liegt kein Gleis.").arg(Zellname(bild, x, y));
    Zug zug;
    zug.lok = lok;
    // The head starts in the middle of its cell, so the shortest train, 0.5, ends exactly at that
    // cell's rear edge and needs no second place.
    zug.laenge = qMax(0.5, laenge);
    int aus = 0, haelfte = 0;
    QString befund;
    if (!Durchfahrt(bild, x, y, *zelle, richtung, aus, haelfte, befund))
        return QStringLiteral("Der Zug kann bei %1 nicht stehen: %2").arg(Zellname(bild, x, y), befund);
    zug.plaetze << Platz{bild, x, y, richtung, aus, false};
    // Positions are counted in cells along the train's own path: place i reaches from basis + i to
    // basis + i + 1, and kopf lies on the same scale.
    zug.basis = 0;
    zug.kopf = 0.5;
    // Adds cells behind the head until the tail fits. Length 1 puts the tail at -0.5, so one place
    // is added and basis becomes -1. Every place added this way is partly covered, which is why
    // the check below can compare the whole list.
    while (zug.kopf - zug.laenge < zug.basis) {
        const Schritt s = Zurueck(zug.plaetze.first());
        if (!s.befund.isEmpty())
            return QStringLiteral("Hinter dem Zug endet das Gleis: %1").arg(s.befund);
        zug.plaetze.prepend(s.platz);
        zug.basis -= 1;
    }
    for (const Zug& anderer : std::as_const(m_zuege))
        for (int i : Bedeckt(anderer)) {
            const Platz& p = anderer.plaetze[i];
            for (const Platz& q : std::as_const(zug.plaetze))
                if (p.bild == q.bild && p.x == q.x && p.y == q.y)
                    return QStringLiteral("Bei %1 steht schon die Lok %2.").arg(Zellname(p.bild, p.x, p.y)).arg(anderer.lok);
        }
    m_zuege.insert(lok, zug);
    KontakteAuffrischen();
    Melden(QStringLiteral("Lok %1 aufgesetzt bei %2").arg(lok).arg(Zellname(bild, x, y)));
    return QString();
}

// The refresh reports the contacts the train leaves free. Contact bits already held for reading
// stay until Lesen takes them.
void clsSimAnlage::ZugEntfernen(int lok)
{
    m_zuege.remove(lok);
    KontakteAuffrischen();
}

QList<int> clsSimAnlage::Zuege() const
{
    return m_zuege.keys();
}

// Sets a position silently: unlike Schalten it doesn't count as a command for SignalHalt and
// doesn't look for trains on the turnout.
void clsSimAnlage::setLage(int adresse, int lage)
{
    m_lagen.insert(adresse, lage ? 1 : 0);
}

int clsSimAnlage::Lage(int adresse) const
{
    return m_lagen.value(adresse, 0);
}

// Sets just the target; Fortschreiten brings the actual step towards it. An unknown train is
// ignored.
void clsSimAnlage::Fahrstufe(int lok, double stufe)
{
    auto it = m_zuege.find(lok);
    if (it == m_zuege.end())
        return;
    it->soll = qBound(0.0, stufe, 14.0);
}

// The target has to go as well, or the next time slice would speed the train up again.
void clsSimAnlage::Nothalt(int lok)
{
    auto it = m_zuege.find(lok);
    if (it == m_zuege.end())
        return;
    it->soll = it->ist = 0;
}

void clsSimAnlage::NothaltAlle()
{
    for (Zug& zug : m_zuege)
        zug.soll = zug.ist = 0;
}

void clsSimAnlage::setVorwaerts(int lok, bool vorwaerts)
{
    auto it = m_zuege.find(lok);
    if (it == m_zuege.end() || it->vorwaerts == vorwaerts)
        return;
    // A decoder turned while it runs stops at once and turns.
    it->ist = 0;
    it->vorwaerts = vorwaerts;
}

// Unlike setVorwaerts, which keeps the target and lets the train speed up the other way, this
// clears it, so the train waits for a new Fahrstufe.
void clsSimAnlage::Richtungswechsel(int lok)
{
    auto it = m_zuege.find(lok);
    if (it == m_zuege.end())
        return;
    it->soll = it->ist = 0;
    it->vorwaerts = !it->vorwaerts;
}

void clsSimAnlage::Schalten(int adresse, int lage)
{
    const int alt = Lage(adresse);
    m_lagen.insert(adresse, lage ? 1 : 0);
    // Counted even when the position stays the same, because SignalHalt compares which of two
    // addresses was commanded last.
    m_folge.insert(adresse, ++m_befehle);
    if (alt == (lage ? 1 : 0))
        return;
    // A real change under a train halts it for good, whether it was moving or not. The break
    // leaves one finding per train even if it covers two cells of the same turnout.
    for (Zug& zug : m_zuege) {
        for (int i : Bedeckt(zug)) {
            const Platz& p = zug.plaetze[i];
            const Zelle* z = ZelleBei(p.bild, p.x, p.y);
            if (z && Antriebe(p.bild, p.x, p.y, *z).contains(adresse)) {
                Befund(QStringLiteral("Weiche %1 unter Lok %2 gestellt").arg(adresse).arg(zug.lok));
                // The text is empty because the finding has just been recorded.
                Stillstand(zug, QString());
                break;
            }
        }
    }
}

// Without power the trains stop at once but keep their targets, so they speed up again when it
// returns.
void clsSimAnlage::setStrom(bool an)
{
    m_strom = an;
    if (!an)
        for (Zug& zug : m_zuege)
            zug.ist = 0;
}

// Gives the position as an index into the ways of the cell: 0, 1, or 2 for the three-way types 0
// to 3. Cells without a drive give 0.
int clsSimAnlage::Stellung(int bild, int x, int y, const Zelle& zelle) const
{
    // An address of 0 or less never counts as thrown. With tausche set, the stored position 0
    // counts as thrown and 1 does not.
    const auto logisch = [this](int adresse, bool tausche) { return adresse > 0 && ((Lage(adresse) == 1) != tausche); };
    if (Zwischen(zelle.typ, 0, 3)) {
        // The first drive wins: if both are thrown, the result is 1, not 2.
        if (logisch(zelle.weiche, zelle.tausche))
            return 1;
        return logisch(zelle.weiche2, zelle.tausche2) ? 2 : 0;
    }
    if (Zwischen(zelle.typ, 4, 16) || zelle.typ == 18 || zelle.typ == 19 || zelle.typ == 20)
        return logisch(zelle.weiche, zelle.tausche) ? 1 : 0;
    if (zelle.typ == 17 || zelle.typ == 21 || zelle.typ == 22 || zelle.typ == 23) {
        const bool liegend = zelle.typ == 17 || zelle.typ == 21;
        // The second cell of a double slip takes its position from the main cell, to the left for
        // types 17 and 21, above for 22 and 23, so both halves always agree.
        const int hx = liegend ? x - 1 : x, hy = liegend ? y : y - 1;
        const Zelle* haupt = ZelleBei(bild, hx, hy);
        return haupt ? Stellung(bild, hx, hy, *haupt) : 0;
    }
    return 0;
}

// Lists the addresses that move the track in this cell. The second cell of a double slip names the
// drive of its main cell, so Schalten notices a train standing on either half.
QList<int> clsSimAnlage::Antriebe(int bild, int x, int y, const Zelle& zelle) const
{
    QList<int> ergebnis;
    if (Zwischen(zelle.typ, 0, 16) || zelle.typ == 18 || zelle.typ == 19 || zelle.typ == 20) {
        if (zelle.weiche > 0)
            ergebnis << zelle.weiche;
        if (zelle.weiche2 > 0)
            ergebnis << zelle.weiche2;
    } else if (zelle.typ == 17 || zelle.typ == 21 || zelle.typ == 22 || zelle.typ == 23) {
        const bool liegend = zelle.typ == 17 || zelle.typ == 21;
        if (const Zelle* haupt = ZelleBei(bild, liegend ? x - 1 : x, liegend ? y : y - 1))
            if (haupt->weiche > 0)
                ergebnis << haupt->weiche;
    }
    return ergebnis;
}

// Tells whether the signal shows stop. A cell without a signal address never does.
bool clsSimAnlage::SignalHalt(const Zelle& zelle) const
{
    if (zelle.signal <= 0)
        return false;
    // A later command to the second address lifts the stop. Addresses never commanded count as -1,
    // so with no command at all the position of the first address decides.
    if (zelle.signal2 > 0 && m_folge.value(zelle.signal2, -1) > m_folge.value(zelle.signal, -1))
        return false;
    // Position 0 means stop, or position 1 if the signal is swapped.
    return (Lage(zelle.signal) == 1) == zelle.signalTausche;
}

// Finds the way out of a cell entered in the given direction, which must be 1 to 4 as it serves as
// a table index. On success aus is set; on failure befund holds the reason. haelfte goes in as
// left by the previous cell and comes out as the next cell needs it; turnouts and plain track
// leave it alone.
bool clsSimAnlage::Durchfahrt(int bild, int x, int y, const Zelle& zelle, int richtung, int& aus, int& haelfte,
                              QString& befund) const
{
    const int typ = zelle.typ;
    if (Zwischen(typ, 0, 15)) {
        const Schenkel& s = Weichenschenkel[typ];
        // Sides are named by the direction of leaving, so a train moving right comes in through
        // the left side.
        const int seite = Gegen(richtung);
        const int stellung = Stellung(bild, x, y, zelle);
        const QString name = zelle.weiche > 0 ? QStringLiteral("Weiche %1").arg(zelle.weiche)
                                              : QStringLiteral("Weiche bei %1").arg(Zellname(bild, x, y));
        if (seite == s.spitze) {
            aus = s.zweig[stellung];
            return true;
        }
        for (int p = 0; p < 3; ++p)
            if (s.zweig[p] != 0 && s.zweig[p] == seite) {
                // Coming from a branch, the train gets through only if the turnout is set for that
                // branch. Coming from the points, any position leads somewhere.
                if (p != stellung) {
                    befund = QStringLiteral("die %1 liegt gegen den Zug").arg(name);
                    return false;
                }
                aus = s.spitze;
                return true;
            }
        befund = QStringLiteral("die %1 hat von dieser Seite kein Gleis").arg(name);
        return false;
    }
    if (const Kreuzzelle* k = Kreuzung(typ)) {
        const Kreuzweg& w = k->weg[richtung - 1];
        if (w.aus0 == 0) {
            befund = QStringLiteral("bei %1 kommt kein Gleis von dieser Seite").arg(Zellname(bild, x, y));
            return false;
        }
        // The half handed in chooses the way out, so this has to come before the switch replaces
        // it for the next cell.
        aus = (haelfte == 1 && w.aus1 != 0) ? w.aus1 : w.aus0;
        const int p = Stellung(bild, x, y, zelle);
        switch (w.setzt) {
        case NichtNull: haelfte = p != 0 ? 1 : 0; break;
        case NichtEins: haelfte = p != 1 ? 1 : 0; break;
        case Null: haelfte = 0; break;
        case Eins: haelfte = 1; break;
        case Bleibt: break;
        }
        return true;
    }
    aus = Bogen(typ, richtung);
    return true;
}

// Finds the place after p in the direction of travel. Either befund is empty and platz is valid,
// or befund says why the track ends; callers have to test befund first.
clsSimAnlage::Schritt clsSimAnlage::Weiter(const Platz& p) const
{
    Schritt s;
    const Zelle* z = ZelleBei(p.bild, p.x, p.y);
    if (!z) {
        s.befund = QStringLiteral("bei %1 liegt kein Gleis").arg(Zellname(p.bild, p.x, p.y));
        return s;
    }
    // A link is left by a jump to its partner cell. The place reached there is marked gesprungen,
    // so the next step moves on to a neighbour; without the mark the walk would jump back and
    // forth forever.
    if (Verknuepfung(z->typ) && !p.gesprungen) {
        const Zelle* partner = z->partnerBild > 0 ? ZelleBei(z->partnerBild, z->partnerX, z->partnerY) : nullptr;
        if (!partner) {
            s.befund = QStringLiteral("die Verknüpfung bei %1 führt nirgends hin").arg(Zellname(p.bild, p.x, p.y));
            return s;
        }
        // A partner that is itself a link fixes the direction; any other partner is left in the
        // direction the train already had.
        const int r = Verknuepfung(partner->typ) ? LinkAusfahrt(partner->typ) : p.aus;
        s.platz = Platz{z->partnerBild, z->partnerX, z->partnerY, r, r, true};
        return s;
    }
    // The buffer stop is tested on leaving its cell, so a train may still run into the cell and
    // stop there.
    if (Prellbock(z->typ)) {
        s.befund = QStringLiteral("bei %1 fährt er auf den Prellbock").arg(Zellname(p.bild, p.x, p.y));
        return s;
    }
    const int nx = p.x + Dx(p.aus), ny = p.y + Dy(p.aus);
    const Zelle* n = ZelleBei(p.bild, nx, ny);
    if (!n || n->typ < 0) {
        s.befund = QStringLiteral("hinter %1 endet das Gleis").arg(Zellname(p.bild, p.x, p.y));
        return s;
    }
    // The crossing half the cell left gives the next one.
    int haelfte = 0, aus = 0;
    QString ohne;
    // A place doesn't store the crossing half, so the current cell is passed once more to get it
    // back. Its way out and any refusal are dropped; the way out is already in p.aus.
    Durchfahrt(p.bild, p.x, p.y, *z, p.ein, aus, haelfte, ohne);
    if (!Durchfahrt(p.bild, nx, ny, *n, p.aus, aus, haelfte, s.befund))
        return s;
    s.platz = Platz{p.bild, nx, ny, p.aus, aus, false};
    return s;
}

clsSimAnlage::Schritt clsSimAnlage::Vor(const Platz& p) const
{
    return Weiter(p);
}

// Finds the place behind p by turning p round, walking on with Weiter and turning the result back,
// so both directions share the same track rules.
clsSimAnlage::Schritt clsSimAnlage::Zurueck(const Platz& p) const
{
    const Zelle* z = ZelleBei(p.bild, p.x, p.y);
    const bool link = z && Verknuepfung(z->typ);
    // Turning round swaps entry and exit and reverses both. On a link the mark flips too: a train
    // that came in from the neighbour must go back to the neighbour, and one that came by the jump
    // must jump back.
    Schritt s = Weiter(Platz{p.bild, p.x, p.y, Gegen(p.aus), Gegen(p.ein), link && !p.gesprungen});
    if (!s.befund.isEmpty())
        return s;
    const Zelle* n = ZelleBei(s.platz.bild, s.platz.x, s.platz.y);
    const bool nLink = n && Verknuepfung(n->typ);
    s.platz = Platz{s.platz.bild, s.platz.x, s.platz.y, Gegen(s.platz.aus), Gegen(s.platz.ein),
                    nLink && !s.platz.gesprungen};
    return s;
}

// Gives the indexes of the places under the train, from tail to head. Touching an edge doesn't
// count: with basis 0, head 2 and length 1 the tail is at 1, and place 1 alone is covered.
QList<int> clsSimAnlage::Bedeckt(const Zug& zug) const
{
    QList<int> ergebnis;
    const double schwanz = zug.kopf - zug.laenge;
    for (int i = 0; i < zug.plaetze.size(); ++i)
        if (zug.basis + i < zug.kopf && zug.basis + i + 1 > schwanz)
            ergebnis << i;
    return ergebnis;
}

// Returns 0 when the cell is free; Verlaengern relies on that for its collision test.
int clsSimAnlage::ZugAuf(int bild, int x, int y) const
{
    for (const Zug& zug : m_zuege)
        for (int i : Bedeckt(zug)) {
            const Platz& p = zug.plaetze[i];
            if (p.bild == bild && p.x == x && p.y == y)
                return zug.lok;
        }
    return 0;
}

// Fortschreiten skips a train marked entgleist, so it stays put until ZugEntfernen and a new
// ZugSetzen. An empty text stops the train without adding a finding.
void clsSimAnlage::Stillstand(Zug& zug, const QString& befund)
{
    if (!befund.isEmpty())
        Befund(befund);
    zug.entgleist = true;
    zug.ist = zug.soll = 0;
}

// Adds one place at the leading end, the head going forwards or the tail going backwards. False
// means the train has been stopped and the list is unchanged.
bool clsSimAnlage::Verlaengern(Zug& zug, bool vorn)
{
    const Platz& ende = vorn ? zug.plaetze.last() : zug.plaetze.first();
    // Going backwards, the train leaves the cell against the direction in which it was entered.
    const int verlassen = vorn ? ende.aus : Gegen(ende.ein);
    if (const Zelle* z = ZelleBei(ende.bild, ende.x, ende.y)) {
        // The type test must come first, as Signalrichtung can't take other types. Passing a stop
        // signal is recorded, but doesn't halt the train.
        if (Hauptsignal(z->typ) && Signalrichtung(z->typ) == verlassen && SignalHalt(*z))
            Befund(QStringLiteral("Lok %1 fährt an Signal %2 bei Hp0 vorbei").arg(zug.lok).arg(z->signal));
    }
    const Schritt s = vorn ? Vor(ende) : Zurueck(ende);
    if (!s.befund.isEmpty()) {
        Stillstand(zug, QStringLiteral("Lok %1 entgleist: %2").arg(zug.lok).arg(s.befund));
        return false;
    }
    // Meeting its own cells is no collision, so a train may close up to its own tail on a loop.
    if (const int andere = ZugAuf(s.platz.bild, s.platz.x, s.platz.y); andere && andere != zug.lok) {
        Stillstand(zug, QStringLiteral("Lok %1 stößt bei %2 mit Lok %3 zusammen")
                            .arg(zug.lok)
                            .arg(Zellname(s.platz.bild, s.platz.x, s.platz.y))
                            .arg(andere));
        // The other train was found just now, so this reaches an existing entry and adds none
        // while callers walk through m_zuege.
        Stillstand(m_zuege[andere], QString());
        return false;
    }
    if (vorn) {
        // ende refers into this list and must not be used after the change.
        zug.plaetze.append(s.platz);
    } else {
        zug.plaetze.prepend(s.platz);
        // The new first place lies one cell further back, so basis moves with it and head and tail
        // keep their positions.
        zug.basis -= 1;
    }
    const Zelle* n = ZelleBei(s.platz.bild, s.platz.x, s.platz.y);
    if (n && n->kontakt > 0)
        Melden(QStringLiteral("Lok %1 auf Kontakt %2").arg(zug.lok).arg(n->kontakt));
    else if (n && n->weiche > 0 && Zwischen(n->typ, 0, 23))
        Melden(QStringLiteral("Lok %1 auf Weiche %2").arg(zug.lok).arg(n->weiche));
    return true;
}

// Moves the train by a distance in cells, negative for backwards. Each round goes at most to the
// edge of the known places, then adds one more, so no cell is skipped on a long move.
void clsSimAnlage::Bewegen(Zug& zug, double strecke)
{
    const bool vorn = strecke > 0;
    double rest = std::abs(strecke);
    while (rest > 1e-9 && !zug.entgleist) {
        const double raum = vorn ? zug.basis + zug.plaetze.size() - zug.kopf
                                 : (zug.kopf - zug.laenge) - zug.basis;
        // The tolerance absorbs rounding; without it a tiny remainder could cost extra rounds at a
        // cell edge.
        if (raum <= 1e-9) {
            if (!Verlaengern(zug, vorn))
                break;
            continue;
        }
        const double schritt = qMin(rest, raum);
        zug.kopf += vorn ? schritt : -schritt;
        zug.gefahren += schritt;
        rest -= schritt;
        // What the train left behind.
        while (zug.plaetze.size() > 1) {
            // A place is dropped once the tail, or the head when going backwards, has cleared it.
            // When the first goes, basis rises by 1 so that the rest keep their positions. One
            // place always remains as a starting point for Verlaengern.
            if (vorn && zug.basis + 1 <= zug.kopf - zug.laenge + 1e-9) {
                zug.plaetze.removeFirst();
                zug.basis += 1;
            } else if (!vorn && zug.basis + zug.plaetze.size() - 1 >= zug.kopf - 1e-9) {
                zug.plaetze.removeLast();
            } else {
                break;
            }
        }
        // Done after each part of the move, so a contact crossed within a single time slice is
        // still caught.
        KontakteAuffrischen();
    }
}

// Gives cells per second for the actual step, which may be a fraction. Step 3.4 lies four tenths
// of the way from entry 3 to entry 4. Without a full table of 15 speeds, 10 km/h per step applies.
double clsSimAnlage::Geschwindigkeit(const Zug& zug) const
{
    auto it = m_loks.constFind(zug.lok);
    double kmh = zug.ist * 10.0;
    if (it != m_loks.constEnd() && it->kmh.size() == 15) {
        const int unten = qBound(0, int(std::floor(zug.ist)), 14);
        // At step 14 both indexes are 14, so nothing past the end is read.
        const int oben = qMin(14, unten + 1);
        const double anteil = zug.ist - unten;
        kmh = it->kmh[unten] + (it->kmh[oben] - it->kmh[unten]) * anteil;
    }
    return kmh / 100.0 * ZellenJe100;
}

// Advances the simulation in slices of at most 50 ms: 120 ms become 50, 50 and 20. Short slices
// let the trains move in turn, so one doesn't run the whole time before the others.
void clsSimAnlage::Fortschreiten(qint64 ms)
{
    while (ms > 0) {
        const qint64 dt = qMin<qint64>(ms, 50);
        ms -= dt;
        m_zeit += dt;
        for (Zug& zug : m_zuege) {
            if (zug.entgleist)
                continue;
            const double vorher = Geschwindigkeit(zug);
            if (!m_strom) {
                zug.ist = 0;
                continue;
            }
            const int msJeStufe = qMax(1, m_loks.value(zug.lok, Lok()).msJeStufe);
            // At 500 ms per step, a slice of 50 ms changes the step by 0.1. The limits below stop
            // it exactly at the target.
            const double aenderung = double(dt) / msJeStufe;
            zug.ist = zug.ist < zug.soll ? qMin(zug.soll, zug.ist + aenderung) : qMax(zug.soll, zug.ist - aenderung);
            // The mean of the speeds before and after the slice gives the distance, so speeding up
            // and slowing down are counted evenly.
            const double strecke = (vorher + Geschwindigkeit(zug)) / 2.0 * double(dt) / 1000.0;
            if (strecke > 0)
                Bewegen(zug, zug.vorwaerts ? strecke : -strecke);
        }
    }
}

// Compares the contacts now covered with those of the last call. It has to run after every change
// of a train's position, or Lesen and KontaktBelegt would answer from an old state.
void clsSimAnlage::KontakteAuffrischen()
{
    QSet<int> belegt;
    for (const Zug& zug : std::as_const(m_zuege))
        for (int i : Bedeckt(zug)) {
            const Platz& p = zug.plaetze[i];
            if (const Zelle* z = ZelleBei(p.bild, p.x, p.y); z && z->kontakt > 0)
                belegt.insert(z->kontakt);
        }
    for (int nummer : std::as_const(belegt)) {
        if (m_belegt.contains(nummer))
            continue;
        // Held until the module is read.
        const int modul = (nummer - 1) / 16 + 1;
        // Sixteen contacts form a module, in two bytes with the lowest number in the highest bit.
        // Contact 18 belongs to module 2, place 1, and sets 64 in the first byte; contact 9 sets
        // 128 in the second byte of module 1.
        const int stelle = (nummer - 1) % 16;
        QPair<int, int>& h = m_gehalten[modul];
        (stelle < 8 ? h.first : h.second) |= 1 << (7 - stelle % 8);
    }
    for (int nummer : std::as_const(m_belegt))
        if (!belegt.contains(nummer))
            Melden(QStringLiteral("Kontakt %1 frei").arg(nummer));
    m_belegt = belegt;
}

bool clsSimAnlage::KontaktBelegt(int nummer) const
{
    return m_belegt.contains(nummer);
}

// Gives the two bytes of a module and empties its hold. A contact crossed between two reads
// therefore shows up once, while one still occupied shows up in every read.
QPair<int, int> clsSimAnlage::Lesen(int modul)
{
    QPair<int, int> werte = m_gehalten.take(modul);
    for (int nummer : std::as_const(m_belegt)) {
        if ((nummer - 1) / 16 + 1 != modul)
            continue;
        const int stelle = (nummer - 1) % 16;
        (stelle < 8 ? werte.first : werte.second) |= 1 << (7 - stelle % 8);
    }
    // Geaendert measures later changes against this value.
    m_gelesen.insert(modul, werte);
    return werte;
}

// Lists the modules whose next Lesen would differ from the last one. The held bits are just looked
// at, not taken.
QList<int> clsSimAnlage::Geaendert() const
{
    QSet<int> module;
    for (int nummer : std::as_const(m_belegt))
        module.insert((nummer - 1) / 16 + 1);
    for (auto it = m_gehalten.cbegin(); it != m_gehalten.cend(); ++it)
        module.insert(it.key());
    // Modules read before have to be included, or a contact that has become free would go
    // unnoticed once nothing in its module is occupied or held.
    for (auto it = m_gelesen.cbegin(); it != m_gelesen.cend(); ++it)
        module.insert(it.key());
    QList<int> ergebnis;
    for (int modul : std::as_const(module)) {
        QPair<int, int> werte = m_gehalten.value(modul);
        for (int nummer : std::as_const(m_belegt)) {
            if ((nummer - 1) / 16 + 1 != modul)
                continue;
            const int stelle = (nummer - 1) % 16;
            (stelle < 8 ? werte.first : werte.second) |= 1 << (7 - stelle % 8);
        }
        if (werte != m_gelesen.value(modul))
            ergebnis << modul;
    }
    // A QSet has no fixed order, so sorting makes the result repeatable.
    std::sort(ergebnis.begin(), ergebnis.end());
    return ergebnis;
}

// For an unknown train this and the next three give the values of a default Zug, without adding it
// to m_zuege.
double clsSimAnlage::Istfahrstufe(int lok) const
{
    return m_zuege.value(lok).ist;
}

double clsSimAnlage::Sollfahrstufe(int lok) const
{
    return m_zuege.value(lok).soll;
}

bool clsSimAnlage::Entgleist(int lok) const
{
    return m_zuege.value(lok).entgleist;
}

double clsSimAnlage::Gefahren(int lok) const
{
    return m_zuege.value(lok).gefahren;
}

QStringList clsSimAnlage::Zellen(int lok) const
{
    QStringList ergebnis;
    auto it = m_zuege.constFind(lok);
    if (it == m_zuege.constEnd())
        return ergebnis;
    const QList<int> bedeckt = Bedeckt(*it);
    // Places run from tail to head; walking backwards puts the head's cell first.
    for (auto i = bedeckt.crbegin(); i != bedeckt.crend(); ++i) {
        const Platz& p = it->plaetze[*i];
        ergebnis << Zellname(p.bild, p.x, p.y);
    }
    return ergebnis;
}

// Collects the values of all covered cells from tail to head, each once. That matters for a double
// slip, where both cells name the same drive.
QList<int> clsSimAnlage::Gedeckt(int lok, const std::function<QList<int>(const Platz&, const Zelle&)>& werte) const
{
    QList<int> ergebnis;
    auto it = m_zuege.constFind(lok);
    if (it == m_zuege.constEnd())
        return ergebnis;
    for (int i : Bedeckt(*it)) {
        const Platz& p = it->plaetze[i];
        if (const Zelle* z = ZelleBei(p.bild, p.x, p.y))
            for (int wert : werte(p, *z))
                if (!ergebnis.contains(wert))
                    ergebnis << wert;
    }
    return ergebnis;
}

QList<int> clsSimAnlage::Weichen(int lok) const
{
    return Gedeckt(lok, [this](const Platz& p, const Zelle& z) { return Antriebe(p.bild, p.x, p.y, z); });
}

QList<int> clsSimAnlage::Kontakte(int lok) const
{
    return Gedeckt(lok, [](const Platz&, const Zelle& z) {
        return z.kontakt > 0 ? QList<int>{z.kontakt} : QList<int>();
    });
}

QString clsSimAnlage::Zustand() const
{
    QStringList zeilen;
    for (const Zug& zug : m_zuege) {
        QStringList kontakte;
        for (int k : Kontakte(zug.lok))
            kontakte << QString::number(k);
        // The texts go in with a single arg call, so a percent sign and digit inside a diagram
        // name are not taken for a placeholder.
        zeilen << QStringLiteral("Lok %1: Fahrstufe %2 (soll %3), %4, auf %5%6%7")
                      .arg(zug.lok)
                      .arg(zug.ist, 0, 'f', 1)
                      .arg(zug.soll, 0, 'f', 1)
                      .arg(zug.vorwaerts ? QStringLiteral("vorwärts") : QStringLiteral("rückwärts"),
                           Zellen(zug.lok).join(QStringLiteral(", ")),
                           kontakte.isEmpty() ? QString() : QStringLiteral(", Kontakt ") + kontakte.join(QLatin1Char(' ')),
                           zug.entgleist ? QStringLiteral(", steht für immer") : QString());
    }
    return zeilen.join(QLatin1Char('\n'));
}

// Keeps the text for the "befunde" command and passes it to the observer as well; Melden alone
// stores nothing.
void clsSimAnlage::Befund(const QString& text)
{
    m_befunde << text;
    Melden(text);
}

void clsSimAnlage::Melden(const QString& text) const
{
    if (m_beobachter)
        m_beobachter(text);
}

// Carries out one typed command and returns the answer to show. An empty answer means that the
// words, or their number, fit no command here.
QString clsSimAnlage::Handbefehl(const QStringList& w)
{
    if (w.isEmpty())
        return QString();
    const QString befehl = w[0].toLower();
    bool ok[6] = {};
    if (befehl == QLatin1String("zug") && w.size() == 3 && w[1].toLower() == QLatin1String("weg")) {
        const int lok = modSimRahmen::Zahl(w[2], &ok[0]);
        if (!ok[0] || !m_zuege.contains(lok))
            return QStringLiteral("Keine Lok %1 auf der Anlage").arg(w[2]);
        ZugEntfernen(lok);
        return QStringLiteral("Lok %1 von der Anlage genommen").arg(lok);
    }
    if (befehl == QLatin1String("zug") && (w.size() == 6 || w.size() == 7)) {
        int werte[5];
        for (int i = 0; i < 5; ++i)
            werte[i] = modSimRahmen::Zahl(w[i + 1], &ok[i]);
        const double laenge = w.size() == 7 ? w[6].toDouble(&ok[5]) : 1.0;
        // No length was given, so its flag is set by hand; the test below wants all six.
        if (w.size() == 6)
            ok[5] = true;
        if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }))
            return QStringLiteral("Ungültige Werte");
        const QString fehler = ZugSetzen(werte[0], werte[1], werte[2], werte[3], werte[4], laenge);
        return fehler.isEmpty() ? QStringLiteral("Lok %1 steht bei %2").arg(werte[0]).arg(Zellname(werte[1], werte[2], werte[3]))
                                : fehler;
    }
    if (befehl == QLatin1String("lage") && w.size() == 3) {
        const int adresse = modSimRahmen::Zahl(w[1], &ok[0]);
        if (!ok[0] || adresse < 1)
            return QStringLiteral("Ungültige Adresse");
        // Any word other than "rot" counts as green.
        const bool gruen = w[2].toLower() != QLatin1String("rot");
        setLage(adresse, gruen ? 1 : 0);
        return QStringLiteral("Adresse %1 liegt %2").arg(adresse).arg(gruen ? QStringLiteral("grün") : QStringLiteral("rot"));
    }
    if (befehl == QLatin1String("zuege")) {
        const QString z = Zustand();
        return z.isEmpty() ? QStringLiteral("Kein Zug auf der Anlage") : z;
    }
    if (befehl == QLatin1String("befunde"))
        return m_befunde.isEmpty() ? QStringLiteral("Keine Befunde") : m_befunde.join(QLatin1Char('\n'));
    return QString();
}

// Describes the commands that Handbefehl takes, so a change there has to be made here too.
QString clsSimAnlage::Hilfe()
{
    return QStringLiteral(
        "  zug <lok> <bild> <x> <y> <richtung> [<länge>]   Zug aufsetzen: Kopf auf der Zelle, Richtung 1 rechts,\n"
        "                            2 hoch, 3 links, 4 runter (vorwärts), Länge in Zellen (1)\n"
        "  zug weg <lok>             Zug von der Anlage nehmen\n"
        "  lage <adr> gruen|rot      Lage einer Weiche oder eines Signals auf der Anlage (ohne Befehl)\n"
        "  zuege                     Züge, Fahrstufen und belegte Zellen\n"
        "  befunde                   Weichen unter Zügen, überfahrene Signale, Unfälle\n");
}
