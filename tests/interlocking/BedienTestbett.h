#pragma once

// Test bed of the operator's windows of the interlocking: a root with the
// real main window (offscreen, 900 x 700 pixels, cells of 21 pixels),
// scripted dialogs, the track-plan builder, and a turnout dispatcher that
// switches as the real one does. Windows let go are deleted with it.

#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestGleisplan.h"
#include "clsTestRegistrierung.h"

#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "app/ui/mdiKelm.h"

#include <QCoreApplication>
#include <QEvent>

#include <memory>

class clsBedienTestbett
{
public:
    clsBedienTestbett()
    {
        modVantrel::RasterX = modVantrel::RasterY = 21;
        app = std::make_unique<clsTestAnwendung>();
        dialoge = std::make_unique<clsSkriptDialoge>();
        haupt = std::make_unique<mdiKelm>();
        haupt->setParentClass(app->Anwendung());
        haupt->resize(900, 700);
        haupt->show();
        plan = std::make_unique<clsTestGleisplan>(*app);
        app->Weichen()->Schalten = true;
    }
    ~clsBedienTestbett()
    {
        plan.reset();
        app.reset();
        haupt.reset();
        dialoge.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clsUhr::Freigeben();
    }

    std::unique_ptr<clsTestAnwendung> app;
    std::unique_ptr<clsSkriptDialoge> dialoge;
    std::unique_ptr<mdiKelm> haupt;
    std::unique_ptr<clsTestGleisplan> plan;
};
