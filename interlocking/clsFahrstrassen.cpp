#include "interlocking/clsFahrstrassen.h"

#include "app/modBereich.h"
#include "automation/clsSperrZug.h"
#include "automation/clsZugbox.h"
#include "automation/colSperrliste.h"
#include "diagram/clsElemente.h"
#include "interlocking/clsFahrstrassensuche.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"

namespace {

using modBereich::Zwischen;

// One way through a cell: the direction of the move out, the joined cell
// sides, and whether it is a turnout's branch; keinGleis: no track on that side.
constexpr qint16 keinGleis = 0;
constexpr qint16 WegGerade(int richtung, int versatz)
{
    return qint16(richtung * 100 + versatz);
}
constexpr qint16 WegAbzweig(int richtung, int versatz)
{
    return qint16(1000 + richtung * 100 + versatz);
}

// Turnouts 0 to 15, by entry direction, for the positions 0, 1 and 2.
struct Weichenzelle
{
    qint16 lage[3];
};
constexpr Weichenzelle WeicheFest(qint16 weg)
{
    return {{weg, weg, weg}};
}
constexpr Weichenzelle WeicheZweiweg(qint16 gerade, qint16 abzweig)
{
    return {{gerade, abzweig, abzweig}};
}
constexpr Weichenzelle WeicheDreiweg(qint16 gerade, qint16 erste, qint16 zweite)
{
    return {{gerade, erste, zweite}};
}

constexpr Weichenzelle WeichenTabelle[16][4] = {
    {WeicheDreiweg(WegGerade(1, 6), WegAbzweig(4, 4), WegAbzweig(2, 1)), WeicheFest(WegAbzweig(3, 4)),
     WeicheFest(WegGerade(3, 6)), WeicheFest(WegAbzweig(3, 1))},
    {WeicheFest(WegGerade(1, 6)), WeicheFest(WegAbzweig(1, 3)),
     WeicheDreiweg(WegGerade(3, 6), WegAbzweig(2, 2), WegAbzweig(4, 3)), WeicheFest(WegAbzweig(1, 2))},
    {WeicheFest(WegAbzweig(2, 1)), WeicheFest(WegGerade(2, 5)), WeicheFest(WegAbzweig(2, 2)),
     WeicheDreiweg(WegGerade(4, 5), WegAbzweig(3, 1), WegAbzweig(1, 2))},
    {WeicheFest(WegAbzweig(4, 4)), WeicheDreiweg(WegGerade(2, 5), WegAbzweig(1, 3), WegAbzweig(3, 4)),
     WeicheFest(WegAbzweig(4, 3)), WeicheFest(WegGerade(4, 5))},
    {WeicheZweiweg(WegGerade(1, 6), WegAbzweig(2, 1)), WeicheFest(keinGleis), WeicheFest(WegGerade(3, 6)),
     WeicheFest(WegAbzweig(3, 1))},
    {WeicheFest(WegGerade(1, 6)), WeicheFest(WegAbzweig(1, 3)), WeicheZweiweg(WegGerade(3, 6), WegAbzweig(4, 3)),
     WeicheFest(keinGleis)},
    {WeicheFest(keinGleis), WeicheFest(WegGerade(2, 5)), WeicheFest(WegAbzweig(2, 2)),
     WeicheZweiweg(WegGerade(4, 5), WegAbzweig(1, 2))},
    {WeicheFest(WegAbzweig(4, 4)), WeicheZweiweg(WegGerade(2, 5), WegAbzweig(3, 4)), WeicheFest(keinGleis),
     WeicheFest(WegGerade(4, 5))},
    {WeicheZweiweg(WegGerade(1, 6), WegAbzweig(4, 4)), WeicheFest(WegAbzweig(3, 4)), WeicheFest(WegGerade(3, 6)),
     WeicheFest(keinGleis)},
    {WeicheFest(WegGerade(1, 6)), WeicheFest(keinGleis), WeicheZweiweg(WegGerade(3, 6), WegAbzweig(2, 2)),
     WeicheFest(WegAbzweig(1, 2))},
    {WeicheFest(WegAbzweig(2, 1)), WeicheFest(WegGerade(2, 5)), WeicheFest(keinGleis),
     WeicheZweiweg(WegGerade(4, 5), WegAbzweig(3, 1))},
    {WeicheFest(keinGleis), WeicheZweiweg(WegGerade(2, 5), WegAbzweig(1, 3)), WeicheFest(WegAbzweig(4, 3)),
     WeicheFest(WegGerade(4, 5))},
    // Y turnouts: only the position-dependent way from the toe is a branch.
    {WeicheZweiweg(WegGerade(2, 1), WegAbzweig(4, 4)), WeicheFest(WegGerade(3, 4)), WeicheFest(keinGleis),
     WeicheFest(WegGerade(3, 1))},
    {WeicheFest(keinGleis), WeicheFest(WegGerade(1, 3)), WeicheZweiweg(WegGerade(4, 3), WegAbzweig(2, 2)),
     WeicheFest(WegGerade(1, 2))},
    {WeicheFest(WegGerade(2, 1)), WeicheFest(keinGleis), WeicheFest(WegGerade(2, 2)),
     WeicheZweiweg(WegGerade(1, 2), WegAbzweig(3, 1))},
    {WeicheFest(WegGerade(4, 4)), WeicheZweiweg(WegGerade(3, 4), WegAbzweig(1, 3)), WeicheFest(WegGerade(4, 3)),
     WeicheFest(keinGleis)},
};

// Every other cell with track, by entry direction: the way for each
// crossing-half state handed in, and what the cell stores into the state.
enum class Haelfte { Behalten, Null, Eins, NichtGerade, NichtEins };
struct Kreuzungszelle
{
    qint16 haelfte[2];
    Haelfte setzen;
};
constexpr Kreuzungszelle ZelleImmer(qint16 weg, Haelfte setzen = Haelfte::Behalten)
{
    return {{weg, weg}, setzen};
}
constexpr Kreuzungszelle ZelleNachHaelfte(qint16 null, qint16 eins)
{
    return {{null, eins}, Haelfte::Behalten};
}

// Double slips 16 to 23.
constexpr Kreuzungszelle KreuzungsweichenTabelle[8][4] = {
    {ZelleImmer(WegGerade(1, 6), Haelfte::NichtGerade), ZelleImmer(WegGerade(1, 3), Haelfte::NichtEins),
     ZelleNachHaelfte(WegGerade(3, 6), WegGerade(4, 3)), ZelleImmer(keinGleis)},
    {ZelleNachHaelfte(WegGerade(1, 6), WegGerade(2, 1)), ZelleImmer(keinGleis),
     ZelleImmer(WegGerade(3, 6), Haelfte::NichtGerade), ZelleImmer(WegGerade(3, 1), Haelfte::NichtEins)},
    {ZelleImmer(WegGerade(4, 4), Haelfte::NichtEins), ZelleNachHaelfte(WegGerade(2, 5), WegGerade(3, 4)),
     ZelleImmer(keinGleis), ZelleImmer(WegGerade(4, 5), Haelfte::NichtGerade)},
    {ZelleImmer(keinGleis), ZelleNachHaelfte(WegGerade(2, 5), WegGerade(1, 3)),
     ZelleImmer(WegGerade(4, 3), Haelfte::NichtEins), ZelleImmer(WegGerade(4, 5), Haelfte::NichtGerade)},
    {ZelleImmer(WegGerade(1, 6), Haelfte::NichtGerade), ZelleImmer(keinGleis),
     ZelleNachHaelfte(WegGerade(3, 6), WegGerade(2, 2)), ZelleImmer(WegGerade(1, 2), Haelfte::NichtEins)},
    {ZelleNachHaelfte(WegGerade(1, 6), WegGerade(4, 4)), ZelleImmer(WegGerade(3, 4), Haelfte::NichtEins),
     ZelleImmer(WegGerade(3, 6), Haelfte::NichtGerade), ZelleImmer(keinGleis)},
    {ZelleImmer(keinGleis), ZelleImmer(WegGerade(2, 5), Haelfte::NichtGerade),
     ZelleImmer(WegGerade(2, 2), Haelfte::NichtEins), ZelleNachHaelfte(WegGerade(4, 5), WegGerade(1, 2))},
    {ZelleImmer(WegGerade(2, 1), Haelfte::NichtEins), ZelleImmer(WegGerade(2, 5), Haelfte::NichtGerade),
     ZelleImmer(keinGleis), ZelleNachHaelfte(WegGerade(4, 5), WegGerade(3, 1))},
};

// Plain track, level crossings, signals, curves and two-cell crossings.
constexpr Kreuzungszelle VerbindungWaagerecht[4] = {ZelleImmer(WegGerade(1, 6)), ZelleImmer(WegGerade(2, 6)),
                                                    ZelleImmer(WegGerade(3, 6)), ZelleImmer(WegGerade(4, 6))};
constexpr Kreuzungszelle VerbindungSenkrecht[4] = {ZelleImmer(WegGerade(1, 5)), ZelleImmer(WegGerade(2, 5)),
                                                   ZelleImmer(WegGerade(3, 5)), ZelleImmer(WegGerade(4, 5))};
constexpr Kreuzungszelle VerbindungKreuzungSenkrecht[4] = {ZelleImmer(WegGerade(1, 5)), ZelleImmer(WegGerade(2, 66)),
                                                           ZelleImmer(WegGerade(3, 5)), ZelleImmer(WegGerade(4, 66))};
constexpr Kreuzungszelle VerbindungKreuzungWaagerecht[4] = {ZelleImmer(WegGerade(1, 55)), ZelleImmer(WegGerade(2, 6)),
                                                            ZelleImmer(WegGerade(3, 55)), ZelleImmer(WegGerade(4, 6))};
constexpr Kreuzungszelle VerbindungBogenOben[4] = {ZelleImmer(WegGerade(2, 1)), ZelleImmer(WegGerade(1, 3)),
                                                   ZelleImmer(WegGerade(4, 3)), ZelleImmer(WegGerade(3, 1))};
constexpr Kreuzungszelle VerbindungBogenUnten[4] = {ZelleImmer(WegGerade(4, 4)), ZelleImmer(WegGerade(3, 4)),
                                                    ZelleImmer(WegGerade(2, 2)), ZelleImmer(WegGerade(1, 2))};
constexpr Kreuzungszelle VerbindungKreuzungOben[4] = {
    ZelleImmer(WegGerade(4, 4), Haelfte::Null), ZelleNachHaelfte(WegGerade(1, 3), WegGerade(3, 4)),
    ZelleImmer(WegGerade(4, 3), Haelfte::Eins), ZelleImmer(keinGleis)};
constexpr Kreuzungszelle VerbindungKreuzungUnten[4] = {
    ZelleImmer(WegGerade(2, 1), Haelfte::Null), ZelleImmer(keinGleis), ZelleImmer(WegGerade(2, 2), Haelfte::Eins),
    ZelleNachHaelfte(WegGerade(1, 2), WegGerade(3, 1))};
constexpr Kreuzungszelle VerbindungKreuzungLinks[4] = {
    ZelleImmer(keinGleis), ZelleImmer(WegGerade(1, 3), Haelfte::Eins),
    ZelleNachHaelfte(WegGerade(2, 2), WegGerade(4, 3)), ZelleImmer(WegGerade(1, 2), Haelfte::Null)};
constexpr Kreuzungszelle VerbindungKreuzungRechts[4] = {
    ZelleNachHaelfte(WegGerade(4, 4), WegGerade(2, 1)), ZelleImmer(WegGerade(3, 4), Haelfte::Null),
    ZelleImmer(keinGleis), ZelleImmer(WegGerade(3, 1), Haelfte::Eins)};

const Kreuzungszelle* Gleiszeile(int typ)
{
    if (Zwischen(typ, 16, 23))
        return KreuzungsweichenTabelle[typ - 16];
    switch (typ) {
    case 24:
    case 128:
    case 129:
    case 132:
    case 133:
        return VerbindungWaagerecht;
    case 26:
    case 130:
    case 131:
    case 134:
    case 135:
        return VerbindungSenkrecht;
    case 25:
        return VerbindungKreuzungSenkrecht;
    case 27:
        return VerbindungKreuzungWaagerecht;
    case 28:
    case 29:
    case 100:
    case 224:
    case 225:
        return VerbindungBogenOben;
    case 30:
    case 31:
    case 101:
    case 226:
    case 227:
        return VerbindungBogenUnten;
    case 104:
    case 105:
    case 106:
        return VerbindungKreuzungOben;
    case 108:
    case 109:
    case 110:
        return VerbindungKreuzungUnten;
    case 112:
    case 116:
    case 120:
        return VerbindungKreuzungLinks;
    case 113:
    case 117:
    case 121:
        return VerbindungKreuzungRechts;
    default:
        return nullptr;
    }
}

}

clsFahrstrassen::clsFahrstrassen(QObject* parent) : QObject(parent) {}

clsFahrstrassen::~clsFahrstrassen() = default;

colFahrstrassenliste* clsFahrstrassen::Fahrstrassenliste()
{
    if (!m_liste)
        m_liste = std::make_unique<colFahrstrassenliste>(this);
    return m_liste.get();
}

void clsFahrstrassen::setFahrstrassenliste(std::unique_ptr<colFahrstrassenliste> liste)
{
    m_liste = std::move(liste);
}

QString clsFahrstrassen::Fahrstrasse(clsElemente* start, qint16 schalter1, qint16 rangieren, qint16 schalter2,
                                     const QString& text)
{
    clsElemente* letztes = nullptr;
    qint16 letzteRichtung = 0;
    const QString key = Fahrstrassensuche(start, letztes, letzteRichtung, schalter1, rangieren, schalter2);
    if (key.isEmpty())
        return key;
    // What the overlap and flank builders set off may release the route.
    QPointer<clsFarhrstasse> route = Fahrstrassenliste()->Item(key);
    if (route && route->Typ() != 2) {
        const bool dWeg = Durchrutschweg(route, letztes, letzteRichtung, text, key);
        if (route)
            route->setDWegOK(dWeg);
        if (route)
            Flankenschutz(route, key);
    }
    if (!route || route->Aufgeloest())
        return QString();
    route->Eintragen(false, false);
    return key;
}

QString clsFahrstrassen::Fahrstrassensuche(clsElemente* start, clsElemente*& letztes, qint16& letzteRichtung,
                                           qint16 richtung, qint16 rangieren, qint16 ausfahrtLoeschen)
{
    clsFahrstrassensuche suche;
    const QString key = suche.Suchen(start, richtung, rangieren != 0, ausfahrtLoeschen != 0);
    letztes = suche.LetztesElement();
    letzteRichtung = suche.LetzteRichtung();
    return key;
}

bool clsFahrstrassen::Durchrutschweg(clsFarhrstasse* route, clsElemente* letztes, qint16 richtung,
                                     const QString& art, const QString& key)
{
    // Overlaps are not built yet: the route is set without one.
    return false;
}

void clsFahrstrassen::Flankenschutz(clsFarhrstasse* route, const QString& key)
{
    // Flank protection is not built yet.
}

bool clsFahrstrassen::StartZiel(clsGleisbild* startGB, clsElemente* start, clsGleisbild* zielGB, clsElemente* ziel,
                                qint16& richtung)
{
    clsZugbox* box = ziel ? ziel->ZugBox() : nullptr;
    return start && box && !box->Zug() && !box->FSZiel();
}

bool clsFahrstrassen::FreiesGleis(clsGleisbild* gleisbild, clsElemente* element, qint16& richtung, clsZug* zug)
{
    return false;
}

QString clsFahrstrassen::RichtungsKontrolle(clsElemente* element)
{
    // Without the route search there is no walk over the diagram: the
    // records stay empty and light nothing.
    return QString();
}

void clsFahrstrassen::Gleisverbindung(qint16 typ, qint16 stellung, qint16& richtung, qint16& versatz,
                                      qint16& kreuzungshaelfte, bool& abzweigend)
{
    abzweigend = false;
    if (!Zwischen(richtung, 1, 4))
        return;
    const int seite = richtung - 1;
    qint16 weg = keinGleis;
    if (Zwischen(typ, 0, 15)) {
        // A three-way turnout knows its two branches apart; any other
        // position than 0 is the branch of a two-way turnout.
        const int lage = stellung == 0 ? 0 : (stellung == 2 ? 2 : 1);
        weg = WeichenTabelle[typ][seite].lage[lage];
    } else if (const Kreuzungszelle* zeile = Gleiszeile(typ)) {
        const Kreuzungszelle& zelle = zeile[seite];
        weg = zelle.haelfte[kreuzungshaelfte != 0 ? 1 : 0];
        if (weg != keinGleis) {
            switch (zelle.setzen) {
            case Haelfte::Null:
                kreuzungshaelfte = 0;
                break;
            case Haelfte::Eins:
                kreuzungshaelfte = 1;
                break;
            case Haelfte::NichtGerade:
                kreuzungshaelfte = stellung != 0 ? 1 : 0;
                break;
            case Haelfte::NichtEins:
                kreuzungshaelfte = stellung != 1 ? 1 : 0;
                break;
            case Haelfte::Behalten:
                break;
            }
        }
    }
    if (weg == keinGleis)
        return;
    abzweigend = weg >= 1000;
    richtung = qint16((weg % 1000) / 100);
    versatz = qint16(weg % 100);
}

bool clsFahrstrassen::Zugzulassung(clsZugbox* box, clsZug* zug)
{
    if (!box || !zug)
        return true;
    // Equal lengths fit; a length of 0 or less is not given.
    bool abgewiesen = box->Gleislaenge() >= 1 && zug->Laenge() >= 1 && box->Gleislaenge() < zug->Laenge();
    colSperrliste* liste = box->Sperrliste();
    if (liste->Count() == 0)
        return !abgewiesen;

    const clsZugTyp* typ = zug->Typ();
    const auto trifft = [&](const clsSperrZug* eintrag) {
        switch (eintrag->Bedingung()) {
        case 0:
            // The category's key, whichever form the type stores it in.
            return typ && eintrag->Kriterium() == typ->Gattung();
        case 1:
            return typ && eintrag->Kriterium() == typ->Key();
        case 2: {
            bool zahl = false;
            const qint64 nummer = eintrag->Kriterium().trimmed().toLongLong(&zahl);
            return zahl && nummer == zug->Nummer();
        }
        default:
            return false;
        }
    };

    if (box->ResSperr() == 1) {
        for (const clsSperrZug* eintrag : *liste) {
            if (trifft(eintrag))
                abgewiesen = true;
        }
    } else if (box->ResSperr() == -1) {
        // Only listed trains: the list decides alone, also over the length.
        abgewiesen = true;
        for (const clsSperrZug* eintrag : *liste) {
            if (trifft(eintrag)) {
                abgewiesen = false;
                break;
            }
        }
    }
    return !abgewiesen;
}
