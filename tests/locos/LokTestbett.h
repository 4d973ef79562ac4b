#pragma once

// Test bed of the locomotive tests: a root with recording registries, a
// project tree, the clock set, and a Märklin interface double as the
// default device, online, whose locomotive commands the protocol keeps as
// "M:Lok adresse,stufe,richtung,licht,funktionsbits,1". The central timer
// ticks when the test says so.

#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestHauptfenster.h"
#include "clsTestProjektbaum.h"
#include "clsTestTreiber.h"

#include "app/clsEinstellungsSpeicher.h"
#include "app/clsUhr.h"
#include "app/clsZentralTakt.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/clsLoksteuerung.h"
#include "locos/colLokVerzoe.h"
#include "locos/colLoks.h"

#include <QDateTime>
#include <QStringList>

#include <memory>

class clsLokTestbett
{
public:
    clsLokTestbett()
    {
        const QString a = QStringLiteral("KelmEdit");
        {
            clsEinstellungsSpeicher::Stapel stapel(a);
            for (const QString& abschnitt : clsEinstellungsSpeicher::Abschnitte(a))
                clsEinstellungsSpeicher::Loeschen(a, abschnitt);
        }
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 17), QTime(10, 0, 0)));
        dialoge = std::make_unique<clsSkriptDialoge>();
        quelle = std::make_unique<clsTestTreiberquelle>();
        baum = std::make_unique<clsTestProjektbaum>();
        baum->Grundknoten();
        fenster = std::make_unique<clsTestHauptfenster>();
        app = std::make_unique<clsTestAnwendung>();
        takt = std::make_unique<clsZentralTakt>();
        clsGeraet* g = Router()->Geraete()->Add(colGeraete::SchluesselVon(705));
        g->setIndex(705);
        g->setGTyp(clsGeraet::MaerklinInterface);
        g->setDefaultgeraet(true);
        g->setPort(1);
        g->setBezeichnung(QStringLiteral("Märklin"));
        Router()->setOnline(true);
        quelle->Protokoll.clear();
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
    QStringList Befehle() const
    {
        QStringList e;
        for (const QString& s : quelle->Protokoll)
            if (s.startsWith(QLatin1String("M:Lok ")))
                e << s.mid(6);
        return e;
    }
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
