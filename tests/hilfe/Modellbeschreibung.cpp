/*
 * Turns a diagram into plain text, so that a difference between two models shows up as a changed,
 * extra or absent line. GleisbildBeschreibung writes the diagram's own line, then walks the grid
 * and lets the helpers of the unnamed namespace add lines for the records an element has. Objects
 * that belong elsewhere appear by their key or as set or not set, since pointer values would
 * differ between equal models. GleisbildBeschreibungAlsMenge regroups those finished lines and so
 * depends on how they begin.
 */
#include "Modellbeschreibung.h"

#include "automation/clsAusFahrweg.h"
#include "automation/clsFunktion.h"
#include "automation/clsKontakt.h"
#include "automation/clsSperrZug.h"
#include "automation/clsZugbox.h"
#include "automation/colAusFahrwege.h"
#include "automation/colSperrliste.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsTextfeld.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "stations/clsBFZug.h"
#include "stations/clsBahnhof.h"
#include "stations/clsBahnhofsgleis.h"
#include "stations/colBFZuege.h"
#include "stations/colBahnhofsgleise.h"
#include "stations/colKZuege.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"

#include <algorithm>

namespace {
// Each arg() call fills the lowest place marker still left, so the calls must stand in the order
// of the markers: Adresse goes to %1, the eleventh call to %11. A new field needs a marker and a
// call at the same position. The last value is 1 when PClass is set and 0 when it is not.
QString W(const clsWeicheninfo* w)
{
    return QStringLiteral("Weiche %1 %2 %3 %4 %5 %6 '%7' %8 %9 %10 %11")
        .arg(w->Adresse())
        .arg(w->Stellung())
        .arg(w->SollStellung())
        .arg(w->Tausche())
        .arg(w->Vorzug())
        .arg(w->Grundstellung())
        .arg(w->Namen())
        .arg(w->InterfaceNr())
        .arg(w->Schaltdauer())
        .arg(w->NachAufloesenStellung())
        .arg(w->PClass() != nullptr);
}

// The partner is written by the key of its element only; describing it in full would run in
// circles where two signals name each other. A partner without an element gives "-", the same as
// no partner.
QString S(const clsSignalinfo* s)
{
    return QStringLiteral("Signal %1 %2 %3 %4 %5 %6 %7 '%8' %9 %10 %11 %12 %13 %14 %15 Partner %16")
        .arg(s->Adresse1())
        .arg(s->Adresse2())
        .arg(s->Stellung())
        .arg(s->Tausche1())
        .arg(s->Tausche2())
        .arg(s->Vorzug())
        .arg(s->Signaltyp())
        .arg(s->Namen())
        .arg(s->InterfaceNr())
        .arg(s->SignalArt())
        .arg(s->Schaltdauer())
        .arg(s->HVKombination())
        .arg(s->Lichtsignalbild())
        .arg(s->GgenRiSperre())
        .arg(s->DWeg())
        .arg(s->HVParnter() && s->HVParnter()->PClass() ? s->HVParnter()->PClass()->Key() : QStringLiteral("-"));
}

QString K(const clsKontakt* k)
{
    return QStringLiteral("Kontakt %1 %2 %3 %4 '%5' %6 '%7' %8 %9 %10 %11 %12 %13")
        .arg(k->Modul())
        .arg(k->KontaktNr())
        .arg(k->KontaktTyp())
        .arg(k->FunktionLO())
        .arg(k->EntscheidLO())
        .arg(k->FunktionRU())
        .arg(k->EntscheidRU())
        .arg(k->Rangierfunktion())
        .arg(k->InterfaceNr())
        .arg(k->SpeedLO())
        .arg(k->SpeedRU())
        .arg(k->Automatikmodus())
        .arg(k->PClass() != nullptr);
}

// Accepts null, unlike the other helpers here, which read their record at once and rely on the
// caller's check.
QString Fkt(const clsFunktion* f)
{
    return f ? f->Key() : QStringLiteral("-");
}

void Box(QStringList& z, clsZugbox* b)
{
    z << QStringLiteral("Box %1 %2 '%3' %4 '%5' '%6' %7 %8 Zug %9 Res %10 LO %11 RU %12 %13")
             .arg(b->Einfahrt())
             .arg(b->AusfahrtLO())
             .arg(b->AusLOEntscheid())
             .arg(b->AusfahrtRU())
             .arg(b->AusRUEntscheid())
             .arg(b->Namen())
             .arg(b->Automatikmodus())
             .arg(b->Gleislaenge())
             .arg(b->Zug() ? b->Zug()->Key() : QStringLiteral("-"))
             .arg(b->ResSperr())
             .arg(b->AusFwLO())
             .arg(b->AusFwRu())
             .arg(b->PClass() != nullptr);
    // The rules keep the order of their list: the same rules in another order give other text,
    // even in the sorted description, which moves whole elements only. The last arg() fills %5 to
    // %10 in one call, with two keys and a function, twice.
    for (clsAusFahrweg* r : *b->AusFahrwege())
        z << QStringLiteral("  Regel %1 %2 '%3' %4 %5/%6 %7 %8/%9 %10")
                 .arg(r->Key())
                 .arg(r->Bedingung())
                 .arg(r->Kriterium())
                 .arg(r->Richtung())
                 .arg(r->GBKey(), r->ElementKEy(), Fkt(r->Funktion()), r->GBKey2(), r->ElementKey2(),
                      Fkt(r->FunktionZwei()));
    for (const clsSperrZug* s : *b->Sperrliste())
        z << QStringLiteral("  Sperre %1 %2 '%3'").arg(s->Key()).arg(s->Bedingung()).arg(s->Kriterium());
}

void Bf(QStringList& z, clsBahnhof* b)
{
    z << QStringLiteral("Bahnhof %1 '%2' '%3' %4").arg(b->Key(), b->Bezeichnung(), b->Kuerzel()).arg(b->Laenge());
    // namen and listen run in parallel: the name at an index labels the tracks of the list at that
    // index, so a change to one needs the same change to the other.
    const char* namen[3] = {"Bahnhofsgleis", "Einfahrgleis", "Ausfahrgleis"};
    colBahnhofsgleise* listen[3] = {b->Bahnhofsgleise(), b->EinfahrGleise(), b->AusfahrGleise()};
    // The leading spaces matter: without them "Einfahrgleis" would begin with E, and
    // GleisbildBeschreibungAlsMenge would take the track for a new element.
    for (int l = 0; l < 3; ++l)
        for (const clsBahnhofsgleis* g : *listen[l])
            z << QStringLiteral("  %1 %2 %3 %4 %5")
                     .arg(QLatin1String(namen[l]), g->Key(), g->BoxElementKey(), g->BoxGleisBildKey())
                     .arg(g->BinBfGleis());
    // The joined keys say which box a rule means, the word after the slash whether the box object
    // is set. Two rules with equal keys still differ when only one of them is connected.
    for (clsBFZug* r : *b->BFZuege()) {
        z << QStringLiteral("  Regel %1 %2 '%3' %4 %5 %6 %7 %8 %9 %10")
                 .arg(r->Key())
                 .arg(r->Auftenthaltszeit())
                 .arg(r->Bedingung())
                 .arg(r->Kriterium())
                 .arg(r->NeuZugNummer())
                 .arg(r->ZugFunktion())
                 .arg(r->ZugnummerAendern())
                 .arg(r->NeuZugTyp() ? r->NeuZugTyp()->Key() : QStringLiteral("-"))
                 .arg(r->EinfahrGleisBildKey() + r->EinfahrElementKey() + QLatin1Char('/')
                      + (r->Einfahrzugbox() ? QStringLiteral("verbunden") : QStringLiteral("offen")))
                 .arg(r->BhfGleisBildKey() + r->BhfElementKey() + QLatin1Char('/')
                      + (r->BhfZugbox() ? QStringLiteral("verbunden") : QStringLiteral("offen")));
        for (const clsSperrZug* a : *r->KZuege())
            z << QStringLiteral("    Abh %1 %2 %3 '%4' '%5' %6 %7")
                     .arg(a->Key())
                     .arg(a->Bedingung())
                     .arg(a->Funktion())
                     .arg(a->Kriterium(), a->Richtung())
                     .arg(a->SchonImBf())
                     .arg(a->WarteZeit());
    }
}
}

// The diagram must not be null. Its own line comes first even when the grid is empty, and the
// sorted form counts on that.
QStringList GleisbildBeschreibung(clsGleisbild* gb)
{
    QStringList z;
    z << QStringLiteral("Gleisbild %1 '%2' %3 %4 %5 max %6 %7")
             .arg(gb->Key(), gb->Caption())
             .arg(gb->IDNummer())
             .arg(gb->Hintergrundfarbe())
             .arg(gb->Interface())
             .arg(gb->maxX())
             .arg(gb->maxY());
    for (clsElemente* e : *gb->Elemente()) {
        z << QStringLiteral("%1 Typ %2 %3,%4 Status %5 Kontakt %6 Grenze %7 Blockiert %8")
                 .arg(e->Key())
                 .arg(e->Typ())
                 .arg(e->x())
                 .arg(e->y())
                 .arg(e->Status())
                 .arg(e->MitKontakt())
                 .arg(e->UeGrenze())
                 .arg(e->Blockiert());
        // A record the element lacks writes no line, so a record present in only one of two models
        // shows as an extra line there.
        if (e->Weicheninfo1())
            z << W(e->Weicheninfo1());
        if (e->Weicheninfo2())
            z << W(e->Weicheninfo2());
        if (e->Signalinfo())
            z << S(e->Signalinfo());
        if (e->Verkuepfen())
            z << QStringLiteral("Link %1 %2 %3 %4")
                     .arg(e->Verkuepfen()->GegenID())
                     .arg(e->Verkuepfen()->x())
                     .arg(e->Verkuepfen()->y())
                     .arg(e->Verkuepfen()->Richtung());
        if (e->Textfeld()) {
            const clsTextfeld* t = e->Textfeld();
            z << QStringLiteral("Text '%1' '%2' %3 %4 %5 %6 %7 %8 %9")
                     .arg(t->Caption(), t->Fontname())
                     .arg(double(t->Groesse()))
                     .arg(t->Fett())
                     .arg(t->Kursiv())
                     .arg(t->Unterstrichen())
                     .arg(t->Hintergrundfarbe())
                     .arg(t->Textfarbe())
                     .arg(t->Rahmen());
        }
        if (e->ZugBox())
            Box(z, e->ZugBox());
        if (e->Bahnhof())
            Bf(z, e->Bahnhof());
        if (e->Kontakt())
            z << K(e->Kontakt());
    }
    return z;
}

QStringList GleisbildBeschreibungAlsMenge(clsGleisbild* gb)
{
    QStringList bloecke;
    // The lines "Gleisbild", "E" with a key, "Weiche" and "E" with another key become three
    // entries, the second holding the turnout's line after a line break. The test for an empty
    // list lets the diagram's line open the first entry, as last() needs one.
    for (const QString& zeile : GleisbildBeschreibung(gb)) {
        // Element lines begin with the element's key; the record lines under
        // it do not.
        if (zeile.startsWith(QLatin1Char('E')) || bloecke.isEmpty())
            bloecke << zeile;
        else
            bloecke.last() += QLatin1Char('\n') + zeile;
    }
    // Sorting starts behind the diagram's line, which stays first; with no elements the range is
    // empty. Equal entries are kept, so an element held twice does not match one held once.
    std::sort(bloecke.begin() + 1, bloecke.end());
    return bloecke;
}
