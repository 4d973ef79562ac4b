#pragma once

// Surroundings of the tests that switch a layout end to end: a simulated
// P50 interface and a simulated Intellibox on two port numbers (the Pellora
// driver serves the ports 1 to 4 only), scripted dialogs, and for each test
// a fresh root with the recording dispatcher switching and the main window
// shown. Only for test programs linked with the command-station simulator.

#include "Anlagentakt.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "tests/drivers/TreiberTestbett.h"
#include "tools/zentrale/clsSimulatorPersoenlichkeit.h"

#include "app/clsEinstellungsSpeicher.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "app/ui/mdiKelm.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"
#include "interlocking/clsWeichenadresse.h"
#include "interlocking/clsWeichensteuerung.h"
#include "interlocking/colWeichenadressen.h"

#include <QTest>

#include <functional>
#include <memory>

class clsTestZentralen
{
public:
    clsTestZentralen(qint32 maerklinPort, qint32 intelliboxPort)
        : MaerklinPort(maerklinPort), IntelliboxPort(intelliboxPort)
    {
    }

    // Once per test class: the simulators on their ports.
    bool Starten()
    {
        dialoge = std::make_unique<clsSkriptDialoge>();
        return SimulatorenNeu();
    }
    // New simulators on the ports, nothing kept of the old ones.
    bool SimulatorenNeu()
    {
        m = std::make_unique<clsTestMaerklin>();
        ib = std::make_unique<clsTestIntellibox>(2400);
        const bool maerklinDa = m->Starten(MaerklinPort);
        return ib->Starten(IntelliboxPort) && maerklinDa;
    }
    void Beenden()
    {
        ib.reset();
        m.reset();
        dialoge.reset();
    }

    // Before each test: no devices stored, a new root and main window.
    void Anfangen()
    {
        {
            const QString a = QStringLiteral("KelmEdit");
            clsEinstellungsSpeicher::Stapel stapel(a);
            // The ports' paths lie in the same store: only the devices go.
            for (const QString& abschnitt : {QStringLiteral("Geräte"), QStringLiteral("Gerät1"),
                                             QStringLiteral("Gerät2"), QStringLiteral("Rückmeldung")})
                clsEinstellungsSpeicher::Loeschen(a, abschnitt);
        }
        modVantrel::RasterX = modVantrel::RasterY = 21;
        dialoge->Anfragen.clear();
        app = std::make_unique<clsTestAnwendung>();
        app->Weichen()->Schalten = true;
        (*app)->Settings()->setAutosize(false);
        fenster = std::make_unique<mdiKelm>();
        fenster->setParentClass(app->Anwendung());
        fenster->resize(900, 700);
        fenster->show();
        m->Leeren();
        ib->Leeren();
    }
    // After each test: offline, root and window gone.
    void Aufhoeren()
    {
        if (app)
            Router()->setOnline(false);
        app.reset();
        fenster.reset();
    }

    clsSenden* Router() { return (*app)->Senden(); }

    // A device in the router's list.
    clsGeraet* Neu(qint32 nr, qint16 typ, bool standard, qint32 port)
    {
        clsGeraet* g = Router()->Geraete()->Add(colGeraete::SchluesselVon(nr));
        g->setIndex(nr);
        g->setGTyp(typ);
        g->setDefaultgeraet(standard);
        g->setPort(port);
        g->setBaudrate(2400);
        g->setBezeichnung(typ == clsGeraet::MaerklinInterface ? QStringLiteral("Märklin") : QStringLiteral("IB"));
        return g;
    }

    // The simulated station of a row: the Märklin interface or the
    // Intellibox.
    clsSimulatorPersoenlichkeit& Station(bool maerklin) const
    {
        return maerklin ? static_cast<clsSimulatorPersoenlichkeit&>(m->m) : ib->ib;
    }
    // What f reads of that station's layout (clsSimAnlage), under its lock.
    template <class T>
    T MitAnlage(bool maerklin, const std::function<T(clsSimAnlage&)>& f) const
    {
        T ergebnis{};
        Station(maerklin).MitAnlage([&](clsSimAnlage& a) { ergebnis = f(a); });
        return ergebnis;
    }
    // That station the default device (number 705) with two feedback
    // modules, and online; whether it came online (what went wrong is in
    // dialoge).
    bool Verbinden(bool maerklin)
    {
        Router()->setS88Module(2);
        Neu(705, maerklin ? clsGeraet::MaerklinInterface : clsGeraet::IntelliboxGeraet, true,
            maerklin ? MaerklinPort : IntelliboxPort);
        Router()->setOnline(true);
        return Router()->Online();
    }
    // The central timer stopped, to be ticked by hand together with that
    // station's layout.
    std::unique_ptr<clsAnlagentakt> Handtakt(bool maerklin, qint64 schritt, qint64 lesetakt)
    {
        fenster->timZentral()->setLaeuft(false);
        return std::make_unique<clsAnlagentakt>(fenster->timZentral(), &Station(maerklin), schritt, lesetakt,
                                                [this] { return clsAnlagentakt::WeichenUnterwegs(Router()); });
    }
    // The inputs of both simulators free again: they keep them from one
    // test to the next.
    void KontakteFrei(int bis)
    {
        for (int nummer = 1; nummer <= bis; ++nummer) {
            m->m.Kontakt(nummer, false);
            ib->ib.Kontakt(nummer, false);
        }
    }

    // Waits (real time, at most ms) until every switching sent has been
    // reported (the driver sent it from its queue), and the line has
    // drained: the stop aspects of the first connect after a project was
    // opened, say. Whether it came.
    bool SchaltungenAbwarten(int ms = 15000)
    {
        const bool gemeldet = QTest::qWaitFor(
            [this] {
                clsWeichensteuerung* w = Router() ? Router()->Weichensteuerung() : nullptr;
                if (!w)
                    return true;
                for (const clsWeichenadresse* eintrag : *w->Weichenadressen())
                    if (eintrag->Unterwegs())
                        return false;
                return true;
            },
            ms);
        QTest::qWait(300);
        return gemeldet;
    }

    const qint32 MaerklinPort;
    const qint32 IntelliboxPort;
    std::unique_ptr<clsSkriptDialoge> dialoge;
    std::unique_ptr<clsTestMaerklin> m;
    std::unique_ptr<clsTestIntellibox> ib;
    std::unique_ptr<clsTestAnwendung> app;
    std::unique_ptr<mdiKelm> fenster;
};
