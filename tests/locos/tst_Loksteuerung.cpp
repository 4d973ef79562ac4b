// The locomotive address registry: several locomotives on one address with
// their branch of the project tree, a state copied into all of them with one
// command, a state the command station reported (copied, nothing sent), a
// command for an address nobody uses, and steps out of range.

#include "Testumgebung.h"
#include "tests/locos/LokTestbett.h"

#include "app/modVantrel.h"
#include "locos/colLokadressen.h"

#include <QSignalSpy>

#include <memory>

class tst_Loksteuerung : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsLokTestbett> t;

    clsTestProjektbaum::Knoten Knoten(const QString& key) const { return t->baum->Knoten_.value(key); }

private Q_SLOTS:
    void init() { t = std::make_unique<clsLokTestbett>(); }
    void cleanup() { t.reset(); }

    void zweiLoksAufEinerAdresse()
    {
        clsLok* a = t->Lok(QStringLiteral("L1"), 3);
        a->setLoknummer(QStringLiteral("218 001"));
        // The tree node takes the running number the locomotive has when it
        // registers.
        a->setAdresse(3);
        clsLok* b = t->Lok(QStringLiteral("L2"), 3);
        clsLokadresse* eintrag = t->Register()->Lokadressen()->Item(QStringLiteral("L3"));
        QVERIFY(eintrag);
        QCOMPARE(eintrag->Key(), QStringLiteral("L3"));
        QCOMPARE(eintrag->SteuerungLoks()->Objekte(), (QList<clsLok*>{a, b}));

        const auto loks = Knoten(QStringLiteral("Loks"));
        QCOMPARE(loks.eltern, QStringLiteral("Anlage"));
        QCOMPARE(loks.text, QStringLiteral("Lokadressen"));
        QCOMPARE(loks.bild, QStringLiteral("LAdr"));
        QVERIFY(!loks.offen && loks.sortiert);
        auto adresse = Knoten(QStringLiteral("L0003"));
        QCOMPARE(adresse.eltern, QStringLiteral("Loks"));
        QCOMPARE(adresse.text, QStringLiteral("Adr:    3"));
        QCOMPARE(adresse.bild, QStringLiteral("ADip"));
        QVERIFY(adresse.fett && !adresse.offen && adresse.sortiert);
        QCOMPARE(t->baum->Kinder(QStringLiteral("L0003")), (QStringList{"L1", "L2"}));
        QCOMPARE(Knoten(QStringLiteral("L1")).text, QStringLiteral("218 001"));
        QCOMPARE(Knoten(QStringLiteral("L2")).text, QStringLiteral("Nr L2"));
        QCOMPARE(Knoten(QStringLiteral("L2")).bild, QStringLiteral("Lok"));

        QVERIFY(t->Register()->Austragen(3, a));
        adresse = Knoten(QStringLiteral("L0003"));
        QCOMPARE(adresse.bild, QStringLiteral("Dip"));
        QVERIFY(!adresse.fett);
        QCOMPARE(t->baum->Kinder(QStringLiteral("L0003")), QStringList{"L2"});
        QVERIFY(t->Register()->Austragen(3, b));
        QVERIFY(!t->baum->KnotenVorhanden(QStringLiteral("L0003")));
        QVERIFY(t->baum->KnotenVorhanden(QStringLiteral("Loks")));
        QVERIFY(eintrag == t->Register()->Lokadressen()->Item(QStringLiteral("L3")));
        QCOMPARE(eintrag->SteuerungLoks()->Count(), 0);

        // Taking out what is not there is refused and changes nothing.
        QVERIFY(!t->Register()->Austragen(3, b));
        QVERIFY(!t->Register()->Austragen(99, b));
    }

    void adressknoten_data()
    {
        QTest::addColumn<int>("adresse");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("12") << 12 << "L0012" << "Adr:   12";
        QTest::newRow("3") << 3 << "L0003" << "Adr:    3";
        QTest::newRow("255") << 255 << "L0255" << "Adr:  255";
        QTest::newRow("12345") << 12345 << "L12345" << "Adr: 2345";
    }
    void adressknoten()
    {
        QFETCH(int, adresse);
        QFETCH(QString, key);
        QFETCH(QString, text);
        t->Lok(QStringLiteral("L1"), qint16(adresse));
        QVERIFY(t->Register()->Lokadressen()->Item(QStringLiteral("L") + QString::number(adresse)));
        QCOMPARE(Knoten(key).text, text);
        QCOMPARE(Knoten(key).bild, QStringLiteral("Dip"));
        QCOMPARE(t->baum->Elternknoten(QStringLiteral("L1")), key);
    }

    void ohneProjektbaum()
    {
        // Without a tree the registry works all the same.
        t->baum.reset();
        QVERIFY(!modVantrel::ProjektBaum());
        clsLok* a = t->Lok(QStringLiteral("L1"), 4);
        QVERIFY(t->Register()->Eingetragen(4, a));
        a->setSollSpeed(3);
        QCOMPARE(t->Befehle(), QStringList{"4,3,0,0,0,1"});
        QVERIFY(t->Register()->Austragen(4, a));
    }

    void funktionAufBeiden()
    {
        clsLok* a = t->Lok(QStringLiteral("L1"), 3);
        clsLok* b = t->Lok(QStringLiteral("L2"), 3);
        a->setSollSpeed(4);
        // The copy set the second one's actual step as well; the change of
        // both went out as one command.
        QCOMPARE(b->IstSpeed(), qint16(4));
        QCOMPARE(t->Befehle(), QStringList{"3,4,0,0,0,1"});
        t->Leeren();
        QSignalSpy fa(a, &clsLok::StatusF2);
        QSignalSpy fb(b, &clsLok::StatusF2);
        t->Register()->Steuern(3, a->IstSpeed(), a->Richtung(), a->Funktion(), a->F1(), true, a->F3(), a->F4(), false);
        QVERIFY(a->F2() && b->F2());
        QCOMPARE(fa.size(), 1);
        QCOMPARE(fb.size(), 1);
        QCOMPARE(t->Befehle(), QStringList{"3,4,0,0,2,1"});
    }

    void richtungswechselInDerKopie()
    {
        // A command from outside (a throttle's stop) reaches a braking
        // locomotive that waits to change its direction: it changes it at
        // step 0 inside the copy, and the one command that goes out carries
        // the new direction, not the old one the caller gave.
        clsLok* lok = t->Lok(QStringLiteral("L1"), 3, 3, 14, 1);
        lok->setSollSpeed(3);
        t->Ticks(1);
        QCOMPARE(lok->IstSpeed(), qint16(3));
        lok->setSollRichtungWechseln(true);
        t->Leeren();
        QSignalSpy wechsel(lok, &clsLok::Richtungswechsel);
        t->Register()->Steuern(3, 0, false, false, false, false, false, false, false);
        QVERIFY(lok->Richtung());
        QVERIFY(!lok->SollRichtungWechseln());
        QCOMPARE(wechsel.last().at(0).toBool(), true);
        QCOMPARE(t->Befehle(), QStringList{"3,0,1,0,0,1"});
        QCOMPARE(t->Rampe()->Count(), 0);
    }

    void rueckmeldung()
    {
        // A state the command station reported: target and actual step on
        // both, their events, no command and no ramp.
        clsLok* a = t->Lok(QStringLiteral("L1"), 3, 2, 14, 3);
        clsLok* b = t->Lok(QStringLiteral("L2"), 3);
        QSignalSpy ga(a, &clsLok::Geschwindigkeit);
        QSignalSpy rb(b, &clsLok::Richtungswechsel);
        QSignalSpy f3b(b, &clsLok::StatusF3);
        t->Register()->Steuern(3, 7, true, true, false, false, true, false, true);
        for (clsLok* lok : {a, b}) {
            QCOMPARE(lok->SollSpeed(), qint16(7));
            QCOMPARE(lok->IstSpeed(), qint16(7));
            QVERIFY(lok->Richtung() && lok->Funktion() && lok->F3() && !lok->F1());
            QVERIFY(!lok->Syncronisieren());
        }
        QVERIFY(!ga.isEmpty());
        QCOMPARE(ga.last(), (QList<QVariant>{qint16(7), qint16(7)}));
        QCOMPARE(rb.size(), 1);
        QCOMPARE(f3b.size(), 1);
        QVERIFY(t->Befehle().isEmpty());
        QCOMPARE(t->Rampe()->Count(), 0);
        t->Ticks(20);
        QVERIFY(t->Befehle().isEmpty());

        // A locomotive whose ramp runs idles at the reported step.
        a->setSollSpeed(12);
        t->Ticks(1);
        QVERIFY(!t->Befehle().isEmpty());
        t->Leeren();
        t->Register()->Steuern(3, 9, true, true, false, false, false, false, true);
        QCOMPARE(a->SollSpeed(), qint16(9));
        t->Ticks(20);
        QVERIFY(t->Befehle().isEmpty());
        QCOMPARE(a->IstSpeed(), qint16(9));
    }

    void niemandAufDerAdresse()
    {
        t->Lok(QStringLiteral("L1"), 3);
        t->Register()->Steuern(12, 5, true, false, true, false, false, true, false);
        QCOMPARE(t->Befehle(), QStringList{"12,5,1,0,9,1"});
        // A report for it changes nothing and sends nothing.
        t->Leeren();
        t->Register()->Steuern(12, 5, true, false, true, false, false, true, true);
        QVERIFY(t->Befehle().isEmpty());
    }

    void stufeImBereich_data()
    {
        QTest::addColumn<int>("stufe");
        QTest::addColumn<bool>("feedback");
        QTest::addColumn<int>("erwartet");
        QTest::newRow("15 (Richtungswechsel des Interfaces)") << 15 << false << 14;
        QTest::newRow("17 mit Licht wäre ein Weichenbefehl") << 17 << false << 14;
        QTest::newRow("96 wäre Go") << 96 << false << 14;
        QTest::newRow("negativ") << -2 << false << 0;
        QTest::newRow("14") << 14 << false << 14;
        QTest::newRow("gemeldet 126") << 126 << true << 14;
        QTest::newRow("gemeldet negativ") << -1 << true << 0;
    }
    void stufeImBereich()
    {
        // No step outside 0 .. 14 reaches the device or a record.
        QFETCH(int, stufe);
        QFETCH(bool, feedback);
        QFETCH(int, erwartet);
        clsLok* lok = t->Lok(QStringLiteral("L1"), 3);
        lok->setFunktion(true);
        t->Register()->Steuern(3, qint16(stufe), false, true, false, false, false, false, feedback);
        QCOMPARE(int(lok->IstSpeed()), erwartet);
        if (feedback) {
            QCOMPARE(int(lok->SollSpeed()), erwartet);
            QVERIFY(t->Befehle().isEmpty());
        } else {
            QCOMPARE(t->Befehle(), QStringList{QStringLiteral("3,%1,0,1,0,1").arg(erwartet)});
        }
    }
};

RALVENTO_TEST_MAIN(tst_Loksteuerung)
#include "tst_Loksteuerung.moc"
