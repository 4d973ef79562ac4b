#include "interlocking/clsFahrstrassen.h"

#include "app/clsKelmEdit.h"
#include "app/modBereich.h"
#include "app/modVantrel.h"
#include "automation/clsBlockpruefung.h"
#include "automation/clsFahrwege.h"
#include "automation/clsKontakt.h"
#include "automation/clsSperrZug.h"
#include "automation/clsFahrwuensche.h"
#include "automation/clsZugbox.h"
#include "automation/colAusFahrwege.h"
#include "automation/colLeuchtSchritte.h"
#include "automation/colSperrliste.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "interlocking/clsFahrstrassensuche.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/clsMakro.h"
#include "interlocking/clsWegsuche.h"
#include "interlocking/clsWeichensteuerung.h"
#include "comm/clsSenden.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/colFlankenSchutz.h"
#include "interlocking/colFsSchritte.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"

#include <QSet>

#include <array>
#include <functional>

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

// The direction a train runs in when it enters a turnout (0 to 15) at its
// toe.
qint16 Spitzenrichtung(int typ)
{
    static const qint16 richtung[4] = {1, 3, 4, 2};
    return richtung[typ % 4];
}

// The pattern of an overlap step by its cell's symbol, the offset code the
// lookup gave and the direction the walk leaves in. Symbols without a rule
// of their own show the offset code itself.
qint16 DWegMuster(int typ, qint16 versatz, qint16 richtung)
{
    switch (typ) {
    case 25:
        return (richtung == 2 || richtung == 4) ? qint16(10) : versatz;
    case 27:
        return (richtung == 1 || richtung == 3) ? qint16(5) : versatz;
    case 24:
    case 26:
    case 28:
    case 29:
    case 30:
    case 31:
    case 104:
    case 105:
    case 106:
    case 108:
    case 109:
    case 110:
    case 112:
    case 113:
    case 116:
    case 117:
    case 120:
    case 121:
        return clsFahrstrassensuche::Zellmuster(typ, versatz, richtung);
    default:
        return typ < 24 ? clsFahrstrassensuche::Zellmuster(typ, versatz, richtung) : versatz;
    }
}

// The connectivity lookup of the flank walk: a three-way turnout entered
// at its toe knows no way for the position -1 (the opposite of straight),
// so the walk goes on as it came.
void Flankenverbindung(qint16 typ, qint16 lage, qint16& richtung, qint16& versatz, qint16& haelfte,
                       bool& abzweigend)
{
    if (Zwischen(typ, 0, 3) && richtung == Spitzenrichtung(typ) && !Zwischen(lage, 0, 2)) {
        abzweigend = false;
        return;
    }
    clsFahrstrassen::Gleisverbindung(typ, lage, richtung, versatz, haelfte, abzweigend);
}

// The offset code of the branch a protecting turnout (4 to 15) is set to,
// from the code of the track the flank walk came in over.
qint16 AbgewandterVersatz(int typ, qint16 versatz)
{
    struct Regel
    {
        qint16 gekommen, dann, sonst;
    };
    static const Regel regel[12] = {{1, 6, 1}, {3, 6, 3}, {5, 2, 5}, {5, 4, 5}, {4, 6, 4}, {2, 6, 2},
                                    {1, 5, 1}, {5, 3, 5}, {1, 4, 1}, {2, 3, 2}, {1, 2, 1}, {4, 3, 4}};
    if (!Zwischen(typ, 4, 15))
        return versatz;
    const Regel& r = regel[typ - 4];
    return versatz == r.gekommen ? r.dann : r.sonst;
}

bool SchrittAuf(colFsSchritte* schritte, const clsElemente* element)
{
    for (const clsFsSchritt* schritt : *schritte) {
        if (schritt->Element() == element)
            return true;
    }
    return false;
}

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

namespace {

// The sides of a cell of a symbol that its track touches, as bits
// 1 << (direction - 1) of the moves out through them (1 right, 2 top,
// 3 left, 4 bottom): by the connectivity table over every position, else
// by the axis of the symbol's track.
int Gleisseiten(qint16 typ)
{
    static std::array<int, 256> tafel = [] {
        std::array<int, 256> t;
        t.fill(-1);
        return t;
    }();
    if (typ < 0 || typ > 255)
        return 0;
    int& seiten = tafel[std::size_t(typ)];
    if (seiten >= 0)
        return seiten;
    seiten = 0;
    for (qint16 ein = 1; ein <= 4; ++ein) {
        for (qint16 lage = 0; lage <= 2; ++lage) {
            for (qint16 h = 0; h <= 1; ++h) {
                qint16 d = ein, versatz = -1, haelfte = h;
                bool abzweigend = false;
                clsFahrstrassen::Gleisverbindung(typ, lage, d, versatz, haelfte, abzweigend);
                if (versatz == -1)
                    continue;
                seiten |= 1 << (clsFahrstrassensuche::Umgekehrt(ein) - 1);
                seiten |= 1 << (d - 1);
            }
        }
    }
    if (seiten != 0)
        return seiten;
    constexpr int waagerecht = 1 | 4;
    constexpr int senkrecht = 2 | 8;
    switch (typ) {
    case 32:
    case 33:
    case 124:
    case 125:
    case 126:
    case 213:
    case 220:
        seiten = waagerecht;
        break;
    case 34:
    case 35:
    case 114:
    case 118:
    case 122:
    case 219:
    case 221:
        seiten = senkrecht;
        break;
    default:
        if (Zwischen(typ, 36, 39)) {
            seiten = 1 << (clsFahrstrassensuche::LinkAusfahrt(typ) - 1);
        } else if (Zwischen(typ, 136, 139)) {
            const qint16 d = clsFahrstrassensuche::SignalLaufrichtung(typ);
            seiten = d == 1 || d == 3 ? waagerecht : senkrecht;
        }
        break;
    }
    return seiten;
}

clsWeichensteuerung* Weichensteuerung()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung && anwendung->Senden() ? anwendung->Senden()->Weichensteuerung() : nullptr;
}

// A turnout that stays as it lies whatever routes want: its released
// route's delay runs, or its section is occupied.
bool Gesperrt(clsElemente* e)
{
    clsWeichensteuerung* weichen = Weichensteuerung();
    return weichen && clsWeichensteuerung::Antriebszelle(e) && !weichen->Sperrgrund(e).isEmpty();
}

// A locked turnout whose position on the layout is not known: it can
// neither be commanded nor be relied on.
bool GesperrtUngewiss(clsElemente* e)
{
    clsWeichensteuerung* weichen = Weichensteuerung();
    if (!weichen || !Gesperrt(e))
        return false;
    // A double slip's second cell lies as its first cell's drive.
    clsElemente* antrieb = clsWeichensteuerung::Antriebszelle(e);
    for (const clsWeicheninfo* w : {antrieb->Weicheninfo1(), antrieb->Weicheninfo2()}) {
        if (w && w->Adresse() >= 1 && !weichen->LageGewiss(w->Adresse()))
            return true;
    }
    return false;
}

// Walks the section of an element cell by cell until halt holds for a
// cell; gives that cell, or none.
clsElemente* Abschnittsweg(clsElemente* element, QList<clsElemente*>* abschnitt,
                           const std::function<bool(clsElemente*)>& halt, qsizetype hoechstens = 20000)
{
    if (!element)
        return nullptr;
    QList<clsElemente*> zellen{element};
    QSet<clsElemente*> gesehen{element};
    const auto hinzu = [&](clsElemente* e) {
        if (!e || gesehen.contains(e))
            return;
        gesehen.insert(e);
        zellen << e;
    };
    clsElemente* gefunden = nullptr;
    for (qsizetype i = 0; i < zellen.size() && (hoechstens < 0 || i < hoechstens); ++i) {
        clsElemente* e = zellen.at(i);
        if (halt && halt(e)) {
            gefunden = e;
            break;
        }
        const qint16 typ = e->Typ();
        // A monitoring limit ends the section; on a box the value is the
        // box's monitored area.
        if (i > 0 && e->UeGrenze() != 0 && typ != 114 && typ != 124)
            continue;
        clsGleisbild* gb = e->ParentGBild();
        if (!gb)
            continue;
        if (Zwischen(typ, 36, 39)) {
            clsGleisbild* gegen = nullptr;
            hinzu(clsFahrstrassensuche::LinkPartner(e, gegen));
        }
        const int seiten = Gleisseiten(typ);
        for (qint16 d = 1; d <= 4; ++d) {
            if (!(seiten & (1 << (d - 1))))
                continue;
            int x = e->x(), y = e->y();
            clsFahrstrassensuche::Weiterruecken(x, y, d);
            clsElemente* nachbar = gb->Elemente()->Item(colElemente::Schluessel(x, y));
            if (nachbar && (Gleisseiten(nachbar->Typ()) & (1 << (clsFahrstrassensuche::Umgekehrt(d) - 1))))
                hinzu(nachbar);
        }
    }
    if (abschnitt)
        *abschnitt = zellen;
    return gefunden;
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

void clsFahrstrassen::Anfrage()
{
    ++m_anfragen;
    m_ablehnung.clear();
    m_ablehnungGilt = nullptr;
    m_einfahrwunsch = false;
}

QString clsFahrstrassen::Antwort(const QString& key, std::function<bool()>* gilt)
{
    if (gilt)
        *gilt = nullptr;
    const QString grund = m_ablehnung;
    if (grund.isEmpty())
        return grund;
    if (key.isEmpty()) {
        if (gilt)
            *gilt = m_ablehnungGilt;
        return grund;
    }
    // The route was set; the refusal is that of the route beyond its
    // target, which the program looks for as soon as a route is set and
    // tries again later: it is no refusal of the request.
    clsFarhrstasse* route = Fahrstrassenliste()->Item(key);
    const clsElemente* ziel = route ? route->ZielElement() : nullptr;
    if (gilt) {
        clsKelmEdit* anwendung = modVantrel::Anwendung();
        *gilt = [r = QPointer<clsFarhrstasse>(route), box = QPointer<clsZugbox>(ziel ? ziel->ZugBox() : nullptr),
                 modus = anwendung ? anwendung->Modus() : qint16(0), grundGilt = m_ablehnungGilt] {
            clsKelmEdit* a = modVantrel::Anwendung();
            if (!r || r->Aufgeloest() || !a || a->Modus() != modus || (box && box->Zielbox()))
                return false;
            return !grundGilt || grundGilt();
        };
    }
    return QStringLiteral("Fahrstraße gestellt. Die Weiterfahrt ab %1 ist noch nicht frei; das Programm versucht "
                          "sie weiter. Grund: %2")
        .arg(ziel ? Zellname(ziel, false) : QStringLiteral("ihrem Ziel"), grund);
}

void clsFahrstrassen::Abgelehnt(const QString& grund, std::function<bool()> gilt)
{
    m_ablehnung = grund;
    m_ablehnungGilt = std::move(gilt);
}

QString clsFahrstrassen::Zellname(const clsElemente* element, bool artikel)
{
    if (!element)
        return QString();
    const QString ort = QStringLiteral("bei X:%1  Y: %2 (%3)")
                            .arg(element->x())
                            .arg(element->y())
                            .arg(element->ParentGBild() ? element->ParentGBild()->Caption() : QString());
    QString art, name;
    if (const clsZugbox* box = element->ZugBox()) {
        art = QStringLiteral("die ");
        name = box->Namen().isEmpty() ? QStringLiteral("Box %1").arg(ort) : QStringLiteral("Box \"%1\"").arg(box->Namen());
    } else if (const clsSignalinfo* signal = element->Signalinfo()) {
        art = QStringLiteral("das ");
        name = signal->Namen().isEmpty() ? QStringLiteral("Signal %1").arg(ort)
                                         : QStringLiteral("Signal %1").arg(signal->Namen());
    } else if (const clsWeicheninfo* weiche = element->Weicheninfo1()) {
        art = QStringLiteral("die ");
        name = weiche->Adresse() >= 1 ? QStringLiteral("Weiche %1").arg(weiche->Adresse())
                                      : QStringLiteral("Weiche %1").arg(ort);
    } else if (const clsKontakt* kontakt = element->Kontakt(); kontakt && kontakt->Angeschlossen()) {
        art = QStringLiteral("der ");
        name = QStringLiteral("Kontakt %1").arg(kontakt->Rueckmeldenummer());
    } else {
        art = QStringLiteral("das ");
        name = QStringLiteral("Gleis %1").arg(ort);
    }
    return artikel ? art + name : name;
}

QString clsFahrstrassen::Fahrstrasse(clsElemente* start, qint16 schalter1, qint16 rangieren, qint16 schalter2,
                                     const QString& text)
{
    Anfrage();
    clsElemente* letztes = nullptr;
    qint16 letzteRichtung = 0;
    const QString key = Fahrstrassensuche(start, letztes, letzteRichtung, schalter1, rangieren, schalter2);
    if (key.isEmpty())
        return key;
    // What the overlap and flank builders set off may release the route.
    QPointer<clsFarhrstasse> route = Fahrstrassenliste()->Item(key);
    if (route && route->Typ() != 2) {
        const bool dWeg = Durchrutschweg(route, letztes, letzteRichtung, text, key);
        if (route && !route->Aufgeloest()) {
            route->setDWegOK(dWeg);
            Flankenschutzaufbau(route, key);
        }
    }
    if (!route || route->Aufgeloest()) {
        Abgelehnt(QStringLiteral("Die Fahrstraße hat sich beim Stellen wieder aufgelöst."));
        return QString();
    }
    // A turnout the route would have to command but cannot (it or a turnout
    // sharing its address is locked, and it is not known to lie right) keeps
    // the route from being set.
    if (const QString grund = route->Stellhindernis(); !grund.isEmpty()) {
        std::function<bool()> gilt = route->StellhindernisGilt(grund);
        Fahrstrassenliste()->Remove(key, true);
        Abgelehnt(grund, std::move(gilt));
        return QString();
    }
    route->Eintragen(false, false);
    return key;
}

QString clsFahrstrassen::Fahrstrassensuche(clsElemente* start, clsElemente*& letztes, qint16& letzteRichtung,
                                           qint16 richtung, qint16 rangieren, qint16 ausfahrtLoeschen)
{
    clsFahrstrassensuche suche;
    const QString key = suche.Suchen(start, richtung, rangieren != 0, ausfahrtLoeschen != 0);
    if (key.isEmpty()) {
        Abgelehnt(suche.Grund(), suche.GrundGilt());
        m_einfahrwunsch = suche.EinfahrwunschHinterlegt();
    }
    letztes = suche.LetztesElement();
    letzteRichtung = suche.LetzteRichtung();
    return key;
}

bool clsFahrstrassen::Durchrutschweg(clsFarhrstasse* route, clsElemente* letztes, qint16 richtung,
                                     const QString& art, const QString& key)
{
    clsSignalinfo* signal = letztes ? letztes->Signalinfo() : nullptr;
    if (!route || !signal)
        return false;
    const qint16 laenge = signal->DWeg();
    if (laenge <= 0)
        return true;

    QPointer<clsFarhrstasse> halt = route;
    QPointer<clsGleisbild> gb = letztes->ParentGBild();
    int x = letztes->x();
    int y = letztes->y();
    // With the train known, facing turnouts stay as they are set.
    bool fest = Verketten(route, richtung);
    if (!halt || halt->Aufgeloest() || !gb)
        return false;

    const QString wahl = art.toUpper();
    bool ergebnis = true;
    qint16 d = richtung;
    qint16 versatz = 0;
    qint16 haelfte = 0;
    for (int zaehler = 1; zaehler <= laenge; ++zaehler) {
        if (wahl == QLatin1String("K"))
            return false;
        clsFahrstrassensuche::Weiterruecken(x, y, d);
        clsElemente* e = gb->Elemente()->Item(colElemente::Schluessel(x, y));
        if (!e)
            return false;
        const qint16 typ = e->Typ();

        // The facing turnouts go straight, or one to the side asked for. A
        // turnout another route holds (its way, overlap or flank) keeps its
        // position: the overlap runs on as it lies, or is not to be had.
        qint16 lage = 0;
        // A locked turnout (a train may be on it) runs on as it lies, when
        // that is known.
        if (GesperrtUngewiss(e))
            return false;
        const bool gesperrt = Gesperrt(e);
        if (gesperrt && !clsFarhrstasse::FremdGehalten(e, key)) {
            clsElemente* antrieb = clsWeichensteuerung::Antriebszelle(e);
            for (clsWeicheninfo* w : {antrieb->Weicheninfo1(), antrieb->Weicheninfo2()}) {
                if (w)
                    w->setSollStellung(w->Stellung());
            }
        }
        const bool gehalten = clsFarhrstasse::FremdGehalten(e, key) || gesperrt;
        if (clsWeicheninfo* w1 = e->Weicheninfo1()) {
            if (!fest && !gehalten) {
                if ((wahl == QLatin1String("L") && Zwischen(typ, 4, 7)) ||
                    (wahl == QLatin1String("R") && Zwischen(typ, 8, 11))) {
                    w1->setSollStellung(true);
                    fest = true;
                } else {
                    w1->setSollStellung(false);
                    if (clsWeicheninfo* w2 = e->Weicheninfo2())
                        w2->setSollStellung(false);
                }
            }
            if (e->Blockiert())
                ergebnis = false;
            lage = clsFahrstrassensuche::Weichenstellung(e);
        }
        const qint16 ein = d;
        bool abzweigend = false;
        Gleisverbindung(typ, lage, d, versatz, haelfte, abzweigend);

        clsFsSchritt* schritt = route->DWegSchritte()->Add(e, gb, key);
        if (!Zwischen(typ, 36, 39))
            schritt->setSymbol(DWegMuster(typ, versatz, d));
        schritt->setBeruecksichtigen(true);
        schritt->setRichtung(d);
        if (typ < 24)
            schritt->setVersatz(1);
        if (clsFarhrstasse::Sperrbar(typ))
            schritt->setSperren(true);
        if (e->Blockiert())
            ergebnis = false;

        if (Zwischen(typ, 32, 35))
            return ergebnis;
        if (typ == 114 || typ == 122 || typ == 124 || typ == 126)
            ergebnis = false;
        if (Zwischen(typ, 36, 39)) {
            d = clsFahrstrassensuche::LinkAusfahrt(typ);
            schritt->setSymbol(clsFahrstrassensuche::LinkMuster(typ));
            if (!e->Verkuepfen() || e->Verkuepfen()->GegenID() == 0) {
                ergebnis = false;
            } else {
                clsGleisbild* gegen = nullptr;
                clsElemente* partner = clsFahrstrassensuche::LinkPartner(e, gegen);
                if (!partner)
                    return false;
                gb = gegen;
                x = partner->x();
                y = partner->y();
                e = partner;
                schritt = route->DWegSchritte()->Add(partner, gegen, key);
                if (Zwischen(partner->Typ(), 36, 39)) {
                    d = clsFahrstrassensuche::LinkAusfahrt(partner->Typ());
                    schritt->setSymbol(clsFahrstrassensuche::LinkMuster(partner->Typ()));
                }
            }
        }
        if (e->Kontakt() && e->Kontakt()->Belegt())
            ergebnis = false;
        if (!ergebnis)
            return false;
        if (abzweigend)
            schritt->setWeicheAbzweigend(true);
        // A turnout gets the positions of the track walked, also one passed
        // from a branch, whatever the facing turnouts keep; one that another
        // route holds only when it lies so already.
        if (e->Weicheninfo1()) {
            const qint16 noetig = clsFahrstrassensuche::BenoetigteLage(typ, ein, d, lage);
            if (!gehalten)
                clsFahrstrassensuche::LageSetzen(e, noetig);
            else if (noetig != lage)
                return false;
        }
    }
    return ergebnis;
}

bool clsFahrstrassen::Verketten(clsFarhrstasse* route, qint16 richtung)
{
    clsElemente* start = route->StartElement();
    clsZugbox* startbox = start ? start->ZugBox() : nullptr;
    if (!startbox)
        return false;
    clsZugbox* box = startbox;
    if (!box->Zug()) {
        box = startbox->StartBox();
        if (!box || !box->Zug())
            return false;
    }
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsFahrwege* regeln = anwendung ? anwendung->Fahrwege() : nullptr;
    // The rules of a box run once at a time: a route they set from the box
    // gets its overlap without running them again.
    if (!regeln || box->AusFahrwege()->Count() == 0 || m_verkettet.contains(box))
        return true;
    // What the rules set must find this route's cells taken.
    route->VorabSperren();
    m_verkettet.append(box);
    qint16 r = richtung;
    regeln->Ausfahren(box, r, 0, box->Zug(), false);
    m_verkettet.removeOne(box);
    return true;
}

void clsFahrstrassen::Flankenschutzaufbau(clsFarhrstasse* route, const QString& key)
{
    for (colFsSchritte* liste : {route->FsSchritte(), route->DWegSchritte()}) {
        for (const QPointer<clsFsSchritt>& schritt : liste->Schnappschuss()) {
            clsElemente* weiche = schritt ? schritt->Element() : nullptr;
            if (!weiche || !weiche->Weicheninfo1() || !schritt->Beruecksichtigen())
                continue;
            clsElemente* schutz = nullptr;
            qint16 muster = 0;
            qint16 richtung = schritt->Richtung();
            if (!Schutzweichensuche(weiche, schutz, muster, richtung, route) || !schutz)
                continue;
            // A turnout found again moves to the end with the new pattern.
            clsFsSchritt* flanke = route->FlankenSchutz()->Add(schutz, schutz->ParentGBild(), key);
            route->setFlankenschutzOK(true);
            flanke->setSymbol(muster);
            flanke->setVersatz(1);
        }
    }
}

bool clsFahrstrassen::Schutzweichensuche(clsElemente* weiche, clsElemente*& schutz, qint16& muster,
                                         qint16& richtung, clsFarhrstasse* route)
{
    schutz = nullptr;
    clsGleisbild* gb = weiche ? weiche->ParentGBild() : nullptr;
    clsWeicheninfo* w = weiche ? weiche->Weicheninfo1() : nullptr;
    if (!gb || !w || !route)
        return false;
    qint16 typ = weiche->Typ();
    int x = weiche->x();
    int y = weiche->y();
    if (Zwischen(typ, 0, 15))
        richtung = Spitzenrichtung(typ);
    const qint16 spitze = richtung;
    // Out along the branch the route does not use.
    qint16 d = richtung;
    qint16 lage = w->SollStellung() ? 0 : -1;
    qint16 versatz = 0;
    qint16 haelfte = 0;
    bool abzweigend = false;

    clsElemente* kandidat = nullptr;
    for (int zaehler = 0; zaehler <= 1000 && !kandidat; ++zaehler) {
        Flankenverbindung(typ, lage, d, versatz, haelfte, abzweigend);
        clsFahrstrassensuche::Weiterruecken(x, y, d);
        clsElemente* e = gb->Elemente()->Item(colElemente::Schluessel(x, y));
        if (!e)
            return false;
        typ = e->Typ();
        if (Zwischen(typ, 0, 15)) {
            // A turnout facing the way the route's turnout faces is passed.
            if (Spitzenrichtung(typ) != spitze)
                kandidat = e;
            continue;
        }
        switch (typ) {
        case 16:
        case 18:
        case 19:
        case 20:
        case 104:
        case 108:
        case 112:
        case 113:
            break;
        case 17:
        case 21:
        case 22:
        case 23: {
            // The second cell of a double slip: the drive of its first cell.
            const bool liegend = typ == 17 || typ == 21;
            clsElemente* erste = gb->Elemente()->Item(colElemente::Schluessel(liegend ? x - 1 : x, liegend ? y : y - 1));
            lage = erste && erste->Weicheninfo1() && erste->Weicheninfo1()->SollStellung() ? 1 : 0;
            break;
        }
        case 32:
        case 33:
        case 34:
        case 35:
        case 114:
        case 122:
        case 124:
        case 126:
        case 128:
        case 129:
        case 130:
        case 131:
            return false;
        case 36:
        case 37:
        case 38:
        case 39: {
            clsElemente* partner = clsFahrstrassensuche::LinkFolgen(e, gb, x, y, d);
            if (!partner)
                return false;
            typ = partner->Typ();
            lage = 0;
            break;
        }
        default:
            lage = 0;
            break;
        }
    }
    if (!kandidat)
        return false;

    // The candidate, and the track the walk came in over.
    const qint16 ein = d;
    Flankenverbindung(typ, lage, d, versatz, haelfte, abzweigend);
    // Turnouts of the route and of its overlap stay as the route needs them.
    if (SchrittAuf(route->FsSchritte(), kandidat) || SchrittAuf(route->DWegSchritte(), kandidat))
        return false;
    const qint16 gekommen = clsFahrstrassensuche::BenoetigteLage(typ, ein, d, abzweigend ? 1 : 0);
    clsWeicheninfo* k1 = kandidat->Weicheninfo1();
    const bool gehalten = clsFarhrstasse::Gehalten(kandidat);
    if (!gehalten && GesperrtUngewiss(kandidat))
        return false;
    const bool frei = !gehalten && !Gesperrt(kandidat);
    if (!gehalten && !frei) {
        // Locked, not held: it protects as it lies.
        k1->setSollStellung(k1->Stellung());
        if (clsWeicheninfo* k2 = kandidat->Weicheninfo2())
            k2->setSollStellung(k2->Stellung());
    }
    if (frei) {
        // Away from the track the walk came in over: straight after a
        // branch, else to the (first) branch.
        k1->setSollStellung(gekommen == 0);
        if (clsWeicheninfo* k2 = kandidat->Weicheninfo2())
            k2->setSollStellung(false);
    } else if (clsFahrstrassensuche::Weichenstellung(kandidat) == gekommen) {
        // Held by another route and leading towards this one.
        return false;
    }
    muster = clsFahrstrassensuche::Zellmuster(typ, AbgewandterVersatz(typ, versatz), 0);
    schutz = kandidat;
    return k1->Adresse() != 0;
}

QString clsFahrstrassen::HaltendeAufloesen(clsElemente* element)
{
    clsElemente* weiche = clsWeichensteuerung::Antriebszelle(element);
    if (!weiche)
        return QString();
    QStringList keys;
    for (clsFarhrstasse* route : Fahrstrassenliste()->Objekte()) {
        if (!route->Verschlossen() || route->Aufgeloest())
            continue;
        const QList<colFsSchritte*> listen{route->FsSchritte(), route->DWegOK() ? route->DWegSchritte() : nullptr,
                                           route->FlankenschutzOK() ? route->FlankenSchutz() : nullptr};
        bool haelt = false;
        for (colFsSchritte* liste : listen) {
            if (!liste)
                continue;
            for (const clsFsSchritt* schritt : *liste) {
                if (!schritt->HinterStartbox() && schritt->Element()
                    && clsWeichensteuerung::Antriebszelle(schritt->Element()) == weiche) {
                    haelt = true;
                    break;
                }
            }
            if (haelt)
                break;
        }
        if (haelt)
            keys << route->Key();
    }
    QPointer<clsFahrstrassen> ich(this);
    QString grund;
    for (const QString& key : std::as_const(keys)) {
        if (!ich)
            break;
        clsFarhrstasse* route = Fahrstrassenliste()->Item(key);
        if (!route)
            continue;
        // A train on the route, or running onto it: the turnout may lie
        // under it or before it.
        QString halt = route->Befahrhindernis();
        if (halt.isEmpty() && route->WartetAufStillstand())
            halt = route->Stillstandgrund();
        if (halt.isEmpty() && route->ZugUnterwegs())
            halt = route->AnhaltenStattAufloesen();
        if (!halt.isEmpty()) {
            if (grund.isEmpty())
                grund = halt;
            continue;
        }
        Fahrstrassenliste()->Remove(key, true);
    }
    return grund;
}

QString clsFahrstrassen::VonHandAufloesen(const QString& key, std::function<bool()>* gilt)
{
    if (gilt)
        *gilt = nullptr;
    clsFarhrstasse* route = Fahrstrassenliste()->Item(key);
    if (!route)
        return QString();
    QPointer<clsFarhrstasse> r = route;
    if (const QString grund = route->Befahrhindernis(); !grund.isEmpty()) {
        if (gilt)
            *gilt = [r, grund] { return r && !r->Aufgeloest() && r->Befahrhindernis() == grund; };
        return grund;
    }
    // Until the train stands and the route goes.
    const auto stillstand = [r] { return r && !r->Aufgeloest() && r->WartetAufStillstand(); };
    if (route->WartetAufStillstand()) {
        if (gilt)
            *gilt = stillstand;
        return route->Stillstandgrund();
    }
    if (route->ZugUnterwegs()) {
        const QString grund = route->AnhaltenStattAufloesen();
        if (gilt && !grund.isEmpty())
            *gilt = stillstand;
        return grund;
    }
    // Released by the user's hand: the train stays where it stands, no new
    // exit is tried for it.
    QPointer<clsZugbox> start = route->StartElement() ? route->StartElement()->ZugBox() : nullptr;
    Fahrstrassenliste()->Remove(key, true);
    if (clsKelmEdit* anwendung = modVantrel::Anwendung(); start && anwendung && anwendung->Fahrwuensche())
        anwendung->Fahrwuensche()->AusfahrtBleibtZurueck(start);
    return QString();
}

void clsFahrstrassen::Stillstandkontrolle()
{
    if (!m_liste || m_liste->Count() == 0)
        return;
    QPointer<clsFahrstrassen> ich(this);
    for (const QPointer<clsFarhrstasse>& route : m_liste->Schnappschuss()) {
        if (!ich)
            return;
        if (!route || !route->WartetAufStillstand() || route->Aufgeloest() || !route->Befahrhindernis().isEmpty()
            || !route->Stillstand())
            continue;
        m_liste->Remove(route->Key(), true);
    }
}

void clsFahrstrassen::ProjektSchliessen()
{
    if (!m_liste)
        return;
    QPointer<clsFahrstrassen> ich(this);
    for (const QPointer<clsFarhrstasse>& route : m_liste->Schnappschuss()) {
        if (!ich || !m_liste)
            return;
        if (!route || route->Aufgeloest())
            continue;
        route->ProjektSchliesst();
        m_liste->Remove(route->Key(), true);
    }
}

bool clsFahrstrassen::StartZiel(clsGleisbild* startGB, clsElemente* start, clsGleisbild* zielGB, clsElemente* ziel,
                                qint16& richtung)
{
    Anfrage();
    if (!start || !ziel) {
        Abgelehnt(QStringLiteral("Kein Start oder kein Ziel."));
        return false;
    }
    const qint16 typ = start->Typ();
    if (typ != 114 && typ != 124 && !Zwischen(typ, 128, 131)) {
        Abgelehnt(QStringLiteral("Hier beginnt keine Fahrstraße."));
        return false;
    }
    const qint16 gewuenscht = richtung;
    const QString grund = StartZielWeg(startGB, start, zielGB, ziel, richtung, true);
    if (grund.isEmpty())
        return true;
    // The refusal holds while a new search, setting nothing, is refused
    // alike.
    Abgelehnt(grund, [startGB = QPointer<clsGleisbild>(startGB), start = QPointer<clsElemente>(start),
                      zielGB = QPointer<clsGleisbild>(zielGB), ziel = QPointer<clsElemente>(ziel), gewuenscht, grund] {
        qint16 r = gewuenscht;
        return start && ziel && StartZielWeg(startGB.data(), start.data(), zielGB.data(), ziel.data(), r, false) == grund;
    });
    return false;
}

QString clsFahrstrassen::StartZielWeg(clsGleisbild* startGB, clsElemente* start, clsGleisbild* zielGB,
                                      clsElemente* ziel, qint16& richtung, bool stellen)
{
    if (!start || !ziel)
        return QStringLiteral("Kein Start oder kein Ziel.");
    const qint16 typ = start->Typ();
    if (typ != 114 && typ != 124 && !Zwischen(typ, 128, 131))
        return QStringLiteral("Hier beginnt keine Fahrstraße.");
    // Without a direction given, a box is tried to both sides, a signal in
    // its own direction.
    QList<qint16> richtungen;
    if (richtung > 0)
        richtungen = {richtung};
    else if (typ == 114)
        richtungen = {2, 4};
    else if (typ == 124)
        richtungen = {1, 3};
    else
        richtungen = {clsFahrstrassensuche::SignalLaufrichtung(typ)};

    clsWegsuche suche(zielGB, ziel);
    const QString zielname = Zellname(ziel);
    QString grund;
    bool belegt = false;
    for (const qint16 r : std::as_const(richtungen)) {
        // Each pass starts with a new, empty macro.
        clsMakro makro;
        richtung = r;
        const qint16 code = suche.Gehen(startGB, start, r, &makro);
        if (code == clsWegsuche::Gefunden && (stellen ? makro.Ausfuehren() : makro.Ausfuehrbar()))
            return QString();
        // The reason of the pass that came furthest: a way found over a
        // held turnout, else a taken target, else the dead end.
        if (code == clsWegsuche::Gefunden)
            grund = QStringLiteral("Kein freier Weg von %1 nach %2: eine Weiche darauf hält eine andere Fahrstraße.")
                        .arg(Zellname(start, false), Zellname(ziel, false));
        else if (code == clsWegsuche::ZielBelegt && grund.isEmpty())
            belegt = true;
        else if (code == clsWegsuche::Ruecklings && grund.isEmpty())
            grund = QStringLiteral("%1 steht gegen die Fahrtrichtung.").arg(zielname);
    }
    if (grund.isEmpty() && belegt && !suche.Hindernis().isEmpty())
        grund = suche.Hindernis() + QLatin1Char('.');
    if (grund.isEmpty()) {
        grund = QStringLiteral("Kein freier Weg von %1 nach %2").arg(Zellname(start, false), Zellname(ziel, false));
        grund += suche.Hindernis().isEmpty() ? QStringLiteral(".") : QStringLiteral(": %1.").arg(suche.Hindernis());
    }
    return grund.at(0).toUpper() + grund.mid(1);
}

bool clsFahrstrassen::FreiesGleis(clsGleisbild* gleisbild, clsElemente* element, qint16& richtung, clsZug* zug)
{
    Anfrage();
    if (!element || (element->Typ() != 114 && element->Typ() != 124)) {
        Abgelehnt(QStringLiteral("Hier beginnt keine Fahrstraße."));
        return false;
    }
    const QString grund = FreiesGleisWeg(gleisbild, element, richtung, zug, true);
    if (grund.isEmpty())
        return true;
    // The refusal holds while a new search, setting nothing, is refused
    // alike: the way still taken, the boxes still full.
    Abgelehnt(grund, [gleisbild = QPointer<clsGleisbild>(gleisbild), element = QPointer<clsElemente>(element),
                      richtung, mitZug = zug != nullptr, zug = QPointer<clsZug>(zug), grund] {
        return element && (!mitZug || zug)
               && FreiesGleisWeg(gleisbild.data(), element.data(), richtung, zug.data(), false) == grund;
    });
    return false;
}

QString clsFahrstrassen::FreiesGleisWeg(clsGleisbild* gleisbild, clsElemente* element, qint16 richtung, clsZug* zug,
                                        bool stellen)
{
    if (!element || (element->Typ() != 114 && element->Typ() != 124))
        return QStringLiteral("Hier beginnt keine Fahrstraße.");
    clsMakro makro;
    clsWegsuche suche(zug);
    const qint16 code = suche.Gehen(gleisbild, element, richtung, &makro);
    if (code == clsWegsuche::Gefunden && (stellen ? makro.Ausfuehren() : makro.Ausfuehrbar()))
        return QString();
    if (code == clsWegsuche::Gefunden)
        return QStringLiteral("Eine Weiche auf dem Weg zum freien Gleis hält eine andere Fahrstraße.");
    if (code == clsWegsuche::NichtZugelassen)
        return QStringLiteral("Kein freies Gleis in Fahrtrichtung nimmt den Zug auf (Sperrliste oder Gleislänge).");
    if (!suche.Hindernis().isEmpty())
        return QStringLiteral("Kein freies Gleis in Fahrtrichtung, etwa: %1.").arg(suche.Hindernis());
    return QStringLiteral("Kein freies Gleis in Fahrtrichtung.");
}

QString clsFahrstrassen::RichtungsKontrolle(clsElemente* element)
{
    clsZugbox* box = element ? element->ZugBox() : nullptr;
    clsGleisbild* gleisbild = element ? element->ParentGBild() : nullptr;
    if (!box || !gleisbild || (element->Typ() != 114 && element->Typ() != 124))
        return QString();
    const bool stehend = element->Typ() == 114;
    // Carried over from the first end's walk to the second's.
    qint16 versatz = 0;
    qint16 haelfte = 0;
    for (const bool ersteSeite : {true, false}) {
        clsBlockpruefung* block = ersteSeite ? box->BlockLO() : box->BlockRU();
        // Every check starts afresh: what an earlier one found may hold no
        // more.
        block->setRichungOK(false);
        block->LeuchtSchritte()->Clear();
        clsGleisbild* gb = gleisbild;
        int x = element->x();
        int y = element->y();
        qint16 d = 0;
        if (ersteSeite) {
            d = stehend ? 2 : 3;
        } else if (stehend) {
            y += 2;
            d = 4;
        } else {
            x += 2;
            d = 1;
        }
        for (int zaehler = 0; zaehler <= 1000; ++zaehler) {
            clsFahrstrassensuche::Weiterruecken(x, y, d);
            clsElemente* e = gb->Elemente()->Item(colElemente::Schluessel(x, y));
            if (!e)
                break;
            const qint16 typ = e->Typ();
            if (Blockende(typ)) {
                block->setRichungOK(true);
                break;
            }
            bool abzweigend = false;
            if (Zwischen(typ, 36, 39)) {
                clsElemente* partner = clsFahrstrassensuche::LinkFolgen(e, gb, x, y, d);
                if (!partner)
                    break;
                if (Zwischen(partner->Typ(), 36, 39))
                    block->LeuchtSchritte()->Add(partner, clsFahrstrassensuche::LinkMuster(partner->Typ()));
                Gleisverbindung(partner->Typ(), 0, d, versatz, haelfte, abzweigend);
                continue;
            }
            // The level crossings are lit: a one-cell crossing at both ends
            // of the track the walk runs along (whichever of its two tracks
            // is drawn on top, the block goes on past it and the other
            // track stays dark); the two-cell ones by the track their own
            // cell gives the walk, as the routes light them.
            if (typ == 25 || typ == 27) {
                block->LeuchtSchritte()->Add(e, d == 1 || d == 3 ? 5 : 10);
            } else if (typ == 105 || typ == 106 || typ == 109 || typ == 110 || typ == 116 || typ == 117 || typ == 120
                       || typ == 121) {
                Gleisverbindung(typ, 0, d, versatz, haelfte, abzweigend);
                if (const qint16 muster = clsFahrstrassensuche::Zellmuster(typ, versatz, d))
                    block->LeuchtSchritte()->Add(e, muster);
                continue;
            }
            Gleisverbindung(typ, 0, d, versatz, haelfte, abzweigend);
        }
    }
    return QString();
}

bool clsFahrstrassen::Blockende(qint16 typ)
{
    return Zwischen(typ, 0, 23) || typ == 104 || typ == 108 || typ == 112 || typ == 113 || Zwischen(typ, 128, 135)
           || typ == 114 || typ == 122 || typ == 124 || typ == 126;
}

QList<clsZugbox*> clsFahrstrassen::BlockBoxen(clsElemente* element)
{
    QList<clsZugbox*> boxen;
    clsGleisbild* start = element ? element->ParentGBild() : nullptr;
    if (!start)
        return boxen;
    // The box a cell of a box symbol belongs to: its first cell.
    const auto boxVon = [](clsGleisbild* gb, const clsElemente* e) -> clsZugbox* {
        int x = e->x(), y = e->y();
        switch (e->Typ()) {
        case 125: x -= 1; break;
        case 126: x -= 2; break;
        case 122: y -= 2; break;
        default: break;
        }
        const clsElemente* erste = gb->Elemente()->Item(colElemente::Schluessel(x, y));
        return erste ? erste->ZugBox() : nullptr;
    };
    if (clsZugbox* eigene = boxVon(start, element)) {
        boxen << eigene;
        return boxen;
    }
    for (qint16 hinein = 1; hinein <= 4; ++hinein) {
        qint16 d = hinein, versatz = -1, haelfte = 0;
        bool abzweigend = false;
        Gleisverbindung(element->Typ(), 0, d, versatz, haelfte, abzweigend);
        if (versatz < 0)
            continue;
        clsGleisbild* gb = start;
        int x = element->x(), y = element->y();
        for (int zaehler = 0; zaehler <= 1000; ++zaehler) {
            clsFahrstrassensuche::Weiterruecken(x, y, d);
            clsElemente* e = gb->Elemente()->Item(colElemente::Schluessel(x, y));
            if (!e)
                break;
            const qint16 typ = e->Typ();
            if (Blockende(typ)) {
                clsZugbox* box = boxVon(gb, e);
                if (box && !boxen.contains(box))
                    boxen << box;
                break;
            }
            versatz = -1;
            if (Zwischen(typ, 36, 39)) {
                clsElemente* partner = clsFahrstrassensuche::LinkFolgen(e, gb, x, y, d);
                if (!partner)
                    break;
                Gleisverbindung(partner->Typ(), 0, d, versatz, haelfte, abzweigend);
                continue;
            }
            Gleisverbindung(typ, 0, d, versatz, haelfte, abzweigend);
            if (versatz < 0)
                break;
        }
    }
    return boxen;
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
        case 2:
            return zug->NummerPasst(eintrag->Kriterium());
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

QList<clsElemente*> clsFahrstrassen::Gleisabschnitt(clsElemente* element)
{
    QList<clsElemente*> abschnitt;
    Abschnittsweg(element, &abschnitt, nullptr);
    return abschnitt;
}

clsElemente* clsFahrstrassen::BelegterAbschnitt(clsElemente* element)
{
    // The cells of the occupied sections, worked out once for every change
    // of the track or of the occupancy: a route asks for each of its
    // turnouts, and a section may hold the whole layout.
    struct Belegung
    {
        quint64 stand = 0;
        QPointer<clsKelmEdit> anwendung;
        QHash<const clsElemente*, QPointer<clsElemente>> zellen;
    };
    static Belegung belegung;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!element || !anwendung)
        return nullptr;
    if (belegung.stand != clsElemente::Gleisstand() || belegung.anwendung != anwendung) {
        belegung.zellen.clear();
        belegung.anwendung = anwendung;
        // A section reported occupied just now counts while the route its
        // contact fires reacts, before the contact itself hears of it.
        const clsSenden* senden = anwendung->Senden();
        for (clsGleisbild* gb : anwendung->Gleisbilder()->Objekte()) {
            for (clsElemente* e : gb->Elemente()->Objekte()) {
                const clsKontakt* k = e->Kontakt();
                if (!k || k->KontaktTyp() <= 0 || !k->Angeschlossen() || belegung.zellen.contains(e))
                    continue;
                if (!k->Belegt() && !(senden && senden->EingangGesetzt(k->Rueckmeldenummer())))
                    continue;
                QList<clsElemente*> abschnitt;
                Abschnittsweg(e, &abschnitt, nullptr, -1);
                for (clsElemente* zelle : std::as_const(abschnitt)) {
                    if (!belegung.zellen.contains(zelle))
                        belegung.zellen.insert(zelle, e);
                }
            }
        }
        belegung.stand = clsElemente::Gleisstand();
    }
    return belegung.zellen.value(element).data();
}
