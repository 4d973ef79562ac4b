// The program as a process: it keeps running, and a second start while it
// runs ends at once without touching the first.
#include "Testumgebung.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

class tst_Programm : public QObject
{
    Q_OBJECT

    static QString Programm() { return QStringLiteral(RALVENTO_BINORDNER "/ralvento"); }

    static void Starten(QProcess& p)
    {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        umgebung.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.qpa.*=false"));
        p.setProcessEnvironment(umgebung);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(Programm(), {});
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
};

RALVENTO_TEST_MAIN(tst_Programm)
#include "tst_Programm.moc"
