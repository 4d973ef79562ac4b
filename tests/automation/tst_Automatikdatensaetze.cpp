// The records automatic operation is built from: the train-function
// catalogue, train conditions in a box's lock list, the block-check records
// of a box's two sides, and the options of a decision tree with their
// lines in the decisions file (written and read back through real files).

#include "Testumgebung.h"
#include "clsTestAnwendung.h"
#include "clsTestGleisplan.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsKelmEdit.h"
#include "app/clsUhr.h"
#include "automation/clsBlockpruefung.h"
#include "automation/clsEBaum.h"
#include "automation/clsEntscheiden.h"
#include "automation/clsZugbox.h"
#include "automation/colEOptionen.h"
#include "automation/colFunktionen.h"
#include "automation/colLeuchtSchritte.h"
#include "automation/colSperrliste.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

class tst_Automatikdatensaetze : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<clsTestGleisplan> m_plan;
    QTemporaryDir m_ordner;

    clsTestGleisplan& P() { return *m_plan; }
    colFunktionen* Funktionen() { return (*m_app)->Entscheiden()->Funktionen(); }

    // An option from "key|nach|kriterium|befehltyp|befehl|reihenfolge".
    static std::unique_ptr<clsEOption> Option(const QString& text)
    {
        const QStringList t = text.split(QLatin1Char('|'));
        auto o = std::make_unique<clsEOption>();
        o->setEntscheidenNach(t.value(1).toInt());
        o->setKriterium(t.value(2));
        o->setBefehltyp(qint16(t.value(3).toInt()));
        o->setBefehl(t.value(4));
        o->setReihenfolge(qint16(t.value(5).toInt()));
        return o;
    }
    static QString Text(const clsEOption* o)
    {
        return QStringList{o->Key(), QString::number(o->EntscheidenNach()), o->Kriterium(),
                           QString::number(o->Befehltyp()), o->Befehl(), QString::number(o->Reihenfolge())}
            .join(QLatin1Char('|'));
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<clsTestAnwendung>();
        m_plan = std::make_unique<clsTestGleisplan>(*m_app);
    }
    void cleanup()
    {
        m_plan.reset();
        m_app.reset();
        clsUhr::Freigeben();
    }

    // The fixed catalogue, in its order, keyed "F" and the number.
    void funktionskatalog()
    {
        const QStringList erwartet = {
            "F0|[keine Regelung]|0|0|0|0",   "F111|Halt bei HP0|111|1|0|0",  "F112|Verzögern bei Halt|112|1|0|0",
            "F101|Zughalt|101|1|0|0",        "F103|Reisegeschwindigkeit|103|1|0|0",
            "F120|Richtungswechsel|120|1|15|1", "F215|Aufenthalt 15|215|1|15|0", "F230|Aufenthalt 30|230|1|30|0",
            "F260|Aufenthalt 60|260|1|60|0", "F201|Bestehender Fahrweg|201|2|0|0", "F202|Freies Gleis|202|2|0|0",
            "F310|Nach Eingang|310|3|0|0",   "F320|Zufällig|320|3|0|0"};
        QStringList ist;
        for (const clsFunktion* f : *Funktionen())
            ist << QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(f->Key(), f->Beschreibung())
                       .arg(f->FunktionID())
                       .arg(f->Typ())
                       .arg(f->Aufenthalt())
                       .arg(f->Richtungswechsel() ? 1 : 0);
        QCOMPARE(ist, erwartet);
        QCOMPARE(Funktionen()->Item(QStringLiteral("F310"))->FunktionID(), qint16(310));
        QCOMPARE(Funktionen()->Item(QStringLiteral("F0"))->Beschreibung(), QStringLiteral("[keine Regelung]"));
        QVERIFY(!Funktionen()->Item(QStringLiteral("F999")));
        // A number that is there already adds nothing.
        QVERIFY(!Funktionen()->Add(QStringLiteral("doppelt"), 201, 2, 0, false));
        QCOMPARE(Funktionen()->Count(), 13);
    }

    // Train conditions of a box's lock list.
    void zugbedingungen()
    {
        clsZugbox box;
        clsSperrZug* neu = box.Sperrliste()->Add(QStringLiteral("Fernverkehr"));
        QVERIFY(neu);
        QVERIFY(neu->SchonImBf());
        QCOMPARE(neu->Bedingung(), qint16(0));
        QVERIFY(neu->Kriterium().isEmpty() && neu->Richtung().isEmpty());
        QCOMPARE(neu->Funktion(), qint16(0));
        QCOMPARE(neu->WarteZeit(), 0);
        QVERIFY(!neu->ParentClass());
        neu->setKriterium(QStringLiteral("T1"));
        QVERIFY(!box.Sperrliste()->Add(QStringLiteral("Fernverkehr")));
        QCOMPARE(box.Sperrliste()->Count(), 1);
        QCOMPARE(box.Sperrliste()->Item(1)->Kriterium(), QStringLiteral("T1"));
        QVERIFY(!box.Sperrliste()->Item(QStringLiteral("IC")));
    }

    // A box's block-check records: empty at first, steps in their order,
    // filled anew by the check in operation, dropped when the program
    // leaves operation, so the next check starts from new, empty records.
    void blockpruefung()
    {
        clsGleisbild* gb = P().Gleisbild(QStringLiteral("124:B1 . . 25:A 24:C 24:D 130:S"));
        clsZugbox* box = P().Box(QStringLiteral("B1"));
        clsBlockpruefung* lo = box->BlockLO();
        QVERIFY(!lo->RichungOK());
        QCOMPARE(lo->LeuchtSchritte()->Count(), 0);
        QCOMPARE(box->BlockLO(), lo);
        clsBlockpruefung* ru = box->BlockRU();
        QVERIFY(ru != lo);
        for (const char* name : {"D", "A", "C", "A"})
            ru->LeuchtSchritte()->Add(P().Element(QString::fromUtf8(name)), qint16(name[0] == 'A' ? 5 : 16));
        ru->setRichungOK(true);
        QStringList schritte;
        for (const clsLeuchtSchritt* s : *ru->LeuchtSchritte())
            schritte << QStringLiteral("%1 %2").arg(P().Name(s->Element())).arg(s->Symbol());
        QCOMPARE(schritte, (QStringList{"D 16", "A 5", "C 16", "A 5"}));

        // The check replaces what the records held by what it finds.
        (*m_app)->setModus(13);
        QCOMPARE(box->BlockRU()->LeuchtSchritte()->Count(), 1);
        QCOMPARE(box->BlockRU()->LeuchtSchritte()->Item(1)->Element(), P().Element(QStringLiteral("A")));
        QVERIFY(box->BlockRU()->RichungOK());
        (*m_app)->setModus(10);
        QVERIFY(!box->BlockRU()->RichungOK());
        QCOMPARE(box->BlockRU()->LeuchtSchritte()->Count(), 0);
        QCOMPARE(box->BlockLO()->LeuchtSchritte()->Count(), 0);
        QVERIFY(gb);
    }

    // Option lines written and read back: every value, the order, an empty
    // criterion for "otherwise", the key handed back on "LOAD".
    void optionszeilen()
    {
        const QStringList optionen = {"EO5171004|0|T2|1|215|0", "EO5171005|1|ZIC|2|12|3",
                                      "EO5171006|2|IC 4711|3|5171200|-2", "EO5171007|3||1|0|0",
                                      "x,y|2|Ä \"ß\"|3|1|32767"};
        clsEBaum baum;
        for (const QString& text : optionen) {
            QString key = text.section(QLatin1Char('|'), 0, 0);
            QVERIFY(baum.EOptionen()->Add(key, Option(text)));
        }
        const QString pfad = m_ordner.filePath(QStringLiteral("optionen.rex"));
        clsDateiSchreiber schreiber;
        QVERIFY(schreiber.Oeffnen(pfad));
        for (const clsEOption* o : *baum.EOptionen())
            o->Speichern(schreiber);
        QVERIFY(schreiber.Schliessen());
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray inhalt = datei.readAll();
        QVERIFY(inhalt.startsWith("\"EO5171004\",0,\"T2\",1,\"215\",0\r\n\"EO5171005\",1,\"ZIC\",2,\"12\",3\r\n"));
        QVERIFY(inhalt.contains("\"EO5171007\",3,\"\",1,\"0\",0\r\n"));

        clsDateiLeser leser;
        QVERIFY(leser.Oeffnen(pfad));
        clsEBaum gelesen;
        QStringList ist;
        for (int i = 0; i < optionen.size(); ++i) {
            QString key = QStringLiteral("LOAD");
            clsEOption* o = gelesen.EOptionen()->Add(key, nullptr, &leser);
            QVERIFY(o);
            QCOMPARE(key, o->Key());
            QCOMPARE(gelesen.EOptionen()->Item(key), o);
            ist << Text(o);
        }
        QVERIFY(leser.AmEnde());
        QStringList soll = optionen;
        // The writer's forms of a double quote and a comma in a text.
        soll.last() = QStringLiteral("x,y|2|Ä 'ß'|3|1|32767");
        QCOMPARE(ist, soll);
    }

    // Adding: a taken key fails and changes nothing; a line not read whole
    // is not taken in; new keys stay unique within one second.
    void optionenHinzufuegen()
    {
        colEOptionen optionen;
        QString key = QStringLiteral("EO1");
        clsEOption* erste = optionen.Add(key);
        QVERIFY(erste);
        QCOMPARE(erste->Key(), QStringLiteral("EO1"));
        QVERIFY(erste->Kriterium().isEmpty() && erste->EntscheidenNach() == 0);
        QVERIFY(!optionen.Add(key, Option(QStringLiteral("|2|815|1|101|0"))));
        QCOMPARE(optionen.Count(), 1);
        QCOMPARE(optionen.Item(QStringLiteral("EO1")), erste);
        QVERIFY(!optionen.Item(QStringLiteral("EO2")));

        clsDateiLeser leser;
        leser.Inhalt("\"EO1\",2,\"815\",1,\"101\",0\r\n\"EO2\",2,\"815\"\r\n");
        key = QStringLiteral("LOAD");
        QVERIFY(!optionen.Add(key, nullptr, &leser));
        QCOMPARE(optionen.Item(QStringLiteral("EO1")), erste);
        key = QStringLiteral("LOAD");
        QVERIFY(!optionen.Add(key, nullptr, &leser));
        QCOMPARE(optionen.Count(), 1);
        QVERIFY(leser.Fehlerzeile() > 0);

        clsUhr::Stellen(QDateTime(QDate(2024, 5, 17), QTime(10, 4, 7)));
        for (int i = 0; i < 3; ++i) {
            QString neu = optionen.NeuerKey();
            QVERIFY(neu.startsWith(QStringLiteral("EO")));
            QVERIFY(optionen.Add(neu));
        }
        QCOMPARE(optionen.Count(), 4);
        QCOMPARE(optionen.Key(2), QStringLiteral("EO5100407") + QStringLiteral("17"));
        QVERIFY(optionen.Key(3) != optionen.Key(2) && optionen.Key(4) != optionen.Key(3));
    }
};

RALVENTO_TEST_MAIN(tst_Automatikdatensaetze)
#include "tst_Automatikdatensaetze.moc"
