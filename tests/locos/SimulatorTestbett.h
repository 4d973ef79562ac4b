#pragma once

// Test bed of the locomotive and train tests against the command-station
// simulator: a simulated Märklin interface (port 3) and Intellibox (port 4)
// on pseudo-terminals, and for each test a root with the main window and
// its running central timer, one of them as the default device online.

#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "tests/drivers/TreiberTestbett.h"

#include "app/clsEinstellungsSpeicher.h"
#include "app/ui/mdiKelm.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"

#include <QTest>

#include <memory>

class clsSimulatorTestbett
{
public:
    static constexpr qint32 MaerklinPort = 3;
    static constexpr qint32 IntelliboxPort = 4;

    // Once for the test class: the dialogs and both simulators.
    bool Starten()
    {
        dialoge = std::make_unique<clsSkriptDialoge>();
        m = std::make_unique<clsTestMaerklin>();
        ib = std::make_unique<clsTestIntellibox>(2400);
        return m->Starten(MaerklinPort) && ib->Starten(IntelliboxPort);
    }
    void Beenden()
    {
        ib.reset();
        m.reset();
        dialoge.reset();
    }

    // Before each test: no devices in the store (the ports' paths lie in the
    // same store and stay), a new root and main window.
    void Vorbereiten()
    {
        {
            const QString a = QStringLiteral("KelmEdit");
            clsEinstellungsSpeicher::Stapel stapel(a);
            for (const QString& abschnitt : {QStringLiteral("Geräte"), QStringLiteral("Gerät1"),
                                             QStringLiteral("Rückmeldung")})
                clsEinstellungsSpeicher::Loeschen(a, abschnitt);
        }
        dialoge->Anfragen.clear();
        app = std::make_unique<clsTestAnwendung>();
        fenster = std::make_unique<mdiKelm>();
        fenster->setParentClass(app->Anwendung());
        Leeren();
    }
    void Aufraeumen()
    {
        if (app)
            Router()->setOnline(false);
        app.reset();
        fenster.reset();
    }

    clsSenden* Router() const { return (*app)->Senden(); }

    // The Märklin interface or the Intellibox as the default device, online,
    // with the central timer running.
    bool Verbinden(bool maerklin)
    {
        clsGeraet* g = Router()->Geraete()->Add(colGeraete::SchluesselVon(705));
        g->setIndex(705);
        g->setGTyp(maerklin ? clsGeraet::MaerklinInterface : clsGeraet::IntelliboxGeraet);
        g->setDefaultgeraet(true);
        g->setPort(maerklin ? MaerklinPort : IntelliboxPort);
        g->setBaudrate(2400);
        g->setBezeichnung(QStringLiteral("Zentrale"));
        Router()->setOnline(true);
        Leeren();
        return Router()->Online() && fenster->timZentral()->Laeuft();
    }
    // Forgets what both simulators received.
    void Leeren()
    {
        m->Leeren();
        ib->Leeren();
    }

    // The rows of a test that runs with each command station.
    static void BeideZentralen()
    {
        QTest::addColumn<bool>("maerklin");
        QTest::newRow("Märklin-Interface (Tesmora)") << true;
        QTest::newRow("Intellibox (Pellora)") << false;
    }

    std::unique_ptr<clsSkriptDialoge> dialoge;
    std::unique_ptr<clsTestMaerklin> m;
    std::unique_ptr<clsTestIntellibox> ib;
    std::unique_ptr<clsTestAnwendung> app;
    std::unique_ptr<mdiKelm> fenster;
};
