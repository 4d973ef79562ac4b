// Options in the settings store: defaults, round trip, text forms, window places.
#include "Testumgebung.h"

#include "app/clsEinstellungsSpeicher.h"
#include "app/clsSettings.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>

// Checks that options survive from one settings object to the next by way of the stored file, and
// in which text form they lie there. An inner block stands for one run of the program: its
// clsSettings is gone before the store is read or the next object is made. Roh() reads the store
// directly, past clsSettings, and some tests write raw texts first to see how they are understood.
// The tests share the file of one application name, which init() deletes beforehand.
class tst_Settings : public QObject
{
    Q_OBJECT

    static QString Roh(const char* abschnitt, const char* key)
    {
        // The fallback text tells a key that is absent from one stored with an empty value.
        return clsEinstellungsSpeicher::Lesen(QStringLiteral("KelmEdit"), QString::fromUtf8(abschnitt),
                                              QString::fromUtf8(key), QStringLiteral("<fehlt>"));
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so nothing carries over. If
    // there is no file yet, remove() just returns false.
    void init() { QFile::remove(clsEinstellungsSpeicher::Datei(QStringLiteral("KelmEdit"))); }

    void leererSpeicherGibtDieVorgaben()
    {
        clsSettings s;
        QCOMPARE(s.Raster(), true);
        QCOMPARE(s.Fahrpulte(), 4);
        QCOMPARE(s.Ausfahrtschritte(), 6);
        QCOMPARE(s.VorBlockSchritte(), qint16(1));
        QCOMPARE(s.Freimeldezeit(), 3.0f);
        QCOMPARE(s.VerhaltenEnde(), 1);
        // As a decimal number this is 4227072, the text that abschnitteUndSchluesselImSpeicher()
        // finds in the store.
        QCOMPARE(s.FarbeFahrstrasse(), 0x408000);
        QCOMPARE(s.FarbeRangierstrasse(), 0xFF0000);
        QCOMPARE(s.FarbeGleisbildhintergrund(), 0xFFFFFF);
        QCOMPARE(s.FarbeBelegt(), 255);
        QCOMPARE(s.FarbeUeberwachung(), 0x3EFFFF);
        QCOMPARE(s.ToolBoxX(), 1000.0f);
        QCOMPARE(s.PropEditY(), 1000.0f);
        QCOMPARE(s.ZugVWX(), 1000.0f);
        QCOMPARE(s.HandEgX(), 200.0f);
        QCOMPARE(s.BfY(), 200.0f);
        QCOMPARE(s.LoadLastProject(), false);
        QCOMPARE(s.AutoConnect(), false);
        QCOMPARE(s.LastMode(), qint16(0));
        QCOMPARE(s.Projektpfad(), QString());
        QCOMPARE(s.FensterPositionen()->Count(), 0);
    }

    void jedeOptionUeberlebtDenNaechstenLauf()
    {
        {
            // The values differ from the defaults checked above, so an option that was not stored
            // would show. Colours 1 to 5 and places 11 to 22 are all different, which also reveals
            // two options sharing or swapping a key.
            clsSettings s;
            s.setLoadLastProject(true);
            // Contains a space and an umlaut, which the store has to bring back unchanged.
            s.setProjektpfad(QStringLiteral("/daten/Anlage Süd/anlage.rpx"));
            s.setFahrpulte(7);
            s.setAutosize(true);
            s.setRaster(false);
            s.setHandEgVisible(true);
            s.setAutoConnect(true);
            s.setAutoLastMode(true);
            s.setLastMode(12);
            s.setAusfahrtschritte(9);
            s.setVorBlockSchritte(3);
            s.setSoftwareZugHalt(true);
            s.setLokKmh(true);
            s.setESTWSignale(true);
            s.setVerhaltenEnde(2);
            // 1.5 has an exact binary form, so the way through text can return the very same
            // float; it also shows that the fraction is kept.
            s.setFreimeldezeit(1.5f);
            s.setFarbeFahrstrasse(1);
            s.setFarbeRangierstrasse(2);
            s.setFarbeGleisbildhintergrund(3);
            s.setFarbeBelegt(4);
            s.setFarbeUeberwachung(5);
            s.setToolBoxX(11);
            s.setToolBoxY(12);
            s.setPropEditX(13);
            s.setPropEditY(14);
            s.setLokVWX(15);
            s.setLokVWY(16);
            s.setZugVWX(17);
            s.setZugVWY(18);
            s.setHandEgX(19);
            s.setHandEgY(20);
            s.setBfX(21);
            s.setBfY(22);
        }
        // A new object that knows the values from the store alone.
        clsSettings s;
        QCOMPARE(s.LoadLastProject(), true);
        QCOMPARE(s.Projektpfad(), QStringLiteral("/daten/Anlage Süd/anlage.rpx"));
        QCOMPARE(s.Fahrpulte(), 7);
        QCOMPARE(s.Autosize(), true);
        QCOMPARE(s.Raster(), false);
        QCOMPARE(s.HandEgVisible(), true);
        QCOMPARE(s.AutoConnect(), true);
        QCOMPARE(s.AutoLastMode(), true);
        QCOMPARE(s.LastMode(), qint16(12));
        QCOMPARE(s.Ausfahrtschritte(), 9);
        QCOMPARE(s.VorBlockSchritte(), qint16(3));
        QCOMPARE(s.SoftwareZugHalt(), true);
        QCOMPARE(s.LokKmh(), true);
        QCOMPARE(s.ESTWSignale(), true);
        QCOMPARE(s.VerhaltenEnde(), 2);
        QCOMPARE(s.Freimeldezeit(), 1.5f);
        QCOMPARE(s.FarbeFahrstrasse(), 1);
        QCOMPARE(s.FarbeRangierstrasse(), 2);
        QCOMPARE(s.FarbeGleisbildhintergrund(), 3);
        QCOMPARE(s.FarbeBelegt(), 4);
        QCOMPARE(s.FarbeUeberwachung(), 5);
        QCOMPARE(s.ToolBoxX(), 11.0f);
        QCOMPARE(s.ToolBoxY(), 12.0f);
        QCOMPARE(s.PropEditX(), 13.0f);
        QCOMPARE(s.PropEditY(), 14.0f);
        QCOMPARE(s.LokVWX(), 15.0f);
        QCOMPARE(s.LokVWY(), 16.0f);
        QCOMPARE(s.ZugVWX(), 17.0f);
        QCOMPARE(s.ZugVWY(), 18.0f);
        QCOMPARE(s.HandEgX(), 19.0f);
        QCOMPARE(s.HandEgY(), 20.0f);
        QCOMPARE(s.BfX(), 21.0f);
        QCOMPARE(s.BfY(), 22.0f);
    }

    void abschnitteUndSchluesselImSpeicher()
    {
        {
            clsSettings s;
            s.setRaster(false);
            s.setFarbeUeberwachung(4128767);
        }
        // Truth values are stored as the words "True" and "False", not as digits.
        QCOMPARE(Roh("Anzeige", "Raster"), QStringLiteral("False"));
        // Not set in this test: options left at their defaults are written as well, and so are the
        // ones below except Überwachung.
        QCOMPARE(Roh("Anzeige", "LoadLast"), QStringLiteral("False"));
        QCOMPARE(Roh("Verhalten", "Schritte"), QStringLiteral("6"));
        // The float 3.0 is written without decimals.
        QCOMPARE(Roh("Verhalten", "FreiZeit"), QStringLiteral("3"));
        // The same number as the default 0x3EFFFF; colours are stored in decimal.
        QCOMPARE(Roh("Farbe", "Überwachung"), QStringLiteral("4128767"));
        QCOMPARE(Roh("Farbe", "Fahren"), QStringLiteral("4227072"));
        QCOMPARE(Roh("Position", "BFX"), QStringLiteral("200"));
        QCOMPARE(Roh("Start", "LastMode"), QStringLiteral("0"));
        QCOMPARE(Roh("Fenster", "Anzahl"), QStringLiteral("0"));
    }

    void textformenDesSpeichers_data()
    {
        QTest::addColumn<QString>("raster");
        QTest::addColumn<QString>("schritte");
        QTest::addColumn<bool>("rasterErwartet");
        QTest::addColumn<int>("schritteErwartet");
        // The step count 8 differs from the default 6, so the row shows that the text was really
        // read.
        QTest::newRow("0") << "0" << "8" << false << 8;
        // Any number but 0 should count as true; -1 stands for these.
        QTest::newRow("-1") << "-1" << "8" << true << 8;
        QTest::newRow("Wort") << "true" << "8" << true << 8;
        // Neither text can be understood, so both options fall back to their defaults, true and 6,
        // without disturbing each other.
        QTest::newRow("Unsinn faellt auf Vorgabe") << "vielleicht" << "acht" << true << 6;
    }
    void textformenDesSpeichers()
    {
        QFETCH(QString, raster);
        QFETCH(QString, schritte);
        // Both texts must be in the store before the settings object is made, as it is to find
        // them there.
        clsEinstellungsSpeicher::Schreiben(QStringLiteral("KelmEdit"), QStringLiteral("Anzeige"), QStringLiteral("Raster"), raster);
        clsEinstellungsSpeicher::Schreiben(QStringLiteral("KelmEdit"), QStringLiteral("Verhalten"), QStringLiteral("Schritte"), schritte);
        clsSettings s;
        // QTEST compares with the named column of the current row, so the expected values need no
        // QFETCH.
        QTEST(s.Raster(), "rasterErwartet");
        QTEST(int(s.Ausfahrtschritte()), "schritteErwartet");
    }

    void fensterplaetzeBleibenUeberLaeufe()
    {
        {
            clsSettings s;
            // The numbers are left, width, height and top, in this order, as the checks at the end
            // show: 15, 25, 35, 45 come back as pLeft, pWidth, pHeight and pTop.
            s.FensterPos(QStringLiteral("GB1"), 10, 20, 30, 40);
            s.FensterPos(QStringLiteral("GB2"), 1, 2, 3, 4);
            s.FensterPos(QStringLiteral("GB1"), 15, 25, 35, 45); // updates, no second entry
            // An empty key is ignored, so the count stays at 2.
            s.FensterPos(QString(), 9, 9, 9, 9);                 // window without diagram
            QCOMPARE(s.FensterPositionen()->Count(), 2);
        }
        // Entries are numbered from 1 in the order they were first added. Updating GB1 left it in
        // first place, so Width1 is 25, its new width, and Left2 is the 1 of GB2.
        QCOMPARE(Roh("Fenster", "Anzahl"), QStringLiteral("2"));
        QCOMPARE(Roh("Fenster", "Key1"), QStringLiteral("GB1"));
        QCOMPARE(Roh("Fenster", "Width1"), QStringLiteral("25"));
        QCOMPARE(Roh("Fenster", "Left2"), QStringLiteral("1"));
        {
            clsSettings s; // never opens the diagrams, writes them back all the same
        }
        // Third run: the places must have come through the middle one, which merely loaded and
        // saved them.
        clsSettings s;
        QCOMPARE(s.FensterPositionen()->Count(), 2);
        clsFensterPos* p = s.FensterPositionen()->Item("GB1");
        QVERIFY(p);
        QCOMPARE(p->pLeft(), 15);
        QCOMPARE(p->pWidth(), 25);
        QCOMPARE(p->pHeight(), 35);
        QCOMPARE(p->pTop(), 45);
        QVERIFY(!s.FensterPositionen()->Item("GB9"));
    }

    void beschaedigterFenstereintragWirdUebergangen()
    {
        const QString app = QStringLiteral("KelmEdit"), f = QStringLiteral("Fenster");
        // Announces three entries, though just two are written below. The third has no keys at all
        // and must be passed over like the damaged one.
        clsEinstellungsSpeicher::Schreiben(app, f, QStringLiteral("Anzahl"), QStringLiteral("3"));
        for (const QString& n : {QStringLiteral("1"), QStringLiteral("2")}) {
            clsEinstellungsSpeicher::Schreiben(app, f, QStringLiteral("Width") + n, QStringLiteral("100"));
            clsEinstellungsSpeicher::Schreiben(app, f, QStringLiteral("Height") + n, QStringLiteral("100"));
            clsEinstellungsSpeicher::Schreiben(app, f, QStringLiteral("Top") + n, QStringLiteral("100"));
            // Entry 2 gets a word where a number belongs. Its other values are sound, yet the
            // whole entry is dropped and GB1 alone remains.
            clsEinstellungsSpeicher::Schreiben(app, f, QStringLiteral("Left") + n, n == QLatin1String("2") ? QStringLiteral("links") : QStringLiteral("5"));
            clsEinstellungsSpeicher::Schreiben(app, f, QStringLiteral("Key") + n, QStringLiteral("GB") + n);
        }
        clsSettings s;
        QCOMPARE(s.FensterPositionen()->Count(), 1);
        QVERIFY(s.FensterPositionen()->Item("GB1"));
    }

    void rasterMeldetJedesMalHintergrundNurBeiAenderung()
    {
        clsSettings s;
        QSignalSpy raster(&s, &clsSettings::RasterGesetzt);
        QSignalSpy hintergrund(&s, &clsSettings::GleisbildhintergrundGesetzt);
        // Raster is already true by default, so neither call changes anything, yet each one has to
        // send the signal.
        s.setRaster(true);
        s.setRaster(true);
        QCOMPARE(raster.count(), 2);
        // Equal to the default background, so no signal may come; the next colour differs and
        // brings exactly one.
        s.setFarbeGleisbildhintergrund(0xFFFFFF);
        QCOMPARE(hintergrund.count(), 0);
        s.setFarbeGleisbildhintergrund(0x00FF00);
        QCOMPARE(hintergrund.count(), 1);
        // The signal carries the new colour as its first argument.
        QCOMPARE(hintergrund.at(0).at(0).toInt(), 0x00FF00);
    }
};

RALVENTO_TEST_MAIN(tst_Settings)
#include "tst_Settings.moc"
