// Testmarke: asan
// The feedback registry: registration by feedback number, occupied and free
// reports with the delayed free report of contact sections on the test
// clock, and the nodes of the project tree.

#include "Testumgebung.h"
#include "clsTestAnwendung.h"
#include "clsTestProjektbaum.h"

#include "app/clsEinstellungsSpeicher.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "automation/clsKontakt.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colFreiMeldungen.h"
#include "comm/colGeraete.h"
#include "comm/colRueckmelenummern.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"

#include <memory>

// Contacts register under a feedback number, Status() plays the incoming report, and Um() moves
// the test clock and lets waiting free reports fall due. No real time passes. The test tree
// records the nodes the registry makes, so they can be checked by key.
class tst_Rueckmelden : public QObject
{
    Q_OBJECT

private:
    // Created before the application and destroyed after it, since contacts change tree nodes when
    // they are registered and when they go.
    std::unique_ptr<clsTestProjektbaum> baum;
    std::unique_ptr<clsTestAnwendung> app;
    clsGleisbild* gb = nullptr;

    clsRueckmelden* R() { return (*app)->Senden()->Rueckmelder(); }

    // Type 1 is a section contact, whose free report is delayed; type 0 is a momentary contact,
    // which is freed at once. Device 0 stands for the default device.
    clsKontakt* Kontakt(int x, int y, int modul, int nr, int typ = 1, int geraet = 0)
    {
        QString key = colElemente::Schluessel(x, y);
        clsElemente* e = gb->Elemente()->Add(key, qint16(24), qint16(x), qint16(y), gb);
        // The values first, then one registration.
        auto neu = std::make_unique<clsKontakt>();
        neu->setKontaktTyp(qint16(typ));
        neu->setModul(qint16(modul));
        neu->setKontaktNr(qint16(nr));
        // The element takes the contact over in the next step, so the plain pointer has to be
        // taken first.
        clsKontakt* k = neu.get();
        e->setKontakt(std::move(neu));
        k->setPClass(e);
        k->setInterfaceNr(qint16(geraet));
        return k;
    }

    // The date is fixed, so the times in the tests differ by their time of day alone.
    static QDateTime Zeit(const QString& hms)
    {
        return QDateTime(QDate(2024, 5, 17), QTime::fromString(hms, QStringLiteral("hh:mm:ss")));
    }

    // Sets the clock first and then checks, because the check compares the due times with the
    // clock. Moving the clock alone frees nothing in these tests.
    void Um(const QString& hms)
    {
        clsUhr::Stellen(Zeit(hms));
        R()->FreiPruefen();
    }

private Q_SLOTS:
    void init()
    {
        {
            const QString a = QStringLiteral("KelmEdit");
            clsEinstellungsSpeicher::Stapel stapel(a);
            for (const QString& abschnitt : clsEinstellungsSpeicher::Abschnitte(a))
                clsEinstellungsSpeicher::Loeschen(a, abschnitt);
        }
        baum = std::make_unique<clsTestProjektbaum>();
        // The root under which the device nodes are hung. ohneBaumwurzel() shows what happens
        // without it.
        baum->KnotenHinzu(QString(), QStringLiteral("Anlage"), QStringLiteral("Projekt"), QString());
        app = std::make_unique<clsTestAnwendung>();
        gb = app->NeuesGleisbild(1234, QStringLiteral("Bahnhof"));
        // All delays in the tests are counted from this start time.
        clsUhr::Stellen(Zeit(QStringLiteral("10:00:00")));
    }

    void cleanup()
    {
        app.reset();
        baum.reset();
        // Gives the clock back, so that the set time does not reach into whatever runs next.
        clsUhr::Freigeben();
    }

    void nummern()
    {
        // The number is (module - 1) * 16 + contact: 1/5 gives 5 and 2/1 gives 17. Module 0 counts
        // as 1, so 0/6 gives 6. 1/0 gives 0 and is left out, which makes three records for four
        // contacts.
        Kontakt(1, 1, 1, 5);
        Kontakt(2, 1, 2, 1);
        Kontakt(3, 1, 0, 6);
        Kontakt(4, 1, 1, 0);
        QCOMPARE(app->Rueckmelder()->Gebunden(5), (QStringList{QStringLiteral("GB1234E001001")}));
        QCOMPARE(app->Rueckmelder()->Gebunden(17), (QStringList{QStringLiteral("GB1234E002001")}));
        QCOMPARE(app->Rueckmelder()->Gebunden(6), (QStringList{QStringLiteral("GB1234E003001")}));
        // A number below 1 is never registered.
        QCOMPARE(R()->Rueckmeldenummern()->Count(), 3);
        // Nobody listens to 33: no record is made.
        R()->Status(33, true);
        R()->Status(33, false);
        QCOMPARE(R()->Rueckmeldenummern()->Count(), 3);
        QCOMPARE(R()->FreiMeldungen()->Count(), 0);
    }

    void momentkontaktSofortFrei()
    {
        // Type 0: the free report takes effect within Status() itself, and no waiting entry is
        // made.
        clsKontakt* k = Kontakt(1, 1, 1, 5, 0);
        R()->Status(5, true);
        QVERIFY(k->Belegt());
        R()->Status(5, false);
        QVERIFY(!k->Belegt());
        QCOMPARE(R()->FreiMeldungen()->Count(), 0);
    }

    void ersterKontaktEntscheidet()
    {
        // Two contacts on 17: both follow, and the first one's type decides
        // whether the free report waits.
        clsKontakt* strecke = Kontakt(1, 1, 2, 1, 1);
        clsKontakt* moment = Kontakt(2, 1, 2, 1, 0);
        R()->Status(17, true);
        QVERIFY(strecke->Belegt() && moment->Belegt());
        R()->Status(17, false);
        QVERIFY(strecke->Belegt() && moment->Belegt());
        // The report came at 10:00:00 and the delay is three seconds, so a second after the due
        // time both are free.
        Um(QStringLiteral("10:00:04"));
        QVERIFY(!strecke->Belegt() && !moment->Belegt());

        // The same pair the other way round: the momentary contact comes first, so the section
        // contact is freed at once too.
        clsKontakt* vorn = Kontakt(3, 1, 1, 9, 0);
        clsKontakt* hinten = Kontakt(4, 1, 1, 9, 1);
        R()->Status(9, true);
        R()->Status(9, false);
        QVERIFY(!vorn->Belegt() && !hinten->Belegt());
    }

    void verzoegerteFreimeldung_data()
    {
        QTest::addColumn<QStringList>("ablauf"); // "hh:mm:ss frei|belegt|pruefen" in order
        // The latest time at which the contact must still be occupied. The column after it holds
        // the time at which it must be free, or nothing if no free report is left waiting.
        QTest::addColumn<QString>("nochBelegt");
        QTest::addColumn<QString>("frei");
        // Due at 10:00:03, yet still occupied at that very second: the clock has to be past the
        // due time, not just reach it.
        QTest::newRow("drei Sekunden")
            << QStringList{"10:00:00 frei"} << QStringLiteral("10:00:03") << QStringLiteral("10:00:04");
        // The second report at 10:00:02 starts the delay again: due at 10:00:05, free at 10:00:06.
        QTest::newRow("neue Freimeldung verschiebt")
            << QStringList{"10:00:00 frei", "10:00:02 frei"} << QStringLiteral("10:00:05")
            << QStringLiteral("10:00:06");
        // The occupied report cancels the waiting free report, so the contact is still occupied
        // long after the first due time.
        QTest::newRow("wieder belegt innerhalb der Frist")
            << QStringList{"10:00:00 frei", "10:00:01 belegt"} << QStringLiteral("10:00:30") << QString();
        // The cancelled report does not come back: the delay runs from the last free report at
        // 10:00:02, not from 10:00:00.
        QTest::newRow("belegt, dann wieder frei")
            << QStringList{"10:00:00 frei", "10:00:01 belegt", "10:00:02 frei"} << QStringLiteral("10:00:05")
            << QStringLiteral("10:00:06");
    }
    void verzoegerteFreimeldung()
    {
        QFETCH(QStringList, ablauf);
        QFETCH(QString, nochBelegt);
        QFETCH(QString, frei);
        clsKontakt* k = Kontakt(1, 1, 1, 5, 1);
        R()->Status(5, true);
        for (const QString& schritt : ablauf) {
            // The clock is set and due reports are handled before the step's own report, as if
            // time had passed between them.
            Um(schritt.section(QLatin1Char(' '), 0, 0));
            // A step ending in "belegt" reports occupied, any other one free. The contact must be
            // occupied after both, since a free report just starts the delay.
            R()->Status(5, schritt.endsWith(QLatin1String("belegt")));
            QVERIFY(k->Belegt());
        }
        // There is one waiting entry per feedback number, so a repeated free report replaces it
        // and does not add a second.
        QVERIFY(R()->FreiMeldungen()->Count() <= 1);
        Um(nochBelegt);
        QVERIFY(k->Belegt());
        if (!frei.isEmpty()) {
            Um(frei);
            QVERIFY(!k->Belegt());
            // Once carried out, the entry is gone and cannot free the contact again after a later
            // occupied report.
            QCOMPARE(R()->FreiMeldungen()->Count(), 0);
        }
    }

    void freimeldezeitAusDenEinstellungen()
    {
        (*app)->Settings()->setFreimeldezeit(1.6f);
        clsKontakt* k = Kontakt(1, 1, 1, 5, 1);
        R()->Status(5, true);
        // The due time is worked out here, from the clock at 10:00:00 and the delay set above.
        R()->Status(5, false);
        // 1.6 seconds are two whole seconds.
        QCOMPARE(R()->FreiMeldungen()->Item(QStringLiteral("FM5"))->MeldeZeit(), Zeit(QStringLiteral("10:00:02")));
        Um(QStringLiteral("10:00:02"));
        // As with the default delay, the contact is still occupied at the due second and free one
        // second later.
        QVERIFY(k->Belegt());
        Um(QStringLiteral("10:00:03"));
        QVERIFY(!k->Belegt());
    }

    void baumknoten()
    {
        // Module 2, contact 1 is number 17. One registration builds the whole branch: Anlage,
        // Gerät0, Rückmelder0, RM0017 and below it the contact.
        clsKontakt* a = Kontakt(4, 5, 2, 1, 1);
        // Without configured devices the contact's device is the default
        // device 0.
        QCOMPARE(baum->Knoten_.value(QStringLiteral("Gerät0")).text, QStringLiteral("Defaultgerät"));
        QCOMPARE(baum->Knoten_.value(QStringLiteral("Gerät0")).eltern, QStringLiteral("Anlage"));
        QVERIFY(baum->Knoten_.value(QStringLiteral("Gerät0")).offen);
        const clsTestProjektbaum::Knoten ordner = baum->Knoten_.value(QStringLiteral("Rückmelder0"));
        QCOMPARE(ordner.eltern, QStringLiteral("Gerät0"));
        QCOMPARE(ordner.text, QStringLiteral("Rückmelder"));
        QCOMPARE(ordner.bild, QStringLiteral("S88"));
        QVERIFY(!ordner.offen && ordner.sortiert);
        clsTestProjektbaum::Knoten nummer = baum->Knoten_.value(QStringLiteral("RM0017"));
        QCOMPARE(nummer.eltern, QStringLiteral("Rückmelder0"));
        QCOMPARE(nummer.text, QStringLiteral("Kontakt:   2/ 1"));
        QCOMPARE(nummer.bild, QStringLiteral("RAdr"));
        QVERIFY(!nummer.fett && !nummer.offen && nummer.sortiert);
        const clsTestProjektbaum::Knoten kontakt = baum->Knoten_.value(QStringLiteral("GB1234E004005"));
        QCOMPARE(kontakt.eltern, QStringLiteral("RM0017"));
        QCOMPARE(kontakt.text, QStringLiteral("Bahnhof X:4 Y:5"));
        QCOMPARE(kontakt.bild, QStringLiteral("Kontakt"));

        // A second contact on 17 gets its own node with the picture for type 0. The shared number
        // node turns bold, opens and changes its picture to show that it is used more than once.
        clsKontakt* b = Kontakt(6, 5, 2, 1, 0);
        QCOMPARE(baum->Knoten_.value(QStringLiteral("GB1234E006005")).bild, QStringLiteral("Impuls"));
        nummer = baum->Knoten_.value(QStringLiteral("RM0017"));
        QCOMPARE(nummer.bild, QStringLiteral("ARAdr"));
        QVERIFY(nummer.fett && nummer.offen);

        // Taking the contact from its element also ends its registration. b must not be used after
        // this; the number node goes back to its look for a single contact.
        b->PClass()->setKontakt(nullptr);
        QVERIFY(!baum->KnotenVorhanden(QStringLiteral("GB1234E006005")));
        nummer = baum->Knoten_.value(QStringLiteral("RM0017"));
        QCOMPARE(nummer.bild, QStringLiteral("RAdr"));
        QVERIFY(!nummer.fett && !nummer.offen);

        // The last contact goes: its node goes, the record stays and later
        // reports change nothing.
        a->PClass()->setKontakt(nullptr);
        QVERIFY(!baum->KnotenVorhanden(QStringLiteral("RM0017")));
        // The record under "RAN17" is kept with an empty list, so a later report finds a record
        // but no first contact whose type could decide about the delay.
        QVERIFY(R()->Rueckmeldenummern()->Item(QStringLiteral("RAN17")));
        QCOMPARE(R()->Rueckmeldenummern()->Item(QStringLiteral("RAN17"))->Rueckmelderliste()->Count(), 0);
        R()->Status(17, false);
        R()->Status(17, true);
        QCOMPARE(R()->FreiMeldungen()->Count(), 0);
    }

    void knotentexte_data()
    {
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "RM0001" << "Kontakt:   1/ 1";
        QTest::newRow("16") << 16 << "RM0016" << "Kontakt:   1/16";
        QTest::newRow("17") << 17 << "RM0017" << "Kontakt:   2/ 1";
        // (500 - 1) / 16 + 1 = 32 and 499 % 16 + 1 = 4. The text pads the module to three places
        // and the contact to two.
        QTest::newRow("500") << 500 << "RM0500" << "Kontakt:  32/ 4";
        // The key is padded to four digits but not cut, so a five-digit number stays whole.
        QTest::newRow("12345") << 12345 << "RM12345" << "Kontakt: 772/ 9";
    }
    void knotentexte()
    {
        QFETCH(int, nummer);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QCOMPARE(clsRueckmelden::NummerKey(nummer), key);
        QCOMPARE(clsRueckmelden::NummerText(nummer), text);
    }

    void zweiterKontaktAnderesGeraet()
    {
        colGeraete* geraete = (*app)->Senden()->Geraete();
        // With configured devices, the contacts below can name 17 and 23 instead of falling to the
        // default device.
        for (int nr : {17, 23}) {
            clsGeraet* g = geraete->Add(colGeraete::SchluesselVon(nr));
            g->setIndex(nr);
            g->setBezeichnung(QStringLiteral("G%1").arg(nr));
        }
        Kontakt(1, 1, 1, 5, 1, 17);
        // The same feedback number 5 on another device. Numbers are not kept apart by device, so
        // both contacts share one record and one node.
        clsKontakt* b = Kontakt(2, 1, 1, 5, 1, 23);
        // Hung under the number node that stands below the first device.
        QCOMPARE(baum->Knoten_.value(QStringLiteral("RM0005")).eltern, QStringLiteral("Rückmelder17"));
        QCOMPARE(baum->Knoten_.value(QStringLiteral("GB1234E002001")).eltern, QStringLiteral("RM0005"));
        QVERIFY(!baum->KnotenVorhanden(QStringLiteral("Gerät23")));
        // Just the place in the tree follows the first device; the contact keeps its own device
        // number.
        QCOMPARE(b->InterfaceNr(), qint16(23));
        QCOMPARE(baum->Knoten_.value(QStringLiteral("RM0005")).bild, QStringLiteral("ARAdr"));
    }

    void ohneBaumwurzel()
    {
        // No root "Anlage": the number node is left out, the registration
        // stands.
        baum->KnotenEntfernen(QStringLiteral("Anlage"));
        Kontakt(1, 1, 1, 5, 1);
        // The registration must not depend on the tree, or feedback would be lost whenever a node
        // cannot be placed.
        QCOMPARE(app->Rueckmelder()->Gebunden(5).size(), 1);
        // "Ger" covers the device nodes, "R" both the "Rückmelder" folders and the "RM" number
        // nodes. None of them may hang loose without a root.
        for (const QString& key : baum->Knoten_.keys())
            QVERIFY2(!key.startsWith(QLatin1String("Ger")) && !key.startsWith(QLatin1String("R")), qPrintable(key));
    }
};

RALVENTO_TEST_MAIN(tst_Rueckmelden)
#include "tst_Rueckmelden.moc"
