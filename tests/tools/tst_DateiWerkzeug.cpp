// The file tool reads a diagram, locomotive, decoder, train or decisions file,
// or a whole project with its route macro file, through the program's
// readers, writes it back, and fails with the German message when a file is
// damaged.
#include "Testumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

class tst_DateiWerkzeug : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_ordner;

    struct Lauf
    {
        int code = -1;
        QString aus;
        QString fehler;
    };
    static Lauf Starten(const QStringList& argumente)
    {
        QProcess p;
        p.start(QStringLiteral(RALVENTO_BINORDNER "/ralvento-datei"), argumente);
        Lauf l;
        if (!p.waitForFinished(30000))
            return l;
        l.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        l.aus = QString::fromUtf8(p.readAllStandardOutput());
        l.fehler = QString::fromUtf8(p.readAllStandardError());
        return l;
    }
    static QString Beispiel(const char* name)
    {
        return QStringLiteral(RALVENTO_QUELLORDNER "/tests/daten/") + QLatin1String(name);
    }
    QString Pfad(const char* name) const { return m_ordner.filePath(QLatin1String(name)); }
    static void Schreiben(const QString& pfad, const QByteArray& inhalt)
    {
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    static QByteArray Inhalt(const QString& pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void liestUndSchreibt()
    {
        const Lauf l = Starten({Beispiel("gleisbild_11.rgx"), Pfad("eins.rgx")});
        QCOMPARE(l.code, 0);
        QCOMPARE(l.aus, QStringLiteral("GB1215304012: 19 Elemente\n"));
        QVERIFY(l.fehler.isEmpty());
        // The tool loads no trains: the box's train and the station rule's
        // new train type keep the keys they were read with.
        QCOMPARE(Inhalt(Pfad("eins.rgx")), Inhalt(Beispiel("gleisbild_11.rgx")));

        QCOMPARE(Starten({Pfad("eins.rgx"), Pfad("zwei.rgx")}).code, 0);
        QCOMPARE(Inhalt(Pfad("zwei.rgx")), Inhalt(Pfad("eins.rgx")));
        QCOMPARE(Starten({Beispiel("gleisbild_10.rgx")}).aus, QStringLiteral("GB1010101010: 8 Elemente\n"));
    }

    void beschaedigteDatei()
    {
        // Cut inside the group of a three-way turnout, before its second
        // turnout record.
        QByteArray kurz = Inhalt(Beispiel("gleisbild_11.rgx"));
        kurz.truncate(kurz.indexOf("22,#FALSE#,#TRUE#"));
        QFile f(Pfad("kurz.rgx"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kurz);
        f.close();
        const Lauf l = Starten({Pfad("kurz.rgx"), Pfad("aus.rgx")});
        QCOMPARE(l.code, 1);
        QVERIFY2(l.fehler.contains(QStringLiteral("unvollständig")) && l.fehler.contains(QStringLiteral("Zeile 7")),
                 qPrintable(l.fehler));
        QVERIFY(!QFile::exists(Pfad("aus.rgx")));
    }

    void fremdeOderFehlendeDatei()
    {
        Lauf l = Starten({Beispiel("gleisbild_11.rgx") + QStringLiteral(".fehlt.rgx")});
        QCOMPARE(l.code, 1);
        QVERIFY(l.fehler.contains(QStringLiteral("konnte nicht gefunden werden")));

        // A pipe or a device is not read at all: it would block or never end.
        const QString rohr = Pfad("rohr.rgx");
        QCOMPARE(::mkfifo(QFile::encodeName(rohr).constData(), 0600), 0);
        const QString null = Pfad("null.rgx");
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), null));
        for (const QString& pfad : {rohr, null}) {
            l = Starten({pfad});
            QCOMPARE(l.code, 1);
            QVERIFY2(l.fehler.contains(QStringLiteral("konnte nicht gefunden werden")), qPrintable(l.fehler));
        }

        QFile f(Pfad("fremd.rgx"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\"plan.rgx\",\"\",\"\",\"Lokomotiven\"\r\n");
        f.close();
        l = Starten({Pfad("fremd.rgx")});
        QCOMPARE(l.code, 1);
        QVERIFY(l.fehler.contains(QStringLiteral("keine Gleisbilddatei")));
        QCOMPARE(l.fehler.count(QStringLiteral("keine Gleisbilddatei")), 1);

        l = Starten({Pfad("plan.txt")});
        QCOMPARE(l.code, 2);
        QVERIFY(l.fehler.contains(QStringLiteral("Unbekannte Dateiart")));
        QCOMPARE(Starten({}).code, 2);
        // A project is saved in place: no second path.
        QCOMPARE(Starten({Pfad("plan.rpx"), Pfad("aus.rpx")}).code, 2);
    }

    // The locomotive, decoder, train and decisions files on their own, as the
    // program writes them: read and written elsewhere, they come back byte for
    // byte, and so does what was written.
    void zusatzdateien_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("aus");
        QTest::newRow("Lokdatei") << "loks.rlx" << "2 Lokomotiven\n";
        // The nine built-in types are counted too.
        QTest::newRow("Decoderdatei") << "decoder.rcx" << "11 Decodertypen\n";
        QTest::newRow("Zugtypdatei") << "zuege.rzx" << QStringLiteral("2 Zuggattungen\n2 Züge\n");
        // Three trees, one without options; a description with a comma.
        QTest::newRow("Entscheiddatei") << "entscheide.rex" << "3 Entscheide\n";
    }
    void zusatzdateien()
    {
        QFETCH(QString, name);
        QFETCH(QString, aus);
        const QString eins = m_ordner.filePath(QStringLiteral("eins_") + name);
        const QString zwei = m_ordner.filePath(QStringLiteral("zwei_") + name);
        Lauf l = Starten({Beispiel(name.toLatin1().constData()), eins});
        QCOMPARE(l.code, 0);
        QVERIFY2(l.fehler.isEmpty(), qPrintable(l.fehler));
        QCOMPARE(l.aus, aus);
        QCOMPARE(Inhalt(eins), Inhalt(Beispiel(name.toLatin1().constData())));
        l = Starten({eins, zwei});
        QCOMPARE(l.code, 0);
        QCOMPARE(Inhalt(zwei), Inhalt(eins));
    }

    // A train file in the older layout (no version line, six fields a
    // train) comes back in the present one, the defaults filled in.
    void alteZugdatei()
    {
        const Lauf l = Starten({Beispiel("zuege_alt.rzx"), Pfad("neu.rzx")});
        QCOMPARE(l.code, 0);
        QCOMPARE(l.aus, QStringLiteral("2 Zuggattungen\n1 Züge\n"));
        QCOMPARE(Inhalt(Pfad("neu.rzx")),
                 QByteArray("\"Version 1.1\"\r\n2\r\n"
                            "\"ZIC\",\"IC\",\"&H00000000&\",\"&H00FFFFFF&\",\"1\"\r\n"
                            "\"ZRE\",\"RE\",\"&H00000000&\",\"&H00FFFFFF&\",\"2\"\r\n1\r\n"
                            "\"ZN1\",4711,\"Rheingold\",\"ZIC\",2,12,0,#FALSE#,#FALSE#,0,0,0,0,0\r\n\"L1\"\r\n\"L2\"\r\n"));
    }

    // A file read in part fails the tool, and nothing is written, for every
    // kind of file.
    void beschaedigteZusatzdateien_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("von");  // replaced in the sample ...
        QTest::addColumn<QByteArray>("nach"); // ... by this
        QTest::newRow("Lokdatei abgeschnitten") << "loks.rlx" << QByteArray("\"L2\"") << QByteArray();
        QTest::newRow("Lokdatei doppelt") << "loks.rlx" << QByteArray("\"L2\"") << QByteArray("\"L1\"");
        QTest::newRow("Decoderdatei zu kurz") << "decoder.rcx" << QByteArray("\"Version 1.0\",2")
                                              << QByteArray("\"Version 1.0\",3");
        QTest::newRow("Zugdatei beschädigt") << "zuege.rzx" << QByteArray("4711") << QByteArray("\"x\",1");
        QTest::newRow("Zugdatei mit mehr Zeilen") << "zuege.rzx" << QByteArray("\"Version 1.1\"\r\n2")
                                                  << QByteArray("\"Version 1.1\"\r\n1");
        QTest::newRow("Entscheiddatei abgeschnitten") << "entscheide.rex" << QByteArray("\"EO5171012\"") << QByteArray();
        QTest::newRow("Entscheid doppelt") << "entscheide.rex" << QByteArray("\"EB5171010\"")
                                           << QByteArray("\"EB5171004\"");
        QTest::newRow("Option doppelt") << "entscheide.rex" << QByteArray("\"EO5171006\"")
                                        << QByteArray("\"EO5171005\"");
        QTest::newRow("Entscheiddatei mit mehr Zeilen") << "entscheide.rex" << QByteArray("\"Version 1.0\",3")
                                                        << QByteArray("\"Version 1.0\",2");
        QTest::newRow("Entscheiddatei Optionszahl") << "entscheide.rex" << QByteArray("\"\",1,0")
                                                    << QByteArray("\"\",1,x");
        // A diagram whose station or boxes hold a second entry under a key in
        // use: read, but not as it would be written.
        const QByteArray gleise = "\"G1\",\"E010004\",\"GB1215304012\",0,0,0\r\n"
                                  "\"G2\",\"E030030\",\"GB1215304099\",0,0,0\r\n";
        const QByteArray regel = "\"R1\",60,\"ZIC\",\"E030030\",\"GB1215304099\",\"E010004\",\"GB1215304012\"\r\n"
                                 "0,1,4711,1,2\r\n\"ZIC\",0,0,0,0,0,0,0\r\n";
        const QByteArray abh = "\"K1\"\r\n1,0,\"ZIC\",\"ALLE\",#TRUE#,300,0,0,0,0\r\n";
        QTest::newRow("Bahnhofsgleis doppelt") << "gleisbild_11.rgx" << QByteArray("1,1,0,1,0,0\r\n") + gleise
                                               << QByteArray("2,0,0,1,0,0\r\n") + gleise.left(gleise.indexOf("\"G2\""))
                                                      + "\"G1\"" + gleise.mid(gleise.indexOf("\"G2\"") + 4);
        QTest::newRow("Zugregel doppelt") << "gleisbild_11.rgx" << QByteArray("1,1,0,1,0,0\r\n") + gleise + regel + abh
                                          << QByteArray("1,1,0,2,0,0\r\n") + gleise + regel + abh + regel + abh;
        QTest::newRow("Abhängigkeit doppelt") << "gleisbild_11.rgx" << regel + abh
                                              << QByteArray(regel).replace("0,1,4711", "0,2,4711") + abh + abh;
        QTest::newRow("Ausfahrregel doppelt") << "gleisbild_11.rgx" << QByteArray("\"R2\",3,\"\",2")
                                              << QByteArray("\"R1\",3,\"\",2");
        QTest::newRow("Sperrliste doppelt") << "gleisbild_11.rgx" << QByteArray("\"4711\",2,\"4711\"")
                                            << QByteArray("\"IC\",2,\"4711\"");
    }
    void beschaedigteZusatzdateien()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, von);
        QFETCH(QByteArray, nach);
        QByteArray inhalt = Inhalt(Beispiel(name.toLatin1().constData()));
        const qsizetype stelle = inhalt.indexOf(von);
        QVERIFY(stelle >= 0);
        if (nach.isEmpty())
            inhalt.truncate(stelle);
        else
            inhalt.replace(stelle, von.size(), nach);
        const QString kaputt = m_ordner.filePath(QStringLiteral("kaputt_") + name);
        const QString aus = m_ordner.filePath(QStringLiteral("aus_") + name);
        Schreiben(kaputt, inhalt);
        const Lauf l = Starten({kaputt, aus});
        QCOMPARE(l.code, 1);
        QVERIFY2(l.fehler.contains(QStringLiteral("nicht vollständig gelesen")), qPrintable(l.fehler));
        QVERIFY(l.aus.isEmpty());
        QVERIFY(!QFile::exists(aus));
        QCOMPARE(Inhalt(kaputt), inhalt);
    }

    // A project in the current layouts: loaded whole and saved in place, it
    // comes back byte for byte.
    void projektRundreise()
    {
        QVERIFY(QDir().mkpath(Pfad("p/gb")) && QDir().mkpath(Pfad("p/daten")));
        QCOMPARE(Starten({Beispiel("gleisbild_10.rgx"), Pfad("p/gb/eins.rgx")}).code, 0);
        // A diagram with a train in a box and a station rule that gives a
        // new train type, both of the train file, and a station whose
        // tracks lie on diagrams of another project.
        Schreiben(Pfad("p/zwei.rgx"), Inhalt(Beispiel("gleisbild_11.rgx")));
        // Route macros with steps on the second diagram, among them a
        // three-way turnout, a double slip and protecting turnouts, and an
        // address-only step.
        for (const char* name : {"loks.rlx", "decoder.rcx", "zuege.rzx", "fahrwege.rfx", "entscheide.rex"})
            Schreiben(Pfad("p/daten/") + QLatin1String(name), Inhalt(Beispiel(name)));
        const QByteArray projekt = QByteArray("\"daten\\decoder.rcx\",\"\",\"\",\"Decoder\"\r\n")
                                   + "\"daten\\loks.rlx\",\"\",\"\",\"Lokomotiven\"\r\n"
                                   + "\"daten\\zuege.rzx\",\"\",\"\",\"Zuggattungen\"\r\n"
                                   + "\"gb\\eins.rgx\",\"Altbestand\",1010101010,\"GleisBild\"\r\n"
                                   + "\"zwei.rgx\",\"Gleisbild1\",1215304012,\"GleisBild\"\r\n"
                                   + "\"daten\\fahrwege.rfx\",\"\",\"\",\"Fahrwege\"\r\n"
                                   + "\"daten\\entscheide.rex\",\"\",\"\",\"Entscheide\"\r\n";
        Schreiben(Pfad("p/anlage.rpx"), projekt);
        const QByteArray gleisbild = Inhalt(Pfad("p/gb/eins.rgx"));
        const QString projektdatei = Pfad("p/anlage.rpx");

        const Lauf l = Starten({projektdatei});
        QCOMPARE(l.code, 0);
        QCOMPARE(l.fehler, OhneBox(projektdatei, 5));
        QCOMPARE(l.aus, QStringLiteral("anlage: 2 Gleisbilder\n1 Bahnhöfe\n2 Lokomotiven\n11 Decodertypen\n2 Zuggattungen\n"
                                       "2 Züge\n3 Entscheide\n2 Fahrwege\n"));
        QCOMPARE(Inhalt(projektdatei), projekt);
        QCOMPARE(Inhalt(Pfad("p/gb/eins.rgx")), gleisbild);
        QCOMPARE(Inhalt(Pfad("p/zwei.rgx")), Inhalt(Beispiel("gleisbild_11.rgx")));
        for (const char* name : {"loks.rlx", "decoder.rcx", "zuege.rzx", "entscheide.rex", "fahrwege.rfx"})
            QCOMPARE(Inhalt(Pfad("p/daten/") + QLatin1String(name)), Inhalt(Beispiel(name)));
    }

    // The route macro file of a project: one of the older layout comes back
    // in the present one, no step a protecting turnout; one whose steps
    // name a diagram the project lacks is kept as it is, with a warning;
    // one read in part fails the tool, and nothing is written.
    void fahrwegdateien()
    {
        QVERIFY(QDir().mkpath(Pfad("f")));
        Schreiben(Pfad("f/zwei.rgx"), Inhalt(Beispiel("gleisbild_11.rgx")));
        Schreiben(Pfad("f/alt.rfx"), Inhalt(Beispiel("fahrwege_alt.rfx")));
        const QByteArray projekt = QByteArray("\"zwei.rgx\",\"Gleisbild1\",1215304012,\"GleisBild\"\r\n")
                                   + "\"alt.rfx\",\"\",\"\",\"Fahrwege\"\r\n";
        Schreiben(Pfad("f/anlage.rpx"), projekt);
        Lauf l = Starten({Pfad("f/anlage.rpx")});
        QCOMPARE(l.code, 0);
        QCOMPARE(l.fehler, OhneBox(Pfad("f/anlage.rpx"), 1, true));
        QVERIFY(l.aus.endsWith(QStringLiteral("\n1 Fahrwege\n")));
        QCOMPARE(Inhalt(Pfad("f/alt.rfx")),
                 QByteArray("\"Version 1.1\",1\r\n\"MA1215304012\",\"Alt\",\"\",2\r\n"
                            "\"S1215304012003002\",\"GB1215304012\",\"E003002\",-1,0,#FALSE#\r\n"
                            "\"S1215304014\",\"System\",\"E7\",0,7,#FALSE#\r\n"));
        QCOMPARE(Inhalt(Pfad("f/anlage.rpx")), projekt);

        // Without the diagram its steps stay as they were read.
        const QByteArray ohneGleisbild = "\"fahrwege.rfx\",\"\",\"\",\"Fahrwege\"\r\n";
        Schreiben(Pfad("f/fahrwege.rfx"), Inhalt(Beispiel("fahrwege.rfx")));
        Schreiben(Pfad("f/ohne.rpx"), ohneGleisbild);
        l = Starten({Pfad("f/ohne.rpx")});
        QCOMPARE(l.code, 0);
        QVERIFY2(l.fehler.contains(QStringLiteral("Gleisbild GB1215304012, Element E003002")), qPrintable(l.fehler));
        QCOMPARE(Inhalt(Pfad("f/fahrwege.rfx")), Inhalt(Beispiel("fahrwege.rfx")));
        QCOMPARE(Inhalt(Pfad("f/ohne.rpx")), ohneGleisbild);

        // Cut inside a macro's steps.
        QByteArray kurz = Inhalt(Beispiel("fahrwege.rfx"));
        kurz.truncate(kurz.indexOf("\"S1215304013\""));
        Schreiben(Pfad("f/fahrwege.rfx"), kurz);
        l = Starten({Pfad("f/ohne.rpx")});
        QCOMPARE(l.code, 1);
        QVERIFY2(l.fehler.contains(QStringLiteral("nicht vollständig gelesen")), qPrintable(l.fehler));
        QCOMPARE(Inhalt(Pfad("f/fahrwege.rfx")), kurz);
        QCOMPARE(Inhalt(Pfad("f/ohne.rpx")), ohneGleisbild);
    }

    // The station of gleisbild_11.rgx has an entry track and a rule whose
    // box lies on a diagram no project here has: the tool tells them (the
    // record of the diagram at that line of the project) and writes the keys
    // back.
    // A project without a train file: the box's train and the rule's new
    // train type name nothing either.
    static QString OhneBox(const QString& projekt, int zeile, bool ohneZuege = false)
    {
        const QString zuege = ohneZuege ? QStringLiteral("\nZeile %1: Die Zugnummernbox \"Gleis 1\" nennt den Zug ZN1, "
                                                         "den es nicht gibt; sie bleibt leer.\nZeile %1: Die Zugregel "
                                                         "R1 des Bahnhofs \"Nordstadt\" nennt die Zuggattung ZIC, die "
                                                         "es nicht gibt.")
                                              .arg(zeile)
                                        : QString();
        return QStringLiteral("In der Projektdatei \"%1\" steht, was es im Projekt nicht gibt:\n\nZeile %2: Das "
                              "Einfahrgleis G2 des Bahnhofs \"Nordstadt\" nennt die Zugnummernbox E030030 im "
                              "Gleisbild GB1215304099, die es nicht gibt.\nZeile %2: Die Zugregel R1 des Bahnhofs "
                              "\"Nordstadt\" nennt als Einfahrgleis die Zugnummernbox E030030 im Gleisbild "
                              "GB1215304099, die es nicht gibt; die Regel gilt so für Züge aus allen Richtungen.%3\n\nEs "
                              "bleibt so in der Datei stehen und wird beim Speichern wieder geschrieben.\n")
            .arg(projekt)
            .arg(zeile)
            .arg(zuege);
    }

    void projektMitFehlenderOderBeschaedigterDatei()
    {
        QVERIFY(QDir().mkpath(Pfad("q")));
        QCOMPARE(Starten({Beispiel("gleisbild_10.rgx"), Pfad("q/eins.rgx")}).code, 0);
        const QByteArray eins = Inhalt(Pfad("q/eins.rgx"));
        const QByteArray projekt = QByteArray("\"eins.rgx\",\"Altbestand\",1010101010,\"GleisBild\"\r\n")
                                   + "\"weg.rgx\",\"Weg\",1215304099,\"GleisBild\"\r\n";
        Schreiben(Pfad("q/anlage.rpx"), projekt);
        Lauf l = Starten({Pfad("q/anlage.rpx")});
        QCOMPARE(l.code, 1);
        QVERIFY2(l.fehler.contains(QStringLiteral("konnte nicht gefunden werden")), qPrintable(l.fehler));
        QVERIFY(l.fehler.contains(Pfad("q/weg.rgx")));
        QCOMPARE(Inhalt(Pfad("q/anlage.rpx")), projekt);

        QByteArray kurz = Inhalt(Beispiel("gleisbild_11.rgx"));
        kurz.truncate(kurz.indexOf("22,#FALSE#,#TRUE#"));
        Schreiben(Pfad("q/weg.rgx"), kurz);
        l = Starten({Pfad("q/anlage.rpx")});
        QCOMPARE(l.code, 1);
        QVERIFY2(l.fehler.contains(QStringLiteral("unvollständig")), qPrintable(l.fehler));
        QCOMPARE(l.fehler.count(QStringLiteral("unvollständig")), 1);
        QCOMPARE(Inhalt(Pfad("q/anlage.rpx")), projekt);
        QCOMPARE(Inhalt(Pfad("q/weg.rgx")), kurz);
        QCOMPARE(Inhalt(Pfad("q/eins.rgx")), eins);

        // A diagram that loads with a group a save would lose (a key twice)
        // stops the tool before anything is written, too.
        QByteArray doppelt = Inhalt(Beispiel("gleisbild_11.rgx"));
        doppelt.replace("\"E000000\",0,0,0", "\"E003002\",0,0,0");
        Schreiben(Pfad("q/weg.rgx"), doppelt);
        l = Starten({Pfad("q/anlage.rpx")});
        QCOMPARE(l.code, 1);
        QVERIFY2(l.fehler.contains(QStringLiteral("Zeile 5")), qPrintable(l.fehler));
        QCOMPARE(Inhalt(Pfad("q/anlage.rpx")), projekt);
        QCOMPARE(Inhalt(Pfad("q/weg.rgx")), doppelt);
        QCOMPARE(Inhalt(Pfad("q/eins.rgx")), eins);

        // So does a train file read in part; it stays as it was.
        QCOMPARE(Starten({Beispiel("gleisbild_10.rgx"), Pfad("q/weg.rgx")}).code, 0);
        QByteArray zuege = Inhalt(Beispiel("zuege.rzx"));
        zuege.truncate(zuege.indexOf("\"L2\""));
        Schreiben(Pfad("q/zuege.rzx"), zuege);
        const QByteArray mitZuegen = QByteArray("\"zuege.rzx\",\"\",\"\",\"Zuggattungen\"\r\n") + projekt;
        Schreiben(Pfad("q/anlage.rpx"), mitZuegen);
        l = Starten({Pfad("q/anlage.rpx")});
        QCOMPARE(l.code, 1);
        QVERIFY2(l.fehler.contains(QStringLiteral("nicht vollständig gelesen")), qPrintable(l.fehler));
        QCOMPARE(Inhalt(Pfad("q/anlage.rpx")), mitZuegen);
        QCOMPARE(Inhalt(Pfad("q/zuege.rzx")), zuege);

        // And a decisions file read in part.
        Schreiben(Pfad("q/zuege.rzx"), Inhalt(Beispiel("zuege.rzx")));
        QByteArray entscheide = Inhalt(Beispiel("entscheide.rex"));
        entscheide.truncate(entscheide.indexOf("\"EO5171012\""));
        Schreiben(Pfad("q/entscheide.rex"), entscheide);
        const QByteArray mitEntscheiden = mitZuegen + "\"entscheide.rex\",\"\",\"\",\"Entscheide\"\r\n";
        Schreiben(Pfad("q/anlage.rpx"), mitEntscheiden);
        l = Starten({Pfad("q/anlage.rpx")});
        QCOMPARE(l.code, 1);
        QVERIFY2(l.fehler.contains(QStringLiteral("Entscheiddatei")), qPrintable(l.fehler));
        QCOMPARE(Inhalt(Pfad("q/anlage.rpx")), mitEntscheiden);
        QCOMPARE(Inhalt(Pfad("q/entscheide.rex")), entscheide);

        l = Starten({Pfad("q/nicht.rpx")});
        QCOMPARE(l.code, 1);
        QVERIFY(l.fehler.contains(QStringLiteral("gibt es nicht")));
    }
};

RALVENTO_TEST_MAIN(tst_DateiWerkzeug)
#include "tst_DateiWerkzeug.moc"
