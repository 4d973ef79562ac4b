/*
 * Gives diagrams a window whose drawing surface really exists and logs the areas that surface
 * announces for redrawing. Fabrik installs it with a chosen size and clears both the factory and
 * Letzte when it goes.
 */
#include "clsTestBildAnzeige.h"

#include "diagram/clsGleisbild.h"

#include <QObject>

clsTestBildAnzeige* clsTestBildAnzeige::Fabrik::Letzte = nullptr;

clsTestBildAnzeige::clsTestBildAnzeige(int breite, int hoehe) : Flaeche(breite, hoehe)
{
    QObject::connect(&Flaeche, &clsZeichenflaeche::Neuzeichnen, [this](const QRect& bereich) { Neuzeichnungen << bereich; });
}

void clsTestBildAnzeige::BildAnpassen(const QSize& mindestens)
{
    // Width and height grow independently: 420 by 315 asked for 500 by 200 becomes 500 by 315.
    if (mindestens.width() > Flaeche.Breite() || mindestens.height() > Flaeche.Hoehe())
        Flaeche.setGroesse(qMax(mindestens.width(), Flaeche.Breite()), qMax(mindestens.height(), Flaeche.Hoehe()));
}

clsTestBildAnzeige::Fabrik::Fabrik(int breite, int hoehe)
{
    clsGleisbild::setAnzeigeFabrik([breite, hoehe](clsGleisbild*) {
        auto fenster = std::make_unique<clsTestBildAnzeige>(breite, hoehe);
        Letzte = fenster.get();
        return std::unique_ptr<clsGleisbildAnzeige>(std::move(fenster));
    });
}

clsTestBildAnzeige::Fabrik::~Fabrik()
{
    clsGleisbild::setAnzeigeFabrik(nullptr);
    Letzte = nullptr;
}
