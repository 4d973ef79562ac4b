#pragma once

#include "drivers/common/clsTreiberMeldungen.h"

// Shows the driver libraries' messages through the program's dialog service,
// so they look like the program's own and tests see them.
class clsTreiberDialogMeldungen : public clsTreiberMeldungen
{
public:
    void Meldung(const QString& text, Knoepfe knoepfe, Symbol symbol, const QString& titel) override;

    // The one instance the program hands to the driver libraries.
    static clsTreiberDialogMeldungen& Instanz();
};
