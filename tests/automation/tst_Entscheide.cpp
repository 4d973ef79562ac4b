// Decision trees: the choice for a train by its number, type and category,
// with "Ansonsten"; the decisions file through real files (read, written back
// byte for byte, damaged files kept from being written over); the editing of
// trees by the decisions manager, where "Abbrechen" leaves a stored tree as it
// was; the decisions file in the project.

#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestProjektbaum.h"
#include "BaumZeilen.h"
#include "Testdateien.h"

#include "app/clsDateiSchreiber.h"
#include "app/clsKelmEdit.h"
#include "app/clsUhr.h"
#include "automation/clsEBaum.h"
#include "automation/clsEntscheiden.h"
#include "automation/colEBaeume.h"
#include "automation/colEOptionen.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugTypen.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

class tst_Entscheide : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_ordner;
    std::unique_ptr<clsSkriptDialoge> m_dialoge;
    std::unique_ptr<clsTestProjektbaum> m_baum;
    std::unique_ptr<clsTestAnwendung> m_app;

    clsEntscheiden* E() const { return (*m_app)->Entscheiden(); }
    colEBaeume* Baeume() const { return E()->EBaeume(); }
    QString Pfad(const QString& name) const { return m_ordner->filePath(name); }
    static QString Beispiel() { return Testdateien::Beispiel("entscheide.rex"); }
    static QByteArray Inhalt(const QString& pfad) { return Testdateien::Inhalt(pfad); }
    static void Schreiben(const QString& pfad, const QByteArray& inhalt)
    {
        QVERIFY(Testdateien::Schreiben(pfad, inhalt));
    }

    // Options from "nach|kriterium|befehltyp|befehl" texts, keyed EO1, EO2 ...
    static void Optionen(clsEBaum& baum, const QStringList& texte)
    {
        for (const QString& text : texte) {
            const QStringList t = text.split(QLatin1Char('|'));
            QString key = QStringLiteral("EO%1").arg(baum.EOptionen()->Count() + 1);
            clsEOption* o = baum.EOptionen()->Add(key);
            o->setEntscheidenNach(t.value(0).toInt());
            o->setKriterium(t.value(1));
            o->setBefehltyp(qint16(t.value(2).toInt()));
            o->setBefehl(t.value(3));
        }
    }
    // A tree with its options as it stands in the decisions file.
    QString Zeilen(const clsEBaum* baum) const { return BaumZeilen(baum, Pfad(QStringLiteral("zeilen.rex"))); }
    // A train from "kuerzel|klasse|nummer" (kuerzel "-": no type), its type
    // made once.
    clsZug* Zug(const QString& text)
    {
        const QStringList t = text.split(QLatin1Char('|'));
        clsZugTyp* typ = nullptr;
        if (t.value(0) != QStringLiteral("-")) {
            typ = m_app->NeuerZugTyp(t.value(0));
            if (!typ)
                typ = (*m_app)->Zugverwaltung()->ZugTypen()->Item(QStringLiteral("Z") + t.value(0));
            typ->setKlasse(t.value(1));
        }
        return m_app->NeuerZug(QStringLiteral("ZN%1").arg(t.value(2)), typ, t.value(2).toInt());
    }

private Q_SLOTS:
    void init()
    {
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 17), QTime(10, 4, 7)));
        m_ordner = std::make_unique<QTemporaryDir>();
        m_dialoge = std::make_unique<clsSkriptDialoge>();
        m_baum = std::make_unique<clsTestProjektbaum>();
        m_baum->Grundknoten();
        m_app = std::make_unique<clsTestAnwendung>();
    }
    void cleanup()
    {
        m_app.reset();
        m_baum.reset();
        m_dialoge.reset();
        m_ordner.reset();
        clsUhr::Freigeben();
    }

    // Number before type before category, the earlier option within a
    // stage, "Ansonsten" last; criteria compare exactly; the option's test
    // kind plays no part in the stages.
    void entscheiden_data()
    {
        QTest::addColumn<QStringList>("optionen");
        QTest::addColumn<QString>("zug");
        QTest::addColumn<QString>("ergebnis"); // "befehltyp befehl", "" for none

        const QStringList drei = {"0|T1|1|103", "1|ZD|1|101", "2|D 123|1|111"};
        QTest::newRow("Nummer zuerst") << drei << "D|T1|123" << "1 111";
        QTest::newRow("dann der Typ") << drei << "D|T1|5" << "1 101";
        QTest::newRow("dann die Gattung") << drei << "IC|T1|7" << "1 103";
        QTest::newRow("nichts passt") << drei << "RE|T2|9" << "";
        QTest::newRow("Ansonsten") << (drei + QStringList{"3||1|120"}) << "RE|T2|9" << "1 120";
        QTest::newRow("Ansonsten erst nach allen Stufen")
            << QStringList{"3||1|120", "0|T2|1|101"} << "RE|T2|9" << "1 101";
        QTest::newRow("gleiche Nummer zweimal") << QStringList{"2|D 123|1|111", "2|D 123|1|101"} << "D|T1|123"
                                                << "1 111";
        QTest::newRow("zwei Ansonsten") << QStringList{"3||1|101", "3||2|7"} << "D|T1|1" << "1 101";
        QTest::newRow("Klasse ohne T") << QStringList{"0|T1|1|103"} << "D|1|4" << "1 103";
        QTest::newRow("Groß und klein") << QStringList{"2|d 123|1|111", "1|zd|1|101", "0|t1|1|103"} << "D|T1|123"
                                        << "";
        QTest::newRow("nur das Kriterium zählt") << QStringList{"0|ZD|1|101"} << "D|T1|5" << "1 101";
        QTest::newRow("Fahrweg und Entscheid") << QStringList{"1|ZD|2|12", "2|D 5|3|5171004"} << "D|T1|5"
                                               << "3 5171004";
        // A train without a type has no display number, type or category:
        // only "Ansonsten", not an empty number or category text.
        QTest::newRow("Zug ohne Typ") << QStringList{"2||1|111", "0||1|103", "0|T|1|104", "3||1|101"} << "-||7"
                                      << "1 101";
        QTest::newRow("ohne Optionen") << QStringList() << "D|T1|1" << "";
        // A number criterion holds the display number or the bare number.
        QTest::newRow("nackte Nummer vor dem Typ") << QStringList{"1|ZD|1|101", "2|123|1|111"} << "D|T1|123"
                                                   << "1 111";
        QTest::newRow("nackte Nummer, Zug ohne Typ") << QStringList{"3||1|101", "2|7|1|111"} << "-||7" << "1 111";
    }
    void entscheiden()
    {
        QFETCH(QStringList, optionen);
        QFETCH(QString, zug);
        QFETCH(QString, ergebnis);
        clsEBaum baum;
        Optionen(baum, optionen);
        qint16 art = 9;
        QString befehl = QStringLiteral("alt");
        const bool entschieden = baum.Entscheiden(Zug(zug), art, befehl);
        QCOMPARE(entschieden, !ergebnis.isEmpty());
        QCOMPARE(entschieden ? QStringLiteral("%1 %2").arg(art).arg(befehl) : QString(), ergebnis);
        if (!entschieden)
            QVERIFY(art == 9 && befehl == QStringLiteral("alt"));

        // No train: nothing, and nothing changed.
        QVERIFY(!baum.Entscheiden(nullptr, art, befehl));
    }

    // The file as the program writes it: read whole, its trees in order with
    // every value, the project-tree node, and written back byte for byte.
    void dateiRundreise()
    {
        QVERIFY(E()->Laden(Beispiel()));
        QVERIFY(m_dialoge->Meldungen().isEmpty());
        QCOMPARE(Baeume()->Schluessel(), (QStringList{"EB5171004", "EB5171010", "EB5171020"}));
        clsEBaum* nord = Baeume()->Item(QStringLiteral("EB5171004"));
        QCOMPARE(nord->Namen(), QStringLiteral("Einfahrt Nord"));
        QCOMPARE(nord->Beschreibung(), QStringLiteral("Güterzüge halten, Fernzüge fahren"));
        QCOMPARE(nord->Typ(), qint16(1));
        QCOMPARE(nord->EOptionen()->Schluessel(), (QStringList{"EO5171005", "EO5171006", "EO5171007", "EO5171008"}));
        const clsEOption* o = nord->EOptionen()->Item(QStringLiteral("EO5171007"));
        QVERIFY(o->EntscheidenNach() == 0 && o->Kriterium() == QStringLiteral("T4") && o->Befehltyp() == 1
                && o->Befehl() == QStringLiteral("101") && o->Reihenfolge() == 2);
        QCOMPARE(Baeume()->Item(QStringLiteral("EB5171020"))->EOptionen()->Count(), 0);
        QCOMPARE(E()->DateiPfad(), Beispiel());
        QCOMPARE(m_baum->Kinder(QStringLiteral("Zusätze")), QStringList{"entscheide.rex"});
        QCOMPARE(m_baum->Knoten_.value("entscheide.rex").text, QStringLiteral("entscheide.rex"));

        QVERIFY(E()->Speichern(Pfad("kopie.rex")));
        QCOMPARE(Inhalt(Pfad("kopie.rex")), Inhalt(Beispiel()));
        QCOMPARE(E()->DateiPfad(), Pfad("kopie.rex"));
        // Saving with no path writes to the known file.
        Baeume()->Remove(2);
        QVERIFY(E()->Speichern(QString()));
        const QByteArray zwei = Inhalt(Pfad("kopie.rex"));
        QVERIFY(zwei.startsWith("\"Version 1.0\",2\r\n\"EB5171004\""));
        QVERIFY(!zwei.contains("EB5171010") && zwei.endsWith("\"EB5171020\",\"Leer\",\"\",1,0\r\n"));
    }

    // Without a path and without a known file both ask for one (the
    // program's filter); cancelled, nothing is read or written.
    void ohnePfadFragt()
    {
        QVERIFY(!E()->Laden(QString()));
        QCOMPARE(m_dialoge->Anfragen.last().datei.filter, QStringLiteral("Kelm-Enscheide *.rex|*.rex"));
        QVERIFY(E()->DateiPfad().isEmpty());
        auto baum = std::make_unique<clsEBaum>();
        baum->setKey(QStringLiteral("EB1"));
        Baeume()->Add(std::move(baum), QStringLiteral("EB1"));
        QVERIFY(!E()->Speichern(QString()));
        QCOMPARE(m_dialoge->Anfragen.last().datei.endung, QStringLiteral("rex"));
        QVERIFY(QDir(m_ordner->path()).isEmpty());

        m_dialoge->AntworteDatei(Pfad("neu.rex"));
        QVERIFY(E()->Speichern(QString()));
        QCOMPARE(Inhalt(Pfad("neu.rex")), QByteArray("\"Version 1.0\",1\r\n\"EB1\",\"\",\"\",0,0\r\n"));
        QCOMPARE(E()->DateiPfad(), Pfad("neu.rex"));
    }

    // A file read in part: what was read stays, the user is told once, and
    // the file is not written over without asking. A tree or an option whose
    // key is taken already is not taken in, and counts the same.
    void beschaedigteDatei_data()
    {
        QTest::addColumn<QByteArray>("von");
        QTest::addColumn<QByteArray>("nach");
        QTest::addColumn<QStringList>("baeume");
        QTest::addColumn<QString>("hinweis");
        QTest::newRow("abgeschnitten") << QByteArray("\"EO5171012\"") << QByteArray()
                                       << QStringList{"EB5171004"} << "Die Datei endet vor Zeile 9.";
        QTest::newRow("Entscheid doppelt") << QByteArray("\"EB5171010\"") << QByteArray("\"EB5171004\"")
                                           << QStringList{"EB5171004", "EB5171020"}
                                           << "Zeile 7: Ein Entscheid mit diesem Schlüssel";
        QTest::newRow("Option doppelt") << QByteArray("\"EO5171006\"") << QByteArray("\"EO5171005\"")
                                        << QStringList{"EB5171004", "EB5171010", "EB5171020"}
                                        << "Zeile 4: Eine Option mit diesem Schlüssel";
        QTest::newRow("Zeilen nach den gezählten") << QByteArray("\"Version 1.0\",3")
                                                   << QByteArray("\"Version 1.0\",1")
                                                   << QStringList{"EB5171004"} << "Ab Zeile 7 folgen Zeilen";
        QTest::newRow("Kopf") << QByteArray("\"Version 1.0\",3") << QByteArray("\"Version 1.0\"")
                              << QStringList() << "Zeile 1 kann nicht gelesen werden.";
    }
    void beschaedigteDatei()
    {
        QFETCH(QByteArray, von);
        QFETCH(QByteArray, nach);
        QFETCH(QStringList, baeume);
        QFETCH(QString, hinweis);
        QByteArray inhalt = Inhalt(Beispiel());
        QVERIFY(Testdateien::Aendern(inhalt, von, nach));
        const QString pfad = Pfad("kaputt.rex");
        Schreiben(pfad, inhalt);

        QVERIFY(!E()->Laden(pfad));
        QCOMPARE(Baeume()->Schluessel(), baeume);
        QCOMPARE(m_dialoge->Meldungen().size(), 1);
        const QString meldung = m_dialoge->Meldungen().first();
        QVERIFY2(meldung.startsWith(QStringLiteral("Die Entscheiddatei \"%1\" wurde nicht vollständig gelesen").arg(pfad))
                     && meldung.contains(hinweis),
                 qPrintable(meldung));
        QVERIFY(E()->DateiUnvollstaendig());

        // Saving over it asks; No writes nothing, Yes writes what was read.
        m_dialoge->Antworte(clsDialoge::Nein);
        QVERIFY(!E()->Speichern(QString()));
        QCOMPARE(m_dialoge->Anfragen.last().knoepfe, clsDialoge::JaNein);
        QCOMPARE(Inhalt(pfad), inhalt);
        // Elsewhere it is written without a question.
        QVERIFY(E()->Speichern(Pfad("anders.rex")));
        QCOMPARE(m_dialoge->Anfragen.size(), 2);
        m_dialoge->Antworte(clsDialoge::Ja);
        QVERIFY(E()->Speichern(pfad));
        QVERIFY(!E()->DateiUnvollstaendig());
        QCOMPARE(Inhalt(pfad), Inhalt(Pfad("anders.rex")));
    }

    // Reading adds to the trees present: the same file twice takes nothing
    // the second time and says so; the trees stay as the first read left
    // them.
    void zweimalGelesen()
    {
        QVERIFY(E()->Laden(Beispiel()));
        clsEBaum* erster = Baeume()->Item(1);
        QVERIFY(!E()->Laden(Beispiel()));
        QCOMPARE(Baeume()->Count(), 3);
        QCOMPARE(Baeume()->Item(1), erster);
        QCOMPARE(m_dialoge->Meldungen().size(), 1);
        QVERIFY(m_dialoge->Meldungen().first().contains(QStringLiteral("Zeile 2: Ein Entscheid")));
    }

    // A missing folder is named; a missing file in an existing folder is
    // not; neither reads anything.
    void fehlendeDatei()
    {
        QVERIFY(!E()->Laden(Pfad("nirgends/x.rex")));
        QCOMPARE(m_dialoge->Meldungen(),
                 QStringList{QStringLiteral("Die Datei kann am angegebenen Ort nicht gefunden werden!\n\nPfad: ")
                             + Pfad("nirgends/x.rex")
                             + QStringLiteral("\n\nBitte die gewünschte Datei von über Datei|Laden ... einfügen!")});
        QVERIFY(!E()->Laden(Pfad("x.rex")));
        QCOMPARE(m_dialoge->Meldungen().size(), 1);
        QCOMPARE(Baeume()->Count(), 0);
        QVERIFY(m_baum->Kinder(QStringLiteral("Zusätze")).isEmpty());
    }

    // A new tree: the next name, the area shown, a clock key; not listed
    // until OK, and "Abbrechen" leaves the list as it was.
    void neuerEntscheid()
    {
        QVERIFY(E()->Laden(Beispiel()));
        E()->setBereich(1);
        QCOMPARE(E()->EntscheideAuflisten(), (QStringList{"EB5171004", "EB5171020"}));
        E()->NewEntsch();
        clsEBaum* neu = E()->EBaum();
        QVERIFY(neu && E()->Neu());
        QCOMPARE(neu->Namen(), QStringLiteral("EBaum4"));
        QCOMPARE(neu->Typ(), qint16(1));
        QCOMPARE(neu->Key(), QStringLiteral("EB5100407") + QStringLiteral("17"));
        QCOMPARE(Baeume()->Count(), 3);
        E()->HideEntscheide(false);
        QVERIFY(!E()->EBaum() && !E()->Neu());
        QCOMPARE(Baeume()->Count(), 3);

        // Two new trees within one second get keys of their own.
        E()->NewEntsch();
        Optionen(*E()->EBaum(), {"3||1|101"});
        const QString erster = E()->EBaum()->Key();
        E()->HideEntscheide(true);
        E()->NewEntsch();
        QVERIFY(E()->EBaum()->Key() != erster);
        QCOMPARE(E()->EBaum()->Namen(), QStringLiteral("EBaum5"));
        E()->HideEntscheide(true);
        QCOMPARE(Baeume()->Count(), 5);
        QCOMPARE(Baeume()->Key(4), erster);
        QCOMPARE(Baeume()->Item(4)->EOptionen()->Count(), 1);
        QCOMPARE(E()->EntscheideAuflisten().size(), 4);
        E()->setBereich(0);
        QCOMPARE(E()->EntscheideAuflisten(), QStringList{"EB5171010"});
    }

    // Editing works on a copy with copies of the options: "Abbrechen" after
    // changing, adding and deleting options and renaming leaves the stored
    // tree as it was; OK replaces it under its key at the end of the list.
    void bearbeitenAbbrechenUndUebernehmen()
    {
        QVERIFY(E()->Laden(Beispiel()));
        clsEBaum* gespeichert = Baeume()->Item(QStringLiteral("EB5171004"));
        const QString vorher = Zeilen(gespeichert);

        const auto aendern = [this] {
            clsEBaum* kopie = E()->EBaum();
            kopie->setNamen(QStringLiteral("Umbenannt"));
            clsEOption* o = kopie->EOptionen()->Item(QStringLiteral("EO5171005"));
            o->setKriterium(QStringLiteral("IC 815"));
            o->setBefehl(QStringLiteral("103"));
            kopie->EOptionen()->Remove(QStringLiteral("EO5171006"));
            QString key = kopie->EOptionen()->NeuerKey();
            kopie->EOptionen()->Add(key)->setEntscheidenNach(1);
        };
        E()->EditEntsch(QStringLiteral("EB5171004"));
        QVERIFY(E()->EBaum() && E()->EBaum() != gespeichert && !E()->Neu());
        QCOMPARE(Zeilen(E()->EBaum()), vorher);
        QVERIFY(vorher.startsWith(QStringLiteral("\"EB5171004\",\"Einfahrt Nord\"")) && vorher.count(QLatin1Char('\n')) == 5);
        aendern();
        QCOMPARE(Zeilen(gespeichert), vorher);
        E()->HideEntscheide(false);
        QCOMPARE(Baeume()->Item(QStringLiteral("EB5171004")), gespeichert);
        QCOMPARE(Zeilen(gespeichert), vorher);
        QCOMPARE(Baeume()->Key(1), QStringLiteral("EB5171004"));

        // Closing the overview with the editor open drops the edit too.
        E()->ShowUebersicht();
        E()->EditEntsch(QStringLiteral("EB5171004"));
        aendern();
        E()->HideUebersicht();
        QVERIFY(!E()->EBaum() && !E()->UebersichtSichtbar());
        QCOMPARE(Zeilen(Baeume()->Item(QStringLiteral("EB5171004"))), vorher);

        E()->EditEntsch(QStringLiteral("EB5171004"));
        aendern();
        const QString nachher = Zeilen(E()->EBaum());
        E()->HideEntscheide(true);
        QCOMPARE(Baeume()->Schluessel(), (QStringList{"EB5171010", "EB5171020", "EB5171004"}));
        QCOMPARE(Zeilen(Baeume()->Item(QStringLiteral("EB5171004"))), nachher);
        QVERIFY(nachher.contains(QStringLiteral("\"Umbenannt\"")) && nachher.contains(QStringLiteral("\"IC 815\""))
                && !nachher.contains(QStringLiteral("EO5171006")));

        // A key that names no tree opens nothing; deleting asks nothing.
        E()->EditEntsch(QStringLiteral("EB1"));
        QVERIFY(!E()->EBaum());
        E()->DeleteEntsch(QStringLiteral("EB5171010"));
        E()->DeleteEntsch(QString());
        QCOMPARE(Baeume()->Schluessel(), (QStringList{"EB5171020", "EB5171004"}));
        QVERIFY(m_dialoge->Anfragen.isEmpty());
    }

    // The decisions file in the project: listed last, read back with its
    // trees, gone on closing; a file read in part stays listed, and the
    // project's save asks before writing over it.
    void imProjekt()
    {
        QVERIFY(QDir().mkpath(Pfad("p/daten")));
        Schreiben(Pfad("p/daten/e.rex"), Inhalt(Beispiel()));
        QVERIFY(E()->Laden(Pfad("p/daten/e.rex")));
        (*m_app)->Speichern(Pfad("p/anlage.rpx"));
        QVERIFY((*m_app)->Gespeichert());
        const QByteArray projekt = Inhalt(Pfad("p/anlage.rpx"));
        QCOMPARE(projekt, QByteArray("\"daten\\e.rex\",\"\",\"\",\"Entscheide\"\r\n"));
        QCOMPARE(Inhalt(Pfad("p/daten/e.rex")), Inhalt(Beispiel()));

        (*m_app)->Schliessen();
        QCOMPARE(Baeume()->Count(), 0);
        QVERIFY(E()->DateiPfad().isEmpty());
        (*m_app)->Laden(Pfad("p/anlage.rpx"));
        QCOMPARE(Baeume()->Count(), 3);
        QCOMPARE(m_baum->Kinder(QStringLiteral("Zusätze")), QStringList{"e.rex"});

        // A project without trees lists no decisions file.
        (*m_app)->Schliessen();
        (*m_app)->Speichern(Pfad("p/leer.rpx"));
        QVERIFY(Inhalt(Pfad("p/leer.rpx")).isEmpty());

        QByteArray kurz = Inhalt(Beispiel());
        QVERIFY(Testdateien::Aendern(kurz, "\"EB5171020\"", QByteArray()));
        Schreiben(Pfad("p/daten/e.rex"), kurz);
        (*m_app)->Laden(Pfad("p/anlage.rpx"));
        QCOMPARE(Baeume()->Count(), 2);
        QCOMPARE(m_dialoge->Meldungen().size(), 1);
        m_dialoge->Antworte(clsDialoge::Nein);
        (*m_app)->Speichern(Pfad("p/anlage.rpx"));
        QVERIFY(!(*m_app)->Gespeichert());
        QCOMPARE(Inhalt(Pfad("p/daten/e.rex")), kurz);
        QCOMPARE(Inhalt(Pfad("p/anlage.rpx")), projekt);
    }
};

RALVENTO_TEST_MAIN(tst_Entscheide)
#include "tst_Entscheide.moc"
