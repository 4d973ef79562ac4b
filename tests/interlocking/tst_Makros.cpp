// Route macros: running them against locked turnouts and protecting
// turnouts, the positions of simple and three-way turnouts, address-only
// steps, the live element of a step; free keys for taken ones; the route
// macro file in both layouts through real files, texts the file cannot hold,
// steps whose diagram or element the project lacks, damaged files, and the
// choice of the file.
// Testmarke: asan

#include "Testdateien.h"
#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestGleisplan.h"

#include "app/clsKelmEdit.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "interlocking/clsMakro.h"
#include "interlocking/clsMakros.h"
#include "interlocking/colMSchritte.h"
#include "interlocking/colMakros.h"

#include <QTemporaryDir>

#include <memory>

namespace {

// Two turnouts and a three-way turnout on diagram 1 (key "GB1").
const char* Weichen = R"(
    4:W1 24 8:W2 24 0:D 24
    W1: adresse=10 lage=1
    W2: adresse=11 lage=0
    D: adresse=20 adresse2=21 lage=1 lage2=1
)";

}

class tst_Makros : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_ordner;
    std::unique_ptr<clsSkriptDialoge> m_dialoge;
    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<clsTestGleisplan> m_plan;

    clsTestGleisplan& P() { return *m_plan; }
    clsMakros* Manager() { return (*m_app)->Makros(); }
    colMakros* Makros() { return Manager()->Makros(); }
    QString Pfad(const char* name) const { return m_ordner->filePath(QLatin1String(name)); }
    clsGleisbild* System() { return (*m_app)->Gleisbilder()->Item(QStringLiteral("System")); }

    // A step from its text: "<cell>/<position>", "/S" appended for a
    // protecting turnout; "A<address>/<position>" an address-only step.
    clsSchritt* Schritt(clsMakro* makro, const QString& text)
    {
        const QStringList teile = text.split(QLatin1Char('/'));
        const qint16 stellung = qint16(teile.value(1).toInt());
        const bool schutz = teile.value(2) == QStringLiteral("S");
        const QString name = teile.value(0);
        if (name.startsWith(QLatin1Char('A'))) {
            const qint16 adresse = qint16(name.mid(1).toInt());
            return makro->MSchritte()->Add(QStringLiteral("S%1").arg(adresse), System(), nullptr, stellung, adresse,
                                           schutz);
        }
        clsElemente* e = P().Element(name);
        const QString key = QStringLiteral("S%1%2%3")
                                .arg(e->ParentGBild()->IDNummer())
                                .arg(e->x(), 3, 10, QLatin1Char('0'))
                                .arg(e->y(), 3, 10, QLatin1Char('0'));
        return makro->MSchritte()->Add(key, e->ParentGBild(), e, stellung, 0, schutz);
    }
    // Target positions: "W1:1 W2:0 D:1/1".
    QString Soll()
    {
        QStringList soll;
        for (const char* name : {"W1", "W2", "D"}) {
            clsElemente* e = P().Element(QString::fromUtf8(name));
            QString text = QString::fromUtf8(name) + (e->Weicheninfo1()->SollStellung() ? ":1" : ":0");
            if (e->Weicheninfo2())
                text += e->Weicheninfo2()->SollStellung() ? QStringLiteral("/1") : QStringLiteral("/0");
            soll << text;
        }
        return soll.join(QLatin1Char(' '));
    }

private Q_SLOTS:
    void init()
    {
        m_ordner = std::make_unique<QTemporaryDir>();
        m_dialoge = std::make_unique<clsSkriptDialoge>();
        m_app = std::make_unique<clsTestAnwendung>();
        auto system = std::make_unique<clsGleisbild>();
        system->setKey(QStringLiteral("System"));
        QString key = QStringLiteral("System");
        (*m_app)->Gleisbilder()->Add(key, false, std::move(system));
        m_plan = std::make_unique<clsTestGleisplan>(*m_app);
        P().Gleisbild(QString::fromUtf8(Weichen));
    }
    void cleanup()
    {
        m_plan.reset();
        m_app.reset();
        m_dialoge.reset();
        m_ordner.reset();
    }

    // Running a macro: a locked turnout stops it before anything changes,
    // unless it is a protecting turnout, which is then left out. Any
    // non-zero position turns a simple turnout; a three-way turnout takes
    // the step's branch with both drives. Address-only steps are switched,
    // nothing else is sent.
    void ausfuehren_data()
    {
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QString>("gesperrt");
        QTest::addColumn<bool>("ergebnis");
        QTest::addColumn<QString>("soll");
        QTest::addColumn<QStringList>("gesendet");

        const QString vorher = QStringLiteral("W1:1 W2:0 D:1/1");
        QTest::newRow("ohne Schritte") << QStringList{} << "" << true << vorher << QStringList{};
        QTest::newRow("zwei Weichen") << QStringList{"W1/0", "W2/-1"} << "" << true << "W1:0 W2:1 D:1/1"
                                      << QStringList{};
        QTest::newRow("die zweite gesperrt") << QStringList{"W1/0", "W2/-1", "A45/-1"} << "W2" << false << vorher
                                             << QStringList{};
        QTest::newRow("gesperrte Schutzweiche") << QStringList{"W1/0", "W2/-1/S", "A45/-1"} << "W2" << true
                                                << "W1:0 W2:0 D:1/1" << QStringList{"45,1,0,0"};
        QTest::newRow("Schutzweiche frei") << QStringList{"W2/-1/S"} << "" << true << "W1:1 W2:1 D:1/1"
                                           << QStringList{};
        QTest::newRow("Stellung 1 und 2") << QStringList{"W1/0", "W2/2"} << "" << true << "W1:0 W2:1 D:1/1"
                                          << QStringList{};
        QTest::newRow("Stellung 1") << QStringList{"W2/1"} << "" << true << "W1:1 W2:1 D:1/1" << QStringList{};
        QTest::newRow("Dreiweg gerade") << QStringList{"D/0"} << "" << true << "W1:1 W2:0 D:0/0" << QStringList{};
        QTest::newRow("Dreiweg erster Zweig") << QStringList{"D/-1"} << "" << true << "W1:1 W2:0 D:1/0"
                                              << QStringList{};
        QTest::newRow("Dreiweg erster Zweig als 1") << QStringList{"D/1"} << "" << true << "W1:1 W2:0 D:1/0"
                                                    << QStringList{};
        QTest::newRow("Dreiweg zweiter Zweig") << QStringList{"D/2"} << "" << true << "W1:1 W2:0 D:0/1"
                                               << QStringList{};
        QTest::newRow("Dreiweg gesperrt") << QStringList{"W1/0", "D/2"} << "D" << false << vorher << QStringList{};
        QTest::newRow("Adressschritte") << QStringList{"A45/-1", "A46/0", "W2/-1"} << "" << true << "W1:1 W2:1 D:1/1"
                                        << QStringList{"45,1,0,0", "46,0,0,0"};
    }
    void ausfuehren()
    {
        QFETCH(QStringList, schritte);
        QFETCH(QString, gesperrt);
        QFETCH(bool, ergebnis);
        QFETCH(QString, soll);
        QFETCH(QStringList, gesendet);
        clsMakro makro;
        for (const QString& text : schritte)
            QVERIFY(Schritt(&makro, text));
        if (!gesperrt.isEmpty())
            P().Element(gesperrt)->setBlockiert(true);
        QCOMPARE(makro.Ausfuehren(), ergebnis);
        QCOMPARE(Soll(), soll);
        QCOMPARE(m_app->Weichen()->Stellungen, gesendet);
    }

    // A step reaches its turnout through its cell: a turnout put into the
    // cell anew takes the position; a cell left without a turnout, a step
    // without diagram and one of a cell that is empty now are passed over.
    void lebendesElement()
    {
        clsMakro makro;
        QVERIFY(Schritt(&makro, QStringLiteral("W1/0")));
        QVERIFY(Schritt(&makro, QStringLiteral("W2/-1")));
        QVERIFY(makro.MSchritte()->Add(QStringLiteral("S9"), nullptr, nullptr, -1, 0, false));
        clsElemente* alt = P().Element(QStringLiteral("W1"));
        clsGleisbild* gb = alt->ParentGBild();
        QString key = QStringLiteral("E000000");
        clsElemente* neu = gb->Elemente()->Add(key, 4, 0, 0, gb);
        QVERIFY(neu && neu != alt);
        neu->Weicheninfo1()->setSollStellung(true);
        QVERIFY(gb->Elemente()->Remove(QStringLiteral("E002000")));
        QVERIFY(makro.Ausfuehren());
        QVERIFY(!neu->Weicheninfo1()->SollStellung());
        // A step key is taken once per macro.
        QVERIFY(!makro.MSchritte()->Add(QStringLiteral("S9"), nullptr, nullptr, 0, 0, false));
        QCOMPARE(makro.MSchritte()->Count(), 3);
    }

    // A taken key gives way to the next free one in the same form, counted
    // up from its number; the first macro keeps its key.
    void freieSchluessel_data()
    {
        QTest::addColumn<QStringList>("vorhanden");
        QTest::addColumn<QString>("gewuenscht");
        QTest::addColumn<QString>("vergeben");
        QTest::newRow("frei") << QStringList{"MA5"} << "MA7" << "MA7";
        QTest::newRow("vergeben") << QStringList{"MA5"} << "MA5" << "MA6";
        QTest::newRow("mehrere vergeben") << QStringList{"MA5", "MA6", "MA7"} << "MA5" << "MA8";
        QTest::newRow("MA0") << QStringList{"MA0"} << "MA0" << "MA1";
        QTest::newRow("keine Zahl") << QStringList{"MAx"} << "MAx" << "MA1";
        QTest::newRow("leer") << QStringList{} << "" << "MA1";
    }
    void freieSchluessel()
    {
        QFETCH(QStringList, vorhanden);
        QFETCH(QString, gewuenscht);
        QFETCH(QString, vergeben);
        for (const QString& key : vorhanden)
            QVERIFY(Makros()->Add(nullptr, key));
        QString key;
        clsMakro* neu = Makros()->Add(nullptr, gewuenscht, &key);
        QVERIFY(neu);
        QCOMPARE(key, vergeben);
        QCOMPARE(neu->Key(), vergeben);
        QCOMPARE(Makros()->Item(vergeben), neu);
        if (!vorhanden.isEmpty())
            QCOMPARE(Makros()->Item(vorhanden.first())->Key(), vorhanden.first());
    }

    // Written and read back: every field; the steps find their diagram and
    // element again; written again, the file is the same.
    void rundreise()
    {
        auto eins = std::make_unique<clsMakro>();
        eins->setNamen(QStringLiteral("Einfahrt Süd"));
        eins->setBeschreibung(QStringLiteral("über W1"));
        QVERIFY(Schritt(eins.get(), QStringLiteral("W1/-1")));
        QVERIFY(Schritt(eins.get(), QStringLiteral("D/2")));
        QVERIFY(Schritt(eins.get(), QStringLiteral("W2/0/S")));
        QVERIFY(Makros()->Add(std::move(eins), QStringLiteral("MA1215304012")));
        auto zwei = std::make_unique<clsMakro>();
        zwei->setNamen(QStringLiteral("Hand"));
        QVERIFY(Schritt(zwei.get(), QStringLiteral("A45/-1")));
        QVERIFY(Makros()->Add(std::move(zwei), QStringLiteral("MA1215304013")));

        QVERIFY(Manager()->Speichern(Pfad("a.rfx")));
        const QByteArray erwartet = QStringLiteral("\"Version 1.1\",2\r\n"
                                                   "\"MA1215304012\",\"Einfahrt Süd\",\"über W1\",3\r\n"
                                                   "\"S1000000\",\"GB1\",\"E000000\",-1,0,#FALSE#\r\n"
                                                   "\"S1004000\",\"GB1\",\"E004000\",2,0,#FALSE#\r\n"
                                                   "\"S1002000\",\"GB1\",\"E002000\",0,0,#TRUE#\r\n"
                                                   "\"MA1215304013\",\"Hand\",\"\",1\r\n"
                                                   "\"S45\",\"System\",\"E45\",-1,45,#FALSE#\r\n")
                                        .toLatin1();
        QCOMPARE(Testdateien::Inhalt(Pfad("a.rfx")), erwartet);

        Makros()->Clear();
        Manager()->DateiVergessen();
        QVERIFY(Manager()->Laden(Pfad("a.rfx")));
        QVERIFY(m_dialoge->Anfragen.isEmpty());
        QCOMPARE(Manager()->DateiPfad(), Pfad("a.rfx"));
        QCOMPARE(Manager()->Datei(), QStringLiteral("a.rfx"));
        QCOMPARE(Makros()->Schluessel(), (QStringList{"MA1215304012", "MA1215304013"}));
        clsMakro* gelesen = Makros()->Item(1);
        QCOMPARE(gelesen->Namen(), QStringLiteral("Einfahrt Süd"));
        QCOMPARE(gelesen->Beschreibung(), QStringLiteral("über W1"));
        QCOMPARE(gelesen->MSchritte()->Count(), 3);
        const clsSchritt* dreiweg = gelesen->MSchritte()->Item(QStringLiteral("S1004000"));
        QCOMPARE(dreiweg->Element(), P().Element(QStringLiteral("D")));
        QCOMPARE(dreiweg->Gleisbild(), P().Element(QStringLiteral("D"))->ParentGBild());
        QCOMPARE(dreiweg->Stellung(), qint16(2));
        QVERIFY(gelesen->MSchritte()->Item(3)->Schutzweiche());
        const clsSchritt* hand = Makros()->Item(2)->MSchritte()->Item(1);
        QCOMPARE(hand->Gleisbild(), System());
        QCOMPARE(hand->Adresse(), qint16(45));
        QCOMPARE(hand->ElementKey(), QStringLiteral("E45"));
        QVERIFY(gelesen->Ausfuehren());
        QCOMPARE(Soll(), QStringLiteral("W1:1 W2:0 D:0/1"));

        QVERIFY(Manager()->Speichern(Pfad("b.rfx")));
        QCOMPARE(Testdateien::Inhalt(Pfad("b.rfx")), erwartet);

        // Read a second time, the macros are added under new keys; that is
        // told, and the file is not written over unasked.
        m_dialoge->Anfragen.clear();
        QVERIFY(!Manager()->Laden(Pfad("a.rfx")));
        QCOMPARE(Makros()->Schluessel(),
                 (QStringList{"MA1215304012", "MA1215304013", "MA1215304014", "MA1215304015"}));
        QCOMPARE(m_dialoge->Meldungen().size(), 1);
        QVERIFY2(m_dialoge->Meldungen().first().contains(QStringLiteral("Zeile 2: Ein Fahrweg mit dem Schlüssel "
                                                                        "MA1215304012 ist schon vorhanden")),
                 qPrintable(m_dialoge->Meldungen().first()));
        QVERIFY(m_dialoge->Meldungen().first().contains(QStringLiteral("Geladen sind 2 Fahrwege.")));
        QVERIFY(Manager()->DateiUnvollstaendig());
    }

    // A file of the older layout: five fields a step, none a protecting
    // turnout; written again in the present layout.
    void alteDatei()
    {
        const QByteArray alt = "\"Version 1.0\",1\r\n\"MA7\",\"Alt\",\"\",2\r\n"
                               "\"S1002000\",\"GB1\",\"E002000\",-1,0\r\n"
                               "\"S7\",\"System\",\"E7\",0,7\r\n";
        QVERIFY(Testdateien::Schreiben(Pfad("alt.rfx"), alt));
        QVERIFY(Manager()->Laden(Pfad("alt.rfx")));
        QVERIFY(m_dialoge->Anfragen.isEmpty());
        clsMakro* makro = Makros()->Item(QStringLiteral("MA7"));
        QVERIFY(makro);
        QCOMPARE(makro->MSchritte()->Count(), 2);
        for (const clsSchritt* schritt : *makro->MSchritte())
            QVERIFY(!schritt->Schutzweiche());
        QCOMPARE(makro->MSchritte()->Item(1)->Element(), P().Element(QStringLiteral("W2")));
        QCOMPARE(makro->MSchritte()->Item(2)->Adresse(), qint16(7));

        // Saved without a path: to the file it came from, asking nothing.
        QVERIFY(Manager()->Speichern(QString()));
        QVERIFY(m_dialoge->Anfragen.isEmpty());
        QCOMPARE(Testdateien::Inhalt(Pfad("alt.rfx")),
                 QByteArray("\"Version 1.1\",1\r\n\"MA7\",\"Alt\",\"\",2\r\n"
                            "\"S1002000\",\"GB1\",\"E002000\",-1,0,#FALSE#\r\n"
                            "\"S7\",\"System\",\"E7\",0,7,#FALSE#\r\n"));
    }

    // A double quote or a line break in a name or description would shift
    // every record after it: the file holds an apostrophe and a blank
    // instead, and every macro reads back.
    void texteOhneAnfuehrungszeichen()
    {
        auto eins = std::make_unique<clsMakro>();
        eins->setNamen(QStringLiteral("Gleis \"3\""));
        eins->setBeschreibung(QStringLiteral("erst W1,\r\ndann W2"));
        QVERIFY(Schritt(eins.get(), QStringLiteral("W1/-1")));
        QVERIFY(Makros()->Add(std::move(eins), QStringLiteral("MA1")));
        auto zwei = std::make_unique<clsMakro>();
        zwei->setNamen(QStringLiteral("Zwei"));
        QVERIFY(Schritt(zwei.get(), QStringLiteral("W2/-1")));
        QVERIFY(Makros()->Add(std::move(zwei), QStringLiteral("MA2")));
        QVERIFY(Manager()->Speichern(Pfad("t.rfx")));
        QVERIFY(Testdateien::Inhalt(Pfad("t.rfx")).contains("\"MA1\",\"Gleis '3'\",\"erst W1,  dann W2\",1\r\n"));

        Makros()->Clear();
        QVERIFY(Manager()->Laden(Pfad("t.rfx")));
        QVERIFY(m_dialoge->Anfragen.isEmpty());
        QCOMPARE(Makros()->Schluessel(), (QStringList{"MA1", "MA2"}));
        QCOMPARE(Makros()->Item(2)->MSchritte()->Item(1)->Element(), P().Element(QStringLiteral("W2")));
    }

    // Steps whose diagram or element the project lacks: the user is told
    // which; they stay in their macro with their keys, are passed over when
    // it runs, and are written back as they were read.
    void fremdeSchritte()
    {
        const QByteArray datei = "\"Version 1.1\",1\r\n\"MA1\",\"Fremd\",\"\",3\r\n"
                                 "\"S99001001\",\"GB99\",\"E001001\",-1,0,#FALSE#\r\n"
                                 "\"S1050050\",\"GB1\",\"E050050\",-1,0,#TRUE#\r\n"
                                 "\"S1002000\",\"GB1\",\"E002000\",-1,0,#FALSE#\r\n";
        QVERIFY(Testdateien::Schreiben(Pfad("f.rfx"), datei));
        QVERIFY(Manager()->Laden(Pfad("f.rfx")));
        QCOMPARE(m_dialoge->Meldungen().size(), 1);
        const QString meldung = m_dialoge->Meldungen().first();
        QVERIFY2(meldung.contains(QStringLiteral("Fahrweg \"Fremd\", Schritt S99001001: Gleisbild GB99, Element "
                                                 "E001001")),
                 qPrintable(meldung));
        QVERIFY(meldung.contains(QStringLiteral("Schritt S1050050: Gleisbild GB1, Element E050050")));
        QVERIFY(!meldung.contains(QStringLiteral("S1002000")));
        QCOMPARE(m_dialoge->Anfragen.first().symbol, clsDialoge::Warnung);

        clsMakro* makro = Makros()->Item(QStringLiteral("MA1"));
        QCOMPARE(makro->MSchritte()->Count(), 3);
        QVERIFY(!makro->MSchritte()->Item(1)->Gleisbild());
        QVERIFY(makro->Ausfuehren());
        QCOMPARE(Soll(), QStringLiteral("W1:1 W2:1 D:1/1"));

        QVERIFY(Manager()->Speichern(QString()));
        QCOMPARE(m_dialoge->Anfragen.size(), 1);
        QCOMPARE(Testdateien::Inhalt(Pfad("f.rfx")), datei);
    }

    // A file not read whole keeps what was read, says so once, and is not
    // written over unasked; the reasons: a record cut off, a step whose key
    // its macro holds already, a version the reader does not know.
    void beschaedigteDateien_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("gelesen");
        QTest::addColumn<QString>("grund");
        const QByteArray kopf = "\"Version 1.1\",2\r\n\"MA1\",\"Eins\",\"\",1\r\n"
                                "\"S1000000\",\"GB1\",\"E000000\",-1,0,#FALSE#\r\n";
        QTest::newRow("abgeschnitten") << kopf + "\"MA2\",\"Zwei\",\"\",2\r\n\"S1002000\",\"GB1\"" << QStringList{"MA1"}
                                       << "Die Datei endet vor Zeile 5.";
        QTest::newRow("Schritt doppelt")
            << kopf + "\"MA2\",\"Zwei\",\"\",2\r\n\"S1002000\",\"GB1\",\"E002000\",-1,0,#FALSE#\r\n"
                      "\"S1002000\",\"GB1\",\"E002000\",0,0,#FALSE#\r\n"
            << QStringList{"MA1", "MA2"} << "Zeile 6: Ein Schritt mit diesem Schlüssel";
        QTest::newRow("unbekannte Version") << QByteArray(kopf).replace("1.1", "2.0") << QStringList{}
                                            << "Zeile 1 kann nicht gelesen werden.";
        QTest::newRow("Zeilen danach") << kopf + "\"MA2\",\"Zwei\",\"\",0\r\n\"MA3\",\"Drei\",\"\",0\r\n"
                                       << QStringList{"MA1", "MA2"} << "Ab Zeile 5 folgen Zeilen";
    }
    void beschaedigteDateien()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, gelesen);
        QFETCH(QString, grund);
        QVERIFY(Testdateien::Schreiben(Pfad("k.rfx"), inhalt));
        QVERIFY(!Manager()->Laden(Pfad("k.rfx")));
        QCOMPARE(Makros()->Schluessel(), gelesen);
        QCOMPARE(m_dialoge->Meldungen().size(), 1);
        QVERIFY2(m_dialoge->Meldungen().first().contains(grund), qPrintable(m_dialoge->Meldungen().first()));
        QVERIFY(m_dialoge->Meldungen().first().contains(QStringLiteral("Fahrwegdatei")));
        QVERIFY(Manager()->DateiUnvollstaendig());

        m_dialoge->Antworte(clsDialoge::Nein);
        QVERIFY(!Manager()->Speichern(QString()));
        QCOMPARE(m_dialoge->Anfragen.last().knoepfe, clsDialoge::JaNein);
        QCOMPARE(Testdateien::Inhalt(Pfad("k.rfx")), inhalt);
        m_dialoge->Antworte(clsDialoge::Ja);
        QVERIFY(Manager()->Speichern(QString()));
        QVERIFY(!Manager()->DateiUnvollstaendig());
        QVERIFY(Testdateien::Inhalt(Pfad("k.rfx")).startsWith("\"Version 1.1\""));
    }

    // Where the file goes: the first save without a path asks in the save
    // dialog (cancelled: nothing written), the next writes there unasked. A
    // missing file fails silently, a missing folder is named.
    void dateiwahl()
    {
        QVERIFY(Makros()->Add(nullptr, QStringLiteral("MA1")));
        QVERIFY(!Manager()->Speichern(QString()));
        QCOMPARE(m_dialoge->Anfragen.size(), 1);
        const clsDialoge::DateiWahl wahl = m_dialoge->Anfragen.first().datei;
        QVERIFY(!wahl.oeffnen);
        QCOMPARE(wahl.filter, QStringLiteral("Kelm-Fahrweg *.rfx|*.rfx"));
        QCOMPARE(wahl.endung, QStringLiteral("rfx"));
        QVERIFY(Manager()->DateiPfad().isEmpty());

        m_dialoge->AntworteDatei(Pfad("w.rfx"));
        QVERIFY(Manager()->Speichern(QString()));
        QVERIFY(Manager()->Speichern(QString()));
        QCOMPARE(m_dialoge->Anfragen.size(), 2);
        QCOMPARE(Testdateien::Inhalt(Pfad("w.rfx")), QByteArray("\"Version 1.1\",1\r\n\"MA1\",\"\",\"\",0\r\n"));

        m_dialoge->Anfragen.clear();
        QVERIFY(!Manager()->Laden(Pfad("fehlt.rfx")));
        QVERIFY(m_dialoge->Anfragen.isEmpty());
        QVERIFY(!Manager()->Laden(Pfad("weg/fehlt.rfx")));
        QCOMPARE(m_dialoge->Meldungen().size(), 1);
        QVERIFY(m_dialoge->Meldungen().first().startsWith(
            QStringLiteral("Die Datei kann am angegebenen Ort nicht gefunden werden!")));
    }
};

RALVENTO_TEST_MAIN(tst_Makros)
#include "tst_Makros.moc"
