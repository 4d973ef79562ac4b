// The project file and the project operations of the root: writing and
// reading with relative and absolute paths, moving a project folder, missing
// and damaged files, new, open and close, additional files, stations, and the
// diagram operations on the project tree.
// Testmarke: asan
#include "Testdateien.h"
#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestProjektbaum.h"

#include "app/modAufwand.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "automation/clsEntscheiden.h"
#include "automation/clsEBaum.h"
#include "automation/clsZugbox.h"
#include "automation/colEBaeume.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "interlocking/clsMakro.h"
#include "interlocking/clsMakros.h"
#include "interlocking/colMakros.h"
#include "locos/clsDecoder.h"
#include "locos/clsDecoderVerwaltung.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colDecodertypen.h"
#include "locos/colLoks.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBahnhof.h"
#include "stations/clsBahnhofsgleis.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "stations/colBahnhofsgleise.h"
#include "trains/clsZug.h"
#include "stations/colBFZuege.h"
#include "stations/clsBFZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugTypen.h"
#include "trains/colZuege.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
QByteArray Inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// A record line of the project file as the writer makes it.
QByteArray Satz(const QString& pfad, const QString& name, const QString& nummer, const QString& wort)
{
    const QString zahl = nummer.isEmpty() ? QStringLiteral("\"\"") : nummer;
    return QStringLiteral("\"%1\",\"%2\",%3,\"%4\"\r\n").arg(pfad, name, zahl, wort).toLatin1();
}

// The stored form of a local absolute path.
QString Gespeichert(QString pfad)
{
    return pfad.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// An empty diagram file as the program writes it.
QByteArray Gleisbilddatei(qint32 id, const QString& caption)
{
    return QStringLiteral("\"Version 1.1\",\"%1\",%2\r\n0,0,0,0\r\n").arg(caption).arg(id).toLatin1();
}

// A locomotive file with one locomotive, as the program writes it.
QByteArray Lokdatei(const QString& key)
{
    return "\"Version 1.0\",1\r\n" + Testdateien::Lokrecord(key, 3, QString());
}

// A decoder file with one type of the user's, and a train file with one
// type, as the program writes them.
QByteArray Decoderdatei(qint32 id)
{
    return QStringLiteral("\"Version 1.0\",1\r\n\"Eigener\",\"E\",%1,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,"
                          "#FALSE#,\"\",0,0,0,0\r\n")
        .arg(id)
        .toLatin1();
}
QByteArray Zugdatei(const QString& kuerzel)
{
    return QStringLiteral("\"Version 1.1\"\r\n1\r\n\"Z%1\",\"%1\",\"&H00000000&\",\"&H00FFFFFF&\",\"1\"\r\n0\r\n")
        .arg(kuerzel)
        .toLatin1();
}

// A decisions file with one tree of one option, as the program writes it.
QByteArray Entscheiddatei(const QString& key)
{
    return QStringLiteral("\"Version 1.0\",1\r\n\"%1\",\"Nord\",\"\",1,1\r\n\"EO1\",3,\"\",1,\"101\",0\r\n")
        .arg(key)
        .toLatin1();
}

// A route macro file with one macro of one address-only step, as the
// program writes it.
QByteArray Fahrwegdatei(const QString& key)
{
    return QStringLiteral("\"Version 1.1\",1\r\n\"%1\",\"Fahrweg1\",\"\",1\r\n"
                          "\"S1215304012\",\"System\",\"E12\",-1,12,#FALSE#\r\n")
        .arg(key)
        .toLatin1();
}

const QString Fehlt = QStringLiteral("Die Datei \n   '%1'\nkonnte nicht gefunden werden! Sie sollen den Pfad überprüfen");
}

class tst_Projektdatei : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_ordner;
    std::unique_ptr<clsSkriptDialoge> m_dialoge;
    std::unique_ptr<clsTestProjektbaum> m_baum;
    std::unique_ptr<clsTestAnwendung> m_app;

    QString Pfad(const QString& name) const { return m_ordner->filePath(name); }
    clsKelmEdit* App() const { return m_app->Anwendung(); }
    // Diagrams other than "System".
    QStringList Gleisbilder() const
    {
        QStringList keys = App()->Gleisbilder()->Schluessel();
        keys.removeAll(QStringLiteral("System"));
        return keys;
    }
    clsGleisbild* Neu(qint32 id, const QString& caption, const QString& datei)
    {
        clsGleisbild* gb = m_app->NeuesGleisbild(id, caption);
        QString key = colElemente::Schluessel(3, 2);
        gb->Elemente()->Add(key, 5, 3, 2, gb);
        if (!datei.isEmpty()) {
            QDir().mkpath(QFileInfo(datei).absolutePath());
            gb->Speichern(datei);
        }
        return gb;
    }
    void System()
    {
        auto system = std::make_unique<clsGleisbild>();
        system->setKey(QStringLiteral("System"));
        QString key = QStringLiteral("System");
        App()->Gleisbilder()->Add(key, false, std::move(system));
    }

    // A project with a file of every kind, each in the project folder.
    void JedeDateiart()
    {
        Schreiben(Pfad("a.rgx"), Gleisbilddatei(1215304012, QStringLiteral("Nord")));
        Schreiben(Pfad("b.rgx"), Gleisbilddatei(1216304012, QStringLiteral("Süd")));
        Schreiben(Pfad("loks.rlx"), Lokdatei(QStringLiteral("L1")));
        Schreiben(Pfad("typen.rcx"), Decoderdatei(1215304012));
        Schreiben(Pfad("zuege.rzx"), Zugdatei(QStringLiteral("IC")));
        Schreiben(Pfad("wege.rfx"), Fahrwegdatei(QStringLiteral("M1")));
        Schreiben(Pfad("ent.rex"), Entscheiddatei(QStringLiteral("EB1")));
        Schreiben(Pfad("anlage.rpx"),
                  Satz("typen.rcx", "", "", "Decoder") + Satz("loks.rlx", "", "", "Lokomotiven")
                      + Satz("zuege.rzx", "", "", "Zuggattungen") + Satz("a.rgx", "Nord", "1215304012", "GleisBild")
                      + Satz("b.rgx", "Süd", "1216304012", "GleisBild") + Satz("wege.rfx", "", "", "Fahrwege")
                      + Satz("ent.rex", "", "", "Entscheide"));
        App()->Laden(Pfad("anlage.rpx"));
        QVERIFY2(App()->Ladefehler().isEmpty(), qPrintable(App()->Ladefehler().join('\n')));
        QCOMPARE(Gleisbilder().size(), 2);
    }

private Q_SLOTS:
    void init()
    {
        m_ordner = std::make_unique<QTemporaryDir>();
        m_dialoge = std::make_unique<clsSkriptDialoge>();
        m_baum = std::make_unique<clsTestProjektbaum>();
        m_baum->Grundknoten();
        m_app = std::make_unique<clsTestAnwendung>();
        System();
    }
    void cleanup()
    {
        m_app.reset();
        m_baum.reset();
        m_dialoge.reset();
        m_ordner.reset();
    }

    void rundreiseRelativUndAbsolut()
    {
        // In the project folder and below: relative. Elsewhere, also in a
        // folder whose name merely begins like the project folder: absolute.
        Neu(1215304012, QStringLiteral("Nord"), Pfad("projekt/gb/a.rgx"));
        Neu(1215304013, QStringLiteral("Süd"), Pfad("aussen/b.rgx"));
        Neu(1215304014, QStringLiteral("Ost"), Pfad("projektB/c.rgx"));
        App()->Speichern(Pfad("projekt/anlage.rpx"));

        const QByteArray erwartet = Satz(QStringLiteral("gb\\a.rgx"), QStringLiteral("Nord"), "1215304012", "GleisBild")
                                    + Satz(Gespeichert(Pfad("aussen/b.rgx")), QStringLiteral("Süd"), "1215304013",
                                           "GleisBild")
                                    + Satz(Gespeichert(Pfad("projektB/c.rgx")), QStringLiteral("Ost"), "1215304014",
                                           "GleisBild");
        QCOMPARE(Inhalt(Pfad("projekt/anlage.rpx")), erwartet);
        QVERIFY(App()->Gespeichert());
        QCOMPARE(App()->Pfad(), Pfad("projekt/anlage.rpx"));
        QCOMPARE(App()->Projektpfad(), Pfad("projekt/"));
        QCOMPARE(App()->Settings()->Projektpfad(), Pfad("projekt/anlage.rpx"));
        QCOMPARE(m_baum->Knoten_.value("Anlage").text, QStringLiteral("Projekt:(anlage)"));

        App()->Schliessen();
        QVERIFY(Gleisbilder().isEmpty());
        App()->Laden(Pfad("projekt/anlage.rpx"));
        QVERIFY(m_dialoge->Meldungen().isEmpty());
        QCOMPARE(Gleisbilder(), (QStringList{"GB1215304012", "GB1215304013", "GB1215304014"}));
        QCOMPARE(App()->Gleisbilder()->Item("GB1215304013")->Caption(), QStringLiteral("Süd"));
        QCOMPARE(App()->Gleisbilder()->Item("GB1215304012")->Pfad(), Pfad("projekt/gb/a.rgx"));
        QCOMPARE(App()->Gleisbilder()->Item("GB1215304012")->Elemente()->Count(), 1);
        QCOMPARE(m_baum->Knoten_.value("GB1215304014").eltern, QStringLiteral("Gleisbild"));

        const QByteArray diagramm = Inhalt(Pfad("projekt/gb/a.rgx"));
        App()->Speichern(App()->Pfad());
        QCOMPARE(Inhalt(Pfad("projekt/anlage.rpx")), erwartet);
        QCOMPARE(Inhalt(Pfad("projekt/gb/a.rgx")), diagramm);
    }

    void verschobenerProjektordner()
    {
        Neu(1215304012, QStringLiteral("Nord"), Pfad("projekt/a.rgx"));
        Neu(1215304013, QStringLiteral("Süd"), Pfad("projekt/teil/b.rgx"));
        Neu(1215304014, QStringLiteral("Ost"), Pfad("bleibt/c.rgx"));
        App()->Speichern(Pfad("projekt/anlage.rpx"));
        const QByteArray projekt = Inhalt(Pfad("projekt/anlage.rpx"));
        App()->Schliessen();

        QVERIFY(QDir().rename(Pfad("projekt"), Pfad("woanders")));
        App()->Laden(Pfad("woanders/anlage.rpx"));
        QVERIFY2(m_dialoge->Meldungen().isEmpty(), qPrintable(m_dialoge->Meldungen().join('|')));
        QCOMPARE(Gleisbilder().size(), 3);
        QCOMPARE(App()->Gleisbilder()->Item("GB1215304013")->Pfad(), Pfad("woanders/teil/b.rgx"));
        QCOMPARE(App()->Gleisbilder()->Item("GB1215304014")->Pfad(), Pfad("bleibt/c.rgx"));
        App()->Speichern(App()->Pfad());
        QCOMPARE(Inhalt(Pfad("woanders/anlage.rpx")), projekt);
    }

    void pfadeDesLesers_data()
    {
        QTest::addColumn<QString>("feld");   // stored path; %1 the folder, stored form
        QTest::addColumn<QString>("datei");  // file on disk, "" for none
        QTest::addColumn<QString>("gesucht"); // the path the message names, "" for loaded

        QTest::newRow("relativ") << "a.rgx" << "projekt/a.rgx" << "";
        QTest::newRow("Unterordner mit Backslash") << "teil\\b.rgx" << "projekt/teil/b.rgx" << "";
        QTest::newRow("Groß und klein") << "TEIL\\B.RGX" << "projekt/teil/b.rgx" << "";
        QTest::newRow("absolut") << "%1\\anderswo\\c.rgx" << "anderswo/c.rgx" << "";
        QTest::newRow("Laufwerk") << "C:\\Anlagen\\d.rgx" << "" << "C:/Anlagen/d.rgx";
        QTest::newRow("Netzwerk") << "\\\\server\\freigabe\\e.rgx" << "" << "//server/freigabe/e.rgx";
        QTest::newRow("fehlt") << "weg.rgx" << "" << "%1/projekt/weg.rgx";
        QTest::newRow("leer") << "" << "" << "%1/projekt/";
    }
    void pfadeDesLesers()
    {
        QFETCH(QString, feld);
        QFETCH(QString, datei);
        QFETCH(QString, gesucht);
        const QString wurzel = m_ordner->path();
        if (!datei.isEmpty())
            Schreiben(Pfad(datei), Gleisbilddatei(1215304012, QStringLiteral("Nord")));
        const auto einsetzen = [](const QString& text, const QString& wert) {
            return text.contains(QStringLiteral("%1")) ? text.arg(wert) : text;
        };
        Schreiben(Pfad("projekt/anlage.rpx"),
                  Satz(einsetzen(feld, Gespeichert(wurzel)), QStringLiteral("Nord"), "1215304012", "GleisBild"));

        App()->Laden(Pfad("projekt/anlage.rpx"));
        if (gesucht.isEmpty()) {
            QVERIFY2(m_dialoge->Meldungen().isEmpty(), qPrintable(m_dialoge->Meldungen().join('|')));
            QCOMPARE(Gleisbilder(), QStringList{"GB1215304012"});
            QCOMPARE(App()->Gleisbilder()->Item("GB1215304012")->Pfad(), Pfad(datei));
        } else {
            QCOMPARE(m_dialoge->Meldungen(), QStringList{Fehlt.arg(einsetzen(gesucht, wurzel))});
            QCOMPARE(m_dialoge->Anfragen.last().symbol, clsDialoge::Information);
            QVERIFY(Gleisbilder().isEmpty());
        }
    }

    void fehlendeDateienJeEineMeldung()
    {
        Schreiben(Pfad("projekt/a.rgx"), Gleisbilddatei(1215304012, QStringLiteral("Nord")));
        Schreiben(Pfad("projekt/anlage.rpx"),
                  Satz("loks.rlx", "", "", "Lokomotiven") + Satz("weg.rgx", "Weg", "1215304013", "GleisBild")
                      + Satz("a.rgx", "Nord", "1215304012", "GleisBild") + Satz("x.rfx", "", "", "Fahrwege")
                      + Satz("a.rgx", "", "", "Bahnhof") + Satz("a.rgx", "", "", "Irgendwas"));
        App()->Laden(Pfad("projekt/anlage.rpx"));
        QCOMPARE(m_dialoge->Meldungen().mid(0, 3), (QStringList{Fehlt.arg(Pfad("projekt/loks.rlx")),
                                                                Fehlt.arg(Pfad("projekt/weg.rgx")),
                                                                Fehlt.arg(Pfad("projekt/x.rfx"))}));
        // "Bahnhof" loads nothing; an unknown keyword is told once.
        QCOMPARE(m_dialoge->Meldungen().size(), 4);
        QVERIFY2(m_dialoge->Meldungen().last().contains(QStringLiteral("Zeile 6: Die Dateiart \"Irgendwas\" ist "
                                                                       "unbekannt")),
                 qPrintable(m_dialoge->Meldungen().last()));
        QCOMPARE(App()->Ladefehler().size(), 4);
        QCOMPARE(Gleisbilder(), QStringList{"GB1215304012"});
        QCOMPARE(m_baum->Kinder(QStringLiteral("Zusätze")), QStringList());
    }

    void zusatzdateienBleibenUnveraendert()
    {
        // The locomotive, decoder, train, decisions and route macro files as
        // the program writes them: the project comes back byte for byte, and
        // so do the files.
        const QList<QPair<QString, QByteArray>> dateien = {
            {"projekt/daten/decoder.rcx", Decoderdatei(1215304012)},
            {"projekt/daten/loks.rlx", Lokdatei(QStringLiteral("L1"))},
            {"projekt/daten/zuege.rzx", Zugdatei(QStringLiteral("IC"))},
            {"projekt/a.rgx", Gleisbilddatei(1215304012, QStringLiteral("Nord"))},
            {"projekt/daten/fahrwege.rfx", Fahrwegdatei(QStringLiteral("MA1"))},
            {"projekt/daten/entscheide.rex", Entscheiddatei(QStringLiteral("EB1"))}};
        for (const auto& [name, inhalt] : dateien)
            Schreiben(Pfad(name), inhalt);
        const QByteArray projekt =
            Satz("daten\\decoder.rcx", "", "", "Decoder") + Satz("daten\\loks.rlx", "", "", "Lokomotiven")
            + Satz("daten\\zuege.rzx", "", "", "Zuggattungen") + Satz("a.rgx", "Nord", "1215304012", "GleisBild")
            + Satz("daten\\fahrwege.rfx", "", "", "Fahrwege") + Satz("daten\\entscheide.rex", "", "", "Entscheide");
        Schreiben(Pfad("projekt/anlage.rpx"), projekt);

        App()->Laden(Pfad("projekt/anlage.rpx"));
        QVERIFY(App()->Ladefehler().isEmpty());
        QCOMPARE(m_baum->Kinder(QStringLiteral("Zusätze")),
                 (QStringList{"Decoder", "Lokverwaltung", "Zugverwaltung", "fahrwege.rfx", "entscheide.rex"}));
        QCOMPARE(m_baum->Knoten_.value("Lokverwaltung").text, QStringLiteral("loks.rlx"));
        QCOMPARE(App()->Lokomotiven()->DateiPfad(), Pfad("projekt/daten/loks.rlx"));

        App()->Speichern(App()->Pfad());
        QVERIFY(App()->Gespeichert());
        QCOMPARE(Inhalt(Pfad("projekt/anlage.rpx")), projekt);
        for (const auto& [name, inhalt] : dateien)
            QCOMPARE(Inhalt(Pfad(name)), inhalt);

        // Saved under another name, the file is written there.
        m_dialoge->AntworteDatei(Pfad("kopie.rlx"));
        QVERIFY(App()->Lokomotiven()->Speichern(QString(), true));
        QCOMPARE(Inhalt(Pfad("kopie.rlx")), dateien.at(1).second);
        QCOMPARE(App()->Lokomotiven()->DateiPfad(), Pfad("kopie.rlx"));
    }

    // A project with decoder types of the user's, closed and opened again:
    // its decoder file reads whole, each type once.
    void eigeneDecoderNachSchliessen()
    {
        Schreiben(Pfad("projekt/decoder.rcx"), Decoderdatei(1215304012));
        Schreiben(Pfad("projekt/a.rgx"), Gleisbilddatei(1215304012, QStringLiteral("Nord")));
        Schreiben(Pfad("projekt/anlage.rpx"),
                  Satz("decoder.rcx", "", "", "Decoder") + Satz("a.rgx", "Nord", "1215304012", "GleisBild"));
        for (int runde = 0; runde < 2; ++runde) {
            App()->Schliessen();
            App()->Laden(Pfad("projekt/anlage.rpx"));
            QVERIFY2(App()->Ladefehler().isEmpty(), qPrintable(App()->Ladefehler().join('|')));
            QVERIFY2(m_dialoge->Meldungen().isEmpty(), qPrintable(m_dialoge->Meldungen().join('|')));
            QCOMPARE(App()->Lokomotiven()->DecoderVerwaltung()->Decodertypen()->Count(), 10);
        }
    }

    void leeresProjektNurGleisbilder()
    {
        // Only built-in decoder types, no locomotives, types, macros or trees;
        // the hidden diagram is never listed; a diagram whose first save
        // was cancelled is listed with an empty path.
        auto eingebaut = std::make_unique<clsDecoder>();
        eingebaut->setDecoderID(10000);
        App()->Lokomotiven()->DecoderVerwaltung()->Decodertypen()->Add(std::move(eingebaut), QStringLiteral("D10000"));
        QString key;
        clsGleisbild* neu = App()->Gleisbilder()->Add(key, false);
        App()->Speichern(Pfad("leer.rpx"));
        // The diagram's save dialog, cancelled, and the message that says so.
        QCOMPARE(m_dialoge->Anfragen.size(), 2);
        QCOMPARE(m_dialoge->Anfragen.last().text,
                 QStringLiteral("Nicht gespeichert wurden:\n\ndas Gleisbild \"Gleisbild1\" (ohne Datei)\n\nWas sich "
                                "darin seit dem letzten Speichern geändert hat, ist nur im Programm."));
        QCOMPARE(Inhalt(Pfad("leer.rpx")),
                 Satz("", QStringLiteral("Gleisbild1"), QString::number(neu->IDNummer()), "GleisBild"));
        QVERIFY(!App()->Gespeichert());
    }

    void neuesProjektUndAbgebrochenesOeffnenUeberschreibenNichts()
    {
        Neu(1215304012, QStringLiteral("Nord"), Pfad("a/a.rgx"));
        App()->Speichern(Pfad("a/anlage.rpx"));
        const QByteArray projekt = Inhalt(Pfad("a/anlage.rpx"));

        // "Projekt öffnen" asks first; cancelled, the project stays open.
        App()->ProjektOeffnen();
        QCOMPARE(m_dialoge->Anfragen.last().art, QStringLiteral("Datei"));
        QCOMPARE(m_dialoge->Anfragen.last().text, QStringLiteral("Projektdatei öffnen"));
        QCOMPARE(Gleisbilder(), QStringList{"GB1215304012"});
        QCOMPARE(App()->Pfad(), Pfad("a/anlage.rpx"));
        App()->Speichern(App()->Pfad());
        QCOMPARE(Inhalt(Pfad("a/anlage.rpx")), projekt);

        // A new project has no path: its save asks, and cancelled writes nothing.
        App()->NeuesProjekt();
        QVERIFY(App()->Pfad().isEmpty());
        QCOMPARE(m_baum->Knoten_.value("Anlage").text, QStringLiteral("Projekt:(Anlage1)"));
        QCOMPARE(Gleisbilder().size(), 1);
        const int vorher = int(m_dialoge->Anfragen.size());
        App()->Speichern(App()->Pfad());
        QCOMPARE(m_dialoge->Anfragen.size(), vorher + 2); // the new diagram's file, then the project's
        QCOMPARE(m_dialoge->Anfragen.last().datei.dateiname, QStringLiteral("Projekt1.rpx"));
        QCOMPARE(m_dialoge->Anfragen.last().datei.filter, QStringLiteral("Kelm-Projektdatei *.rpx|*.rpx"));
        QCOMPARE(Inhalt(Pfad("a/anlage.rpx")), projekt);

        // A second new project counts on.
        App()->NeuesProjekt();
        QCOMPARE(m_baum->Knoten_.value("Anlage").text, QStringLiteral("Projekt:(Anlage2)"));
        QCOMPARE(App()->AnlagenNummer(), qint16(2));

        // Chosen, the file replaces the project.
        m_dialoge->AntworteDatei(Pfad("a/anlage.rpx"));
        App()->ProjektOeffnen();
        QCOMPARE(Gleisbilder(), QStringList{"GB1215304012"});
        QCOMPARE(App()->Pfad(), Pfad("a/anlage.rpx"));
    }

    void fehlendeProjektdatei()
    {
        // Opened directly: nothing loads, nothing is said, the path is taken.
        App()->Laden(Pfad("weg/anlage.rpx"));
        QVERIFY(m_dialoge->Anfragen.isEmpty());
        QCOMPARE(App()->Pfad(), Pfad("weg/anlage.rpx"));
        QCOMPARE(App()->Ladefehler().size(), 1);

        // At start-up as the last project: the user is told.
        m_app.reset();
        modVantrel::AnwendungUebernehmen(std::make_unique<clsKelmEdit>());
        clsKelmEdit* a = modVantrel::Anwendung();
        a->Settings()->setLoadLastProject(true);
        a->Settings()->setProjektpfad(Pfad("weg/anlage.rpx"));
        a->Settings()->setAutoLastMode(false);
        a->Settings()->setAutoConnect(false);
        modVantrel::Hochfahren(QString());
        QCOMPARE(m_dialoge->Meldungen(), QStringList{Fehlt.arg(Pfad("weg/anlage.rpx"))});
        modVantrel::AnwendungUebernehmen(nullptr);
    }

    void beschaedigteDateien()
    {
        // A diagram file whose count is larger than its groups loads and is
        // told (its end may be lost); the project keeps it, and a save does
        // not write it over unasked.
        QByteArray mehr = Gleisbilddatei(1215304015, QStringLiteral("Mehr"));
        mehr.replace("0,0,0,0", "30000,0,0,0");
        mehr += "\"E001001\",24,1,1,#FALSE#,0,#FALSE#,0\r\n";
        Schreiben(Pfad("p/mehr.rgx"), mehr);
        Schreiben(Pfad("p/a.rgx"), Gleisbilddatei(1215304012, QStringLiteral("Nord")));
        const QByteArray zwei = Satz("mehr.rgx", "Mehr", "1215304015", "GleisBild")
                                + Satz("a.rgx", "Nord", "1215304012", "GleisBild");
        Schreiben(Pfad("p/zwei.rpx"), zwei);
        App()->Laden(Pfad("p/zwei.rpx"));
        QCOMPARE(Gleisbilder(), (QStringList{"GB1215304015", "GB1215304012"}));
        QCOMPARE(m_dialoge->Meldungen().size(), 1);
        QVERIFY2(m_dialoge->Meldungen().first().contains(
                     QStringLiteral("Zeile 2: Die Datei zählt 30000 Elemente, es folgen aber nur 1")),
                 qPrintable(m_dialoge->Meldungen().first()));
        QCOMPARE(App()->Ladefehler(), m_dialoge->Meldungen());
        m_dialoge->Antworte(clsDialoge::Nein);
        App()->Speichern(App()->Pfad());
        QVERIFY(!App()->Gespeichert());
        QVERIFY2(m_dialoge->Anfragen.last().text.contains(QStringLiteral("das Gleisbild \"Mehr\"")),
                 qPrintable(m_dialoge->Anfragen.last().text));
        QCOMPARE(Inhalt(Pfad("p/zwei.rpx")), zwei);
        QCOMPARE(Inhalt(Pfad("p/mehr.rgx")), mehr);
        App()->Schliessen();
        m_dialoge->Anfragen.clear();

        // A diagram file cut inside a group stays out of the project and
        // untouched.
        QByteArray kurz = Gleisbilddatei(1215304013, QStringLiteral("Kurz"));
        kurz.replace("0,0,0,0", "3,0,0,0");
        kurz += "\"E001001\",5,1,1,#FALSE#,0,#FALSE#,0\r\n";
        Schreiben(Pfad("p/kurz.rgx"), kurz);
        Schreiben(Pfad("p/anlage.rpx"), Satz("kurz.rgx", "Kurz", "1215304013", "GleisBild")
                                            + Satz("a.rgx", "Nord", "1215304012", "GleisBild"));
        App()->Laden(Pfad("p/anlage.rpx"));
        QCOMPARE(Gleisbilder(), QStringList{"GB1215304012"});
        QCOMPARE(m_dialoge->Meldungen().size(), 1);
        QVERIFY(m_dialoge->Meldungen().first().contains(QStringLiteral("unvollständig")));
        QCOMPARE(App()->Ladefehler(), m_dialoge->Meldungen());
        App()->Speichern(App()->Pfad());
        QCOMPARE(Inhalt(Pfad("p/kurz.rgx")), kurz);

        // A diagram file with a group a save would lose stays in the project,
        // but its file is written over only when the user agrees.
        const QByteArray doppelt = Gleisbilddatei(1215304016, QStringLiteral("Doppelt")).replace("0,0,0,0", "2,0,0,0")
                                   + "\"E001001\",24,1,1,#FALSE#,0,#FALSE#,0\r\n"
                                   + "\"E001001\",25,1,1,#FALSE#,0,#FALSE#,0\r\n";
        Schreiben(Pfad("p/doppelt.rgx"), doppelt);
        const QByteArray mitDoppelt = Satz("doppelt.rgx", "Doppelt", "1215304016", "GleisBild")
                                      + Satz("a.rgx", "Nord", "1215304012", "GleisBild");
        Schreiben(Pfad("p/doppelt.rpx"), mitDoppelt);
        App()->Schliessen();
        m_dialoge->Anfragen.clear();
        App()->Laden(Pfad("p/doppelt.rpx"));
        QCOMPARE(Gleisbilder(), (QStringList{"GB1215304016", "GB1215304012"}));
        QCOMPARE(m_dialoge->Meldungen().size(), 1);
        QVERIFY(m_dialoge->Meldungen().first().contains(QStringLiteral("Zeile 4")));
        m_dialoge->Antworte(clsDialoge::Nein);
        App()->Speichern(App()->Pfad());
        QCOMPARE(Inhalt(Pfad("p/doppelt.rgx")), doppelt);
        QCOMPARE(Inhalt(Pfad("p/doppelt.rpx")), mitDoppelt);
        m_dialoge->Antworte(clsDialoge::Ja);
        App()->Speichern(App()->Pfad());
        QVERIFY(Inhalt(Pfad("p/doppelt.rgx")) != doppelt);
        QVERIFY(Inhalt(Pfad("p/doppelt.rgx")).contains("\"E001001\",25,1,1"));
        App()->Schliessen();
        m_dialoge->Anfragen.clear();

        // A damaged project file loads up to the damage and is not written
        // over without asking.
        const QByteArray kaputt = Satz("a.rgx", "Nord", "1215304012", "GleisBild") + "\"b.rgx\",\"Zwei\"\r\n"
                                  + Satz("c.rgx", "Drei", "1215304014", "GleisBild");
        Schreiben(Pfad("p/kaputt.rpx"), kaputt);
        App()->Schliessen();
        m_dialoge->Anfragen.clear();
        App()->Laden(Pfad("p/kaputt.rpx"));
        QCOMPARE(Gleisbilder(), QStringList{"GB1215304012"});
        QCOMPARE(m_dialoge->Meldungen().size(), 1);
        QVERIFY(m_dialoge->Meldungen().first().contains(QStringLiteral("Zeile 2")));
        m_dialoge->Antworte(clsDialoge::Nein);
        App()->Speichern(App()->Pfad());
        // The question names the lines that would go; the message after it
        // says that the project file was not saved.
        const clsSkriptDialoge::Anfrage frage = m_dialoge->Anfragen.at(m_dialoge->Anfragen.size() - 2);
        QCOMPARE(frage.knoepfe, clsDialoge::JaNein);
        QVERIFY2(frage.text.contains(QStringLiteral("Zeile 2: \"b.rgx\",\"Zwei\"\nZeile 3: \"c.rgx\"")),
                 qPrintable(frage.text));
        QVERIFY(m_dialoge->Anfragen.last().text.contains(QStringLiteral("die Projektdatei \"%1\"").arg(Pfad("p/kaputt.rpx"))));
        QCOMPARE(Inhalt(Pfad("p/kaputt.rpx")), kaputt);
        m_dialoge->Antworte(clsDialoge::Ja);
        App()->Speichern(App()->Pfad());
        QCOMPARE(Inhalt(Pfad("p/kaputt.rpx")), Satz("a.rgx", "Nord", "1215304012", "GleisBild"));
        QVERIFY(App()->Gespeichert());
    }

    void zusatzLadenErsetzt_data()
    {
        QTest::addColumn<QString>("endung");
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("wort"); // the message's name of the file
        QTest::addColumn<QString>("knotenA");
        QTest::addColumn<QString>("knotenB");

        QTest::newRow("Loks") << "rlx" << Lokdatei(QStringLiteral("L7")) << Lokdatei(QStringLiteral("L8"))
                              << "Lokdatei ersetzen?" << "Lokdatei" << "Lokverwaltung" << "Lokverwaltung";
        QTest::newRow("Decoder") << "rcx" << Decoderdatei(1215304012) << Decoderdatei(1215304013)
                                 << "Decoderdatei ersetzen?" << "Decoderdatei" << "Decoder" << "Decoder";
        QTest::newRow("Entscheide") << "rex" << Entscheiddatei(QStringLiteral("EB1"))
                                    << Entscheiddatei(QStringLiteral("EB2")) << "Entscheiddatei ersetzen?"
                                    << "Entscheiddatei" << "a.rex" << "b.rex";
        QTest::newRow("Fahrwege") << "rfx" << Fahrwegdatei(QStringLiteral("MA1"))
                                  << Fahrwegdatei(QStringLiteral("MA2")) << "Fahrwegdatei ersetzen?"
                                  << "Fahrwegdatei" << "a.rfx" << "b.rfx";
        QTest::newRow("Zugtypen") << "rzx" << Zugdatei(QStringLiteral("IC")) << Zugdatei(QStringLiteral("RE"))
                                  << "Zugtypdatei ersetzen?" << "Zugtypdatei" << "Zugverwaltung" << "Zugverwaltung";
    }
    void zusatzLadenErsetzt()
    {
        QFETCH(QString, endung);
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(QString, titel);
        QFETCH(QString, wort);
        QFETCH(QString, knotenA);
        QFETCH(QString, knotenB);
        const QString dateiA = Pfad("a." + endung), dateiB = Pfad("b." + endung);
        Schreiben(dateiA, a);
        Schreiben(dateiB, b);
        clsKelmEdit* app = App();
        const auto datei = [&]() -> QString {
            if (endung == "rlx")
                return app->Lokomotiven()->DateiPfad();
            if (endung == "rcx")
                return app->Lokomotiven()->DecoderVerwaltung()->DateiPfad();
            if (endung == "rex")
                return app->Entscheiden()->DateiPfad();
            if (endung == "rfx")
                return app->Makros()->DateiPfad();
            return app->Zugverwaltung()->PfadGattung();
        };

        m_dialoge->AntworteDatei(dateiA);
        app->ZusatzLaden();
        QCOMPARE(m_dialoge->Anfragen.last().datei.filter,
                 QStringLiteral("Zusatzdateien |*.rex;*.rlx;*.rfx;*.rzx|Lokdatei *.rlx|*.rlx|Entscheide *.rex|*.rex"
                                "|Fahrwege *.rfx|*.rfx|Zugtypen *.rzx|*.rzx|Decoder *.rcx|*.rcx"));
        QCOMPARE(datei(), dateiA);
        QCOMPARE(m_baum->Kinder(QStringLiteral("Zusätze")), QStringList{knotenA});
        QCOMPARE(m_baum->Knoten_.value(knotenA).text, QStringLiteral("a.") + endung);

        // "Nein" keeps the file; the question has its title and No as default.
        m_dialoge->AntworteDatei(dateiB);
        m_dialoge->Antworte(clsDialoge::Nein);
        app->ZusatzLaden();
        const clsSkriptDialoge::Anfrage frage = m_dialoge->Anfragen.last();
        QCOMPARE(frage.text, QStringLiteral("Es kann nur eine %1 in einem Projekt enthalten sein. Um dies zu "
                                            "ersetzten wählen Sie 'Ja'")
                                 .arg(wort));
        QCOMPARE(frage.titel, titel);
        QCOMPARE(frage.knoepfe, clsDialoge::JaNeinVorgabeNein);
        QCOMPARE(frage.symbol, clsDialoge::Frage);
        QCOMPARE(datei(), dateiA);

        // "Ja" replaces: the list is emptied first, so only the new file's
        // entries are left.
        if (endung == "rlx")
            app->Lokomotiven()->Loks()->Add(std::make_unique<clsLok>(), QStringLiteral("L1"));
        if (endung == "rzx")
            m_app->NeuerZug(QStringLiteral("Z1"), m_app->NeuerZugTyp(QStringLiteral("ICE")), 1);
        m_dialoge->AntworteDatei(dateiB);
        m_dialoge->Antworte(clsDialoge::Ja);
        app->ZusatzLaden();
        QCOMPARE(datei(), dateiB);
        QCOMPARE(m_baum->Kinder(QStringLiteral("Zusätze")), QStringList{knotenB});
        QCOMPARE(m_baum->Knoten_.value(knotenB).text, QStringLiteral("b.") + endung);
        QCOMPARE(app->Lokomotiven()->Loks()->Schluessel(),
                 endung == "rlx" ? QStringList{QStringLiteral("L8")} : QStringList());
        QCOMPARE(app->Zugverwaltung()->ZugTypen()->Schluessel(),
                 endung == "rzx" ? QStringList{QStringLiteral("ZRE")} : QStringList());
        QCOMPARE(app->Zugverwaltung()->Zuege()->Count(), 0);
        QCOMPARE(app->Entscheiden()->EBaeume()->Schluessel(),
                 endung == "rex" ? QStringList{QStringLiteral("EB2")} : QStringList());
        QCOMPARE(app->Makros()->Makros()->Schluessel(),
                 endung == "rfx" ? QStringList{QStringLiteral("MA2")} : QStringList());
        QStringList eigene;
        for (const clsDecoder* typ : *app->Lokomotiven()->DecoderVerwaltung()->Decodertypen())
            if (typ->Eigener())
                eigene << typ->Key();
        QCOMPARE(eigene, endung == "rcx" ? QStringList{QStringLiteral("D1215304013")} : QStringList());
    }

    void zusatzLadenFalscheEndung()
    {
        // The ending counts as written: capitals are no known format.
        Schreiben(Pfad("LOKS.RLX"), "x");
        m_dialoge->AntworteDatei(Pfad("LOKS.RLX"));
        App()->ZusatzLaden();
        QCOMPARE(m_dialoge->Meldungen(), QStringList{"Falsches Dateiformat! Datei kann nicht geladen werden!"});
        QVERIFY(App()->Lokomotiven()->DateiPfad().isEmpty());
    }

    void bahnhoefeGehenMitIhremGleisbild()
    {
        Bahnhoefe* liste = App()->Bahnhofsverwaltung()->Bahnhoefe();
        clsGleisbild* nord = Neu(1215304012, QStringLiteral("Nord"), QString());
        clsGleisbild* sued = Neu(1215304013, QStringLiteral("Süd"), QString());
        QString key = colElemente::Schluessel(1, 1);
        nord->Elemente()->Add(key, 332, 1, 1, nord);
        key = colElemente::Schluessel(1, 1);
        sued->Elemente()->Add(key, 332, 1, 1, sued);
        QCOMPARE(liste->Count(), 2);

        // Removing a diagram through the tree takes its station along.
        m_baum->KnotenWaehlen(QStringLiteral("GB1215304012"));
        App()->DateiEntfernen(false);
        QCOMPARE(Gleisbilder(), QStringList{"GB1215304013"});
        QVERIFY(!m_baum->KnotenVorhanden(QStringLiteral("GB1215304012")));
        QCOMPARE(liste->Schluessel(), QStringList{"GB1215304013E001001"});

        App()->Schliessen();
        QCOMPARE(liste->Count(), 0);
    }

    void bahnhofsgleiseFindenIhreBoxen()
    {
        // Station on one diagram, its tracks' boxes on another.
        clsGleisbild* bf = Neu(1215304012, QStringLiteral("Bahnhof"), QString());
        clsGleisbild* gleise = Neu(1215304013, QStringLiteral("Gleise"), QString());
        QString key = colElemente::Schluessel(1, 1);
        clsBahnhof* bahnhof = bf->Elemente()->Add(key, 332, 1, 1, bf)->Bahnhof();
        bahnhof->setKuerzel(QStringLiteral("NB"));
        for (int x : {4, 6, 8}) {
            key = colElemente::Schluessel(x, 1);
            gleise->Elemente()->Add(key, 114, qint16(x), 1, gleise);
        }
        const auto gleis = [&](colBahnhofsgleise* liste, int x) {
            clsBahnhofsgleis* g = liste->Add(QStringLiteral("G%1").arg(x));
            g->setGleisBildKey(gleise->Key());
            g->setZugBoxKey(colElemente::Schluessel(x, 1));
        };
        gleis(bahnhof->Bahnhofsgleise(), 4);
        gleis(bahnhof->EinfahrGleise(), 6);
        gleis(bahnhof->AusfahrGleise(), 8);
        // A track whose box did not load stays without one.
        clsBahnhofsgleis* fremd = bahnhof->Bahnhofsgleise()->Add(QStringLiteral("G9"));
        fremd->setGleisBildKey(QStringLiteral("GB99"));
        fremd->setZugBoxKey(colElemente::Schluessel(9, 1));
        m_dialoge->AntworteDatei(Pfad("bf.rgx"));
        m_dialoge->AntworteDatei(Pfad("gleise.rgx"));
        App()->Speichern(Pfad("anlage.rpx"));
        App()->Schliessen();

        App()->Laden(Pfad("anlage.rpx"));
        clsGleisbild* g = App()->Gleisbilder()->Item("GB1215304013");
        QVERIFY(g);
        clsBahnhof* geladen = App()->Bahnhofsverwaltung()->Bahnhoefe()->Item("GB1215304012E001001");
        QVERIFY(geladen);
        clsZugbox* b4 = g->Elemente()->Item("E004001")->ZugBox();
        clsZugbox* b6 = g->Elemente()->Item("E006001")->ZugBox();
        clsZugbox* b8 = g->Elemente()->Item("E008001")->ZugBox();
        clsBahnhofsgleis* bahnhofsgleis = geladen->Bahnhofsgleise()->Item(QStringLiteral("G4"));
        QCOMPARE(bahnhofsgleis->ZugBox(), b4);
        QVERIFY(bahnhofsgleis->BinBfGleis());
        QCOMPARE(bahnhofsgleis->pBahnhof(), geladen);
        QCOMPARE(b4->Bahnhof(), geladen);
        QCOMPARE(geladen->EinfahrGleise()->Item(QStringLiteral("G6"))->ZugBox(), b6);
        QCOMPARE(b6->EinfahrgleisVon()->Item(geladen->Key()), geladen);
        QCOMPARE(b8->AusfahrgleisVon()->Item(geladen->Key()), geladen);
        QVERIFY(!geladen->Bahnhofsgleise()->Item(QStringLiteral("G9"))->ZugBox());
    }

    // Every path that brings a diagram or a train file in links the same:
    // the station's tracks and its rule's boxes, the box's train and the
    // rule's new train type; a key that names nothing is told (here the
    // entry track and the rule's entry box on a diagram the project lacks).
    void jederWegVerknuepft_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("Projekt öffnen") << "Projekt öffnen";
        QTest::newRow("Gleisbild hinzufügen") << "Gleisbild hinzufügen";
        QTest::newRow("Zugdatei ersetzen") << "Zugdatei ersetzen";
        QTest::newRow("Zugdatei ohne den Zug") << "Zugdatei ohne den Zug";
    }
    void jederWegVerknuepft()
    {
        QFETCH(QString, weg);
        Schreiben(Pfad("p/gb.rgx"), Inhalt(Testdateien::Beispiel("gleisbild_11.rgx")));
        Schreiben(Pfad("p/zuege.rzx"), Inhalt(Testdateien::Beispiel("zuege.rzx")));
        Schreiben(Pfad("p/leer.rzx"), "\"Version 1.1\"\r\n0\r\n0\r\n");
        const QByteArray gleisbild = Satz("gb.rgx", "Gleisbild1", "1215304012", "GleisBild");
        if (weg == QStringLiteral("Projekt öffnen")) {
            Schreiben(Pfad("p/anlage.rpx"), Satz("zuege.rzx", "", "", "Zuggattungen") + gleisbild);
            App()->Laden(Pfad("p/anlage.rpx"));
        } else if (weg == QStringLiteral("Gleisbild hinzufügen")) {
            Schreiben(Pfad("p/anlage.rpx"), Satz("zuege.rzx", "", "", "Zuggattungen"));
            App()->Laden(Pfad("p/anlage.rpx"));
            m_dialoge->Anfragen.clear();
            m_dialoge->AntworteDatei(Pfad("p/gb.rgx"));
            App()->DateiZufuegen();
        } else {
            // The train file is replaced by one with the train, or by one
            // without it: the box then names a train that is not there.
            const bool ohne = weg == QStringLiteral("Zugdatei ohne den Zug");
            Schreiben(Pfad("p/anlage.rpx"), Satz(ohne ? "zuege.rzx" : "leer.rzx", "", "", "Zuggattungen") + gleisbild);
            App()->Laden(Pfad("p/anlage.rpx"));
            m_dialoge->Anfragen.clear();
            m_dialoge->AntworteDatei(Pfad(ohne ? "p/leer.rzx" : "p/zuege.rzx"));
            m_dialoge->Antworte(clsDialoge::Ja);
            App()->ZusatzLaden();
            if (ohne) {
                const QString gesagt = m_dialoge->Meldungen().join(QLatin1Char('|'));
                QVERIFY2(gesagt.contains(QStringLiteral("Die Zugnummernbox \"Gleis 1\" nennt den Zug ZN1, den es "
                                                        "nicht gibt; sie bleibt leer.")),
                         qPrintable(gesagt));
                QVERIFY(!App()->Gleisbilder()->Item("GB1215304012")->Elemente()->Item("E010004")->ZugBox()->Zug());
                return;
            }
        }
        clsGleisbild* gb = App()->Gleisbilder()->Item("GB1215304012");
        QVERIFY(gb);
        clsBahnhof* bahnhof = App()->Bahnhofsverwaltung()->Bahnhoefe()->Item("GB1215304012E012003");
        QVERIFY(bahnhof);
        clsZugbox* box = gb->Elemente()->Item("E010004")->ZugBox();
        QCOMPARE(bahnhof->Bahnhofsgleise()->Item(QStringLiteral("G1"))->ZugBox(), box);
        QCOMPARE(box->Bahnhof(), bahnhof);
        clsBFZug* regel = bahnhof->BFZuege()->Item(QStringLiteral("R1"));
        QCOMPARE(regel->BhfZugbox(), box);
        QVERIFY(!regel->Einfahrzugbox());
        QCOMPARE(box->Zug(), App()->Zugverwaltung()->Zuege()->Item(QStringLiteral("ZN1")));
        QVERIFY(box->Zug());
        QCOMPARE(regel->NeuZugTyp(), App()->Zugverwaltung()->ZugTypen()->Item(QStringLiteral("ZIC")));
        QVERIFY(regel->NeuZugTyp());
        const QString gesagt = m_dialoge->Meldungen().join(QLatin1Char('|'));
        for (const QString& text : {QStringLiteral("Das Einfahrgleis G2 des Bahnhofs \"Nordstadt\" nennt die "
                                                   "Zugnummernbox E030030 im Gleisbild GB1215304099, die es nicht gibt."),
                                    QStringLiteral("Die Zugregel R1 des Bahnhofs \"Nordstadt\" nennt als Einfahrgleis "
                                                   "die Zugnummernbox E030030 im Gleisbild GB1215304099")})
            QVERIFY2(gesagt.contains(text), qPrintable(gesagt));
    }

    void gleisbildHinzufuegen()
    {
        Schreiben(Pfad("a.rgx"), Gleisbilddatei(1215304012, QStringLiteral("Nord")));
        Schreiben(Pfad("kopie.rgx"), Gleisbilddatei(1215304012, QStringLiteral("Nord")));
        m_dialoge->AntworteDatei(Pfad("a.rgx"));
        App()->DateiZufuegen();
        QCOMPARE(m_dialoge->Anfragen.first().datei.filter, QStringLiteral("Gleisbilddatei *.rgx|*.rgx"));
        QCOMPARE(Gleisbilder(), QStringList{"GB1215304012"});
        QCOMPARE(m_baum->Knoten_.value("GB1215304012").text, QStringLiteral("Nord"));

        // The same file again, or a copy of it: refused with one message each.
        for (const char* name : {"a.rgx", "kopie.rgx"}) {
            m_dialoge->Anfragen.clear();
            m_dialoge->AntworteDatei(Pfad(name));
            App()->DateiZufuegen();
            QCOMPARE(m_dialoge->Meldungen(), QStringList{"Sie haben dieses Gleisbild bereits geladen!"});
            QCOMPARE(Gleisbilder(), QStringList{"GB1215304012"});
        }
        QCOMPARE(App()->Gleisbilder()->Item("GB1215304012")->Pfad(), Pfad("a.rgx"));
    }

    // "Gleisbild speichern unter" (and the locomotive file's) onto a file
    // that another part of the project uses (also by another way to the
    // same file) is refused with the reason: the file stays as it was, the diagram keeps its file, and
    // the project saved afterwards lists every file once, as before.
    void speichernUnterNichtUeberAndereDateien_data()
    {
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("belegt");
        QTest::newRow("anderes Gleisbild") << "b.rgx" << "das Gleisbild „Süd“";
        QTest::newRow("über ..") << "x/../b.rgx" << "das Gleisbild „Süd“";
        QTest::newRow("über eine Verknüpfung") << "verknuepft.rgx" << "das Gleisbild „Süd“";
        QTest::newRow("Lokdatei") << "loks.rlx" << "die Lokdatei";
        QTest::newRow("Decoderdatei") << "typen.rcx" << "die Decoderdatei";
        QTest::newRow("Zugdatei") << "zuege.rzx" << "die Zugtypdatei";
        QTest::newRow("Fahrwegdatei") << "wege.rfx" << "die Fahrwegdatei";
        QTest::newRow("Entscheiddatei") << "ent.rex" << "die Entscheiddatei";
        QTest::newRow("Projektdatei") << "anlage.rpx" << "die Projektdatei";
    }
    void speichernUnterNichtUeberAndereDateien()
    {
        QFETCH(QString, ziel);
        QFETCH(QString, belegt);
        JedeDateiart();
        QVERIFY(QDir().mkpath(Pfad("x")));
        QVERIFY(QFile::link(Pfad("b.rgx"), Pfad("verknuepft.rgx")));
        QHash<QString, QByteArray> vorher;
        for (const QString& name : QDir(m_ordner->path()).entryList(QDir::Files))
            vorher.insert(name, Inhalt(Pfad(name)));

        clsGleisbild* nord = App()->Gleisbilder()->Item(QStringLiteral("GB1215304012"));
        nord->setCaption(QStringLiteral("Nordkopf"));
        m_baum->KnotenWaehlen(nord->Key());
        m_dialoge->Anfragen.clear();
        m_dialoge->AntworteDatei(Pfad(ziel));
        App()->DateiSpeichern(true);
        QCOMPARE(m_dialoge->Meldungen(),
                 QStringList{QStringLiteral("Das Gleisbild „Nordkopf“ kann nicht unter \"%1\" gespeichert werden: "
                                            "diese Datei gehört schon zum Projekt, als %2. Sie bleibt, wie sie ist; "
                                            "bitte einen anderen Namen wählen.")
                                 .arg(Pfad(ziel), belegt)});
        QCOMPARE(nord->Pfad(), Pfad("a.rgx"));
        for (auto it = vorher.cbegin(); it != vorher.cend(); ++it)
            QCOMPARE(Inhalt(Pfad(it.key())), it.value());

        // Saved, the project holds both diagrams, each in its own file.
        nord->setCaption(QStringLiteral("Nord"));
        App()->Speichern(App()->Pfad());
        QVERIFY(App()->Gespeichert());
        for (auto it = vorher.cbegin(); it != vorher.cend(); ++it)
            QCOMPARE(Inhalt(Pfad(it.key())), it.value());

        // Nor does the locomotive file go over another file of the project.
        m_baum->KnotenWaehlen(QStringLiteral("Lokverwaltung"));
        m_dialoge->Anfragen.clear();
        m_dialoge->AntworteDatei(Pfad(ziel == QStringLiteral("loks.rlx") ? QStringLiteral("a.rgx") : ziel));
        App()->DateiSpeichern(true);
        QCOMPARE(m_dialoge->Meldungen().size(), 1);
        QVERIFY2(m_dialoge->Meldungen().constFirst().startsWith(QStringLiteral("Die Lokdatei kann nicht unter")),
                 qPrintable(m_dialoge->Meldungen().constFirst()));
        QCOMPARE(App()->Lokomotiven()->DateiPfad(), Pfad("loks.rlx"));
        for (auto it = vorher.cbegin(); it != vorher.cend(); ++it)
            QCOMPARE(Inhalt(Pfad(it.key())), it.value());

        // A name of its own is taken.
        m_baum->KnotenWaehlen(nord->Key());
        m_dialoge->AntworteDatei(Pfad("nord2.rgx"));
        App()->DateiSpeichern(true);
        QCOMPARE(nord->Pfad(), Pfad("nord2.rgx"));
        QCOMPARE(Inhalt(Pfad("nord2.rgx")), Gleisbilddatei(1215304012, QStringLiteral("Nord")));
    }

    // Text the files cannot hold (they are Windows-1252) never becomes "?":
    // a diagram file whose name has such a character is refused when it is
    // added or chosen to save under, naming the character; a locomotive
    // description with such characters keeps the locomotive file from
    // being written at the project's save, the message naming the text,
    // while the other files are saved. Once the text fits, the files are
    // written byte for byte as they were read.
    void fremdeZeichenWerdenKeinFragezeichen()
    {
        JedeDateiart();
        const QByteArray projekt = Inhalt(Pfad("anlage.rpx"));
        const QByteArray loks = Inhalt(Pfad("loks.rlx"));
        Schreiben(Pfad("Łód.rgx"), Gleisbilddatei(1217304012, QStringLiteral("Lodz")));

        m_dialoge->Anfragen.clear();
        m_dialoge->AntworteDatei(Pfad("Łód.rgx"));
        App()->DateiZufuegen();
        const QString fremd = QStringLiteral(" enthält Zeichen, die die Dateien des Programms nicht aufnehmen "
                                             "können: %1.\n\nSie speichern nur Zeichen des Zeichensatzes "
                                             "Windows-1252 (Buchstaben mit Akzenten und Umlaute westeuropäischer "
                                             "Sprachen); bitte diese Zeichen ersetzen.");
        QCOMPARE(m_dialoge->Meldungen(),
                 QStringList{QStringLiteral("Der Pfad „Łód.rgx“") + fremd.arg(QStringLiteral("„Ł“"))
                             + QStringLiteral("\n\nDas Gleisbild wird nicht hinzugefügt.")});
        QCOMPARE(Gleisbilder().size(), 2);

        clsGleisbild* nord = App()->Gleisbilder()->Item(QStringLiteral("GB1215304012"));
        m_baum->KnotenWaehlen(nord->Key());
        m_dialoge->Anfragen.clear();
        m_dialoge->AntworteDatei(Pfad("Ωmega.rgx"));
        App()->DateiSpeichern(true);
        QCOMPARE(m_dialoge->Meldungen(),
                 QStringList{QStringLiteral("Der Pfad „Ωmega.rgx“") + fremd.arg(QStringLiteral("„Ω“"))
                             + QStringLiteral("\n\nDas Gleisbild „Nord“ wird nicht gespeichert.")});
        QVERIFY(!QFileInfo::exists(Pfad("Ωmega.rgx")));
        QCOMPARE(nord->Pfad(), Pfad("a.rgx"));

        clsLok* lok = App()->Lokomotiven()->Loks()->Item(QStringLiteral("L1"));
        lok->setBeschreibung(QStringLiteral("Łukasz Ωmega"));
        nord->setCaption(QStringLiteral("Nordkopf"));
        m_dialoge->Anfragen.clear();
        App()->Speichern(App()->Pfad());
        QVERIFY(!App()->Gespeichert());
        QCOMPARE(Inhalt(Pfad("loks.rlx")), loks);
        QVERIFY(Inhalt(Pfad("a.rgx")).contains("\"Nordkopf\""));
        const QStringList meldungen = m_dialoge->Meldungen();
        QCOMPARE(meldungen.size(), 2);
        static const QRegularExpression grund(
            QStringLiteral("^Die Datei \"%1\" konnte nicht gespeichert werden.\n\nZeile \\d+: Der Text „Łukasz "
                           "Ωmega“ enthält Zeichen, die diese Datei nicht aufnehmen kann: „Ł“, „Ω“. Sie speichert "
                           "nur Zeichen des Zeichensatzes Windows-1252; die Datei wurde nicht geschrieben, sie bleibt, "
                           "wie sie war.$")
                .arg(QRegularExpression::escape(Pfad("loks.rlx"))));
        QVERIFY2(grund.match(meldungen.at(0)).hasMatch(), qPrintable(meldungen.at(0)));
        QVERIFY(meldungen.at(1).startsWith(QStringLiteral("Nicht gespeichert wurden:\n\ndie Lokdatei")));

        lok->setBeschreibung(QString());
        nord->setCaption(QStringLiteral("Nord"));
        App()->Speichern(App()->Pfad());
        QVERIFY(App()->Gespeichert());
        QCOMPARE(Inhalt(Pfad("loks.rlx")), loks);
        QCOMPARE(Inhalt(Pfad("anlage.rpx")), projekt);
        QCOMPARE(Inhalt(Pfad("a.rgx")), Gleisbilddatei(1215304012, QStringLiteral("Nord")));
    }

    // A file that starts with a UTF-8 byte order mark is refused as before,
    // and the message says so plainly, naming line 1, without the mark's
    // bytes: a diagram stays out of the project, a locomotive file counts
    // as not read whole.
    void bytereihenfolgeMarkierung()
    {
        const QByteArray bom("\xEF\xBB\xBF");
        Schreiben(Pfad("a.rgx"), bom + Gleisbilddatei(1215304012, QStringLiteral("Nord")));
        Schreiben(Pfad("loks.rlx"), bom + Lokdatei(QStringLiteral("L1")));
        const QString bomText = QStringLiteral("Die Datei beginnt mit einer Byte-Order-Markierung (BOM), wie sie manche "
                                               "Editoren beim Speichern als UTF-8 voranstellen; die Dateien des "
                                               "Programms haben keine (sie sind in Windows-1252 geschrieben).");
        m_dialoge->AntworteDatei(Pfad("a.rgx"));
        App()->DateiZufuegen();
        QCOMPARE(m_dialoge->Meldungen(),
                 QStringList{QStringLiteral("Die Gleisbilddatei \"%1\" kann nicht gelesen werden. Zeile 1: %2\n\nDie "
                                            "Datei wird nicht geladen.")
                                 .arg(Pfad("a.rgx"), bomText)});
        QVERIFY(Gleisbilder().isEmpty());

        m_dialoge->Anfragen.clear();
        App()->Lokomotiven()->Laden(Pfad("loks.rlx"));
        QCOMPARE(m_dialoge->Meldungen().size(), 1);
        const QString meldung = m_dialoge->Meldungen().constFirst();
        QVERIFY2(meldung.contains(QStringLiteral("\n\nZeile 1: ") + bomText + QStringLiteral("\n\n")), qPrintable(meldung));
        QVERIFY2(!meldung.contains(QStringLiteral("ï»¿")) && !meldung.contains(QStringLiteral("Zeile 2")),
                 qPrintable(meldung));
        QVERIFY(App()->Lokomotiven()->DateiUnvollstaendig());
    }

    void dateiSpeichernNachBaumauswahl()
    {
        clsGleisbild* gb = Neu(1215304012, QStringLiteral("Nord"), Pfad("a.rgx"));
        gb->setCaption(QStringLiteral("Nordkopf"));
        m_baum->KnotenWaehlen(gb->Key());
        App()->DateiSpeichern(false);
        QVERIFY(Inhalt(Pfad("a.rgx")).contains("\"Nordkopf\""));
        m_dialoge->AntworteDatei(Pfad("b.rgx"));
        App()->DateiSpeichern(true);
        QCOMPARE(gb->Pfad(), Pfad("b.rgx"));

        // The locomotive file is saved from its node; the decoder file not.
        Schreiben(Pfad("loks.rlx"), Lokdatei(QStringLiteral("L1")));
        Schreiben(Pfad("typen.rcx"), Decoderdatei(1215304012));
        App()->Lokomotiven()->Laden(Pfad("loks.rlx"));
        App()->Lokomotiven()->DecoderVerwaltung()->Laden(Pfad("typen.rcx"));
        m_baum->KnotenWaehlen(QStringLiteral("Lokverwaltung"));
        m_dialoge->AntworteDatei(Pfad("neu.rlx"));
        App()->DateiSpeichern(true);
        QCOMPARE(Inhalt(Pfad("neu.rlx")), Lokdatei(QStringLiteral("L1")));
        m_dialoge->Anfragen.clear();
        m_baum->KnotenWaehlen(QStringLiteral("Decoder"));
        App()->DateiSpeichern(true);
        QVERIFY(m_dialoge->Anfragen.isEmpty());
        // The root or a category: nothing.
        m_baum->KnotenWaehlen(QStringLiteral("Anlage"));
        App()->DateiSpeichern(true);
        m_baum->KnotenWaehlen(QStringLiteral("Gleisbild"));
        App()->DateiSpeichern(true);
        QVERIFY(m_dialoge->Anfragen.isEmpty());
    }

    void dateiEntfernen()
    {
        clsGleisbild* nord = Neu(1215304012, QStringLiteral("Nord"), QString());
        Neu(1215304013, QStringLiteral("Süd"), QString());
        nord->Elemente()->Item("E003002")->Weicheninfo1()->setAdresse(12);
        QCOMPARE(m_app->Weichen()->Gebunden(12), QStringList{"GB1215304012E003002"});
        Schreiben(Pfad("loks.rlx"), Lokdatei(QStringLiteral("L1")));
        App()->Lokomotiven()->Laden(Pfad("loks.rlx"));

        // An additional file, the root or a category are not removed.
        for (const char* key : {"Lokverwaltung", "Anlage", "Gleisbild"}) {
            m_baum->KnotenWaehlen(QString::fromUtf8(key));
            App()->DateiEntfernen(false);
        }
        QCOMPARE(Gleisbilder().size(), 2);
        QVERIFY(m_baum->KnotenVorhanden(QStringLiteral("Lokverwaltung")));

        // A diagram goes with its node and its registrations.
        m_baum->KnotenWaehlen(QStringLiteral("GB1215304012"));
        App()->DateiEntfernen(false);
        QCOMPARE(Gleisbilder(), QStringList{"GB1215304013"});
        QVERIFY(m_app->Weichen()->Gebunden(12).isEmpty());

        // Everything: only the hidden diagram stays, the categories are empty.
        App()->DateiEntfernen(true);
        QCOMPARE(App()->Gleisbilder()->Schluessel(), QStringList{"System"});
        QVERIFY(m_baum->Kinder(QStringLiteral("Gleisbild")).isEmpty());
        QVERIFY(m_baum->Kinder(QStringLiteral("Zusätze")).isEmpty());
    }

    void schliessenLeertDieListen()
    {
        Neu(1215304012, QStringLiteral("Nord"), Pfad("a.rgx"));
        App()->Speichern(Pfad("anlage.rpx"));
        m_app->NeuerZug(QStringLiteral("Z1"), m_app->NeuerZugTyp(QStringLiteral("IC")), 7);
        App()->Makros()->Makros()->Add(std::make_unique<clsMakro>(), QStringLiteral("MA1"));
        App()->Entscheiden()->EBaeume()->Add(std::make_unique<clsEBaum>(), QStringLiteral("EB1"));
        App()->Lokomotiven()->Loks()->Add(std::make_unique<clsLok>(), QStringLiteral("L1"));
        auto eigener = std::make_unique<clsDecoder>();
        eigener->setDecoderID(1215304012);
        App()->Lokomotiven()->DecoderVerwaltung()->Decodertypen()->Add(std::move(eigener), QStringLiteral("D1"));
        Schreiben(Pfad("loks.rlx"), Lokdatei(QStringLiteral("L2")));
        App()->Lokomotiven()->Laden(Pfad("loks.rlx"));

        App()->Schliessen();
        QVERIFY(Gleisbilder().isEmpty());
        QCOMPARE(App()->Zugverwaltung()->ZugTypen()->Count(), 0);
        QCOMPARE(App()->Zugverwaltung()->Zuege()->Count(), 0);
        QCOMPARE(App()->Makros()->Makros()->Count(), 0);
        QCOMPARE(App()->Entscheiden()->EBaeume()->Count(), 0);
        QCOMPARE(App()->Lokomotiven()->Loks()->Count(), 0);
        // The next project's save cannot reach this project's files.
        QVERIFY(App()->Lokomotiven()->DateiPfad().isEmpty());
        QVERIFY(App()->Lokomotiven()->DecoderVerwaltung()->DateiPfad().isEmpty());
        // The user's decoder type goes with the project; the nine built-in
        // types, the path and the tree root stay.
        QCOMPARE(App()->Lokomotiven()->DecoderVerwaltung()->Decodertypen()->Count(), 9);
        QVERIFY(!App()->Lokomotiven()->DecoderVerwaltung()->EigeneTypen());
        QCOMPARE(App()->Pfad(), Pfad("anlage.rpx"));
        QCOMPARE(m_baum->Knoten_.value("Anlage").text, QStringLiteral("Projekt:(anlage)"));
    }

    // Records kept as they were read cost the same each, however many come
    // before them: four times as many take about four times the steps to
    // load and save, and they come back in their order. The steps are the
    // program's diagnostic work count (modAufwand: the entries its lists
    // look at and move, the bytes the reader scans, the kept records the
    // save looks through), the same on any machine, busy or quiet.
    void vieleBelasseneEintraege()
    {
        QByteArray text;
        const auto messen = [&](int anzahl) {
            text.clear();
            for (int i = 0; i < anzahl; ++i)
                text += Satz(QStringLiteral("d%1.rgx").arg(i), QString(), QString(), QStringLiteral("Stellwerk"));
            Schreiben(Pfad("viele.rpx"), text);
            App()->Schliessen();
            m_dialoge->Anfragen.clear();
            const quint64 vorher = modAufwand::Stand();
            App()->Laden(Pfad("viele.rpx"));
            App()->Speichern(Pfad("kopie.rpx"));
            return double(modAufwand::Stand() - vorher);
        };
        const double einfach = messen(10000);
        const double vierfach = messen(40000);
        QVERIFY(einfach > 0);
        qInfo("10000 Einträge: %.0f Schritte, 40000 Einträge: %.0f Schritte", einfach, vierfach);
        QVERIFY2(vierfach < 5 * einfach,
                 qPrintable(QStringLiteral("%1 Schritte gegen %2 Schritte").arg(vierfach, 0, 'f', 0).arg(einfach, 0, 'f', 0)));
        QCOMPARE(Inhalt(Pfad("kopie.rpx")), text);
    }
};

RALVENTO_TEST_MAIN(tst_Projektdatei)
#include "tst_Projektdatei.moc"
