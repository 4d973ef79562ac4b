// Shared routines: clock numbers, file titles, file and colour dialogs,
// project-tree nodes and the path layer.
#include "Testumgebung.h"

#include "app/clsPfade.h"
#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "clsSkriptDialoge.h"
#include "clsTestProjektbaum.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

// Checks the exact results of routines in modVantrel, clsPfade and clsDialoge. Table tests pair a
// _data slot with the slot of the same name, which Qt Test runs once per row. The dialog and tree
// tests put a scripted object on the stack before the call; it gives prepared answers or keeps the
// nodes, and the test reads it afterwards. The clock and the last folder outlive a single call, so
// tests set them first.
class tst_Modulroutinen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and data row; a clock left set would carry its
    // time into the next test.
    void cleanup() { clsUhr::Freigeben(); }

    void zeitNummer_data()
    {
        QTest::addColumn<QDateTime>("zeit");
        QTest::addColumn<qint32>("nummer");
        // The digits are month, hour, minute, second, day: 12 23 59 59 31. The year is left out,
        // and even this last second of a year stays below the qint32 limit of 2147483647.
        QTest::newRow("Dezember") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)) << 1223595931;
        QTest::newRow("Maerz verliert die Null") << QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9)) << 307080905;
    }
    void zeitNummer()
    {
        QFETCH(QDateTime, zeit);
        // 400 ms here and 500 ms below make 900 ms, so the number must drop the fraction; rounding
        // would give the next second.
        clsUhr::Stellen(zeit.addMSecs(400));
        QTEST(modVantrel::ZeitNummer(), "nummer");
        clsUhr::Vorstellen(500); // same second
        QTEST(modVantrel::ZeitNummer(), "nummer");
    }

    void zeitNummerOrdnetNachMonatStundeVorTag()
    {
        clsUhr::Stellen(QDateTime(QDate(2026, 5, 10), QTime(15, 0, 0)));
        const qint32 heute = modVantrel::ZeitNummer();
        clsUhr::Stellen(QDateTime(QDate(2026, 5, 11), QTime(9, 0, 0)));
        // The hour stands before the day: the 10th at 15:00 gives 515000010, the 11th at 09:00
        // only 509000011. Comparing two numbers therefore doesn't tell which moment was earlier.
        QVERIFY(modVantrel::ZeitNummer() < heute);
    }

    void freieZeitNummerKollidiertNie()
    {
        clsUhr::Stellen(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)));
        QSet<qint32> vergeben;
        for (int i = 0; i < 5; ++i) {
            const qint32 n = modVantrel::ZeitNummerFrei([&](qint32 k) { return vergeben.contains(k); });
            QVERIFY(!vergeben.contains(n));
            vergeben.insert(n);
        }
        QCOMPARE(vergeben.size(), 5);
        QVERIFY(vergeben.contains(modVantrel::ZeitNummer()));
        // The first number is 1210000014. The seconds stand above the two day digits, so one
        // second more adds 100; adding 1 would turn the 14th into the 15th.
        QVERIFY(vergeben.contains(1210000114)); // one second on, same form
    }

    void dateiTitel_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("titel");
        QTest::newRow("Windows") << "C:\\Anlagen\\Nord.rgx" << "Nord";
        QTest::newRow("lokal") << "/home/a/Anlage.Sued.rpx" << "Anlage.Sued";
        // The dot belongs to the folder, so an ending may be looked for only behind the last
        // separator.
        QTest::newRow("ohne Endung") << "C:\\Anlagen.alt\\Nord" << "Nord";
        QTest::newRow("nur Name") << "Nord" << "Nord";
        QTest::newRow("leer") << "" << "";
    }
    void dateiTitel()
    {
        QFETCH(QString, pfad);
        QTEST(modVantrel::DateiTitel(pfad), "titel");
    }

    void dateiDialogMerktOrdnerUndFilter()
    {
        clsSkriptDialoge d;
        modVantrel::LetztesVerzeichnis.clear();
        d.AntworteDatei(QStringLiteral("/daten/Anlagen/nord.rgx"));
        QCOMPARE(modVantrel::DateiDialog(false, QStringLiteral("rgx"), QStringLiteral("Nord.rgx"),
                                         QStringLiteral("Gleisbilddatei *.rgx|*.rgx"), 0,
                                         QStringLiteral("Gleisbilddatei speichern unter")),
                 QStringLiteral("/daten/Anlagen/nord.rgx"));
        QCOMPARE(modVantrel::LetztesVerzeichnis, QStringLiteral("/daten/Anlagen"));
        QCOMPARE(d.Anfragen.last().datei.oeffnen, false);
        QCOMPARE(d.Anfragen.last().datei.endung, QStringLiteral("rgx"));
        QCOMPARE(d.Anfragen.last().datei.dateiname, QStringLiteral("Nord.rgx"));

        // Cancelled, empty title and filter: default title, previous filter
        // and folder, folder unchanged.
        QCOMPARE(modVantrel::DateiDialog(true, QString(), QString(), QString(), 0, QString()), QString());
        // A reference into the list of requests: read it before the next dialog, which adds an
        // entry and may move the others.
        const auto& w = d.Anfragen.last().datei;
        QCOMPARE(w.titel, QStringLiteral("Datei öffnen"));
        QCOMPARE(w.filter, QStringLiteral("Gleisbilddatei *.rgx|*.rgx"));
        QCOMPARE(w.ordner, QStringLiteral("/daten/Anlagen"));
        QCOMPARE(modVantrel::LetztesVerzeichnis, QStringLiteral("/daten/Anlagen"));

        modVantrel::DateiDialog(false, QString(), QString(), QString(), 0, QString());
        QCOMPARE(d.Anfragen.last().datei.titel, QStringLiteral("Datei speichern unter"));

        // For a file directly under the root the folder must stay "/", not become empty.
        d.AntworteDatei(QStringLiteral("/x.rpx"));
        modVantrel::DateiDialog(true, QString(), QString(), QString(), 0, QString());
        QCOMPARE(modVantrel::LetztesVerzeichnis, QStringLiteral("/"));
    }

    void filterWerdenQtFilter()
    {
        // The input alternates label and pattern, split at |. A pattern inside the label stays
        // there, and the one that counts follows in brackets, as Qt expects.
        QCOMPARE(clsDialoge::QtFilter(QStringLiteral("Gleisbilddatei *.rgx|*.rgx|Alle Dateien|*.*")),
                 (QStringList{QStringLiteral("Gleisbilddatei *.rgx (*.rgx)"), QStringLiteral("Alle Dateien (*.*)")}));
        QCOMPARE(clsDialoge::QtFilter(QStringLiteral("Bilder|*.bmp;*.jpg")),
                 (QStringList{QStringLiteral("Bilder (*.bmp *.jpg)")}));
    }

    void farbDialog()
    {
        clsSkriptDialoge d;
        d.AntworteFarbe(0x123456);
        QCOMPARE(modVantrel::FarbDialog(0x00FF00), 0x123456);
        QCOMPARE(d.Anfragen.last().vorbelegt, true);
        // The only prepared answer is used up, so this dialog counts as cancelled. The result is
        // -1 because 0 is black, a valid colour.
        QCOMPARE(modVantrel::FarbDialog(0), -1); // cancelled
        QCOMPARE(d.Anfragen.last().vorbelegt, false); // black starts without preset
    }

    void projektKnoten()
    {
        clsTestProjektbaum baum;
        modVantrel::ProjektKnoten(QStringLiteral("Gleisbild"), QStringLiteral("Nord"), QStringLiteral("GB1"), false);
        modVantrel::ProjektKnoten(QStringLiteral("Zusätze"), QStringLiteral("Loks"), QStringLiteral("Lokverwaltung"), false);
        // A parent other than the two above makes no node, so the count below stays at 2.
        modVantrel::ProjektKnoten(QStringLiteral("Sonstiges"), QStringLiteral("x"), QStringLiteral("X"), false);
        QCOMPARE(baum.Knoten_.size(), 2);
        QCOMPARE(baum.Knoten_.value("GB1").eltern, QStringLiteral("Gleisbild"));
        QCOMPARE(baum.Knoten_.value("GB1").bild, QStringLiteral("Gleise"));
        QCOMPARE(baum.Knoten_.value("Lokverwaltung").bild, QStringLiteral("ADDs"));
        // Same key again renames the node.
        modVantrel::ProjektKnoten(QStringLiteral("Gleisbild"), QStringLiteral("Süd"), QStringLiteral("GB1"), false);
        QCOMPARE(baum.Knoten_.size(), 2);
        QCOMPARE(baum.Knoten_.value("GB1").text, QStringLiteral("Süd"));
        modVantrel::ProjektKnoten(QString(), QString(), QStringLiteral("GB1"), true);
        QVERIFY(!baum.KnotenVorhanden(QStringLiteral("GB1")));
    }

    void pfadeGespeichertUndLokal_data()
    {
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QString>("basis");
        QTest::addColumn<QString>("gespeichert");
        QTest::newRow("im Projektordner") << "/p/anlage/nord.rgx" << "/p/anlage/" << "nord.rgx";
        // This base has no closing slash. None may be left in front of the stored name, because a
        // leading backslash marks a full path.
        QTest::newRow("Unterordner") << "/p/anlage/gb/nord.rgx" << "/p/anlage" << "gb\\nord.rgx";
        QTest::newRow("nur enthalten, kein Anfang") << "/x/p/anlage/nord.rgx" << "/p/anlage/" << "\\x\\p\\anlage\\nord.rgx";
        QTest::newRow("aehnlicher Ordner") << "/p/anlage2/nord.rgx" << "/p/anlage/" << "\\p\\anlage2\\nord.rgx";
        QTest::newRow("ohne Basis") << "/p/nord.rgx" << "" << "\\p\\nord.rgx";
    }
    void pfadeGespeichertUndLokal()
    {
        QFETCH(QString, lokal);
        QFETCH(QString, basis);
        QTEST(clsPfade::ZuGespeichert(lokal, basis), "gespeichert");
        QFETCH(QString, gespeichert);
        // The same base must lead back to the same path: a relative name gets the base in front,
        // one with a leading backslash doesn't.
        QCOMPARE(clsPfade::ZuLokal(gespeichert, basis), lokal);
    }

    void absolutePfadeBleibenWieSie()
    {
        // A drive letter, a double backslash and a leading slash each mark a full path: the base
        // is ignored and only the separators turn.
        QCOMPARE(clsPfade::ZuLokal(QStringLiteral("C:\\Anlagen\\nord.rgx"), QStringLiteral("/p")), QStringLiteral("C:/Anlagen/nord.rgx"));
        QCOMPARE(clsPfade::ZuLokal(QStringLiteral("\\\\server\\freigabe\\n.rgx"), QStringLiteral("/p")), QStringLiteral("//server/freigabe/n.rgx"));
        QCOMPARE(clsPfade::ZuLokal(QStringLiteral("/abs/n.rgx"), QStringLiteral("/p")), QStringLiteral("/abs/n.rgx"));
    }

    void grossKleinschreibungVonWindowsDateien()
    {
        QTemporaryDir ordner;
        QDir(ordner.path()).mkpath(QStringLiteral("Gleise"));
        // The expected spelling is the one on disk, so the file must exist; open makes no folders,
        // hence mkpath before it.
        QFile f(ordner.filePath(QStringLiteral("Gleise/Nord.rgx")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(clsPfade::ZuLokal(QStringLiteral("GLEISE\\nord.RGX"), ordner.path()), ordner.filePath(QStringLiteral("Gleise/Nord.rgx")));
    }
};

RALVENTO_TEST_MAIN(tst_Modulroutinen)
#include "tst_Modulroutinen.moc"
