/*
 * Decides at every call of Dienst where a driver message goes, so a service set or removed takes
 * effect with the next message. Both pointers are only borrowed: reset them to nullptr before
 * their object is destroyed.
 */
#include "drivers/common/clsTreiberMeldungen.h"

#include <QDebug>

namespace {
class clsStilleMeldungen : public clsTreiberMeldungen
{
public:
    void Meldung(const QString& text, Knoepfe, Symbol, const QString& titel) override
    {
        qWarning().noquote() << titel << ":" << text;
    }
};

clsTreiberMeldungen* g_dienst = nullptr;
clsTreiberMeldungen* g_ersatz = nullptr;
}

clsTreiberMeldungen& clsTreiberMeldungen::Dienst()
{
    static clsStilleMeldungen still;
    if (g_dienst)
        return *g_dienst;
    if (g_ersatz)
        return *g_ersatz;
    return still;
}

void clsTreiberMeldungen::Setzen(clsTreiberMeldungen* dienst)
{
    g_dienst = dienst;
}

void clsTreiberMeldungen::setErsatz(clsTreiberMeldungen* dienst)
{
    g_ersatz = dienst;
}
