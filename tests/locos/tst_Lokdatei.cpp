// The locomotive file as the locomotive manager reads and writes it: the whole
// roster with its header, the path chosen for loading and saving, the
// project-tree node, files read in part or with values corrected (kept from
// being written over unasked), the replacement of the file from the file menu (every old
// locomotive out of the address registry), and the keys of new locomotives.

#include "Testdateien.h"
#include "Testumgebung.h"
#include "tests/locos/LokTestbett.h"

#include "app/clsKelmEdit.h"
#include "locos/colLokadressen.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colZuege.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {
// One record of the file as the program writes it.
QByteArray Lokrecord(const char* key, int adresse)
{
    return Testdateien::Lokrecord(QLatin1String(key), adresse, QStringLiteral("Nr ") + QLatin1String(key));
}

QByteArray Lokkopf(int anzahl)
{
    return QStringLiteral("\"Version 1.0\",%1\r\n").arg(anzahl).toLatin1();
}
}

class tst_Lokdatei : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsLokTestbett> t;
    std::unique_ptr<QTemporaryDir> ordner;

    QString Pfad(const char* name) const { return ordner->filePath(QLatin1String(name)); }
    static QString Beispiel() { return Testdateien::Beispiel("loks.rlx"); }
    colLoks* Loks() const { return t->Verwaltung()->Loks(); }
    // Keys of the locomotives registered at an address.
    QStringList AnAdresse(qint16 adresse) const
    {
        QStringList keys;
        for (const clsLok* lok : *Loks())
            if (t->Register()->Eingetragen(adresse, lok))
                keys << lok->Key();
        return keys;
    }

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

    void rundreise()
    {
        // Read into an empty roster: both locomotives with their keys and
        // values, registered at their addresses, the saved actual step beside
        // a target of 0, the main function off, nothing sent, the node in
        // the tree. Written again, the file comes back byte for byte.
        QVERIFY(t->Verwaltung()->Laden(Beispiel()));
        QVERIFY(t->dialoge->Meldungen().isEmpty());
        QCOMPARE(Loks()->Schluessel(), (QStringList{"L1", "L2"}));
        clsLok* l1 = Loks()->Item(QStringLiteral("L1"));
        clsLok* l2 = Loks()->Item(QStringLiteral("L2"));
        QCOMPARE(l1->Beschreibung(), QStringLiteral("Diesellok für Güterzüge"));
        QCOMPARE(l1->BildPfadGespeichert(), QStringLiteral("\\Bilder\\br218.bmp"));
        QCOMPARE(l2->IstSpeed(), qint16(5));
        QCOMPARE(l2->SollSpeed(), qint16(0));
        QVERIFY(l2->Richtung() && !l2->Funktion() && l2->xFtOff());
        QCOMPARE(AnAdresse(3), QStringList{"L1"});
        QCOMPARE(AnAdresse(78), QStringList{"L2"});
        QVERIFY(t->Befehle().isEmpty());
        QCOMPARE(t->Verwaltung()->DateiPfad(), Beispiel());
        QCOMPARE(t->Verwaltung()->Datei(), QStringLiteral("loks.rlx"));
        QCOMPARE(t->baum->Knoten_.value(QStringLiteral("Lokverwaltung")).eltern, QStringLiteral("Zusätze"));
        QCOMPARE(t->baum->Knoten_.value(QStringLiteral("Lokverwaltung")).text, QStringLiteral("loks.rlx"));

        QVERIFY(t->Verwaltung()->Speichern(Pfad("kopie.rlx"), false));
        QCOMPARE(Testdateien::Inhalt(Pfad("kopie.rlx")), Testdateien::Inhalt(Beispiel()));
        QCOMPARE(t->Verwaltung()->DateiPfad(), Pfad("kopie.rlx"));
        // A header and eight lines.
        QCOMPARE(Testdateien::Inhalt(Pfad("kopie.rlx")).count("\r\n"), 9);
        QVERIFY(t->dialoge->Anfragen.isEmpty());
    }

    void leererBestand()
    {
        // An empty roster saves as the header alone; loading it adds no
        // node.
        QVERIFY(t->Verwaltung()->Speichern(Pfad("leer.rlx"), false));
        QCOMPARE(Testdateien::Inhalt(Pfad("leer.rlx")), Lokkopf(0));
        QVERIFY(t->Verwaltung()->Laden(Pfad("leer.rlx")));
        QCOMPARE(Loks()->Count(), 0);
        QVERIFY(!t->baum->KnotenVorhanden(QStringLiteral("Lokverwaltung")));
    }

    void pfadwahl()
    {
        // No file known: the open dialog with its filter; cancelled, nothing
        // changes.
        QVERIFY(!t->Verwaltung()->Laden(QString()));
        QCOMPARE(t->dialoge->Anfragen.size(), 1);
        const clsSkriptDialoge::Anfrage offen = t->dialoge->Anfragen.last();
        QVERIFY(offen.datei.oeffnen);
        QCOMPARE(offen.datei.titel, QStringLiteral("Datei öffnen"));
        QCOMPARE(offen.datei.filter, QStringLiteral("Kelm-Lokomotiven *.rlx|*.rlx"));
        QCOMPARE(offen.datei.endung, QStringLiteral("rlx"));
        QVERIFY(t->Verwaltung()->DateiPfad().isEmpty());

        // Saving with no file known asks, cancelled writes nothing.
        t->Lok(QStringLiteral("L5"), 5);
        QVERIFY(!t->Verwaltung()->Speichern(QString(), false));
        QVERIFY(!t->dialoge->Anfragen.last().datei.oeffnen);
        QVERIFY(t->Verwaltung()->DateiPfad().isEmpty());

        // A path given is taken; the known path afterwards; "save as" asks
        // even with a path given.
        QVERIFY(t->Verwaltung()->Speichern(Pfad("a.rlx"), false));
        QVERIFY(t->Verwaltung()->Speichern(QString(), false));
        const int anfragen = int(t->dialoge->Anfragen.size());
        t->dialoge->AntworteDatei(Pfad("b.rlx"));
        QVERIFY(t->Verwaltung()->Speichern(Pfad("a.rlx"), true));
        QCOMPARE(t->dialoge->Anfragen.size(), anfragen + 1);
        QCOMPARE(t->Verwaltung()->DateiPfad(), Pfad("b.rlx"));
        QCOMPARE(Testdateien::Inhalt(Pfad("b.rlx")), Lokkopf(1) + Lokrecord("L5", 5));

        // A folder that does not exist: the message with the path as given.
        const QString weg = Pfad("weg/loks.rlx");
        QVERIFY(!t->Verwaltung()->Laden(weg));
        QCOMPARE(t->dialoge->Meldungen().last(),
                 QStringLiteral("Die Datei kann am angegebenen Ort nicht gefunden werden!\n\nPfad: ") + weg
                     + QStringLiteral("\n\nBitte die gewünschte Datei von über Datei|Laden ... einfügen!"));
        // A file missing in a folder that exists: silent.
        const int meldungen = int(t->dialoge->Meldungen().size());
        QVERIFY(!t->Verwaltung()->Laden(Pfad("fehlt.rlx")));
        QCOMPARE(t->dialoge->Meldungen().size(), meldungen);
    }

    void unvollstaendigGelesen_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("geladen");
        QTest::addColumn<QString>("hinweis");

        const QByteArray zwei = Lokrecord("L1", 1) + Lokrecord("L2", 2);
        QByteArray abgeschnitten = Lokkopf(3) + zwei + Lokrecord("L3", 3);
        abgeschnitten.truncate(abgeschnitten.lastIndexOf("#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#"));
        QTest::newRow("abgeschnitten") << abgeschnitten << QStringList{"L1", "L2"}
                                       << QStringLiteral("Die Datei endet vor Zeile 12.");
        QTest::newRow("zu viele gezählt") << Lokkopf(3) + zwei << QStringList{"L1", "L2"}
                                          << QStringLiteral("Die Datei endet vor Zeile 10.");
        QByteArray kaputt = Lokkopf(3) + zwei + Lokrecord("L3", 3);
        kaputt.replace("\"L2\",2,0", "\"L2\",zwei,0");
        QTest::newRow("beschädigt") << kaputt << QStringList{"L1"}
                                    << QStringLiteral("Zeile 6 kann nicht gelesen werden.");
        QTest::newRow("Schlüssel doppelt") << Lokkopf(3) + zwei + Lokrecord("L1", 9) << QStringList{"L1", "L2"}
                                           << QStringLiteral("Zeile 10: Eine Lok mit diesem Schlüssel ist schon "
                                                             "vorhanden; sie wird nicht übernommen.");
        QTest::newRow("weniger gezählt") << Lokkopf(1) + zwei << QStringList{"L1"}
                                         << QStringLiteral("Ab Zeile 6 folgen Zeilen nach den gezählten Einträgen; "
                                                           "sie werden nicht gelesen.");
    }
    void unvollstaendigGelesen()
    {
        // What was read stays, the user is told once, and the file is not
        // written over without asking: No keeps it, Yes writes it.
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, geladen);
        QFETCH(QString, hinweis);
        const QString pfad = Pfad("teil.rlx");
        QVERIFY(Testdateien::Schreiben(pfad, inhalt));

        QVERIFY(!t->Verwaltung()->Laden(pfad));
        QCOMPARE(Loks()->Schluessel(), geladen);
        QCOMPARE(t->dialoge->Meldungen().size(), 1);
        const clsSkriptDialoge::Anfrage meldung = t->dialoge->Anfragen.last();
        QCOMPARE(meldung.symbol, clsDialoge::Warnung);
        QVERIFY2(meldung.text.startsWith(QStringLiteral("Die Lokdatei \"%1\" wurde nicht vollständig gelesen").arg(pfad)),
                 qPrintable(meldung.text));
        QVERIFY2(meldung.text.contains(hinweis), qPrintable(meldung.text));
        QVERIFY(t->Verwaltung()->DateiUnvollstaendig());
        // The duplicate took nothing from the locomotive in the roster.
        QCOMPARE(AnAdresse(1), QStringList{"L1"});
        QVERIFY(!t->Register()->Lokadressen()->Item(QStringLiteral("L9")));

        t->dialoge->Antworte(clsDialoge::Nein);
        QVERIFY(!t->Verwaltung()->Speichern(QString(), false));
        const clsSkriptDialoge::Anfrage frage = t->dialoge->Anfragen.last();
        QCOMPARE(frage.knoepfe, clsDialoge::JaNein);
        QVERIFY(frage.text.contains(QStringLiteral("wurde nicht vollständig gelesen")));
        QCOMPARE(Testdateien::Inhalt(pfad), inhalt);

        // Elsewhere it is written without a question.
        const int anfragen = int(t->dialoge->Anfragen.size());
        QVERIFY(t->Verwaltung()->Speichern(Pfad("anders.rlx"), false));
        QCOMPARE(t->dialoge->Anfragen.size(), anfragen);
        // Back on the file read in part it asks again; Yes writes it.
        t->dialoge->Antworte(clsDialoge::Ja);
        QVERIFY(t->Verwaltung()->Speichern(pfad, false));
        QCOMPARE(t->dialoge->Anfragen.size(), anfragen + 1);
        QCOMPARE(Testdateien::Inhalt(pfad), Testdateien::Inhalt(Pfad("anders.rlx")));
        QVERIFY(!t->Verwaltung()->DateiUnvollstaendig());
        QVERIFY(t->Verwaltung()->Speichern(QString(), false));
        QCOMPARE(t->dialoge->Anfragen.size(), anfragen + 1);
    }

    void korrigierteWerte()
    {
        // A negative momentum, limits outside 0 .. 14 and an actual step
        // above 14: taken corrected, every value named once in the one
        // message, and the file is not written over without asking.
        QByteArray inhalt = Lokkopf(2) + Lokrecord("L1", 1) + Lokrecord("L2", 2);
        inhalt.replace("\"Nr L2\",0,0,14", "\"Nr L2\",-1,-3,20");
        inhalt.replace(inhalt.lastIndexOf("#FALSE#,0,#FALSE#"), 17, "#FALSE#,99,#FALSE#");
        const QString pfad = Pfad("werte.rlx");
        QVERIFY(Testdateien::Schreiben(pfad, inhalt));

        QVERIFY(!t->Verwaltung()->Laden(pfad));
        QCOMPARE(Loks()->Schluessel(), (QStringList{"L1", "L2"}));
        const clsLok* lok = Loks()->Item(QStringLiteral("L2"));
        QCOMPARE(lok->Beschleuigung(), qint16(0));
        QCOMPARE(lok->MinSpeed(), qint16(0));
        QCOMPARE(lok->MaxSpeed(), qint16(14));
        QCOMPARE(lok->IstSpeed(), qint16(14));
        QCOMPARE(t->dialoge->Meldungen().size(), 1);
        const QString text = t->dialoge->Meldungen().constFirst();
        const QString hinweis = QStringLiteral("Zeile 6: Lok \"Nr L2\" (L2): Verzögerung -1 gilt als 0, Fahrstufe "
                                               "\"min\" -3 gilt als 0, Fahrstufe \"max\" 20 gilt als 14, Fahrstufe "
                                               "99 gilt als 14.");
        QVERIFY2(text.contains(hinweis), qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("Lok ")), 1);

        t->dialoge->Antworte(clsDialoge::Nein);
        QVERIFY(!t->Verwaltung()->Speichern(QString(), false));
        QCOMPARE(Testdateien::Inhalt(pfad), inhalt);
        QCOMPARE(t->dialoge->Offen(), 0);
        QVERIFY(t->Verwaltung()->DateiUnvollstaendig());
        // Read again as the program wrote it elsewhere: nothing left to say.
        QVERIFY(t->Verwaltung()->Speichern(Pfad("richtig.rlx"), false));
        t->Verwaltung()->Leeren();
        QVERIFY(t->Verwaltung()->Laden(Pfad("richtig.rlx")));
        QCOMPARE(t->dialoge->Meldungen().size(), 2);
    }

    void ersetzenTraegtJedeLokAus()
    {
        // "Lokdatei ersetzen?" answered Yes: the roster is emptied first,
        // every old locomotive leaves the address registry and its tree
        // node, and only the new file's locomotives stand there. A key both
        // files hold is the new file's locomotive, registered once.
        clsKelmEdit* app = t->app->Anwendung();
        QVERIFY(Testdateien::Schreiben(Pfad("alt.rlx"), Lokkopf(2) + Lokrecord("L1", 3) + Lokrecord("L7", 12)));
        QVERIFY(Testdateien::Schreiben(Pfad("neu.rlx"), Lokkopf(2) + Lokrecord("L1", 3) + Lokrecord("L8", 40)));
        t->dialoge->AntworteDatei(Pfad("alt.rlx"));
        app->ZusatzLaden();
        clsLok* alt = Loks()->Item(QStringLiteral("L1"));
        QVERIFY(alt);
        QVERIFY(t->baum->KnotenVorhanden(QStringLiteral("L0012")) && t->baum->KnotenVorhanden(QStringLiteral("L7")));
        // A train of the old file keeps the places of its locomotives.
        clsZugverwaltung* zuege = app->Zugverwaltung();
        clsZug* zug = zuege->NeuerZug(QString(), 1);
        zug->ZugLoks()->Add(alt, alt->Key());
        zug->ZugLoks()->Add(Loks()->Item(QStringLiteral("L7")), QStringLiteral("L7"));

        t->dialoge->AntworteDatei(Pfad("neu.rlx"));
        t->dialoge->Antworte(clsDialoge::Ja);
        app->ZusatzLaden();
        // Asked first; then told that the train's L7 is missing now.
        const int anfragen = int(t->dialoge->Anfragen.size());
        QCOMPARE(t->dialoge->Anfragen.at(anfragen - 2).titel, QStringLiteral("Lokdatei ersetzen?"));
        QVERIFY2(t->dialoge->Anfragen.last().text.contains(zug->Key() + QStringLiteral(": \"L7\"")),
                 qPrintable(t->dialoge->Anfragen.last().text));
        QCOMPARE(Loks()->Schluessel(), (QStringList{"L1", "L8"}));
        clsLok* neu = Loks()->Item(QStringLiteral("L1"));
        QCOMPARE(AnAdresse(3), QStringList{"L1"});
        QCOMPARE(t->Register()->Lokadressen()->Item(QStringLiteral("L3"))->SteuerungLoks()->Count(), 1);
        QVERIFY(t->Register()->Eingetragen(3, neu));
        QVERIFY(!t->Register()->Lokadressen()->Item(QStringLiteral("L12"))
                || t->Register()->Lokadressen()->Item(QStringLiteral("L12"))->SteuerungLoks()->Count() == 0);
        QVERIFY(!t->baum->KnotenVorhanden(QStringLiteral("L7")));
        QCOMPARE(t->baum->Knoten_.value(QStringLiteral("Lokverwaltung")).text, QStringLiteral("neu.rlx"));
        QCOMPARE(t->Verwaltung()->DateiPfad(), Pfad("neu.rlx"));
        // The train has the new L1 in its first place and keeps L7's key.
        QCOMPARE(zug->ZugLoks()->Lok(1), neu);
        QCOMPARE(neu->Zug(), zug);
        QVERIFY(!zug->ZugLoks()->Lok(2));
        QCOMPARE(zug->ZugLoks()->Item(2)->Key(), QStringLiteral("L7"));

        // A command for the address reaches the new locomotive alone.
        t->Leeren();
        neu->setSollSpeed(6);
        QCOMPARE(t->Befehle(), QStringList{"3,6,0,0,0,1"});
    }

    void neueLokImSelbenSchlag()
    {
        // Two locomotives made within one second both stay, each under a key
        // of its own; keys read from a file stay as they are.
        clsLok* a = t->Verwaltung()->NeueLok();
        clsLok* b = t->Verwaltung()->NeueLok();
        QVERIFY(a && b && a != b);
        QCOMPARE(a->Key(), QStringLiteral("L510000017"));
        QCOMPARE(b->Key(), QStringLiteral("L510000117"));
        QCOMPARE(Loks()->Count(), 2);
        QVERIFY(t->Verwaltung()->Laden(Beispiel()));
        QCOMPARE(Loks()->Schluessel(), (QStringList{"L510000017", "L510000117", "L1", "L2"}));
    }
};

RALVENTO_TEST_MAIN(tst_Lokdatei)
#include "tst_Lokdatei.moc"
