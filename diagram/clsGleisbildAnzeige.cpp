/*
 * Draws one element at its own cell and type with the application's symbol renderer.
 */
#include "diagram/clsGleisbildAnzeige.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "diagram/clsElemente.h"
#include "diagram/clsSymbol.h"

void clsGleisbildAnzeige::ElementZeichnen(clsElemente* element)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    // Does nothing while the application or its renderer is absent.
    if (!element || !anwendung || !anwendung->Symbol())
        return;
    anwendung->Symbol()->SymbolZeichnen(picGleise(), element->x(), element->y(), element->Typ(), element, true);
}
