#pragma once

// Test bed of the automatic-operation tests: a root with recording
// registries (turnouts report their positions at once), the clock set, the
// program's route engine counting its calls, a plan to lay diagrams out
// on, and the scripted dialogs.

#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestGleisplan.h"
#include "clsZaehlendeFahrstrassen.h"

#include "app/clsEinstellungsSpeicher.h"
#include "app/clsKelmEdit.h"
#include "app/clsUhr.h"
#include "automation/clsZugbox.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZuege.h"

#include <QDateTime>

#include <memory>

class clsAutomatikTestbett
{
public:
    static QDateTime Anfang() { return QDateTime(QDate(2024, 5, 17), QTime(10, 5, 0)); }

    clsAutomatikTestbett()
    {
        const QString a = QStringLiteral("KelmEdit");
        {
            clsEinstellungsSpeicher::Stapel stapel(a);
            for (const QString& abschnitt : clsEinstellungsSpeicher::Abschnitte(a))
                clsEinstellungsSpeicher::Loeschen(a, abschnitt);
        }
        clsUhr::Stellen(Anfang());
        dialoge = std::make_unique<clsSkriptDialoge>();
        app = std::make_unique<clsTestAnwendung>();
        auto neu = std::make_unique<clsZaehlendeFahrstrassen>();
        engine = neu.get();
        (*app)->setFahrstrassen(std::move(neu));
        plan = std::make_unique<clsTestGleisplan>(*app);
        app->Weichen()->Schalten = true;
    }
    ~clsAutomatikTestbett()
    {
        plan.reset();
        app.reset();
        dialoge.reset();
        clsUhr::Freigeben();
    }

    clsKelmEdit* operator->() const { return app->Anwendung(); }
    clsZugbox* Box(const char* name) const { return plan->Box(QString::fromUtf8(name)); }
    clsZug* Zug(const char* key) const
    {
        return app->Anwendung()->Zugverwaltung()->Zuege()->Item(QString::fromUtf8(key));
    }

    std::unique_ptr<clsSkriptDialoge> dialoge;
    std::unique_ptr<clsTestAnwendung> app;
    std::unique_ptr<clsTestGleisplan> plan;
    clsZaehlendeFahrstrassen* engine = nullptr;
};
