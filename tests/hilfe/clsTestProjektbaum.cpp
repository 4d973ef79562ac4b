/*
 * Registers the fake as the project tree, and on destruction withdraws only itself.
 */
#include "clsTestProjektbaum.h"

#include "app/modVantrel.h"

clsTestProjektbaum::clsTestProjektbaum()
{
    modVantrel::setProjektBaum(this);
}

clsTestProjektbaum::~clsTestProjektbaum()
{
    if (modVantrel::ProjektBaum() == this)
        modVantrel::setProjektBaum(nullptr);
}
