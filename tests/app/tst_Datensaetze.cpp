// Records of the data files: writing, reading back, damaged input.
#include "Testumgebung.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

// Tests the writer and the reader of comma-separated records, against fixed bytes and against each
// other. Writing tests mostly hand a lambda to Schreibe, which runs it on a fresh writer and
// returns the bytes of the closed file. Reading tests feed bytes in through Inhalt, without a
// file, and take the fields out in order with Satz or Lesen. Tests that compare the whole folder
// listing create a folder of their own, because m_ordner is shared and collects files from other
// tests. A slot ending in _data fills the table for the slot of the same name, which Qt Test then
// runs once per row.
class tst_Datensaetze : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so files written by one test are still there in the next.
    // The names "fehlt" and "x.rgx" must never be created here, as two tests rely on their
    // absence.
    QTemporaryDir m_ordner;

    // Returns an empty array when opening or closing fails, so the caller's comparison reports the
    // failure. QVERIFY cannot be used here: it expands to a plain return, which a function with a
    // result does not allow. Each call replaces the same satz.txt.
    QByteArray Schreibe(const std::function<void(clsDateiSchreiber&)>& f)
    {
        const QString pfad = m_ordner.filePath(QStringLiteral("satz.txt"));
        clsDateiSchreiber s;
        if (!s.Oeffnen(pfad))
            return QByteArray();
        f(s);
        // The file must be closed before it is read back, since a writer that is not closed leaves
        // nothing under the target name.
        if (!s.Schliessen())
            return QByteArray();
        QFile datei(pfad);
        datei.open(QIODevice::ReadOnly);
        return datei.readAll();
    }

private Q_SLOTS:
    void schreibtDasFormatByteGenau()
    {
        const QByteArray bytes = Schreibe([](clsDateiSchreiber& s) {
            // The casts pick the field type explicitly.
            s.Schreiben(QStringLiteral("Version 1.1"), QStringLiteral("Gleisbild1"), qint32(1215304012));
            s.Schreiben(qint32(57), qint32(0), qint16(0), qint16(0));
            s.Schreiben(QStringLiteral("E003002"), qint16(5), qint16(3), qint16(2), false, qint16(0), true, qint16(-1));
            // A null QString is written like an empty one, as two quotes, so the field is not
            // lost.
            s.Schreiben(1.5f, QStringLiteral("Öl € ß"), QString());
        });
        // Text is quoted, numbers and #TRUE#/#FALSE# are not, and each Schreiben call ends in CR
        // LF. The text is stored as Windows-1252, one byte per character: the euro sign is 0x80.
        QCOMPARE(bytes,
                 QByteArray("\"Version 1.1\",\"Gleisbild1\",1215304012\r\n"
                            "57,0,0,0\r\n"
                            "\"E003002\",5,3,2,#FALSE#,0,#TRUE#,-1\r\n"
                            "1.5,\"\xD6l \x80 \xDF\",\"\"\r\n"));
    }

    void liestFelderAlsVerlangterTyp_data()
    {
        // Each row is one record of four fields, read as string, 32-bit integer, boolean and float
        // in that order. The columns after the first hold the expected values.
        QTest::addColumn<QByteArray>("zeile");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ganz");
        QTest::addColumn<bool>("wahr");
        QTest::addColumn<float>("single");

        QTest::newRow("einfach") << QByteArray("\"abc\",12,#TRUE#,1.25\r\n") << "abc" << 12 << true << 1.25f;
        QTest::newRow("leerer String") << QByteArray("\"\",-7,#FALSE#,-0.5\r\n") << "" << -7 << false << -0.5f;
        QTest::newRow("Komma im String") << QByteArray("\"a,b\",0,0,.5\r\n") << "a,b" << 0 << false << 0.5f;
        QTest::newRow("nur LF") << QByteArray("\"x\",3,1,2\n") << "x" << 3 << true << 2.0f;
        // The types are crossed on purpose: #TRUE# read as a number gives -1, and the number -1
        // read as a boolean gives true.
        QTest::newRow("Boolean in Zahl") << QByteArray("\"x\",#TRUE#,-1,1E+3\r\n") << "x" << -1 << true << 1000.0f;
        // Any number other than zero is true, here 5, and #FALSE# read as a number is 0.
        QTest::newRow("Zahl in Boolean") << QByteArray("\"x\",#FALSE#,5,3\r\n") << "x" << 0 << true << 3.0f;
        QTest::newRow("Umlaute 1252") << QByteArray("\"Gr\xFC\xDF \x80\",1,0,0\r\n") << QStringLiteral("Grüß €") << 1 << false << 0.0f;
        QTest::newRow("Leerzeichen") << QByteArray("  \"a\" , 4 ,#TRUE# , 7 \r\n") << "a" << 4 << true << 7.0f;
        // A line break separates fields just as a comma does, so one Satz call may take its four
        // fields from three lines.
        QTest::newRow("Zeilen uebergreifend") << QByteArray("\"a\",4\r\n#TRUE#\r\n7\r\n") << "a" << 4 << true << 7.0f;
        // A half is rounded to the even neighbour when an integer is wanted: 2.5 becomes 2, not 3.
        QTest::newRow("Rundung gerade") << QByteArray("\"a\",2.5,1,0\r\n") << "a" << 2 << true << 0.0f;
        QTest::newRow("fuehrende Nullen") << QByteArray("\"a\",007,1,0010\r\n") << "a" << 7 << true << 10.0f;
        QTest::newRow("minus null") << QByteArray("\"a\",-0,-0,-0\r\n") << "a" << 0 << false << -0.0f;
        QTest::newRow("16 Ziffern") << QByteArray("\"a\",12,1,1234567890123456\r\n") << "a" << 12 << true
                                    << 1234567890123456.0f;
    }
    void liestFelderAlsVerlangterTyp()
    {
        QFETCH(QByteArray, zeile);
        clsDateiLeser l;
        l.Inhalt(zeile);
        QString text;
        // No row expects 99, so an integer field that is left untouched shows up as a mismatch.
        qint32 ganz = 99;
        bool wahr = false;
        float single = 0;
        QVERIFY(l.Satz(text, ganz, wahr, single));
        QTEST(text, "text");
        QTEST(int(ganz), "ganz");
        QTEST(wahr, "wahr");
        QTEST(single, "single");
        // The line break after the last field has to be consumed with it, otherwise the reader
        // would still see something to read.
        QVERIFY(l.AmEnde());
    }

    void rundreiseGibtDasselbe_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint16>("integer");
        QTest::addColumn<qint32>("long_");
        QTest::addColumn<float>("single");
        QTest::addColumn<bool>("boolean");
        QTest::newRow("gewoehnlich") << "Bahnhof Nord" << qint16(12) << qint32(1215304012) << 3.0f << true;
        // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit an
        // int, and the minus sign is applied only after the literal.
        QTest::newRow("Grenzen") << "" << qint16(-32768) << qint32(-2147483647 - 1) << -0.1f << false;
        QTest::newRow("1252") << QStringLiteral("Übergabe „Süd“ – 5 €") << qint16(32767) << qint32(2147483647) << 1e-7f << true;
        QTest::newRow("grosse Single") << "x" << qint16(0) << qint32(0) << 12345678.0f << false;
    }
    void rundreiseGibtDasselbe()
    {
        QFETCH(QString, text);
        QFETCH(qint16, integer);
        QFETCH(qint32, long_);
        QFETCH(float, single);
        QFETCH(bool, boolean);
        const QByteArray bytes = Schreibe([&](clsDateiSchreiber& s) { s.Schreiben(text, integer, long_, single, boolean); });
        clsDateiLeser l;
        l.Inhalt(bytes);
        QString t2;
        // The start values differ from the expected ones in every row, the boolean by negation, so
        // a field that is not read cannot pass unnoticed.
        qint16 i2 = 1;
        qint32 l2 = 1;
        float s2 = 1;
        bool b2 = !boolean;
        QVERIFY(l.Satz(t2, i2, l2, s2, b2));
        QCOMPARE(t2, text);
        QCOMPARE(i2, integer);
        QCOMPARE(l2, long_);
        QCOMPARE(s2, single);
        QCOMPARE(b2, boolean);
        QVERIFY(!l.Formatfehler());
    }

    // Text that the format cannot hold is changed on writing, never in a way
    // that shifts the fields of the record.
    void unmoeglicherTextLiestSoZurueckWieGeschrieben_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("gespeichert");
        // The comma may stay because it lies inside the quotes; only the double quotes become
        // apostrophes, as they would end the string early.
        QTest::newRow("Anfuehrung") << "Er sagte \"Halt\", dann" << "Er sagte 'Halt', dann";
        // CR and LF are each replaced by one blank, so CR LF leaves two blanks and a lone LF
        // leaves one.
        QTest::newRow("Zeilenumbruch") << "Zeile1\r\nZeile2\nZeile3" << "Zeile1  Zeile2 Zeile3";
    }
    void unmoeglicherTextLiestSoZurueckWieGeschrieben()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, gespeichert);
        QCOMPARE(clsDateiSchreiber::Bereinigt(eingabe), gespeichert);
        // The 42 behind the text is the probe for shifted fields: if a quote or line break got
        // through, the reader would find something else in second place.
        const QByteArray bytes = Schreibe([&](clsDateiSchreiber& s) { s.Schreiben(eingabe, qint32(42)); });
        clsDateiLeser l;
        l.Inhalt(bytes);
        QString t;
        qint32 n = 0;
        QVERIFY(l.Satz(t, n));
        QCOMPARE(t, gespeichert);
        QCOMPARE(n, 42);
        QVERIFY(l.AmEnde());
    }

    // A text with characters outside Windows-1252 is never written as '?':
    // the file is not written (in any block, the first or a later one), the
    // old one stays byte for byte, and the reason names the line, the text
    // and the characters. Every character that reads from a file writes back.
    void fremdeZeichenSchreibenDieDateiNicht_data()
    {
        QTest::addColumn<int>("vorher"); // records before the one with the text
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("zeichen");
        QTest::newRow("Beschreibung") << 1 << QStringLiteral("Łukasz Ωmega") << QStringLiteral("„Ł“, „Ω“");
        QTest::newRow("Pfad") << 0 << QStringLiteral("Łód.rgx") << QStringLiteral("„Ł“");
        // Each foreign character is listed once, in order of first appearance, although the arrow
        // occurs twice. The smiley takes two QChar units but must be reported as one character.
        QTest::newRow("Pfeil, Smiley") << 3 << QStringLiteral("Zug ➔ Nord 😀➔") << QStringLiteral("„➔“, „😀“");
        // At about 60 bytes a record, well over a megabyte precedes the bad text, so the error
        // arises long after the first data was written.
        QTest::newRow("nach vielen Blöcken") << 30000 << QStringLiteral("Ω") << QStringLiteral("„Ω“");
    }
    void fremdeZeichenSchreibenDieDateiNicht()
    {
        QFETCH(int, vorher);
        QFETCH(QString, text);
        QFETCH(QString, zeichen);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("alt.rlx"));
        {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("ALT\r\n");
        }
        clsDateiSchreiber s;
        QVERIFY(s.Oeffnen(pfad));
        for (int i = 0; i < vorher; ++i)
            s.Schreiben(QStringLiteral("Zeile %1 mit etwas Text, damit Blöcke voll werden").arg(i), i);
        s.Schreiben(QStringLiteral("L1"), text, qint32(3));
        // Writing on after the bad record is allowed, and a good record does not clear the error;
        // it comes out at Schliessen.
        s.Schreiben(QStringLiteral("danach"));
        QVERIFY(!s.Schliessen());
        // Each Schreiben call makes one line, so the bad record is line vorher + 1. Text and
        // characters go in through one arg call with two arguments, so a percent sign in the text
        // could not be taken for a placeholder.
        QCOMPARE(s.Fehlertext(),
                 QStringLiteral("Zeile %1: Der Text „%2“ enthält Zeichen, die diese Datei nicht aufnehmen kann: %3. "
                                "Sie speichert nur Zeichen des Zeichensatzes Windows-1252; die Datei wurde nicht "
                                "geschrieben, sie bleibt, wie sie war.")
                     .arg(vorher + 1)
                     .arg(text, zeichen));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("ALT\r\n"));
        // Hidden files are listed too, so that a leftover temporary file with a leading dot would
        // be found.
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"alt.rlx"});

        // Each of the 256 bytes, read and written again, is the same byte.
        QByteArray alle;
        // The quote, CR and LF are left out because the writer replaces them. The zero byte and
        // the values that Windows-1252 leaves unassigned, such as 0x81, are included and must
        // survive the round trip.
        for (int b = 0; b < 256; ++b) {
            if (b != '"' && b != '\r' && b != '\n' && b != ',')
                alle += char(b);
        }
        clsDateiLeser l;
        l.Inhalt("\"" + alle + "\"\r\n");
        QString gelesen;
        QVERIFY(l.Satz(gelesen));
        QCOMPARE(Schreibe([&](clsDateiSchreiber& w) { w.Schreiben(gelesen); }), "\"" + alle + "\"\r\n");
    }

    // A file whose name leaves no room for the 7 characters of the
    // temporary name of a save that replaces it (names of 249 to 255
    // bytes): written and replaced again and again, whole, with its
    // permissions, and nothing else left in the folder.
    void langerNameWirdErsetzt_data()
    {
        QTest::addColumn<int>("laenge");
        // The values lie around the point where the temporary name stops fitting into 255 bytes:
        // 248 + 7 = 255 still fits, 249 + 7 = 256 does not.
        for (int laenge : {240, 248, 249, 250, 254, 255})
            QTest::addRow("%d Bytes", laenge) << laenge;
    }
    void langerNameWirdErsetzt()
    {
        QFETCH(int, laenge);
        QTemporaryDir ordner;
        // The suffix takes 4 of the bytes, and the name is pure ASCII, so characters and bytes
        // count the same.
        const QString name = QString(laenge - 4, QLatin1Char('a')) + QStringLiteral(".rgx");
        const QString pfad = ordner.filePath(name);
        QFileDevice::Permissions rechte;
        // The first round creates the file, the two after it replace an existing one.
        for (int runde = 0; runde < 3; ++runde) {
            clsDateiSchreiber s;
            QVERIFY(s.Oeffnen(pfad));
            s.Schreiben(QStringLiteral("Runde"), runde);
            QVERIFY2(s.Schliessen(), qPrintable(s.Fehlertext()));
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("\"Runde\",") + QByteArray::number(runde) + "\r\n");
            QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
            if (runde == 0) {
                QVERIFY(QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner));
                // The permissions are read back rather than taken from the flags set above,
                // because QFile::permissions also reports the flags of the current user.
                rechte = QFile::permissions(pfad);
            } else {
                QCOMPARE(QFile::permissions(pfad), rechte);
            }
        }
    }

    void lesenUeberDasEndeScheitertSauber()
    {
        // A truncated last line: the missing fields keep their values.
        clsDateiLeser l;
        l.Inhalt("\"a\",1\r\n\"b\"");
        QString t;
        qint32 n = 0;
        QVERIFY(l.Satz(t, n));
        QVERIFY(l.Satz(t));
        QCOMPARE(t, QStringLiteral("b"));
        // A value that the input does not contain, to prove that the failed read leaves the
        // variable alone.
        n = 77;
        QVERIFY(!l.Lesen(n));
        QCOMPARE(n, 77);
        QVERIFY(l.Fehlgeschlagen());
        QVERIFY(!l.Lesen(t)); // it stays failed
    }

    void zaehlerGroesserAlsDieDatei()
    {
        // A count from the file cannot make a reader run on past the end.
        clsDateiLeser l;
        // The blank lines at the end must not pass as a third record. A blank line between fields
        // is a field of its own, but with nothing after it, it belongs to the end of the data.
        l.Inhalt("1000000\r\n\"e1\",1\r\n\"e2\",2\r\n\r\n\r\n");
        qint32 anzahl = 0;
        QVERIFY(l.Lesen(anzahl));
        int gelesen = 0;
        for (qint32 i = 0; i < anzahl; ++i) {
            QString k;
            qint32 n = 0;
            if (!l.Satz(k, n))
                break;
            ++gelesen;
        }
        QCOMPARE(gelesen, 2);
        QVERIFY(l.Fehlgeschlagen());
    }

    void kaputteFelder()
    {
        clsDateiLeser l;
        // Four fields, three of them damaged: letters read as a number give 0, 99999 is capped at
        // the 16-bit maximum 32767, and a string without its closing quote ends at the line break.
        // The 7 on the next line is therefore still read correctly.
        l.Inhalt("abc,99999,\"ohne Ende\r\n7\r\n");
        qint16 a = 5, b = 5;
        QString c;
        qint32 d = 0;
        QVERIFY(l.Satz(a, b, c, d));
        QCOMPARE(a, qint16(0));
        QCOMPARE(b, qint16(32767));
        QCOMPARE(c, QStringLiteral("ohne Ende"));
        QCOMPARE(d, 7);
        // Two separate states: a malformed field is noted but reading goes on, while
        // Fehlgeschlagen stands for reading that could not continue.
        QVERIFY(l.Formatfehler());
        QVERIFY(!l.Fehlgeschlagen());
    }

    void zeileLesenUndDruckenSindRoh()
    {
        const QByteArray bytes = Schreibe([](clsDateiSchreiber& s) {
            // Drucken puts the line out as it is, without surrounding quotes and with the inner
            // ones unchanged, where Schreiben would quote the text and replace them.
            s.Drucken(QStringLiteral("[Projekt] \"roh\""));
            s.Schreiben(QStringLiteral("x"));
        });
        QCOMPARE(bytes, QByteArray("[Projekt] \"roh\"\r\n\"x\"\r\n"));
        clsDateiLeser l;
        l.Inhalt(bytes);
        QString z;
        QVERIFY(l.ZeileLesen(z));
        QCOMPARE(z, QStringLiteral("[Projekt] \"roh\""));
        // ZeileLesen takes the line break along, so reading by field can continue at the start of
        // the next line.
        QCOMPARE(l.LeseString(), QStringLiteral("x"));
        QVERIFY(!l.ZeileLesen(z));
    }

    void fehlgeschlagenesSpeichernLaesstAlteDateiStehen()
    {
        const QString pfad = m_ordner.filePath(QStringLiteral("alt.txt"));
        {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("ALT\r\n");
        }
        {
            clsDateiSchreiber s;
            QVERIFY(s.Oeffnen(pfad));
            s.Schreiben(QStringLiteral("neu"));
            // Not closed: dropped, the old file stays.
        }
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("ALT\r\n"));

        clsDateiSchreiber s;
        // A missing folder is already reported by Oeffnen, before anything is written.
        QVERIFY(!s.Oeffnen(m_ordner.filePath(QStringLiteral("fehlt/datei.txt"))));
    }

    // A file of many blocks goes to its temporary file as it is written:
    // whole and byte for byte when closed; dropped unclosed, or failing in
    // its second block (a limit on the size of files), it leaves the old
    // file as it was and nothing else in the folder.
    void grosseDateiInBloecken()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("gross.txt"));
        // Writes the records and builds the expected bytes beside them, independently of the
        // writer. The result is about 1.2 million bytes.
        const auto schreiben = [](clsDateiSchreiber& s) {
            QByteArray bytes;
            for (int i = 0; i < 40000; ++i) {
                s.Schreiben(QStringLiteral("Zeile %1 \u00e4").arg(i), i, i % 2 == 0);
                bytes += "\"Zeile " + QByteArray::number(i) + " \xe4\"," + QByteArray::number(i)
                         + (i % 2 == 0 ? ",#TRUE#\r\n" : ",#FALSE#\r\n");
            }
            return bytes;
        };
        const auto inhalt = [&] {
            QFile f(pfad);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        {
            clsDateiSchreiber s;
            QVERIFY(s.Oeffnen(pfad));
            const QByteArray erwartet = schreiben(s);
            QVERIFY(erwartet.size() > 3 * 256 * 1024);
            QVERIFY(s.Schliessen());
            QCOMPARE(inhalt(), erwartet);
        }
        const QByteArray alt = inhalt();
        {
            // The inner scope matters: the writer must be destroyed before the folder is looked
            // at, as that is when its temporary file goes.
            clsDateiSchreiber s;
            QVERIFY(s.Oeffnen(pfad));
            schreiben(s);
        }
        QCOMPARE(inhalt(), alt);
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files), QStringList{QStringLiteral("gross.txt")});

        // A limit on the size of files: with the signal it raises left to
        // the writer, as the programs leave it at their start, the write
        // fails with its reason and the old file stays.
        rlimit vorher{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &vorher), 0);
        ::signal(SIGXFSZ, SIG_DFL);
        // The default action of SIGXFSZ ends the process. This call has to change that, so that
        // the write returns an error instead.
        clsDateiSchreiber::DateigrenzeAbfangen();
        rlimit grenze = vorher;
        // Only the soft limit is lowered; the hard limit stays, so the old value can be restored
        // without privileges. At 307200 bytes the write fails about a quarter of the way through.
        grenze.rlim_cur = 300 * 1024;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &grenze), 0);
        clsDateiSchreiber s;
        // Results are only collected here and checked after the limit is restored. A failing
        // QVERIFY returns at once and would leave the limit in force for the tests that follow.
        bool geoeffnet = s.Oeffnen(pfad);
        schreiben(s);
        const bool geschlossen = s.Schliessen();
        ::setrlimit(RLIMIT_FSIZE, &vorher);
        ::signal(SIGXFSZ, SIG_DFL);
        QVERIFY(geoeffnet);
        QVERIFY(!geschlossen);
        QCOMPARE(s.Fehlertext(), QStringLiteral("Die Datei würde größer, als das System erlaubt."));
        QCOMPARE(inhalt(), alt);
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files), QStringList{QStringLiteral("gross.txt")});
    }

    void oeffnenUnterscheidetFehlendenOrdner()
    {
        clsDateiLeser l;
        // The missing folder and the missing file give different reasons, and after either one
        // reading simply fails.
        QVERIFY(!l.Oeffnen(m_ordner.filePath(QStringLiteral("fehlt/x.rgx"))));
        QCOMPARE(l.Fehlerart(), clsDateiLeser::Oeffnungsfehler::OrdnerFehlt);
        QVERIFY(!l.Oeffnen(m_ordner.filePath(QStringLiteral("x.rgx"))));
        QCOMPARE(l.Fehlerart(), clsDateiLeser::Oeffnungsfehler::DateiFehlt);
        QString nichts;
        QVERIFY(!l.Lesen(nichts));
    }

    void zeilePruefenErkenntFalscheFeldzahl()
    {
        clsDateiLeser l;
        l.Inhalt("1,2,3\r\n4,5\r\n6,7\r\n8,x\r\n9");
        qint16 a = 0, b = 0, c = 0;
        QVERIFY(l.AmZeilenanfang());
        // The line number is taken before the record is read; ZeilePruefen then tells whether the
        // record used up exactly that line.
        int z = l.Zeile();
        l.Satz(a, b, c);
        QVERIFY(l.AmZeilenanfang());
        QVERIFY(l.ZeilePruefen(z)); // three fields, one line

        z = l.Zeile();
        QCOMPARE(z, 2);
        l.Satz(a, b, c); // the line has two: the third comes from line 3
        QVERIFY(!l.AmZeilenanfang());
        QVERIFY(!l.ZeilePruefen(z));
        QCOMPARE(l.Fehlerzeile(), 2);

        l.Lesen(a); // rest of line 3
        z = l.Zeile();
        l.Satz(a, b); // a malformed field
        QVERIFY(!l.ZeilePruefen(z));
        QCOMPARE(l.Fehlerzeile(), 2); // the first failing line stays

        l.FehlerZuruecksetzen();
        z = l.Zeile();
        QCOMPARE(z, 5);
        l.Lesen(a); // last line without line break
        QVERIFY(l.ZeileVollstaendig(z));
        l.Lesen(a);
        QVERIFY(!l.ZeilePruefen(l.Zeile()));
        l.FehlerAn(1);
        QCOMPARE(l.Fehlerzeile(), 5);
    }

    // CR LF, CR alone and LF alone each end a line, in any mix; an empty
    // line is one field. The last line that holds more than blanks (and the
    // end-of-file mark) is the last one.
    void zeilenZaehlenJedesZeilenende_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<int>>("zeilen"); // of each field, in order
        QTest::addColumn<int>("letzte");
        QTest::newRow("CR LF") << QByteArray("1,2\r\n3\r\n\r\n4\r\n  \r\n") << QList<int>{1, 1, 2, 3, 4} << 4;
        QTest::newRow("CR allein") << QByteArray("1\r2,3\r\r4 \r \x1A") << QList<int>{1, 2, 2, 3, 4} << 4;
        QTest::newRow("LF allein") << QByteArray("1\n\n2\n3") << QList<int>{1, 2, 3, 4} << 4;
        QTest::newRow("gemischt") << QByteArray("1\r\n2\r3\n\r\n4\n\r5") << QList<int>{1, 2, 3, 4, 5, 6, 7} << 7;
        QTest::newRow("endet mit CR") << QByteArray("1\r") << QList<int>{1} << 1;
        // Without any content there is no last line, so the result is 0 and not a single field is
        // read.
        QTest::newRow("nur Leeres") << QByteArray("  \r\n\t\n\x1A") << QList<int>{} << 0;
    }
    void zeilenZaehlenJedesZeilenende()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<int>, zeilen);
        QFETCH(int, letzte);
        clsDateiLeser l;
        l.Inhalt(text);
        // Asked before the first read, and it must not move the reading position, since the loop
        // below still expects the first field.
        QCOMPARE(l.LetzteZeile(), letzte);
        QList<int> gelesen;
        QString feld;
        while (!l.AmEnde()) {
            // Zeile has to be asked before Lesen: reading the last field of a line moves on to the
            // next line.
            gelesen << l.Zeile();
            QVERIFY(l.Lesen(feld));
        }
        QCOMPARE(gelesen, zeilen);
    }
};

// Because the class with Q_OBJECT is defined in a .cpp file, the moc include has to follow it
// here; without it the meta object would be missing at link time.
RALVENTO_TEST_MAIN(tst_Datensaetze)
#include "tst_Datensaetze.moc"
