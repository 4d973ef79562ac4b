// Saving the sample project, on a copy of its files in a temporary folder,
// where a file cannot be written: "speichern unter" onto a file the project
// file names is refused whether or not that file was loaded, and a project
// save that cannot write one file writes none that would contradict it, so
// the folder opens again without a word about a record that disagrees.

#include "Beispielprojekt.h"
#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestProjektbaum.h"

#include "app/clsKelmEdit.h"
#include "automation/clsZugbox.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colGleisbilder.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLoks.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugTypen.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

class tst_Speichergrenzen : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_ordner;
    std::unique_ptr<clsSkriptDialoge> m_dialoge;
    std::unique_ptr<clsTestProjektbaum> m_baum;
    std::unique_ptr<clsTestAnwendung> m_app;

    clsKelmEdit* A() const { return m_app->Anwendung(); }
    QString Pfad(const QString& name) const { return m_ordner->filePath(name); }
    static QByteArray Inhalt(const QString& pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QHash<QString, QByteArray> Dateien() const
    {
        QHash<QString, QByteArray> dateien;
        for (const QString& name : QDir(m_ordner->path()).entryList(QDir::Files))
            dateien.insert(name, Inhalt(Pfad(name)));
        return dateien;
    }
    // The sample opened from the folder again, in place of what is open;
    // what the load said.
    QStringList Oeffnen()
    {
        A()->Schliessen();
        m_dialoge->Anfragen.clear();
        A()->Laden(Pfad(QStringLiteral("anlage.rpx")));
        return A()->Ladefehler() + m_dialoge->Meldungen();
    }
    // The file tool reads the project and writes every file back: its exit
    // code, and what it said when it failed.
    int Werkzeug(QString& ausgabe) const
    {
        QTemporaryDir kopie;
        for (const QString& name : QDir(m_ordner->path()).entryList(QDir::Files))
            QFile::copy(Pfad(name), kopie.filePath(name));
        QProcess p;
        p.start(QStringLiteral(RALVENTO_BINORDNER "/ralvento-datei"), {kopie.filePath(QStringLiteral("anlage.rpx"))});
        if (!p.waitForFinished(60000))
            return -1;
        ausgabe = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitCode();
    }

private Q_SLOTS:
    void init()
    {
        m_ordner = std::make_unique<QTemporaryDir>();
        m_dialoge = std::make_unique<clsSkriptDialoge>();
        m_baum = std::make_unique<clsTestProjektbaum>();
        m_baum->Grundknoten();
        m_app = std::make_unique<clsTestAnwendung>();
        auto system = std::make_unique<clsGleisbild>();
        system->setKey(QStringLiteral("System"));
        QString key = QStringLiteral("System");
        A()->Gleisbilder()->Add(key, false, std::move(system));
        QVERIFY(Beispielprojekt::Kopieren(m_ordner->path()).isEmpty());
    }
    void cleanup()
    {
        m_app.reset();
        m_baum.reset();
        m_dialoge.reset();
        m_ordner.reset();
    }

    // bahnhof.rgx cut off in its middle (so it is not loaded), or gone: the
    // project file still names it. "Strecke speichern unter" onto it, also
    // through "..", and the locomotive file's "speichern unter" are refused
    // with the reason, the file stays as it is, and the project saved lists
    // every file once; it opens again without a file listed twice.
    void speichernUnterNichtUeberNichtGeladene_data()
    {
        QTest::addColumn<bool>("fehlt");
        QTest::addColumn<QString>("ziel");
        QTest::newRow("abgeschnitten") << false << QStringLiteral("bahnhof.rgx");
        QTest::newRow("abgeschnitten, über ..") << false << QStringLiteral("x/../bahnhof.rgx");
        QTest::newRow("fehlt") << true << QStringLiteral("bahnhof.rgx");
    }
    void speichernUnterNichtUeberNichtGeladene()
    {
        QFETCH(bool, fehlt);
        QFETCH(QString, ziel);
        QVERIFY(QDir().mkpath(Pfad(QStringLiteral("x"))));
        QFile bahnhof(Pfad(QStringLiteral("bahnhof.rgx")));
        if (fehlt)
            QVERIFY(bahnhof.remove());
        else
            QVERIFY(bahnhof.resize(1500));
        const QHash<QString, QByteArray> vorher = Dateien();
        QVERIFY(!Oeffnen().isEmpty());
        QVERIFY(!Beispielprojekt::Bild(A(), QStringLiteral("Bahnhof")));
        clsGleisbild* strecke = Beispielprojekt::Bild(A(), QStringLiteral("Strecke"));
        QVERIFY(strecke);

        m_baum->KnotenWaehlen(strecke->Key());
        m_dialoge->Anfragen.clear();
        m_dialoge->AntworteDatei(Pfad(ziel));
        A()->DateiSpeichern(true);
        QCOMPARE(m_dialoge->Meldungen(),
                 QStringList{QStringLiteral("Das Gleisbild „Strecke“ kann nicht unter \"%1\" gespeichert werden: "
                                            "diese Datei gehört schon zum Projekt, als Eintrag der Projektdatei "
                                            "(\"bahnhof.rgx\", nicht geladen). Sie bleibt, wie sie ist; bitte "
                                            "einen anderen Namen wählen.")
                                 .arg(Pfad(ziel))});
        QCOMPARE(strecke->Pfad(), Pfad(QStringLiteral("strecke.rgx")));
        QCOMPARE(Dateien(), vorher);

        m_baum->KnotenWaehlen(QStringLiteral("Lokverwaltung"));
        m_dialoge->Anfragen.clear();
        m_dialoge->AntworteDatei(Pfad(ziel));
        A()->DateiSpeichern(true);
        QCOMPARE(m_dialoge->Meldungen().size(), 1);
        QVERIFY2(m_dialoge->Meldungen().constFirst().startsWith(QStringLiteral("Die Lokdatei kann nicht unter")),
                 qPrintable(m_dialoge->Meldungen().constFirst()));
        QCOMPARE(Dateien(), vorher);

        A()->Speichern(A()->Pfad());
        const QByteArray projekt = Inhalt(Pfad(QStringLiteral("anlage.rpx")));
        QCOMPARE(projekt.count("\"bahnhof.rgx\""), 1);
        QCOMPARE(projekt.count("\"strecke.rgx\""), 1);
        for (const QString& meldung : Oeffnen())
            QVERIFY2(!meldung.contains(QStringLiteral("schon als")), qPrintable(meldung));
        QVERIFY(Beispielprojekt::Bild(A(), QStringLiteral("Strecke")));
    }

    // A save that cannot write one file leaves out what would contradict it
    // and says so; every other file is written. The folder then opens
    // without a record that disagrees with its file, and the file tool
    // reads it and writes it back without complaint.
    void nichtsWidersprichtSich_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QStringList>("geschrieben");   // files that change on disk
        QTest::addColumn<QStringList>("ausgelassen");   // left out for another file, named in the message
        QTest::newRow("Gleisbild abgelehnt, umbenannt")
            << QStringLiteral("umbenannt") << QStringList{} << QStringList{QStringLiteral("die Projektdatei")};
        QTest::newRow("Gleisbild abgelehnt, Lok geändert")
            << QStringLiteral("Lok") << QStringList{QStringLiteral("loks.rlx")} << QStringList{};
        QTest::newRow("Zugdatei abgelehnt, neuer Zug in einer Box")
            << QStringLiteral("Zug") << QStringList{QStringLiteral("loks.rlx")}
            << QStringList{QStringLiteral("das Gleisbild \"Strecke\"")};
        QTest::newRow("Projektdatei nicht überschrieben, Gleisbild umbenannt")
            << QStringLiteral("Projekt") << QStringList{QStringLiteral("loks.rlx")}
            << QStringList{QStringLiteral("das Gleisbild \"Strecke Nord\"")};
    }
    void nichtsWidersprichtSich()
    {
        QFETCH(QString, fall);
        QFETCH(QStringList, geschrieben);
        QFETCH(QStringList, ausgelassen);
        if (fall == QStringLiteral("Projekt")) {
            // The project file ends in a line that cannot be read: it is
            // written over only when the user agrees.
            QFile projekt(Pfad(QStringLiteral("anlage.rpx")));
            QVERIFY(projekt.open(QIODevice::Append));
            projekt.write("\"x.rgx\",\"Zwei\"\r\n");
        }
        const QHash<QString, QByteArray> vorher = Dateien();
        const QStringList gesagt = Oeffnen();
        QCOMPARE(gesagt.isEmpty(), fall != QStringLiteral("Projekt"));
        clsGleisbild* bahnhof = Beispielprojekt::Bild(A(), QStringLiteral("Bahnhof"));
        clsGleisbild* strecke = Beispielprojekt::Bild(A(), QStringLiteral("Strecke"));
        QVERIFY(bahnhof && strecke);
        clsLok* lok = A()->Lokomotiven()->Loks()->Item(QStringLiteral("L3"));
        QVERIFY(lok);

        // What cannot be written: a box name bahnhof.rgx cannot hold, a
        // train type the train file cannot hold, the project file kept.
        if (fall == QStringLiteral("umbenannt") || fall == QStringLiteral("Lok"))
            Beispielprojekt::Box(A(), QStringLiteral("H1"))->setNamen(QStringLiteral("Łódź Hbf"));
        if (fall == QStringLiteral("umbenannt"))
            bahnhof->setCaption(QStringLiteral("Bahnhöfchen"));
        if (fall == QStringLiteral("Lok") || fall == QStringLiteral("Zug") || fall == QStringLiteral("Projekt"))
            lok->setBeschreibung(QStringLiteral("neu beschrieben"));
        if (fall == QStringLiteral("Zug")) {
            clsZugTyp* typ = m_app->NeuerZugTyp(QStringLiteral("Łódka"));
            clsZug* zug = m_app->NeuerZug(QStringLiteral("Z9"), typ, 9);
            Beispielprojekt::Box(A(), QStringLiteral("B2"))->setZug(zug);
        }
        if (fall == QStringLiteral("Projekt"))
            strecke->setCaption(QStringLiteral("Strecke Nord"));

        m_dialoge->Anfragen.clear();
        if (fall == QStringLiteral("Projekt"))
            m_dialoge->Antworte(clsDialoge::Nein);
        A()->Speichern(A()->Pfad());
        QVERIFY(!A()->Gespeichert());

        // The files that changed on disk are those that could be written
        // without a contradiction.
        const QHash<QString, QByteArray> nachher = Dateien();
        QStringList geaendert;
        for (auto it = vorher.cbegin(); it != vorher.cend(); ++it)
            if (nachher.value(it.key()) != it.value())
                geaendert << it.key();
        geaendert.sort();
        QCOMPARE(geaendert, geschrieben);

        // The message names each file not saved, and for each left out the
        // file it would have contradicted.
        const QString meldung = m_dialoge->Meldungen().constLast();
        QVERIFY2(meldung.startsWith(QStringLiteral("Nicht gespeichert wurden:\n\n")), qPrintable(meldung));
        QCOMPARE(meldung.contains(QStringLiteral("Nicht geschrieben, damit die Dateien des Projekts zueinander "
                                                 "passen")),
                 !ausgelassen.isEmpty());
        const QString gruende = meldung.section(QStringLiteral("zueinander passen:\n\n"), 1);
        for (const QString& name : ausgelassen)
            QVERIFY2(gruende.contains(name) && gruende.contains(QStringLiteral("(wegen: ")), qPrintable(meldung));

        // Opened again: nothing disagrees.
        for (const QString& text : Oeffnen())
            QVERIFY2(!text.contains(QStringLiteral("Der Eintrag nennt")) && !text.contains(QStringLiteral("den es nicht "
                                                                                                          "gibt")),
                     qPrintable(text));
        if (fall != QStringLiteral("Projekt")) {
            QString ausgabe;
            QCOMPARE(Werkzeug(ausgabe), 0);
        }
    }

    // The choice of the project file cancelled: no project file and no
    // locomotive file is written, the diagrams are, but for one whose file
    // would then name it otherwise than the project file does (and those
    // tied to it).
    void projektdateiNichtGewaehlt_data()
    {
        QTest::addColumn<bool>("umbenannt");
        QTest::addColumn<QStringList>("geschrieben");
        QTest::newRow("Gleisbild geändert") << false << QStringList{QStringLiteral("bahnhof.rgx")};
        QTest::newRow("anderes Gleisbild umbenannt") << true << QStringList{};
    }
    void projektdateiNichtGewaehlt()
    {
        QFETCH(bool, umbenannt);
        QFETCH(QStringList, geschrieben);
        const QHash<QString, QByteArray> vorher = Dateien();
        QVERIFY(Oeffnen().isEmpty());
        Beispielprojekt::Box(A(), QStringLiteral("H1"))->setNamen(QStringLiteral("Lodz Hbf"));
        if (umbenannt)
            Beispielprojekt::Bild(A(), QStringLiteral("Strecke"))->setCaption(QStringLiteral("Strecke Nord"));
        A()->Lokomotiven()->Loks()->Item(QStringLiteral("L3"))->setBeschreibung(QStringLiteral("neu beschrieben"));
        m_dialoge->Anfragen.clear();
        A()->Speichern(QString());
        QVERIFY(!A()->Gespeichert());
        QCOMPARE(m_dialoge->Anfragen.size(), 1);
        QCOMPARE(m_dialoge->Anfragen.constFirst().art, QStringLiteral("Datei"));

        const QHash<QString, QByteArray> nachher = Dateien();
        QStringList geaendert;
        for (auto it = vorher.cbegin(); it != vorher.cend(); ++it)
            if (nachher.value(it.key()) != it.value())
                geaendert << it.key();
        QCOMPARE(geaendert, geschrieben);
        for (const QString& text : Oeffnen())
            QVERIFY2(!text.contains(QStringLiteral("Der Eintrag nennt")), qPrintable(text));
    }
};

RALVENTO_TEST_MAIN(tst_Speichergrenzen)
#include "tst_Speichergrenzen.moc"
