// The file tool reads a diagram file through the program's readers, writes
// it back, and fails with the German message when the file is damaged.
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

    // A project in the current layouts: loaded whole and saved in place, it
    // comes back byte for byte.
    void projektRundreise()
    {
        QVERIFY(QDir().mkpath(Pfad("p/gb")));
        QCOMPARE(Starten({Beispiel("gleisbild_10.rgx"), Pfad("p/gb/eins.rgx")}).code, 0);
        // A diagram with a train in a box and a station whose tracks lie on
        // diagrams of another project.
        Schreiben(Pfad("p/zwei.rgx"), Inhalt(Beispiel("gleisbild_11.rgx")));
        Schreiben(Pfad("p/loks.rlx"), "\"Version 1.0\",0\r\n");
        const QByteArray projekt = QByteArray("\"loks.rlx\",\"\",\"\",\"Lokomotiven\"\r\n")
                                   + "\"gb\\eins.rgx\",\"Altbestand\",1010101010,\"GleisBild\"\r\n"
                                   + "\"zwei.rgx\",\"Gleisbild1\",1215304012,\"GleisBild\"\r\n";
        Schreiben(Pfad("p/anlage.rpx"), projekt);
        const QByteArray gleisbild = Inhalt(Pfad("p/gb/eins.rgx"));
        const QString projektdatei = Pfad("p/anlage.rpx");

        const Lauf l = Starten({projektdatei});
        QCOMPARE(l.code, 0);
        QVERIFY2(l.fehler.isEmpty(), qPrintable(l.fehler));
        QCOMPARE(l.aus, QStringLiteral("anlage: 2 Gleisbilder\n"));
        QCOMPARE(Inhalt(projektdatei), projekt);
        QCOMPARE(Inhalt(Pfad("p/gb/eins.rgx")), gleisbild);
        QCOMPARE(Inhalt(Pfad("p/zwei.rgx")), Inhalt(Beispiel("gleisbild_11.rgx")));
        QCOMPARE(Inhalt(Pfad("p/loks.rlx")), QByteArray("\"Version 1.0\",0\r\n"));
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

        l = Starten({Pfad("q/nicht.rpx")});
        QCOMPARE(l.code, 1);
        QVERIFY(l.fehler.contains(QStringLiteral("gibt es nicht")));
    }
};

RALVENTO_TEST_MAIN(tst_DateiWerkzeug)
#include "tst_DateiWerkzeug.moc"
