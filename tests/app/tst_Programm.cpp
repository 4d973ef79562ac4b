// The program as a process: it keeps running, and a second start while it
// runs ends at once without touching the first; a limit on the size of
// files does not end it.
#include "Testumgebung.h"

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

    // The process that holds the instance lock, from the lock file (0 when
    // there is none).
    static qint64 Sperrer(const QString& sperre)
    {
        QFile f(sperre);
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        return f.readLine().trimmed().toLongLong();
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
        QVERIFY(erste.waitForStarted(Testumgebung::Wache));
        QTRY_COMPARE_WITH_TIMEOUT(Sperrer(sperre), erste.processId(), Testumgebung::Wache);
        // Give it time to come up fully; it must still be running.
        QVERIFY(!erste.waitForFinished(500));

        QCOMPARE(Sperrer(sperre), erste.processId());

        // The second one ends by itself (the limit only stops a hang) and
        // leaves the first one's lock as it was.
        QProcess zweite;
        Starten(zweite);
        QVERIFY(zweite.waitForFinished(Testumgebung::Wache));
        QCOMPARE(zweite.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zweite.exitCode(), 0);
        QCOMPARE(erste.state(), QProcess::Running);
        QCOMPARE(Sperrer(sperre), erste.processId());

        erste.kill();
        QVERIFY(erste.waitForFinished(Testumgebung::Wache));

        // A lock left behind by a process that is gone does not block a start.
        QVERIFY(QFileInfo::exists(sperre));
        QProcess dritte;
        Starten(dritte);
        QVERIFY(dritte.waitForStarted(Testumgebung::Wache));
        QTRY_VERIFY_WITH_TIMEOUT(Sperrer(sperre) == dritte.processId() || dritte.state() != QProcess::Running, Testumgebung::Wache);
        QCOMPARE(Sperrer(sperre), dritte.processId());
        QVERIFY(!dritte.waitForFinished(500));
        QCOMPARE(dritte.state(), QProcess::Running);
        dritte.kill();
        QVERIFY(dritte.waitForFinished(Testumgebung::Wache));
    }

    // Started with the signal of the limit on file size as the system sets
    // it, the program leaves it to its writes once it runs: a save beyond
    // the limit fails with its message (the writer's test shows it), and
    // does not end the program.
    void dateigrenzeBeendetEsNicht()
    {
        QProcess p;
        Starten(p, [] { ::signal(SIGXFSZ, SIG_DFL); });
        QVERIFY(p.waitForStarted(Testumgebung::Wache));
        const quint64 bit = quint64(1) << (SIGXFSZ - 1);
        QTRY_VERIFY_WITH_TIMEOUT(Ignoriert(p.processId()) & bit, Testumgebung::Wache);
        QCOMPARE(p.state(), QProcess::Running);
        p.kill();
        QVERIFY(p.waitForFinished(Testumgebung::Wache));
    }
};

RALVENTO_TEST_MAIN(tst_Programm)
#include "tst_Programm.moc"
