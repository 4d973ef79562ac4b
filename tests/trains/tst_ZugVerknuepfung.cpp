// Trains and train types named in diagrams before they are loaded: a
// train-number box and a station rule keep the key they were read with and
// take the train or type when the train file is read after the diagrams (a
// project that lists it later, or an additional file). When the train file
// is replaced they keep the keys of theirs, write them back unchanged, and
// take them again from the new file.

#include "Testdateien.h"
#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestProjektbaum.h"

#include "app/clsKelmEdit.h"
#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBFZug.h"
#include "stations/clsBahnhof.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "stations/colBFZuege.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugTypen.h"
#include "trains/colZuege.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace {
// A project record line.
QByteArray Projektsatz(const char* pfad, const char* name, const char* nummer, const char* wort)
{
    return QStringLiteral("\"%1\",\"%2\",%3,\"%4\"\r\n")
        .arg(QLatin1String(pfad), QLatin1String(name), QLatin1String(nummer), QLatin1String(wort))
        .toLatin1();
}
}

class tst_ZugVerknuepfung : public QObject
{
    Q_OBJECT

private:
    // No device is configured: the diagram's records keep their device
    // numbers as read.
    std::unique_ptr<clsSkriptDialoge> dialoge;
    std::unique_ptr<clsTestProjektbaum> baum;
    std::unique_ptr<clsTestAnwendung> app;
    std::unique_ptr<QTemporaryDir> ordner;

    QString Pfad(const char* name) const { return ordner->filePath(QLatin1String(name)); }
    clsKelmEdit* App() const { return app->Anwendung(); }
    clsZugverwaltung* Verwaltung() const { return App()->Zugverwaltung(); }
    clsZugbox* Box() const
    {
        clsGleisbild* gb = App()->Gleisbilder()->Item(QStringLiteral("GB1215304012"));
        clsElemente* element = gb ? gb->Elemente()->Item(QStringLiteral("E010004")) : nullptr;
        return element ? element->ZugBox() : nullptr;
    }
    clsBFZug* Regel() const
    {
        clsBahnhof* bf = App()->Bahnhofsverwaltung()->Bahnhoefe()->Item(QStringLiteral("GB1215304012E012003"));
        return bf ? bf->BFZuege()->Item(QStringLiteral("R1")) : nullptr;
    }
    // Box and rule hold the train ZN1 and the type ZIC of the train file.
    void Verknuepft()
    {
        QVERIFY(Box() && Regel());
        clsZug* zug = Verwaltung()->Zuege()->Item(QStringLiteral("ZN1"));
        QVERIFY(zug);
        QCOMPARE(Box()->Zug(), zug);
        QCOMPARE(zug->ZugBox(), Box());
        QVERIFY(Box()->ZugKeyGelesen().isEmpty());
        QCOMPARE(Regel()->NeuZugTyp(), Verwaltung()->ZugTypen()->Item(QStringLiteral("ZIC")));
    }

private Q_SLOTS:
    void init()
    {
        dialoge = std::make_unique<clsSkriptDialoge>();
        baum = std::make_unique<clsTestProjektbaum>();
        baum->Grundknoten();
        app = std::make_unique<clsTestAnwendung>();
        ordner = std::make_unique<QTemporaryDir>();
        // The hidden diagram, as at the program's start.
        auto system = std::make_unique<clsGleisbild>();
        system->setKey(QStringLiteral("System"));
        QString key = QStringLiteral("System");
        App()->Gleisbilder()->Add(key, false, std::move(system));
        QVERIFY(Testdateien::Schreiben(Pfad("plan.rgx"), Testdateien::Inhalt(Testdateien::Beispiel("gleisbild_11.rgx"))));
        QVERIFY(Testdateien::Schreiben(Pfad("zuege.rzx"), Testdateien::Inhalt(Testdateien::Beispiel("zuege.rzx"))));
    }

    void cleanup()
    {
        app.reset();
        baum.reset();
        dialoge.reset();
        ordner.reset();
    }

    void zugdateiNachDenGleisbildern()
    {
        // Read first, the box and the rule keep the keys; the train file
        // listed after the diagram links them.
        QVERIFY(Testdateien::Schreiben(Pfad("anlage.rpx"), Projektsatz("plan.rgx", "Gleisbild1", "1215304012", "GleisBild")
                                                      + Projektsatz("zuege.rzx", "", "\"\"", "Zuggattungen")));
        App()->Laden(Pfad("anlage.rpx"));
        QVERIFY2(App()->Ladefehler().isEmpty(), qPrintable(App()->Ladefehler().join('|')));
        Verknuepft();
    }

    void zugdateiAlsZusatz()
    {
        QVERIFY(Testdateien::Schreiben(Pfad("anlage.rpx"), Projektsatz("plan.rgx", "Gleisbild1", "1215304012", "GleisBild")));
        App()->Laden(Pfad("anlage.rpx"));
        QVERIFY(!Box()->Zug());
        QCOMPARE(Box()->ZugKeyGelesen(), QStringLiteral("ZN1"));
        QVERIFY(!Regel()->NeuZugTyp());
        QCOMPARE(Regel()->NeuZugTypKey(), QStringLiteral("ZIC"));

        QSignalSpy liste(Verwaltung(), &clsZugverwaltung::Zugliste);
        dialoge->AntworteDatei(Pfad("zuege.rzx"));
        App()->ZusatzLaden();
        Verknuepft();
        // The train entered its box.
        QCOMPARE(liste.count(), 1);
        QCOMPARE(liste.at(0).at(0).toInt(), 4);
        QCOMPARE(liste.at(0).at(1).toString(), QStringLiteral("ZN1"));
    }

    void ersetzteZugdatei()
    {
        // Replaced by a file without the train and the type, the box and the
        // rule keep their keys, and the diagram file names them as before;
        // replaced again by a file that has them, they take them.
        QVERIFY(Testdateien::Schreiben(Pfad("anlage.rpx"), Projektsatz("zuege.rzx", "", "\"\"", "Zuggattungen")
                                                      + Projektsatz("plan.rgx", "Gleisbild1", "1215304012", "GleisBild")));
        App()->Laden(Pfad("anlage.rpx"));
        Verknuepft();

        QVERIFY(Testdateien::Schreiben(Pfad("andere.rzx"), "\"Version 1.1\"\r\n1\r\n"
                                                  "\"ZS\",\"S\",\"&H00000000&\",\"&H00FFFFFF&\",\"3\"\r\n0\r\n"));
        dialoge->AntworteDatei(Pfad("andere.rzx"));
        dialoge->Antworte(clsDialoge::Ja);
        App()->ZusatzLaden();
        QCOMPARE(Verwaltung()->ZugTypen()->Schluessel(), QStringList{"ZS"});
        QCOMPARE(Verwaltung()->Zuege()->Count(), 0);
        QVERIFY(!Box()->Zug());
        QCOMPARE(Box()->ZugKeyGelesen(), QStringLiteral("ZN1"));
        QVERIFY(!Regel()->NeuZugTyp());
        QCOMPARE(Regel()->NeuZugTypKey(), QStringLiteral("ZIC"));

        App()->Speichern(App()->Pfad());
        QVERIFY(App()->Gespeichert());
        // The box line and the rule's type line as read.
        const QByteArray plan = Testdateien::Inhalt(Pfad("plan.rgx"));
        QVERIFY(plan.contains("310,202,\"\",201,\"S\xfc" "dwest\",\"Gleis 1\",1,12,\"ZN1\",2,-2\r\n"));
        QVERIFY(plan.contains("0,1,4711,1,2\r\n\"ZIC\",0,0,0,0,0,0,0\r\n"));

        dialoge->AntworteDatei(Pfad("zuege.rzx"));
        dialoge->Antworte(clsDialoge::Ja);
        App()->ZusatzLaden();
        Verknuepft();
    }
};

RALVENTO_TEST_MAIN(tst_ZugVerknuepfung)
#include "tst_ZugVerknuepfung.moc"
