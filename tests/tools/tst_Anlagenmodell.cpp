// The layout model of the simulated command stations (clsSimAnlage): a
// train runs where the track and the turnouts lead it, with its
// locomotive's momentum; contacts report whatever covers them, either way;
// a signal passed at stop, a turnout moved under a train, a trailing
// turnout lying against the train, a buffer stop and two trains meeting are
// findings. The stations drive it from their bytes.
#include "Testumgebung.h"
#include "clsTestAnwendung.h"
#include "clsTestGleisplan.h"

#include "diagram/clsGleisbild.h"
#include "tools/zentrale/clsSimAnlage.h"
#include "tools/zentrale/clsSimAnlagenbau.h"
#include "tools/zentrale/clsSimIntellibox.h"
#include "tools/zentrale/clsSimMaerklin.h"

#include <QSet>

#include <memory>

// The layout model (clsSimAnlage) on a small diagram laid out with the
// fixture builder and read by clsSimAnlagenbau:
//
//   row 0:  .   .    .    .     28   24:K3  24    32
//   row 1:  32  24:K1 24:K2 130:S 4:W 24:K4  24    24   32
//
// S (address 20) is for trains running right; W (address 10) lies straight
// on red and leads up to K3 on green. Contacts 1 to 4.
class tst_Anlagenmodell : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<clsTestGleisplan> m_plan;
    std::unique_ptr<clsSimAnlage> anlage;

    static constexpr int Bild = 1;

    // Time on in steps of a tenth of a second, each followed by a read of
    // module 1; the contacts newly reported, in order.
    QList<int> Fahren(qint64 ms, QList<int>* belegt = nullptr)
    {
        QList<int> gesehen;
        QSet<int> vorher;
        for (qint64 t = 0; t < ms; t += 100) {
            anlage->Fortschreiten(100);
            const QPair<int, int> werte = anlage->Lesen(1);
            QSet<int> jetzt;
            for (int bit = 0; bit < 16; ++bit)
                if (((bit < 8 ? werte.first : werte.second) & (0x80 >> (bit % 8))) != 0)
                    jetzt.insert(bit + 1);
            for (int k = 1; k <= 16; ++k)
                if (jetzt.contains(k) && !vorher.contains(k))
                    gesehen << k;
            vorher = jetzt;
        }
        if (belegt) {
            belegt->clear();
            for (int k = 1; k <= 16; ++k)
                if (anlage->KontaktBelegt(k))
                    *belegt << k;
        }
        return gesehen;
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<clsTestAnwendung>();
        m_plan = std::make_unique<clsTestGleisplan>(*m_app);
        clsGleisbild* gb = m_plan->Gleisbild(QStringLiteral(
            ".  .       .       .      28   24:K3  24   32\n"
            "32 24:K1   24:K2   130:S  4:W  24:K4  24   24  32\n"
            "S: typ=0 adresse=20\nW: adresse=10 lage=0\n"
            "K1: kontakt=1/1\nK2: kontakt=1/2\nK3: kontakt=1/3\nK4: kontakt=1/4"));
        gb->setIDNummer(Bild);
        anlage = clsSimAnlagenbau::Anlage(m_app->Anwendung());
        anlage->setLok(3, clsSimAnlage::LokAusTabelle(3, 4, 8, 10, 160, 1));
        anlage->setLok(4, clsSimAnlage::LokAusTabelle(3, 4, 8, 10, 160, 1));
    }
    void cleanup()
    {
        anlage.reset();
        m_plan.reset();
        m_app.reset();
    }

    // The builder reads the cells, their drives, signals, contacts, and the
    // positions the diagram shows.
    void gebaut()
    {
        const clsSimAnlage::Zelle* w = anlage->ZelleBei(Bild, 4, 1);
        QVERIFY(w);
        QCOMPARE(w->typ, 4);
        QCOMPARE(w->weiche, 10);
        QCOMPARE(anlage->ZelleBei(Bild, 3, 1)->signal, 20);
        QCOMPARE(anlage->ZelleBei(Bild, 5, 0)->kontakt, 3);
        QVERIFY(!anlage->ZelleBei(Bild, 0, 0));
        QCOMPARE(clsSimAnlagenbau::Gleisbildlagen(m_app->Anwendung()).value(10), 0);
    }

    // One train on the layout, run at step 6 for a while: the contacts it
    // passes (reported once each as it comes onto them), where it stands
    // and what a real layout would suffer.
    void fahrten_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("richtung");
        QTest::addColumn<int>("weiche");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QList<int>>("kontakte");
        QTest::addColumn<QString>("befund");
        QTest::newRow("geradeaus bei Fahrt") << 2 << 1 << 1 << 0 << 1 << QList<int>{2, 4} << QStringLiteral("Prellbock");
        QTest::newRow("in den Abzweig") << 2 << 1 << 1 << 1 << 1 << QList<int>{2, 3} << QStringLiteral("Prellbock");
        QTest::newRow("Signal bei Halt") << 2 << 1 << 1 << 0 << 0 << QList<int>{2, 4}
                                         << QStringLiteral("Lok 3 fährt an Signal 20 bei Hp0 vorbei");
        QTest::newRow("Signal gilt nur in seiner Richtung") << 6 << 1 << 3 << 0 << 0 << QList<int>{4, 2, 1}
                                                            << QStringLiteral("Prellbock");
        QTest::newRow("gegen die Weiche") << 5 << 0 << 3 << 0 << 1 << QList<int>{3}
                                          << QStringLiteral("Lok 3 entgleist: die Weiche 10 liegt gegen den Zug");
        QTest::newRow("aus dem Abzweig") << 5 << 0 << 3 << 1 << 1 << QList<int>{3, 2, 1}
                                         << QStringLiteral("Prellbock");
    }
    void fahrten()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, richtung);
        QFETCH(int, weiche);
        QFETCH(int, signal);
        QFETCH(QList<int>, kontakte);
        QFETCH(QString, befund);
        anlage->setLage(10, weiche);
        anlage->setLage(20, signal);
        QCOMPARE(anlage->ZugSetzen(3, Bild, x, y, richtung, 0.5), QString());
        anlage->Fahrstufe(3, 6);
        QCOMPARE(Fahren(30000), kontakte);
        QVERIFY2(anlage->Befunde().join(QLatin1Char('|')).contains(befund),
                 qPrintable(anlage->Befunde().join(QLatin1Char('|'))));
        // A train that ran into the buffer stop or derailed stands for good.
        QVERIFY(anlage->Entgleist(3));
        QCOMPARE(anlage->Istfahrstufe(3), 0.0);
    }

    // A locomotive told to stop runs on by its momentum: the decoder lowers
    // its step by one each quarter of a second and a quarter more for each
    // unit of the locomotive's own momentum.
    void nachlauf_data()
    {
        QTest::addColumn<int>("verzoegerung");
        QTest::addColumn<double>("zellen");
        QTest::newRow("ohne Verzögerung") << 0 << 0.45;
        QTest::newRow("Verzögerung 1") << 1 << 0.9;
        QTest::newRow("Verzögerung 3") << 3 << 1.8;
    }
    void nachlauf()
    {
        QFETCH(int, verzoegerung);
        QFETCH(double, zellen);
        anlage->setLok(3, clsSimAnlage::LokAusTabelle(3, 4, 8, 10, 160, verzoegerung));
        anlage->setLage(20, 1);
        QCOMPARE(anlage->ZugSetzen(3, Bild, 1, 1, 1, 0.5), QString());
        anlage->Fahrstufe(3, 6);
        Fahren(8000);
        QCOMPARE(anlage->Istfahrstufe(3), 6.0);
        const double beimHalt = anlage->Gefahren(3);
        anlage->Fahrstufe(3, 0);
        Fahren(500);
        QVERIFY(anlage->Istfahrstufe(3) > 0);
        Fahren(20000);
        QCOMPARE(anlage->Istfahrstufe(3), 0.0);
        QVERIFY2(qAbs(anlage->Gefahren(3) - beimHalt - zellen) < 0.05,
                 qPrintable(QString::number(anlage->Gefahren(3) - beimHalt)));
        // Without track power it stops at once, and goes on with power.
        anlage->Fahrstufe(3, 6);
        Fahren(2000);
        anlage->setStrom(false);
        const double stromlos = anlage->Gefahren(3);
        Fahren(2000);
        QCOMPARE(anlage->Gefahren(3), stromlos);
        anlage->setStrom(true);
        Fahren(1000);
        QVERIFY(anlage->Gefahren(3) > stromlos);
    }

    // A contact reports whenever a part of a train is over it, whichever way
    // the train runs: the train runs over K4 and back; a contact passed
    // between two reads is reported at the next read all the same.
    void kontaktBeideRichtungen()
    {
        anlage->setLage(20, 1);
        QCOMPARE(anlage->ZugSetzen(3, Bild, 3, 1, 1, 0.5), QString());
        anlage->Fahrstufe(3, 6);
        QList<int> belegt;
        QCOMPARE(Fahren(5000, &belegt), QList<int>{4});
        QCOMPARE(belegt, QList<int>{4});
        Fahren(2000, &belegt);
        QCOMPARE(belegt, QList<int>{});
        // Turned: back over K4 and K2.
        anlage->Richtungswechsel(3);
        anlage->Fahrstufe(3, 6);
        QCOMPARE(Fahren(8000), (QList<int>{4, 2}));
        QVERIFY(anlage->Befunde().isEmpty());
        // Over K1 and into the buffer stop between two reads: K1 was
        // occupied, and is reported once.
        anlage->Fortschreiten(5000);
        QVERIFY(!anlage->KontaktBelegt(1));
        QCOMPARE(anlage->Lesen(1).first, 0x80);
        QCOMPARE(anlage->Lesen(1).first, 0);
        QVERIFY(anlage->Befunde().join(QLatin1Char('|')).contains(QStringLiteral("Prellbock")));
    }

    // Two trains: a turnout moved under one is a finding, and so is the
    // other running into it.
    void weicheUndZusammenstoss()
    {
        anlage->setLage(20, 1);
        QCOMPARE(anlage->ZugSetzen(4, Bild, 4, 1, 1, 1), QString());
        QCOMPARE(anlage->ZugSetzen(3, Bild, 1, 1, 1, 1), QString());
        QVERIFY(!anlage->ZugSetzen(5, Bild, 3, 1, 1, 1).isEmpty());
        anlage->Schalten(10, 0);
        QVERIFY(anlage->Befunde().isEmpty());
        anlage->Schalten(10, 1);
        QCOMPARE(anlage->Befunde(), QStringList{QStringLiteral("Weiche 10 unter Lok 4 gestellt")});
        anlage->Fahrstufe(3, 6);
        Fahren(10000);
        QCOMPARE(anlage->Befunde().size(), 2);
        QVERIFY(anlage->Entgleist(3) && anlage->Entgleist(4));
        QVERIFY2(anlage->Befunde().last().startsWith(QStringLiteral("Lok 3 stößt bei Gleisbild1 (3,1) mit Lok 4 zusammen")),
                 qPrintable(anlage->Befunde().last()));
    }

    // The stations drive the layout from the bytes on the wire: the
    // Märklin interface at once, the Intellibox one switching command a
    // second; a read reports the contacts the trains occupy.
    void stationen()
    {
        clsSimIntellibox ib;
        ib.setAnlage(clsSimAnlagenbau::Anlage(m_app->Anwendung()));
        QVERIFY(ib.Strom());
        for (const char* befehl : {"x\x90\x0a\xc0", "x\x90\x14\xc0"})
            for (int i = 0; i < 4; ++i)
                ib.Empfangen(quint8(befehl[i]));
        const auto lage = [](clsSimulatorPersoenlichkeit& s, int adresse) {
            int l = -1;
            s.MitAnlage([&](clsSimAnlage& a) { l = a.Lage(adresse); });
            return l;
        };
        ib.Fortschreiten(10);
        QCOMPARE(lage(ib, 10), 1);
        QCOMPARE(lage(ib, 20), 0);
        ib.Fortschreiten(980);
        QCOMPARE(lage(ib, 20), 0);
        ib.Fortschreiten(20);
        QCOMPARE(lage(ib, 20), 1);
        QCOMPARE(ib.Weichenlage(20), 1);
        // The Intellibox's own stop key switches the layout's power off: its
        // train stands until the go key switches it on again.
        const auto gefahren = [&ib] {
            double zellen = 0;
            ib.MitAnlage([&](clsSimAnlage& a) { zellen = a.Gefahren(3); });
            return zellen;
        };
        ib.MitAnlage([](clsSimAnlage& a) {
            a.setLok(3, clsSimAnlage::LokAusTabelle(3, 4, 8, 10, 160, 0));
            QCOMPARE(a.ZugSetzen(3, Bild, 2, 1, 1, 0.5), QString());
        });
        for (quint8 b : {quint8('x'), quint8(0x80), quint8(3), quint8(0), quint8(27), quint8(0x20)})
            ib.Empfangen(b);
        ib.Fortschreiten(2000);
        const double vorStop = gefahren();
        QVERIFY(vorStop > 0);
        ib.Taste(false);
        ib.Fortschreiten(3000);
        QCOMPARE(gefahren(), vorStop);
        ib.Taste(true);
        ib.Fortschreiten(2000);
        QVERIFY(gefahren() > vorStop);

        clsSimMaerklin m;
        m.setAnlage(clsSimAnlagenbau::Anlage(m_app->Anwendung()));
        m.MitAnlage([](clsSimAnlage& a) {
            a.setLok(3, clsSimAnlage::LokAusTabelle(3, 4, 8, 10, 160, 0));
            a.setLage(20, 1);
            QCOMPARE(a.ZugSetzen(3, Bild, 3, 1, 1, 0.5), QString());
        });
        for (quint8 b : {quint8(6 | 16), quint8(3)})
            m.Empfangen(b);
        QCOMPARE(m.Empfangen(193), QByteArray(2, '\0'));
        m.Fortschreiten(5000);
        QCOMPARE(m.Empfangen(193), QByteArray("\x10\0", 2));
        QCOMPARE(m.Lesungen(), 2);
        // STOP: nothing moves until GO.
        m.Empfangen(97);
        m.Fortschreiten(3000);
        QCOMPARE(m.Empfangen(193), QByteArray("\x10\0", 2));
        m.Empfangen(96);
        m.Fortschreiten(3000);
        QCOMPARE(m.Empfangen(193), QByteArray(2, '\0'));
    }
};

RALVENTO_TEST_MAIN(tst_Anlagenmodell)
#include "tst_Anlagenmodell.moc"
