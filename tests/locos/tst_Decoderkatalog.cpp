// The decoder catalogue: the nine built-in types, the types the user makes
// (numbers that never collide), the decoder file with only the user's types,
// files read in part, reading a file twice, and the replacement of the file
// from the file menu.

#include "Testdateien.h"
#include "Testumgebung.h"
#include "tests/locos/LokTestbett.h"

#include "app/clsKelmEdit.h"
#include "locos/clsDecoderVerwaltung.h"
#include "locos/colDecodertypen.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

class tst_Decoderkatalog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsLokTestbett> t;
    std::unique_ptr<QTemporaryDir> ordner;

    QString Pfad(const char* name) const { return ordner->filePath(QLatin1String(name)); }
    static QString Beispiel() { return Testdateien::Beispiel("decoder.rcx"); }
    clsDecoderVerwaltung* Verwaltung() const { return t->Verwaltung()->DecoderVerwaltung(); }
    colDecodertypen* Typen() const { return Verwaltung()->Decodertypen(); }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<clsLokTestbett>();
        ordner = std::make_unique<QTemporaryDir>();
    }

    void cleanup()
    {
        t.reset();
        ordner.reset();
    }

    void eingebauteTypen()
    {
        // In this order, with these abilities; "F Z A G 2 P" stands for
        // Funktion, Zusatzfunktionen, AbsoluteRichtung, Geregelt,
        // Bis256Adressen and Programmierbar.
        const QStringList erwartet = {
            "D0 Keiner [keiner] ------",
            "D3 C80 Märklin C80 (6080) F-----",
            "D4 c90 Märklin c90 (6090) F--G--",
            "D9 fX Märklin fX (6090x) FZAG--",
            "D7 DELTA Märklin DELTA ------",
            "D8 Delta X Märklin Delta X --A---",
            "D10 D XF Märklin Delta XF F-A---",
            "D11 U 750 Uhlenbrock 750 F-A--P",
            "D12 U 755 Uhlenbrock 755 FZAG-P",
        };
        QStringList typen;
        for (const clsDecoder* d : *Typen()) {
            QString faehig;
            faehig += d->Funktion() ? 'F' : '-';
            faehig += d->Zusatzfunktionen() ? 'Z' : '-';
            faehig += d->AbsoluteRichtung() ? 'A' : '-';
            faehig += d->Geregelt() ? 'G' : '-';
            faehig += d->Bis256Adressen() ? '2' : '-';
            faehig += d->Programmierbar() ? 'P' : '-';
            typen << QStringLiteral("%1 %2 %3 %4").arg(d->Key(), d->Kuerzel(), d->Beschreibung(), faehig);
            QVERIFY(d->Protokoll().isEmpty() && !d->Eigener());
        }
        QCOMPARE(typen, erwartet);
        // A number not in the catalogue reads as "Keiner".
        QCOMPARE(Typen()->ItemOderKeiner(QStringLiteral("D5"))->Kuerzel(), QStringLiteral("Keiner"));
        QCOMPARE(Typen()->ItemOderKeiner(QStringLiteral("D12"))->Kuerzel(), QStringLiteral("U 755"));
        QVERIFY(!Verwaltung()->EigeneTypen());
    }

    void neueTypenImSelbenSchlag()
    {
        // Two types made within one second both stay, with numbers above
        // 10000 and their keys; saving writes only them, in catalogue order.
        clsDecoder* a = Verwaltung()->NeuerDecoder(QStringLiteral("A"));
        clsDecoder* b = Verwaltung()->NeuerDecoder(QStringLiteral("B"));
        QVERIFY(a && b && a != b);
        QCOMPARE(a->DecoderID(), 510000017);
        QCOMPARE(b->DecoderID(), 510000117);
        QCOMPARE(a->Key(), QStringLiteral("D510000017"));
        QCOMPARE(Typen()->Count(), 11);
        a->setBeschreibung(QStringLiteral("Erster"));
        a->setFunktion(true);
        b->setProtokoll(QStringLiteral("DCC"));
        b->setBis256Adressen(true);
        // A built-in type edited stays in memory only.
        Typen()->Item(QStringLiteral("D3"))->setBeschreibung(QStringLiteral("geändert"));

        QVERIFY(Verwaltung()->Speichern(Pfad("neu.rcx"), false));
        QCOMPARE(Testdateien::Inhalt(Pfad("neu.rcx")),
                 QByteArray("\"Version 1.0\",2\r\n"
                            "\"Erster\",\"A\",510000017,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,\"\",0,0,0,0\r\n"
                            "\"\",\"B\",510000117,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,\"DCC\",0,0,0,0\r\n"));
    }

    void rundreise()
    {
        QVERIFY(Verwaltung()->Laden(Beispiel()));
        QVERIFY(t->dialoge->Meldungen().isEmpty());
        QCOMPARE(Typen()->Count(), 11);
        clsDecoder* md = Typen()->Item(QStringLiteral("D1215304012"));
        QVERIFY(md);
        QCOMPARE(md->Beschreibung(), QStringLiteral("Mein Decoder"));
        QCOMPARE(md->Kuerzel(), QStringLiteral("MD"));
        QCOMPARE(md->Protokoll(), QStringLiteral("DCC"));
        QVERIFY(md->Funktion() && !md->Zusatzfunktionen() && md->AbsoluteRichtung() && !md->Geregelt()
                && md->Bis256Adressen() && !md->Programmierbar());
        QCOMPARE(Typen()->Key(11), QStringLiteral("D1216304012"));
        QCOMPARE(t->baum->Knoten_.value(QStringLiteral("Decoder")).text, QStringLiteral("decoder.rcx"));
        QCOMPARE(t->baum->Knoten_.value(QStringLiteral("Decoder")).eltern, QStringLiteral("Zusätze"));

        QVERIFY(Verwaltung()->Speichern(Pfad("kopie.rcx"), false));
        QCOMPARE(Testdateien::Inhalt(Pfad("kopie.rcx")), Testdateien::Inhalt(Beispiel()));
        QCOMPARE(Verwaltung()->DateiPfad(), Pfad("kopie.rcx"));

        // A file without types still gets its node.
        Verwaltung()->Leeren();
        t->baum->KnotenEntfernen(QStringLiteral("Decoder"));
        QVERIFY(Testdateien::Schreiben(Pfad("leer.rcx"), "\"Version 1.0\",0\r\n"));
        QVERIFY(Verwaltung()->Laden(Pfad("leer.rcx")));
        QVERIFY(t->baum->KnotenVorhanden(QStringLiteral("Decoder")));
        QCOMPARE(Typen()->Count(), 9);
    }

    void zweimalGelesen()
    {
        // The same file again: every type is there already; they are read
        // and dropped, the catalogue unchanged, and the file counts as not
        // read whole.
        QVERIFY(Verwaltung()->Laden(Beispiel()));
        Typen()->Item(QStringLiteral("D1215304012"))->setBeschreibung(QStringLiteral("bleibt"));
        QVERIFY(!Verwaltung()->Laden(Beispiel()));
        QCOMPARE(Typen()->Count(), 11);
        QCOMPARE(Typen()->Item(QStringLiteral("D1215304012"))->Beschreibung(), QStringLiteral("bleibt"));
        QCOMPARE(t->dialoge->Meldungen().size(), 1);
        QVERIFY(t->dialoge->Meldungen().first().contains(
            QStringLiteral("Zeile 2: Ein Decodertyp mit diesem Schlüssel ist schon vorhanden")));
        QVERIFY(t->dialoge->Meldungen().first().contains(QStringLiteral("Zeile 3:")));
        QVERIFY(Verwaltung()->DateiUnvollstaendig());
    }

    void unvollstaendigGelesen_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("typen");
        QTest::addColumn<QString>("hinweis");
        QTest::addColumn<bool>("gefragt"); // a save over the file would lose a line of it
        const QByteArray zeile =
            "\"X\",\"X\",1215304099,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,\"\",0,0,0,0\r\n";
        // Saved with a second type, this one comes back with every line.
        QTest::newRow("zu viele gezählt") << QByteArray("\"Version 1.0\",2\r\n") + zeile << 10
                                          << "Die Datei endet vor Zeile 3." << false;
        QTest::newRow("Zeile zu kurz") << QByteArray("\"Version 1.0\",1\r\n\"X\",\"X\",1215304099,#FALSE#\r\n")
                                       << 9 << "Die Datei endet vor Zeile 2." << true;
        // A built-in number in the file would not be written back.
        QTest::newRow("eingebaute Nummer")
            << QByteArray("\"Version 1.0\",1\r\n\"Y\",\"Y\",5,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,\"\",0,0,"
                          "0,0\r\n")
            << 10 << "Zeile 2: Der Decodertyp D5 ist kein eigener Typ" << true;
        QTest::newRow("kein Kopf") << QByteArray("irgendwas\r\n") << 9 << "Die Datei endet vor Zeile 1." << true;
    }
    void unvollstaendigGelesen()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, typen);
        QFETCH(QString, hinweis);
        QFETCH(bool, gefragt);
        const QString pfad = Pfad("teil.rcx");
        QVERIFY(Testdateien::Schreiben(pfad, inhalt));
        QVERIFY(!Verwaltung()->Laden(pfad));
        QCOMPARE(Typen()->Count(), typen);
        QCOMPARE(t->dialoge->Meldungen().size(), 1);
        QVERIFY2(t->dialoge->Meldungen().first().contains(hinweis), qPrintable(t->dialoge->Meldungen().first()));
        QVERIFY(t->dialoge->Meldungen().first().startsWith(QStringLiteral("Die Decoderdatei")));

        // Saving over it asks when it would lose a line, and names it; No
        // keeps it. Otherwise the file keeps every line it had.
        Verwaltung()->NeuerDecoder(QStringLiteral("N"));
        t->dialoge->Anfragen.clear();
        t->dialoge->Antworte(clsDialoge::Nein);
        if (gefragt) {
            QVERIFY(!Verwaltung()->Speichern(QString(), false));
            QCOMPARE(t->dialoge->Anfragen.size(), 1);
            QCOMPARE(t->dialoge->Anfragen.last().knoepfe, clsDialoge::JaNein);
            QVERIFY(t->dialoge->Anfragen.last().text.contains(QStringLiteral("Zeile ")));
            QCOMPARE(Testdateien::Inhalt(pfad), inhalt);
        } else {
            QVERIFY(Verwaltung()->Speichern(QString(), false));
            QVERIFY(t->dialoge->Anfragen.isEmpty());
            const QByteArray neu = Testdateien::Inhalt(pfad);
            for (const QByteArray& zeile : inhalt.split('\n'))
                QVERIFY2(neu.contains(zeile), zeile.constData());
        }
    }

    void ersetzenNurWennEineDateiDa()
    {
        // The built-in types are no decoder file: the first file loads
        // without a question. Replaced, the types of the old file go and the
        // built-in ones stay.
        clsKelmEdit* app = t->app->Anwendung();
        QVERIFY(Testdateien::Schreiben(Pfad("b.rcx"),
                              "\"Version 1.0\",1\r\n\"Neu\",\"N\",1215304077,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,"
                              "#FALSE#,\"\",0,0,0,0\r\n"));
        t->dialoge->AntworteDatei(Beispiel());
        app->ZusatzLaden();
        QCOMPARE(t->dialoge->Anfragen.size(), 1);
        QCOMPARE(Typen()->Count(), 11);

        t->dialoge->AntworteDatei(Pfad("b.rcx"));
        t->dialoge->Antworte(clsDialoge::Ja);
        app->ZusatzLaden();
        QCOMPARE(t->dialoge->Anfragen.last().titel, QStringLiteral("Decoderdatei ersetzen?"));
        QCOMPARE(Typen()->Count(), 10);
        QCOMPARE(Typen()->Key(10), QStringLiteral("D1215304077"));
        QVERIFY(!Typen()->Item(QStringLiteral("D1215304012")));
        QCOMPARE(Verwaltung()->DateiPfad(), Pfad("b.rcx"));
        QCOMPARE(t->baum->Knoten_.value(QStringLiteral("Decoder")).text, QStringLiteral("b.rcx"));
    }
};

RALVENTO_TEST_MAIN(tst_Decoderkatalog)
#include "tst_Decoderkatalog.moc"
