#include "interlocking/clsFahrerlaubnis.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "automation/clsZugbox.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "locos/clsLok.h"
#include "locos/clsLokadresse.h"
#include "locos/clsLoksteuerung.h"
#include "locos/colLokadressen.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colZuege.h"

#include <QPointer>

namespace {

// The trains at the address that the program drives: a locomotive of theirs
// there whose target the program set, with the program driving the trains.
QList<clsZug*> ProgrammZuege(qint16 adresse)
{
    QList<clsZug*> zuege;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung || !anwendung->Settings() || !anwendung->Settings()->SoftwareZugHalt() || !anwendung->Senden()
        || !anwendung->Senden()->LokSteuerung())
        return zuege;
    clsLokadresse* eintrag =
        anwendung->Senden()->LokSteuerung()->Lokadressen()->Item(clsLoksteuerung::AdressSchluessel(adresse));
    if (!eintrag)
        return zuege;
    for (const QPointer<clsLok>& lok : eintrag->SteuerungLoks()->Schnappschuss()) {
        clsZug* zug = lok && lok->ProgrammFahrt() ? lok->Zug() : nullptr;
        if (zug && !zug->Handgesteuert() && !zuege.contains(zug))
            zuege << zug;
    }
    return zuege;
}

// Whether the program has a locomotive of the train at a step above 0 as
// its target: it is to move on, not to run out.
bool Weiterfahrt(clsZug* zug)
{
    for (const QPointer<clsLok>& lok : zug->ZugLoks()->Loks()) {
        if (lok && lok->ProgrammFahrt() && lok->SollSpeed() > 0)
            return true;
    }
    return false;
}

}

QString clsFahrerlaubnis::Verweigert(qint16 adresse, bool faehrt)
{
    for (clsZug* zug : ProgrammZuege(adresse)) {
        // A train ending its run is being stopped: one the program still
        // drives on has lost its route and runs towards no signal that a
        // contact could stop it at.
        if (faehrt && zug->Auslauf() && !Weiterfahrt(zug))
            continue;
        if (const QString grund = Grund(zug); !grund.isEmpty())
            return grund;
    }
    return QString();
}

QString clsFahrerlaubnis::Grund(const clsZug* zug)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!zug || zug->Handgesteuert() || !anwendung || !anwendung->Fahrstrassen() || !anwendung->Settings()
        || !anwendung->Settings()->SoftwareZugHalt())
        return QString();
    const QString name = zug->Zugnummer().isEmpty() ? QStringLiteral("Der Zug") : QStringLiteral("Zug %1").arg(zug->Zugnummer());
    // The routes set out of the box the train's number stands in: its own
    // until their release hands it on to their target box. One that lets
    // it go is enough.
    const clsZugbox* box = zug->ZugBox();
    QString grund;
    if (box) {
        for (const clsFarhrstasse* route : *anwendung->Fahrstrassen()->Fahrstrassenliste()) {
            if (route->Aufgeloest() || !route->Eingetragen() || !route->StartElement()
                || route->StartElement()->ZugBox() != box)
                continue;
            const QString halt = route->Fahrthalt();
            if (halt.isEmpty())
                return QString();
            if (grund.isEmpty())
                grund = halt;
        }
    }
    if (grund.isEmpty()) {
        const QString ort = box && box->PClass() ? clsFahrstrassen::Zellname(box->PClass(), false) : QString();
        grund = ort.isEmpty() ? QStringLiteral("Für ihn ist keine Fahrstraße gestellt.")
                              : QStringLiteral("Aus der %1 ist keine Fahrstraße gestellt.").arg(ort);
    }
    return QStringLiteral("%1 bekommt keine Fahrstufe: %2").arg(name, grund);
}

void clsFahrerlaubnis::Gestanden(qint16 adresse)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung || !anwendung->Senden() || !anwendung->Senden()->LokSteuerung())
        return;
    clsLokadresse* eintrag =
        anwendung->Senden()->LokSteuerung()->Lokadressen()->Item(clsLoksteuerung::AdressSchluessel(adresse));
    if (!eintrag)
        return;
    for (const QPointer<clsLok>& lok : eintrag->SteuerungLoks()->Schnappschuss()) {
        if (clsZug* zug = lok ? lok->Zug() : nullptr)
            zug->setAuslauf(false);
    }
}

bool clsFahrerlaubnis::Gebunden(const clsZug* zug)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!zug || !anwendung || !anwendung->Fahrstrassen())
        return false;
    for (const clsFarhrstasse* route : *anwendung->Fahrstrassen()->Fahrstrassenliste()) {
        if (!route->Aufgeloest() && route->Zug() == zug)
            return true;
    }
    return Grund(zug).isEmpty();
}

void clsFahrerlaubnis::Bindungskontrolle()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung || !anwendung->Settings() || !anwendung->Settings()->SoftwareZugHalt()
        || !anwendung->Zugverwaltung() || !anwendung->Fahrstrassen())
        return;
    for (const QPointer<clsZug>& zug : anwendung->Zugverwaltung()->Zuege()->Schnappschuss()) {
        if (!zug || zug->Handgesteuert())
            continue;
        // Set moving by the program: a step above 0 as its target and on
        // its way to the layout.
        QList<QPointer<clsLok>> fahrend;
        for (const QPointer<clsLok>& lok : zug->ZugLoks()->Loks()) {
            if (lok && lok->ProgrammFahrt() && lok->SollSpeed() > 0 && lok->IstSpeed() > 0)
                fahrend << lok;
        }
        if (fahrend.isEmpty() || Gebunden(zug))
            continue;
        const QString name =
            zug->Zugnummer().isEmpty() ? QStringLiteral("Ein Zug") : QStringLiteral("Zug %1").arg(zug->Zugnummer());
        // It runs out no more: a step above 0 waits for a route that lets
        // it go.
        zug->setAuslauf(false);
        for (const QPointer<clsLok>& lok : std::as_const(fahrend)) {
            if (lok)
                lok->Nothalt();
        }
        const QString text = QStringLiteral("%1 angehalten: keine gestellte Fahrstraße führt ihn mehr, ohne sie hält "
                                            "ihn kein Kontakt vor einem Signal. Er fährt weiter, sobald eine "
                                            "Fahrstraße für ihn gestellt ist.")
                                 .arg(name);
        modVantrel::Statusmeldung(text, [zug] { return zug && !Gebunden(zug.data()); });
    }
}
