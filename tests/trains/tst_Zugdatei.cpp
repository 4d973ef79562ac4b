// The train file: types and trains in the present layout and the older one,
// round trips byte for byte, locomotives taken from the roster by key (one
// that is not loaded keeps its place and is reported once the load is
// done), a file read twice (types renumbered,
// trains dropped without touching anything), files read in part, and the
// dialogs of loading and saving.

#include "Testdateien.h"
#include "Testumgebung.h"
#include "tests/locos/LokTestbett.h"

#include "app/modAufwand.h"
#include "app/clsKelmEdit.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colZugTypen.h"
#include "trains/colZuege.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

class tst_Zugdatei : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsLokTestbett> t;
    std::unique_ptr<QTemporaryDir> ordner;

    QString Pfad(const char* name) const { return ordner->filePath(QLatin1String(name)); }
    clsZugverwaltung* Verwaltung() const { return (*t->app)->Zugverwaltung(); }
    colZuege* Zuege() const { return Verwaltung()->Zuege(); }
    colZugTypen* Typen() const { return Verwaltung()->ZugTypen(); }
    clsLok* Lok(const char* key) const { return t->Verwaltung()->Loks()->Item(QLatin1String(key)); }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<clsLokTestbett>();
        ordner = std::make_unique<QTemporaryDir>();
        QVERIFY(t->Verwaltung()->Laden(Testdateien::Beispiel("loks.rlx")));
    }

    void cleanup()
    {
        t.reset();
        ordner.reset();
    }

    void rundreise()
    {
        QVERIFY(Verwaltung()->TypenLaden(Testdateien::Beispiel("zuege.rzx")));
        QVERIFY(t->dialoge->Meldungen().isEmpty());
        QCOMPARE(Typen()->Schluessel(), (QStringList{"ZIC", "ZRE"}));
        clsZugTyp* re = Typen()->Item(QStringLiteral("ZRE"));
        QCOMPARE(re->Textfarbe(), QStringLiteral("&H0000FFFF&"));
        QCOMPARE(re->Hintergrundfarbe(), QStringLiteral("&H00FF0000&"));
        QCOMPARE(re->Klasse(), QStringLiteral("2"));
        QCOMPARE(Zuege()->Schluessel(), (QStringList{"ZN1", "ZN1016101512"}));
        clsZug* rheingold = Zuege()->Item(QStringLiteral("ZN1"));
        QCOMPARE(rheingold->Zugnummer(), QStringLiteral("IC 4711"));
        QCOMPARE(rheingold->Namen(), QStringLiteral("Rheingold"));
        QCOMPARE(rheingold->MaxSpeed(), qint16(12));
        QCOMPARE(rheingold->Laenge(), qint16(40));
        QVERIFY(rheingold->Wendezug() && !rheingold->Handgesteuert());
        QCOMPARE(rheingold->ZugLoks()->Lok(1), Lok("L1"));
        QCOMPARE(rheingold->ZugLoks()->Lok(2), Lok("L2"));
        QCOMPARE(Lok("L1")->Zug(), rheingold);
        QCOMPARE(Lok("L2")->Zug(), rheingold);
        clsZug* zweiter = Zuege()->Item(QStringLiteral("ZN1016101512"));
        QVERIFY(zweiter->Handgesteuert() && !zweiter->Wendezug());
        QCOMPARE(zweiter->ZugLoks()->Count(), 0);
        QCOMPARE(t->baum->Knoten_.value(QStringLiteral("Zugverwaltung")).text, QStringLiteral("zuege.rzx"));
        QCOMPARE(t->baum->Knoten_.value(QStringLiteral("Zugverwaltung")).eltern, QStringLiteral("Zusätze"));

        QVERIFY(Verwaltung()->TypenSpeichern(Pfad("kopie.rzx"), false));
        QCOMPARE(Testdateien::Inhalt(Pfad("kopie.rzx")), Testdateien::Inhalt(Testdateien::Beispiel("zuege.rzx")));
        QCOMPARE(Verwaltung()->PfadGattung(), Pfad("kopie.rzx"));
        QCOMPARE(Verwaltung()->Datei(), QStringLiteral("kopie.rzx"));
    }

    void basistypenUndEinZug()
    {
        // The six base types and one train of type D with two locomotives.
        Verwaltung()->Basiszugarten();
        clsZug* zug = Verwaltung()->NeuerZug(QStringLiteral("ZD"), 203);
        zug->ZugLoks()->Add(Lok("L2"), QStringLiteral("L2"));
        zug->ZugLoks()->Add(Lok("L1"), QStringLiteral("L1"));
        QVERIFY(Verwaltung()->TypenSpeichern(Pfad("basis.rzx"), false));
        const QByteArray erwartet = "\"Version 1.1\"\r\n6\r\n"
                                    "\"ZD\",\"D\",\"&H00000000&\",\"&H00FFFFFF&\",\"1\"\r\n"
                                    "\"ZDg\",\"Dg\",\"&H00000000&\",\"&H00FFFFFF&\",\"4\"\r\n"
                                    "\"ZE\",\"E\",\"&H00000000&\",\"&H00FFFFFF&\",\"2\"\r\n"
                                    "\"ZLz\",\"Lz\",\"&H00000000&\",\"&H00FFFFFF&\",\"6\"\r\n"
                                    "\"ZN\",\"N\",\"&H00000000&\",\"&H00FFFFFF&\",\"3\"\r\n"
                                    "\"ZNg\",\"Ng\",\"&H00000000&\",\"&H00FFFFFF&\",\"5\"\r\n"
                                    "1\r\n"
                                    "\"ZN510000017\",203,\"\",\"ZD\",2,10,0,#FALSE#,#FALSE#,0,0,0,0,0\r\n"
                                    "\"L2\"\r\n\"L1\"\r\n";
        QCOMPARE(Testdateien::Inhalt(Pfad("basis.rzx")), erwartet);
    }

    void alteSchicht()
    {
        // No version line: the first line is the number of types; a train
        // line has six fields; empty colours read as black on white.
        QVERIFY(Verwaltung()->TypenLaden(Testdateien::Beispiel("zuege_alt.rzx")));
        QVERIFY(t->dialoge->Meldungen().isEmpty());
        QCOMPARE(Typen()->Schluessel(), (QStringList{"ZIC", "ZRE"}));
        QCOMPARE(Typen()->Item(QStringLiteral("ZRE"))->Textfarbe(), QStringLiteral("&H00000000&"));
        QCOMPARE(Typen()->Item(QStringLiteral("ZRE"))->Hintergrundfarbe(), QStringLiteral("&H00FFFFFF&"));
        clsZug* zug = Zuege()->Item(QStringLiteral("ZN1"));
        QVERIFY(zug);
        QCOMPARE(zug->MaxSpeed(), qint16(12));
        QCOMPARE(zug->Laenge(), qint16(0));
        QVERIFY(!zug->Wendezug() && !zug->Handgesteuert());
        QCOMPARE(zug->ZugLoks()->Lok(2), Lok("L2"));

        // A version line other than "Version 1.1" reads the older train line.
        QVERIFY(Testdateien::Schreiben(Pfad("v10.rzx"), "\"Version 1.0\"\r\n1\r\n\"ZX\",\"X\",\"\",\"\",\"6\"\r\n1\r\n"
                                          "\"ZN9\",9,\"\",\"ZX\",0,7\r\n"));
        QVERIFY(Verwaltung()->TypenLaden(Pfad("v10.rzx")));
        QCOMPARE(Zuege()->Item(QStringLiteral("ZN9"))->MaxSpeed(), qint16(7));
    }

    void zweimalGelesen()
    {
        // The types come a second time under numbered keys; the trains are
        // there already: each is read and dropped, and their locomotives
        // stay with the trains of the first reading.
        QVERIFY(Verwaltung()->TypenLaden(Testdateien::Beispiel("zuege.rzx")));
        clsZug* erster = Zuege()->Item(QStringLiteral("ZN1"));
        QVERIFY(!Verwaltung()->TypenLaden(Testdateien::Beispiel("zuege.rzx")));
        QCOMPARE(Typen()->Schluessel(), (QStringList{"ZIC", "ZIC01", "ZRE", "ZRE01"}));
        QCOMPARE(Zuege()->Count(), 2);
        QCOMPARE(Zuege()->Item(QStringLiteral("ZN1")), erster);
        QCOMPARE(Lok("L1")->Zug(), erster);
        QCOMPARE(Lok("L2")->Zug(), erster);
        QCOMPARE(erster->Typ(), Typen()->Item(QStringLiteral("ZIC")));
        QCOMPARE(t->dialoge->Meldungen().size(), 1);
        QVERIFY2(t->dialoge->Meldungen().first().contains(QStringLiteral("Zeile 6: Der Zug hat keinen Schlüssel oder "
                                                                          "einen, der schon vergeben ist")),
                 qPrintable(t->dialoge->Meldungen().first()));
        QVERIFY(t->dialoge->Meldungen().first().contains(QStringLiteral("Zeile 9:")));
        QVERIFY(Verwaltung()->DateiUnvollstaendig());
    }

    void schluesselOhneGegenstueck()
    {
        // A type key that names no type: no type, an empty display number,
        // and the key written back. A locomotive that is not loaded keeps
        // its place and is written back; loaded later, it takes the place.
        // A locomotive named twice is written back twice and driven once.
        const QByteArray inhalt = "\"Version 1.1\"\r\n0\r\n1\r\n"
                                  "\"ZN5\",5,\"\",\"ZFEHLT\",3,10,0,#FALSE#,#TRUE#,0,0,0,0,0\r\n"
                                  "\"L9\"\r\n\"L1\"\r\n\"L1\"\r\n";
        QVERIFY(Testdateien::Schreiben(Pfad("fremd.rzx"), inhalt));
        QVERIFY(Verwaltung()->TypenLaden(Pfad("fremd.rzx")));
        clsZug* zug = Zuege()->Item(QStringLiteral("ZN5"));
        QVERIFY(zug && !zug->Typ());
        QVERIFY(zug->Zugnummer().isEmpty());
        QVERIFY(zug->Handgesteuert());
        QVERIFY(!zug->ZugLoks()->Lok(1));
        QCOMPARE(zug->ZugLoks()->Lok(2), Lok("L1"));
        // No type: no node.
        QVERIFY(!t->baum->KnotenVorhanden(QStringLiteral("Zugverwaltung")));
        QVERIFY(Verwaltung()->TypenSpeichern(Pfad("wieder.rzx"), false));
        QCOMPARE(Testdateien::Inhalt(Pfad("wieder.rzx")), inhalt);
        Verwaltung()->ZugGeschwindigkeit(zug, 120, 0);
        QVERIFY(Lok("L1")->Richtung());

        clsLok* l9 = t->Lok(QStringLiteral("L9"), 9);
        Verwaltung()->LoksVerknuepfen();
        QCOMPARE(zug->ZugLoks()->Lok(1), l9);
        QCOMPARE(l9->Zug(), zug);
    }

    void fehlendeLoksGemeldet()
    {
        // Read as an additional file: one message names every train with
        // the keys of its locomotives the roster lacks (a train without
        // type by its key); their places stay and are written back.
        const QByteArray inhalt = "\"Version 1.1\"\r\n1\r\n\"ZIC\",\"IC\",\"&H00000000&\",\"&H00FFFFFF&\",\"1\"\r\n3\r\n"
                                  "\"ZN5\",5,\"\",\"ZIC\",2,10,0,#FALSE#,#FALSE#,0,0,0,0,0\r\n\"L9\"\r\n\"L1\"\r\n"
                                  "\"ZN6\",6,\"\",\"ZFEHLT\",2,10,0,#FALSE#,#FALSE#,0,0,0,0,0\r\n\"L7\"\r\n\"L8\"\r\n"
                                  "\"ZN7\",7,\"\",\"ZIC\",1,10,0,#FALSE#,#FALSE#,0,0,0,0,0\r\n\"L2\"\r\n";
        QVERIFY(Testdateien::Schreiben(Pfad("fehlend.rzx"), inhalt));
        t->dialoge->AntworteDatei(Pfad("fehlend.rzx"));
        (*t->app)->ZusatzLaden();
        QCOMPARE(t->dialoge->Meldungen().size(), 1);
        QCOMPARE(t->dialoge->Meldungen().constFirst(),
                 QStringLiteral("Diese Züge nennen Loks, die nicht geladen sind:\n\nIC 5: \"L9\"\nZN6: \"L7\", \"L8\"\n\n"
                                "Ihre Plätze bleiben leer, und die Zugtypdatei nennt die Loks weiter. Eine Lokdatei "
                                "mit diesen Loks setzt sie ein."));
        QCOMPARE(Zuege()->Count(), 3);
        QCOMPARE(Zuege()->Item(QStringLiteral("ZN5"))->ZugLoks()->Lok(2), Lok("L1"));
        QVERIFY(Verwaltung()->TypenSpeichern(Pfad("wieder.rzx"), false));
        QCOMPARE(Testdateien::Inhalt(Pfad("wieder.rzx")), inhalt);

        // Linking again once everything is there says nothing.
        t->Lok(QStringLiteral("L9"), 9);
        t->Lok(QStringLiteral("L7"), 7);
        t->Lok(QStringLiteral("L8"), 8);
        Verwaltung()->LoksVerknuepfen();
        QCOMPARE(t->dialoge->Meldungen().size(), 1);
    }

    void unvollstaendigGelesen_data()
    {
        QTest::addColumn<QByteArray>("von");
        QTest::addColumn<QByteArray>("nach"); // empty: cut there
        QTest::addColumn<QStringList>("typen");
        QTest::addColumn<QStringList>("zuege");
        QTest::addColumn<QString>("hinweis");
        QTest::newRow("abgeschnitten") << QByteArray("\"L2\"") << QByteArray() << QStringList{"ZIC", "ZRE"}
                                       << QStringList{} << "Die Datei endet vor Zeile 8.";
        QTest::newRow("Zug beschädigt") << QByteArray("3512") << QByteArray("\"x\",1") << QStringList{"ZIC", "ZRE"}
                                        << QStringList{"ZN1"} << "Zeile 9 kann nicht gelesen werden.";
        QTest::newRow("Typ zu kurz") << QByteArray(",\"&H00FF0000&\",\"2\"") << QByteArray() << QStringList{"ZIC"}
                                     << QStringList{} << "Die Datei endet vor Zeile 4.";
        QTest::newRow("weniger Züge gezählt") << QByteArray("\"T1\"\r\n\"ZRE\",\"RE\",\"&H0000FFFF&\",\"&H00FF0000&\","
                                                            "\"2\"\r\n2")
                                              << QByteArray("\"T1\"\r\n\"ZRE\",\"RE\",\"&H0000FFFF&\",\"&H00FF0000&\","
                                                            "\"2\"\r\n1")
                                              << QStringList{"ZIC", "ZRE"} << QStringList{"ZN1"}
                                              << "Ab Zeile 9 folgen Zeilen";
        QTest::newRow("keine Zahl am Anfang") << QByteArray("\"Version 1.1\"") << QByteArray("zwei")
                                              << QStringList{} << QStringList{} << "Zeile 1 kann nicht gelesen werden.";
    }
    void unvollstaendigGelesen()
    {
        // What was read stays, the user is told once, and the file is not
        // written over without asking.
        QFETCH(QByteArray, von);
        QFETCH(QByteArray, nach);
        QFETCH(QStringList, typen);
        QFETCH(QStringList, zuege);
        QFETCH(QString, hinweis);
        QByteArray inhalt = Testdateien::Inhalt(Testdateien::Beispiel("zuege.rzx"));
        const qsizetype stelle = inhalt.indexOf(von);
        QVERIFY(stelle >= 0);
        if (nach.isEmpty())
            inhalt.truncate(stelle);
        else
            inhalt.replace(stelle, von.size(), nach);
        const QString pfad = Pfad("teil.rzx");
        QVERIFY(Testdateien::Schreiben(pfad, inhalt));

        QVERIFY(!Verwaltung()->TypenLaden(pfad));
        QCOMPARE(Typen()->Schluessel(), typen);
        QCOMPARE(Zuege()->Schluessel(), zuege);
        QCOMPARE(t->dialoge->Meldungen().size(), 1);
        const QString meldung = t->dialoge->Meldungen().first();
        QVERIFY2(meldung.startsWith(QStringLiteral("Die Zugtypdatei \"%1\" wurde nicht vollständig gelesen").arg(pfad)),
                 qPrintable(meldung));
        QVERIFY2(meldung.contains(hinweis), qPrintable(meldung));

        t->dialoge->Antworte(clsDialoge::Nein);
        QVERIFY(!Verwaltung()->TypenSpeichern(QString(), false));
        QCOMPARE(t->dialoge->Anfragen.last().knoepfe, clsDialoge::JaNein);
        QCOMPARE(Testdateien::Inhalt(pfad), inhalt);
        t->dialoge->Antworte(clsDialoge::Ja);
        QVERIFY(Verwaltung()->TypenSpeichern(QString(), false));
        QVERIFY(Testdateien::Inhalt(pfad) != inhalt);
    }

    void dialoge()
    {
        // Cancelled dialogs read and write nothing and keep the path.
        QVERIFY(!Verwaltung()->TypenLaden(QString()));
        const clsSkriptDialoge::Anfrage offen = t->dialoge->Anfragen.last();
        QVERIFY(offen.datei.oeffnen);
        QCOMPARE(offen.datei.filter, QStringLiteral("Kelm-Zugtypdatei *.rzx|*.rzx"));
        QCOMPARE(offen.datei.endung, QStringLiteral("rzx"));
        QVERIFY(Verwaltung()->PfadGattung().isEmpty());
        Verwaltung()->Basiszugarten();
        QVERIFY(!Verwaltung()->TypenSpeichern(QString(), false));
        QVERIFY(!t->dialoge->Anfragen.last().datei.oeffnen);
        QVERIFY(Verwaltung()->PfadGattung().isEmpty());

        // Asked for, the file is written where chosen, even with a path.
        t->dialoge->AntworteDatei(Pfad("gewaehlt.rzx"));
        QVERIFY(Verwaltung()->TypenSpeichern(Pfad("nicht.rzx"), true));
        QVERIFY(QFile::exists(Pfad("gewaehlt.rzx")) && !QFile::exists(Pfad("nicht.rzx")));

        // A folder that does not exist: the message with the path as given.
        const QString weg = Pfad("weg/zuege.rzx");
        QVERIFY(!Verwaltung()->TypenLaden(weg));
        QVERIFY(t->dialoge->Meldungen().last().contains(QStringLiteral("Pfad: ") + weg));
        QVERIFY(t->dialoge->Meldungen().last().startsWith(
            QStringLiteral("Die Datei kann am angegebenen Ort nicht gefunden werden!")));
    }

    // The types of a file keep its order at the same cost each: four times
    // as many take about four times the steps to load, and come back as
    // they were. The steps are the program's diagnostic work count
    // (modAufwand: the entries its lists look at and move, the bytes the
    // reader scans), the same on any machine, busy or quiet.
    void vieleTypen()
    {
        QByteArray text;
        const auto messen = [&](int anzahl) {
            text = "\"Version 1.1\"\r\n" + QByteArray::number(anzahl) + "\r\n";
            // Against the order of their short codes.
            for (int i = anzahl; i > 0; --i)
                text += QStringLiteral("\"ZR%1\",\"R%1\",\"&H00000000&\",\"&H00FFFFFF&\",\"T1\"\r\n").arg(i).toLatin1();
            text += "0\r\n";
            QFile f(Pfad("viele.rzx"));
            if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
                return -1.0;
            f.close();
            Verwaltung()->Leeren();
            Verwaltung()->DateiVergessen();
            const quint64 vorher = modAufwand::Stand();
            if (!Verwaltung()->TypenLaden(Pfad("viele.rzx")))
                return -1.0;
            return double(modAufwand::Stand() - vorher);
        };
        const double einfach = messen(10000);
        const double vierfach = messen(40000);
        QVERIFY(einfach > 0);
        qInfo("10000 Typen: %.0f Schritte, 40000 Typen: %.0f Schritte", einfach, vierfach);
        QVERIFY2(vierfach < 5 * einfach,
                 qPrintable(QStringLiteral("%1 Schritte gegen %2 Schritte").arg(vierfach, 0, 'f', 0).arg(einfach, 0, 'f', 0)));
        QCOMPARE(Typen()->Count(), 40000);
        QVERIFY(Verwaltung()->TypenSpeichern(Pfad("kopie.rzx"), false));
        QCOMPARE(Testdateien::Inhalt(Pfad("kopie.rzx")), text);
    }
};

RALVENTO_TEST_MAIN(tst_Zugdatei)
#include "tst_Zugdatei.moc"
