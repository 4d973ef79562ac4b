// The file tool reads a diagram file through the program's readers, writes
// it back, and fails with the German message when the file is damaged.
#include "Testumgebung.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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
        // new train type, named by keys nothing knows, do not come along.
        QByteArray erwartet = Inhalt(Beispiel("gleisbild_11.rgx"));
        erwartet.replace("\"ZN1\"", "\"\"");
        erwartet.replace("\"ZIC\",0,0,0,0,0,0,0", "\"\",0,0,0,0,0,0,0");
        QCOMPARE(Inhalt(Pfad("eins.rgx")), erwartet);

        QCOMPARE(Starten({Pfad("eins.rgx"), Pfad("zwei.rgx")}).code, 0);
        QCOMPARE(Inhalt(Pfad("zwei.rgx")), Inhalt(Pfad("eins.rgx")));
        QCOMPARE(Starten({Beispiel("gleisbild_10.rgx")}).aus, QStringLiteral("GB1010101010: 8 Elemente\n"));
    }

    void beschaedigteDatei()
    {
        QByteArray kurz = Inhalt(Beispiel("gleisbild_11.rgx"));
        kurz.truncate(kurz.indexOf("\"E001000\""));
        QFile f(Pfad("kurz.rgx"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kurz);
        f.close();
        const Lauf l = Starten({Pfad("kurz.rgx"), Pfad("aus.rgx")});
        QCOMPARE(l.code, 1);
        QVERIFY2(l.fehler.contains(QStringLiteral("unvollständig")) && l.fehler.contains(QStringLiteral("Zeile 8")),
                 qPrintable(l.fehler));
        QVERIFY(!QFile::exists(Pfad("aus.rgx")));
    }

    void fremdeOderFehlendeDatei()
    {
        Lauf l = Starten({Beispiel("gleisbild_11.rgx") + QStringLiteral(".fehlt.rgx")});
        QCOMPARE(l.code, 1);
        QVERIFY(l.fehler.contains(QStringLiteral("gibt es nicht")));

        QFile f(Pfad("fremd.rgx"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\"plan.rgx\",\"\",\"\",\"Lokomotiven\"\r\n");
        f.close();
        l = Starten({Pfad("fremd.rgx")});
        QCOMPARE(l.code, 1);
        QVERIFY(l.fehler.contains(QStringLiteral("keine Gleisbilddatei")));
        QCOMPARE(l.fehler.count(QStringLiteral("keine Gleisbilddatei")), 1);

        l = Starten({Pfad("plan.rpx")});
        QCOMPARE(l.code, 2);
        QVERIFY(l.fehler.contains(QStringLiteral("Unbekannte Dateiart")));
        QCOMPARE(Starten({}).code, 2);
    }
};

RALVENTO_TEST_MAIN(tst_DateiWerkzeug)
#include "tst_DateiWerkzeug.moc"
