// Track contacts acting on the passing train: the feedback number of
// modules 0, 1 and 2 from the registry to the route's registration; one
// action per passing; every train function through the real train manager
// and its locomotives; the side by the running direction; decision trees at
// a contact; the box turned on a reversal; contacts that go while routes
// wait for them, or while they act.
// Testmarke: asan

#include "Testumgebung.h"
#include "clsTestAnwendung.h"
#include "clsTestGleisplan.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "automation/clsEBaum.h"
#include "automation/clsEntscheiden.h"
#include "automation/clsKontakt.h"
#include "automation/clsRueckmeldung.h"
#include "automation/clsZugbox.h"
#include "automation/colEBaeume.h"
#include "automation/colEOptionen.h"
#include "automation/colRueckmeldungen.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLoks.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colZuege.h"

#include <memory>

class tst_Kontakte : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<clsTestGleisplan> m_plan;
    clsZug* m_zug = nullptr;
    clsLok* m_a = nullptr;
    clsLok* m_b = nullptr;

    clsTestGleisplan& P() { return *m_plan; }
    colFahrstrassenliste* Liste() { return (*m_app)->Fahrstrassen()->Fahrstrassenliste(); }
    colRueckmeldungen* Rueckmeldungen() { return (*m_app)->Senden()->Rueckmeldungen(); }
    void Melden(int nummer) { (*m_app)->Senden()->Rueckmeldung(qint16(nummer)); }
    void Aufraeumen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A locomotive of the train Z1 at a target step, without momentum.
    clsLok* Lok(const QString& key, qint16 adresse, qint16 min, qint16 max, qint16 soll)
    {
        clsLok* lok = (*m_app)->Lokomotiven()->Loks()->Add(key);
        lok->setMinSpeed(min);
        lok->setMaxSpeed(max);
        lok->setBeschleuigung(0);
        lok->setAdresse(adresse);
        m_zug->ZugLoks()->Add(lok, lok->Key());
        lok->setSollSpeed(soll);
        return lok;
    }
    // Both locomotives' target steps and directions, "a b" with "r" for a
    // locomotive turned.
    QString Loks() const
    {
        const auto eine = [](const clsLok* l) {
            return QString::number(l->SollSpeed()) + (l->Richtung() ? QStringLiteral("r") : QString());
        };
        return eine(m_a) + QLatin1Char(' ') + eine(m_b);
    }
    // A decision tree of train influence from "nach|kriterium|befehltyp|
    // befehl" options.
    void Baum(const QString& key, const QStringList& optionen)
    {
        auto baum = std::make_unique<clsEBaum>();
        baum->setKey(key);
        baum->setTyp(1);
        for (const QString& text : optionen) {
            const QStringList t = text.split(QLatin1Char('|'));
            QString okey = QStringLiteral("EO%1").arg(baum->EOptionen()->Count() + 1);
            clsEOption* o = baum->EOptionen()->Add(okey);
            o->setEntscheidenNach(t.value(0).toInt());
            o->setKriterium(t.value(1));
            o->setBefehltyp(qint16(t.value(2).toInt()));
            o->setBefehl(t.value(3));
        }
        (*m_app)->Entscheiden()->EBaeume()->Add(std::move(baum), key);
    }
    QString Anfordern(const char* signal)
    {
        return (*m_app)->Fahrstrassen()->Fahrstrasse(P().Element(QString::fromUtf8(signal)), 0, 0, 0, QString());
    }
    // A contact on a straight track, expecting the train Z1 in a running
    // direction.
    clsKontakt* Gleiskontakt(qint16 richtung)
    {
        P().Gleisbild(QStringLiteral("24:K\nK: kontakt=1/3"));
        clsKontakt* k = P().Kontakt(QStringLiteral("K"));
        k->setRichtung(richtung);
        k->setZug(m_zug);
        return k;
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<clsTestAnwendung>();
        m_plan = std::make_unique<clsTestGleisplan>(*m_app);
        m_app->Weichen()->Schalten = true;
        // Z1 "RE 4711", at most step 10: L1 runs from step 2 to 8, L2 from
        // 3 to 14; both at step 5.
        m_zug = P().Zug(QStringLiteral("Z1"), QStringLiteral("RE"), 4711, 0, QStringLiteral("T3"));
        m_zug->setMaxSpeed(10);
        m_a = Lok(QStringLiteral("L1"), 3, 2, 8, 5);
        m_b = Lok(QStringLiteral("L2"), 4, 3, 14, 5);
        (*m_app)->Settings()->setSoftwareZugHalt(true);
    }
    void cleanup()
    {
        m_plan.reset();
        m_app.reset();
        clsUhr::Freigeben();
    }

    // The feedback number is the input alone for modules 0 and 1, and 16
    // per module beyond: a registration carries the number the feedback
    // registry knows, and a report on it fires the contact. A route
    // registers every contact with a number, module 0 counting as module 1,
    // and a report on it releases the route with the train handed over.
    void rueckmeldenummer_data()
    {
        QTest::addColumn<int>("modul");
        QTest::addColumn<int>("nummer");
        QTest::newRow("Modul 0") << 0 << 5;
        QTest::newRow("Modul 1") << 1 << 5;
        QTest::newRow("Modul 2") << 2 << 21;
    }
    void rueckmeldenummer()
    {
        QFETCH(int, modul);
        QFETCH(int, nummer);
        P().Gleisbild(QStringLiteral(R"(
            124:B1 . . 130:S1 24:K 124:B2 . . 130:S2 24
            S1: typ=0 adresse=13
            S2: typ=0 adresse=15
            K: kontakt=%1/5 funktion=101/0
            B1: zug=Z1
        )")
                          .arg(modul));
        clsKontakt* k = P().Kontakt(QStringLiteral("K"));
        QCOMPARE(int(k->Rueckmeldenummer()), nummer);
        QCOMPARE(m_app->Rueckmelder()->Gebunden(qint16(nummer)), QStringList{P().Element(QStringLiteral("K"))->VollerKey()});
        const QString key = Anfordern("S1");
        QVERIFY(!key.isEmpty());
        QCOMPARE(Loks(), QStringLiteral("8 10"));
        QCOMPARE(Rueckmeldungen()->Count(), 1);
        QCOMPARE(int(Rueckmeldungen()->Item(1)->Nummer()), nummer);

        // A report on another number does nothing; on the number the train
        // stops.
        Melden(nummer == 5 ? 21 : 5);
        QVERIFY(!k->Ausgeloest());
        QCOMPARE(Loks(), QStringLiteral("8 10"));
        Melden(nummer);
        QCOMPARE(Loks(), QStringLiteral("0 0"));
        QVERIFY(!Liste()->Item(key));
        QCOMPARE(P().Box(QStringLiteral("B2"))->Zug(), m_zug);
        Aufraeumen();
    }

    // A contact acts once per passing: a second report of its number, a
    // second firing through the router or by itself before the route
    // resets it, change nothing, not even the release.
    void einmalJeDurchfahrt()
    {
        P().Gleisbild(QStringLiteral(R"(
            124:B1 . . 130:S1 24:K1 24:K2 124:B2 . . 130:S2 24
            S1: typ=0 adresse=13
            S2: typ=0 adresse=15
            K1: kontakt=1/1 funktion=120/0
            K2: kontakt=1/2 funktion=103/0
            B1: zug=Z1
        )"));
        const QString key = Anfordern("S1");
        QVERIFY(!key.isEmpty());
        clsKontakt* k1 = P().Kontakt(QStringLiteral("K1"));
        Melden(1);
        QCOMPARE(Loks(), QStringLiteral("0r 0r"));
        QVERIFY(k1->Ausgeloest());
        Melden(1);
        k1->Ausloesen();
        QCOMPARE(Loks(), QStringLiteral("0r 0r"));

        // K2 releases the route once; a later report finds no registration.
        Melden(2);
        QVERIFY(!Liste()->Item(key));
        QCOMPARE(Loks(), QStringLiteral("8r 10r"));
        Melden(2);
        QCOMPARE(Liste()->Count(), 0);

        // A contact that fired stays fired until its route resets it: fired
        // again, it neither acts nor releases the route it names.
        P().Box(QStringLiteral("B2"))->setZug(nullptr);
        P().Box(QStringLiteral("B1"))->setZug(m_zug);
        const QString zweite = Anfordern("S1");
        QVERIFY(!zweite.isEmpty());
        clsKontakt* k2 = P().Kontakt(QStringLiteral("K2"));
        QVERIFY(k2->FSAuloesung() && k2->FSKey() == zweite && !k2->Ausgeloest());
        m_a->setSollSpeed(5);
        k2->setAusgeloest(true);
        Melden(2);
        k2->Ausloesen();
        QVERIFY(Liste()->Item(zweite));
        QCOMPARE(m_a->SollSpeed(), qint16(5));
        Aufraeumen();
    }

    // Each function code as the table of train functions says, through the
    // train manager: stop, the two crawl steps, the travel speed (each
    // locomotive's own limit under the train's 10), stop at a stop signal
    // and slow down only while the line is not clear, reversal (stop and
    // turn), the dwell functions stop; the others leave the train alone.
    void funktionen_data()
    {
        QTest::addColumn<int>("funktion");
        QTest::addColumn<bool>("fahrtFrei");
        QTest::addColumn<QString>("loks");
        QTest::newRow("101 Zughalt") << 101 << false << "0 0";
        QTest::newRow("102") << 102 << false << "4 5";
        QTest::newRow("103 Reisegeschwindigkeit") << 103 << false << "8 10";
        QTest::newRow("104") << 104 << false << "5 6";
        QTest::newRow("111 bei Halt") << 111 << false << "0 0";
        QTest::newRow("111 bei Fahrt") << 111 << true << "5 5";
        QTest::newRow("112 bei Halt") << 112 << false << "4 5";
        QTest::newRow("112 bei Fahrt") << 112 << true << "5 5";
        QTest::newRow("120 Richtungswechsel") << 120 << false << "0r 0r";
        QTest::newRow("215 Aufenthalt") << 215 << true << "0 0";
        QTest::newRow("230 Aufenthalt") << 230 << false << "0 0";
        QTest::newRow("260 Aufenthalt") << 260 << false << "0 0";
        for (int f : {0, 201, 202, 310, 320, 999})
            QTest::newRow(qPrintable(QString::number(f))) << f << false << "5 5";
    }
    void funktionen()
    {
        QFETCH(int, funktion);
        QFETCH(bool, fahrtFrei);
        QFETCH(QString, loks);
        clsKontakt* k = Gleiskontakt(1);
        k->setFunktionLO(funktion);
        k->setFahrtFrei(fahrtFrei);
        k->Ausloesen();
        QCOMPARE(Loks(), loks);
        QVERIFY(k->Ausgeloest());

        // Once fired, nothing more until the route resets the contact; a
        // train driven by hand, none, or the software train stop off: the
        // train is left alone.
        m_a->setSollSpeed(5);
        m_b->setSollSpeed(5);
        m_a->setRichtung(false);
        m_b->setRichtung(false);
        k->Ausloesen();
        QCOMPARE(Loks(), QStringLiteral("5 5"));
        k->setAusgeloest(false);
        m_zug->setHandgesteuert(true);
        k->Ausloesen();
        m_zug->setHandgesteuert(false);
        k->setAusgeloest(false);
        (*m_app)->Settings()->setSoftwareZugHalt(false);
        k->Ausloesen();
        k->setZug(nullptr);
        (*m_app)->Settings()->setSoftwareZugHalt(true);
        k->Ausloesen();
        QCOMPARE(Loks(), QStringLiteral("5 5"));
    }

    // The side follows the running direction the route gave the contact:
    // from the left or from above (1, 4) the LO side, else the RU side,
    // also where the cell's symbol has no side for that direction.
    void seite_data()
    {
        QTest::addColumn<int>("richtung");
        QTest::addColumn<QString>("loks");
        QTest::newRow("nach rechts") << 1 << "0 0";
        QTest::newRow("nach unten") << 4 << "0 0";
        QTest::newRow("nach oben") << 2 << "8 10";
        QTest::newRow("nach links") << 3 << "8 10";
        QTest::newRow("ohne Richtung") << 0 << "8 10";
    }
    void seite()
    {
        QFETCH(int, richtung);
        QFETCH(QString, loks);
        clsKontakt* k = Gleiskontakt(qint16(richtung));
        k->setFunktionLO(101);
        k->setFunktionRU(103);
        k->Ausloesen();
        QCOMPARE(Loks(), loks);
    }

    // A side with -1 asks its decision tree for the passing train and acts
    // on the function it chooses; a route macro or another tree, no
    // answer, an unknown or empty key, or a consequence that is no number
    // do nothing.
    void entscheidung_data()
    {
        QTest::addColumn<int>("richtung");
        QTest::addColumn<QString>("lo");
        QTest::addColumn<QString>("ru");
        QTest::addColumn<QString>("loks");
        QTest::newRow("nach Nummer") << 1 << "EB1" << "EB2" << "8 10";
        QTest::newRow("RU-Seite nach Gattung") << 3 << "EB1" << "EB2" << "4 5";
        QTest::newRow("Ansonsten") << 4 << "EB3" << "" << "0r 0r";
        QTest::newRow("Fahrweg") << 1 << "EB4" << "" << "5 5";
        QTest::newRow("keine Antwort") << 1 << "EB5" << "" << "5 5";
        QTest::newRow("unbekannter Baum") << 1 << "EB9" << "" << "5 5";
        QTest::newRow("leerer Schlüssel") << 2 << "EB1" << "" << "5 5";
        QTest::newRow("keine Zahl") << 1 << "EB6" << "" << "5 5";
    }
    void entscheidung()
    {
        QFETCH(int, richtung);
        QFETCH(QString, lo);
        QFETCH(QString, ru);
        QFETCH(QString, loks);
        Baum(QStringLiteral("EB1"), {"0|T3|1|101", "2|RE 4711|1|103"});
        Baum(QStringLiteral("EB2"), {"2|RE 815|1|103", "0|T3|1|112"});
        Baum(QStringLiteral("EB3"), {"2|IC 1|1|103", "3||1|120"});
        Baum(QStringLiteral("EB4"), {"1|ZRE|2|12", "3||1|101"});
        Baum(QStringLiteral("EB5"), {"0|T1|1|101"});
        Baum(QStringLiteral("EB6"), {"3||1|Halt"});
        clsKontakt* k = Gleiskontakt(qint16(richtung));
        k->setFunktionLO(-1);
        k->setFunktionRU(-1);
        k->setEntscheidLO(lo);
        k->setEntscheidRU(ru);
        k->Ausloesen();
        QCOMPARE(Loks(), loks);
    }

    // Function 120 turns the running direction of the box the contact
    // belongs to (1 and 3, 2 and 4 swap), by the side the contact finds
    // for the route's direction, also with the software train stop off or
    // a train driven by hand; a tree's 120 only while the train is acted
    // on. The locomotives turn once.
    void boxUmkehr_data()
    {
        QTest::addColumn<int>("funktion");
        QTest::addColumn<bool>("zugHalt");
        QTest::addColumn<bool>("hand");
        QTest::addColumn<int>("vorher");
        QTest::addColumn<int>("nachher");
        QTest::addColumn<QString>("loks");
        QTest::newRow("1 wird 3") << 120 << true << false << 1 << 3 << "0r 0r";
        QTest::newRow("2 wird 4") << 120 << true << false << 2 << 4 << "0r 0r";
        QTest::newRow("3 wird 1") << 120 << true << false << 3 << 1 << "0r 0r";
        QTest::newRow("4 wird 2") << 120 << true << false << 4 << 2 << "0r 0r";
        QTest::newRow("ohne Richtung") << 120 << true << false << 0 << 0 << "0r 0r";
        QTest::newRow("ohne Zughalt") << 120 << false << false << 1 << 3 << "5 5";
        QTest::newRow("von Hand") << 120 << true << true << 2 << 4 << "5 5";
        QTest::newRow("Zughalt") << 101 << true << false << 1 << 1 << "0 0";
        QTest::newRow("Baum") << -1 << true << false << 1 << 3 << "0r 0r";
        QTest::newRow("Baum ohne Zughalt") << -1 << false << false << 1 << 1 << "5 5";
    }
    void boxUmkehr()
    {
        QFETCH(int, funktion);
        QFETCH(bool, zugHalt);
        QFETCH(bool, hand);
        QFETCH(int, vorher);
        QFETCH(int, nachher);
        QFETCH(QString, loks);
        Baum(QStringLiteral("EB1"), {"0|T3|1|120"});
        P().Gleisbild(QStringLiteral("124:B . .\nB: zug=Z1"));
        clsZugbox* box = P().Box(QStringLiteral("B"));
        clsKontakt* k = P().Element(QStringLiteral("B"))->Kontakt();
        QVERIFY(k);
        box->setFahrRichtung(qint16(vorher));
        k->setFunktionLO(funktion);
        k->setEntscheidLO(QStringLiteral("EB1"));
        k->setRichtung(1);
        k->setZug(m_zug);
        m_zug->setHandgesteuert(hand);
        (*m_app)->Settings()->setSoftwareZugHalt(zugHalt);
        k->Ausloesen();
        QCOMPARE(int(box->FahrRichtung()), nachher);
        QCOMPARE(Loks(), loks);
    }

    // A contact that goes leaves the feedback registry and every route's
    // registrations: reports on its number find nothing, and the element's
    // next contact is registered by the next route and fires.
    void entfernterKontakt()
    {
        P().Gleisbild(QStringLiteral(R"(
            124:B1 . . 130:S1 24:K 124:B2 . . 130:S2 24
            S1: typ=0 adresse=13
            S2: typ=0 adresse=15
            K: kontakt=2/4 funktion=101/0
            B1: zug=Z1
        )"));
        clsElemente* element = P().Element(QStringLiteral("K"));
        const QString key = Anfordern("S1");
        QCOMPARE(Rueckmeldungen()->Count(), 1);
        QPointer<clsRueckmeldung> registrierung = Rueckmeldungen()->Item(1);

        element->setMitKontakt(false);
        QVERIFY(!registrierung);
        QCOMPARE(Rueckmeldungen()->Count(), 0);
        QVERIFY(m_app->Rueckmelder()->Gebunden(20).isEmpty());
        Melden(20);
        QCOMPARE(Loks(), QStringLiteral("8 10"));
        QVERIFY(Liste()->Item(key));

        // A new contact on the element, the route released and asked again.
        element->setMitKontakt(true);
        element->Kontakt()->setModul(2);
        element->Kontakt()->setKontaktNr(4);
        element->Kontakt()->setFunktionLO(101);
        QCOMPARE(m_app->Rueckmelder()->Gebunden(20), QStringList{element->VollerKey()});
        Liste()->Remove(key, true);
        const QString wieder = Anfordern("S1");
        QVERIFY(!wieder.isEmpty());
        QCOMPARE(Rueckmeldungen()->Count(), 1);
        QCOMPARE(Rueckmeldungen()->Item(1)->Kontakt(), element->Kontakt());
        Melden(20);
        QVERIFY(!Liste()->Item(wieder));
        QCOMPARE(Loks(), QStringLiteral("0 0"));
        Aufraeumen();
    }

    // A contact whose element goes while the contact's commands are sent
    // (a handler of a command drops it) stops there: no more commands, no
    // box turned, no route touched.
    void kontaktGehtBeimHandeln()
    {
        P().Gleisbild(QStringLiteral(R"(
            124:B1 . . 130:S1 124:B2 . . 130:S2 24
            S1: typ=0 adresse=13
            S2: typ=0 adresse=15
            B1: zug=Z1
        )"));
        const QString key = Anfordern("S1");
        QVERIFY(!key.isEmpty());
        clsElemente* element = P().Element(QStringLiteral("B2"));
        clsKontakt* k = element->Kontakt();
        P().Box(QStringLiteral("B2"))->setFahrRichtung(1);
        k->setFunktionLO(120);
        k->setRichtung(1);
        k->setZug(m_zug);
        k->setFSKey(key);
        k->setFSAuloesung(true);
        int befehle = 0;
        QObject waechter;
        connect(m_a, &clsLok::Geschwindigkeit, &waechter, [element, &befehle] {
            ++befehle;
            element->setMitKontakt(false);
        });
        k->Ausloesen();
        QVERIFY(!element->Kontakt());
        QVERIFY(befehle > 0);
        QCOMPARE(P().Box(QStringLiteral("B2"))->FahrRichtung(), qint16(1));
        QVERIFY(Liste()->Item(key));
        QVERIFY(!m_a->Richtung() && !m_b->Richtung());
        Aufraeumen();
    }
};

RALVENTO_TEST_MAIN(tst_Kontakte)
#include "tst_Kontakte.moc"
