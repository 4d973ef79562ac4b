#pragma once

#include <QString>

// Message boxes of the driver libraries. A driver library shows its messages
// through the installed service: the program hands its own to every plugin it
// loads (clsTreiberLader::setMeldungen), a plugin without one shows Qt message
// boxes, and tests install a recording one.
class clsTreiberMeldungen
{
public:
    enum Knoepfe { NurOk, OkAbbrechen };
    enum Symbol { KeinSymbol, Information, Kritisch };

    virtual ~clsTreiberMeldungen() = default;

    // Shows one message; the drivers do not use the button chosen.
    virtual void Meldung(const QString& text, Knoepfe knoepfe, Symbol symbol, const QString& titel) = 0;

    // The installed service, else the fallback, else a silent one that only
    // writes a warning to the log.
    static clsTreiberMeldungen& Dienst();
    // Installs a service (not owned); nullptr removes it.
    static void Setzen(clsTreiberMeldungen* dienst);
    // Service used when none is installed (not owned).
    static void setErsatz(clsTreiberMeldungen* dienst);
};
