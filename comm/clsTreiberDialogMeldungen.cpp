/*
 * Translates a driver message's button and symbol values into those of the dialog service and
 * hands the message on.
 */
#include "comm/clsTreiberDialogMeldungen.h"

#include "app/clsDialoge.h"

void clsTreiberDialogMeldungen::Meldung(const QString& text, Knoepfe knoepfe, Symbol symbol, const QString& titel)
{
    // Stays so for a symbol that is neither Information nor Kritisch.
    clsDialoge::Symbol s = clsDialoge::KeinSymbol;
    if (symbol == Information)
        s = clsDialoge::Information;
    else if (symbol == Kritisch)
        s = clsDialoge::Kritisch;
    clsDialoge::Dienst().Meldung(text, knoepfe == OkAbbrechen ? clsDialoge::OkAbbrechen : clsDialoge::NurOk, s,
                                 titel);
}

clsTreiberDialogMeldungen& clsTreiberDialogMeldungen::Instanz()
{
    static clsTreiberDialogMeldungen dienst;
    return dienst;
}
