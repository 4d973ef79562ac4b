#include "interlocking/clsStartZielZuodnung.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "diagram/clsElemente.h"
#include "interlocking/clsFahrstrassen.h"

clsStartZielZuodnung::clsStartZielZuodnung(QObject* parent) : QObject(parent) {}

clsStartZielZuodnung::~clsStartZielZuodnung() = default;

clsElemente* clsStartZielZuodnung::StartFeld() const
{
    return m_start.data();
}

void clsStartZielZuodnung::setStartFeld(clsElemente* element)
{
    m_start = element;
}

clsElemente* clsStartZielZuodnung::ZielFeld() const
{
    return m_ziel.data();
}

void clsStartZielZuodnung::setZielFeld(clsElemente* element)
{
    m_ziel = element;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsFahrstrassen* fahrstrassen = anwendung ? anwendung->Fahrstrassen() : nullptr;
    clsElemente* start = m_start.data();
    if (!fahrstrassen || !start || !element)
        return;
    // The way finder prepares the way and gives the direction it leaves the
    // start in; the route is requested in that direction. A way not found
    // or a route not set says why in the status bar.
    qint16 richtung = 0;
    QString key;
    if (fahrstrassen->StartZiel(start->ParentGBild(), start, element->ParentGBild(), element, richtung))
        key = fahrstrassen->Fahrstrasse(start, richtung, 0, 0, QString());
    std::function<bool()> gilt;
    const QString text = fahrstrassen->Antwort(key, &gilt);
    modVantrel::Statusmeldung(text, std::move(gilt));
}
