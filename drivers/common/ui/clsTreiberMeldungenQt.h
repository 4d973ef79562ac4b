#pragma once

#include "drivers/common/clsTreiberMeldungen.h"

// Message boxes of a driver library as Qt message boxes. A library installs
// one as its fallback, for when the program hands it no service.
class clsTreiberMeldungenQt : public clsTreiberMeldungen
{
public:
    // Title used when a message names none (the library's name).
    explicit clsTreiberMeldungenQt(const QString& standardtitel);

    void Meldung(const QString& text, Knoepfe knoepfe, Symbol symbol, const QString& titel) override;

private:
    QString m_standardtitel;
};
