#include "automation/clsUnerwarteteBelegung.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "comm/clsRueckmelden.h"
#include "comm/clsRueckmelder.h"
#include "comm/clsRueckmeldenummer.h"
#include "comm/colRueckmelderliste.h"
#include "comm/colRueckmelenummern.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/clsFsSchritt.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/colFsSchritte.h"
#include "locos/clsLok.h"
#include "trains/clsZug.h"
#include "trains/colZugLoks.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <algorithm>

namespace {

// Whether the program has told the train to move: one of its locomotives
// has a target or an actual step above 0. A train standing still (one that
// waits for its delayed start too) runs over no contact.
bool Bewegt(clsZug* zug)
{
    if (!zug)
        return false;
    for (const QPointer<clsLok>& lok : zug->ZugLoks()->Loks()) {
        if (lok && (lok->SollSpeed() > 0 || lok->IstSpeed() > 0))
            return true;
    }
    return false;
}

// Whether a train may come onto a set route now: a contact of it has
// fired, a train may be running onto it, or its start signal shows
// proceed (a route without a start signal holds nothing back). A route
// whose signal stays at stop (a turnout moved at the command station, the
// layout not yet holding it) with its train standing expects none.
bool ZugErwartet(const clsFarhrstasse* route)
{
    const clsSignalinfo* signal = route->Startsignal();
    return route->Befahren() || route->ZugFaehrtZu() || !signal || signal->Stellung() > 0;
}

// Whether a set route that expects a train leads over the cell, in its
// steps or its overlap. The cells behind its start box count only while
// the train in that box moves (its tail may still cover them): a standing
// train runs away from them, a report there is another train.
bool FahrstrasseUeber(clsFahrstrassen* fahrstrassen, const clsElemente* element)
{
    for (clsFarhrstasse* route : fahrstrassen->Fahrstrassenliste()->Schnappschuss()) {
        if (!route || !ZugErwartet(route))
            continue;
        // Only what the route holds: an overlap that was not found and
        // reserved is none of its.
        for (colFsSchritte* schritte : {route->FsSchritte(), route->DWegOK() ? route->DWegSchritte() : nullptr}) {
            if (!schritte)
                continue;
            for (const clsFsSchritt* schritt : *schritte) {
                if (schritt->Element() != element)
                    continue;
                const clsZugbox* start = route->StartElement() ? route->StartElement()->ZugBox() : nullptr;
                if (!schritt->HinterStartbox() || (start && Bewegt(start->Zug())))
                    return true;
            }
        }
    }
    return false;
}

// Whether the box is the target of a set route that may bring a train: not
// one held at stop (its signal put back to stop once clear, a turnout moved
// at the station, one it could not command, commands dropped after a stop,
// a train being stopped) whose train stands. A route the station is still
// switching brings its train soon.
bool ZielErwartet(clsFahrstrassen* fahrstrassen, const clsZugbox* box)
{
    if (!box->FSZiel())
        return false;
    for (clsFarhrstasse* route : fahrstrassen->Fahrstrassenliste()->Schnappschuss()) {
        if (!route || route->Aufgeloest() || !route->ZielElement() || route->ZielElement()->ZugBox() != box)
            continue;
        const clsSignalinfo* signal = route->Startsignal();
        const bool gehalten = (route->Frei() && signal && signal->Stellung() <= 0) || route->Umgestellt()
                              || !route->Sperrhalt().isEmpty() || !route->Verworfen().isEmpty()
                              || route->WartetAufStillstand();
        if (!gehalten || route->Befahren() || route->ZugFaehrtZu())
            return true;
    }
    return false;
}

}

QString clsUnerwarteteBelegung::Eingang(clsRueckmelden* rueckmelder, qint16 nummer, bool belegt)
{
    const auto alt = m_stand.constFind(nummer);
    const bool bekannt = alt != m_stand.constEnd();
    const bool war = bekannt && alt.value();
    if (bekannt && war == belegt)
        return QString();
    const QDateTime jetzt = clsUhr::BetriebszeitGenau();
    const QDateTime zuvor = m_geaendert.value(nummer);
    m_stand.insert(nummer, belegt);
    if (!bekannt)
        return QString();
    m_geaendert.insert(nummer, jetzt);
    if (!belegt || (zuvor.isValid() && zuvor.msecsTo(jetzt) < Nachlaufzeit * 1000))
        return QString();

    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung || !anwendung->Settings() || !anwendung->Settings()->SoftwareZugHalt()
        || (anwendung->Modus() != 12 && anwendung->Modus() != 13) || !anwendung->Fahrstrassen() || !rueckmelder)
        return QString();
    clsRueckmeldenummer* eintrag = rueckmelder->Rueckmeldenummern()->Item(colRueckmelenummern::Schluessel(nummer));
    if (!eintrag)
        return QString();
    QList<QPointer<clsElemente>> zellen;
    for (const clsRueckmelder* r : *eintrag->Rueckmelderliste())
        if (const clsKontakt* k = r->Kontakt(); k && k->PClass())
            zellen << QPointer<clsElemente>(k->PClass());
    if (zellen.isEmpty())
        return QString();
    for (const QPointer<clsElemente>& zelle : std::as_const(zellen)) {
        if (!zelle || FahrstrasseUeber(anwendung->Fahrstrassen(), zelle))
            return QString();
        for (const clsZugbox* box : clsFahrstrassen::BlockBoxen(zelle))
            if (ZielErwartet(anwendung->Fahrstrassen(), box) || Bewegt(box->Zug()))
                return QString();
    }
    const clsElemente* zelle = zellen.first();
    return QStringLiteral("Kontakt %1 meldet besetzt, wo kein Zug erwartet wird (bei X:%2  Y: %3 (%4)). "
                          "Alle Züge angehalten.")
        .arg(nummer)
        .arg(zelle->x())
        .arg(zelle->y())
        .arg(zelle->ParentGBild() ? zelle->ParentGBild()->Caption() : QString());
}

QString clsUnerwarteteBelegung::Anfangsmeldung(clsRueckmelden* rueckmelder, qint16 nummer, bool belegt)
{
    const bool erste = !m_seitVerbinden.contains(nummer);
    m_seitVerbinden.insert(nummer);
    clsRueckmeldenummer* eintrag =
        rueckmelder ? rueckmelder->Rueckmeldenummern()->Item(colRueckmelenummern::Schluessel(nummer)) : nullptr;
    if (!eintrag)
        return QString();
    if (belegt)
        return erste ? ZugUnbekannt(rueckmelder, nummer) : QString();
    // Free: whatever stood there has gone.
    for (const clsRueckmelder* r : *eintrag->Rueckmelderliste())
        if (const clsKontakt* k = r->Kontakt(); k && k->PClass())
            for (clsZugbox* box : clsFahrstrassen::BlockBoxen(k->PClass()))
                if (box->UnbekannterZug() == nummer)
                    box->setUnbekannterZug(0);
    return QString();
}

QString clsUnerwarteteBelegung::ZugUnbekannt(clsRueckmelden* rueckmelder, qint16 nummer)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsRueckmeldenummer* eintrag =
        rueckmelder ? rueckmelder->Rueckmeldenummern()->Item(colRueckmelenummern::Schluessel(nummer)) : nullptr;
    if (!anwendung || !anwendung->Fahrstrassen() || !eintrag)
        return QString();
    QList<QPointer<clsElemente>> zellen;
    for (const clsRueckmelder* r : *eintrag->Rueckmelderliste())
        if (const clsKontakt* k = r->Kontakt(); k && k->PClass())
            zellen << QPointer<clsElemente>(k->PClass());
    QList<QPointer<clsZugbox>> markiert;
    for (const QPointer<clsElemente>& zelle : std::as_const(zellen)) {
        if (!zelle || FahrstrasseUeber(anwendung->Fahrstrassen(), zelle))
            continue;
        const QList<clsZugbox*> boxen = clsFahrstrassen::BlockBoxen(zelle);
        const bool bekannt = std::any_of(boxen.cbegin(), boxen.cend(), [&](const clsZugbox* box) {
            return box->Zug() || ZielErwartet(anwendung->Fahrstrassen(), box);
        });
        if (bekannt)
            continue;
        for (clsZugbox* box : boxen) {
            if (markiert.contains(box))
                continue;
            box->setUnbekannterZug(nummer);
            markiert << QPointer<clsZugbox>(box);
        }
    }
    QStringList namen;
    for (const QPointer<clsZugbox>& box : std::as_const(markiert))
        namen << QStringLiteral("der ") + clsFahrstrassen::Zellname(box->PClass(), false);
    if (namen.isEmpty())
        return QString();
    return QStringLiteral("Kontakt %1 meldet einen Zug im Block %2, den das Programm nicht kennt: den Zug in die Box "
                          "setzen oder das Gleis räumen. Bis dahin führt keine Fahrstraße hinein.")
        .arg(nummer)
        .arg(namen.join(QStringLiteral(" und ")));
}
