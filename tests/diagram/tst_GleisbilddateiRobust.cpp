// Damaged and foreign track diagram files: no crash, the failure is reported
// with file and line, and the file on disk is not written over unasked. A
// count larger than the groups is harmless; groups a save would lose load,
// are reported once and keep the file from being written over unasked.
// Testmarke: asan
#include "Testumgebung.h"

#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestAnzeige.h"
#include "app/clsKelmEdit.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

class tst_GleisbilddateiRobust : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<clsSkriptDialoge> m_dialoge;
    QTemporaryDir m_ordner;
    QList<QByteArray> m_zeilen; // the sample, line by line without CR LF

    QString Pfad(const QString& name) const { return m_ordner.filePath(name); }
    // Bytes the process has read so far, as the system counts them (-1
    // when it cannot tell).
    static qint64 GeleseneBytes()
    {
        QFile io(QStringLiteral("/proc/self/io"));
        if (!io.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& zeile : io.readAll().split('\n'))
            if (zeile.startsWith("rchar:"))
                return zeile.mid(6).trimmed().toLongLong();
        return -1;
    }
    static QByteArray Inhalt(const QString& pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Schreiben(const QString& pfad, const QByteArray& bytes)
    {
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray Verbinden(const QList<QByteArray>& zeilen)
    {
        QByteArray b;
        for (const QByteArray& z : zeilen)
            b += z + "\r\n";
        return b;
    }

    // Every line of alt stands in neu (as often as in alt).
    static bool AlleZeilenDa(const QByteArray& alt, const QByteArray& neu)
    {
        QList<QByteArray> rest = neu.split('\n');
        for (const QByteArray& zeile : alt.split('\n')) {
            if (zeile.trimmed().isEmpty())
                continue;
            if (!rest.removeOne(zeile))
                return false;
        }
        return true;
    }

    // Loads a damaged file and checks what every damaged file must give:
    // one message naming the file (and the line, when given), and a save
    // over the file that asks first when it would lose a line of it and,
    // refused, leaves the bytes as they are.
    void PruefeBeschaedigt(const QString& pfad, int zeile)
    {
        m_dialoge->Anfragen.clear();
        const QByteArray vorher = Inhalt(pfad);
        clsTestAnzeige::Fabrik fenster;
        clsTestAnzeige::Fabrik::Letzte = nullptr;
        clsGleisbild gb;
        QVERIFY(!gb.Laden(pfad));
        // A refused diagram is not shown.
        QVERIFY(!clsTestAnzeige::Fabrik::Letzte || clsTestAnzeige::Fabrik::Letzte->Gezeigt == 0);
        QVERIFY(!gb.Visible());
        const QStringList meldungen = m_dialoge->Meldungen();
        QCOMPARE(meldungen.size(), 1);
        QVERIFY2(meldungen.at(0).contains(pfad), qPrintable(meldungen.at(0)));
        QCOMPARE(gb.Ladefehler(), meldungen.at(0));
        if (zeile > 1)
            QVERIFY2(meldungen.at(0).contains(QStringLiteral("Zeile %1").arg(zeile)), qPrintable(meldungen.at(0)));
        if (gb.Key().isEmpty())
            return; // refused as a whole: nothing to save

        // A save over the file that would lose a line of it asks (the script
        // answers No); one that loses none writes without a question.
        if (gb.Speichern()) {
            QCOMPARE(m_dialoge->Anfragen.size(), 1);
            QVERIFY(AlleZeilenDa(vorher, Inhalt(pfad)));
            Schreiben(pfad, vorher);
            return;
        }
        QCOMPARE(m_dialoge->Anfragen.last().knoepfe, clsDialoge::JaNein);
        QVERIFY(!gb.Speichern(pfad));
        QCOMPARE(Inhalt(pfad), vorher);
        QVERIFY(gb.Speichern(Pfad(QStringLiteral("anderswo.rgx")))); // another file: no question
        QCOMPARE(Inhalt(pfad), vorher);
    }

    // Loads a file that holds groups a save would lose: the diagram loads
    // and shows, one message names the file and the line, and a save over
    // the file asks first.
    void PruefeGeladenMitHinweis(const QString& pfad, int zeile, int elemente)
    {
        m_dialoge->Anfragen.clear();
        const QByteArray vorher = Inhalt(pfad);
        clsGleisbild gb;
        QVERIFY(gb.Laden(pfad));
        QCOMPARE(gb.Elemente()->Count(), elemente);
        const QStringList meldungen = m_dialoge->Meldungen();
        QCOMPARE(meldungen.size(), 1);
        QVERIFY2(meldungen.at(0).contains(pfad), qPrintable(meldungen.at(0)));
        QVERIFY2(meldungen.at(0).contains(QStringLiteral("Zeile %1").arg(zeile)), qPrintable(meldungen.at(0)));
        QCOMPARE(gb.Unvollstaendig(), pfad);

        QVERIFY(!gb.Speichern()); // asks, the script answers No
        QCOMPARE(m_dialoge->Anfragen.last().knoepfe, clsDialoge::JaNein);
        QCOMPARE(Inhalt(pfad), vorher);
    }

    // Line numbers (from 1) of the sample's element lines.
    QList<int> Elementzeilen() const
    {
        static const QRegularExpression element(QStringLiteral("^\"E\\d{6}\",\\d"));
        QList<int> zeilen;
        for (int i = 0; i < m_zeilen.size(); ++i)
            if (element.match(QString::fromLatin1(m_zeilen.at(i))).hasMatch())
                zeilen << i + 1;
        return zeilen;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QByteArray b = Inhalt(QStringLiteral(RALVENTO_QUELLORDNER "/tests/daten/gleisbild_11.rgx"));
        QVERIFY(!b.isEmpty());
        m_zeilen = b.split('\n');
        m_zeilen.removeLast();
        for (QByteArray& z : m_zeilen)
            z.chop(1);
    }
    void init()
    {
        m_app = std::make_unique<clsTestAnwendung>();
        m_dialoge = std::make_unique<clsSkriptDialoge>();
    }
    void cleanup()
    {
        m_app.reset();
        m_dialoge.reset();
    }

    void nachJederZeileAbgeschnitten()
    {
        // Cut at the end of a group, the file loads the groups before the cut,
        // but the count is larger than the groups: that is told at the count
        // line, and the file is not written over unasked; cut inside a group,
        // it is damaged.
        const QList<int> elementzeilen = Elementzeilen();
        QCOMPARE(elementzeilen.size(), 19);
        for (int n = 0; n < m_zeilen.size(); ++n) {
            const QString pfad = Pfad(QStringLiteral("kurz%1.rgx").arg(n));
            Schreiben(pfad, Verbinden(m_zeilen.mid(0, n)));
            const bool grenze = n >= 2 && (elementzeilen.contains(n + 1));
            if (grenze) {
                const int elemente =
                    int(std::count_if(elementzeilen.begin(), elementzeilen.end(), [n](int z) { return z <= n; }));
                PruefeGeladenMitHinweis(pfad, 2, elemente);
                QVERIFY2(m_dialoge->Meldungen().at(0).contains(
                             QStringLiteral("Die Datei zählt 19 Elemente, es folgen aber nur %1").arg(elemente)),
                         qPrintable(m_dialoge->Meldungen().at(0)));
            } else {
                PruefeBeschaedigt(pfad, n + 1);
            }
            if (QTest::currentTestFailed()) {
                qWarning("abgeschnitten nach %d Zeilen", n);
                return;
            }
        }
    }

    void anzahlUndGruppen_data()
    {
        // The count line, and what follows the sample's last group.
        QTest::addColumn<QByteArray>("anzahlzeile");
        QTest::addColumn<QByteArray>("anhang");
        QTest::addColumn<bool>("geladen");
        QTest::addColumn<bool>("hinweis");
        QTest::addColumn<int>("elemente");
        QTest::newRow("Anzahl gleich") << QByteArray("19,8421504,3,0") << QByteArray() << true << false << 19;
        QTest::newRow("Anzahl größer") << QByteArray("30000,8421504,3,0") << QByteArray() << true << true << 19;
        QTest::newRow("Anzahl größer, Leerzeilen") << QByteArray("30000,8421504,3,0") << QByteArray("\r\n\r\n")
                                                   << true << true << 19;
        QTest::newRow("Zeilen nach den gezählten") << QByteArray("18,8421504,3,0") << QByteArray() << true << true
                                                   << 18;
        QTest::newRow("Gruppe in den Sätzen abgeschnitten")
            << QByteArray("30000,8421504,3,0") << QByteArray("\"E009009\",5,9,9,#FALSE#,0,#FALSE#,0\r\n") << false
            << false << 0;
    }
    void anzahlUndGruppen()
    {
        QFETCH(QByteArray, anzahlzeile);
        QFETCH(QByteArray, anhang);
        QFETCH(bool, geladen);
        QFETCH(bool, hinweis);
        QFETCH(int, elemente);
        QList<QByteArray> zeilen = m_zeilen;
        zeilen[1] = anzahlzeile;
        const QString pfad = Pfad(QStringLiteral("anzahl.rgx"));
        Schreiben(pfad, Verbinden(zeilen) + anhang);
        if (!geladen) {
            PruefeBeschaedigt(pfad, m_zeilen.size() + 2);
        } else if (hinweis) {
            // Lines past the counted groups are told at the first of them, a
            // count larger than the groups at the count line.
            PruefeGeladenMitHinweis(pfad, anzahlzeile.startsWith("30000") ? 2 : m_zeilen.size(), elemente);
        } else {
            m_dialoge->Anfragen.clear();
            clsGleisbild gb;
            QVERIFY(gb.Laden(pfad));
            QCOMPARE(gb.Elemente()->Count(), elemente);
            QVERIFY(m_dialoge->Anfragen.isEmpty());
            QVERIFY(gb.Speichern()); // whole: no question
            QVERIFY(m_dialoge->Anfragen.isEmpty());
        }
    }

    void gruppenDieDasSpeichernVerloere_data()
    {
        QTest::addColumn<int>("zeile");   // element line of the sample to change
        QTest::addColumn<QByteArray>("ersatz");
        QTest::addColumn<int>("elemente"); // what loads
        QTest::newRow("ohne Schlüssel") << 3 << QByteArray("\"\",5,3,2,#FALSE#,0,#FALSE#,0") << 18;
        QTest::newRow("Schlüssel #FALSE#") << 3 << QByteArray("\"#FALSE#\",5,3,2,#FALSE#,0,#FALSE#,0") << 18;
        QTest::newRow("Schlüssel doppelt") << 5 << QByteArray("\"E003002\",0,3,2,#FALSE#,0,#FALSE#,0") << 18;
    }
    void gruppenDieDasSpeichernVerloere()
    {
        QFETCH(int, zeile);
        QFETCH(QByteArray, ersatz);
        QFETCH(int, elemente);
        QList<QByteArray> zeilen = m_zeilen;
        zeilen[zeile - 1] = ersatz;
        const QString pfad = Pfad(QStringLiteral("verlust.rgx"));
        Schreiben(pfad, Verbinden(zeilen));
        PruefeGeladenMitHinweis(pfad, zeile, elemente);
        // The element without a key stays out of the grid and out of the
        // switching addresses.
        clsGleisbild gb;
        QVERIFY(gb.Laden(pfad));
        for (const clsElemente* e : *gb.Elemente())
            QVERIFY(clsElemente::Schreibbar(e->Key()));
    }

    void keineGewoehnlicheDatei()
    {
        // A pipe would block for ever, a device read without end: both are
        // refused at once, as a missing file.
        const QString fifo = Pfad(QStringLiteral("rohr.rgx"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString geraet = Pfad(QStringLiteral("null.rgx"));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), geraet));
        for (const QString& pfad : {fifo, geraet, m_ordner.path()}) {
            // Refused before anything is read (a pipe's read would not
            // return at all, and the test would not end).
            const qint64 vorher = GeleseneBytes();
            QVERIFY(vorher >= 0);
            clsGleisbild gb;
            QVERIFY(!gb.Laden(pfad));
            const qint64 gelesen = GeleseneBytes() - vorher;
            QVERIFY2(gelesen < 64 * 1024, qPrintable(QString::number(gelesen)));
            QVERIFY(gb.Elemente()->Count() == 0);
        }
        // Adding one to the project says that the file is not there.
        for (const QString& pfad : {fifo, geraet}) {
            m_dialoge->Anfragen.clear();
            m_dialoge->AntworteDatei(pfad);
            (*m_app)->DateiZufuegen();
            QCOMPARE(m_dialoge->Meldungen().size(), 1);
            QVERIFY(m_dialoge->Meldungen().at(0).contains(QStringLiteral("konnte nicht gefunden werden")));
            QVERIFY(m_dialoge->Meldungen().at(0).contains(pfad));
        }
    }

    void muellInZahlenfeldern()
    {
        // Every unquoted field of every line once replaced by garbage.
        int gepruft = 0;
        for (int z = 1; z < m_zeilen.size(); ++z) {
            const QList<QByteArray> felder = m_zeilen.at(z).split(',');
            for (int f = 0; f < felder.size(); ++f) {
                if (felder.at(f).startsWith('"'))
                    continue;
                QList<QByteArray> neu = felder;
                neu[f] = "7x";
                QList<QByteArray> zeilen = m_zeilen;
                zeilen[z] = neu.join(',');
                const QString pfad = Pfad(QStringLiteral("muell.rgx"));
                Schreiben(pfad, Verbinden(zeilen));
                PruefeBeschaedigt(pfad, z + 1);
                if (QTest::currentTestFailed()) {
                    qWarning("Zeile %d Feld %d", z + 1, f + 1);
                    return;
                }
                ++gepruft;
            }
        }
        QVERIFY(gepruft > 100);
    }

    void zeilenMitFalscherFeldzahl_data()
    {
        QTest::addColumn<int>("zeile"); // 1-based line of the sample
        QTest::addColumn<QByteArray>("ersatz");
        QTest::newRow("Weiche kurz") << 4 << QByteArray("12,#FALSE#,#FALSE#,#FALSE#,#FALSE#,\"W12\",0,0");
        QTest::newRow("Weiche lang") << 4 << QByteArray("12,#FALSE#,#FALSE#,#FALSE#,#FALSE#,\"W12\",0,0,-1,0,0");
        QTest::newRow("Element ohne Grenze") << 3 << QByteArray("\"E003002\",5,3,2,#FALSE#,0,#FALSE#");
        QTest::newRow("Leerzeile") << 4 << QByteArray("");
    }
    void zeilenMitFalscherFeldzahl()
    {
        QFETCH(int, zeile);
        QFETCH(QByteArray, ersatz);
        QList<QByteArray> zeilen = m_zeilen;
        zeilen[zeile - 1] = ersatz;
        const QString pfad = Pfad(QStringLiteral("feldzahl.rgx"));
        Schreiben(pfad, Verbinden(zeilen));
        PruefeBeschaedigt(pfad, zeile);
    }

    void fremdeDateienWerdenAbgewiesen_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("leer") << QByteArray();
        static const char bild[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10";
        QTest::newRow("Bild") << QByteArray(bild, sizeof bild - 1);
        QTest::newRow("Projektdatei") << QByteArray("\"plan.rgx\",\"Gleisbild1\",1215304012,\"GleisBild\"\r\n");
        QTest::newRow("Nummer 0") << QByteArray("\"Version 1.1\",\"X\",0\r\n0,0,0,0\r\n");
        QTest::newRow("Nummer Text") << QByteArray("\"Version 1.1\",\"X\",abc\r\n0,0,0,0\r\n");
        QTest::newRow("Kopf zweizeilig") << QByteArray("\"Version 1.1\",\"X\"\r\n1215304012\r\n0,0,0,0\r\n");
    }
    void fremdeDateienWerdenAbgewiesen()
    {
        QFETCH(QByteArray, bytes);
        const QString pfad = Pfad(QStringLiteral("fremd.rgx"));
        Schreiben(pfad, bytes);

        // A diagram read before keeps its file, key and elements.
        clsGleisbild gb;
        QVERIFY(gb.Laden(QStringLiteral(RALVENTO_QUELLORDNER "/tests/daten/gleisbild_10.rgx")));
        const int anzahl = gb.Elemente()->Count();
        m_dialoge->Anfragen.clear();
        QVERIFY(!gb.Laden(pfad));
        QCOMPARE(m_dialoge->Meldungen().size(), 1);
        QVERIFY(m_dialoge->Meldungen().at(0).contains(QStringLiteral("keine Gleisbilddatei")));
        QCOMPARE(gb.Key(), QStringLiteral("GB1010101010"));
        QCOMPARE(gb.Pfad(), QStringLiteral(RALVENTO_QUELLORDNER "/tests/daten/gleisbild_10.rgx"));
        QCOMPARE(gb.Elemente()->Count(), anzahl);
        QCOMPARE(Inhalt(pfad), bytes);

        PruefeBeschaedigt(pfad, 1);
    }

    void zufaelligeBeschaedigungen()
    {
        // Bytes changed at random (fixed seed): whatever comes of it loads
        // without a crash and either reads whole or says so.
        QRandomGenerator zufall(4711);
        const QByteArray original = Verbinden(m_zeilen);
        const char zeichen[] = {',', '"', '\r', '\n', '-', '#', '9', 'x', ' ', '\0'};
        for (int i = 0; i < 400; ++i) {
            QByteArray b = original;
            const int aenderungen = 1 + zufall.bounded(3);
            for (int k = 0; k < aenderungen; ++k) {
                const int pos = zufall.bounded(b.size());
                switch (zufall.bounded(3)) {
                case 0:
                    b[pos] = zeichen[zufall.bounded(int(sizeof zeichen))];
                    break;
                case 1:
                    b.remove(pos, 1 + zufall.bounded(8));
                    break;
                default:
                    b.insert(pos, zeichen[zufall.bounded(int(sizeof zeichen))]);
                    break;
                }
            }
            const QString pfad = Pfad(QStringLiteral("zufall.rgx"));
            Schreiben(pfad, b);
            m_dialoge->Anfragen.clear();
            auto gb = std::make_unique<clsGleisbild>();
            const bool ok = gb->Laden(pfad);
            const bool ganz = ok && gb->Unvollstaendig().isEmpty();
            // Read whole, it may still tell of a value kept as it was read.
            QVERIFY2(m_dialoge->Meldungen().size() == (ganz ? m_dialoge->Meldungen().size() : 1)
                         && m_dialoge->Meldungen().size() <= 1,
                     qPrintable(m_dialoge->Meldungen().join('|')));
            if (ganz && !m_dialoge->Anfragen.isEmpty())
                QVERIFY2(m_dialoge->Anfragen.first().symbol == clsDialoge::Information,
                         qPrintable(m_dialoge->Meldungen().first()));
            if (!gb->Key().isEmpty()) {
                QString key;
                clsGleisbild* drin = (*m_app)->Gleisbilder()->Add(key, false, std::move(gb));
                QVERIFY(drin);
                QCOMPARE(drin->Speichern(pfad), ganz); // not written unasked unless read whole
                (*m_app)->Gleisbilder()->Remove(drin->Key());
            }
        }
    }

    void bestaetigtesUeberschreiben()
    {
        const QString pfad = Pfad(QStringLiteral("ja.rgx"));
        Schreiben(pfad, Verbinden(m_zeilen.mid(0, 12))); // cut inside a signal's group
        clsGleisbild gb;
        QVERIFY(!gb.Laden(pfad));
        m_dialoge->Antworte(clsDialoge::Ja);
        QVERIFY(gb.Speichern());
        QVERIFY(gb.Unvollstaendig().isEmpty());
        QVERIFY(gb.Speichern()); // now whole: no further question
        QCOMPARE(m_dialoge->Anfragen.size(), 2);

        // What was written reads back whole.
        clsGleisbild wieder;
        QVERIFY(wieder.Laden(pfad));
        QCOMPARE(wieder.Elemente()->Count(), gb.Elemente()->Count());
    }
};

RALVENTO_TEST_MAIN(tst_GleisbilddateiRobust)
#include "tst_GleisbilddateiRobust.moc"
