#include "automation/clsFahrwege.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsAusFahrweg.h"
#include "automation/clsFunktion.h"
#include "automation/clsZugbox.h"
#include "automation/colAusFahrwege.h"
#include "automation/colEinfahrwuensche.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "interlocking/clsFahrstrassen.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"

clsFahrwege::clsFahrwege(QObject* parent) : QObject(parent) {}

clsFahrwege::~clsFahrwege() = default;

void clsFahrwege::ShowForm()
{
    m_sichtbar = true;
}

void clsFahrwege::HideForm()
{
    m_sichtbar = false;
}

void clsFahrwege::Eintragen(clsGleisbild* gleisbild, clsElemente* element)
{
    // The exit rules are chosen in their window, which is not part of the
    // program yet: no rule waits for a target box.
}

clsAusFahrweg* clsFahrwege::RegelFinden(qint16 seite, clsZugbox* box, clsZug* zug) const
{
    if (!zug)
        zug = box->Zug();
    if (!zug)
        return nullptr;
    const clsZugTyp* typ = zug->Typ();
    // Number, then type, then category, whatever the order of the list; the
    // three kinds of criterion differ in form, so the kind is not read.
    const QString gesucht[3] = {zug->Zugnummer(), typ ? typ->Key() : QString(), typ ? typ->Gattung() : QString()};
    for (const QString& kriterium : gesucht) {
        if (kriterium.isEmpty())
            continue;
        for (clsAusFahrweg* regel : *box->AusFahrwege()) {
            if (regel->Richtung() == seite && regel->Kriterium() == kriterium)
                return regel;
        }
    }
    for (clsAusFahrweg* regel : *box->AusFahrwege()) {
        if (regel->Richtung() == seite && regel->Bedingung() == 3)
            return regel;
    }
    return nullptr;
}

QString clsFahrwege::NachFunktion(qint16 id, clsZugbox* box, qint16& richtung, qint16 wiederholen,
                                  clsZug* zug) const
{
    clsFahrstrassen* engine = modVantrel::Anwendung()->Fahrstrassen();
    clsElemente* start = box->PClass();
    if (id == 202 && !engine->FreiesGleis(start->ParentGBild(), start, richtung, zug))
        return QString();
    if (id != 201 && id != 202)
        return QString();
    return engine->Fahrstrasse(start, richtung, 0, wiederholen, QString());
}

QString clsFahrwege::Ausfahren(clsZugbox* box, qint16& richtung, qint16 wiederholen, clsZug* zug,
                               bool alternative)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsElemente* start = box ? box->PClass() : nullptr;
    if (!start || !start->ParentGBild() || !anwendung || !anwendung->Fahrstrassen())
        return QString();
    const qint16 seite = richtung == 1 || richtung == 4 ? 2 : 1;
    clsAusFahrweg* regel = RegelFinden(seite, box, zug);
    if (!regel)
        return QString();
    clsFahrstrassen* engine = anwendung->Fahrstrassen();
    clsGleisbild* startGB = start->ParentGBild();

    if (!alternative) {
        if (clsElemente* ziel = regel->ZielElement()) {
            if (!engine->StartZiel(startGB, start, ziel->ParentGBild(), ziel, richtung)) {
                // The target cannot take the train now: the box waits there
                // (once; a second request of the box is ignored).
                ziel->ZugBox()->Einfahrwuensche()->Add(startGB->Key() + start->Key(), box, 0);
                return QString();
            }
            const QString key = engine->Fahrstrasse(start, richtung, 0, wiederholen, QString());
            return key.isEmpty() ? Ausfahren(box, richtung, wiederholen, zug, true) : key;
        }
        const qint16 id = regel->Funktion() ? regel->Funktion()->FunktionID() : 201;
        const QString key = NachFunktion(id, box, richtung, wiederholen, zug);
        return key.isEmpty() && id == 201 ? Ausfahren(box, richtung, wiederholen, zug, true) : key;
    }

    if (clsElemente* ziel = regel->ZielElmentZwei()) {
        if (!engine->StartZiel(startGB, start, ziel->ParentGBild(), ziel, richtung))
            return QString();
        return engine->Fahrstrasse(start, richtung, 0, wiederholen, QString());
    }
    return NachFunktion(regel->FunktionZwei() ? regel->FunktionZwei()->FunktionID() : 201, box, richtung,
                        wiederholen, zug);
}
