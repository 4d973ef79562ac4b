/*
 * Turns a text plan into diagram elements and builds routes by walking them cell by cell, so a
 * test gets an established route without the program's own search. Gleisbild places the cells,
 * applies the named records through Eintrag and then joins the links; names are shared by all
 * diagrams one object reads. Route collects steps with Gehen, Registrieren puts the route into the
 * root's list and ties its boxes, and Fahrstrasse does both before calling Eintragen. Overlap and
 * flank protection are added to a finished route afterwards. A mistake in a plan ends the test
 * through qFatal.
 */
#include "clsTestGleisplan.h"

#include "clsTestAnwendung.h"

#include "app/clsUhr.h"
#include "app/modBereich.h"
#include "automation/clsKontakt.h"
#include "automation/clsSperrZug.h"
#include "automation/clsZugbox.h"
#include "automation/colSperrliste.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildEingabe.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsTextfeld.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFahrstrassensuche.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/colFsSchritte.h"
#include "interlocking/clsWeichensteuerung.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLoks.h"
#include "comm/clsSenden.h"
#include "stations/clsBahnhof.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colZugTypen.h"
#include "trains/colZuege.h"

#include <QRegularExpression>

namespace {

using modBereich::Zwischen;

// Being noreturn, it lets callers use a pointer or number straight after their check, and lets
// Gehen end without a return value.
[[noreturn]] void PlanFehler(const QString& text)
{
    qFatal("Gleisplan: %s", qPrintable(text));
}

// The whole text must be a number: "-3" passes, "12a" and an empty value end the test. Many
// callers narrow the result to qint16, so such values must stay within -32768 to 32767. Name and
// key serve just the message.
qint32 PlanZahl(const QString& name, const QString& schluessel, const QString& wert)
{
    bool ok = false;
    const qint32 zahl = wert.toInt(&ok);
    if (!ok)
        PlanFehler(QStringLiteral("%1: %2=%3 ist keine Zahl").arg(name, schluessel, wert));
    return zahl;
}

bool IstBoxzelle(int typ)
{
    return typ == 114 || typ == 118 || typ == 122 || typ == 124 || typ == 125 || typ == 126;
}

// The box element of a box cell: its first cell.
clsElemente* Boxanfang(clsElemente* zelle)
{
    clsGleisbildEingabe eingabe;
    // BoxAnfang is asked through a throwaway input object, which needs the diagram set first.
    eingabe.setParentClass(zelle->ParentGBild());
    return eingabe.BoxAnfang(zelle->x(), zelle->y());
}

// The turnout position the walk hands to the connectivity table.
qint16 PlanLage(clsElemente* e)
{
    // Reads the target position, not the actual one. Types 0 to 3 can have two drives: a set
    // second drive gives 2 whatever the first says, otherwise the first gives 1 or 0.
    const int typ = e->Typ();
    // A missing cell or a cell without a drive counts as 0, so the neighbour lookups below need no
    // check of their own.
    const auto lage = [](const clsElemente* z) {
        return z && z->Weicheninfo1() && z->Weicheninfo1()->SollStellung() ? qint16(1) : qint16(0);
    };
    if (Zwischen(typ, 0, 3)) {
        if (e->Weicheninfo2() && e->Weicheninfo2()->SollStellung())
            return 2;
        return lage(e);
    }
    if (Zwischen(typ, 4, 16) || Zwischen(typ, 18, 20))
        return lage(e);
    clsGleisbild* gb = e->ParentGBild();
    // These cells take the position of a neighbour: 17 and 21 of the cell to the left, 22 and 23
    // of the one above. Type 17 at 5, 2 asks 4, 2.
    if (typ == 17 || typ == 21)
        return lage(gb->Elemente()->Item(colElemente::Schluessel(e->x() - 1, e->y())));
    if (typ == 22 || typ == 23)
        return lage(gb->Elemente()->Item(colElemente::Schluessel(e->x(), e->y() - 1)));
    return 0;
}

}

clsTestGleisplan::clsTestGleisplan(clsTestAnwendung& anwendung) : m_app(anwendung) {}

clsTestGleisplan::~clsTestGleisplan() = default;

clsGleisbild* clsTestGleisplan::Gleisbild(const QString& text, qint32 id, const QString& caption)
{
    clsGleisbild* gb = m_app.NeuesGleisbild(id, caption);
    struct Satz
    {
        QString name;
        QStringList paare;
    };
    // Records are kept until all cells stand, so a record may come before the row that holds its
    // cell.
    QList<Satz> saetze;
    int y = 0;
    // A record starts with a name and a closing colon as the first word. "W1:" matches; "4:W1"
    // starts with a digit and stays a cell.
    static const QRegularExpression satzanfang(QStringLiteral("^([A-Za-z][A-Za-z0-9_]*):$"));
    // "4:W1" is symbol 4 with the name W1, plain "4" the same symbol without a name.
    static const QRegularExpression zelle(QStringLiteral("^(\\d+)(?::([A-Za-z][A-Za-z0-9_]*))?$"));
    for (QString zeile : text.split(QLatin1Char('\n'))) {
        const int kommentar = zeile.indexOf(QLatin1Char('#'));
        if (kommentar >= 0)
            zeile.truncate(kommentar);
        const QStringList teile = zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Blank and comment lines do not raise y. A row meant to be empty needs at least one dot.
        if (teile.isEmpty())
            continue;
        const QRegularExpressionMatch kopf = satzanfang.match(teile.first());
        if (kopf.hasMatch()) {
            // Since the line was split at blanks, a value in a record cannot contain one.
            saetze.append({kopf.captured(1), teile.mid(1)});
            continue;
        }
        // The column is the word's position, not its character offset: "4 . 7" fills x 0 and x 2,
        // however many blanks stand between.
        for (int x = 0; x < teile.size(); ++x) {
            if (teile.at(x) == QStringLiteral("."))
                continue;
            const QRegularExpressionMatch m = zelle.match(teile.at(x));
            if (!m.hasMatch())
                PlanFehler(QStringLiteral("Zelle '%1' in Zeile %2 nicht lesbar").arg(teile.at(x)).arg(y));
            QString key = colElemente::Schluessel(x, y);
            clsElemente* e = gb->Elemente()->Add(key, qint16(m.captured(1).toInt()), qint16(x), qint16(y), gb);
            const QString name = m.captured(2);
            if (!name.isEmpty()) {
                // The map is not emptied between diagrams, so a name must be unique over all plans
                // read by this object. That is what lets links and routes refer to cells of
                // another diagram.
                if (m_namen.contains(name))
                    PlanFehler(QStringLiteral("der Name %1 steht zweimal").arg(name));
                m_namen.insert(name, e);
            }
        }
        ++y;
    }
    for (const Satz& satz : std::as_const(saetze)) {
        clsElemente* e = Element(satz.name);
        for (const QString& paar : satz.paare) {
            const int gleich = paar.indexOf(QLatin1Char('='));
            // Rejects both a missing "=" (-1) and an empty key (0). An empty value passes, and
            // further "=" signs belong to the value.
            if (gleich < 1)
                PlanFehler(QStringLiteral("%1: '%2' ist kein Schlüssel=Wert").arg(satz.name, paar));
            Eintrag(e, satz.name, paar.left(gleich), paar.mid(gleich + 1));
        }
    }
    // Must follow the records, which fill the list of open links.
    LinksAufloesen();
    return gb;
}

// Applies one pair to the first part of the cell that claims it. Contact keys come first for any
// cell; after that a turnout, signal or box takes all remaining keys and rejects those it does not
// know. The same key can therefore mean different things: "name" goes to a signal, a box or a
// station.
void clsTestGleisplan::Eintrag(clsElemente* e, const QString& name, const QString& schluessel, const QString& wert)
{
    // Converted on demand, so text values such as names never pass through the number check.
    const auto zahl = [&] { return PlanZahl(name, schluessel, wert); };
    const auto fehlt = [&](const char* was) {
        PlanFehler(QStringLiteral("%1 hat keinen %2 für %3").arg(name, QLatin1String(was), schluessel));
    };

    if (schluessel == QStringLiteral("kontakt")) {
        const QStringList teile = wert.split(QLatin1Char('/'));
        if (teile.size() != 2)
            PlanFehler(QStringLiteral("%1: kontakt=<Modul>/<Eingang>").arg(name));
        // Switched on before the contact is filled. The keys funktion, kontakttyp and belegt end
        // the test on a cell without a contact, so kontakt goes before them in the record.
        e->setMitKontakt(true);
        e->Kontakt()->setModul(qint16(PlanZahl(name, schluessel, teile.at(0))));
        e->Kontakt()->setKontaktNr(qint16(PlanZahl(name, schluessel, teile.at(1))));
        return;
    }
    if (schluessel == QStringLiteral("funktion")) {
        const QStringList teile = wert.split(QLatin1Char('/'));
        if (!e->Kontakt())
            fehlt("Kontakt");
        if (teile.size() != 2)
            PlanFehler(QStringLiteral("%1: funktion=<LO>/<RU>").arg(name));
        e->Kontakt()->setFunktionLO(PlanZahl(name, schluessel, teile.at(0)));
        e->Kontakt()->setFunktionRU(PlanZahl(name, schluessel, teile.at(1)));
        return;
    }
    if (schluessel == QStringLiteral("kontakttyp") || schluessel == QStringLiteral("belegt")) {
        if (!e->Kontakt())
            fehlt("Kontakt");
        if (schluessel == QStringLiteral("kontakttyp"))
            e->Kontakt()->setKontaktTyp(qint16(zahl()));
        else
            e->Kontakt()->setBelegt(zahl() != 0);
        return;
    }

    if (clsWeicheninfo* w = e->Weicheninfo1()) {
        clsWeicheninfo* w2 = e->Weicheninfo2();
        // A trailing 2 picks the second drive and is then cut off: "lage2" becomes "lage" on
        // Weicheninfo2. On a turnout with one drive this ends the test.
        const bool zweiter = schluessel.endsWith(QLatin1Char('2'));
        clsWeicheninfo* antrieb = zweiter ? w2 : w;
        if (!antrieb)
            fehlt("zweiten Antrieb");
        const QString art = zweiter ? schluessel.chopped(1) : schluessel;
        if (art == QStringLiteral("adresse"))
            antrieb->setAdresse(qint16(zahl()));
        else if (art == QStringLiteral("lage")) {
            // lage sets the actual and the target position together; soll below moves just the
            // target. To make them differ, soll has to come after lage, which would overwrite it.
            antrieb->setStellung(zahl() != 0);
            antrieb->setSollStellung(zahl() != 0);
        } else if (art == QStringLiteral("soll"))
            antrieb->setSollStellung(zahl() != 0);
        else if (art == QStringLiteral("nach"))
            antrieb->setNachAufloesenStellung(qint16(zahl()));
        else if (art == QStringLiteral("tausche"))
            antrieb->setTausche(zahl() != 0);
        else if (art == QStringLiteral("geraet"))
            antrieb->setInterfaceNr(qint16(zahl()));
        else
            PlanFehler(QStringLiteral("%1: unbekannter Weichenschlüssel %2").arg(name, schluessel));
        return;
    }

    // No suffix is cut here: for a signal "adresse2" is a key of its own.
    if (clsSignalinfo* s = e->Signalinfo()) {
        if (schluessel == QStringLiteral("typ"))
            s->setSignaltyp(qint16(zahl()));
        else if (schluessel == QStringLiteral("adresse"))
            s->setAdresse1(qint16(zahl()));
        else if (schluessel == QStringLiteral("adresse2"))
            s->setAdresse2(qint16(zahl()));
        else if (schluessel == QStringLiteral("bild"))
            s->setStellung(qint16(zahl()));
        else if (schluessel == QStringLiteral("hv"))
            s->setHVKombination(zahl() != 0);
        else if (schluessel == QStringLiteral("gegen"))
            s->setGgenRiSperre(zahl() != 0);
        else if (schluessel == QStringLiteral("dweg"))
            s->setDWeg(qint16(zahl()));
        else if (schluessel == QStringLiteral("tausche1"))
            s->setTausche1(zahl() != 0);
        else if (schluessel == QStringLiteral("tausche2"))
            s->setTausche2(zahl() != 0);
        else if (schluessel == QStringLiteral("name"))
            s->setNamen(wert);
        else
            PlanFehler(QStringLiteral("%1: unbekannter Signalschlüssel %2").arg(name, schluessel));
        return;
    }

    if (clsZugbox* box = e->ZugBox()) {
        if (schluessel == QStringLiteral("zug")) {
            // The value is the train's key, not its number, and the train must already be in the
            // manager.
            clsZug* zug = m_app->Zugverwaltung()->Zuege()->Item(wert);
            if (!zug)
                PlanFehler(QStringLiteral("%1: den Zug %2 gibt es nicht (erst Zug() rufen)").arg(name, wert));
            box->setZug(zug);
        } else if (schluessel == QStringLiteral("laenge"))
            box->setGleislaenge(qint16(zahl()));
        else if (schluessel == QStringLiteral("sperr"))
            box->setResSperr(qint16(zahl()));
        else if (schluessel == QStringLiteral("sperre")) {
            // Splits at the first slash: "2/P" gives condition 2 and criterion "P". Each further
            // sperre pair adds an entry, keyed S1, S2 and so on from the count.
            const int strich = wert.indexOf(QLatin1Char('/'));
            if (strich < 1)
                PlanFehler(QStringLiteral("%1: sperre=<Art>/<Kriterium>").arg(name));
            clsSperrZug* eintrag = box->Sperrliste()->Add(QStringLiteral("S%1").arg(box->Sperrliste()->Count() + 1));
            eintrag->setBedingung(qint16(PlanZahl(name, schluessel, wert.left(strich))));
            eintrag->setKriterium(wert.mid(strich + 1));
        } else if (schluessel == QStringLiteral("name"))
            box->setNamen(wert);
        else
            PlanFehler(QStringLiteral("%1: unbekannter Boxschlüssel %2").arg(name, schluessel));
        return;
    }

    // Reached just by cells with no turnout, signal or box, since those branches have returned or
    // failed.
    if (schluessel == QStringLiteral("grenze")) {
        e->setUeGrenze(qint16(zahl()));
        return;
    }
    if (e->Bahnhof() && schluessel == QStringLiteral("name")) {
        e->Bahnhof()->setBezeichnung(wert);
        return;
    }
    if (e->Textfeld() && schluessel == QStringLiteral("text")) {
        e->Textfeld()->setCaption(wert);
        return;
    }
    if (e->Verkuepfen() && schluessel == QStringLiteral("ziel")) {
        // 0 is entered at once as no partner. A name is put aside, because its cell may stand in a
        // diagram that is read later.
        if (wert == QStringLiteral("0"))
            e->Verkuepfen()->setGegenID(0);
        else
            m_offen.append({e, wert});
        return;
    }
    PlanFehler(QStringLiteral("%1 (Symbol %2) kennt %3 nicht").arg(name).arg(e->Typ()).arg(schluessel));
}

void clsTestGleisplan::LinksAufloesen()
{
    // Links whose partner is still unknown are kept for the next Gleisbild call, so two diagrams
    // can point at each other.
    QList<Offen> bleibt;
    for (const Offen& o : std::as_const(m_offen)) {
        clsElemente* partner = m_namen.value(o.ziel);
        if (!partner) {
            bleibt.append(o);
            continue;
        }
        if (!o.link)
            continue;
        // Copies the partner's diagram number and place, in this direction only. The way back
        // needs a ziel pair on the partner too.
        o.link->Verkuepfen()->setGegenID(partner->ParentGBild()->IDNummer());
        o.link->Verkuepfen()->setx(partner->x());
        o.link->Verkuepfen()->sety(partner->y());
    }
    m_offen = bleibt;
}

// Ends the test instead of returning null, so the accessors below can chain on the result.
clsElemente* clsTestGleisplan::Element(const QString& name) const
{
    clsElemente* e = m_namen.value(name);
    if (!e)
        PlanFehler(QStringLiteral("keine Zelle heißt %1").arg(name));
    return e;
}

clsWeicheninfo* clsTestGleisplan::Weiche(const QString& name, int antrieb) const
{
    clsElemente* e = Element(name);
    // 2 means the second drive; every other number means the first.
    clsWeicheninfo* w = antrieb == 2 ? e->Weicheninfo2() : e->Weicheninfo1();
    if (!w)
        PlanFehler(QStringLiteral("%1 ist keine Weiche").arg(name));
    return w;
}

clsSignalinfo* clsTestGleisplan::Signal(const QString& name) const
{
    clsSignalinfo* s = Element(name)->Signalinfo();
    if (!s)
        PlanFehler(QStringLiteral("%1 ist kein Signal").arg(name));
    return s;
}

clsZugbox* clsTestGleisplan::Box(const QString& name) const
{
    clsZugbox* b = Element(name)->ZugBox();
    if (!b)
        PlanFehler(QStringLiteral("%1 ist keine Zugnummernbox").arg(name));
    return b;
}

clsKontakt* clsTestGleisplan::Kontakt(const QString& name) const
{
    clsKontakt* k = Element(name)->Kontakt();
    if (!k)
        PlanFehler(QStringLiteral("%1 hat keinen Kontakt").arg(name));
    return k;
}

QString clsTestGleisplan::Name(const clsElemente* element) const
{
    // Searches the map by value. A cell gets at most one name, so the first hit is the answer; an
    // unnamed cell gives an empty text.
    for (auto it = m_namen.cbegin(); it != m_namen.cend(); ++it) {
        if (it.value() == element)
            return it.key();
    }
    return QString();
}

QStringList clsTestGleisplan::Namen(colFsSchritte* schritte) const
{
    QStringList namen;
    for (const clsFsSchritt* s : *schritte) {
        const QString n = Name(s->Element());
        // Falls back from the name to the cell's key, and to "?" for a step without an element.
        namen << (n.isEmpty() ? (s->Element() ? s->Element()->Key() : QStringLiteral("?")) : n);
    }
    return namen;
}

void clsTestGleisplan::NurZeichnen(clsFarhrstasse* route, const QStringList& namen) const
{
    for (colFsSchritte* liste : {route->FsSchritte(), route->DWegSchritte(), route->FlankenSchutz()}) {
        for (clsFsSchritt* schritt : *liste) {
            // The steps stay in their lists with their locks and other marks; just the symbol is
            // cleared. Unnamed cells have an empty name and so are cleared too, unless the list
            // contains an empty text.
            if (!namen.contains(Name(schritt->Element())))
                schritt->setSymbol(0);
        }
    }
}

void clsTestGleisplan::LagenMelden() const
{
    clsWeichensteuerung* weichen = m_app->Senden() ? m_app->Senden()->Weichensteuerung() : nullptr;
    if (!weichen)
        return;
    // Works on snapshots, so the loops do not depend on the live collections while Stellen runs.
    // Entries can be null, which the checks below allow for.
    for (clsGleisbild* gb : m_app->Gleisbilder()->Schnappschuss()) {
        for (clsElemente* e : gb ? gb->Elemente()->Schnappschuss() : QList<QPointer<clsElemente>>()) {
            for (clsWeicheninfo* w : {e ? e->Weicheninfo1() : nullptr, e ? e->Weicheninfo2() : nullptr}) {
                // The inequality swaps the sense for an exchanged drive: position true gives -1
                // when Tausche is false and 0 when it is true. Drives with an address below 1 are
                // passed over.
                if (w && w->Adresse() >= 1)
                    weichen->Stellen(w->Adresse(), w->Stellung() != w->Tausche() ? -1 : 0, 0, true);
            }
        }
    }
}

clsZug* clsTestGleisplan::Zug(const QString& key, const QString& kuerzel, qint32 nummer, qint16 laenge,
                              const QString& klasse)
{
    // Looks under the key NeuerZugTyp builds, so trains with the same abbreviation share one type.
    // A class given here therefore changes the type for the earlier trains as well.
    clsZugTyp* typ = m_app->Zugverwaltung()->ZugTypen()->Item(QStringLiteral("Z") + kuerzel);
    if (!typ)
        typ = m_app.NeuerZugTyp(kuerzel);
    if (!klasse.isEmpty())
        typ->setKlasse(klasse);
    clsZug* zug = m_app.NeuerZug(key, typ, nummer);
    zug->setLaenge(laenge);
    return zug;
}

clsLok* clsTestGleisplan::Lok(clsZug* zug, const QString& key, qint16 adresse)
{
    clsLok* lok = m_app->Lokomotiven()->Loks()->Add(key);
    lok->setAdresse(adresse);
    lok->setMaxSpeed(14);
    // Train and loco are tied in both directions: the loco goes into the train's list and is told
    // its train.
    zug->ZugLoks()->Add(lok, lok->Key());
    lok->setZug(zug);
    return lok;
}

// Walks from the cell after ab, adding one step per cell to liste. For each cell it sets the marks
// from the entry direction, then lets Gleisverbindung give the direction for the next. Forward and
// overlap walks end at ende; the walk back ends at the first box. The cell ab itself is not added,
// so the caller must have entered it where it is needed.
clsElemente* clsTestGleisplan::Gehen(clsFarhrstasse* route, colFsSchritte* liste, const QString& suffix,
                                     clsElemente* ab, qint16 richtung, clsElemente* ende, Gangart art)
{
    clsGleisbild* gb = ab->ParentGBild();
    int x = ab->x(), y = ab->y();
    qint16 d = richtung, versatz = 0, haelfte = 0;
    const bool vor = art == Gangart::Vor;
    const bool zurueck = art == Gangart::Zurueck;
    // The limit ends the test when the track runs in a circle without meeting the end.
    for (int zaehler = 0; zaehler <= 1000; ++zaehler) {
        // Directions are 1 right, 2 up, 3 left and 4 down, with y growing downwards: from 3, 2
        // direction 2 leads to 3, 1.
        x += d == 1 ? 1 : (d == 3 ? -1 : 0);
        y += d == 4 ? 1 : (d == 2 ? -1 : 0);
        clsElemente* e = gb->Elemente()->Item(colElemente::Schluessel(x, y));
        if (!e)
            PlanFehler(QStringLiteral("der Weg ab %1 läuft bei %2, %3 ins Leere").arg(Name(ab)).arg(x).arg(y));
        clsFsSchritt* s = liste->Add(e, gb, suffix);
        s->setRichtung(d);
        s->setBeruecksichtigen(true);
        // The way from the start signal on is locked whole.
        if (vor && (route->Startsignal() || Zwischen(route->FsSchritte()->Item(1)->Element()->Typ(), 128, 131)))
            s->setAbStartsignal(true);
        // Decides whether cells get their track pattern: in an overlap, and on the way forward
        // once a start signal is known or for route type 2. The walk back to the start box colours
        // nothing.
        const bool muster = art == Gangart::Durchrutschweg || (vor && (route->Startsignal() || route->Typ() == 2));
        int typ = e->Typ();
        qint16 lage = 0;

        if (Zwischen(typ, 36, 39)) {
            if (muster)
                s->setSymbol(clsFahrstrassensuche::LinkMuster(typ));
            clsVerkuepfen* link = e->Verkuepfen();
            // The same "GB" plus number that NeuesGleisbild uses as the key.
            clsGleisbild* gegen = m_app->Gleisbilder()->Item(QStringLiteral("GB%1").arg(link->GegenID()));
            clsElemente* partner =
                gegen ? gegen->Elemente()->Item(colElemente::Schluessel(link->x(), link->y())) : nullptr;
            if (!partner)
                PlanFehler(QStringLiteral("der Link %1 führt nirgends hin").arg(Name(e)));
            // The link's own step is done. From here diagram, place, element, type and step all
            // belong to the partner, so the rest of this turn marks the partner's cell and the
            // next turn goes on from there.
            gb = gegen;
            x = partner->x();
            y = partner->y();
            e = partner;
            typ = e->Typ();
            s = liste->Add(e, gb, suffix);
            s->setBeruecksichtigen(true);
            if (Zwischen(typ, 36, 39)) {
                // Only a partner that is itself a link gives a new direction; otherwise the old
                // one is kept.
                d = clsFahrstrassensuche::LinkAusfahrt(typ);
                if (muster)
                    s->setSymbol(clsFahrstrassensuche::LinkMuster(typ));
            }
        } else if (Zwischen(typ, 0, 23)) {
            lage = PlanLage(e);
        } else if (IstBoxzelle(typ) && art != Gangart::Durchrutschweg) {
            clsElemente* box = Boxanfang(e);
            // Going back, the first box met becomes the start box and ends the walk, before any
            // marks below are set.
            if (zurueck) {
                route->setStartElement(box);
                route->setStartGB(gb);
                return box;
            }
            if (typ == 114 || typ == 124 || typ == 122 || typ == 126) {
                // The first box on the way becomes the target; later ones do not replace it.
                if (!route->ZielElement()) {
                    route->setZielElement(box);
                    route->setZielGB(gb);
                }
                if (typ == 122 || typ == 126) {
                    // The step is moved from the cell that was entered to the box's first cell.
                    s->setElement(box);
                    s->setVersatz(42);
                }
                if (route->Startsignal())
                    s->setSymbol(16);
            }
        } else if (Zwischen(typ, 128, 131) && art != Gangart::Durchrutschweg) {
            clsSignalinfo* signal = e->Signalinfo();
            const qint16 t = clsFahrstrassensuche::SignalLaufrichtung(typ);
            // The signal that becomes the start signal here is not coloured.
            if (vor && route->Startsignal())
                s->setSymbol(16);
            // Counts just for a signal that faces the direction of travel. Of signal types below
            // 4, the first becomes the start signal when none is set yet, as after a box start;
            // later ones become the target only on the end cell.
            if (vor && d == t) {
                s->setSignalInFahrrichtung(true);
                if (signal->Signaltyp() < 4) {
                    if (!route->Startsignal())
                        route->setStartsignal(signal);
                    else if (e == ende)
                        route->setZielSignal(signal);
                }
            }
            // The walk runs against the later travel, so a signal valid for the route is met from
            // its back. Just a combined signal may stand between start signal and box, and having
            // met one changes how distant signals further back are assigned.
            if (zurueck && d == clsFahrstrassensuche::Umgekehrt(t)) {
                if (!signal->HVKombination())
                    PlanFehler(
                        QStringLiteral("zwischen %1 und der Startbox steht das Hauptsignal %2").arg(Name(ab), Name(e)));
                route->setStartHVentdeckt(true);
            }
        } else if (Zwischen(typ, 132, 135) && vor) {
            const qint16 t = clsFahrstrassensuche::SignalLaufrichtung(typ);
            if (route->Typ() != 2 && route->Startsignal())
                s->setSymbol(typ <= 133 ? 10 : 5);
            else if (route->Typ() == 2 && d == t)
                s->setSymbol(QList<qint16>{2, 8, 1, 4}.at(typ - 132));
        } else if (Zwischen(typ, 136, 139) && art != Gangart::Durchrutschweg) {
            clsSignalinfo* signal = e->Signalinfo();
            const qint16 t = clsFahrstrassensuche::SignalLaufrichtung(typ);
            // True when the distant signal is valid for the route's travel direction, whichever
            // way the walk runs. The cases below may still clear it.
            bool mark = (vor && d == t) || (zurueck && d == clsFahrstrassensuche::Umgekehrt(t));
            if (vor && route->Startsignal())
                s->setSymbol(16);
            if (mark) {
                const bool hv = signal->HVKombination();
                if (zurueck) {
                    // On the way back a distant signal belongs to the start, unless it is a
                    // combined one and no combined main signal was met before it. In that case it
                    // goes to the target and stays unmarked.
                    if (!hv || route->StartHVentdeckt()) {
                        route->setStartVorsignal(signal);
                    } else {
                        route->setZielVorsignal(signal);
                        mark = false;
                    }
                } else if (hv) {
                    // A combined signal on the way forward: with a target distant signal already
                    // known it just raises ZielHVentdeckt; after the start signal it raises that
                    // flag and keeps its mark; before the start signal it becomes the target
                    // distant signal, unmarked.
                    if (route->ZielVorsignal()) {
                        mark = false;
                        route->setZielHVentdeckt(true);
                    } else if (route->Startsignal()) {
                        route->setZielHVentdeckt(true);
                    } else {
                        mark = false;
                        route->setZielVorsignal(signal);
                    }
                } else if (route->Startsignal()) {
                    // After the start signal a plain distant signal belongs to the target, and a
                    // later one replaces an earlier one. Before the start signal it belongs to the
                    // start and is marked.
                    route->setZielVorsignal(signal);
                    mark = false;
                } else {
                    route->setStartVorsignal(signal);
                }
            }
            s->setSignalInFahrrichtung(mark);
        }

        // Not on the start signal's cell (at a box start the signal just met).
        qint16 seite = 0;
        const clsElemente* startzelle = route->Startsignal() ? route->Startsignal()->PClass() : nullptr;
        if (vor && route->Startsignal() && e->Kontakt() && e != startzelle && e->Kontakt()->InRichtung(d, seite))
            s->setKontaktInFahrrichtung(true);

        bool abzweigend = false;
        // Turns d from the entry into the exit direction, while versatz and haelfte carry on to
        // the next cell. Checks against the entry direction, such as those for signals and
        // contacts, must therefore stand above this line.
        clsFahrstrassen::Gleisverbindung(qint16(typ), lage, d, versatz, haelfte, abzweigend);
        s->setWeicheAbzweigend(abzweigend);
        // The plan's target position has already chosen the way through PlanLage; here the target
        // is set to match the branch actually taken. The actual position stays as it was.
        if (vor && Zwischen(typ, 4, 11) && e->Weicheninfo1()->Adresse() >= 1)
            e->Weicheninfo1()->setSollStellung(abzweigend);

        // The marks of a cell the walk leaves; the route's last cell is
        // not left (an overlap's is), and so it does not count.
        if (e == ende && art != Gangart::Durchrutschweg) {
            // Symbols set in the branches above remain, but pattern, offset and lock below are
            // skipped for this cell.
            s->setBeruecksichtigen(false);
            return e;
        }
        if (muster) {
            // Uses the exit direction and the new offset. A result of 0 leaves a symbol set
            // further up untouched.
            qint16 m = clsFahrstrassensuche::Zellmuster(qint16(typ), versatz, d);
            if (Zwischen(typ, 128, 131) && route->Typ() == 2 && s->Symbol() == 0)
                m = 16;
            if (m != 0)
                s->setSymbol(m);
        }
        if (typ < 24)
            s->setVersatz(1);
        if ((clsFahrstrassensuche::NachVersatzGefaerbt(typ) || clsFarhrstasse::Sperrbar(typ))
            && !(zurueck && route->StartElement()))
            s->setSperren(true);
        // An overlap reaches this point on its end cell, which by now carries the same marks as
        // the cells before it.
        if (e == ende)
            return e;
    }
    PlanFehler(QStringLiteral("der Weg ab %1 endet nicht").arg(Name(ab)));
}

std::unique_ptr<clsFarhrstasse> clsTestGleisplan::Route(const Weg& weg)
{
    auto route = std::make_unique<clsFarhrstasse>();
    route->setTyp(weg.typ);
    route->setUhrzeit(clsUhr::Jetzt());
    clsElemente* start = Element(weg.von);
    clsElemente* ende = Element(weg.bis);
    clsGleisbild* gb = start->ParentGBild();
    // Gehen does not add its starting cell, so the start is entered here as step 1. Later code
    // relies on it being Item(1).
    clsFsSchritt* erster = route->FsSchritte()->Add(start, gb, QString());
    erster->setBeruecksichtigen(true);
    const int typ = start->Typ();

    if (Zwischen(typ, 128, 131)) {
        // Direction 0 means the signal's own direction.
        const qint16 d = weg.richtung ? weg.richtung : clsFahrstrassensuche::SignalLaufrichtung(typ);
        clsSignalinfo* signal = start->Signalinfo();
        erster->setSignalInFahrrichtung(true);
        // A start signal of type 4 turns the route into type 2, and a type 2 route gets no start
        // signal.
        if (signal->Signaltyp() == 4)
            route->setTyp(2);
        if (route->Typ() != 2)
            route->setStartsignal(signal);
        // Has to run before the way forward. Both walks append to the same list, which then holds
        // the start signal, the cells back to the box and after them the cells to the end.
        if (weg.mitStartbox)
            Gehen(route.get(), route->FsSchritte(), QString(), start, clsFahrstrassensuche::Umgekehrt(d), nullptr, Gangart::Zurueck);
        // The start signal's cell is coloured just when no start box was found.
        if (!route->StartElement())
            erster->setSymbol(16);
        Gehen(route.get(), route->FsSchritte(), QString(), start, d, ende, Gangart::Vor);
    } else if (typ == 114 || typ == 124) {
        const qint16 d = weg.richtung;
        // A box has no direction of its own, so 0 is refused here.
        if (!Zwischen(d, 1, 4))
            PlanFehler(QStringLiteral("ein Weg ab der Box %1 braucht die Richtung").arg(weg.von));
        route->setStartElement(start);
        route->setStartGB(gb);
        route->setErstelltDurch(1);
        clsElemente* ab = start;
        // The walk must leave from the far end of the box, two cells on. A type 124 box at 4, 1
        // left to the right starts from 6, 1, so the first cell added is 7, 1.
        if (typ == 124 && d == 1)
            ab = gb->Elemente()->Item(colElemente::Schluessel(start->x() + 2, start->y()));
        else if (typ == 114 && d == 4)
            ab = gb->Elemente()->Item(colElemente::Schluessel(start->x(), start->y() + 2));
        Gehen(route.get(), route->FsSchritte(), QString(), ab, d, ende, Gangart::Vor);
    } else {
        PlanFehler(QStringLiteral("%1 ist weder Hauptsignal noch Box").arg(weg.von));
    }
    return route;
}

QString clsTestGleisplan::Registrieren(std::unique_ptr<clsFarhrstasse> route)
{
    colFahrstrassenliste* liste = m_app->Fahrstrassen()->Fahrstrassenliste();
    clsElemente* start = route->FsSchritte()->Item(1)->Element();
    // The boxes are fetched now because route is empty once it has been moved into the list.
    clsZugbox* startbox = route->StartElement() ? route->StartElement()->ZugBox() : nullptr;
    clsZugbox* zielbox = route->ZielElement() ? route->ZielElement()->ZugBox() : nullptr;
    QString key = start->VollerKey();
    if (route->Typ() != 2 && startbox) {
        // With a start box the route is filed under diagram key plus box key; without one, or for
        // type 2, under the start cell's full key.
        key = route->StartGB()->Key() + route->StartElement()->Key();
        if (zielbox) {
            zielbox->setFSZiel(true);
            zielbox->setStartBox(startbox);
            // Start and target box are tied to each other, and the start box's present signal
            // position is kept in the route.
            route->setSignalstellungEnde(startbox->SignalStellung());
            startbox->setZielbox(zielbox);
        }
        route->setTyp(1);
    } else if (zielbox) {
        zielbox->setFSZiel(true);
    }
    liste->Add(key, std::move(route));
    if (zielbox)
        zielbox->setFSKey(key);
    return key;
}

clsFarhrstasse* clsTestGleisplan::Fahrstrasse(const Weg& weg)
{
    const QString key = Registrieren(Route(weg));
    // The list owns the route now, so it is fetched back by key. The returned pointer is borrowed
    // and lasts as long as the list keeps the route.
    clsFarhrstasse* route = m_app->Fahrstrassen()->Fahrstrassenliste()->Item(key);
    route->Eintragen(false, false);
    return route;
}

void clsTestGleisplan::Durchrutschweg(clsFarhrstasse* route, const QString& bis)
{
    colFsSchritte* schritte = route->FsSchritte();
    // The step lists count from 1, so Item(Count()) is the last step. The overlap goes on from its
    // cell in the direction the route entered it.
    clsFsSchritt* letzter = schritte->Item(schritte->Count());
    Gehen(route, route->DWegSchritte(), route->Key(), letzter->Element(), letzter->Richtung(), Element(bis),
          Gangart::Durchrutschweg);
    route->setDWegOK(true);
}

void clsTestGleisplan::Flanke(clsFarhrstasse* route, const QStringList& weichen)
{
    for (const QString& name : weichen) {
        clsElemente* e = Element(name);
        // No walk is needed: each named cell becomes one locked step. Positions are not changed,
        // so the plan has to give the protecting ones.
        clsFsSchritt* s = route->FlankenSchutz()->Add(e, e->ParentGBild(), route->Key());
        s->setSymbol(16);
        s->setVersatz(1);
        s->setSperren(true);
        s->setBeruecksichtigen(true);
    }
    route->setFlankenschutzOK(true);
}
