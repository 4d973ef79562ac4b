// How throttles end: by their close box, when the least recently used one
// makes room, when their locomotive is deleted or the roster emptied, when
// their window goes with the main window, and when the program's objects go.
// Each time the throttle leaves the set, its window and the throttle object
// are disposed of once the call has ended, nothing follows a locomotive
// that is gone, and a locomotive asked for again gets a new window.
// Testmarke: asan

#include "Testumgebung.h"
#include "tests/locos/LokFensterTestbett.h"

#include "app/clsZentralTakt.h"
#include "locos/clsFahrpult.h"
#include "locos/colFahrpulte.h"
#include "locos/ui/clsLcdLabel.h"

#include <QMdiArea>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>

class tst_FahrpultSchliessen : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsLokFensterTestbett> t;

    frmFahrpult* Oeffnen(const QString& key)
    {
        t->Verwaltung()->LokSteuern(key);
        return t->Fahrpultfenster(key);
    }
    colFahrpulte* Satz() const { return t->Verwaltung()->Fahrpulte(); }
    void Aufraeumen() const { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void Ticks(int n) const
    {
        for (int i = 0; i < n; ++i)
            t->haupt->timZentral()->Tick();
    }

private Q_SLOTS:
    void init() { t = std::make_unique<clsLokFensterTestbett>(); }
    void cleanup() { t.reset(); }

    void schliessfeld()
    {
        clsLok* lok = t->Lok(QStringLiteral("L1"), 3);
        t->Lok(QStringLiteral("L2"), 4);
        QPointer<frmFahrpult> f = Oeffnen(QStringLiteral("L1"));
        QVERIFY(f);
        QVERIFY(Oeffnen(QStringLiteral("L2")));
        QPointer<clsFahrpult> pult = Satz()->Item(QStringLiteral("L1"));
        QVERIFY(f->close());
        QCOMPARE(Satz()->Schluessel(), QStringList{"L2"});
        Aufraeumen();
        QVERIFY(!f);
        QVERIFY(!pult);
        QVERIFY(!t->haupt->Arbeitsbereich()->subWindowList().contains(f.data()));
        // The locomotive is followed no more.
        lok->setSollSpeed(5);
        lok->setF1(true);
        // Asked for again: a new window.
        frmFahrpult* neu = Oeffnen(QStringLiteral("L1"));
        QVERIFY(neu);
        QCOMPARE(neu->updSpeed->value(), 5);
        QCOMPARE(Satz()->Schluessel(), (QStringList{"L2", "L1"}));
        QCOMPARE(t->Anzahl<frmFahrpult>(), 2);
    }

    void platzMachen()
    {
        // At the limit the least recently used throttle goes, and its
        // locomotive goes on without it.
        t->App()->Settings()->setFahrpulte(2);
        clsLok* eins = t->Lok(QStringLiteral("L1"), 3);
        t->Lok(QStringLiteral("L2"), 4);
        t->Lok(QStringLiteral("L3"), 5);
        QPointer<frmFahrpult> f1 = Oeffnen(QStringLiteral("L1"));
        QPointer<frmFahrpult> f2 = Oeffnen(QStringLiteral("L2"));
        QPointer<clsFahrpult> p1 = Satz()->Item(QStringLiteral("L1"));
        f2->cmdStop->click();
        QPointer<frmFahrpult> f3 = Oeffnen(QStringLiteral("L3"));
        QVERIFY(f3);
        Aufraeumen();
        QVERIFY(!f1 && !p1);
        QVERIFY(f2);
        QCOMPARE(Satz()->Schluessel(), (QStringList{"L2", "L3"}));
        eins->setSollSpeed(4);
        eins->setRichtung(true);
        Ticks(8);
        // Now the throttle of L3 was never used: it makes room.
        QPointer<frmFahrpult> wieder = Oeffnen(QStringLiteral("L1"));
        Aufraeumen();
        QVERIFY(wieder && f2 && !f3);
        QCOMPARE(Satz()->Schluessel(), (QStringList{"L2", "L1"}));
    }

    void zweiterDurchlauf()
    {
        // Limit 1 and the open locomotive asked for: its throttle closes and
        // a new one opens under the same key; the old one's late disposal
        // takes nothing of the new one.
        t->App()->Settings()->setFahrpulte(1);
        t->Lok(QStringLiteral("L1"), 3);
        QPointer<frmFahrpult> alt = Oeffnen(QStringLiteral("L1"));
        QPointer<clsFahrpult> altesPult = Satz()->Item(QStringLiteral("L1"));
        QPointer<frmFahrpult> neu = Oeffnen(QStringLiteral("L1"));
        QVERIFY(neu && neu != alt);
        QPointer<clsFahrpult> pult = Satz()->Item(QStringLiteral("L1"));
        QVERIFY(pult && pult != altesPult);
        Aufraeumen();
        QVERIFY(!alt && !altesPult);
        QCOMPARE(Satz()->Item(QStringLiteral("L1")), pult.data());
        QCOMPARE(neu->ParentClass(), pult.data());

        // Hidden twice over, as the window's unload does: no harm.
        pult->HideFahrpult();
        QVERIFY(pult);
        pult->HideFahrpult();
        QCOMPARE(Satz()->Count(), 0);
        Aufraeumen();
        QVERIFY(!pult && !neu);
        QVERIFY(Oeffnen(QStringLiteral("L1")));
    }

    void lokGeloescht()
    {
        clsLok* a = t->Lok(QStringLiteral("L1"), 3);
        t->Lok(QStringLiteral("L2"), 3);
        t->Lok(QStringLiteral("L3"), 6);
        a->setBeschleuigung(2);
        QPointer<frmFahrpult> fa = Oeffnen(QStringLiteral("L1"));
        QPointer<frmFahrpult> fb = Oeffnen(QStringLiteral("L2"));
        QPointer<frmFahrpult> fc = Oeffnen(QStringLiteral("L3"));
        fa->updSpeed->setValue(6);

        // Deleted from the list window: refused while it ramps; stopped, it
        // goes, its throttle closes, the other one on the address drives on.
        t->Verwaltung()->ShowLokVW();
        frmLokverwaltung* liste = t->Liste();
        liste->lvwLoks->setCurrentItem(liste->Zeilenelement(QStringLiteral("L1")));
        liste->cmdVerwerfen->click();
        QCOMPARE(t->Loks()->Count(), 3);
        QVERIFY(fa);
        fa->updSpeed->setValue(0);
        for (int i = 0; i < 100 && a->IstSpeed() > 0; ++i)
            Ticks(1);
        QCOMPARE(a->IstSpeed(), qint16(0));
        t->dialoge->Antworte(clsDialoge::Ja);
        liste->cmdVerwerfen->click();
        QCOMPARE(t->Loks()->Count(), 2);
        QCOMPARE(Satz()->Schluessel(), (QStringList{"L2", "L3"}));
        Aufraeumen();
        QVERIFY(!fa);
        Ticks(10);
        fb->cmdF[0]->click();
        fb->updSpeed->setValue(3);
        QCOMPARE(fb->lblFahrstufe->text(), QStringLiteral("3 "));

        // The roster emptied (another locomotive file): every throttle
        // closes.
        t->Verwaltung()->Leeren();
        QCOMPARE(Satz()->Count(), 0);
        Aufraeumen();
        QVERIFY(!fb && !fc);
        QCOMPARE(t->Anzahl<frmFahrpult>(), 0);
        Ticks(10);
        t->Verwaltung()->LokSteuern(QStringLiteral("L2"));
        QCOMPARE(Satz()->Count(), 0);
    }

    void fensterOhneEntladen()
    {
        // The window goes by itself (its owner went): the throttle leaves
        // the set.
        t->Lok(QStringLiteral("L1"), 3);
        t->Lok(QStringLiteral("L2"), 4);
        delete Oeffnen(QStringLiteral("L1"));
        QVERIFY(Oeffnen(QStringLiteral("L2")));
        QCOMPARE(Satz()->Schluessel(), QStringList{"L2"});
        QVERIFY(Oeffnen(QStringLiteral("L1")));
    }

    void programmEnde()
    {
        // Throttles open when the program's objects go, twice, and when
        // the locomotive manager is replaced.
        t->Lok(QStringLiteral("L1"), 3);
        QVERIFY(Oeffnen(QStringLiteral("L1")));
        t->Neustart();
        QCOMPARE(t->Anzahl<frmFahrpult>(), 0);
        t->Lok(QStringLiteral("L1"), 3);
        t->Lok(QStringLiteral("L2"), 3);
        QVERIFY(Oeffnen(QStringLiteral("L1")));
        QVERIFY(Oeffnen(QStringLiteral("L2")));
        t->App()->setLokomotiven(std::make_unique<clsLokomotiven>());
        QCOMPARE(t->Anzahl<frmFahrpult>(), 0);
        t->Lok(QStringLiteral("L3"), 3);
        QVERIFY(Oeffnen(QStringLiteral("L3")));
        t->Neustart();
        QCOMPARE(t->Anzahl<frmFahrpult>(), 0);
    }
};

RALVENTO_TEST_MAIN(tst_FahrpultSchliessen)
#include "tst_FahrpultSchliessen.moc"
