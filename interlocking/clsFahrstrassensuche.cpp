#include "interlocking/clsFahrstrassensuche.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/modBereich.h"
#include "app/modVantrel.h"
#include "automation/clsFahrwuensche.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "automation/colAusfahrten.h"
#include "automation/colEinfahrwuensche.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/clsWeichensteuerung.h"
#include "comm/clsSenden.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/colFlankenSchutz.h"
#include "interlocking/colFsSchritte.h"
#include "trains/clsZug.h"
#include "trains/colZugLoks.h"

namespace {

using modBereich::Zwischen;

// A train the program starts on its cleared signal (software train stop on,
// not driven by hand) that has no loaded locomotive could not leave: it gets
// no train route, and the refusal says why.
bool OhneLok(const clsZugbox* startbox, QString& grund)
{
    clsZug* zug = startbox ? startbox->Zug() : nullptr;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!zug || zug->Handgesteuert() || zug->ZugLoks()->FuehrendeLok() || !anwendung || !anwendung->Settings()
        || !anwendung->Settings()->SoftwareZugHalt())
        return false;
    const QString name = zug->Zugnummer().isEmpty() ? zug->Key() : zug->Zugnummer();
    grund = QStringLiteral("Zug %1 erhält keine Fahrstraße: keine seiner Loks ist geladen.").arg(name);
    return true;
}

// While the program drives the trains in semi- or fully automatic
// operation, a train route needs a contact of its own: one the route
// registers (acting in its running direction, on a feedback input). Without
// one nothing would stop the train at the target, release the route or
// hand the train over, and the train would run on through its target box
// unseen. Such a route is refused, and the refusal says why.
bool OhneKontakt(clsFarhrstasse* route, QString& grund)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!route || !anwendung || !anwendung->Settings() || !anwendung->Settings()->SoftwareZugHalt()
        || (anwendung->Modus() != 12 && anwendung->Modus() != 13))
        return false;
    for (const clsFsSchritt* schritt : *route->FsSchritte()) {
        const clsElemente* e = schritt->Element();
        if (schritt->KontaktInFahrrichtung() && e && e->Kontakt() && e->Kontakt()->Angeschlossen())
            return false;
    }
    grund = QStringLiteral("Die Fahrstraße in %1 hat keinen Kontakt: nichts hielte den Zug dort an oder löste "
                           "sie auf.")
                .arg(clsFahrstrassen::Zellname(route->ZielElement()));
    return true;
}

// A sentence begins with a capital.
QString Satz(const QString& text)
{
    return text.isEmpty() ? text : text.at(0).toUpper() + text.mid(1);
}

}

clsFahrstrassensuche::clsFahrstrassensuche() = default;

clsFahrstrassensuche::~clsFahrstrassensuche() = default;

qint16 clsFahrstrassensuche::SignalLaufrichtung(int typ)
{
    static const qint16 richtung[4] = {2, 4, 1, 3};
    return richtung[(typ - 128) % 4];
}

qint16 clsFahrstrassensuche::SollLage(const clsElemente* e)
{
    return e && e->Weicheninfo1() && e->Weicheninfo1()->SollStellung() ? 1 : 0;
}

void clsFahrstrassensuche::Weiterruecken(int& x, int& y, qint16 richtung)
{
    x += richtung == 1 ? 1 : (richtung == 3 ? -1 : 0);
    y += richtung == 4 ? 1 : (richtung == 2 ? -1 : 0);
}

qint16 clsFahrstrassensuche::Umgekehrt(qint16 richtung)
{
    return Zwischen(richtung, 1, 4) ? qint16((richtung + 1) % 4 + 1) : richtung;
}

bool clsFahrstrassensuche::NachVersatzGefaerbt(int typ)
{
    return typ < 24 || typ == 100 || typ == 101 || typ == 104 || typ == 108 || typ == 112 || typ == 113;
}

qint16 clsFahrstrassensuche::Zellmuster(int typ, qint16 versatz, qint16 richtung)
{
    static const qint16 nachVersatz[7] = {0, 9, 12, 6, 3, 10, 5};
    if (NachVersatzGefaerbt(typ))
        return Zwischen(versatz, 1, 6) ? nachVersatz[versatz] : 0;
    switch (typ) {
    case 24:
    case 26:
        return 16;
    case 25:
        return (richtung == 2 || richtung == 4) ? 10 : 0;
    case 27:
        return (richtung == 1 || richtung == 3) ? 5 : 0;
    case 28:
    case 31:
        return 1;
    case 29:
    case 30:
        return 4;
    case 105:
    case 106:
    case 109:
    case 110:
        return (versatz == 1 || versatz == 4) ? 1 : ((versatz == 2 || versatz == 3) ? 4 : 0);
    case 116:
    case 117:
    case 120:
    case 121:
        return (versatz == 1 || versatz == 2) ? 8 : ((versatz == 3 || versatz == 4) ? 2 : 0);
    default:
        return 0;
    }
}

qint16 clsFahrstrassensuche::LinkAusfahrt(int typ)
{
    static const qint16 r[4] = {3, 1, 2, 4};
    return r[typ - 36];
}

qint16 clsFahrstrassensuche::LinkMuster(int typ)
{
    static const qint16 m[4] = {1, 4, 8, 2};
    return m[typ - 36];
}

clsElemente* clsFahrstrassensuche::LinkPartner(const clsElemente* link, clsGleisbild*& gegen)
{
    gegen = nullptr;
    const clsVerkuepfen* v = link ? link->Verkuepfen() : nullptr;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!v || v->GegenID() == 0 || !anwendung)
        return nullptr;
    gegen = anwendung->Gleisbilder()->Item(QStringLiteral("GB%1").arg(v->GegenID()));
    return gegen ? gegen->Elemente()->Item(colElemente::Schluessel(v->x(), v->y())) : nullptr;
}

clsElemente* clsFahrstrassensuche::LinkFolgen(const clsElemente* link, clsGleisbild*& gleisbild, int& x, int& y,
                                              qint16& richtung)
{
    clsGleisbild* gegen = nullptr;
    clsElemente* partner = LinkPartner(link, gegen);
    if (!partner)
        return nullptr;
    gleisbild = gegen;
    x = partner->x();
    y = partner->y();
    if (Zwischen(partner->Typ(), 36, 39))
        richtung = LinkAusfahrt(partner->Typ());
    return partner;
}

bool clsFahrstrassensuche::KontaktVergeben(const clsElemente* e) const
{
    const clsKontakt* kontakt = e ? e->Kontakt() : nullptr;
    if (!kontakt || kontakt->FSKey().isEmpty())
        return false;
    if (m_route->Startsignal() && e == m_route->Startsignal()->PClass())
        return false;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung && anwendung->Fahrstrassen() && anwendung->Fahrstrassen()->Fahrstrassenliste()->Item(kontakt->FSKey());
}

void clsFahrstrassensuche::Hindernisgrund(const QString& grund, std::function<bool()> gilt)
{
    m_ergebnis = Hindernis;
    if (Vorwaerts()) {
        m_grund = Satz(grund);
        m_grundGilt = {m_grund, std::move(gilt)};
    }
}

clsZugbox* clsFahrstrassensuche::Startbox() const
{
    return m_route && m_route->StartElement() ? m_route->StartElement()->ZugBox() : nullptr;
}

qint16 clsFahrstrassensuche::BenoetigteLage(qint16 typ, qint16 ein, qint16 aus, qint16 genutzt)
{
    if (!Zwischen(typ, 0, 15))
        return genutzt;
    QList<qint16> lagen{genutzt};
    for (qint16 p = 0; p <= (typ <= 3 ? 2 : 1); ++p) {
        if (p != genutzt)
            lagen << p;
    }
    for (qint16 p : std::as_const(lagen)) {
        qint16 d = ein, versatz = 0, haelfte = 0;
        bool abzweigend = false;
        clsFahrstrassen::Gleisverbindung(typ, p, d, versatz, haelfte, abzweigend);
        if (d != aus)
            continue;
        // The way back along the same track.
        qint16 zurueck = Umgekehrt(aus);
        clsFahrstrassen::Gleisverbindung(typ, p, zurueck, versatz, haelfte, abzweigend);
        if (zurueck == Umgekehrt(ein))
            return p;
    }
    return genutzt;
}

QString clsFahrstrassensuche::Suchen(clsElemente* start, qint16 richtung, bool rangieren, bool ausfahrtLoeschen)
{
    m_ergebnis = m_ergebnisRueckweg = 0;
    m_einfahrwunsch = false;
    m_grund = QStringLiteral("Hier beginnt keine Fahrstraße.");
    if (!start || !start->ParentGBild())
        return QString();
    const qint16 startTyp = start->Typ();
    const bool signalstart = Zwischen(startTyp, 128, 131);
    const bool boxstart = startTyp == 114 || startTyp == 124;
    if (!signalstart && !boxstart)
        return QString();
    // A box start needs a running direction to walk in.
    if (boxstart && !Zwischen(richtung, 1, 4)) {
        m_grund = Satz(QStringLiteral("%1 hat keine Fahrtrichtung.").arg(clsFahrstrassen::Zellname(start)));
        return QString();
    }
    m_grund.clear();

    m_start = start;
    m_startGB = start->ParentGBild();
    m_rangieren = rangieren;
    m_ausfahrtLoeschen = ausfahrtLoeschen;
    m_route = std::make_unique<clsFarhrstasse>();
    clsFsSchritt* erster = m_route->FsSchritte()->Add(start, m_startGB, QString());
    m_route->setUhrzeit(clsUhr::Jetzt());
    clsSignalinfo* startsignal = start->Signalinfo();
    if (rangieren || (startsignal && startsignal->Signaltyp() == 4))
        m_route->setTyp(2);
    m_versatz = m_haelfte = 0;
    m_halt = false;
    m_gedreht.clear();

    for (m_pass = 0; m_pass <= 1; ++m_pass) {
        m_gb = m_startGB;
        m_x = start->x();
        m_y = start->y();
        m_typ = startTyp;
        m_element = start;
        if (signalstart) {
            const qint16 t = SignalLaufrichtung(startTyp);
            m_d = Vorwaerts() ? t : Umgekehrt(t);
        } else if (Vorwaerts()) {
            m_d = richtung;
        } else if (startTyp == 124) {
            m_d = richtung == 1 ? 3 : 1;
        } else {
            m_d = richtung == 4 ? 2 : 4;
        }
        // A box is left through its far cell when the walk runs right or down.
        if (startTyp == 124 && m_d == 1)
            m_x += 2;
        else if (startTyp == 114 && m_d == 4)
            m_y += 2;
        m_ergebnis = Unbeendet;
        m_eigeneStrecke = true;
        if (Vorwaerts())
            m_grund.clear();

        if (!Vorwaerts()) {
            if (signalstart) {
                erster->setSignalInFahrrichtung(true);
                if (m_route->Typ() != 2)
                    m_route->setStartsignal(startsignal);
            } else {
                m_route->setStartElement(start);
                m_route->setStartGB(m_startGB);
                m_route->setErstelltDurch(1);
            }
            m_hand = erster;
        } else {
            if (!m_route->StartElement() && startsignal)
                erster->setSymbol(16);
            colFsSchritte* schritte = m_route->FsSchritte();
            m_hand = schritte->Item(schritte->Count());
            m_ersterVorwaerts = int(schritte->Count()) + 1;
        }

        for (int zaehler = 0; zaehler <= 1000; ++zaehler) {
            if (Zelle(zaehler == 0))
                break;
        }
        if (m_ergebnis == Prellbock)
            m_route->setTyp(2);
        if (!Vorwaerts()) {
            m_ergebnisRueckweg = m_ergebnis;
            m_ergebnis = Unbeendet;
        }
    }
    m_pass = 1;
    const QString key = Registrieren();
    if (key.isEmpty() && m_grund.isEmpty()) {
        // The walk ended where no route can end.
        switch (m_ergebnis) {
        case Unbeendet:
            m_grund = QStringLiteral("Kein Weg: nach 1001 Zellen ist kein Ziel erreicht.");
            break;
        case Prellbock:
            m_grund = QStringLiteral("Kein Weg: er endet an einem Prellbock.");
            break;
        case Rangiersignal:
        case Ende:
        case Zielsignal:
            m_grund = m_route && m_route->Typ() == 2
                          ? QStringLiteral("Kein Weg von einer Zugnummernbox zu einer Zugnummernbox; eine "
                                           "Rangierfahrt braucht ein Rangier- oder Sperrsignal.")
                          : QStringLiteral("Kein Weg von einer Zugnummernbox zu einer Zugnummernbox.");
            break;
        default:
            m_grund = QStringLiteral("Kein Weg zu einem Ziel.");
            break;
        }
    }
    if (!key.isEmpty())
        m_grund.clear();
    if (key.isEmpty()) {
        // No route: the turnouts get back the target positions the walk
        // found them in.
        for (auto it = m_gedreht.crbegin(); it != m_gedreht.crend(); ++it) {
            if (it->first)
                it->first->setSollStellung(it->second);
        }
    }
    m_gedreht.clear();
    return key;
}

bool clsFahrstrassensuche::Zelle(bool ersteZelle)
{
    // 1. The step of the cell being left.
    if (m_hand) {
        m_hand->setBeruecksichtigen(!(!Vorwaerts() && m_route->StartElement()));
        Marken(m_hand, ersteZelle);
    }
    // 2. and 3. The next cell.
    m_x += m_d == 1 ? 1 : (m_d == 3 ? -1 : 0);
    m_y += m_d == 4 ? 1 : (m_d == 2 ? -1 : 0);
    clsElemente* e = m_gb ? m_gb->Elemente()->Item(colElemente::Schluessel(m_x, m_y)) : nullptr;
    if (!e) {
        m_ergebnis = Leer;
        if (Vorwaerts())
            m_grund = QStringLiteral("Kein Weg: das Gleis endet bei X:%1  Y: %2 (%3).")
                          .arg(m_x)
                          .arg(m_y)
                          .arg(m_gb ? m_gb->Caption() : QString());
        return true;
    }
    // 4. Its step.
    m_element = e;
    if (!SchrittAufnehmen(e, m_gb))
        return true;
    m_schritt->setRichtung(m_d);
    m_typ = e->Typ();
    // 5. to 7. Locked, in another route's overlap, after a distant signal.
    // Before the start signal of a route from a box, plain track may be the
    // way of the route that leads into the box.
    if (e->Blockiert() && Vorwaerts() && (clsFarhrstasse::Sperrbar(e->Typ()) || m_schritt->AbStartsignal())) {
        Hindernisgrund(QStringLiteral("%1 ist von einer anderen Fahrstraße gesperrt.").arg(clsFahrstrassen::Zellname(e)),
                       [e = QPointer<clsElemente>(e)] { return e && e->Blockiert(); });
        return true;
    }
    // A turnout a train may still be on: its released route's delay runs,
    // or its section is occupied.
    if (Vorwaerts() && clsWeichensteuerung::Antriebszelle(e)) {
        clsKelmEdit* anwendung = modVantrel::Anwendung();
        clsWeichensteuerung* weichen =
            anwendung && anwendung->Senden() ? anwendung->Senden()->Weichensteuerung() : nullptr;
        if (const QString grund = weichen ? weichen->Sperrgrund(e) : QString(); !grund.isEmpty()) {
            Hindernisgrund(grund, [e = QPointer<clsElemente>(e), grund] {
                clsKelmEdit* a = modVantrel::Anwendung();
                clsWeichensteuerung* w = a && a->Senden() ? a->Senden()->Weichensteuerung() : nullptr;
                return e && w && w->Sperrgrund(e) == grund;
            });
            return true;
        }
    }
    if (!e->DWegFSKey().isEmpty()) {
        // The overlap of the route that led into the start box is passed:
        // the route whose target is the start box. (The box's own key may
        // name the route out of it.) The cell carries the key of the first
        // overlap over it only: one that shares it with another route's
        // overlap is not passed.
        clsKelmEdit* anwendung = modVantrel::Anwendung();
        colFahrstrassenliste* liste =
            anwendung && anwendung->Fahrstrassen() ? anwendung->Fahrstrassen()->Fahrstrassenliste() : nullptr;
        const clsFarhrstasse* davor = liste ? liste->Item(e->DWegFSKey()) : nullptr;
        if (!davor || !m_route->StartElement() || davor->ZielElement() != m_route->StartElement()
            || liste->Gehaltene(davor).reserviert.contains(e)) {
            Hindernisgrund(QStringLiteral("%1 liegt im Durchrutschweg einer anderen Fahrstraße.")
                               .arg(clsFahrstrassen::Zellname(e)),
                           [e = QPointer<clsElemente>(e)] { return e && !e->DWegFSKey().isEmpty(); });
            return true;
        }
    }
    if (m_halt) {
        m_halt = false;
        if (!Vorwaerts() && m_route->StartElement()) {
            m_ergebnis = Hindernis;
            return true;
        }
    }
    // Track whose contact is armed for another set route is that route's:
    // two routes over one stretch would meet head on.
    if (Vorwaerts() && e != m_start && KontaktVergeben(e)) {
        Hindernisgrund(QStringLiteral("%1 gehört zu einer anderen Fahrstraße.").arg(clsFahrstrassen::Zellname(e)),
                       [e = QPointer<clsElemente>(e)] { return e && e->Kontakt() && !e->Kontakt()->FSKey().isEmpty(); });
        return true;
    }
    // 8. to 10. The rules of the cell.
    m_lage = 0;
    if (Zellregel())
        return true;
    Kontaktregel();
    if (m_ergebnis > 0)
        return true;
    if (clsFarhrstasse::Sperrbar(m_typ))
        m_eigeneStrecke = false;
    // 11. Where the track leads on.
    const qint16 ein = m_d;
    bool abzweigend = false;
    clsFahrstrassen::Gleisverbindung(m_typ, m_lage, m_d, m_versatz, m_haelfte, abzweigend);
    if (abzweigend)
        m_schritt->setWeicheAbzweigend(true);
    // 12. The turnout.
    if (Weichenregel(ein))
        return true;
    m_hand = m_schritt;
    return false;
}

void clsFahrstrassensuche::Marken(clsFsSchritt* schritt, bool ersteZelle)
{
    if (Vorwaerts() && (m_route->Startsignal() || m_route->Typ() == 2)) {
        qint16 muster = Zellmuster(m_typ, m_versatz, m_d);
        if (Zwischen(m_typ, 128, 131))
            muster = (m_route->Typ() == 2 && !ersteZelle && schritt->Symbol() == 0) ? 16 : 0;
        if (muster != 0)
            schritt->setSymbol(muster);
    }
    if (NachVersatzGefaerbt(m_typ) && m_typ < 24)
        schritt->setVersatz(1);
    if ((NachVersatzGefaerbt(m_typ) || clsFarhrstasse::Sperrbar(m_typ)) && !(!Vorwaerts() && m_route->StartElement()))
        schritt->setSperren(true);
}

bool clsFahrstrassensuche::Zellregel()
{
    if (Zwischen(m_typ, 0, 23))
        return Weichenlage();
    if (Zwischen(m_typ, 32, 35))
        return Prellbockregel();
    if (Zwischen(m_typ, 36, 39))
        return Linkregel();
    if (m_typ == 114 || m_typ == 122 || m_typ == 124 || m_typ == 126)
        return Boxregel();
    if (Zwischen(m_typ, 128, 131))
        return Hauptsignalregel();
    if (Zwischen(m_typ, 132, 135))
        return Rangiersignalregel();
    if (Zwischen(m_typ, 136, 139))
        return Vorsignalregel();
    return false;
}

bool clsFahrstrassensuche::Weichenlage()
{
    m_lage = Weichenstellung(m_element);
    return false;
}

qint16 clsFahrstrassensuche::Weichenstellung(const clsElemente* e)
{
    if (!e)
        return 0;
    const int typ = e->Typ();
    clsGleisbild* gb = e->ParentGBild();
    if (Zwischen(typ, 0, 3) && e->Weicheninfo2() && e->Weicheninfo2()->SollStellung())
        return 2;
    if (gb && (typ == 17 || typ == 21)) {
        // The right cell of a lying double slip: the drive of its left cell.
        return SollLage(gb->Elemente()->Item(colElemente::Schluessel(e->x() - 1, e->y())));
    }
    if (gb && (typ == 22 || typ == 23))
        return SollLage(gb->Elemente()->Item(colElemente::Schluessel(e->x(), e->y() - 1)));
    return SollLage(e);
}

void clsFahrstrassensuche::LageSetzen(clsElemente* e, qint16 lage)
{
    clsWeicheninfo* w1 = e ? e->Weicheninfo1() : nullptr;
    if (!w1)
        return;
    const int typ = e->Typ();
    if (Zwischen(typ, 0, 3)) {
        // Both drives of a three-way turnout as the branch needs them.
        if (w1->Adresse() >= 1)
            w1->setSollStellung(lage == 1);
        if (clsWeicheninfo* w2 = e->Weicheninfo2(); w2 && w2->Adresse() >= 1)
            w2->setSollStellung(lage == 2);
    } else if (Zwischen(typ, 4, 15) && w1->Adresse() >= 1) {
        w1->setSollStellung(lage != 0);
    }
}

bool clsFahrstrassensuche::Prellbockregel()
{
    if (!m_route->StartElement())
        m_ergebnis = Prellbock;
    else if (Vorwaerts())
        m_ergebnis = m_route->ZielElement() ? Ende : Prellbock;
    else
        m_ergebnis = Ende;
    return true;
}

bool clsFahrstrassensuche::SchrittAufnehmen(clsElemente* e, clsGleisbild* gb)
{
    // A cell the route has passed already means the way runs round into
    // itself: a turnout would have to lie two ways at once, the start would
    // be run into from behind. Going back the walk stops there; it never
    // replaces one of the route's steps. Behind the start box a cell is no
    // part of the route.
    if (const clsFsSchritt* frueher = m_route->FsSchritte()->Item(gb->Key() + e->Key())) {
        if (!Vorwaerts()) {
            m_ergebnis = Ende;
            return false;
        }
        if (!frueher->HinterStartbox()) {
            Hindernisgrund(QStringLiteral("Kein Weg: er führt über %1 in sich selbst zurück.")
                               .arg(clsFahrstrassen::Zellname(e)));
            return false;
        }
    }
    m_schritt = m_route->FsSchritte()->Add(e, gb, QString());
    m_schritt->setHinterStartbox(!Vorwaerts() && m_route->StartElement());
    m_schritt->setAbStartsignal(Vorwaerts() && (Zwischen(m_start->Typ(), 128, 131) || m_route->Startsignal()));
    return true;
}

bool clsFahrstrassensuche::Linkregel()
{
    const bool muster = Vorwaerts() && (m_route->Startsignal() || m_route->Typ() == 2);
    m_d = LinkAusfahrt(m_typ);
    if (muster)
        m_schritt->setSymbol(LinkMuster(m_typ));
    clsGleisbild* gegen = nullptr;
    clsElemente* partner = LinkPartner(m_element, gegen);
    if (!partner) {
        m_ergebnis = Leer;
        return true;
    }
    // The partner is a cell of the way like any other.
    if (!SchrittAufnehmen(partner, gegen))
        return true;
    m_gb = gegen;
    m_x = partner->x();
    m_y = partner->y();
    m_element = partner;
    m_typ = partner->Typ();
    if (Zwischen(m_typ, 36, 39)) {
        m_d = LinkAusfahrt(m_typ);
        if (muster)
            m_schritt->setSymbol(LinkMuster(m_typ));
    }
    return false;
}

void clsFahrstrassensuche::Einfahrwunsch(clsZugbox* ziel)
{
    clsZugbox* start = Startbox();
    if (!ziel || !start || !m_route->StartGB())
        return;
    m_einfahrwunsch = true;
    ziel->Einfahrwuensche()->Add(m_route->StartGB()->Key() + m_route->StartElement()->Key(), start, 0);
}

bool clsFahrstrassensuche::Boxregel()
{
    if (!Vorwaerts()) {
        if (m_route->StartElement()) {
            m_ergebnis = Ende;
            return true;
        }
        // The walk skips the box behind the start: it is the start box.
        clsElemente* box = m_element;
        if (m_typ == 126) {
            box = m_gb->Elemente()->Item(colElemente::Schluessel(m_x - 2, m_y));
            m_x -= 2;
        } else if (m_typ == 122) {
            box = m_gb->Elemente()->Item(colElemente::Schluessel(m_x, m_y - 2));
            m_y -= 2;
        } else if (m_typ == 124) {
            m_x += 2;
        } else {
            m_y += 2;
        }
        if (box) {
            m_element = box;
            m_route->setStartElement(box);
            m_route->setStartGB(m_gb);
        }
        return false;
    }

    clsElemente* box = m_element;
    if (m_typ == 126 || m_typ == 122) {
        box = m_typ == 126 ? m_gb->Elemente()->Item(colElemente::Schluessel(m_x - 2, m_y))
                           : m_gb->Elemente()->Item(colElemente::Schluessel(m_x, m_y - 2));
        m_schritt->setVersatz(42);
    }
    if (m_route->Startsignal())
        m_schritt->setSymbol(16);
    clsZugbox* zielbox = box ? box->ZugBox() : nullptr;
    if (!zielbox)
        return false;
    // Round a loop back into its own start box: the route would be its own
    // predecessor (its overlap taken for the one of the route into the box).
    if (box == m_route->StartElement()) {
        Hindernisgrund(QStringLiteral("Kein Weg: er führt um die Schleife in %1 zurück.")
                           .arg(clsFahrstrassen::Zellname(box)));
        return true;
    }
    m_element = box;
    m_route->setZielElement(box);
    m_route->setZielGB(m_gb);
    m_schritt->setElement(box);

    clsZugbox* startbox = Startbox();
    clsSignalinfo* startsignal = m_start ? m_start->Signalinfo() : nullptr;
    const QString zielname = clsFahrstrassen::Zellname(box);
    const auto besetzt = [&] {
        Hindernisgrund(QStringLiteral("%1 ist besetzt (Zug %2).").arg(zielname, zielbox->Zug()->Zugnummer()),
                       [box = QPointer<clsZugbox>(zielbox), zug = QPointer<clsZug>(zielbox->Zug())] {
                           return box && zug && box->Zug() == zug;
                       });
    };
    if (!zielbox->Zug() && zielbox->UnbekannterZug()) {
        // A contact of its block reported a train the program knows none of.
        Hindernisgrund(QStringLiteral("%1 bleibt gesperrt: Kontakt %2 meldet dort einen Zug, den das Programm nicht "
                                      "kennt. Den Zug in die Box setzen oder das Gleis räumen.")
                           .arg(zielname)
                           .arg(zielbox->UnbekannterZug()),
                       [box = QPointer<clsZugbox>(zielbox)] { return box && box->UnbekannterZug(); });
    } else if (!zielbox->Zug()) {
        if (zielbox->FSZiel()) {
            Hindernisgrund(QStringLiteral("%1 ist schon Ziel einer Fahrstraße.").arg(zielname),
                           [box = QPointer<clsZugbox>(zielbox)] { return box && box->FSZiel(); });
            if (startbox && clsFahrstrassen::Zugzulassung(zielbox, startbox->Zug()))
                Einfahrwunsch(zielbox);
        } else {
            zielbox->setFahrRichtung(m_d);
            if (m_route->Typ() == 2)
                m_ergebnis = Ende;
            if (startbox && !clsFahrstrassen::Zugzulassung(zielbox, startbox->Zug())) {
                m_ergebnis = NichtZugelassen;
                m_grund = Satz(QStringLiteral("%1 nimmt den Zug %2 nicht auf (Sperrliste oder Gleislänge).")
                                   .arg(zielname, startbox->Zug()->Zugnummer()));
            }
        }
    } else if (!startsignal) {
        besetzt();
        Einfahrwunsch(zielbox);
        clsKelmEdit* anwendung = modVantrel::Anwendung();
        if (m_ausfahrtLoeschen && anwendung && anwendung->Fahrwuensche() && m_startGB)
            anwendung->Fahrwuensche()->Ausfahrten()->Remove(m_start->Key() + m_startGB->Key());
    } else if ((startsignal->Signaltyp() == 3 && m_rangieren) || startsignal->Signaltyp() == 4) {
        m_ergebnis = Ende;
        m_route->setTyp(2);
        zielbox->setFahrRichtung(m_d);
    } else {
        besetzt();
        Einfahrwunsch(zielbox);
    }
    return false;
}

bool clsFahrstrassensuche::Hauptsignalregel()
{
    clsSignalinfo* signal = m_element->Signalinfo();
    if (!signal)
        return false;
    const qint16 t = SignalLaufrichtung(m_typ);
    const qint16 o = Umgekehrt(t);
    if (Vorwaerts() && m_d == o && signal->GgenRiSperre()) {
        m_ergebnis = Gegenrichtung;
        m_grund = Satz(QStringLiteral("%1 sperrt die Gegenrichtung.").arg(clsFahrstrassen::Zellname(m_element)));
        return true;
    }
    if (Vorwaerts() && m_d == t)
        m_schritt->setSignalInFahrrichtung(true);
    if (!Vorwaerts() && m_d == o) {
        if (!m_route->StartElement()) {
            m_schritt->setSignalInFahrrichtung(true);
        } else if (signal->Signaltyp() < 4) {
            // The main signal behind the start box: a combined one is the
            // start's distant signal's partner, any other ends the way back.
            if (signal->HVKombination()) {
                m_route->setStartHVentdeckt(true);
            } else {
                m_ergebnis = Ende;
                return true;
            }
        }
    }
    if (Vorwaerts() && m_route->Startsignal())
        m_schritt->setSymbol(16);
    if (m_schritt->SignalInFahrrichtung() && signal->Signaltyp() < 4) {
        if (m_route->Startsignal()) {
            m_route->setZielSignal(signal);
            // A combined signal ends the route once its distant part was seen.
            if (!signal->HVKombination() || m_route->ZielHVentdeckt())
                m_ergebnis = Zielsignal;
        } else if (Vorwaerts() && m_route->ZielElement()) {
            // From a box with no signal of its own on the way: the first
            // signal beyond the target box is the target box's exit and
            // ends the route there; the route clears no signal beyond its
            // target.
            m_schritt->setSignalInFahrrichtung(false);
            m_route->setZielSignal(signal);
            m_ergebnis = Zielsignal;
        } else {
            m_route->setStartsignal(signal);
        }
    }
    return false;
}

bool clsFahrstrassensuche::Rangiersignalregel()
{
    if (m_route->Typ() != 2) {
        if (Vorwaerts() && m_route->Startsignal())
            m_schritt->setSymbol(m_typ <= 133 ? 10 : 5);
        return false;
    }
    if (m_d == SignalLaufrichtung(m_typ)) {
        m_ergebnis = Rangiersignal;
        if (Vorwaerts() && m_route->Startsignal()) {
            static const qint16 seite[4] = {2, 8, 1, 4};
            m_schritt->setSymbol(seite[m_typ - 132]);
        }
    }
    return false;
}

bool clsFahrstrassensuche::Vorsignalregel()
{
    clsSignalinfo* signal = m_element->Signalinfo();
    if (!signal)
        return false;
    const qint16 t = SignalLaufrichtung(m_typ);
    const bool markiert = (Vorwaerts() && m_d == t) || (!Vorwaerts() && m_d == Umgekehrt(t));
    if (markiert)
        m_schritt->setSignalInFahrrichtung(true);
    if (Vorwaerts() && m_route->Startsignal())
        m_schritt->setSymbol(16);
    if (!markiert)
        return false;
    const bool hv = signal->HVKombination();
    if (!Vorwaerts()) {
        if (!hv || m_route->StartHVentdeckt()) {
            m_route->setStartVorsignal(signal);
            m_halt = true;
        } else {
            m_route->setZielVorsignal(signal);
            m_schritt->setSignalInFahrrichtung(false);
        }
    } else if (hv) {
        if (m_route->ZielVorsignal()) {
            m_schritt->setSignalInFahrrichtung(false);
            m_route->setZielHVentdeckt(true);
        } else if (m_route->Startsignal()) {
            m_route->setZielHVentdeckt(true);
            m_halt = false;
        } else {
            m_schritt->setSignalInFahrrichtung(false);
            m_route->setZielVorsignal(signal);
            m_halt = true;
        }
    } else if (m_route->Startsignal()) {
        m_route->setZielVorsignal(signal);
        m_schritt->setSignalInFahrrichtung(false);
    } else {
        m_route->setStartVorsignal(signal);
        m_halt = true;
    }
    return false;
}

void clsFahrstrassensuche::Kontaktregel()
{
    clsElemente* e = m_element;
    clsKontakt* kontakt = e ? e->Kontakt() : nullptr;
    if (!Vorwaerts() || !m_route->Startsignal() || !kontakt)
        return;
    const clsElemente* signalzelle = m_route->Startsignal()->PClass();
    if (e != signalzelle) {
        qint16 seite = 0;
        if (kontakt->InRichtung(m_d, seite) && e != m_start)
            m_schritt->setKontaktInFahrrichtung(true);
    }
    if (!kontakt->Angeschlossen() || e == m_start || e == signalzelle)
        return;
    // A train its box holds since the project was opened may stand on the
    // contacts right in front of the box, up to the first turnout or free
    // contact, occupied since then and never free: it stopped there on its
    // way out before. They are its own way on; any other occupied contact
    // blocks the way.
    const bool eigen = m_eigeneStrecke && kontakt->BelegtSeitAnfang() && Startbox() && Startbox()->ZugAusDatei();
    if (kontakt->Belegt() && !eigen)
        Hindernisgrund(QStringLiteral("%1 ist besetzt.").arg(clsFahrstrassen::Zellname(e)),
                       [k = QPointer<const clsKontakt>(kontakt)] { return k && k->Belegt(); });
    if (!eigen)
        m_eigeneStrecke = false;
}

bool clsFahrstrassensuche::Weichenregel(qint16 ein)
{
    clsElemente* e = m_element;
    clsWeicheninfo* w1 = e ? e->Weicheninfo1() : nullptr;
    if (!w1)
        return false;
    // The position the track just walked needs, from the position the walk
    // used: for a turnout entered from a branch, that branch's.
    const qint16 noetig = BenoetigteLage(m_typ, ein, m_d, m_lage);
    if (e->Blockiert()) {
        if (noetig != m_lage) {
            m_ergebnis = Ende;
            return true;
        }
        return false;
    }
    if (!Vorwaerts() || noetig == m_lage)
        return false;
    // A turnout that protects another route's flank stays where it is: a
    // way that needs it turned is not free. (An overlap reservation here is
    // the one of the route into the start box, which this route takes
    // over.)
    if (w1->FlankenSchutz()->Count() > 0) {
        Hindernisgrund(QStringLiteral("%1 schützt die Flanke einer anderen Fahrstraße.").arg(clsFahrstrassen::Zellname(e)),
                       [e = QPointer<clsElemente>(e)] {
                           return e && e->Weicheninfo1() && e->Weicheninfo1()->FlankenSchutz()->Count() > 0;
                       });
        return true;
    }
    // What the walk turns is given back when no route results.
    for (clsWeicheninfo* w : {w1, e->Weicheninfo2()}) {
        if (w)
            m_gedreht.append({w, w->SollStellung()});
    }
    LageSetzen(e, noetig);
    return false;
}

QString clsFahrstrassensuche::Registrieren()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!m_route || !anwendung || !anwendung->Fahrstrassen() || !m_start || !m_startGB)
        return QString();
    // A route from a box without a start signal of its own locks its whole
    // way on from the box; the walk could not tell, so the way is looked at
    // now: no cell of it may be another route's.
    const bool gefunden =
        m_ergebnis == Zielsignal || m_ergebnis == Ende || m_ergebnis == Rangiersignal || m_ergebnis == Prellbock;
    if (gefunden && !m_route->Startsignal() && m_route->StartElement() && !Zwischen(m_start->Typ(), 128, 131)) {
        colFsSchritte* schritte = m_route->FsSchritte();
        for (int i = m_ersterVorwaerts; i >= 1 && i <= schritte->Count(); ++i) {
            clsFsSchritt* schritt = schritte->Item(i);
            clsElemente* e = schritt ? schritt->Element() : nullptr;
            if (!e || schritt->HinterStartbox())
                continue;
            if (e->Blockiert()) {
                m_grund = Satz(QStringLiteral("%1 ist von einer anderen Fahrstraße gesperrt.")
                                   .arg(clsFahrstrassen::Zellname(e)));
                m_grundGilt = {m_grund, [e = QPointer<clsElemente>(e)] { return e && e->Blockiert(); }};
                return QString();
            }
            schritt->setAbStartsignal(true);
        }
    }
    colFahrstrassenliste* liste = anwendung->Fahrstrassen()->Fahrstrassenliste();
    clsFarhrstasse* route = m_route.get();
    clsSignalinfo* startsignal = m_start->Signalinfo();
    const QString angefragt = m_startGB->Key() + m_start->Key();
    const QString vomStart =
        route->StartElement() && route->StartGB() ? route->StartGB()->Key() + route->StartElement()->Key() : angefragt;
    QPointer<clsZugbox> zielbox = route->ZielElement() ? route->ZielElement()->ZugBox() : nullptr;
    QPointer<clsZugbox> startbox = Startbox();

    // A signal that a set route already clears clears no second one: the
    // two would share its aspect, and the release of either would set it
    // to stop under the other.
    for (const clsFsSchritt* schritt : *route->FsSchritte()) {
        const clsSignalinfo* s = schritt->Element() ? schritt->Element()->Signalinfo() : nullptr;
        if (schritt->SignalInFahrrichtung() && !schritt->HinterStartbox() && s && s != route->ZielSignal()
            && !s->FSKey().isEmpty() && liste->Item(s->FSKey())) {
            m_grund = Satz(QStringLiteral("%1 zeigt schon einer anderen Fahrstraße Fahrt.")
                               .arg(clsFahrstrassen::Zellname(schritt->Element())));
            m_grundGilt = {m_grund, [e = QPointer<clsElemente>(schritt->Element())] {
                               const clsSignalinfo* s = e ? e->Signalinfo() : nullptr;
                               clsKelmEdit* a = modVantrel::Anwendung();
                               return s && a && a->Fahrstrassen() && !s->FSKey().isEmpty()
                                      && a->Fahrstrassen()->Fahrstrassenliste()->Item(s->FSKey());
                           }};
            return QString();
        }
    }

    switch (m_ergebnis) {
    case Zielsignal:
    case Ende: {
        // A shunting request from an exit signal that found an empty target
        // box becomes a train route. Into an occupied box it stays a
        // shunting route: a train route would hand its train over into the
        // box and put the train standing there out of it.
        if (zielbox && !zielbox->Zug() && route->StartGB() && route->Typ() == 2 && startsignal &&
            startsignal->Signaltyp() == 3)
            route->setTyp(1);
        if (route->Typ() != 2) {
            // A train route runs from a box to a box: without either there
            // is nothing to key it by, link or hand the train to.
            if (!startbox || !route->StartGB() || !zielbox || OhneLok(startbox, m_grund) || OhneKontakt(route, m_grund))
                return QString();
            QString key = vomStart;
            route->setTyp(1);
            route->setSignalstellungEnde(startbox->SignalStellung());
            liste->Add(key, std::move(m_route));
            // The route holds its cells, and the positions its turnouts are
            // to take, before the target box learns of its train: the
            // decision in advance there searches on, and must neither pass
            // these cells nor turn their turnouts.
            route->VorabSperren();
            zielbox->setFSZiel(true);
            zielbox->setFSKey(key);
            startbox->setZielbox(zielbox);
            zielbox->setStartBox(startbox);
            return key;
        }
        bool sperrsignal = false;
        for (const clsFsSchritt* schritt : *route->FsSchritte()) {
            const clsSignalinfo* s = schritt->Element() ? schritt->Element()->Signalinfo() : nullptr;
            if (schritt->SignalInFahrrichtung() && s && s->Signaltyp() >= 3) {
                sperrsignal = true;
                break;
            }
        }
        if (!sperrsignal)
            return QString();
        QString key = angefragt;
        if (zielbox)
            zielbox->setFSZiel(true);
        liste->Add(key, std::move(m_route));
        if (zielbox)
            zielbox->setFSKey(key);
        return key;
    }
    case Rangiersignal: {
        QString key = vomStart;
        liste->Add(key, std::move(m_route));
        if (zielbox) {
            zielbox->setFSZiel(true);
            zielbox->setFSKey(key);
        }
        return key;
    }
    case Prellbock: {
        if (!startsignal || startsignal->Signaltyp() < 3)
            return QString();
        QString key = vomStart;
        route->setTyp(2);
        liste->Add(key, std::move(m_route));
        return key;
    }
    default:
        return QString();
    }
}
