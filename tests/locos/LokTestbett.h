#pragma once

// Test bed of the locomotive tests: a root with recording registries, a
// project tree, the clock set, and a Märklin interface double as the
// default device, online, whose locomotive commands the protocol keeps as
// "M:Lok adresse,stufe,richtung,licht,funktionsbits,1". The central timer
// ticks when the test says so.

#include "LokTestbasis.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestHauptfenster.h"
#include "clsTestProjektbaum.h"
#include "clsTestTreiber.h"

#include "app/clsZentralTakt.h"
#include "comm/clsSenden.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/clsLoksteuerung.h"
#include "locos/colLokVerzoe.h"
#include "locos/colLoks.h"

#include <QStringList>

#include <memory>

class clsLokTestbett
{
public:
    clsLokTestbett()
    {
        LokTestbasis::Vorbereiten();
        dialoge = std::make_unique<clsSkriptDialoge>();
        quelle = std::make_unique<clsTestTreiberquelle>();
        baum = std::make_unique<clsTestProjektbaum>();
        baum->Grundknoten();
        fenster = std::make_unique<clsTestHauptfenster>();
        app = std::make_unique<clsTestAnwendung>();
        takt = std::make_unique<clsZentralTakt>();
        LokTestbasis::MaerklinOnline(Router(), *quelle);
    }

    ~clsLokTestbett()
    {
        takt.reset();
        if (app)
            Router()->setOnline(false);
        app.reset();
        fenster.reset();
        baum.reset();
        quelle.reset();
        dialoge.reset();
        clsUhr::Freigeben();
    }

    clsSenden* Router() const { return (*app)->Senden(); }
    clsLokomotiven* Verwaltung() const { return (*app)->Lokomotiven(); }
    clsLoksteuerung* Register() const { return Router()->LokSteuerung(); }
    colLokVerzoe* Rampe() const { return Verwaltung()->LokVerzoe(); }

    // A locomotive in the roster with its address, limits and momentum.
    clsLok* Lok(const QString& key, qint16 adresse, qint16 min = 0, qint16 max = 14, qint16 beschleuigung = 0)
    {
        clsLok* lok = Verwaltung()->Loks()->Add(key);
        lok->setLoknummer(QStringLiteral("Nr ") + key);
        lok->setMinSpeed(min);
        lok->setMaxSpeed(max);
        lok->setBeschleuigung(beschleuigung);
        lok->setAdresse(adresse);
        return lok;
    }

    // The locomotive commands the device handed on since the last Leeren.
    QStringList Befehle() const { return LokTestbasis::Lokbefehle(quelle->Protokoll); }
    void Leeren() { quelle->Protokoll.clear(); }

    // n ticks of the central timer.
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            takt->Tick();
    }

    std::unique_ptr<clsSkriptDialoge> dialoge;
    std::unique_ptr<clsTestTreiberquelle> quelle;
    std::unique_ptr<clsTestProjektbaum> baum;
    std::unique_ptr<clsTestHauptfenster> fenster;
    std::unique_ptr<clsTestAnwendung> app;
    std::unique_ptr<clsZentralTakt> takt;
};
