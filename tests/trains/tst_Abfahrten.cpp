// Delayed departures on the central timer with the clock set: a train starts
// on the first check after its time and only then, in phase 7; a train
// registered twice keeps its first registration; trains due together start
// the last registered first; a deleted train's departure never runs, nor one
// whose train has gone, and that one does not keep the train now under its
// key from starting, nor is it shown as that train's in its box; a check
// that runs inside a command does not start a train a second time.
// Testmarke: asan

#include "Testumgebung.h"
#include "tests/locos/LokTestbett.h"

#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "trains/clsZug.h"
#include "trains/clsZugVerzoegerung.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colVzZugliste.h"
#include "trains/colZugLoks.h"
#include "trains/colZuege.h"

#include <QSignalSpy>

#include <memory>

class tst_Abfahrten : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsLokTestbett> t;

    clsZugverwaltung* Verwaltung() const { return (*t->app)->Zugverwaltung(); }
    clsZugVerzoegerung* Abfahrten() const { return Verwaltung()->ZugVerzoegerung(); }
    // A train with one locomotive at the address.
    clsZug* Zug(qint16 adresse)
    {
        clsZug* zug = Verwaltung()->NeuerZug(QStringLiteral("ZD"), adresse);
        clsLok* lok = t->Lok(QStringLiteral("L%1").arg(adresse), adresse, 0, 14);
        zug->ZugLoks()->Add(lok, lok->Key());
        lok->setZug(zug);
        return zug;
    }
    static QDateTime Start() { return QDateTime(QDate(2024, 5, 17), QTime(10, 0, 0)); }
    // The clock set to the start plus ms, then one full cycle of the
    // central timer (phase 7 once).
    void Zyklus(qint64 ms)
    {
        clsUhr::Stellen(Start().addMSecs(ms));
        t->Ticks(8);
    }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<clsLokTestbett>();
        Verwaltung()->Basiszugarten();
    }
    void cleanup() { t.reset(); }

    void puenktlich()
    {
        // Registered for now plus two seconds: not at 10:00:02 (not yet
        // earlier than now), started on the first check at 10:00:03.
        clsZug* zug = Zug(3);
        Abfahrten()->ZugMelden(zug, 6, Start().addSecs(2));
        for (qint64 ms : {0, 1000, 2000, 2999}) {
            Zyklus(ms);
            QVERIFY2(t->Befehle().isEmpty(), qPrintable(QString::number(ms)));
        }
        QCOMPARE(Abfahrten()->VzZugliste()->Count(), 1);

        // Only phase 7 checks.
        clsUhr::Stellen(Start().addSecs(3));
        t->Ticks(6);
        QVERIFY(t->Befehle().isEmpty());
        t->Ticks(1);
        QCOMPARE(t->Befehle(), QStringList{"3,10,0,0,0,1"});
        QCOMPARE(zug->ZugLoks()->Lok(1)->SollSpeed(), qint16(10));
        QCOMPARE(Abfahrten()->VzZugliste()->Count(), 0);
        // Once only.
        t->Leeren();
        Zyklus(10000);
        QVERIFY(t->Befehle().isEmpty());
    }

    void zweimalGemeldet()
    {
        // The first registration counts: code and time stay.
        clsZug* zug = Zug(3);
        Abfahrten()->ZugMelden(zug, 3, Start().addSecs(1));
        Abfahrten()->ZugMelden(zug, 6, Start().addSecs(60));
        QCOMPARE(Abfahrten()->VzZugliste()->Count(), 1);
        QCOMPARE(Abfahrten()->VzZugliste()->Item(1)->Gescwindigkeit(), 3);
        Zyklus(2000);
        QCOMPARE(t->Befehle(), QStringList{"3,2,0,0,0,1"});
    }

    void zweiZuegeZugleich()
    {
        // Both due in one check: the one registered last starts first.
        clsZug* erster = Zug(3);
        clsZug* zweiter = Zug(4);
        Abfahrten()->ZugMelden(erster, 6, Start());
        Abfahrten()->ZugMelden(zweiter, 4, Start());
        Zyklus(1000);
        QCOMPARE(t->Befehle(), (QStringList{"4,3,0,0,0,1", "3,10,0,0,0,1"}));
        QCOMPARE(Abfahrten()->VzZugliste()->Count(), 0);
        // An empty list: nothing.
        Zyklus(5000);
        QCOMPARE(t->Befehle().size(), 2);
    }

    void geloeschterZugFaehrtNie()
    {
        // A train deleted while its departure waits never starts: its
        // locomotive stays where it was, and the entry is gone.
        clsZug* weg = Zug(3);
        clsZug* bleibt = Zug(4);
        clsLok* lok = weg->ZugLoks()->Lok(1);
        Abfahrten()->ZugMelden(weg, 6, Start().addSecs(2));
        Abfahrten()->ZugMelden(bleibt, 6, Start().addSecs(2));
        QSignalSpy liste(Verwaltung(), &clsZugverwaltung::Zugliste);
        const QString key = weg->Key();
        Verwaltung()->DeleteZug(key);
        QVERIFY(!Verwaltung()->Zuege()->Item(key));
        QCOMPARE(liste.count(), 1);
        QCOMPARE(liste.at(0).at(0).toInt(), 2);
        QCOMPARE(liste.at(0).at(1).toString(), key);
        QVERIFY(!lok->Zug());
        QCOMPARE(Abfahrten()->VzZugliste()->Schluessel(), QStringList{bleibt->Key()});

        // A train made under the deleted key meanwhile is not started by
        // the old departure either.
        clsZug* neu = Zug(5);
        QCOMPARE(neu->Key(), key);
        Zyklus(5000);
        QCOMPARE(t->Befehle(), QStringList{"4,10,0,0,0,1"});
        QCOMPARE(lok->SollSpeed(), qint16(0));
    }

    void verschwundenerZug()
    {
        // A train that leaves the list another way (its file is replaced):
        // its departure goes without effect.
        clsZug* zug = Zug(3);
        clsLok* lok = zug->ZugLoks()->Lok(1);
        Abfahrten()->ZugMelden(zug, 6, Start());
        Verwaltung()->Leeren();
        Zyklus(5000);
        QVERIFY(t->Befehle().isEmpty());
        QCOMPARE(lok->SollSpeed(), qint16(0));
        QCOMPARE(Abfahrten()->VzZugliste()->Count(), 0);
    }

    void nachfolgerUnterGleichemSchluessel()
    {
        // The project closed and opened again before the next check: the
        // train now under the key starts, the gone one's departure does not
        // stand in its way.
        clsZug* alt = Zug(3);
        const QString key = alt->Key();
        Abfahrten()->ZugMelden(alt, 6, Start().addSecs(60));
        Verwaltung()->Leeren();
        clsZug* neu = Zug(4);
        QCOMPARE(neu->Key(), key);
        Abfahrten()->ZugMelden(neu, 6, Start().addSecs(2));
        Zyklus(3000);
        QCOMPARE(t->Befehle(), QStringList{"4,10,0,0,0,1"});
        QCOMPARE(Abfahrten()->VzZugliste()->Count(), 0);
        Zyklus(120000);
        QCOMPARE(t->Befehle().size(), 1);
    }

    void fremdeVerzoegerungNichtGezeigt()
    {
        // Until then the gone train's departure is no reason of the train
        // now under the key: its box tells only its own.
        clsGleisbild* gb = t->app->NeuesGleisbild();
        QString key = colElemente::Schluessel(2, 2);
        clsElemente* element = gb->Elemente()->Add(key, 124, 2, 2, gb);
        Abfahrten()->ZugMelden(Zug(3), 6, Start().addSecs(60));
        Verwaltung()->Leeren();
        clsZug* neu = Zug(4);
        element->ZugBox()->setZug(neu);
        QCOMPARE(Abfahrten()->VzZugliste()->Count(), 1);
        QVERIFY(!element->ZugBox()->Wartegrund().startsWith(QStringLiteral("Abfahrt verzögert")));
        Abfahrten()->ZugMelden(neu, 6, Start().addSecs(60));
        QVERIFY(element->ZugBox()->Wartegrund().startsWith(QStringLiteral("Abfahrt verzögert bis ")));
    }

    void imZugGeloeschtNachFrage()
    {
        // A train in a box is deleted only after Yes; its box is emptied.
        clsGleisbild* gb = t->app->NeuesGleisbild();
        QString key = colElemente::Schluessel(2, 2);
        clsElemente* element = gb->Elemente()->Add(key, 124, 2, 2, gb);
        clsZug* zug = Zug(3);
        element->ZugBox()->setZug(zug);
        Abfahrten()->ZugMelden(zug, 6, Start());

        t->dialoge->Antworte(clsDialoge::Nein);
        Verwaltung()->DeleteZug(zug->Key());
        const clsSkriptDialoge::Anfrage frage = t->dialoge->Anfragen.last();
        QCOMPARE(frage.text, QStringLiteral("Der Zug 'D 3' befindet sich im Moment im Einsatz. Soll er trotzdem "
                                            "aufgelöst werden?"));
        QCOMPARE(frage.knoepfe, clsDialoge::JaNeinVorgabeNein);
        QCOMPARE(Verwaltung()->Zuege()->Count(), 1);
        QCOMPARE(Abfahrten()->VzZugliste()->Count(), 1);

        t->dialoge->Antworte(clsDialoge::Ja);
        Verwaltung()->DeleteZug(zug->Key());
        QCOMPARE(Verwaltung()->Zuege()->Count(), 0);
        QVERIFY(!element->ZugBox()->Zug());
        QVERIFY(element->ZugBox()->ZugKeyGelesen().isEmpty());
        Zyklus(5000);
        QVERIFY(t->Befehle().isEmpty());
    }

    void pruefungImBefehl()
    {
        // The command of a departure lets the timer run (as a message of the
        // command station's driver would): the check inside finds the entry
        // gone and starts nothing twice.
        // A reversal shows it: run twice, the direction would be back.
        clsZug* zug = Zug(3);
        clsLok* lok = zug->ZugLoks()->Lok(1);
        int innen = 0;
        connect(lok, &clsLok::Richtungswechsel, this, [&] {
            if (innen++ == 0)
                t->Ticks(8);
        });
        Abfahrten()->ZugMelden(zug, 120, Start());
        Zyklus(1000);
        QCOMPARE(innen, 1);
        QVERIFY(lok->Richtung());
        QCOMPARE(Abfahrten()->VzZugliste()->Count(), 0);
    }
};

RALVENTO_TEST_MAIN(tst_Abfahrten)
#include "tst_Abfahrten.moc"
