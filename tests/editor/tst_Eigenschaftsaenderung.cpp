// The property editor writing changed cells into the records: every key
// with its conversion, kept through a save and a reload; the positions of
// turnouts and signals, stored and shown but never switched; the signal
// type's position entries; the contact-or-limit question; values refused;
// the contact, train-box and device cells; the mark and the diagram's
// name; a contact dropped from the grid reached by no feedback afterwards.
// Testmarke: asan
#include "Testumgebung.h"

#include "Modellbeschreibung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestBildAnzeige.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsAusFahrweg.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "automation/colAusFahrwege.h"
#include "automation/colRueckmeldungen.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsTextfeld.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "editor/clsEigenBox.h"
#include "editor/clsEigenEdit.h"
#include "editor/clsEigenZelle.h"
#include "editor/colEigenGruppen.h"
#include "editor/colEigenZellen.h"
#include "stations/clsBahnhof.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

namespace {

using Lesen = std::function<QVariant(clsElemente*)>;

// The cells of one group as "key|caption|shown value|entries|ro".
QStringList AenderungGruppe(clsEigenBox* box, const QString& gruppe)
{
    // Cells come in the box's own order, and the callers compare the whole list, so a moved cell
    // fails a test just as a missing or changed one does.
    QStringList zeilen;
    for (const clsEigenZelle* z : *box->Cells()) {
        if (z->Gruppe() != gruppe)
            continue;
        QStringList eintraege;
        for (const clsEigenZelle::Listeneintrag& e : z->Listitems())
            eintraege << QStringLiteral("%1=%2").arg(e.text).arg(e.itemData);
        // An enabled cell leaves the fifth part empty, so its line ends in a bare "|". A cell
        // without entries adds an empty fourth part too: "KontaktModul|Modul|2||" is an editable
        // cell showing 2 with nothing to choose from.
        zeilen << QStringList{z->Key(), z->Caption(), z->Anzeigetext(), eintraege.join(','),
                              z->Enabled() ? QString() : QStringLiteral("ro")}
                      .join('|');
    }
    return zeilen;
}

// The entries of the function lists of a contact and of a box's exits.
QString AenderungFunktionen()
{
    // Entries are joined in list order, so their order is part of the expectation. A stored number
    // that is not among them, such as -1, is shown as the bare number instead of a text.
    return QStringLiteral("[keine Regelung]=0,Halt bei HP0=111,Verz\u00f6gern bei Halt=112,Zughalt=101,"
                          "Reisegeschwindigkeit=103,Richtungswechsel=120,Aufenthalt 15=215,Aufenthalt 30=230,"
                          "Aufenthalt 60=260");
}
QString AenderungAusfahrten()
{
    return QStringLiteral("[keine Regelung]=0,Bestehender Fahrweg=201,Freies Gleis=202");
}

// The question is compared character for character, line breaks and spelling included. Only the
// last line varies, by the property just chosen. The argument is decoded as UTF-8 because both
// possible names contain umlauts.
QString AenderungFrage(const char* auf)
{
    return QStringLiteral("Es kann für eine Element entweder die Eigenschaft \r\n'Rückmeldekontakt'  oder  "
                          "'Überwachungsgreneze'\r\nfestgelegt werden!\r\n\r\nWollen Sie jetzt auf '%1' festlegen?")
        .arg(QString::fromUtf8(auf));
}

}

// Qt Test runs init and cleanup around each data row, so a row starts with a new application, an
// empty diagram "Nord" and no element selected by an earlier row. A typical test sets an element,
// prepares its records, clicks it so that the editor builds its cells, commits a value through
// Aendern and then checks record, cells, dialogs and mark. Records prepared after the click would
// not be in the cells already built.
class tst_Eigenschaftsaenderung : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestAnwendung> m_app;
    // A plain pointer to a diagram inside m_app. It has to be nulled whenever that diagram goes,
    // which happens in cleanup and, earlier, in jederSchluessel.
    clsGleisbild* m_gb = nullptr;

    clsEigenEdit* Editor() const { return m_app->Anwendung()->EigenEdit(); }
    clsEigenBox* Box() const { return Editor()->prbEigen(); }
    // Gives null when the box has no cell with this key, and several tests rely on that to show
    // that a cell is absent. The key is decoded as UTF-8 because keys such as "ÜGrenze" hold
    // umlauts. Tests look cells up again after a change instead of keeping the pointer, since a
    // commit can add and remove cells.
    clsEigenZelle* Zelle(const char* key) const { return Box()->Cells()->Item(QString::fromUtf8(key)); }
    clsElemente* Setzen(qint16 typ, qint16 x, qint16 y) const
    {
        // The key is derived from the coordinates, so a test with several elements has to give
        // each its own cell of the grid.
        QString key = colElemente::Schluessel(x, y);
        return m_gb->Elemente()->Add(key, typ, x, y, m_gb);
    }
    // Clicking an occupied cell makes its element the editor's element and fills the box with its
    // cells; clicking an empty one leaves no element shown, so that only the diagram's own name
    // can be edited.
    void Klick(int x, int y) const { m_gb->Click(qint16(x), qint16(y), 0, 1); }
    // The user's commit to the cell; a key without a cell goes to the
    // editor as the window would hand it.
    void Aendern(const QString& key, const QVariant& wert) const
    {
        // The normal way runs through the cell, which makes the box emit Change once for a changed
        // value. The direct way is needed for keys whose cell is not shown, for instance
        // "Stellinterface" while no second device exists.
        if (clsEigenZelle* z = Box()->Cells()->Item(key))
            z->Uebernehmen(wert);
        else
            Editor()->Aenderungen(key, wert);
    }
    void Geraet(qint32 nr, const QString& name, bool standard) const
    {
        // The list key and the index are made from the same number, which is also the number the
        // interface fields of turnouts, signals and contacts store.
        clsGeraet* g = (*m_app)->Senden()->Geraete()->Add(colGeraete::SchluesselVon(nr));
        g->setIndex(nr);
        g->setBezeichnung(name);
        g->setDefaultgeraet(standard);
    }

private Q_SLOTS:
    void init()
    {
        // The grid size is static and outlives m_app, so a new application alone would not reset
        // it. It is set before the application and the diagram are created.
        modVantrel::RasterX = modVantrel::RasterY = 21;
        m_app = std::make_unique<clsTestAnwendung>();
        m_gb = m_app->NeuesGleisbild(1215304012, QStringLiteral("Nord"));
        (*m_app)->setModus(2);
    }
    void cleanup()
    {
        // The diagram pointer came out of this application, so it is cleared together with it and
        // cannot dangle into the next row.
        m_app.reset();
        m_gb = nullptr;
    }

    // Every key writes its field, converted to the field's kind; the
    // diagram file keeps every written field.
    void jederSchluessel()
    {
        QTemporaryDir ordner;
        // Takes the place of the real dialogs while it lives: it records what was asked or
        // reported and hands out the answers queued with Antworte. It has to exist before the
        // first change that could open a dialog.
        clsSkriptDialoge dialoge;
        // One commit and its result: the symbol to set, the key, the value as entered, how to read
        // the written field back, and what should be found there. The entered value is
        // deliberately of varying kind: int, double, bool or text.
        struct Fall
        {
            int typ;
            const char* key;
            QVariant eingabe;
            Lesen lesen;
            QVariant erwartet;
        };
        // Each of these helpers turns a getter into a reader for one sub-record of the element.
        // The getter is captured by value, and the sub-record is fetched only when the reader
        // runs, so the reader sees the state after the commit. The auto parameter lets getters
        // with different return types share one helper.
        const auto w1 = [](auto feld) { return Lesen([feld](clsElemente* e) { return QVariant((e->Weicheninfo1()->*feld)()); }); };
        const auto w2 = [](auto feld) { return Lesen([feld](clsElemente* e) { return QVariant((e->Weicheninfo2()->*feld)()); }); };
        const auto sig = [](auto feld) { return Lesen([feld](clsElemente* e) { return QVariant((e->Signalinfo()->*feld)()); }); };
        const auto kon = [](auto feld) { return Lesen([feld](clsElemente* e) { return QVariant((e->Kontakt()->*feld)()); }); };
        const auto box = [](auto feld) { return Lesen([feld](clsElemente* e) { return QVariant((e->ZugBox()->*feld)()); }); };
        const auto txt = [](auto feld) { return Lesen([feld](clsElemente* e) { return QVariant((e->Textfeld()->*feld)()); }); };
        const auto bf = [](auto feld) { return Lesen([feld](clsElemente* e) { return QVariant((e->Bahnhof()->*feld)()); }); };
        // The rows cover the conversions: " 4 " loses its blanks and gives 4, the double 12.0
        // gives 12, "13,0" is taken as 13 despite the decimal comma, and both 2 and "-1" count as
        // true. "ÜGrenze" turns true into -1. Two rows expect no effect on the field they read:
        // "Stellinterface" on symbol 1 leaves the second drive at 0, and "KontaktEntscheidLO" does
        // not touch the name.
        const std::vector<Fall> faelle{
            {332, "BfName", QStringLiteral("Südheim"), bf(&clsBahnhof::Bezeichnung), QStringLiteral("Südheim")},
            {332, "BfKürzel", QStringLiteral("SHM"), bf(&clsBahnhof::Kuerzel), QStringLiteral("SHM")},
            {332, "BfLänge", QStringLiteral(" 4 "), bf(&clsBahnhof::Laenge), 4},
            {5, "Stellinterface", 3, w1(&clsWeicheninfo::InterfaceNr), 3},
            {130, "Stellinterface", 2, sig(&clsSignalinfo::InterfaceNr), 2},
            {1, "Stellinterface", 4, w2(&clsWeicheninfo::InterfaceNr), 0},
            {115, "Rückinterface", 5, kon(&clsKontakt::InterfaceNr), 5},
            {5, "Adresse", 12.0, w1(&clsWeicheninfo::Adresse), 12},
            {7, "Adresse", QStringLiteral("13,0"), w1(&clsWeicheninfo::Adresse), 13},
            {1, "Adresse2", QStringLiteral("9"), w2(&clsWeicheninfo::Adresse), 9},
            {130, "Adresse", 20, sig(&clsSignalinfo::Adresse1), 20},
            {130, "Adresse2", 21, sig(&clsSignalinfo::Adresse2), 21},
            {5, "Tausche", true, w1(&clsWeicheninfo::Tausche), true},
            {1, "Tausche2", 2, w2(&clsWeicheninfo::Tausche), true},
            {130, "Tausche", QStringLiteral("-1"), sig(&clsSignalinfo::Tausche1), true},
            {137, "Tausche2", true, sig(&clsSignalinfo::Tausche2), true},
            {5, "Schaltdauer", QStringLiteral("250"), w1(&clsWeicheninfo::Schaltdauer), 250},
            {130, "Schaltdauer", 100, sig(&clsSignalinfo::Schaltdauer), 100},
            {1, "Schaltdauer2", 300, w2(&clsWeicheninfo::Schaltdauer), 300},
            {130, "Signalart", 1, sig(&clsSignalinfo::SignalArt), 1},
            {124, "Kontakttyp", 1, kon(&clsKontakt::KontaktTyp), 1},
            {124, "KontaktNummer", QStringLiteral("7"), kon(&clsKontakt::KontaktNr), 7},
            {123, "KontaktModul", 3, kon(&clsKontakt::Modul), 3},
            {128, "KontaktFunctionLO", 101, kon(&clsKontakt::FunktionLO), 101},
            {136, "KontaktFunctionRU", 100000, kon(&clsKontakt::FunktionRU), 100000},
            {124, "ZBEinfahrt", 320, box(&clsZugbox::Einfahrt), 320},
            {124, "ZBAusfahrtLO", 201, box(&clsZugbox::AusfahrtLO), 201},
            {114, "ZBAusfahrtRU", 202, box(&clsZugbox::AusfahrtRU), 202},
            {114, "GleisName", QStringLiteral("Gleis 3"), box(&clsZugbox::Namen), QStringLiteral("Gleis 3")},
            {114, "GleisLänge", 14, box(&clsZugbox::Gleislaenge), 14},
            {124, "AutoMode", 1, box(&clsZugbox::Automatikmodus), 1},
            {114, "ZbÜBereich", 2, Lesen([](clsElemente* e) { return QVariant(e->UeGrenze()); }), 2},
            {5, "Namen", QStringLiteral("W5"), w1(&clsWeicheninfo::Namen), QStringLiteral("W5")},
            {1, "Namen", QStringLiteral("W1"), w1(&clsWeicheninfo::Namen), QStringLiteral("W1")},
            {130, "Namen", QStringLiteral("A1"), sig(&clsSignalinfo::Namen), QStringLiteral("A1")},
            {129, "HV", true, sig(&clsSignalinfo::HVKombination), true},
            {6, "SollStellung", 1, w1(&clsWeicheninfo::NachAufloesenStellung), 1},
            {328, "Text", QStringLiteral("Hbf"), txt(&clsTextfeld::Caption), QStringLiteral("Hbf")},
            {328, "TextRahmen", true, txt(&clsTextfeld::Rahmen), true},
            {328, "TextFarbe", 255, txt(&clsTextfeld::Textfarbe), 255},
            {328, "HintergrundFarbe", 65280, txt(&clsTextfeld::Hintergrundfarbe), 65280},
            {131, "Gegensperre", true, sig(&clsSignalinfo::GgenRiSperre), true},
            {131, "DWeg", 5, sig(&clsSignalinfo::DWeg), 5},
            {37, "VKRichtung", 2, Lesen([](clsElemente* e) { return QVariant(e->Verkuepfen()->Richtung()); }), 2},
            {4, "Stellung", -1, w1(&clsWeicheninfo::Stellung), true},
            {128, "Stellung", 1, sig(&clsSignalinfo::Stellung), 1},
            {24, "MitRückmelder", true, Lesen([](clsElemente* e) { return QVariant(e->MitKontakt()); }), true},
            {26, "ÜGrenze", true, Lesen([](clsElemente* e) { return QVariant(e->UeGrenze()); }), -1},
            {5, "KontaktEntscheidLO", QStringLiteral("EB1"), w1(&clsWeicheninfo::Namen), QString()},
        };
        // Each case gets its own element in column 2, four rows below the one before, so they
        // never share a cell. All stay on the diagram, because the save below has to carry every
        // case's result at once.
        int y = 1;
        for (const Fall& f : faelle) {
            clsElemente* e = Setzen(qint16(f.typ), 2, qint16(y));
            y += 4;
            Klick(e->x(), e->y());
            // Makes sure the click really hit the new element; otherwise the commit would go to
            // the previous one and the failure would point at the wrong cause.
            QCOMPARE(Editor()->Element(), e);
            Aendern(QString::fromUtf8(f.key), f.eingabe);
            // Both sides are compared as text because the getters return narrower types than the
            // expected literals: a qint16 of 12 and an int of 12 both read "12", and a bool reads
            // "true".
            QVERIFY2(f.lesen(e).toString() == f.erwartet.toString(),
                     qPrintable(QStringLiteral("%1 auf %2: %3").arg(f.key).arg(f.typ).arg(f.lesen(e).toString())));
        }
        // The diagram's own name, shown with no element.
        Klick(30, 30);
        // The click just before hit an empty cell, far from column 2, so this change concerns the
        // diagram and not the last element of the loop.
        Aendern(QStringLiteral("FormCaption"), QStringLiteral("Nordbahnhof"));
        QCOMPARE(m_gb->Caption(), QStringLiteral("Nordbahnhof"));
        // No question may have come up either: the track given a contact was not a limit before,
        // and the one made a limit had no contact.
        QVERIFY(dialoge.Anfragen.isEmpty());

        const QString pfad = ordner.filePath(QStringLiteral("nord.rgx"));
        QVERIFY(m_gb->Speichern(pfad));
        // The description is taken before the diagram is removed, since afterwards there is
        // nothing left to describe. It is then adjusted for the values that reading is known to
        // change.
        QStringList gespeichert = GleisbildBeschreibung(m_gb);
        // A station's symbol width is not written: it reads as 3 again. A
        // signal reads at stop (no route is read with it).
        gespeichert.replaceInStrings(QRegularExpression(QStringLiteral("^(Bahnhof .*) 4$")), QStringLiteral("\\1 3"));
        // Sets the number after the first two words of a signal line to 0. This is needed because
        // one case put a signal at position 1, which does not come back from the file.
        gespeichert.replaceInStrings(QRegularExpression(QStringLiteral("^(Signal \\S+ \\S+) \\d+ ")),
                                     QStringLiteral("\\1 0 "));
        (*m_app)->Gleisbilder()->Remove(m_gb->Key());
        // Removing the diagram from the collection ends its use here, so the member must not keep
        // pointing at it for the rest of the test or in cleanup.
        m_gb = nullptr;
        // The file is read into a diagram of its own, outside the application's collection, so
        // nothing of the removed diagram can help the comparison. If reading fails, the recorded
        // messages explain why.
        auto gelesen = std::make_unique<clsGleisbild>();
        QVERIFY2(gelesen->Laden(pfad), qPrintable(dialoge.Meldungen().join('|')));
        // The used size is counted on reading only.
        QCOMPARE(gelesen->Caption(), QStringLiteral("Nordbahnhof"));
        // The first line is left out on both sides, for the reason just given; from the second
        // line on, texts and order must agree.
        QCOMPARE(GleisbildBeschreibung(gelesen.get()).mid(1), gespeichert.mid(1));
        // Guards against a comparison of two nearly empty lists: with 49 cases the description
        // must have at least 50 lines.
        QVERIFY(gespeichert.size() > int(faelle.size()));
    }

    // A three-way turnout's position sets both drives; no position goes
    // to the layout.
    void dreiwegweiche_data()
    {
        // The previous position and the choice use the same numbering. In the expected text the
        // first pair belongs to drive 1 and the second to drive 2, so "0 0 1 1" means drive 1 at
        // rest and drive 2 set, which is right. At most one drive is set at a time.
        QTest::addColumn<int>("vorher");   // 0 straight, 1 left, 2 right
        QTest::addColumn<QVariant>("wahl");
        QTest::addColumn<QString>("antriebe"); // drive 1 and 2: Stellung, SollStellung
        QTest::newRow("gerade → rechts") << 0 << QVariant(2) << "0 0 1 1";
        QTest::newRow("rechts → links") << 2 << QVariant(1) << "1 1 0 0";
        QTest::newRow("links → gerade") << 1 << QVariant(0) << "0 0 0 0";
        // The position given as text must work like the number 2.
        QTest::newRow("Text 2") << 0 << QVariant(QStringLiteral("2")) << "0 0 1 1";
        // A number that is no position changes neither drive, so the start at left, "1 1 0 0",
        // remains as it was.
        QTest::newRow("unbekannt 3") << 1 << QVariant(3) << "1 1 0 0";
    }
    void dreiwegweiche()
    {
        QFETCH(int, vorher);
        QFETCH(QVariant, wahl);
        QFETCH(QString, antriebe);
        // Has to exist before Anzeigen, so that the diagram is shown in a test display whose
        // inverted frame and title can be read back.
        clsTestBildAnzeige::Fabrik fabrik;
        clsElemente* e = Setzen(2, 3, 3);
        // Both drives get an address, so that the empty command log at the end cannot be put down
        // to drives without one.
        e->Weicheninfo1()->setAdresse(10);
        e->Weicheninfo2()->setAdresse(11);
        // Position 1 sets drive 1, position 2 sets drive 2, and 0 sets none. Stellung and
        // SollStellung start out equal, so a later difference could come only from the change.
        e->Weicheninfo1()->setStellung(vorher == 1);
        e->Weicheninfo1()->setSollStellung(vorher == 1);
        e->Weicheninfo2()->setStellung(vorher == 2);
        e->Weicheninfo2()->setSollStellung(vorher == 2);
        m_gb->Anzeigen();
        Klick(3, 3);
        // Emptied after showing and clicking, so that whatever is logged from here on belongs to
        // the change alone.
        m_app->Weichen()->Protokoll->clear();
        m_app->Weichen()->Stellungen.clear();
        Aendern(QStringLiteral("Stellung"), wahl);
        const auto b = [](bool w) { return QString::number(int(w)); };
        QCOMPARE(QStringList({b(e->Weicheninfo1()->Stellung()), b(e->Weicheninfo1()->SollStellung()),
                              b(e->Weicheninfo2()->Stellung()), b(e->Weicheninfo2()->SollStellung())})
                     .join(' '),
                 antriebe);
        QVERIFY(m_app->Weichen()->Protokoll->isEmpty());
        QVERIFY(m_app->Weichen()->Stellungen.isEmpty());
        // Redrawing the turnout must leave its selection frame exactly once, neither lost nor
        // doubled.
        QCOMPARE(m_gb->InvertierteRahmenPixel().size(), 1);
    }

    // A plain turnout: both positions, nothing sent.
    void weichenstellung()
    {
        clsElemente* e = Setzen(5, 3, 3);
        e->Weicheninfo1()->setAdresse(10);
        Klick(3, 3);
        // The value -1 stands for set and 0 for not set. The wanted position follows the stored
        // one in both directions, so the record does not keep a pending switch.
        Aendern(QStringLiteral("Stellung"), -1);
        QVERIFY(e->Weicheninfo1()->Stellung());
        QVERIFY(e->Weicheninfo1()->SollStellung());
        Aendern(QStringLiteral("Stellung"), 0);
        QVERIFY(!e->Weicheninfo1()->Stellung());
        QVERIFY(!e->Weicheninfo1()->SollStellung());
        QVERIFY(m_app->Weichen()->Protokoll->isEmpty());
        QVERIFY(m_app->Weichen()->Stellungen.isEmpty());
    }

    // The signal type decides the entries of "Stellung"; the value of
    // "Stellung" stays, and the signal announces its (unchanged) aspect.
    void signaltyp_data()
    {
        // The symbol tells main signals (128 to 131) from distant signals (136 to 139), and the
        // signal type picks the list within that kind. That is why symbol 128 appears with types
        // 0, 4 and 5. The same number can mean different aspects: 1 is HP1 for type 0 but HP2 for
        // type 1. Main type 5 and distant type 3 leave the list empty.
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("signaltyp");
        QTest::addColumn<QString>("eintraege");
        QTest::newRow("Hauptsignal 0") << 128 << 0 << "HP0 Zughalt=0,HP1 Fahrt=1";
        QTest::newRow("Hauptsignal 1") << 129 << 1 << "HP0 Zughalt=0,HP2 Langsamfahrt=1";
        QTest::newRow("Hauptsignal 2") << 130 << 2 << "HP0 Zughalt=0,HP1 Fahrt=1,HP2 Langsamfahrt=2";
        QTest::newRow("Hauptsignal 3")
            << 131 << 3 << "HP00 Zughalt=0,HP1 Fahrt=1,HP2 Langsamfahrt=2,HP0 SH1 Rangierfahrt=3";
        QTest::newRow("Hauptsignal 4") << 128 << 4 << "Sh0 Fahrverbot=0,Sh1 Fahrverbot aufgehoben=1";
        QTest::newRow("Hauptsignal 5") << 128 << 5 << "";
        QTest::newRow("Vorsignal 0") << 136 << 0 << "VR0 Zughalt erwarten=0,VR1 Fahrt erwarten=1";
        QTest::newRow("Vorsignal 1") << 137 << 1 << "VR0 Zughalt erwarten=0,VR2 Langsamfahrt erwarten=1";
        QTest::newRow("Vorsignal 2")
            << 138 << 2 << "VR0 Zughalt erwarten=0,VR1 Fahrt erwarten=1,VR2 Langsamfahrt erwarten=2";
        QTest::newRow("Vorsignal 3") << 139 << 3 << "";
    }
    void signaltyp()
    {
        QFETCH(int, typ);
        QFETCH(int, signaltyp);
        QFETCH(QString, eintraege);
        clsTestBildAnzeige::Fabrik fabrik;
        clsElemente* e = Setzen(qint16(typ), 3, 3);
        // Position 1 is an entry in each list that is not empty, and the two rows with an empty
        // list show that the value is kept even without a matching entry.
        e->Signalinfo()->setStellung(1);
        m_gb->Anzeigen();
        Klick(3, 3);
        // Listens before the cell is preset, so the single announcement expected below covers the
        // preset and the commit together.
        QSignalSpy stellung(e->Signalinfo(), &clsSignalinfo::SignalStellung);
        // From another type, so that the commit is a change.
        Zelle("Signaltyp")->setValue(signaltyp == 0 ? 1 : 0);
        // Type 0 is committed over a preset 1, and the other types over a preset 0. A value equal
        // to the one already in the cell would not count as a change, and the list would not be
        // rebuilt.
        Aendern(QStringLiteral("Signaltyp"), signaltyp);
        QCOMPARE(e->Signalinfo()->Signaltyp(), qint16(signaltyp));
        QStringList ist;
        for (const clsEigenZelle::Listeneintrag& l : Zelle("Stellung")->Listitems())
            ist << QStringLiteral("%1=%2").arg(l.text).arg(l.itemData);
        QCOMPARE(ist.join(','), eintraege);
        // The cell is fetched again and must still show 1, in step with the record; the new
        // entries must not reset either of them.
        QCOMPARE(Zelle("Stellung")->Value().toInt(), 1);
        QCOMPARE(e->Signalinfo()->Stellung(), qint16(1));
        QCOMPARE(stellung.size(), 1);
        QCOMPARE(m_gb->InvertierteRahmenPixel().size(), 1);
    }

    // Contact or monitoring limit: the question, its answers, the cells.
    void kontaktOderGrenze_data()
    {
        // In the expected text a limit reads "-1 0 0 1 0 0": UeGrenze -1, no contact, only the
        // limit cell ticked, no contact cells. A contact reads "0 1 1 0 1 5": UeGrenze 0, contact
        // present, only its cell ticked, five contact cells. With neither, all six numbers are 0.
        QTest::addColumn<int>("typ");
        QTest::addColumn<bool>("grenze");  // the element starts as a limit
        QTest::addColumn<bool>("kontakt"); // the element starts with a contact
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("wert");
        QTest::addColumn<QString>("antwort"); // "", "Ja", "Nein"
        QTest::addColumn<QString>("frage");   // the question's last line's target, "" for none
        QTest::addColumn<QString>("danach");  // ÜGrenze, MitKontakt, Kontakt, cells ÜGrenze and MitRückmelder, contact cells
        // "Ja" settles on the property just chosen and drops the other one; "Nein" keeps the old
        // property and takes the new tick back. The question arises only when one is ticked while
        // the other is in force, so the rows from "Grenze ohne Kontakt" on expect none.
        QTest::newRow("Grenze, Kontakt, Nein")
            << 24 << true << false << "MitRückmelder" << true << "Nein" << "Rückmeldekontakt" << "-1 0 0 1 0 0";
        QTest::newRow("Grenze, Kontakt, Ja")
            << 24 << true << false << "MitRückmelder" << true << "Ja" << "Rückmeldekontakt" << "0 1 1 0 1 5";
        QTest::newRow("Kontakt, Grenze, Ja")
            << 26 << false << true << "ÜGrenze" << true << "Ja" << "Überwachungsgreneze" << "-1 0 0 1 0 0";
        QTest::newRow("Kontakt, Grenze, Nein")
            << 26 << false << true << "ÜGrenze" << true << "Nein" << "Überwachungsgreneze" << "0 1 1 0 1 5";
        QTest::newRow("Grenze ohne Kontakt") << 28 << false << false << "ÜGrenze" << true << "" << "" << "-1 0 0 1 0 0";
        QTest::newRow("Kontakt ohne Grenze")
            << 29 << false << false << "MitRückmelder" << true << "" << "" << "0 1 1 0 1 5";
        QTest::newRow("Kontakt abwählen") << 30 << false << true << "MitRückmelder" << false << "" << "" << "0 0 0 0 0 0";
        QTest::newRow("Grenze abwählen") << 31 << true << false << "ÜGrenze" << false << "" << "" << "0 0 0 0 0 0";
    }
    void kontaktOderGrenze()
    {
        QFETCH(int, typ);
        QFETCH(bool, grenze);
        QFETCH(bool, kontakt);
        QFETCH(QString, key);
        QFETCH(bool, wert);
        QFETCH(QString, antwort);
        QFETCH(QString, frage);
        QFETCH(QString, danach);
        clsSkriptDialoge dialoge;
        clsTestBildAnzeige::Fabrik fabrik;
        clsElemente* e = Setzen(qint16(typ), 3, 3);
        // The limit is stored as a number, with -1 as the form the tick writes; the contact is
        // switched by a bool. Both are set before the click so that the cells are built from them.
        e->setUeGrenze(grenze ? -1 : 0);
        e->setMitKontakt(kontakt);
        m_gb->Anzeigen();
        Klick(3, 3);
        // The answer has to be queued beforehand, because the question is asked and answered
        // inside the commit. Rows without a question queue nothing.
        if (antwort == "Ja")
            dialoge.Antworte(clsDialoge::Ja);
        else if (antwort == "Nein")
            dialoge.Antworte(clsDialoge::Nein);
        QSignalSpy aenderungen(Box(), &clsEigenBox::Change);
        Aendern(key, wert);
        QCOMPARE(aenderungen.size(), 1); // a cell set back is no second change

        if (frage.isEmpty()) {
            QVERIFY(dialoge.Anfragen.isEmpty());
        } else {
            // The text, the two buttons and the question symbol are all part of the expectation,
            // and there may be only one question for each commit.
            QCOMPARE(dialoge.Anfragen.size(), 1);
            QCOMPARE(dialoge.Anfragen.at(0).text, AenderungFrage(frage.toUtf8().constData()));
            QCOMPARE(dialoge.Anfragen.at(0).knoepfe, clsDialoge::JaNein);
            QCOMPARE(dialoge.Anfragen.at(0).symbol, clsDialoge::Frage);
        }
        // The ticks may hold a bool or a number such as -1, so both are converted to whole numbers
        // first and then reduced to 0 or 1. The conversion reports success separately from the
        // number it delivers.
        qint64 a = 0, b = 0;
        QVERIFY(clsEigenZelle::Zahl(Zelle("ÜGrenze")->Value(), a));
        QVERIFY(clsEigenZelle::Zahl(Zelle("MitRückmelder")->Value(), b));
        int kontaktzellen = 0;
        // Seven keys are looked for, yet a track with a contact yields five: "Rückinterface" needs
        // a second device, which this test does not create, and "ZbÜBereich" belongs to the train
        // boxes.
        for (const char* k : {"Kontakttyp", "KontaktModul", "KontaktNummer", "KontaktFunctionLO", "KontaktFunctionRU",
                              "Rückinterface", "ZbÜBereich"})
            kontaktzellen += Zelle(k) ? 1 : 0;
        const QString ist = QStringLiteral("%1 %2 %3 %4 %5 %6")
                                .arg(e->UeGrenze())
                                .arg(int(e->MitKontakt()))
                                .arg(e->Kontakt() ? 1 : 0)
                                .arg(a != 0 ? 1 : 0)
                                .arg(b != 0 ? 1 : 0)
                                .arg(kontaktzellen);
        QCOMPARE(ist, danach);
        QCOMPARE(m_gb->InvertierteRahmenPixel().size(), 1);
        // The heading stays once the contact cells were shown.
        if (kontakt || danach.endsWith('5'))
            QVERIFY(Box()->Groups()->Exists(QStringLiteral("Kontaktdaten")));
    }

    // A box's monitoring area counts as a limit: a contact asked for later
    // asks the question once.
    void bereichDannKontakt()
    {
        clsSkriptDialoge dialoge;
        clsElemente* e = Setzen(124, 3, 3);
        Klick(3, 3);
        // The monitoring area is stored in the same field as the limit tick of a track, here as 2
        // instead of -1. That shared field is why choosing an area later clashes with asking for a
        // contact.
        Aendern(QStringLiteral("ZbÜBereich"), 2);
        QCOMPARE(e->UeGrenze(), qint16(2));
        dialoge.Antworte(clsDialoge::Ja);
        Editor()->Aenderungen(QStringLiteral("MitRückmelder"), true);
        // The count runs from the start of the test, so it also shows that choosing the area asked
        // nothing, although a box has a contact from the outset.
        QCOMPARE(dialoge.Anfragen.size(), 1);
        QCOMPARE(dialoge.Anfragen.at(0).text, AenderungFrage("Rückmeldekontakt"));
        // After "Ja" the contact wins: the area falls back to 0 and the contact is there.
        QCOMPARE(e->UeGrenze(), qint16(0));
        QVERIFY(e->Kontakt());
        // No cell twice.
        QStringList keys = Box()->Cells()->Schluessel();
        // Empty keys are taken out first, since they may occur more than once. If the set of the
        // remaining keys is as large as their list, no key appears twice.
        keys.removeAll(QString());
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    }

    // Values the field cannot take: the message, the cell set back, the
    // record as before.
    void abgelehnt_data()
    {
        // The last column is the range as the message names it. It differs by field: addresses go
        // from 0 to 32767, modules to 2047, contacts to 16, while the switching time accepts
        // negative numbers as well. The input comes as text or as a number, and both kinds must be
        // refused alike.
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("eingabe");
        QTest::addColumn<QString>("bereich");
        QTest::newRow("Adresse abc") << 5 << "Adresse" << QVariant(QStringLiteral("abc")) << "0 bis 32767";
        QTest::newRow("Adresse 70000") << 5 << "Adresse" << QVariant(QStringLiteral("70000")) << "0 bis 32767";
        QTest::newRow("Adresse -1") << 130 << "Adresse" << QVariant(-1) << "0 bis 32767";
        QTest::newRow("Adresse2 -3") << 1 << "Adresse2" << QVariant(QStringLiteral("-3")) << "0 bis 32767";
        // Module and contact are tested just outside both ends: -1 and 2048 for 0 to 2047, -1 and
        // 17 for 0 to 16.
        QTest::newRow("Modul -1") << 124 << "KontaktModul" << QVariant(QStringLiteral("-1")) << "0 bis 2047";
        QTest::newRow("Modul 2048") << 124 << "KontaktModul" << QVariant(2048) << "0 bis 2047";
        QTest::newRow("Kontakt 17") << 115 << "KontaktNummer" << QVariant(QStringLiteral("17")) << "0 bis 16";
        QTest::newRow("Kontakt -1") << 115 << "KontaktNummer" << QVariant(-1) << "0 bis 16";
        QTest::newRow("Schaltdauer 40000") << 5 << "Schaltdauer" << QVariant(QStringLiteral("40000"))
                                           << "-32768 bis 32767";
        // An empty input is refused and not read as 0.
        QTest::newRow("Gleislänge leer") << 124 << "GleisLänge" << QVariant(QString()) << "0 bis 32767";
        // Not a whole number in range: the old value stays.
        QTest::newRow("Gleislänge -5") << 124 << "GleisLänge" << QVariant(QStringLiteral("-5")) << "0 bis 32767";
        // Fractions are not rounded: "12,7" is refused, while "13,0" is accepted in
        // jederSchluessel because it is a whole number.
        QTest::newRow("Adresse 12,7") << 5 << "Adresse" << QVariant(QStringLiteral("12,7")) << "0 bis 32767";
        QTest::newRow("Signaladresse 12.5") << 130 << "Adresse" << QVariant(12.5) << "0 bis 32767";
        QTest::newRow("Schaltdauer 0,5") << 5 << "Schaltdauer" << QVariant(QStringLiteral("0,5"))
                                         << "-32768 bis 32767";
        QTest::newRow("Funktion 32 Bit") << 128 << "KontaktFunctionLO" << QVariant(QStringLiteral("3000000000"))
                                         << "-2147483648 bis 2147483647";
        // 70000 is a whole number, but it does not fit the 16-bit range named in the message. It
        // must be refused instead of being cut down to a different small number.
        QTest::newRow("Automatikmodus 70000") << 124 << "AutoMode" << QVariant(70000) << "-32768 bis 32767";
        QTest::newRow("Symbolbreite x") << 332 << "BfLänge" << QVariant(QStringLiteral("3x")) << "1 bis 999";
        QTest::newRow("Stellung Text") << 5 << "Stellung" << QVariant(QStringLiteral("links"))
                                       << "-32768 bis 32767";
    }
    void abgelehnt()
    {
        QFETCH(int, typ);
        QFETCH(QString, key);
        QFETCH(QVariant, eingabe);
        QFETCH(QString, bereich);
        clsSkriptDialoge dialoge;
        clsElemente* e = Setzen(qint16(typ), 3, 3);
        // Symbols without a contact, such as the turnout, give null here and skip this. Where
        // there is one, module 2 and contact 5 make feedback number 21, which is looked up further
        // down.
        if (clsKontakt* k = e->Kontakt()) {
            k->setModul(2);
            k->setKontaktNr(5);
        }
        Klick(3, 3);
        // The state before is recorded after the click, because merely showing an element may
        // already write to it, as a contact's default device shows. Differences found later
        // therefore come from the refused commit.
        const QStringList vorher = GleisbildBeschreibung(m_gb);
        const QString gezeigt = Zelle(key.toUtf8().constData())->Anzeigetext();
        // Who is bound to number 21 is recorded too: a refused module or contact must not unbind
        // the contact or move it to another number.
        const QStringList gebunden = m_app->Rueckmelder()->Gebunden(21);
        QSignalSpy aenderungen(Box(), &clsEigenBox::Change);
        Aendern(key, eingabe);
        // One Change for the commit itself; setting the cell back to the old value must not raise
        // a second one.
        QCOMPARE(aenderungen.size(), 1);
        QCOMPARE(dialoge.Meldungen(), QStringList{QStringLiteral("Bitte eine ganze Zahl von %1 eingeben!").arg(bereich)});
        QCOMPARE(Zelle(key.toUtf8().constData())->Anzeigetext(), gezeigt);
        QCOMPARE(GleisbildBeschreibung(m_gb), vorher);
        QCOMPARE(m_app->Rueckmelder()->Gebunden(21), gebunden);
    }

    // The function cells name the side the train comes from, by symbol.
    void seiten_data()
    {
        // LO and RU are two fixed fields of the contact, and the symbol decides which sides they
        // stand for. Symbol 24 names left and right, 26 top and bottom, while 28 pairs left with
        // top and 29 right with bottom.
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("lo");
        QTest::addColumn<QString>("ru");
        QTest::newRow("24") << 24 << "Zug Funkt. von links" << "Zug Funkt. von rechts";
        QTest::newRow("26") << 26 << "Zug Funkt. von oben" << "Zug Funkt. von unten";
        QTest::newRow("28") << 28 << "Zug Funkt. von links" << "Zug Funkt. von oben";
        QTest::newRow("29") << 29 << "Zug Funkt. von rechts" << "Zug Funkt. von unten";
        QTest::newRow("115") << 115 << "Zug Funkt. von oben" << "Zug Funkt. von unten";
        QTest::newRow("123") << 123 << "Zug Funkt. von links" << "Zug Funkt. von rechts";
        QTest::newRow("114") << 114 << "Zug Funkt. von oben" << "Zug Funkt. von unten";
        QTest::newRow("124") << 124 << "Zug Funkt. von links" << "Zug Funkt. von rechts";
        QTest::newRow("Vorsignal 137") << 137 << "Zug Funkt. von oben" << "Zug Funkt. von unten";
    }
    void seiten()
    {
        QFETCH(int, typ);
        QFETCH(QString, lo);
        QFETCH(QString, ru);
        clsElemente* e = Setzen(qint16(typ), 3, 3);
        // Has to precede the click, since the function cells of a plain track exist only with a
        // contact.
        e->setMitKontakt(true);
        Klick(3, 3);
        QCOMPARE(Zelle("KontaktFunctionLO")->Caption(), lo);
        QCOMPARE(Zelle("KontaktFunctionRU")->Caption(), ru);
        QCOMPARE(Zelle("KontaktFunctionLO")->Gruppe(), QStringLiteral("Kontaktdaten"));
    }

    // The contact cells of a track, and those of a box: one exit rule on
    // the LO side makes that side "[individuell]" and read-only.
    void kontaktUndBoxzellen()
    {
        clsElemente* gleis = Setzen(24, 1, 1);
        gleis->setMitKontakt(true);
        gleis->Kontakt()->setModul(2);
        gleis->Kontakt()->setKontaktNr(3);
        // 111 is one of the listed functions and is shown as "Halt bei HP0". The -1 on the other
        // side has no entry, so its cell shows the number itself.
        gleis->Kontakt()->setFunktionLO(111);
        gleis->Kontakt()->setFunktionRU(-1);
        Klick(1, 1);
        const QStringList kontakt{
            "Kontakttyp|Kontakttyp|Momentkontakt|Momentkontakt=0,Kontaktstrecke=1|",
            "KontaktModul|Modul|2||",
            "KontaktNummer|Kontakt|3||",
            "KontaktFunctionLO|Zug Funkt. von links|Halt bei HP0|" + AenderungFunktionen() + "|",
            "KontaktFunctionRU|Zug Funkt. von rechts|-1|" + AenderungFunktionen() + "|"};
        QCOMPARE(AenderungGruppe(Box(), QStringLiteral("Kontaktdaten")), kontakt);
        QCOMPARE(Box()->Groups()->Item(QStringLiteral("Kontaktdaten"))->Ueberschrift(), QStringLiteral("Kontaktdaten"));

        clsElemente* e = Setzen(114, 5, 1);
        e->setUeGrenze(1);
        clsZugbox* box = e->ZugBox();
        box->setEinfahrt(320);
        box->setAusfahrtRU(202);
        box->setAutomatikmodus(1);
        // A single exit route with direction 1 is enough to take the LO side out of the user's
        // hands. Its cell loses its entries and turns read-only, while the RU side keeps its rule
        // 202.
        box->AusFahrwege()->Add(QStringLiteral("R1"))->setRichtung(1);
        Klick(5, 1);
        // The first five cells are the contact cells already checked on the track. What follows
        // for a box is the monitoring area, where the stored 1 shows as "Zelle und nach oben".
        QCOMPARE(AenderungGruppe(Box(), QStringLiteral("Kontaktdaten")).mid(5),
                 QStringList{"ZbÜBereich|Überwachungsbereich|Zelle und nach oben|Zelle, beide Richtungen=0,"
                             "Zelle und nach oben=1,Zelle und nach unten=2,nur Zelle=3|"});
        QCOMPARE(AenderungGruppe(Box(), QStringLiteral("Zugboxdaten (Fahrwege)")),
                 QStringList({"ZBEinfahrt|Einfahrt|Zufällig|Nach Eingang=310,Zufällig=320|",
                              "ZBAusfahrtLO|Ausfahrt nach oben|[individuell]||ro",
                              "ZBAusfahrtRU|Ausfahrt nach unten|Freies Gleis|" + AenderungAusfahrten() + "|",
                              "AutoMode|Automtikmodus|Teilautomatik|Vollautomatik=0,Teilautomatik=1|",
                              "GleisLänge|GleisLänge|0||", "GleisName|GleisName|||"}));
        QCOMPARE(Zelle("ZBAusfahrtLO")->Style(), 0);

        // A horizontal box, its RU side individual.
        clsElemente* h = Setzen(124, 8, 8);
        // Direction 2 concerns the RU side, so this time the LO cell keeps its three entries and
        // the RU cell is locked.
        h->ZugBox()->AusFahrwege()->Add(QStringLiteral("R2"))->setRichtung(2);
        Klick(8, 8);
        QCOMPARE(Zelle("ZBAusfahrtLO")->Caption(), QStringLiteral("Ausfahrt nach links"));
        QCOMPARE(Zelle("ZBAusfahrtLO")->Listitems().size(), 3);
        QCOMPARE(Zelle("ZBAusfahrtRU")->Caption(), QStringLiteral("Ausfahrt nach rechts"));
        QVERIFY(!Zelle("ZBAusfahrtRU")->Enabled());
        // The number behind the entry is the same as for the vertical box; just its wording
        // follows the symbol, with "links" in place of "oben".
        QCOMPARE(Zelle("ZbÜBereich")->Listitems().at(1).text, QStringLiteral("Zelle und nach links"));
    }

    // Unticking and ticking again: the contact cells come back once, under
    // their heading; the heading stays meanwhile.
    void abUndWiederAn()
    {
        clsElemente* e = Setzen(24, 1, 1);
        e->setMitKontakt(true);
        Klick(1, 1);
        const QStringList vorher = AenderungGruppe(Box(), QStringLiteral("Kontaktdaten"));
        Aendern(QStringLiteral("MitRückmelder"), false);
        // Only the cells go. The heading staying behind is what the cells must find again when the
        // contact is ticked once more.
        QVERIFY(AenderungGruppe(Box(), QStringLiteral("Kontaktdaten")).isEmpty());
        QVERIFY(Box()->Groups()->Exists(QStringLiteral("Kontaktdaten")));
        Aendern(QStringLiteral("MitRückmelder"), true);
        // Sent straight to the editor because the cell already holds true and would not report a
        // change. The repeated key must not add the contact cells a second time.
        Editor()->Aenderungen(QStringLiteral("MitRückmelder"), true);
        QCOMPARE(AenderungGruppe(Box(), QStringLiteral("Kontaktdaten")), vorher);
        // Three groups in all, so the heading was reused and not added again.
        QCOMPARE(Box()->Groups()->Count(), 3);
    }

    // Device cells: none with one device; with two, "[Standartgerät]" for
    // turnouts and signals, and a contact without a device takes the
    // default one at once.
    void geraete()
    {
        Geraet(7, QStringLiteral("Zentrale"), true);
        clsElemente* weiche = Setzen(1, 1, 1);
        clsElemente* gleis = Setzen(24, 3, 1);
        gleis->setMitKontakt(true);
        Klick(1, 1);
        // With a single device there is nothing to choose, so neither cell appears, and the
        // contact's number stays 0 even though the device is marked as the default.
        QVERIFY(!Zelle("Stellinterface"));
        Klick(3, 1);
        QVERIFY(!Zelle("Rückinterface"));
        QCOMPARE(gleis->Kontakt()->InterfaceNr(), qint16(0));

        // The second device makes the choice meaningful. The cells are built on a click, so the
        // element is clicked again before looking for the new cell.
        Geraet(9, QStringLiteral("Zweite"), false);
        Klick(1, 1);
        clsEigenZelle* stell = Zelle("Stellinterface");
        QVERIFY(stell);
        QCOMPARE(stell->Anzeigetext(), QStringLiteral("[Standartgerät]"));
        // The entry for the default device comes on top of the two real ones.
        QCOMPARE(stell->Listitems().size(), 3);
        QCOMPARE(Box()->Cells()->Position(stell), Box()->Cells()->Position(QStringLiteral("Schaltdauer2")) + 1);
        // The choice goes into the first drive only; the second keeps 0, the same as the
        // "Stellinterface" row for symbol 1 in jederSchluessel.
        stell->Uebernehmen(9);
        QCOMPARE(weiche->Weicheninfo1()->InterfaceNr(), qint16(9));
        QCOMPARE(weiche->Weicheninfo2()->InterfaceNr(), qint16(0));

        // Set up before the click because the contact's device is filled in while its cells are
        // being built. That write must not look like a change made by the user.
        QSignalSpy aenderungen(Box(), &clsEigenBox::Change);
        Klick(3, 1);
        clsEigenZelle* rueck = Zelle("Rückinterface");
        QVERIFY(rueck);
        // Unlike the list for turnouts and signals, this one has no default entry, so a contact at
        // 0 would match nothing. It takes 7, the device marked as default, and the record is
        // written along with the cell.
        QCOMPARE(rueck->Listitems(), (QList<clsEigenZelle::Listeneintrag>{{"Zentrale", 7}, {"Zweite", 9}}));
        QCOMPARE(rueck->Value().toInt(), 7);
        QCOMPARE(gleis->Kontakt()->InterfaceNr(), qint16(7));
        QCOMPARE(Box()->Cells()->Position(rueck), Box()->Cells()->Position(QStringLiteral("KontaktNummer")) + 1);
        QVERIFY(aenderungen.isEmpty());

        clsElemente* signal = Setzen(130, 5, 1);
        Klick(5, 1);
        QCOMPARE(Zelle("Stellinterface")->Listitems().at(0).text, QStringLiteral("[Standartgerät]"));
        QCOMPARE(Box()->Cells()->Position(QStringLiteral("Stellinterface")),
                 Box()->Cells()->Position(QStringLiteral("Tausche2")) + 1);
        // A signal has a contact without being given one, so selecting it also stores the default
        // device there, although the cell checked above is the one for switching.
        QCOMPARE(signal->Kontakt()->InterfaceNr(), qint16(7));
    }

    // Drawing the element keeps exactly one mark; the diagram's new name
    // titles its window.
    void markeUndTitel_data()
    {
        // The rows pick changes that redraw the element in different ways: names, signal kind,
        // direction, frame, colour, position, and a new contact.
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("wert");
        QTest::newRow("Weiche umbenannt") << 5 << "Namen" << QVariant(QStringLiteral("W12"));
        QTest::newRow("Signal umbenannt") << 130 << "Namen" << QVariant(QStringLiteral("N1"));
        QTest::newRow("Signalart") << 130 << "Signalart" << QVariant(1);
        QTest::newRow("H/V") << 136 << "HV" << QVariant(true);
        QTest::newRow("Richtung") << 37 << "VKRichtung" << QVariant(1);
        QTest::newRow("Rahmen") << 328 << "TextRahmen" << QVariant(true);
        QTest::newRow("Farbe") << 328 << "TextFarbe" << QVariant(255);
        QTest::newRow("Stellung") << 5 << "Stellung" << QVariant(-1);
        QTest::newRow("Rückmelder") << 24 << "MitRückmelder" << QVariant(true);
    }
    void markeUndTitel()
    {
        QFETCH(int, typ);
        QFETCH(QString, key);
        QFETCH(QVariant, wert);
        clsTestBildAnzeige::Fabrik fabrik;
        Setzen(qint16(typ), 3, 3);
        m_gb->Anzeigen();
        Klick(3, 3);
        // The frame is kept as a rectangle, so the comparisons below check its place as well as
        // its number.
        const QList<QRect> marke = m_gb->InvertierteRahmenPixel();
        QCOMPARE(marke.size(), 1);
        Aendern(key, wert);
        // The mark is drawn by inverting pixels, so inverting the same frame twice would wipe it
        // out. After the redraw it must stand there exactly as before.
        QCOMPARE(m_gb->InvertierteRahmenPixel(), marke);
        Aendern(key, wert); // the same value again changes nothing
        QCOMPARE(m_gb->InvertierteRahmenPixel(), marke);

        // An empty cell takes the mark away and leaves the diagram's name as what can be edited.
        Klick(20, 14);
        QVERIFY(m_gb->InvertierteRahmenPixel().isEmpty());
        Aendern(QStringLiteral("FormCaption"), QStringLiteral("Süd %1").arg(typ));
        // The title is read from the display created last, the one of this row. The symbol number
        // in the name makes it different for rows with different symbols.
        QCOMPARE(clsTestBildAnzeige::Fabrik::Letzte->TitelText, QStringLiteral("Süd %1").arg(typ));
    }

    // No element shown: only the diagram's name applies.
    void ohneElement()
    {
        // The turnout is on the diagram but not selected, as the click goes to the empty cell
        // beside it. It must not receive changes meant for a shown element.
        clsElemente* e = Setzen(5, 3, 3);
        Klick(4, 4);
        Editor()->Aenderungen(QStringLiteral("Adresse"), 7);
        Editor()->Aenderungen(QStringLiteral("Namen"), QStringLiteral("X"));
        QCOMPARE(e->Weicheninfo1()->Adresse(), qint16(0));
        QCOMPARE(e->Weicheninfo1()->Namen(), QString());
        // "Namen" is a key of elements and must not end up as the diagram's caption when no
        // element is shown.
        QCOMPARE(m_gb->Caption(), QStringLiteral("Nord"));
    }

    // A contact dropped through the grid is off the feedback registry and
    // the routes' registrations: feedback on its old number reaches
    // nothing.
    void abgewaehlterKontakt_data()
    {
        // Two ways lose the contact: unticking it, which asks nothing, and ticking the limit,
        // which asks first and drops it on "Ja".
        QTest::addColumn<QString>("weg");
        QTest::newRow("MitRückmelder abgewählt") << "MitRückmelder";
        QTest::newRow("Überwachungsgrenze gewählt") << "ÜGrenze";
    }
    void abgewaehlterKontakt()
    {
        QFETCH(QString, weg);
        clsSkriptDialoge dialoge;
        clsElemente* e = Setzen(24, 3, 3);
        e->setMitKontakt(true);
        Klick(3, 3);
        // Module 2 and contact 4 make feedback number 20. They are entered through the cells, so
        // the binding checked next also shows that the registry follows such edits.
        Aendern(QStringLiteral("KontaktModul"), 2);
        Aendern(QStringLiteral("KontaktNummer"), 4);
        QCOMPARE(m_app->Rueckmelder()->Gebunden(20), QStringList{e->VollerKey()});
        colRueckmeldungen* routen = (*m_app)->Senden()->Rueckmeldungen();
        // A second, separate registration of the same contact under a route. Both have to be gone
        // afterwards, since either could still lead to the removed contact.
        QVERIFY(routen->Add(e->Kontakt(), QStringLiteral("FS1")));
        // Becomes null when the contact is destroyed. This tells a contact really deleted from one
        // merely detached from its element.
        QPointer<clsKontakt> kontakt = e->Kontakt();

        // Queued for both rows, though only ticking the limit uses it.
        dialoge.Antworte(clsDialoge::Ja);
        // The comparison yields the value to commit: true ticks "ÜGrenze", while "MitRückmelder"
        // gets false and is unticked.
        Aendern(weg, weg == QStringLiteral("ÜGrenze"));
        QVERIFY(!kontakt);
        QVERIFY(!e->Kontakt());
        QVERIFY(m_app->Rueckmelder()->Gebunden(20).isEmpty());
        QCOMPARE(routen->Count(), 0);
        // Feedback 20 now comes in on and off, with a direct report to the sender in between. A
        // registration left behind would reach the destroyed contact here, and an element still
        // listening could create a new one, which the last check rules out.
        m_app->Rueckmelder()->Status(20, true);
        (*m_app)->Senden()->Rueckmeldung(20);
        m_app->Rueckmelder()->Status(20, false);
        QVERIFY(!e->Kontakt());
    }
};

// The moc output is included after this line because the Q_OBJECT class is defined in this source
// file and not in a header.
RALVENTO_TEST_MAIN(tst_Eigenschaftsaenderung)
#include "tst_Eigenschaftsaenderung.moc"
