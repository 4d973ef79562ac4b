// The property editor without its window: the cells of every element kind
// and of a diagram, compared as text; companion cells leading to their main
// cell; the selection mark on the picture; the pairing of level links; a
// link to a diagram not loaded keeping its target through a save; the
// station's short name; the property grid's own rules.
// Testmarke: asan
#include "Testumgebung.h"

#include "clsTestAnwendung.h"
#include "clsTestBildAnzeige.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsTextfeld.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "editor/clsEigenBox.h"
#include "editor/clsEigenEdit.h"
#include "editor/clsEigenGruppe.h"
#include "editor/clsEigenZelle.h"
#include "editor/colEigenGruppen.h"
#include "editor/colEigenZellen.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBahnhof.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

namespace {

// The grid as the window shows it: each heading in brackets, then its
// cells as "key|caption|value|template|entries|flags". A value whose shown
// text differs follows with "→"; the entries are "text=item data"; the
// flags "ro" (read-only), "max<n>" and "fokus".
QStringList EigenTabelle(clsEigenBox* box)
{
    QStringList zeilen;
    // One row always has six fields, and empty ones keep their separator. An editable cell without
    // entries or limit therefore ends in two bars: "KontaktModul|Modul|0|0||" is key, caption,
    // value 0, template 0, no entries, no flags.
    const auto zelle = [box](const clsEigenZelle* z) {
        QString wert = z->Value().toString();
        // The arrow appears just where the display differs from the stored value, so the tables
        // check both: a true flag reads "true→Ja", while a plain number such as 250 stands alone.
        if (z->Anzeigetext() != wert)
            wert += QStringLiteral("→") + z->Anzeigetext();
        QStringList eintraege;
        for (const clsEigenZelle::Listeneintrag& e : z->Listitems())
            eintraege << QStringLiteral("%1=%2").arg(e.text).arg(e.itemData);
        QStringList flags;
        // The order of these three checks is the order of the flags in the expected strings; a
        // cell that had two of them would show them comma-separated.
        if (!z->Enabled())
            flags << QStringLiteral("ro");
        if (z->MaxLength() > 0)
            flags << QStringLiteral("max%1").arg(z->MaxLength());
        if (box->Fokus() == z)
            flags << QStringLiteral("fokus");
        return QStringList{z->Key(), z->Caption(), wert, QString::number(z->Vorlage()), eintraege.join(','),
                           flags.join(',')}
            .join('|');
    };
    // Cells without a group come before the first heading. The cells are then gathered per heading
    // by group key, so the rows follow the order of the headings and, within one heading, the
    // order of the cells.
    for (const clsEigenZelle* z : *box->Cells())
        if (z->Gruppe().isEmpty())
            zeilen << zelle(z);
    for (const clsEigenGruppe* g : *box->Groups()) {
        zeilen << QStringLiteral("[%1]").arg(g->Ueberschrift());
        for (const clsEigenZelle* z : *box->Cells())
            if (z->Gruppe() == g->Key())
                zeilen << zelle(z);
    }
    return zeilen;
}

// The contact cells of a contact at module 0, contact 0: the
// captions and shown values of its two function cells.
QStringList EigenKontakt(const QString& lo, const QString& ru, const QString& loWert = QStringLiteral("0→[keine Regelung]"),
                         const QString& ruWert = QStringLiteral("0→[keine Regelung]"))
{
    // Both function cells offer this same list. The numbers are item data, so a signal's preset of
    // 111 is shown as "111→Halt bei HP0".
    const QString funktionen = QStringLiteral("[keine Regelung]=0,Halt bei HP0=111,Verz\u00f6gern bei Halt=112,Zughalt=101,"
                                              "Reisegeschwindigkeit=103,Richtungswechsel=120,Aufenthalt 15=215,"
                                              "Aufenthalt 30=230,Aufenthalt 60=260");
    // The captions and values vary with the element kind: a lying symbol passes links and rechts,
    // an upright one oben and unten, and signals pass another preset for the first function.
    // Giving arg() its texts in one call fills the placeholders in a single pass, so a percent
    // sign inside a value would not be taken for a placeholder.
    return {QStringLiteral("[Kontaktdaten]"),
            QStringLiteral("Kontakttyp|Kontakttyp|0→Momentkontakt|16|Momentkontakt=0,Kontaktstrecke=1|"),
            QStringLiteral("KontaktModul|Modul|0|0||"),
            QStringLiteral("KontaktNummer|Kontakt|0|0||"),
            QStringLiteral("KontaktFunctionLO|%1|%2|16|%3|").arg(lo, loWert, funktionen),
            QStringLiteral("KontaktFunctionRU|%1|%2|16|%3|").arg(ru, ruWert, funktionen)};
}

// The cells of a box after its contact cells: monitoring area, entry,
// exits and mode as a new box has them, then its track.
QStringList EigenBox(bool senkrecht, const QString& laenge, const QString& name)
{
    const QString ausfahrten = QStringLiteral("[keine Regelung]=0,Bestehender Fahrweg=201,Freies Gleis=202");
    // The direction words go into the captions as well as into the entries of the monitoring area.
    // An upright box gives "Zelle und nach oben=1,Zelle und nach unten=2", a lying one uses links
    // and rechts.
    const QString lo = senkrecht ? QStringLiteral("oben") : QStringLiteral("links");
    const QString ru = senkrecht ? QStringLiteral("unten") : QStringLiteral("rechts");
    // The first row has no heading before it because its cell still belongs to the contact group.
    // This list must therefore be appended directly after EigenKontakt(), as both train box cases
    // do.
    return {QStringLiteral("ZbÜBereich|Überwachungsbereich|0→Zelle, beide Richtungen|16|Zelle, beide Richtungen=0,"
                           "Zelle und nach %1=1,Zelle und nach %2=2,nur Zelle=3|")
                .arg(lo, ru),
            QStringLiteral("[Zugboxdaten (Fahrwege)]"),
            QStringLiteral("ZBEinfahrt|Einfahrt|310→Nach Eingang|16|Nach Eingang=310,Zufällig=320|"),
            QStringLiteral("ZBAusfahrtLO|Ausfahrt nach %1|201→Bestehender Fahrweg|16|%2|").arg(lo, ausfahrten),
            QStringLiteral("ZBAusfahrtRU|Ausfahrt nach %1|201→Bestehender Fahrweg|16|%2|").arg(ru, ausfahrten),
            QStringLiteral("AutoMode|Automtikmodus|0→Vollautomatik|16|Vollautomatik=0,Teilautomatik=1|"),
            QStringLiteral("GleisLänge|GleisLänge|%1|0||").arg(laenge),
            QStringLiteral("GleisName|GleisName|%1|0||").arg(name)};
}

// The four rows that open the table of each element kind. The three cells have an empty key and
// are read-only; begleitzellen() relies on the count of four when it cuts off the start of the
// table.
QStringList EigenStamm(const QString& art, int x, int y)
{
    return {QStringLiteral("[Stammdaten]"), QStringLiteral("|Typ|%1|0||ro").arg(art),
            QStringLiteral("|X-Pos|%1|0||ro").arg(x), QStringLiteral("|Y-Pos|%1|0||ro").arg(y)};
}

}

// Each test works on a fresh application in mode 2 with one empty diagram, "Nord". The tests place
// elements straight into the diagram's collection, send clicks through the diagram's Click(), and
// then read the outcome from three places: the editor's current element, the grid's cells and the
// list of inverted frames kept by the diagram.
class tst_Eigenschaften : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestAnwendung> m_app;
    // A plain pointer that is not deleted here. It has to be cleared when its diagram leaves the
    // application, as cleanup() and unbekanntesZielBleibt() do.
    clsGleisbild* m_gb = nullptr;

    // Fetched from the application on each call, so a test keeps no editor pointer across
    // cleanup().
    clsEigenEdit* Editor() const { return m_app->Anwendung()->EigenEdit(); }
    clsEigenBox* Box() const { return Editor()->prbEigen(); }
    // Adding the main type of a multi-cell symbol also fills its companion cells. A 124 at 4,4
    // occupies 5,4 and 6,4 too, so tests must leave room for them and count them as elements.
    clsElemente* Setzen(clsGleisbild* gb, qint16 typ, qint16 x, qint16 y) const
    {
        QString key = colElemente::Schluessel(x, y);
        return gb->Elemente()->Add(key, typ, x, y, gb);
    }
    clsElemente* Setzen(qint16 typ, qint16 x, qint16 y) const { return Setzen(m_gb, typ, x, y); }
    // Null for an empty cell.
    clsElemente* Zelle(clsGleisbild* gb, int x, int y) const
    {
        return gb->Elemente()->Item(colElemente::Schluessel(x, y));
    }
    // A left click in mode 2 on cell x, y.
    void Klick(clsGleisbild* gb, int x, int y, int knopf = 1) const { gb->Click(qint16(x), qint16(y), 0, qint16(knopf)); }
    // The table expected when no element is selected. It reads the element count and the caption
    // at the time of the call, so it has to be built after the last change to the diagram. Since
    // the count comes from the same collection as the grid's, leereZelle() also checks it against
    // a fixed number.
    QStringList Gleisbildzellen(clsGleisbild* gb) const
    {
        return {QStringLiteral("[Stammdaten]"),
                QStringLiteral("|Typ|Gleisbild|0||ro"),
                QStringLiteral("|Key|%1|0||ro").arg(gb->IDNummer()),
                QStringLiteral("|Elemente|%1|0||ro").arg(gb->Elemente()->Count()),
                QStringLiteral("[Eigenschaften]"),
                QStringLiteral("FormCaption|Namen|%1|0||").arg(gb->Caption())};
    }

private Q_SLOTS:
    // Runs before every test function and every data row, so no selection, mark or diagram carries
    // over from one row to the next.
    void init()
    {
        // These are static and outlive the application, so the cell size is set before anything is
        // built. With 21 pixels, cell 2,3 begins at 42,63.
        modVantrel::RasterX = modVantrel::RasterY = 21;
        m_app = std::make_unique<clsTestAnwendung>();
        // The number and the name come back as literals in the expected rows of paarung_data() and
        // must stay the same in both places.
        m_gb = m_app->NeuesGleisbild(1215304012, QStringLiteral("Nord"));
        (*m_app)->setModus(2);
    }
    void cleanup()
    {
        // The application goes first and takes its diagrams along; the pointer to the diagram is
        // stale from then on.
        m_app.reset();
        m_gb = nullptr;
        // markierung() works with cell sizes of 25 and 29, which would otherwise stay in the
        // statics.
        modVantrel::RasterX = modVantrel::RasterY = 21;
    }

    // One element of each kind, its records filled, against the whole grid
    // and the help topic.
    void zellenJeArt_data()
    {
        // A row holds just an index. The data function runs before init(), when there is no
        // application yet, so the expected tables, which need a second diagram and functions that
        // fill the element, are built in the test itself.
        QTest::addColumn<int>("fall");
        // These names and the cases in zellenJeArt() are matched by position. Both lists have 19
        // entries; a case inserted in one has to be inserted at the same place in the other, or
        // the rows run under wrong names.
        const QStringList namen{"3-Weg-Weiche, beide abzweigend", "3-Weg-Weiche rechts", "Weiche",
                                "Doppelkreuzweiche",       "Ebenenverknüpfung",     "Gleis mit Überwachungsgrenze",
                                "Gleis mit Kontakt",       "Zugnummernbox ohne Bahnhof", "Zugnummernbox im Bahnhof",
                                "Geschwindigkeitszeichen", "Signal auf 2",          "Vorsignal",
                                "Textfeld",                "Blockstelle",           "Bahnhof",
                                "Prellbock",               "Kreuzung",              "Rangierende",
                                "Symbol ohne Art"};
        for (int i = 0; i < namen.size(); ++i)
            QTest::newRow(qPrintable(namen.at(i))) << i;
    }
    void zellenJeArt()
    {
        QFETCH(int, fall);
        // The partner diagram of the level link case. The link stores its number, 1215304099,
        // while the grid is expected to show its caption.
        clsGleisbild* sued = m_app->NeuesGleisbild(1215304099, QStringLiteral("Süd"));
        // One element kind with the values to put into its records and everything the editor must
        // show for it afterwards.
        struct Fall
        {
            int typ;
            // May be empty, for kinds that are tested with the records a new element has.
            std::function<void(clsElemente*)> fuellen;
            QStringList zellen;
            // The expected help topic; 0 where the kind has none, such as the text field.
            int thema;
        };
        const QString stamm = QStringLiteral("[Stammdaten]");
        // The whole list is built for each row, but just the selected case has its fill function
        // run. The lambdas can therefore place further elements, as the station case does, without
        // disturbing the other rows.
        const std::vector<Fall> faelle{
            {1,
             [](clsElemente* e) {
                 // Both drives of the three-way turnout are set to true here, and the single
                 // position cell then shows 1, links: the first drive decides. The next case sets
                 // the second one alone and gets 2, rechts. With neither set the entry would be
                 // gerade.
                 e->Weicheninfo1()->setAdresse(12);
                 e->Weicheninfo1()->setTausche(true);
                 e->Weicheninfo1()->setSchaltdauer(250);
                 e->Weicheninfo1()->setStellung(true);
                 e->Weicheninfo2()->setAdresse(13);
                 e->Weicheninfo2()->setSchaltdauer(300);
                 e->Weicheninfo2()->setStellung(true);
             },
             EigenStamm("3-Weg-Weiche", 3, 4) + QStringList{"[Weichendaten]",
                                                             "Stellung|Stellung|1→links|16|gerade=0,links=1,rechts=2|",
                                                             "Adresse|Adresse1|12|0||fokus",
                                                             "Tausche|Tausche1|true→Ja|7||",
                                                             "Schaltdauer|Schaltdauer|250|0||",
                                                             "Adresse2|Adresse2|13|0||",
                                                             "Tausche2|Tausche2|false→Nein|7||",
                                                             "Schaltdauer2|Schaltdauer2|300|0||"},
             3220},
            {2, [](clsElemente* e) { e->Weicheninfo2()->setStellung(true); },
             EigenStamm("3-Weg-Weiche", 3, 4) + QStringList{"[Weichendaten]",
                                                             "Stellung|Stellung|2→rechts|16|gerade=0,links=1,rechts=2|",
                                                             "Adresse|Adresse1|0|0||fokus",
                                                             "Tausche|Tausche1|false→Nein|7||",
                                                             "Schaltdauer|Schaltdauer|0|0||",
                                                             "Adresse2|Adresse2|0|0||",
                                                             "Tausche2|Tausche2|false→Nein|7||",
                                                             "Schaltdauer2|Schaltdauer2|0|0||"},
             3220},
            {5,
             [](clsElemente* e) {
                 e->Weicheninfo1()->setAdresse(7);
                 // The position is a boolean, and true must find the entry whose item data is -1,
                 // so the row reads "true→abzweigen".
                 e->Weicheninfo1()->setStellung(true);
                 e->Weicheninfo1()->setNamen(QStringLiteral("W7"));
                 // This value appears in the cell SollStellung as 1, abzweigen. The following case
                 // leaves it alone and shows the -1 of a new turnout, undeffiniert.
                 e->Weicheninfo1()->setNachAufloesenStellung(1);
             },
             EigenStamm("Weiche", 3, 4) + QStringList{"[Weichendaten]",
                                                       "Stellung|Stellung|true→abzweigen|16|gerade=0,abzweigen=-1|",
                                                       "Adresse|Adresse|7|0||fokus",
                                                       "Tausche|Tausche|false→Nein|7||",
                                                       "Schaltdauer|Schaltdauer|0|0||",
                                                       "Namen|Weichennummer|W7|0||",
                                                       "SollStellung|Sollstellung|1→abzweigen|16|undeffiniert=-1,gerade=0,abzweigen=1|"},
             3210},
            {16, [](clsElemente* e) { e->Weicheninfo1()->setAdresse(8); },
             EigenStamm("Doppel Kreuzweiche", 3, 4) +
                 QStringList{"[Weichendaten]", "Stellung|Stellung|false→gerade|16|gerade=0,abzweigen=-1|",
                             "Adresse|Adresse|8|0||fokus", "Tausche|Tausche|false→Nein|7||",
                             "Schaltdauer|Schaltdauer|0|0||",
                             "SollStellung|Sollstellung|-1→undeffiniert|16|undeffiniert=-1,gerade=0,abzweigen=1|"},
             3210},
            {37,
             [sued](clsElemente* e) {
                 // The grid resolves this number to the caption "Süd". The target's three cells
                 // are read-only, since pairing by right click sets them; the direction is the one
                 // cell of the link that can be edited.
                 e->Verkuepfen()->setGegenID(sued->IDNummer());
                 e->Verkuepfen()->setx(9);
                 e->Verkuepfen()->sety(1);
                 e->Verkuepfen()->setRichtung(2);
             },
             EigenStamm("Ebenenverknüpfen", 3, 4) + QStringList{"[Verknüpfungsdaten]", "GegenGBild|GegenDatei|Süd|0||ro",
                                                                 "GegenX|Gegen X|9|0||ro", "GegenY|Gegen Y|1|0||ro",
                                                                 "VKRichtung|Richtung|2→heraus|16|beide=0,hinein=1,heraus=2|"},
             3260},
            {24, [](clsElemente* e) { e->setUeGrenze(-1); },
             EigenStamm("Gerades Gleis", 3, 4) + QStringList{"[Zusatzangaben]", "ÜGrenze|Überwachungsgrenze|-1→Ja|7||",
                                                              "MitRückmelder|Rückmeldekontakt|false→Nein|7||"},
             3250},
            {28, [](clsElemente* e) { e->setMitKontakt(true); },
             EigenStamm("Gleis", 3, 4) + QStringList{"[Zusatzangaben]", "ÜGrenze|Überwachungsgrenze|0→Nein|7||",
                                                      "MitRückmelder|Rückmeldekontakt|true→Ja|7||"} +
                 EigenKontakt("Zug Funkt. von links", "Zug Funkt. von oben"),
             3250},
            {124,
             [](clsElemente* e) {
                 // No station is assigned to this box, so its table ends with the track name. The
                 // next case assigns one and gets a further group of read-only cells.
                 e->ZugBox()->setGleislaenge(12);
                 e->ZugBox()->setNamen(QStringLiteral("Gleis 1"));
             },
             EigenStamm("Zugnummernbox", 3, 4) + EigenKontakt("Zug Funkt. von links", "Zug Funkt. von rechts") +
                 EigenBox(false, "12", "Gleis 1"),
             3240},
            {114,
             [this](clsElemente* e) {
                 // The two stations stand well away from the box at 3,4. Each is three cells wide,
                 // here 10 to 12, so their rows and the box's cells do not overlap.
                 clsBahnhof* a = Setzen(332, 10, 10)->Bahnhof();
                 a->setBezeichnung(QStringLiteral("Altdorf"));
                 clsBahnhof* b = Setzen(332, 10, 12)->Bahnhof();
                 b->setBezeichnung(QStringLiteral("Bergheim"));
                 e->ZugBox()->setBahnhof(a);
                 // Bergheim goes in before Altdorf on purpose: the entries must follow the order
                 // of adding, numbered from 0, which gives "Bergheim=0,Altdorf=1" rather than an
                 // alphabetical list. The first one is the value shown.
                 e->ZugBox()->EinfahrgleisVon()->Add(b->Key(), b);
                 e->ZugBox()->EinfahrgleisVon()->Add(a->Key(), a);
                 e->ZugBox()->AusfahrgleisVon()->Add(b->Key(), b);
             },
             EigenStamm("Zugnummernbox", 3, 4) + EigenKontakt("Zug Funkt. von oben", "Zug Funkt. von unten") +
                 EigenBox(true, "0", "") +
                 QStringList{"[Bahnhofsdaten (nur lesen)]",
                             "|Bahnhofsgleis von|Altdorf|0||ro", "|Einfahrgleis von|0→Bergheim|16|Bergheim=0,Altdorf=1|ro",
                             "|Ausfahrgleis von|0→Bergheim|16|Bergheim=0|ro"},
             3240},
            {123, nullptr,
             EigenStamm("Geschwindigkeitszeichen", 3, 4) + QStringList{"[Zeichendaten]"} +
                 EigenKontakt("Zug Funkt. von links", "Zug Funkt. von rechts"),
             0},
            {130,
             [](clsElemente* e) {
                 clsSignalinfo* s = e->Signalinfo();
                 s->setSignaltyp(3);
                 s->setSignalArt(1);
                 // The position list has entries for 0 and 1 alone. A value of 2 matches neither,
                 // so the cell shows the bare number and the row carries no arrow.
                 s->setStellung(2);
                 s->setAdresse1(20);
                 s->setAdresse2(21);
                 // Just the second flag is set, so the test would notice if both cells read the
                 // same one.
                 s->setTausche2(true);
                 s->setNamen(QStringLiteral("A"));
                 s->setSchaltdauer(100);
                 s->setGgenRiSperre(true);
                 s->setDWeg(4);
             },
             EigenStamm("Signal", 3, 4) +
                 QStringList{"[Singnaldaten]",
                             "Signaltyp|Signaltyp|3→Ausfahrsignal HP00/SH1|16|Blocksignal HP0/HP1=0,Blocksignal HP0/HP2=1,"
                             "Einfahrsignal HP0/HP1/HP2=2,Ausfahrsignal HP00/SH1=3,Sperrsignal Sh0/Sh1=4|",
                             "Signalart|Signalart|1→Flügelsignal|16|Lichtsignal=0,Flügelsignal=1|",
                             "Stellung|Stellung|2|16|Halt (HP0)=0,Fahr (HP1)=1|",
                             "Adresse|Adresse1|20|0||fokus",
                             "Adresse2|Adresse2|21|0||",
                             "Tausche|Tausche1|false→Nein|7||",
                             "Tausche2|Tausche2|true→Ja|7||",
                             "Namen|Signalnummer|A|0||",
                             "Schaltdauer|Schaltdauer|100|0||",
                             "HV|H/V-Kombination|false→Nein|7||",
                             "Gegensperre|Gegenrichtungssperre|true→Ja|7||",
                             "DWeg|D-Weg Länge|4|0||"} +
                 EigenKontakt("Zug Funkt. von links", "Zug Funkt. von rechts", "111→Halt bei HP0"),
             3230},
            {137,
             [](clsElemente* e) {
                 // A distant signal has its own type list with three entries and lacks the cells
                 // for name, opposite block and D-Weg. Its first contact function is preset to
                 // 112, where the main signal above has 111; neither case sets it.
                 e->Signalinfo()->setSignaltyp(2);
                 e->Signalinfo()->setStellung(1);
                 e->Signalinfo()->setAdresse1(22);
             },
             EigenStamm("Vorsignal", 3, 4) +
                 QStringList{"[Singnaldaten]",
                             "Signaltyp|Signaltyp|2→Einfahrsignal VR0/VR1/VR2|16|Blocksignal VR0/VR1=0,Blocksignal VR0/VR2=1,"
                             "Einfahrsignal VR0/VR1/VR2=2|",
                             "Signalart|Signalart|0→Lichtsignal|16|Lichtsignal=0,Flügelsignal=1|",
                             "Stellung|Stellung|1→Fahr erwarten (VR1)|16|Halt erwarten (VR0)=0,Fahr erwarten (VR1)=1|",
                             "Adresse|Adresse1|22|0||fokus",
                             "Adresse2|Adresse2|0|0||",
                             "Tausche|Tausche1|false→Nein|7||",
                             "Tausche2|Tausche2|false→Nein|7||",
                             "Schaltdauer|Schaltdauer|0|0||",
                             "HV|H/V-Kombination|false→Nein|7||"} +
                 EigenKontakt("Zug Funkt. von oben", "Zug Funkt. von unten", "112→Verzögern bei Halt"),
             0},
            {328,
             [](clsElemente* e) {
                 e->Textfeld()->setCaption(QStringLiteral("Hbf"));
                 e->Textfeld()->setRahmen(true);
                 // The stored colour has red in its lowest byte, while the text shown puts red
                 // first: 0x0000FF is 255 and appears as #FF0000. The background below, 0xFFFF00
                 // or 16776960, appears as #00FFFF.
                 e->Textfeld()->setTextfarbe(0x0000FF);
                 e->Textfeld()->setHintergrundfarbe(0xFFFF00);
             },
             EigenStamm("Textfeld", 3, 4) + QStringList{"[Textangaben]", "Text|Text|Hbf|0||", "TextRahmen|Rahmen|true→Ja|7||",
                                                         "TextFarbe|Farbe|255→#FF0000|8||",
                                                         "HintergrundFarbe|Hintergrund|16776960→#00FFFF|8||"},
             0},
            {330, nullptr, EigenStamm("Blockstelle", 3, 4) + QStringList{"[Blockstelle]"}, 0},
            {332,
             [](clsElemente* e) {
                 e->Bahnhof()->setBezeichnung(QStringLiteral("Nordheim"));
                 // Four letters, exactly the limit of the cell. A longer one is the subject of
                 // zeigenAendertNichts(). The width of 3 in the table is that of a new station.
                 e->Bahnhof()->setKuerzel(QStringLiteral("NHMX"));
             },
             EigenStamm("Bahnhof", 3, 4) + QStringList{"[Bahnhof]", "BfName|Bahnhofsname|Nordheim|0||",
                                                        "BfKürzel|Bahnhofkürzel|NHMX|0||max4", "BfLänge|Symbolbreite|3|0||"},
             0},
            {32, nullptr, EigenStamm("Prellbock", 3, 4), 3200},
            {104, nullptr, EigenStamm("Kreuzung", 3, 4), 3200},
            {133, nullptr, EigenStamm("Rangierende", 3, 4), 3280},
            {300, nullptr, EigenStamm("", 3, 4), 0},
        };
        // at() throws if a name was added without a case, instead of reading past the end.
        const Fall& f = faelle.at(std::size_t(fall));
        // The position 3,4 is written into each expected table, so the two have to change
        // together.
        clsElemente* e = Setzen(qint16(f.typ), 3, 4);
        QVERIFY(e);
        // Calling an empty function object would throw. The records must be filled before the
        // click, because the click is what fills the grid from them.
        if (f.fuellen)
            f.fuellen(e);
        // Installed before the click, so that it would catch a signal sent while the grid is being
        // filled. Such a signal would look like an edit by the user.
        QSignalSpy aenderungen(Box(), &clsEigenBox::Change);
        Klick(m_gb, 3, 4);
        QCOMPARE(EigenTabelle(Box()), f.zellen);
        QCOMPARE(Editor()->Element(), e);
        QCOMPARE(Editor()->Gleisbild(), m_gb);
        QCOMPARE(Editor()->Hilfethema(), f.thema);
        QCOMPARE(Box()->HelpContextID(), f.thema);
        QVERIFY(aenderungen.isEmpty());
    }

    // Showing cells changes no record: a short name longer than the grid
    // takes stays whole, a value that matches no entry stays as it is.
    void zeigenAendertNichts()
    {
        // Both records hold values that the grid cannot offer: a short name of five letters where
        // the limit is four, and a signal type without an entry.
        clsBahnhof* bf = Setzen(332, 2, 2)->Bahnhof();
        bf->setKuerzel(QStringLiteral("NORDH"));
        clsSignalinfo* signal = Setzen(128, 6, 2)->Signalinfo();
        signal->setSignaltyp(7);
        signal->setStellung(2);
        Klick(m_gb, 2, 2);
        // The limit applies to typing, not to showing: the cell itself also carries the full name.
        QCOMPARE(Box()->Cells()->Item(QStringLiteral("BfKürzel"))->Value().toString(), QStringLiteral("NORDH"));
        QCOMPARE(bf->Kuerzel(), QStringLiteral("NORDH"));
        Klick(m_gb, 6, 2);
        clsEigenZelle* typ = Box()->Cells()->Item(QStringLiteral("Signaltyp"));
        QCOMPARE(typ->Value().toInt(), 7);
        // List positions count from 1, so 0 means that no entry matches. The text shown then falls
        // back to the value itself.
        QCOMPARE(typ->ListIndex(), 0);
        QCOMPARE(typ->Anzeigetext(), QStringLiteral("7"));
        QCOMPARE(signal->Signaltyp(), qint16(7));
        QCOMPARE(signal->Stellung(), qint16(2));
    }

    // A companion cell selects its main cell, a third cell through the
    // middle one; one whose main cell is empty shows the diagram.
    void begleitzellen_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QPoint>("haupt");
        QTest::addColumn<QPoint>("klick");
        // Placing 124 at 4,4 puts 125 at 5,4 and 126 at 6,4. The click at 6,4 has to arrive at
        // 4,4, two steps to the left.
        QTest::newRow("126 → 125 → 124") << 124 << QPoint(4, 4) << QPoint(6, 4);
        QTest::newRow("125 → 124") << 124 << QPoint(4, 4) << QPoint(5, 4);
        // The same chain downwards: 114 at 2,3 has its companions at 2,4 and 2,5, and the click on
        // the lowest goes up two cells.
        QTest::newRow("122 → 118 → 114") << 114 << QPoint(2, 3) << QPoint(2, 5);
        QTest::newRow("334 → 333 → 332") << 332 << QPoint(7, 1) << QPoint(9, 1);
        QTest::newRow("17 → 16") << 16 << QPoint(1, 8) << QPoint(2, 8);
        QTest::newRow("23 → 18") << 18 << QPoint(9, 6) << QPoint(9, 7);
    }
    void begleitzellen()
    {
        QFETCH(int, typ);
        QFETCH(QPoint, haupt);
        QFETCH(QPoint, klick);
        clsElemente* e = Setzen(qint16(typ), qint16(haupt.x()), qint16(haupt.y()));
        // Makes sure that the click lands on a companion and not on an empty cell, which would
        // show the diagram.
        QVERIFY(Zelle(m_gb, klick.x(), klick.y()));
        Klick(m_gb, klick.x(), klick.y());
        QCOMPARE(Editor()->Element(), e);
        // The type name is taken from the grid itself, its first cell, because this test is about
        // the position: the X and Y shown must be those of the main cell, not of the cell clicked.
        QCOMPARE(EigenTabelle(Box()).mid(0, 4), EigenStamm(Box()->Cells()->Item(1)->Value().toString(), haupt.x(), haupt.y()));

        // Without its main cell the companion shows the diagram, unmarked.
        m_gb->Elemente()->Remove(e->Key());
        Klick(m_gb, klick.x(), klick.y());
        QVERIFY(!Editor()->Element());
        QCOMPARE(EigenTabelle(Box()), Gleisbildzellen(m_gb));
        QVERIFY(m_gb->InvertierteRahmenPixel().isEmpty());
    }

    // Further text-field cells lead back to the text field one by one.
    void texterweiterung()
    {
        // The three extension cells are placed one by one after the text field. The click on 4,2
        // has to pass 3,2 and 2,2 before it reaches the field at 1,2.
        clsElemente* text = Setzen(328, 1, 2);
        Setzen(329, 2, 2);
        Setzen(329, 3, 2);
        Setzen(329, 4, 2);
        Klick(m_gb, 4, 2);
        QCOMPARE(Editor()->Element(), text);
    }

    // The mark: 21 pixels square at every cell size, wider or higher for
    // the multi-cell symbols, a station as wide as its width says.
    void markierung_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("raster");
        QTest::addColumn<QRect>("rahmen");
        // Element at cell 2,3 with a cell size of 21: corner 2 * 21 = 42 and 3 * 21 = 63, width 3
        // cells * 21 = 63, height 21.
        QTest::newRow("124 bei 21") << 124 << 21 << QRect(42, 63, 63, 21);
        // With 25 pixels the corner and the long side grow with the cells, 2 * 25 = 50, 3 * 25 =
        // 75 and again 3 * 25 = 75, while the short side stays at 21.
        QTest::newRow("124 bei 25") << 124 << 25 << QRect(50, 75, 75, 21);
        QTest::newRow("Gleis bei 25") << 24 << 25 << QRect(50, 75, 21, 21);
        QTest::newRow("Gleis bei 29") << 24 << 29 << QRect(58, 87, 21, 21);
        QTest::newRow("114 bei 21") << 114 << 21 << QRect(42, 63, 21, 63);
        // Two cells wide: 2 * 29 = 58, with the height still 21.
        QTest::newRow("16 bei 29") << 16 << 29 << QRect(58, 87, 58, 21);
        QTest::newRow("18 bei 21") << 18 << 21 << QRect(42, 63, 21, 42);
        // Two cells high: 2 * 25 = 50, with the width still 21.
        QTest::newRow("104 bei 25") << 104 << 25 << QRect(50, 75, 21, 50);
        QTest::newRow("112 bei 21") << 112 << 21 << QRect(42, 63, 42, 21);
        QTest::newRow("332 bei 21") << 332 << 21 << QRect(42, 63, 63, 21);
    }
    void markierung()
    {
        QFETCH(int, typ);
        QFETCH(int, raster);
        QFETCH(QRect, rahmen);
        (*m_app)->setRastermass(qint16(raster));
        // The cell size is held both by the application and by these statics. Both have to be set
        // before the click, since the click places the mark.
        modVantrel::RasterX = modVantrel::RasterY = raster;
        Setzen(qint16(typ), 2, 3);
        Klick(m_gb, 2, 3);
        QCOMPARE(m_gb->InvertierteRahmenPixel(), QList<QRect>{rahmen});
        // The editor remembers the rectangle it put on the diagram. Taking it off depends on this
        // copy, as markierungGehtGanz() shows.
        QCOMPARE(Editor()->Markierung(), rahmen);
        // The diagram keeps a second list of frames besides the one in pixels; the editor's mark
        // must not turn up there.
        QVERIFY(m_gb->InvertierteRahmen().isEmpty());
    }

    // The station's width decides its mark; the mark comes off as it was put
    // on, also after the width or the cell size changed meanwhile.
    void markierungGehtGanz()
    {
        clsBahnhof* bf = Setzen(332, 2, 3)->Bahnhof();
        // Five cells * 21 pixels = 105, the width expected below.
        bf->setLaenge(5);
        Klick(m_gb, 2, 3);
        QCOMPARE(m_gb->InvertierteRahmenPixel(), QList<QRect>{QRect(42, 63, 105, 21)});
        // From here on a mark calculated afresh would be another rectangle: two cells at 29
        // pixels, 58 wide and starting at 58,87. Taking that off would leave the old one of 105
        // pixels standing, so the stored rectangle has to be used.
        bf->setLaenge(2);
        (*m_app)->setRastermass(29);
        Klick(m_gb, 0, 0);
        QVERIFY(m_gb->InvertierteRahmenPixel().isEmpty());
        QVERIFY(Editor()->Markierung().isNull());
    }

    // On the picture: the mark inverts the rectangle's frame and nothing
    // else; selecting the same element again, another one, or redrawing the
    // diagram leaves exactly one mark; an empty cell takes it off and the
    // picture is as before.
    void markierungImBild()
    {
        // Shows diagrams in test windows with a picture of 420 x 315 pixels, which is 20 x 15
        // cells. It has to exist before the diagram is shown.
        clsTestBildAnzeige::Fabrik fabrik(420, 315);
        Setzen(124, 2, 3);
        Setzen(5, 8, 1);
        m_gb->Anzeigen();
        // The window is created by Anzeigen() above, so its picture can be fetched no earlier than
        // here.
        clsZeichenflaeche* bild = clsTestBildAnzeige::Fabrik::Letzte->picGleise();
        // The picture before a selection, with an empty list of frames; the later comparisons are
        // made against it.
        const QImage ohne = bild->Zeigebild(m_gb->InvertierteRahmenPixel());

        Klick(m_gb, 2, 3);
        const QImage mit = bild->Zeigebild(m_gb->InvertierteRahmenPixel());
        // The exclusive or flips red, green and blue and leaves the alpha byte as it is.
        const auto umgekehrt = [&](int x, int y) { return mit.pixel(x, y) == (ohne.pixel(x, y) ^ 0xFFFFFF); };
        // The mark of the box is 63 x 21 at 42,63, so its last column is 42 + 63 - 1 = 104 and its
        // last row 63 + 21 - 1 = 83. These are the four corners and one point on the upper edge.
        for (const QPoint& p : {QPoint(42, 63), QPoint(104, 63), QPoint(42, 83), QPoint(104, 83), QPoint(70, 63)})
            QVERIFY2(umgekehrt(p.x(), p.y()), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        // One pixel beyond the right, lower and left edges, and 60,70 in the interior, which a
        // filled rectangle would have inverted.
        for (const QPoint& p : {QPoint(105, 63), QPoint(42, 84), QPoint(60, 70), QPoint(41, 63)})
            QVERIFY2(mit.pixel(p.x(), p.y()) == ohne.pixel(p.x(), p.y()),
                     qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));

        // Inverting twice restores the picture, so a second mark on the same element would make
        // the first vanish. That is why both the number of frames and the picture are compared.
        // The second click, at 4,3, hits the box's third cell and must lead to the same mark.
        Klick(m_gb, 2, 3);
        Klick(m_gb, 4, 3);
        QCOMPARE(m_gb->InvertierteRahmenPixel().size(), 1);
        QCOMPARE(bild->Zeigebild(m_gb->InvertierteRahmenPixel()), mit);
        // Drawing the diagram again must neither lose the mark nor add another.
        m_gb->Anzeigen();
        QCOMPARE(bild->Zeigebild(m_gb->InvertierteRahmenPixel()), mit);

        Klick(m_gb, 8, 1);
        // The turnout stands at 8,1: 8 * 21 = 168 and 1 * 21 = 21.
        QCOMPARE(m_gb->InvertierteRahmenPixel(), QList<QRect>{QRect(168, 21, 21, 21)});
        Klick(m_gb, 10, 10);
        QVERIFY(m_gb->InvertierteRahmenPixel().isEmpty());
        QCOMPARE(bild->Zeigebild(m_gb->InvertierteRahmenPixel()), ohne);
    }

    // An empty cell shows the diagram's own cells and no element.
    void leereZelle()
    {
        // Two placements, but four elements: the track and the three cells of the box.
        Setzen(24, 1, 1);
        Setzen(124, 2, 2);
        // Selects an element first, so that the click on the empty cell has something to clear.
        Klick(m_gb, 1, 1);
        Klick(m_gb, 7, 7);
        QVERIFY(!Editor()->Element());
        QCOMPARE(Editor()->Gleisbild(), m_gb);
        QCOMPARE(EigenTabelle(Box()), Gleisbildzellen(m_gb));
        QCOMPARE(Box()->Cells()->Item(3)->Value().toInt(), 4); // companion cells counted
        QVERIFY(m_gb->InvertierteRahmenPixel().isEmpty());
        // A right click on an empty cell does nothing.
        Klick(m_gb, 7, 7, 2);
        QCOMPARE(EigenTabelle(Box()), Gleisbildzellen(m_gb));
    }

    // Pairing two level links by a right click: both lead to each other,
    // and the grid shows the new partner; nothing is reported as a change.
    // Links A (36 at 2,2) and C (37 at 3,2) and a turnout T (4,4) stand in
    // Nord, link B (38 at 5,6) in Süd; every link leads to GB7 9,9 before.
    void paarung_data()
    {
        QTest::addColumn<QString>("bearbeitet"); // the element edited, "-" for the diagram
        QTest::addColumn<QString>("geklickt");   // the element right-clicked
        QTest::addColumn<QStringList>("erwartet"); // links A, B, C, then the three link cells
        const QString nord = QStringLiteral("1215304012"), sued = QStringLiteral("1215304099");
        // A is edited and B right-clicked: A then leads to Süd 5,6 and B back to Nord 2,2, while C
        // keeps 7 9 9. The last three values are the grid of A, which is still the element edited.
        QTest::newRow("zwei Gleisbilder") << "A" << "B"
                                          << QStringList{sued + " 5 6", nord + " 2 2", "7 9 9", "Süd", "5", "6"};
        // The links come out the same as in the row above; just the grid differs, because B is
        // edited and its partner is A.
        QTest::newRow("umgekehrt") << "B" << "A"
                                   << QStringList{sued + " 5 6", nord + " 2 2", "7 9 9", "Nord", "2", "2"};
        QTest::newRow("ein Gleisbild") << "A" << "C"
                                       << QStringList{nord + " 3 2", "7 9 9", nord + " 2 2", "Nord", "3", "2"};
        // Right-clicking the edited link itself is accepted: A then leads to its own cell.
        QTest::newRow("mit sich selbst") << "A" << "A"
                                         << QStringList{nord + " 2 2", "7 9 9", "7 9 9", "Nord", "2", "2"};
        // With a turnout edited there is no link to pair, so the right click changes nothing, and
        // the grid has no link cells, hence the dashes. The diagram in the next row behaves the
        // same.
        QTest::newRow("Weiche bearbeitet") << "T" << "B" << QStringList{"7 9 9", "7 9 9", "7 9 9", "-", "-", "-"};
        QTest::newRow("Gleisbild bearbeitet") << "-" << "B" << QStringList{"7 9 9", "7 9 9", "7 9 9", "-", "-", "-"};
        // The turnout is no link, so A keeps its target. No diagram has the number 7, therefore
        // the name reads "[keines]" while the coordinates 9 and 9 are still shown.
        QTest::newRow("Weiche geklickt") << "A" << "T"
                                         << QStringList{"7 9 9", "7 9 9", "7 9 9", "[keines]", "9", "9"};
    }
    void paarung()
    {
        QFETCH(QString, bearbeitet);
        QFETCH(QString, geklickt);
        QFETCH(QStringList, erwartet);
        clsGleisbild* sued = m_app->NeuesGleisbild(1215304099, QStringLiteral("Süd"));
        const QMap<QString, clsElemente*> elemente{
            {"A", Setzen(36, 2, 2)}, {"B", Setzen(sued, 38, 5, 6)}, {"C", Setzen(37, 3, 2)}, {"T", Setzen(5, 4, 4)}};
        for (clsElemente* e : elemente) {
            // The turnout has no link record and is skipped.
            if (clsVerkuepfen* v = e->Verkuepfen()) {
                // A number that belongs to no loaded diagram. A link that the pairing left alone
                // is then recognised by "7 9 9".
                v->setGegenID(7);
                v->setx(9);
                v->sety(9);
            }
        }
        // The cell 10,10 is empty in Nord, and clicking it brings up the diagram's own cells.
        if (bearbeitet == "-")
            Klick(m_gb, 10, 10);
        else
            Klick(elemente[bearbeitet]->ParentGBild(), elemente[bearbeitet]->x(), elemente[bearbeitet]->y());
        // Set up after the first click, so it covers the pairing and the refresh of the grid that
        // goes with it.
        QSignalSpy aenderungen(Box(), &clsEigenBox::Change);
        clsElemente* k = elemente[geklickt];
        // The click goes to the diagram the element stands in, since B is in Süd while the element
        // edited may be in Nord.
        Klick(k->ParentGBild(), k->x(), k->y(), 2);

        QStringList ist;
        // The order matches the expected list: the links A, B and C, then the three cells of the
        // grid.
        for (const char* name : {"A", "B", "C"}) {
            const clsVerkuepfen* v = elemente[name]->Verkuepfen();
            ist << QStringLiteral("%1 %2 %3").arg(v->GegenID()).arg(v->x()).arg(v->y());
        }
        for (const char* key : {"GegenGBild", "GegenX", "GegenY"}) {
            const clsEigenZelle* z = Box()->Cells()->Item(key);
            // A key that the grid does not have gives null, written as a dash.
            ist << (z ? z->Value().toString() : QStringLiteral("-"));
        }
        QCOMPARE(ist, erwartet);
        QVERIFY(aenderungen.isEmpty());
    }

    // The known fault: a link to a diagram that is not loaded is shown as
    // "[keines]" and keeps its target, through a save and a reload; once
    // the diagram is there, its name shows.
    void unbekanntesZielBleibt()
    {
        QTemporaryDir ordner;
        clsVerkuepfen* link = Setzen(39, 3, 3)->Verkuepfen();
        // No diagram with this number exists until the end of the test.
        link->setGegenID(1299887766);
        link->setx(14);
        link->sety(2);
        link->setRichtung(1);
        // The link is shown before it is saved, so that a target lost through showing it would
        // also be missing from the file.
        Klick(m_gb, 3, 3);
        QCOMPARE(Box()->Cells()->Item(QStringLiteral("GegenGBild"))->Value().toString(), QStringLiteral("[keines]"));
        QCOMPARE(Box()->Cells()->Item(QStringLiteral("GegenX"))->Value().toInt(), 14);
        const QString pfad = ordner.filePath(QStringLiteral("nord.rgx"));
        QVERIFY(m_gb->Speichern(pfad));
        (*m_app)->Gleisbilder()->Remove(m_gb->Key());
        // The diagram has just been taken out of the collection, so the member must not be used
        // any more.
        m_gb = nullptr;

        // Read into a new diagram from the file alone, so the values checked below cannot come
        // from the old object.
        auto neu = std::make_unique<clsGleisbild>();
        QVERIFY(neu->Laden(pfad));
        QString key;
        clsGleisbild* wieder = (*m_app)->Gleisbilder()->Add(key, false, std::move(neu));
        const clsVerkuepfen* gelesen = Zelle(wieder, 3, 3)->Verkuepfen();
        QCOMPARE(gelesen->GegenID(), 1299887766);
        QCOMPARE(gelesen->x(), qint16(14));
        QCOMPARE(gelesen->y(), qint16(2));
        QCOMPARE(gelesen->Richtung(), qint16(1));

        // The link is not touched here. The name is looked up from the stored number when the cell
        // is clicked, so it is enough that the diagram now exists.
        m_app->NeuesGleisbild(1299887766, QStringLiteral("Keller"));
        Klick(wieder, 3, 3);
        QCOMPARE(Box()->Cells()->Item(QStringLiteral("GegenGBild"))->Value().toString(), QStringLiteral("Keller"));
    }

    // The edited element's diagram goes: nothing refers to it afterwards.
    void gleisbildGeht()
    {
        clsGleisbild* sued = m_app->NeuesGleisbild(1215304099, QStringLiteral("Süd"));
        Setzen(sued, 124, 1, 1);
        // Leaves the editor holding an element and a mark in the diagram that is removed next.
        Klick(sued, 1, 1);
        (*m_app)->Gleisbilder()->Remove(sued->Key());
        QVERIFY(!Editor()->Element());
        // This selection replaces the earlier one. The editor must not try to take the old mark
        // off the diagram that is gone.
        Setzen(24, 2, 2);
        Klick(m_gb, 2, 2);
        QCOMPARE(m_gb->InvertierteRahmenPixel().size(), 1);
        (*m_app)->setModus(0);
        // The new mark is an ordinary one again and goes when mode 2 is left.
        QVERIFY(m_gb->InvertierteRahmenPixel().isEmpty());
    }

    // Leaving mode 2 takes the mark off and forgets the element; the next
    // mode 2 without a main window starts with an empty grid.
    void modusWechsel()
    {
        Setzen(24, 2, 2);
        Klick(m_gb, 2, 2);
        QVERIFY(Editor()->FormSichtbar());
        (*m_app)->setModus(1);
        QVERIFY(!Editor()->FormSichtbar());
        QVERIFY(!Editor()->Element());
        QVERIFY(m_gb->InvertierteRahmenPixel().isEmpty());
        (*m_app)->setModus(2);
        QVERIFY(Editor()->FormSichtbar());
        // Returning to mode 2 does not bring the earlier selection back: the grid has neither the
        // element's cells nor those of the diagram.
        QVERIFY(EigenTabelle(Box()).isEmpty());
        QCOMPARE(Editor()->Hilfethema(), 0);
    }

    // The grid's own rules: a key held already is refused, a missing one
    // removed silently; cells go under the heading added last unless they
    // name theirs; ListIndex counts from 1 and follows the value; only the
    // user's commit of a new value is a change.
    void gitterRegeln()
    {
        // A grid on its own, without editor or application.
        clsEigenBox box;
        QSignalSpy aenderungen(&box, &clsEigenBox::Change);
        colEigenZellen* zellen = box.Cells();
        QVERIFY(box.Groups()->Add(QStringLiteral("Eins"), QString()));
        // The return value is null when the key is held already, and the first heading stays.
        QVERIFY(!box.Groups()->Add(QStringLiteral("Eins"), QStringLiteral("Noch einmal")));
        QVERIFY(box.Groups()->Add(QStringLiteral("Zwei"), QStringLiteral("Zweite Gruppe")));
        QCOMPARE(box.Groups()->Item(QStringLiteral("Zwei"))->Ueberschrift(), QStringLiteral("Zweite Gruppe"));
        clsEigenZelle* liste = zellen->Add(0, QStringLiteral("L"), QStringLiteral("Liste"), 5, clsEigenZelle::Liste);
        QVERIFY(liste);
        // No group was named, so the cell falls under Zwei, the heading added last.
        QCOMPARE(liste->Gruppe(), QStringLiteral("Zwei"));
        QVERIFY(!zellen->Add(0, QStringLiteral("L"), QStringLiteral("doppelt"), 1));
        // Keys are compared without regard to case, so "l" collides with "L".
        QVERIFY(!zellen->Add(0, QStringLiteral("l"), QStringLiteral("doppelt"), 1));
        QVERIFY(zellen->Add(0, QString(), QStringLiteral("ohne"), 1, clsEigenZelle::Eingabe, QStringLiteral("Eins")));
        // An empty key may occur several times. The read-only rows of the master data depend on
        // this, as all of them have none.
        QVERIFY(zellen->Add(0, QString(), QStringLiteral("ohne"), 2));
        QCOMPARE(zellen->Count(), 3);
        QVERIFY(!zellen->Remove(QStringLiteral("fehlt")));
        QCOMPARE(zellen->Count(), 3);

        QCOMPARE(liste->Style(), 1);
        // The value 5 has no entry yet, so no position is selected and the number itself is shown.
        QCOMPARE(liste->ListIndex(), 0);
        QCOMPARE(liste->Anzeigetext(), QStringLiteral("5"));
        liste->ListitemAdd(QStringLiteral("a"), 4);
        liste->ListitemAdd(QStringLiteral("b"), 5);
        // The position is worked out from the value: as soon as an entry with item data 5 exists,
        // it is selected, here the second.
        QCOMPARE(liste->ListIndex(), 2);
        QCOMPARE(liste->Anzeigetext(), QStringLiteral("b"));
        // The other direction: choosing a position takes over the item data of its entry as the
        // value.
        liste->setListIndex(1);
        QCOMPARE(liste->Value().toInt(), 4);
        // There are two entries, so 3 is out of range and is ignored.
        liste->setListIndex(3);
        QCOMPARE(liste->Value().toInt(), 4);
        // The value is a text this time and still finds the entry with the number 5.
        liste->setValue(QStringLiteral("5"));
        QCOMPARE(liste->ListIndex(), 2);
        // Setting values and positions from code has raised no signal so far; that is what lets
        // the editor fill its cells unnoticed.
        QVERIFY(aenderungen.isEmpty());

        // The user's way of entering a value. The cell holds the text "5" and gets the number 5,
        // which counts as equal.
        liste->Uebernehmen(5);
        QVERIFY(aenderungen.isEmpty()); // the same value again
        liste->Uebernehmen(4);
        QCOMPARE(aenderungen.size(), 1);
        // The signal carries the key of the cell and then its new value.
        QCOMPARE(aenderungen.at(0).at(0).toString(), QStringLiteral("L"));
        QCOMPARE(aenderungen.at(0).at(1).toInt(), 4);

        box.Clear();
        QCOMPARE(zellen->Count(), 0);
        QCOMPARE(box.Groups()->Count(), 0);
        // Clearing frees the key L and also forgets the last heading, so the new cell is accepted
        // and belongs to no group.
        QVERIFY(zellen->Add(0, QStringLiteral("L"), QStringLiteral("wieder"), 1));
        QVERIFY(zellen->Item(QStringLiteral("L"))->Gruppe().isEmpty());
    }
};

RALVENTO_TEST_MAIN(tst_Eigenschaften)
#include "tst_Eigenschaften.moc"
