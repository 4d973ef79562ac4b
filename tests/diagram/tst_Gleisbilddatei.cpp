// The track diagram file: both layouts read whole, files written by the
// program read back to the same model and write again to the same bytes,
// and the records of boxes, contacts and stations keep their lines.
#include "Testumgebung.h"

#include "Modellbeschreibung.h"
#include "app/clsUhr.h"
#include "automation/clsAusFahrweg.h"
#include "automation/clsFunktion.h"
#include "automation/clsKontakt.h"
#include "automation/clsSperrZug.h"
#include "automation/clsZugbox.h"
#include "automation/colAusFahrwege.h"
#include "automation/colSperrliste.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestAnzeige.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsTextfeld.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBFZug.h"
#include "stations/clsBahnhof.h"
#include "stations/clsBahnhofsgleis.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "stations/colBFZuege.h"
#include "stations/colBahnhofsgleise.h"
#include "stations/colKZuege.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"

#include <QFile>
#include <QTemporaryDir>

// Checks that track diagrams survive the way from file to model and back. Qt Test runs each test
// slot between init() and cleanup(), so each starts with a new application, new scripted dialogs
// and an empty temporary folder. The tests either build a diagram with Setzen() or read one with
// Laden(), which hands it to the application's collection, then compare the model, the written
// lines or the dialogs asked for. A diagram that is to be read a second time must first leave the
// collection through Entfernen(), because a key already stored is refused. Samples come from the
// source tree and are only read; what a test writes goes to the temporary folder.
class tst_Gleisbilddatei : public QObject
{
    Q_OBJECT

private:
    // Owns the application and with it the diagrams that Laden() stores. Pointers the tests hold
    // into a diagram end with Entfernen() or with cleanup().
    std::unique_ptr<clsTestAnwendung> m_app;
    // Records each dialog in Anfragen and gives the answers queued beforehand, so no test waits
    // for a user. An empty Anfragen is the proof that nothing was asked or reported.
    std::unique_ptr<clsSkriptDialoge> m_dialoge;
    std::unique_ptr<QTemporaryDir> m_ordner;

    static QString Beispiel(const char* name)
    {
        return QStringLiteral(RALVENTO_QUELLORDNER "/tests/daten/") + QLatin1String(name);
    }
    QString Pfad(const char* name) const { return m_ordner->filePath(QLatin1String(name)); }
    // A file that cannot be opened gives the same empty bytes as an empty file, so the tests check
    // the result of Speichern() before they compare contents.
    static QByteArray Inhalt(const QString& pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Splits at LF and takes one CR off each line, so expected lines can be written without line
    // ends. "a\r\nb\r\n" splits into three pieces, the last one empty; that one is dropped and two
    // lines remain. Only this last piece goes, so an empty line inside the file still counts.
    // Index 0 is the header, 1 the count line, 2 the first element line.
    static QList<QByteArray> Zeilen(const QString& pfad)
    {
        QList<QByteArray> z = Inhalt(pfad).split('\n');
        for (QByteArray& zeile : z) {
            if (zeile.endsWith('\r'))
                zeile.chop(1);
        }
        if (!z.isEmpty() && z.last().isEmpty())
            z.removeLast();
        return z;
    }
    // WriteOnly empties an existing file first. A failing QVERIFY leaves only this helper, not the
    // test that called it; the test is then marked as failed but runs on.
    static void Schreiben(const QString& pfad, const QByteArray& bytes)
    {
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Reads a file into a new diagram and puts it into the collection as the
    // project loader does.
    clsGleisbild* Laden(const QString& pfad, bool* ok = nullptr)
    {
        auto gb = std::make_unique<clsGleisbild>();
        const bool gelesen = gb->Laden(pfad);
        if (ok)
            *ok = gelesen;
        // The key decides whether there is a diagram to keep, not the result of reading. A file
        // that fails part of the way can leave a diagram with a key: it is stored and returned
        // while ok is false. Without a key the new diagram is destroyed here and the caller gets
        // null.
        if (gb->Key().isEmpty())
            return nullptr;
        QString key;
        // The collection takes ownership; the returned pointer is valid until Entfernen(). Null
        // also comes back when Add() refuses the key.
        return (*m_app)->Gleisbilder()->Add(key, false, std::move(gb));
    }
    void Entfernen(clsGleisbild* gb) { (*m_app)->Gleisbilder()->Remove(gb->Key()); }
    clsElemente* Setzen(clsGleisbild* gb, qint16 typ, qint16 x, qint16 y)
    {
        // The key is made from the cell, three digits each for x and y: cell 3,2 gives "E003002".
        // The tests look elements up by this same form.
        QString key = colElemente::Schluessel(x, y);
        return gb->Elemente()->Add(key, typ, x, y, gb);
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<clsTestAnwendung>();
        m_dialoge = std::make_unique<clsSkriptDialoge>();
        m_ordner = std::make_unique<QTemporaryDir>();
        // The samples refer to this type and this train by key. Both must exist before a diagram
        // is read, or the box stays without its train and the station rule without its new type,
        // as boxMitUnbekanntemZug() shows.
        clsZugTyp* ic = m_app->NeuerZugTyp(QStringLiteral("IC"));
        m_app->NeuerZug(QStringLiteral("ZN1"), ic, 4711);
    }
    void cleanup()
    {
        // The application goes first, while the scripted dialogs and the folder still exist. The
        // clock is released last, when no application is left.
        m_app.reset();
        m_dialoge.reset();
        m_ordner.reset();
        clsUhr::Freigeben();
    }

    // Pins the exact text of the smallest useful file: header with name and number, count line,
    // element line, then the record of the switch. Saving to a given path asks nothing and makes
    // that path the diagram's own.
    void beispielZeilen()
    {
        clsGleisbild* gb = m_app->NeuesGleisbild(1215304012, QStringLiteral("Gleisbild1"));
        Setzen(gb, 5, 3, 2);
        QVERIFY(gb->Speichern(Pfad("neu.rgx")));
        QCOMPARE(Zeilen(Pfad("neu.rgx")),
                 (QList<QByteArray>{"\"Version 1.1\",\"Gleisbild1\",1215304012", "1,0,0,0",
                                    "\"E003002\",5,3,2,#FALSE#,0,#FALSE#,0",
                                    "0,#FALSE#,#FALSE#,#FALSE#,#FALSE#,\"\",0,0,-1,0"}));
        QCOMPARE(gb->Pfad(), Pfad("neu.rgx"));
        QVERIFY(m_dialoge->Anfragen.isEmpty());
    }

    // Reads a sample that holds each kind of record and compares the fields one by one. The byte
    // comparison in rundreise() would not notice two fields swapped both in reading and in
    // writing; these checks do.
    void aktuellesFormatGanzGelesen()
    {
        bool ok = false;
        clsGleisbild* gb = Laden(Beispiel("gleisbild_11.rgx"), &ok);
        QVERIFY(ok && gb);
        QVERIFY2(m_dialoge->Anfragen.isEmpty(), qPrintable(m_dialoge->Meldungen().join(QLatin1Char('|'))));
        QCOMPARE(gb->Key(), QStringLiteral("GB1215304012"));
        QCOMPARE(gb->Caption(), QStringLiteral("Gleisbild1"));
        QCOMPARE(gb->Hintergrundfarbe(), 8421504);
        QCOMPARE(gb->Interface(), qint16(3));
        QCOMPARE(gb->Elemente()->Count(), 19);
        QCOMPARE(gb->maxX(), 22);
        QCOMPARE(gb->maxY(), 8);
        colElemente* el = gb->Elemente();

        // Symbol 0 at cell 0,0 with both drives, and the groups after it.
        clsElemente* dreiweg = el->Item("E000000");
        QVERIFY(dreiweg && dreiweg->Typ() == 0);
        QCOMPARE(dreiweg->Weicheninfo1()->Adresse(), qint16(21));
        QVERIFY(dreiweg->Weicheninfo1()->Stellung() && dreiweg->Weicheninfo1()->SollStellung());
        // The second drive has its own address, device and name. The values differ from those of
        // the first drive (22 against 21), so a mix-up of the two records shows.
        clsWeicheninfo* w2 = dreiweg->Weicheninfo2();
        QCOMPARE(w2->Adresse(), qint16(22));
        QVERIFY(w2->Tausche() && w2->Vorzug() && w2->Grundstellung());
        QCOMPARE(w2->Namen(), QStringLiteral("W21b"));
        QCOMPARE(w2->InterfaceNr(), qint16(3));
        QCOMPARE(w2->Schaltdauer(), qint16(5));
        QCOMPARE(w2->NachAufloesenStellung(), qint16(1));
        QCOMPARE(el->Item("E001000")->Weicheninfo1()->Namen(), QStringLiteral("DKW 1"));
        QCOMPARE(el->Item("E002000")->Weicheninfo1()->Adresse(), qint16(24));

        clsSignalinfo* haupt = el->Item("E005007")->Signalinfo();
        clsSignalinfo* vor = el->Item("E005008")->Signalinfo();
        // The link must hold in both directions and point at the very objects of this diagram,
        // hence the comparison of pointers instead of keys.
        QCOMPARE(haupt->HVParnter(), vor);
        QCOMPARE(vor->HVParnter(), haupt);
        // Stored at proceed, read at stop: no route comes with it (the
        // file keeps its aspect, see rundreise).
        QCOMPARE(haupt->Stellung(), qint16(0));
        QVERIFY(!haupt->Tausche1() && haupt->Tausche2());
        QCOMPARE(haupt->Signaltyp(), qint16(2));
        QCOMPARE(haupt->InterfaceNr(), qint16(2));
        QCOMPARE(haupt->SignalArt(), qint16(1));
        QCOMPARE(haupt->Schaltdauer(), qint16(7));
        QCOMPARE(haupt->Lichtsignalbild(), qint16(4));
        QVERIFY(haupt->GgenRiSperre());
        QCOMPARE(haupt->DWeg(), qint16(3));
        clsKontakt* hk = el->Item("E005007")->Kontakt();
        QCOMPARE(hk->Modul(), qint16(1));
        QCOMPARE(hk->KontaktNr(), qint16(3));
        QCOMPARE(hk->FunktionRU(), 111);
        QCOMPARE(hk->InterfaceNr(), qint16(2));
        QCOMPARE(hk->Automatikmodus(), qint16(1));

        clsVerkuepfen* link = el->Item("E008001")->Verkuepfen();
        QCOMPARE(link->GegenID(), 1215304013);
        QCOMPARE(link->x(), qint16(4));
        QCOMPARE(link->y(), qint16(6));
        QCOMPARE(link->Richtung(), qint16(2));

        clsElemente* boxElement = el->Item("E010004");
        clsZugbox* box = boxElement->ZugBox();
        QCOMPARE(boxElement->UeGrenze(), qint16(2));
        QCOMPARE(box->AusfahrtLO(), qint16(202));
        QCOMPARE(box->AusRUEntscheid(), QStringLiteral("Südwest"));
        QCOMPARE(box->Namen(), QStringLiteral("Gleis 1"));
        QCOMPARE(box->Automatikmodus(), qint16(1));
        QCOMPARE(box->Gleislaenge(), qint16(12));
        QVERIFY(box->Zug());
        QCOMPARE(box->Zug()->Key(), QStringLiteral("ZN1"));
        // The file only names the train by its key. Reading must find the train in the application
        // and also set the way back from the train to its box.
        QCOMPARE(box->Zug()->ZugBox(), box);
        QCOMPARE(box->AusFahrwege()->Count(), 2);
        clsAusFahrweg* r1 = box->AusFahrwege()->Item("R1");
        QCOMPARE(r1->Bedingung(), qint16(1));
        QCOMPARE(r1->Kriterium(), QStringLiteral("ZIC"));
        // A route names its target by diagram key and element key. The keys are kept even where
        // the target cannot be found, so the route is not lost when its diagram is absent.
        QCOMPARE(r1->GBKey(), QStringLiteral("GB1215304013"));
        QCOMPARE(r1->ElementKEy(), QStringLiteral("E002002"));
        QVERIFY(!r1->Funktion());
        QVERIFY(!r1->ZielElement()); // its diagram is not loaded
        QCOMPARE(r1->FunktionZwei()->FunktionID(), qint16(202));
        clsAusFahrweg* r2 = box->AusFahrwege()->Item("R2");
        QCOMPARE(r2->Funktion()->FunktionID(), qint16(201));
        QCOMPARE(r2->ElementKey2(), QStringLiteral("E012004"));
        // Here the second target lies on the diagram just read, so the key "E012004" is resolved
        // to the element itself, unlike the target of R1.
        QCOMPARE(r2->ZielElmentZwei(), el->Item("E012004"));
        QVERIFY(box->AusFwLO() && box->AusFwRu());
        QCOMPARE(box->Sperrliste()->Count(), 2);
        // The sign of the lock field becomes -1 and its amount the number of entries, so two
        // entries with a reservation stand as -2 in the record; see boxSperrwert().
        QCOMPARE(box->ResSperr(), qint16(-1));
        QCOMPARE(box->Sperrliste()->Item("4711")->Bedingung(), qint16(2));
        clsKontakt* bk = boxElement->Kontakt();
        QCOMPARE(bk->FunktionLO(), -1);
        QCOMPARE(bk->EntscheidLO(), QStringLiteral("EB0101"));
        QCOMPARE(bk->FunktionRU(), 120);

        clsTextfeld* text = el->Item("E020001")->Textfeld();
        // The caption contains a dash and a half sign, both outside ASCII. Decoding the file with
        // the wrong character set would show here.
        QCOMPARE(text->Caption(), QStringLiteral("Bahnhof Nord – Gleis ½"));
        QCOMPARE(text->Fontname(), QStringLiteral("Arial"));
        QCOMPARE(text->Groesse(), 12.5f);
        QVERIFY(text->Fett() && !text->Kursiv() && text->Unterstrichen() && text->Rahmen());
        QCOMPARE(text->Textfarbe(), 255);
        QCOMPARE(text->Erweiterungen(), qint16(2));

        clsBahnhof* bf = el->Item("E012003")->Bahnhof();
        // The station key is the diagram key followed by the element key, "GB1215304012" and
        // "E012003". The station must also be in the application's list under this key, as the
        // same object.
        QCOMPARE(bf->Key(), QStringLiteral("GB1215304012E012003"));
        QCOMPARE((*m_app)->Bahnhofsverwaltung()->Bahnhoefe()->Item(bf->Key()), bf);
        QCOMPARE(bf->Bezeichnung(), QStringLiteral("Nordstadt"));
        QCOMPARE(bf->Kuerzel(), QStringLiteral("NS"));
        clsBahnhofsgleis* g1 = bf->Bahnhofsgleise()->Item("G1");
        // Reading a station track keeps the two keys of its box but does not link the box,
        // although it lies on this diagram. The rule R1 below does get its box linked while
        // reading.
        QVERIFY(g1->BinBfGleis() && !g1->ZugBox());
        QCOMPARE(g1->ZugBoxKey(), QStringLiteral("E010004"));
        QCOMPARE(g1->GleisBildKey(), QStringLiteral("GB1215304012"));
        QCOMPARE(bf->EinfahrGleise()->Item("G2")->GleisBildKey(), QStringLiteral("GB1215304099"));
        clsBFZug* regel = bf->BFZuege()->Item("R1");
        QCOMPARE(regel->Auftenthaltszeit(), qint16(60));
        QCOMPARE(regel->BhfZugbox(), box); // on this diagram, read before the station
        // The entry box belongs to a diagram that is not loaded: the pointer stays null and the
        // element key is kept for a later save.
        QVERIFY(!regel->Einfahrzugbox());
        QCOMPARE(regel->EinfahrElementKey(), QStringLiteral("E030030"));
        QCOMPARE(regel->NeuZugNummer(), 4711);
        QCOMPARE(regel->ZugFunktion(), qint16(1));
        QCOMPARE(regel->ZugnummerAendern(), qint16(2));
        QCOMPARE(regel->NeuZugTyp()->Kuerzel(), QStringLiteral("IC"));
        QCOMPARE(regel->ParentClass(), bf);
        clsSperrZug* abh = regel->KZuege()->Item("K1");
        QCOMPARE(abh->Bedingung(), qint16(1));
        QCOMPARE(abh->Richtung(), QStringLiteral("ALLE"));
        QVERIFY(abh->SchonImBf());
        QCOMPARE(abh->WarteZeit(), 300);
        QCOMPARE(abh->ParentClass(), regel);

        QCOMPARE(el->Item("E002005")->Status(), qint16(7));
        QCOMPARE(el->Item("E002005")->Kontakt()->SpeedRU(), qint16(60));
        QCOMPARE(el->Item("E003005")->UeGrenze(), qint16(-1));
        QVERIFY(!el->Item("E004005")->Kontakt());
        // Blocking is a matter of running operation: whatever the file holds, no element may come
        // out of reading blocked.
        for (const clsElemente* e : *el)
            QVERIFY(!e->Blockiert());
    }

    // Reading must also enter the addresses with the switching control and the contacts with the
    // feedback list. Art() gives the kind of entry for an address and element: 1 and 2 are the
    // first and second drive of a switch, 3 and 4 the first and second address of a signal. The
    // three-way switch thus appears twice, with 21 as kind 1 and 22 as kind 2.
    void geleseneElementeTragenSichEin()
    {
        clsGleisbild* gb = Laden(Beispiel("gleisbild_11.rgx"));
        QVERIFY(gb);
        clsTestWeichensteuerung* w = m_app->Weichen();
        const QString k = gb->Key();
        QCOMPARE(w->Art(12, k + "E003002"), 1);
        QCOMPARE(w->Art(21, k + "E000000"), 1);
        QCOMPARE(w->Art(22, k + "E000000"), 2);
        QCOMPARE(w->Art(23, k + "E001000"), 1);
        QCOMPARE(w->Art(24, k + "E002000"), 1);
        QCOMPARE(w->Art(30, k + "E005007"), 3);
        QCOMPARE(w->Art(31, k + "E005007"), 4);
        QCOMPARE(w->Art(32, k + "E005008"), 3);
        for (const Registrierung& r : w->Aufrufe) {
            // Each recorded call must be an entry, none a removal: reading a diagram into an empty
            // application has nothing to take out.
            QVERIFY(r.eintragen);
            if (r.elementKey.endsWith("E000000") && r.typ == 2)
                QCOMPARE(r.interfaceNr, 3); // the drive's own device
        }
        // Each contact must be bound to exactly one element. The full key with the diagram in
        // front is needed because another diagram may use the same cell.
        QCOMPARE(m_app->Rueckmelder()->Gebunden(3), QStringList{k + "E005007"});
        QCOMPARE(m_app->Rueckmelder()->Gebunden(21), QStringList{k + "E010004"});
        QCOMPARE(m_app->Rueckmelder()->Gebunden(48), QStringList{k + "E002005"});
    }

    void rundreise_data()
    {
        QTest::addColumn<QString>("beispiel");
        QTest::addColumn<bool>("gleicheBytes"); // the sample itself is what the program writes
        QTest::newRow("Version 1.1") << Beispiel("gleisbild_11.rgx") << true;
        // The older file is written back in the current format, with the new header, so its bytes
        // cannot match the sample. Only its model can be compared.
        QTest::newRow("aelteres Format") << Beispiel("gleisbild_10.rgx") << false;
    }
    void rundreise()
    {
        QFETCH(QString, beispiel);
        QFETCH(bool, gleicheBytes);
        bool ok = false;
        clsGleisbild* gb = Laden(beispiel, &ok);
        QVERIFY(ok && gb);
        // The description is text and outlives the diagram, which is removed before the second
        // reading.
        const QStringList modell = GleisbildBeschreibung(gb);
        QVERIFY(gb->Speichern(Pfad("eins.rgx")));
        if (gleicheBytes)
            QCOMPARE(Inhalt(Pfad("eins.rgx")), Inhalt(beispiel));
        QVERIFY(Inhalt(Pfad("eins.rgx")).startsWith("\"Version 1.1\","));
        // Without this the second reading would be refused, since the saved file carries the same
        // diagram number.
        Entfernen(gb);

        clsGleisbild* wieder = Laden(Pfad("eins.rgx"), &ok);
        QVERIFY(ok && wieder);
        QCOMPARE(GleisbildBeschreibung(wieder), modell);
        // The second save must repeat the first byte for byte. For the older format this is the
        // only check on bytes, and it shows that the conversion is finished after one save.
        QVERIFY(wieder->Speichern(Pfad("zwei.rgx")));
        QCOMPARE(Inhalt(Pfad("zwei.rgx")), Inhalt(Pfad("eins.rgx")));
        QVERIFY(m_dialoge->Anfragen.isEmpty());
    }

    // Pins what the model holds after reading the older format. A changed default would silently
    // alter old diagrams on their next save, so the values are checked one by one: -1 for the
    // switch's position after release, 0 for the signal's DWeg, empty lists for the box.
    void aelteresFormat()
    {
        clsGleisbild* gb = Laden(Beispiel("gleisbild_10.rgx"));
        QVERIFY(gb);
        QCOMPARE(gb->Caption(), QStringLiteral("Altbestand"));
        QCOMPARE(gb->Elemente()->Count(), 8);
        colElemente* el = gb->Elemente();
        clsWeicheninfo* w = el->Item("E003002")->Weicheninfo1();
        QCOMPARE(w->NachAufloesenStellung(), qint16(-1));
        QVERIFY(w->Stellung() && w->SollStellung());
        clsSignalinfo* s = el->Item("E005007")->Signalinfo();
        QVERIFY(!s->HVKombination() && !s->GgenRiSperre() && !s->HVParnter());
        QCOMPARE(s->DWeg(), qint16(0));
        QCOMPARE(el->Item("E005007")->Kontakt()->FunktionRU(), 111);
        QCOMPARE(el->Item("E008001")->Verkuepfen()->Richtung(), qint16(0));
        clsZugbox* box = el->Item("E010004")->ZugBox();
        QCOMPARE(box->AusFahrwege()->Count(), 0);
        QCOMPARE(box->Sperrliste()->Count(), 0);
        QCOMPARE(box->ResSperr(), qint16(0));
        QVERIFY(!box->Zug());
        QCOMPARE(el->Item("E010004")->Kontakt()->KontaktNr(), qint16(5));
        QCOMPARE(el->Item("E020001")->Textfeld()->Caption(), QStringLiteral("Alt"));
        // A signal saved without a contact gets the one a new signal gets.
        clsElemente* ohne = el->Item("E001001");
        QVERIFY(ohne->MitKontakt() && ohne->Kontakt());
        QCOMPARE(ohne->Kontakt()->FunktionRU(), 111);
        QCOMPARE(ohne->Kontakt()->PClass(), ohne);
        for (const clsElemente* e : *el)
            QCOMPARE(e->UeGrenze(), qint16(0));
    }

    // Type 0 at cell 0,0 has zero for type, x and y alike. None of these zeros may be taken for
    // "no element", neither in writing nor in reading.
    void dreiwegWeicheUndZelleNull()
    {
        clsGleisbild* gb = m_app->NeuesGleisbild(1215304020, QStringLiteral("Ecke"));
        Setzen(gb, 0, 0, 0)->Weicheninfo2()->setNamen(QStringLiteral("rechts"));
        Setzen(gb, 16, 1, 0);
        Setzen(gb, 5, 0, 1)->Weicheninfo1()->setAdresse(7);
        gb->Anzeigen();
        const QStringList modell = GleisbildBeschreibung(gb);
        QVERIFY(gb->Speichern(Pfad("ecke.rgx")));
        // The count covers the groups in the file and not the calls made above: three calls of
        // Setzen(), four groups.
        QCOMPARE(Zeilen(Pfad("ecke.rgx")).at(1), QByteArray("4,0,0,0"));
        Entfernen(gb);

        clsGleisbild* wieder = Laden(Pfad("ecke.rgx"));
        QVERIFY(wieder);
        QCOMPARE(GleisbildBeschreibung(wieder), modell);
        QCOMPARE(wieder->Elemente()->Item("E000000")->Weicheninfo2()->Namen(), QStringLiteral("rechts"));
        QVERIFY(m_dialoge->Anfragen.isEmpty());
    }

    // Pairing while reading depends on the flag of the signal read second, because the first finds
    // no partner yet. With the flag only on the second the two are linked; with it only on the
    // first they stay apart.
    void signalpaarBeimLaden_data()
    {
        QTest::addColumn<bool>("hauptZuerst");
        QTest::addColumn<bool>("hauptKombi");
        QTest::addColumn<bool>("vorKombi");
        QTest::addColumn<bool>("gepaart");
        QTest::newRow("beide gesetzt, Haupt zuerst") << true << true << true << true;
        QTest::newRow("beide gesetzt, Vor zuerst") << false << true << true << true;
        QTest::newRow("nur das zweite") << true << false << true << true;
        QTest::newRow("nur das erste") << true << true << false << false;
    }
    void signalpaarBeimLaden()
    {
        QFETCH(bool, hauptZuerst);
        QFETCH(bool, hauptKombi);
        QFETCH(bool, vorKombi);
        QFETCH(bool, gepaart);
        clsGleisbild* gb = m_app->NeuesGleisbild(1215304021, QStringLiteral("Paar"));
        clsElemente *haupt = nullptr, *vor = nullptr;
        // The order of creation decides which of the two comes first in the saved file, and so
        // which one is read second.
        if (hauptZuerst) {
            haupt = Setzen(gb, 128, 5, 7);
            vor = Setzen(gb, 136, 5, 8);
        } else {
            vor = Setzen(gb, 136, 5, 8);
            haupt = Setzen(gb, 128, 5, 7);
        }
        // The flags are set after both signals stand, so that each row saves exactly its own
        // combination whatever placing them has set.
        haupt->Signalinfo()->setHVKombination(hauptKombi);
        vor->Signalinfo()->setHVKombination(vorKombi);
        QVERIFY(gb->Speichern(Pfad("paar.rgx")));
        Entfernen(gb);

        clsGleisbild* wieder = Laden(Pfad("paar.rgx"));
        clsSignalinfo* h = wieder->Elemente()->Item("E005007")->Signalinfo();
        clsSignalinfo* v = wieder->Elemente()->Item("E005008")->Signalinfo();
        QCOMPARE(h->HVParnter() == v, gepaart);
        QCOMPARE(v->HVParnter() == h, gepaart);
    }

    // One field of the box record holds two things: its amount is the number of lock lines that
    // follow, its sign tells reserved from locked. With three entries, -1 gives "-3" and 1 gives
    // "3". The value 0 writes "0" and no lock lines.
    void boxSperrwert_data()
    {
        QTest::addColumn<int>("resSperr");
        QTest::addColumn<QByteArray>("feld11");
        QTest::addColumn<int>("sperrzeilen");
        QTest::newRow("reserviert") << -1 << QByteArray("-3") << 3;
        QTest::newRow("gesperrt") << 1 << QByteArray("3") << 3;
        QTest::newRow("keine Regelung") << 0 << QByteArray("0") << 0;
    }
    void boxSperrwert()
    {
        QFETCH(int, resSperr);
        QFETCH(QByteArray, feld11);
        QFETCH(int, sperrzeilen);
        clsGleisbild* gb = m_app->NeuesGleisbild(1215304022, QStringLiteral("Box"));
        clsZugbox* box = Setzen(gb, 114, 1, 1)->ZugBox();
        box->Sperrliste()->Add(QStringLiteral("T1"))->setKriterium(QStringLiteral("T1"));
        box->Sperrliste()->Add(QStringLiteral("IC"))->setBedingung(1);
        box->Sperrliste()->Add(QStringLiteral("4711"))->setBedingung(2);
        box->setResSperr(qint16(resSperr));
        QVERIFY(gb->Speichern(Pfad("box.rgx")));
        const QList<QByteArray> z = Zeilen(Pfad("box.rgx"));
        // Line index 3 is the box record, after header, count line and element line. Ten fields
        // stand before the lock value, which is the eleventh.
        QCOMPARE(z.at(3), QByteArray("310,201,\"\",201,\"\",\"\",0,0,\"\",0,") + feld11);
        // Header and count line, element line and box record, the lock lines, one more record of
        // the box, then the two further cells: 10 lines with three locks, 7 with none.
        QCOMPARE(z.size(), 2 + 2 + sperrzeilen + 1 + 2); // box cells 118 and 122 close the file
        Entfernen(gb);

        clsZugbox* wieder = Laden(Pfad("box.rgx"))->Elemente()->Item("E001001")->ZugBox();
        // With the value 0 the three entries stay in the model that was saved but not in the file,
        // so the reloaded box has an empty list.
        QCOMPARE(wieder->Sperrliste()->Count(), sperrzeilen);
        QCOMPARE(int(wieder->ResSperr()), resSperr);
    }

    // A reference that cannot be resolved must not be lost by a mere load and save. The train key
    // is changed to one the application does not know: the box has no train, nobody is asked, and
    // the file written afterwards equals the one read.
    void boxMitUnbekanntemZug()
    {
        QByteArray bytes = Inhalt(Beispiel("gleisbild_11.rgx"));
        bytes.replace("\"ZN1\"", "\"ZN9\"");
        Schreiben(Pfad("fremd.rgx"), bytes);
        clsGleisbild* gb = Laden(Pfad("fremd.rgx"));
        clsZugbox* box = gb->Elemente()->Item("E010004")->ZugBox();
        QVERIFY(!box->Zug());
        QVERIFY(m_dialoge->Anfragen.isEmpty());
        // The record keeps the key it was read with, until the box changes.
        QVERIFY(gb->Speichern(Pfad("wieder.rgx")));
        QCOMPARE(Inhalt(Pfad("wieder.rgx")), bytes);
        // The train is already null at this point. It is the call itself that counts as a change
        // and drops the kept key.
        box->setZug(nullptr);
        QVERIFY(gb->Speichern(Pfad("leer.rgx")));
        QVERIFY(!Inhalt(Pfad("leer.rgx")).contains("\"ZN9\""));
        // Likewise the new train type of a station rule.
        QByteArray ohneTyp = Inhalt(Beispiel("gleisbild_11.rgx"));
        // "ZIC" occurs in several records of the sample. The seven zeros behind it pick out the
        // rule's new train type, so the other criteria stay as they are.
        ohneTyp.replace("\"ZIC\",0,0,0,0,0,0,0", "\"ZXY\",0,0,0,0,0,0,0");
        Schreiben(Pfad("typ.rgx"), ohneTyp);
        // Both files carry the same diagram number, so the first diagram must go before the second
        // is read. The pointer to its box is not used after this.
        Entfernen(gb);
        clsGleisbild* mitTyp = Laden(Pfad("typ.rgx"));
        QVERIFY(!mitTyp->Elemente()->Item("E012003")->Bahnhof()->BFZuege()->Item("R1")->NeuZugTyp());
        QVERIFY(mitTyp->Speichern(Pfad("typ2.rgx")));
        QVERIFY(Inhalt(Pfad("typ2.rgx")).contains("\"ZXY\",0,0,0,0,0,0,0"));
    }

    // A station without tracks or rules still takes two lines: one with its own version mark and
    // key, one with six zeros. The next cell's element line must follow directly, or a reader
    // would lose its place.
    void neuerBahnhofSchreibtZweiZeilen()
    {
        clsGleisbild* gb = m_app->NeuesGleisbild(1215304023, QStringLiteral("Bf"));
        Setzen(gb, 332, 12, 3);
        QVERIFY(gb->Speichern(Pfad("bf.rgx")));
        const QList<QByteArray> z = Zeilen(Pfad("bf.rgx"));
        QCOMPARE(z.at(3), QByteArray("\"Version 1.1\",\"GB1215304023E012003\",\"\",\"\",0,0,0,0,0"));
        QCOMPARE(z.at(4), QByteArray("0,0,0,0,0,0"));
        QCOMPARE(z.at(5), QByteArray("\"E013003\",333,13,3,#FALSE#,0,#FALSE#,0"));
    }

    // Covers the three ways a box reference reaches the file: from a box linked by hand (G1), from
    // keys whose diagram is not loaded (G2 and the rule's entry box), and from a box linked while
    // reading (the rule's station box).
    void bahnhofBehaeltUnverbundeneSchluessel()
    {
        clsGleisbild* gb = Laden(Beispiel("gleisbild_11.rgx"));
        clsBahnhof* bf = gb->Elemente()->Item("E012003")->Bahnhof();
        // The station track's box is linked now and erased before saving.
        clsBahnhofsgleis* g1 = bf->Bahnhofsgleise()->Item("G1");
        g1->setZugBox(gb->Elemente()->Item("E010004")->ZugBox());
        QCOMPARE(g1->BoxElementKey(), QStringLiteral("E010004"));
        QVERIFY(gb->Speichern(Pfad("bf.rgx")));
        const QList<QByteArray> z = Zeilen(Pfad("bf.rgx"));
        QVERIFY(z.contains("\"G1\",\"E010004\",\"GB1215304012\",0,0,0"));
        QVERIFY(z.contains("\"G2\",\"E030030\",\"GB1215304099\",0,0,0"));
        QVERIFY(z.contains("\"R1\",60,\"ZIC\",\"E030030\",\"GB1215304099\",\"E010004\",\"GB1215304012\""));
        QVERIFY(z.contains("1,0,\"ZIC\",\"ALLE\",#TRUE#,300,0,0,0,0"));

        // A rule whose box is chosen anew writes the new box's keys.
        bf->BFZuege()->Item("R1")->setEinfahrzugbox(nullptr);
        // The pointer was null before the call too. Setting it, even to null, discards the key
        // "E030030" kept from the file, as setZug() does for a box.
        QCOMPARE(bf->BFZuege()->Item("R1")->EinfahrElementKey(), QString());
    }

    // With true as second argument Speichern() asks for a file even when a path is given or known;
    // the given path is only the suggestion in the dialog.
    void speichernUnterFragtImmer()
    {
        clsGleisbild* gb = m_app->NeuesGleisbild(1215304024, QStringLiteral("Dialog"));
        Setzen(gb, 24, 1, 1);
        QVERIFY(gb->Speichern(Pfad("alt.rgx")));
        const QByteArray alt = Inhalt(Pfad("alt.rgx"));
        // Makes the diagram differ from the saved file. A write to the old path would change its
        // bytes and be noticed in the comparisons below.
        Setzen(gb, 24, 2, 1);

        // Answers are queued and must be given before the call that asks. An empty name stands for
        // a cancelled dialog, which must leave both file and path unchanged.
        m_dialoge->AntworteDatei(QString()); // cancelled
        QVERIFY(!gb->Speichern(Pfad("alt.rgx"), true));
        QCOMPARE(m_dialoge->Anfragen.size(), 1);
        const clsDialoge::DateiWahl wahl = m_dialoge->Anfragen.at(0).datei;
        QVERIFY(!wahl.oeffnen);
        QCOMPARE(wahl.titel, QStringLiteral("Gleisbilddatei speichern unter"));
        QCOMPARE(wahl.filter, QStringLiteral("Gleisbilddatei *.rgx|*.rgx"));
        QCOMPARE(wahl.endung, QStringLiteral("rgx"));
        QCOMPARE(wahl.dateiname, Pfad("alt.rgx"));
        QCOMPARE(Inhalt(Pfad("alt.rgx")), alt);
        QCOMPARE(gb->Pfad(), Pfad("alt.rgx"));

        m_dialoge->AntworteDatei(Pfad("neu.rgx"));
        QVERIFY(gb->Speichern(QString(), true));
        QCOMPARE(gb->Pfad(), Pfad("neu.rgx"));
        QCOMPARE(Inhalt(Pfad("alt.rgx")), alt);

        // A diagram that has never had a path asks without being told to, and suggests its caption
        // with the ending added: "Ohne" becomes "Ohne.rgx".
        clsGleisbild* ohnePfad = m_app->NeuesGleisbild(1215304025, QStringLiteral("Ohne"));
        m_dialoge->AntworteDatei(QString());
        QVERIFY(!ohnePfad->Speichern());
        QCOMPARE(m_dialoge->Anfragen.last().datei.dateiname, QStringLiteral("Ohne.rgx"));
        QVERIFY(ohnePfad->Pfad().isEmpty());
    }

    // After a cancelled dialog the diagram must still be as new, without key or path, so that the
    // same object can read a file at the next attempt.
    void ladenOhnePfadFragt()
    {
        auto gb = std::make_unique<clsGleisbild>();
        m_dialoge->AntworteDatei(QString());
        QVERIFY(!gb->Laden());
        const clsDialoge::DateiWahl wahl = m_dialoge->Anfragen.at(0).datei;
        QVERIFY(wahl.oeffnen);
        QCOMPARE(wahl.titel, QStringLiteral("Gleisbildatei öffnen"));
        QCOMPARE(wahl.filter, QStringLiteral("Kelm-Gleisbilddatei *.rgx|*.rgx"));
        QVERIFY(gb->Key().isEmpty() && gb->Pfad().isEmpty());

        m_dialoge->AntworteDatei(Beispiel("gleisbild_10.rgx"));
        QVERIFY(gb->Laden());
        QCOMPARE(gb->Pfad(), Beispiel("gleisbild_10.rgx"));
        QCOMPARE(gb->Key(), QStringLiteral("GB1010101010"));
    }

    // The two cases are reported differently: a missing folder brings a message with the path, a
    // missing file in an existing folder only sets Ladefehler() and leaves the reaction to the
    // caller.
    void fehlenderOrdnerUndFehlendeDatei()
    {
        auto gb = std::make_unique<clsGleisbild>();
        const QString weg = Pfad("gibtsnicht/x.rgx");
        QVERIFY(!gb->Laden(weg));
        QCOMPARE(m_dialoge->Meldungen(),
                 QStringList{QStringLiteral("Die Datei kann am angegebenen Ort nicht gefunden werden!\n\nPfad: ") + weg
                             + QStringLiteral("\n\nBitte die gewünschte Datei von über Datei|Laden ... einfügen!")});
        QVERIFY(gb->Pfad().isEmpty());

        QVERIFY(!gb->Laden(Pfad("fehlt.rgx")));
        QCOMPARE(m_dialoge->Meldungen().size(), 1); // no message for a missing file
        QVERIFY(!gb->Ladefehler().isEmpty());
        QVERIFY(gb->Key().isEmpty());
    }

    // A diagram is recognised by the number in its header and not by its path, so a copy under
    // another name is refused as well.
    void gleichesGleisbildZweimal()
    {
        clsGleisbild* erstes = Laden(Beispiel("gleisbild_11.rgx"));
        QVERIFY(erstes);
        QFile::copy(Beispiel("gleisbild_11.rgx"), Pfad("kopie.rgx"));
        // Starts as true so that the check below proves that reading reported the failure.
        bool ok = true;
        QVERIFY(!Laden(Pfad("kopie.rgx"), &ok));
        QVERIFY(!ok);
        QCOMPARE(m_dialoge->Meldungen(), QStringList{QStringLiteral("Sie haben dieses Gleisbild bereits geladen!")});
        QCOMPARE((*m_app)->Gleisbilder()->Count(), 1);
        // The first diagram's elements keep their registrations and station.
        QCOMPARE(m_app->Weichen()->Gebunden(12), QStringList{erstes->Key() + "E003002"});
        QCOMPARE(m_app->Rueckmelder()->Gebunden(21), QStringList{erstes->Key() + "E010004"});
        QVERIFY((*m_app)->Bahnhofsverwaltung()->Bahnhoefe()->Item("GB1215304012E012003"));

        // A prepared diagram with a key already stored is refused too.
        auto doppelt = std::make_unique<clsGleisbild>();
        doppelt->setKey(erstes->Key());
        QString key;
        QVERIFY(!(*m_app)->Gleisbilder()->Add(key, false, std::move(doppelt)));
        QCOMPARE(m_dialoge->Meldungen().size(), 2);
        QCOMPARE((*m_app)->Gleisbilder()->Item(erstes->Key()), erstes);
    }

    // A station record has its own version mark, apart from that of the file. The layout behind an
    // unknown mark cannot be relied on, so reading must stop there instead of taking station lines
    // for elements.
    void unbekannteBahnhofsversionWirdNichtWeitergelesen()
    {
        QByteArray bytes = Inhalt(Beispiel("gleisbild_11.rgx"));
        bytes.replace("\"Version 1.1\",\"GB1215304012E012003\"", "\"Version 1.0\",\"GB1215304012E012003\"");
        Schreiben(Pfad("bf10.rgx"), bytes);
        const int bfZeile = Inhalt(Pfad("bf10.rgx")).left(bytes.indexOf("\"Version 1.0\"")).count('\n') + 1;
        bool ok = true;
        clsGleisbild* gb = Laden(Pfad("bf10.rgx"), &ok);
        // The failure comes after the header, so the diagram has its key and is stored with what
        // was read up to that point.
        QVERIFY(!ok && gb);
        QCOMPARE(m_dialoge->Meldungen().size(), 1);
        // The space after the number keeps a longer number from matching: "Zeile 4 " is not found
        // in "Zeile 40 ".
        QVERIFY2(m_dialoge->Meldungen().at(0).contains(QStringLiteral("Zeile %1 ").arg(bfZeile)),
                 qPrintable(m_dialoge->Meldungen().at(0)));
        clsBahnhof* bf = gb->Elemente()->Item("E012003")->Bahnhof();
        QCOMPARE(bf->Bezeichnung(), QStringLiteral("Nordstadt"));
        QCOMPARE(bf->Bahnhofsgleise()->Count(), 0);
        QVERIFY(!gb->Elemente()->Item("E013003")); // nothing after it is taken as an element
    }
};

// The moc output is included at the end because a class with Q_OBJECT defined in a .cpp file needs
// its generated code in the same translation unit, after the class.
RALVENTO_TEST_MAIN(tst_Gleisbilddatei)
#include "tst_Gleisbilddatei.moc"
