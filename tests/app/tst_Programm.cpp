// The program as a process: it keeps running, and a second start while it
// runs ends at once without touching the first; a limit on the size of
// files does not end it.
#include "Testumgebung.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <functional>

class tst_Programm : public QObject
{
    Q_OBJECT

    static QString Programm() { return QStringLiteral(RALVENTO_BINORDNER "/ralvento"); }

    static void Starten(QProcess& p, const std::function<void()>& vorDemStart = {})
    {
        if (vorDemStart)
            p.setChildProcessModifier(vorDemStart);
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        umgebung.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.qpa.*=false"));
        p.setProcessEnvironment(umgebung);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(Programm(), {});
    }

    // The signals the process ignores, from its status in /proc.
    static quint64 Ignoriert(qint64 pid)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& zeile : status.readAll().split('\n')) {
            if (zeile.startsWith("SigIgn:"))
                return zeile.mid(7).trimmed().toULongLong(nullptr, 16);
        }
        return 0;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(QFileInfo::exists(Programm()), qPrintable(Programm())); }

    void nurEineInstanz()
    {
        const QString sperre =
            QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/ralvento.lock");
        QVERIFY(!QFileInfo::exists(sperre));

        QProcess erste;
        Starten(erste);
        QVERIFY(erste.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(sperre), 10000);
        // Give it time to come up fully; it must still be running.
        QVERIFY(!erste.waitForFinished(500));

        QProcess zweite;
        QElapsedTimer uhr;
        uhr.start();
        Starten(zweite);
        QVERIFY(zweite.waitForFinished(5000));
        QCOMPARE(zweite.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zweite.exitCode(), 0);
        QVERIFY(uhr.elapsed() < 5000);
        QCOMPARE(erste.state(), QProcess::Running);

        erste.kill();
        QVERIFY(erste.waitForFinished(5000));

        // A lock left behind by a process that is gone does not block a start.
        QVERIFY(QFileInfo::exists(sperre));
        QProcess dritte;
        Starten(dritte);
        QVERIFY(dritte.waitForStarted(5000));
        QVERIFY(!dritte.waitForFinished(1500));
        dritte.kill();
        QVERIFY(dritte.waitForFinished(5000));
    }

    // Started with the signal of the limit on file size as the system sets
    // it, the program leaves it to its writes once it runs: a save beyond
    // the limit fails with its message (the writer's test shows it), and
    // does not end the program.
    void dateigrenzeBeendetEsNicht()
    {
        QProcess p;
        Starten(p, [] { ::signal(SIGXFSZ, SIG_DFL); });
        QVERIFY(p.waitForStarted(5000));
        const quint64 bit = quint64(1) << (SIGXFSZ - 1);
        QTRY_VERIFY_WITH_TIMEOUT(Ignoriert(p.processId()) & bit, 10000);
        QCOMPARE(p.state(), QProcess::Running);
        p.kill();
        QVERIFY(p.waitForFinished(5000));
    }
};

RALVENTO_TEST_MAIN(tst_Programm)
#include "tst_Programm.moc"
