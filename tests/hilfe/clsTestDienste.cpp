/*
 * Replaces the services behind a diagram click with subclasses that log their calls, so a test can
 * check which were called and in what order. Some overrides log and then run the base class, so
 * the real effect still happens; others stop after the log line. DiensteEinsetzen creates them and
 * gives them one shared list, which makes the order across services visible. The list belongs to
 * the test and must outlive the services that write to it.
 */
#include "clsTestDienste.h"

#include "clsTestAnwendung.h"
#include "diagram/clsElemente.h"
#include "trains/colZuege.h"
#include "trains/colZugTypen.h"

namespace {
QString Schluessel(const clsElemente* element)
{
    return element ? element->VollerKey() : QStringLiteral("-");
}
}

void clsTestEigenEdit::Eintragen(clsGleisbild* gleisbild, clsElemente* element)
{
    *Protokoll << QStringLiteral("Eintragen ") + Schluessel(element);
    // The log line comes first, so entries written by services the base class calls follow it.
    clsEigenEdit::Eintragen(gleisbild, element);
}

void clsTestEigenEdit::Secundaer(clsGleisbild*, clsElemente* element)
{
    *Protokoll << QStringLiteral("Secundaer ") + Schluessel(element);
}

void clsTestMakros::Schritt(clsGleisbild*, clsElemente* element, bool geschaltet)
{
    *Protokoll << QStringLiteral("Schritt %1 %2").arg(Schluessel(element)).arg(geschaltet ? 1 : 0);
}

void clsTestFahrwege::Eintragen(clsGleisbild*, clsElemente* element)
{
    *Protokoll << QStringLiteral("Fahrwege ") + Schluessel(element);
}

void clsTestBahnhofsverwaltung::BahnhofEintragen(clsGleisbild*, clsElemente* element)
{
    *Protokoll << QStringLiteral("Bahnhof ") + Schluessel(element);
}

void clsTestZugsteuerung::Zugeintragen(const QString& zugKey)
{
    *Protokoll << QStringLiteral("Zugeintragen ") + zugKey;
    clsZugsteuerung::Zugeintragen(zugKey);
}

void clsTestZugverwaltung::ShowZugbox(clsGleisbild*, clsElemente* element)
{
    *Protokoll << QStringLiteral("ShowZugbox ") + Schluessel(element);
}

QString clsTestRoutenwerk::Fahrstrasse(clsElemente* start, qint16, qint16 rangieren, qint16, const QString&)
{
    *Protokoll << QStringLiteral("Fahrstrasse %1 %2").arg(Schluessel(start)).arg(rangieren);
    // The empty text is the whole answer: the search is logged and no route is set.
    return QString();
}

QString clsTestRoutenwerk::RichtungsKontrolle(clsElemente* element)
{
    *Protokoll << QStringLiteral("RichtungsKontrolle ") + Schluessel(element);
    return QString();
}

void clsTestRoute::Entfernen(bool ohneUebergabe)
{
    // A route without a protocol can still be released. The line is written before the base class
    // runs, while the route is still intact.
    if (Protokoll)
        *Protokoll << QStringLiteral("Aufgeloest ") + Key();
    clsFarhrstasse::Entfernen(ohneUebergabe);
}

void clsTestRoute::Eintragen(bool ersterSchalter, bool zweiterSchalter)
{
    *Protokoll << QStringLiteral("Eintragen %1 %2 %3").arg(Key()).arg(ersterSchalter ? 1 : 0).arg(zweiterSchalter ? 1 : 0);
}

void clsTestStartZiel::setZielFeld(clsElemente* element)
{
    *Protokoll << QStringLiteral("ZielFeld ") + Schluessel(element);
    clsStartZielZuodnung::setZielFeld(element);
}

void DiensteEinsetzen(clsTestAnwendung& anwendung, QStringList* protokoll)
{
    clsKelmEdit* a = anwendung.Anwendung();
    // The turnout dispatcher already sits in the router, so it is just given the list; the other
    // services are created here.
    anwendung.Weichen()->Protokoll = protokoll;

    auto eigen = std::make_unique<clsTestEigenEdit>();
    // The list is set before the move, since eigen is empty afterwards. The same order holds for
    // each service below.
    eigen->Protokoll = protokoll;
    a->setEigenEdit(std::move(eigen));
    auto makros = std::make_unique<clsTestMakros>();
    makros->Protokoll = protokoll;
    a->setMakros(std::move(makros));
    auto fahrwege = std::make_unique<clsTestFahrwege>();
    fahrwege->Protokoll = protokoll;
    a->setFahrwege(std::move(fahrwege));
    auto bahnhoefe = std::make_unique<clsTestBahnhofsverwaltung>();
    bahnhoefe->Protokoll = protokoll;
    a->setBahnhofsverwaltung(std::move(bahnhoefe));
    auto routen = std::make_unique<clsTestRoutenwerk>();
    routen->Protokoll = protokoll;
    a->setFahrstrassen(std::move(routen));
    auto startZiel = std::make_unique<clsTestStartZiel>();
    startZiel->Protokoll = protokoll;
    a->setStartZielZuodnung(std::move(startZiel));

    auto zuege = std::make_unique<clsTestZugverwaltung>();
    zuege->Protokoll = protokoll;
    auto steuerung = std::make_unique<clsTestZugsteuerung>();
    steuerung->Protokoll = protokoll;
    // The train control goes into the new manager before that manager replaces the root's. Trains
    // and types held by the previous manager are not carried over.
    zuege->setZugsteuerung(std::move(steuerung));
    a->setZugverwaltung(std::move(zuege));
}
