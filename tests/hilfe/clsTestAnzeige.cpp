/*
 * Hooks a factory for recording windows into clsGleisbild while a Fabrik lives, and points Letzte
 * at the window made last, which it does not own.
 */
#include "clsTestAnzeige.h"

#include "diagram/clsGleisbild.h"

clsTestAnzeige* clsTestAnzeige::Fabrik::Letzte = nullptr;

clsTestAnzeige::Fabrik::Fabrik()
{
    clsGleisbild::setAnzeigeFabrik([](clsGleisbild*) {
        auto fenster = std::make_unique<clsTestAnzeige>();
        Letzte = fenster.get();
        return std::unique_ptr<clsGleisbildAnzeige>(std::move(fenster));
    });
}

clsTestAnzeige::Fabrik::~Fabrik()
{
    clsGleisbild::setAnzeigeFabrik(nullptr);
    Letzte = nullptr;
}
