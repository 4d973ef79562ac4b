/*
 * Decides whether a drive command for a locomotive address may go out, with a sentence as the
 * reason for a refusal. Verweigert collects the trains at the address through ProgrammZuege and
 * asks Grund about them; Grund looks for a route starting at the train's box and takes over what
 * that route says. Gestanden clears the Auslauf mark that lets a moving train past this check.
 * With SoftwareZugHalt off, nothing is refused.
 */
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
        // Two locomotives of one train at the address list it once.
        if (zug && !zug->Handgesteuert() && !zuege.contains(zug))
            zuege << zug;
    }
    return zuege;
}

}

QString clsFahrerlaubnis::Verweigert(qint16 adresse, bool faehrt)
{
    for (const clsZug* zug : ProgrammZuege(adresse)) {
        // The mark counts while the address is moving; after a stop the train needs a route again,
        // even if the mark is still set.
        if (faehrt && zug->Auslauf())
            continue;
        // The answer is for the address as a whole, so the first train refused holds back the
        // others there too.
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
            // One free route outweighs reasons found before it: a first route that holds the train
            // and a second that does not give an empty result.
            if (halt.isEmpty())
                return QString();
            if (grund.isEmpty())
                grund = halt;
        }
    }
    // Still empty when the train stands in no box or no usable route starts there.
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
    // Unlike ProgrammZuege this takes hand-driven trains too, and works with SoftwareZugHalt off,
    // so their marks end with the stop as well.
    for (const QPointer<clsLok>& lok : eintrag->SteuerungLoks()->Schnappschuss()) {
        if (clsZug* zug = lok ? lok->Zug() : nullptr)
            zug->setAuslauf(false);
    }
}
