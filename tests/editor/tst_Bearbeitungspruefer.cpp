// Random editing with undo, checked from the saved files and the grid.
//
// Each seed lays out two random diagrams with the fixture builder (every
// kind of symbol, the multi-cell ones among them, with addresses, names,
// contacts, boxes with trains, stations, text fields and links) and edits
// them in rounds: draw, erase, copy, cut, delete, paste (also across the
// edge of the picture), block moves, property changes through the
// property grid, and undo and redo in between. At the end of each round
// everything the round did is undone (the diagrams must save byte for byte
// as at its start) and redone (byte for byte as before the undo).
//
// After every step: each element stands under its own cell; no further cell
// of a multi-cell symbol without its main cell and no main cell without its
// further cells; every element lies inside the picture of its window;
// every switching address and every feedback number is bound exactly to
// the elements of the diagrams that carry it; the station list holds
// exactly the stations of the diagrams. A property change shows what was
// stored, refuses what its field cannot take with the program's message,
// and a box or signal name that another box or signal has brings one
// warning naming that element.
//
// CI runs fixed seeds. tools/pruefer.sh bearbeitung runs new seeds for as
// long as one likes: RALVENTO_PRUEFER_SAMEN (first seed),
// RALVENTO_PRUEFER_MINUTEN (running time), RALVENTO_PRUEFER_ARTEN (the
// operations to use, comma-separated; all by default). A failing seed
// prints itself with the last steps.
// Testmarke: asan
#include "Testumgebung.h"

#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestBildAnzeige.h"
#include "clsTestGleisplan.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "comm/clsRueckmelder.h"
#include "comm/clsRueckmeldenummer.h"
#include "comm/colRueckmelenummern.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"
#include "editor/clsEigenBox.h"
#include "editor/clsEigenEdit.h"
#include "editor/clsEigenZelle.h"
#include "editor/clsPastCopy.h"
#include "editor/clsUndoFunktionen.h"
#include "editor/colEigenZellen.h"
#include "editor/colUndoSteps.h"
#include "interlocking/clsWElement.h"
#include "interlocking/clsWeichenadresse.h"
#include "interlocking/colWElemente.h"
#include "interlocking/colWeichenadressen.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBahnhofsverwaltung.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// Edits two diagrams at random and holds the program to rules the test states itself. The slot at
// the end makes one clsPruefLauf per seed; Laufen() builds the diagrams, Schritt() draws and
// carries out an operation, Pruefen() looks at the result, and Vergleichen() holds saved files
// against earlier ones. These return an empty string when all is well, else a text that is passed
// up until the slot fails with it. One generator feeds every draw, so a seed repeats its run just
// as long as the order and number of draws stay the same.
constexpr int Zelle = 21;

// The multi-cell symbols as the grid must hold them: each further cell by
// its offset from the main cell and its number.
struct Teil
{
    // Offset in cells, to the right and downwards. The table has no negative offsets, which
    // Plantext() relies on when it checks the borders.
    int dx;
    int dy;
    qint16 typ;
};
const std::map<qint16, QList<Teil>>& Mehrzellig()
{
    // The key is the number of the main cell. 124 at column 5 needs 125 at column 6 and 126 at
    // column 7 of the same row. No further cell is listed under two main cells, so the search in
    // Hauptzelle() has one answer.
    static const std::map<qint16, QList<Teil>> tabelle{
        {16, {{1, 0, 17}}},   {20, {{1, 0, 21}}},   {112, {{1, 0, 113}}}, {116, {{1, 0, 117}}},
        {120, {{1, 0, 121}}}, {18, {{0, 1, 22}}},   {19, {{0, 1, 23}}},   {104, {{0, 1, 108}}},
        {105, {{0, 1, 109}}}, {106, {{0, 1, 110}}}, {124, {{1, 0, 125}, {2, 0, 126}}},
        {114, {{0, 1, 118}, {0, 2, 122}}},          {332, {{1, 0, 333}, {2, 0, 334}}},
    };
    return tabelle;
}

// A further cell: where its main cell lies and which number it has.
bool Hauptzelle(qint16 typ, int& dx, int& dy, qint16& haupt)
{
    for (const auto& [h, teile] : Mehrzellig()) {
        for (const Teil& t : teile) {
            if (t.typ == typ) {
                // The table leads from the main cell to the part, the caller wants the way back,
                // so the signs turn: 126 gives dx = -2, dy = 0 and main cell 124.
                dx = -t.dx;
                dy = -t.dy;
                haupt = h;
                return true;
            }
        }
    }
    // A main cell or single cell ends here, with the output values left as the caller set them.
    return false;
}

// The symbols the toolbox places (main cells and single cells).
const QList<qint16>& Symbole()
{
    // Built once. A number that stands in the list more than once is drawn more often: 124 and 332
    // come three times each, 39 once.
    static const QList<qint16> liste = [] {
        QList<qint16> l;
        for (int n = 0; n <= 16; ++n)
            l << qint16(n);
        // Numbers of further cells, such as 17, 21 to 23 or 125, are left out, because they come
        // with their main cell.
        for (int n : {18, 19, 20, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 100, 101, 102, 104,
                      105, 106, 112, 114, 115, 116, 119, 120, 123, 124, 127, 128, 129, 130, 131, 132, 133, 134, 135,
                      136, 137, 138, 139, 201, 204, 212, 213, 216, 220, 300, 305, 328, 329, 330, 332})
            l << qint16(n);
        // The multi-cell symbols and the ones with records more often.
        for (int n : {16, 18, 20, 104, 112, 114, 124, 124, 332, 332, 0, 5, 128, 136, 24, 24, 26})
            l << qint16(n);
        return l;
    }();
    return liste;
}

bool Signal(int typ)
{
    // 132 to 135 lie between the two groups and do not count. Plantext() gives these symbols a
    // name and a signal type.
    return (typ >= 128 && typ <= 131) || (typ >= 136 && typ <= 139);
}

// The fields the property changes try, with the range of whole numbers
// each takes (text fields take anything).
struct Feld
{
    const char* key;
    // Both bounds belong to the range. They mean nothing for text fields and for MitRückmelder,
    // which Eigenschaft() handles by its key.
    qint64 von;
    qint64 bis;
    bool text;
};
const QList<Feld>& Felder()
{
    // The bounds have to agree with the program's: Eigenschaft() expects a refusal to name exactly
    // these two numbers. The keys are UTF-8 and are converted with fromUtf8() before a cell is
    // looked up.
    static const QList<Feld> liste{
        {"Adresse", 0, 32767, false},       {"Adresse2", 0, 32767, false},
        {"Schaltdauer", -32768, 32767, false}, {"KontaktModul", 0, 2047, false},
        {"KontaktNummer", 0, 16, false},     {"GleisLänge", 0, 32767, false},
        {"BfLänge", 1, 999, false},          {"Namen", 0, 0, true},
        {"GleisName", 0, 0, true},           {"BfName", 0, 0, true},
        {"Text", 0, 0, true},                {"MitRückmelder", 0, 0, false},
    };
    return liste;
}

// The operations of a round, by name.
const QStringList& Arten()
{
    // Place i here belongs to Gewichte[i]. A new operation needs its weight at the same place and
    // a branch in Schritt(), where these names are compared. They are also the names
    // RALVENTO_PRUEFER_ARTEN takes.
    static const QStringList liste{QStringLiteral("zeichnen"),    QStringLiteral("loeschen"),
                                   QStringLiteral("kopieren"),    QStringLiteral("ausschneiden"),
                                   QStringLiteral("bereich"),     QStringLiteral("einfuegen"),
                                   QStringLiteral("verschieben"), QStringLiteral("eigenschaft"),
                                   QStringLiteral("rueckgaengig"), QStringLiteral("wiederholen")};
    return liste;
}
// How often each is drawn, in the order above.
constexpr int Gewichte[] = {26, 15, 8, 8, 6, 14, 6, 10, 5, 3};

// One seed: its diagrams, its random numbers and its log.
class clsPruefLauf
{
public:
    clsPruefLauf(quint32 samen, const QStringList& arten) : m_z(samen), m_samen(samen), m_arten(arten) {}

    // Runs the seed; "" when every check held, else what failed.
    QString Laufen()
    {
        // 420 by 315 pixels are 20 by 15 cells of 21 pixels, the same size Bildzellen() assumes
        // for a diagram without a window. As the first local it is destroyed last, after the
        // program that uses it.
        clsTestBildAnzeige::Fabrik fabrik(420, 315);
        clsTestAnwendung app;
        clsSkriptDialoge dialoge;
        clsTestGleisplan plan(app);
        // Both members point to locals of this call, and m_bilder is filled but not emptied. An
        // object is therefore good for one run, and the helpers may be called only during it.
        m_app = &app;
        m_dialoge = &dialoge;
        // The program's grid has to equal Zelle, since the checks turn pixels into cells with that
        // constant.
        modVantrel::RasterX = modVantrel::RasterY = Zelle;

        QStringList zuege;
        for (int i = 1; i <= 3; ++i) {
            plan.Zug(QStringLiteral("Z%1").arg(i), i == 2 ? QStringLiteral("IC") : QStringLiteral("RE"), 4700 + i);
            zuege << QStringLiteral("Z%1").arg(i);
        }
        // The number, the links and the remaining trains are shared by both layouts: record names
        // stay unique, a link in the second diagram may lead to one in the first, and a train is
        // placed once at most.
        int nummer = 0;
        QStringList links;
        const QString nord = Plantext(22, 14, nummer, zuege, links);
        const QString sued = Plantext(18, 12, nummer, zuege, links);
        m_bilder << plan.Gleisbild(nord, 1215304012, QStringLiteral("Nord"));
        m_bilder << plan.Gleisbild(sued, 1215304013, QStringLiteral("Süd"));
        for (clsGleisbild* gb : std::as_const(m_bilder))
            gb->Anzeigen();
        // Mode 1 holds between the steps. Eigenschaft() switches to 2 for the property grid and
        // returns to 1 on every way out after that.
        app->setModus(1);
        if (QString f = Pruefen(QStringLiteral("nach dem Aufbau")); !f.isEmpty())
            return f;

        const int runden = 3;
        for (int runde = 0; runde < runden; ++runde) {
            // Properties of any element, before the round starts.
            for (int i = 0; i < 3; ++i) {
                // Any element may be changed here, old ones too. That happens before the files and
                // the undo count of the round are taken, so these changes belong to its starting
                // state.
                QString f = Eigenschaft(false);
                if (f.isEmpty())
                    f = Pruefen(QStringLiteral("nach der Eigenschaft"));
                if (!f.isEmpty())
                    return f;
            }
            // Snapshot of the starting state. It has to be taken together with the undo count
            // below, because undoing down to that count must lead back to these files.
            const QMap<QString, QByteArray> anfang = Dateien();
            clsUndoFunktionen* undo = app->UndoFunktionen();
            const int unten = undo->UndoSteps()->Count();
            // Remembers by address the elements that stand at the start of the round. Property
            // changes inside the round leave them alone, so the comparison with the start does not
            // depend on how such a change would be undone.
            m_alt.clear();
            for (clsGleisbild* gb : std::as_const(m_bilder))
                for (clsElemente* e : *gb->Elemente())
                    m_alt.insert(e);
            m_protokoll << QStringLiteral("-- Runde %1").arg(runde + 1);

            // 25 to 49 steps, as bounded(25) gives 0 to 24.
            const int schritte = 25 + int(m_z.bounded(25));
            for (int i = 0; i < schritte; ++i) {
                QString f = Schritt(unten);
                if (f.isEmpty())
                    f = Pruefen(QStringLiteral("nach dem Schritt"));
                if (!f.isEmpty())
                    return f;
            }

            // Undone steps of the round that no operation followed wait
            // below on the redo stack: redoing everything is redoing what
            // the undo took back.
            const QMap<QString, QByteArray> vorUndo = Dateien();
            // Counts what is really undone, so that exactly as many steps are redone. Redoing
            // until the stack is empty could go on into older steps and miss the state in vorUndo.
            int zurueck = 0;
            // Ends only because each Undo() lowers the count. The log line is written first, while
            // the step still stands at the top of the undo stack, and the diagrams are checked
            // after each single step, not just at the end.
            while (undo->UndoSteps()->Count() > unten) {
                ++zurueck;
                Protokoll(QStringLiteral("Rückgängig (alles): ") + undo->UndoSteps()->Item(1)->Eigenschaft());
                undo->Undo();
                if (QString f = Pruefen(QStringLiteral("beim Zurücknehmen")); !f.isEmpty())
                    return f;
            }
            if (QString f = Vergleichen(anfang, QStringLiteral("nach dem Zurücknehmen aller Schritte wie am Anfang")); !f.isEmpty())
                return f;
            for (; zurueck > 0; --zurueck) {
                Protokoll(QStringLiteral("Wiederholen (alles): ") + undo->RedoSteps()->Item(1)->Eigenschaft());
                undo->Redo();
                if (QString f = Pruefen(QStringLiteral("beim Wiederholen")); !f.isEmpty())
                    return f;
            }
            if (QString f = Vergleichen(vorUndo, QStringLiteral("nach dem Wiederholen aller Schritte wie davor")); !f.isEmpty())
                return f;
        }
        m_app = nullptr;
        m_dialoge = nullptr;
        return QString();
    }

    // Counts log entries, not calls of Schritt(): a block move that pastes counts twice, an undo
    // with nothing to undo not at all.
    int Schritte() const { return m_schritte; }

private:
    clsKelmEdit* App() const { return m_app->Anwendung(); }
    clsEigenEdit* Editor() const { return App()->EigenEdit(); }
    clsPastCopy* Ablage() const { return App()->PastCopy(); }

    // Gives 0 to bis - 1. For an empty range it gives 0 without drawing a number, because
    // bounded() needs a limit above zero.
    int Zufall(int bis) { return bis > 0 ? int(m_z.bounded(bis)) : 0; }
    // Zufall(100) lies between 0 and 99, so Ja(30) holds for 0 to 29.
    bool Ja(int prozent) { return Zufall(100) < prozent; }

    void Protokoll(const QString& text)
    {
        // The same number appears in the log line and at the head of a failure text, which ties
        // the two together.
        ++m_schritte;
        m_protokoll << QStringLiteral("%1: %2").arg(m_schritte).arg(text);
    }

    QString Fehler(const QString& text) const
    {
        // Shows the last 40 log lines, or up to 100000 when RALVENTO_PRUEFER_GANZ is set; qMax
        // keeps the start from going below zero in a short log. Text and log are filled in by one
        // arg() call, so that a percent sign with a digit inside the text is not taken for the
        // next placeholder.
        return QStringLiteral("Samen %1, Schritt %2: %3\nLetzte Schritte:\n  %4")
            .arg(m_samen)
            .arg(m_schritte)
            .arg(text, m_protokoll.mid(qMax(0, m_protokoll.size() - (qEnvironmentVariableIsSet("RALVENTO_PRUEFER_GANZ") ? 100000 : 40))).join(QStringLiteral("\n  ")));
    }

    // --- the random layout -------------------------------------------------

    // A diagram's text for the fixture builder: about half the cells used,
    // multi-cell symbols whole, records on every kind that has them.
    QString Plantext(int breite, int hoehe, int& nummer, QStringList& zuege, QStringList& links)
    {
        // Row by row, cell x, y at y * breite + x. A further cell is marked in belegt but stays
        // "." in the text: just the main cell is written.
        QVector<QString> zellen(breite * hoehe, QStringLiteral("."));
        QVector<bool> belegt(breite * hoehe, false);
        QStringList saetze;
        // The name lists are short, so names repeat within the project and Gleichnamige() has
        // duplicates to find.
        static const QStringList signalnamen{"A", "B", "C", "D", "E", "F", "N1", "N2"};
        static const QStringList boxnamen{"Gleis1", "Gleis2", "Gleis3", "Gleis4"};
        const auto adresse = [this] { return 1 + Zufall(60); };
        for (int y = 0; y < hoehe; ++y) {
            for (int x = 0; x < breite; ++x) {
                // Tested in this order, a cell already taken uses up no random number. Changing it
                // would give every seed another layout.
                if (belegt[y * breite + x] || !Ja(55))
                    continue;
                const qint16 typ = Symbole().at(Zufall(int(Symbole().size())));
                // The main cell is put in as a part with offset 0, 0, so the loops below treat
                // single and multi-cell symbols alike.
                QList<Teil> teile{{0, 0, typ}};
                if (auto it = Mehrzellig().find(typ); it != Mehrzellig().end())
                    teile += it->second;
                bool frei = true;
                for (const Teil& t : teile) {
                    const int tx = x + t.dx, ty = y + t.dy;
                    // The borders are tested before the index is used; otherwise a part beyond the
                    // right edge would be looked up in the next row, and one below the last row
                    // outside the vector. A symbol that does not fit is dropped and the cell stays
                    // empty.
                    frei = frei && tx < breite && ty < hoehe && !belegt[ty * breite + tx];
                }
                if (!frei)
                    continue;
                for (const Teil& t : teile)
                    belegt[(y + t.dy) * breite + x + t.dx] = true;

                QStringList satz;
                if (typ <= 3) {
                    satz << QStringLiteral("adresse=%1").arg(adresse()) << QStringLiteral("lage=%1").arg(Zufall(2));
                    if (Ja(70))
                        satz << QStringLiteral("adresse2=%1").arg(adresse());
                } else if (typ <= 20) {
                    if (Ja(80))
                        satz << QStringLiteral("adresse=%1").arg(adresse());
                    satz << QStringLiteral("lage=%1").arg(Zufall(2));
                } else if (Signal(typ)) {
                    // Symbols from 128 to 131 get a type from 0 to 3, those from 136 on one from 0
                    // to 2.
                    satz << QStringLiteral("typ=%1").arg(Zufall(typ < 132 ? 4 : 3))
                         << QStringLiteral("adresse=%1").arg(adresse())
                         << QStringLiteral("name=%1").arg(signalnamen.at(Zufall(int(signalnamen.size()))));
                    if (Ja(40))
                        satz << QStringLiteral("adresse2=%1").arg(adresse());
                    if (Ja(50))
                        satz << QStringLiteral("kontakt=%1/%2").arg(1 + Zufall(4)).arg(1 + Zufall(16));
                } else if (typ == 114 || typ == 124) {
                    satz << QStringLiteral("name=%1").arg(boxnamen.at(Zufall(int(boxnamen.size()))))
                         << QStringLiteral("laenge=%1").arg(Zufall(30))
                         << QStringLiteral("kontakt=%1/%2").arg(1 + Zufall(4)).arg(1 + Zufall(16));
                    // takeFirst() removes the train from the shared list, so no second box can get
                    // it.
                    if (!zuege.isEmpty() && Ja(50))
                        satz << QStringLiteral("zug=") + zuege.takeFirst();
                    if (Ja(30))
                        satz << QStringLiteral("sperre=1/RE");
                } else if (typ == 115 || typ == 119 || typ == 123 || typ == 127) {
                    if (Ja(70))
                        satz << QStringLiteral("kontakt=%1/%2").arg(1 + Zufall(4)).arg(1 + Zufall(16));
                } else if (typ == 24 || typ == 26 || (typ >= 28 && typ <= 31)) {
                    // The limit is drawn only when no contact was, so a symbol has one or the
                    // other, never both.
                    if (Ja(30))
                        satz << QStringLiteral("kontakt=%1/%2").arg(1 + Zufall(4)).arg(1 + Zufall(16));
                    else if (Ja(15))
                        satz << QStringLiteral("grenze=-1");
                } else if (typ >= 36 && typ <= 39) {
                    // links holds only names already given, so a target always stands earlier in
                    // the layout. The very first link has none to choose and gets 0.
                    satz << (links.isEmpty() || Ja(30) ? QStringLiteral("ziel=0")
                                                       : QStringLiteral("ziel=") + links.at(Zufall(int(links.size()))));
                } else if (typ == 332) {
                    // The number is raised only further down, when the record gets its name.
                    // Adding 1 here makes station Bf7 belong to record N7.
                    satz << QStringLiteral("name=Bf%1").arg(nummer + 1);
                } else if (typ == 328) {
                    satz << QStringLiteral("text=T%1").arg(nummer + 1);
                }
                // Without a record the cell is the bare number, as "32". With one it is "124:N7",
                // and a line "N7: ..." follows after the rows.
                if (satz.isEmpty()) {
                    zellen[y * breite + x] = QString::number(typ);
                    continue;
                }
                const QString name = QStringLiteral("N%1").arg(++nummer);
                if (typ >= 36 && typ <= 39)
                    links << name;
                zellen[y * breite + x] = QStringLiteral("%1:%2").arg(typ).arg(name);
                saetze << name + QStringLiteral(": ") + satz.join(QLatin1Char(' '));
            }
        }
        QStringList zeilen;
        for (int y = 0; y < hoehe; ++y)
            zeilen << QStringList(zellen.mid(y * breite, breite).toList()).join(QLatin1Char(' '));
        return (zeilen + saetze).join(QLatin1Char('\n'));
    }

    // --- the operations ------------------------------------------------------

    clsGleisbild* Bild() { return m_bilder.at(Zufall(int(m_bilder.size()))); }
    QSize Bildzellen(clsGleisbild* gb) const
    {
        // A diagram without a window, or a window without a picture, counts as 20 by 15 cells.
        const clsZeichenflaeche* bild = gb->FormVorhanden() ? gb->FormVorhanden()->picGleise() : nullptr;
        return bild ? QSize(bild->Breite() / Zelle, bild->Hoehe() / Zelle) : QSize(20, 15);
    }
    // A cell: often one that holds an element, else anywhere in the
    // picture or a little past it.
    QPoint Ort(clsGleisbild* gb, int besetzt)
    {
        colElemente* el = gb->Elemente();
        if (el->Count() > 0 && Ja(besetzt)) {
            // The collection counts from 1, hence the 1 added to the draw.
            const clsElemente* e = el->Item(1 + Zufall(el->Count()));
            return QPoint(e->x(), e->y());
        }
        // With 20 columns this gives 0 to 22, so up to three columns past the right edge, and the
        // same for rows. The operations have to cope with such places.
        const QSize groesse = Bildzellen(gb);
        return QPoint(Zufall(groesse.width() + 3), Zufall(groesse.height() + 3));
    }
    void Markieren(clsGleisbild* gb, const QRect& r)
    {
        // Paint mode 2 is the one for marking. An older marking, perhaps in the other diagram, is
        // taken away first, so that just the new rectangle is marked.
        App()->setPaintMode(2);
        if (Ablage()->MarkierungVorhanden())
            Ablage()->Markieren(false, 0, 0, 0, 0, nullptr);
        Ablage()->Markieren(true, qint16(r.left()), qint16(r.top()), qint16(r.right()), qint16(r.bottom()), gb);
    }
    QRect Rechteck(clsGleisbild* gb)
    {
        const QPoint p = Ort(gb, 60);
        // Starts on the cell found or one cell left of or above it, never below 0. The rectangle
        // can cut through a multi-cell symbol and reach past the edge, which is where whole
        // symbols are easily torn.
        const int x = qMax(0, p.x() - Zufall(2)), y = qMax(0, p.y() - Zufall(2));
        return QRect(x, y, 1 + Zufall(5), 1 + Zufall(4));
    }
    // Both corners belong to the rectangle, because QRect::right() is left + width - 1. QRect(2,
    // 3, 5, 4) reads "2,3-6,6".
    static QString Text(const QRect& r) { return QStringLiteral("%1,%2-%3,%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom()); }
    // Where a paste lands: often at the right or lower edge of the picture.
    QPoint Ziel(clsGleisbild* gb)
    {
        const QSize groesse = Bildzellen(gb);
        // In a picture of 20 by 15 cells this is column 17, 18 or 19, so that a wider copy crosses
        // the right edge. The next case does the same with rows 13 and 14.
        if (Ja(25))
            return QPoint(groesse.width() - 1 - Zufall(3), Zufall(groesse.height()));
        if (Ja(15))
            return QPoint(Zufall(groesse.width()), groesse.height() - 1 - Zufall(2));
        return Ort(gb, 40);
    }

    QString Schritt(int unten)
    {
        // Adds up the weights of the permitted operations only; with all of them it is 101. If
        // none of the names is known the sum is 0, no operation is chosen and the step does
        // nothing.
        int summe = 0;
        for (int i = 0; i < Arten().size(); ++i)
            summe += m_arten.contains(Arten().at(i)) ? Gewichte[i] : 0;
        int wurf = Zufall(summe);
        QString art;
        // Walks through the weights until the draw falls into one. With all operations, 45 is not
        // below 26 and leaves 19, not below 15 and leaves 4, which is below 8: "kopieren".
        for (int i = 0; i < Arten().size() && art.isEmpty(); ++i) {
            if (!m_arten.contains(Arten().at(i)))
                continue;
            if (wurf < Gewichte[i])
                art = Arten().at(i);
            wurf -= Gewichte[i];
        }
        clsUndoFunktionen* undo = App()->UndoFunktionen();
        // Drawn for every operation, also for undo and redo, which do not need a diagram. The draw
        // is part of the seed's sequence.
        clsGleisbild* gb = Bild();
        const QString wo = QStringLiteral(" in ") + gb->Caption();
        if (art == QStringLiteral("zeichnen")) {
            const qint16 nummer = Symbole().at(Zufall(int(Symbole().size())));
            const QPoint p = Ort(gb, 40);
            Protokoll(QStringLiteral("Zeichnen %1 bei %2,%3").arg(nummer).arg(p.x()).arg(p.y()) + wo);
            // Paint mode 0 places the chosen symbol at a click, mode 1 in the next branch erases.
            // About four places in ten are aimed at an existing element, so drawing over symbols
            // is common.
            App()->setPaintMode(0);
            App()->Symbol()->setSymbolNummer(nummer);
            gb->Click(qint16(p.x()), qint16(p.y()), 0, 1);
        } else if (art == QStringLiteral("loeschen")) {
            const QPoint p = Ort(gb, 80);
            Protokoll(QStringLiteral("Löschen bei %1,%2").arg(p.x()).arg(p.y()) + wo);
            App()->setPaintMode(1);
            gb->Click(qint16(p.x()), qint16(p.y()), 0, 1);
        } else if (art == QStringLiteral("kopieren") || art == QStringLiteral("ausschneiden")
                   || art == QStringLiteral("bereich")) {
            // Copy, cut and delete share the rectangle and the marking and differ only in the last
            // call.
            const QRect r = Rechteck(gb);
            Protokoll(art + QLatin1Char(' ') + Text(r) + wo);
            Markieren(gb, r);
            if (art == QStringLiteral("kopieren"))
                Ablage()->Kopieren(QString());
            else if (art == QStringLiteral("ausschneiden"))
                Ablage()->Ausschneiden();
            else
                Ablage()->Loeschen(0);
        } else if (art == QStringLiteral("einfuegen") || art == QStringLiteral("verschieben")) {
            if (art == QStringLiteral("verschieben")) {
                const QRect r = Rechteck(gb);
                Protokoll(QStringLiteral("Verschieben: ausschneiden ") + Text(r) + wo);
                Markieren(gb, r);
                Ablage()->Ausschneiden();
                // Checked here as well, because Laufen() looks at the diagrams only after the
                // whole step and the paste could hide what the cut left behind.
                if (QString f = Pruefen(QStringLiteral("nach dem Ausschneiden")); !f.isEmpty())
                    return f;
                // Drawn anew, so a block can move into the other diagram.
                gb = Bild();
            }
            // Nothing has been copied yet, so there is nothing to paste and no log entry is made.
            if (!Ablage()->HabeDaten())
                return QString();
            const QPoint p = Ziel(gb);
            // KopieDX() and KopieDY() are the distance from the first to the last cell, so 1 is
            // added to get the size of the copy.
            Protokoll(QStringLiteral("Einfügen %1x%2 bei %3,%4 in %5 (Bild %6x%7 Zellen)")
                          .arg(Ablage()->KopieDX() + 1)
                          .arg(Ablage()->KopieDY() + 1)
                          .arg(p.x())
                          .arg(p.y())
                          .arg(gb->Caption())
                          .arg(Bildzellen(gb).width())
                          .arg(Bildzellen(gb).height()));
            // A marking of a single cell tells the paste where to begin.
            Markieren(gb, QRect(p, QSize(1, 1)));
            Ablage()->Einfuegen(QString());
        } else if (art == QStringLiteral("eigenschaft")) {
            return Eigenschaft(true);
        } else if (art == QStringLiteral("rueckgaengig")) {
            // Never goes below the count at the start of the round. Undoing older steps would lead
            // behind the snapshot the round is compared with.
            if (undo->UndoSteps()->Count() > unten) {
                Protokoll(QStringLiteral("Rückgängig: ") + undo->UndoSteps()->Item(1)->Eigenschaft());
                undo->Undo();
            }
        } else if (art == QStringLiteral("wiederholen")) {
            // Needs no such limit: a step that is redone lies on the undo stack above the start of
            // the round and is taken back with the others.
            if (undo->RedoSteps()->Count() > 0) {
                Protokoll(QStringLiteral("Wiederholen: ") + undo->RedoSteps()->Item(1)->Eigenschaft());
                undo->Redo();
            }
        }
        return QString();
    }

    // A value the user types into a field of whole numbers.
    QString Eingabe(const Feld& feld)
    {
        // A number from 0 to 39 drawn into the field's range: for BfLänge a 0 becomes 1, for
        // KontaktNummer 25 becomes 16.
        const qint64 mitte = qBound<qint64>(feld.von, Zufall(40), feld.bis);
        // Nine equal chances, of which the last two fall to default and give an ordinary number.
        switch (Zufall(9)) {
        case 0:
            return QStringLiteral("0");
        case 1:
            // A comma with one digit: "12,0" is a whole number and has to be taken, "12,5" has to
            // be refused.
            return QStringLiteral("%1,%2").arg(mitte).arg(Zufall(10));
        case 2:
            // Exponent form, such as "2e1", which reads as 20.
            return QStringLiteral("%1e%2").arg(1 + Zufall(3)).arg(Zufall(3));
        case 3:
            // One below the range, and in the next case one above it, to hit the bounds exactly.
            return QString::number(feld.von - 1);
        case 4:
            return QString::number(feld.bis + 1);
        case 5:
            // Of the fields listed, -4 fits only Schaltdauer. 30000 fits the fields that go up to
            // 32767 and is too large for the others.
            return Ja(50) ? QStringLiteral("-4") : QStringLiteral("30000");
        case 6:
            return QStringLiteral("x%1").arg(mitte);
        default:
            return QString::number(mitte);
        }
    }

    // The text a cell shows when the element is shown afresh.
    QString Frisch(clsGleisbild* gb, clsElemente* e, const QString& key)
    {
        // Filling the grid again reads the element anew, so the text is what is stored and not
        // what was typed. The cells are looked up after this call, never kept across it.
        Editor()->Eintragen(gb, e);
        const clsEigenZelle* zelle = Editor()->prbEigen()->Cells()->Item(key);
        return zelle ? zelle->Anzeigetext() : QStringLiteral("<keine Zelle>");
    }

    // Another box or signal of the project with this name.
    QList<const clsElemente*> Gleichnamige(const clsElemente* e, const QString& name) const
    {
        QList<const clsElemente*> andere;
        if (name.isEmpty())
            return andere;
        // A signal is compared with signals only and a box with boxes only; the same name on one
        // of each is no duplicate. An element that also has turnout data does not count as a
        // signal.
        const bool signal = e->Signalinfo() && !e->Weicheninfo1();
        for (clsGleisbild* gb : std::as_const(m_bilder)) {
            for (const clsElemente* o : *gb->Elemente()) {
                if (o == e)
                    continue;
                if (signal && o->Signalinfo() && !o->Weicheninfo1() && o->Signalinfo()->Namen() == name)
                    andere << o;
                if (!signal && e->ZugBox() && o->ZugBox() && o->ZugBox()->Namen() == name)
                    andere << o;
            }
        }
        return andere;
    }

    // One property change through the grid: on an element placed in this
    // round (nurNeue), or on any element.
    QString Eigenschaft(bool nurNeue)
    {
        // With nurNeue, only elements missing from m_alt are offered, those that came into the
        // diagrams during this round.
        QList<QPair<clsGleisbild*, clsElemente*>> kandidaten;
        for (clsGleisbild* gb : std::as_const(m_bilder))
            for (clsElemente* e : *gb->Elemente())
                if (!nurNeue || !m_alt.contains(e))
                    kandidaten << qMakePair(gb, e);
        if (kandidaten.isEmpty())
            return QString();
        const auto [gb, gewaehlt] = kandidaten.at(Zufall(int(kandidaten.size())));
        App()->setModus(2);
        Editor()->Eintragen(gb, gewaehlt);
        // A further cell shows its main cell, which may be older.
        clsElemente* e = Editor()->Element();
        // Without an element the loop below finds no field, and the method leaves through the exit
        // that sets the mode back.
        if (nurNeue && m_alt.contains(e))
            e = nullptr;
        QList<Feld> moeglich;
        for (const Feld& f : Felder()) {
            const clsEigenZelle* zelle = Editor()->prbEigen()->Cells()->Item(QString::fromUtf8(f.key));
            // Only fields the grid offers for this element and lets the user change. MitRückmelder
            // is left out where the element has a limit set.
            if (e && zelle && zelle->Enabled() && !(QByteArray(f.key) == "MitRückmelder" && e->UeGrenze() != 0))
                moeglich << f;
        }
        if (moeglich.isEmpty()) {
            App()->setModus(1);
            return QString();
        }
        const Feld feld = moeglich.at(Zufall(int(moeglich.size())));
        const QString key = QString::fromUtf8(feld.key);
        clsEigenZelle* zelle = Editor()->prbEigen()->Cells()->Item(key);
        // Kept for the case of a refusal, when the cell has to show this text again.
        const QString vorher = zelle->Anzeigetext();
        QVariant wert;
        // A yes/no field is simply turned over, so its new value always differs from the old one.
        if (key == QStringLiteral("MitRückmelder"))
            wert = !zelle->Value().toBool();
        else if (feld.text)
            wert = key == QStringLiteral("Namen") || key == QStringLiteral("GleisName")
                       ? QStringList{"A", "B", "C", "Gleis1", "Gleis2", "X9", ""}.at(Zufall(7))
                       : QStringLiteral("Neu%1").arg(Zufall(100));
        else
            wert = Eingabe(feld);
        Protokoll(QStringLiteral("Eigenschaft %1 = \"%2\" an %3 (%4)%5")
                      .arg(key, wert.toString(), e->Key())
                      .arg(e->Typ())
                      .arg(QStringLiteral(" in ") + gb->Caption()));

        // The cell takes only what differs from its value.
        qint64 alt = 0, neu = 0;
        // Typed input is text, while the cell may hold a number. With different types both are
        // read as numbers, so "5" equals a stored 5. For an equal value neither a refusal nor a
        // warning is expected.
        const bool gleich = zelle->Value().typeId() == wert.typeId()
                                ? zelle->Value() == wert
                                : (clsEigenZelle::Zahl(zelle->Value(), alt) && clsEigenZelle::Zahl(wert, neu) && alt == neu);
        // Messages are collected over the whole run; the count marks where those of this change
        // begin.
        const int meldungen = int(m_dialoge->Meldungen().size());
        const QList<const clsElemente*> gleichnamige =
            (key == QStringLiteral("Namen") || key == QStringLiteral("GleisName")) && !gleich
                ? Gleichnamige(e, wert.toString())
                : QList<const clsElemente*>();
        zelle->Uebernehmen(wert);
        // Looked up again, because taking the value may have rebuilt the grid and the old pointer
        // must not be used any more.
        const clsEigenZelle* danach = Editor()->prbEigen()->Cells()->Item(key);
        const QString gezeigt = danach ? danach->Anzeigetext() : QStringLiteral("<keine Zelle>");
        const QStringList neueMeldungen = m_dialoge->Meldungen().mid(meldungen);
        // Comes after the shown text and the new messages have been read, since it refills the
        // grid and would replace what the cell shows now.
        const QString frisch = Frisch(gb, e, key);
        App()->setModus(1);

        const QString was = QStringLiteral("%1 = \"%2\": ").arg(key, wert.toString());
        // Holds for every kind of field, whether the value was taken or refused: the grid may not
        // show anything other than what is stored.
        if (gezeigt != frisch)
            return Fehler(was + QStringLiteral("die Zelle zeigt \"%1\", gespeichert ist \"%2\"").arg(gezeigt, frisch));
        // These cases cannot be refused, so silence is right unless another element has the name.
        // gleichnamige is filled for a changed Namen or GleisName only.
        if (gleich || feld.text || key == QStringLiteral("MitRückmelder")) {
            if (gleichnamige.isEmpty()) {
                if (!neueMeldungen.isEmpty())
                    return Fehler(was + QStringLiteral("unerwartete Meldung: ") + neueMeldungen.join('|'));
                return QString();
            }
            // One warning is expected, even when several elements share the name.
            if (neueMeldungen.size() != 1)
                return Fehler(was + QStringLiteral("%1 Meldungen zum doppelten Namen statt einer: %2")
                                        .arg(neueMeldungen.size())
                                        .arg(neueMeldungen.join('|')));
            // It is enough that the warning names one of them, by the caption of its diagram and
            // its place, as in "X 3, Y 7".
            for (const clsElemente* o : gleichnamige) {
                if (neueMeldungen.first().contains(o->ParentGBild()->Caption())
                    && neueMeldungen.first().contains(QStringLiteral("X %1, Y %2").arg(o->x()).arg(o->y())))
                    return QString();
            }
            return Fehler(was + QStringLiteral("die Meldung nennt das andere Element nicht: ") + neueMeldungen.first());
        }
        // What a whole-number field takes: the number read as such (a comma
        // counting as the point) when it has no fraction, within the field's
        // range.
        QString text = wert.toString().trimmed();
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double d = text.toDouble(&ok);
        // "2e1" gives 20 and is whole, "12,5" is not, "x7" is no number. The limit of 1e15 keeps
        // the value exact as a double and makes the conversion to qint64 valid.
        const bool ganz = ok && std::isfinite(d) && std::fabs(d) < 1e15 && d == std::trunc(d);
        const qint64 zahl = ganz ? qint64(d) : 0;
        if (ganz && zahl >= feld.von && zahl <= feld.bis) {
            if (!neueMeldungen.isEmpty())
                return Fehler(was + QStringLiteral("abgelehnt (%1)").arg(neueMeldungen.join('|')));
            // The stored number has to read back in plain form: "12,0" as "12" and "2e1" as "20".
            if (frisch != QString::number(zahl))
                return Fehler(was + QStringLiteral("nicht übernommen, gespeichert ist \"%1\" statt %2").arg(frisch).arg(zahl));
            return QString();
        }
        const QString meldung = QStringLiteral("Bitte eine ganze Zahl von %1 bis %2 eingeben!").arg(feld.von).arg(feld.bis);
        // Exactly this one message. 0 in BfLänge has to give "Bitte eine ganze Zahl von 1 bis 999
        // eingeben!".
        if (neueMeldungen != QStringList{meldung})
            return Fehler(was + QStringLiteral("erwartet die Meldung \"%1\", kam: %2").arg(meldung, neueMeldungen.join('|')));
        if (frisch != vorher)
            return Fehler(was + QStringLiteral("trotz Ablehnung gespeichert: \"%1\" statt \"%2\"").arg(frisch, vorher));
        return QString();
    }

    // --- the checks -----------------------------------------------------------

    QMap<QString, QByteArray> Dateien()
    {
        QMap<QString, QByteArray> dateien;
        for (clsGleisbild* gb : std::as_const(m_bilder)) {
            // Each call writes over the file of the call before. That does no harm, because the
            // contents are returned in memory and a snapshot does not depend on the file.
            const QString pfad = m_ordner.filePath(gb->Key() + QStringLiteral(".rgx"));
            if (!gb->Speichern(pfad))
                dateien.insert(gb->Key(), QByteArray("<nicht gespeichert>"));
            QFile datei(pfad);
            datei.open(QIODevice::ReadOnly);
            dateien.insert(gb->Key(), datei.readAll());
        }
        return dateien;
    }

    QString Vergleichen(const QMap<QString, QByteArray>& soll, const QString& was)
    {
        const QMap<QString, QByteArray> ist = Dateien();
        // Both maps come from Dateien() and have the same diagrams as keys, so walking through one
        // of them is enough.
        for (auto it = soll.cbegin(); it != soll.cend(); ++it) {
            const QByteArray jetzt = ist.value(it.key());
            if (jetzt == it.value())
                continue;
            const QList<QByteArray> a = it.value().split('\n'), b = jetzt.split('\n');
            int z = 0;
            // Looks for the first line that differs. If one file is the beginning of the other, z
            // stops at the end of the shorter one, and value(z) below gives an empty text where
            // at(z) would be out of range. Lines are trimmed for the message only, so a difference
            // in blanks at the end shows two equal texts.
            while (z < a.size() && z < b.size() && a.at(z) == b.at(z))
                ++z;
            return Fehler(QStringLiteral("%1: die Datei von %2 weicht ab ab Zeile %3: erwartet \"%4\", gespeichert \"%5\" "
                                         "(%6 statt %7 Zeilen)")
                              .arg(was, it.key())
                              .arg(z + 1)
                              .arg(QString::fromLatin1(a.value(z).trimmed()), QString::fromLatin1(b.value(z).trimmed()))
                              .arg(b.size())
                              .arg(a.size()));
        }
        return QString();
    }

    // Works in two passes. The first walks the diagrams, checks each element at its place and
    // collects what the registries ought to hold, as texts of number and full key. The second
    // walks the switching addresses, feedback numbers and stations that are registered, checks
    // that each leads to a living element, and compares the two sets. It changes nothing in the
    // diagrams, so it can be called between any two steps.
    QString Pruefen(const QString& wann)
    {
        const auto fehler = [&](const QString& text) { return Fehler(wann + QStringLiteral(": ") + text); };
        QSet<QString> adressenSoll, nummernSoll, bahnhoefeSoll;
        // All elements of both diagrams by their full key. The registries are resolved through it,
        // so an entry for an element that is gone finds nothing.
        QHash<QString, const clsElemente*> elemente;
        for (clsGleisbild* gb : std::as_const(m_bilder)) {
            colElemente* el = gb->Elemente();
            const clsZeichenflaeche* bild = gb->FormVorhanden() ? gb->FormVorhanden()->picGleise() : nullptr;
            // Gives -1 for an empty cell and for a negative place, which no symbol has as its
            // number, so the comparisons below simply fail there.
            const auto typAn = [el](int x, int y) -> int {
                const clsElemente* o = x >= 0 && y >= 0 ? el->Item(colElemente::Schluessel(x, y)) : nullptr;
                return o ? o->Typ() : -1;
            };
            for (const clsElemente* e : *el) {
                const QString ort = QStringLiteral("%1 (%2) bei %3,%4 in %5")
                                        .arg(e->Key())
                                        .arg(e->Typ())
                                        .arg(e->x())
                                        .arg(e->y())
                                        .arg(gb->Caption());
                // The key has to match the coordinates, the lookup has to return this very object,
                // and the element has to know its diagram. A move that updates only one of them is
                // caught here.
                if (e->Key() != colElemente::Schluessel(e->x(), e->y()) || el->Item(e->Key()) != e
                    || e->ParentGBild() != gb)
                    return fehler(ort + QStringLiteral(" steht nicht unter seiner Zelle"));
                if (auto it = Mehrzellig().find(e->Typ()); it != Mehrzellig().end()) {
                    for (const Teil& t : it->second) {
                        // From the main cell to its parts: 18 at 4,6 needs 22 at 4,7.
                        if (typAn(e->x() + t.dx, e->y() + t.dy) != t.typ)
                            return fehler(ort + QStringLiteral(": Hauptzelle ohne ihre Zelle %1 bei %2,%3")
                                                    .arg(t.typ)
                                                    .arg(e->x() + t.dx)
                                                    .arg(e->y() + t.dy));
                    }
                }
                int dx = 0, dy = 0;
                qint16 haupt = 0;
                // And back from the part: 22 at 4,7 needs 18 at 4,6. This finds a rest whose main
                // cell was erased or drawn over, which the check above cannot see.
                if (Hauptzelle(e->Typ(), dx, dy, haupt) && typAn(e->x() + dx, e->y() + dy) != haupt)
                    return fehler(ort + QStringLiteral(": Zelle ohne ihre Hauptzelle %1 bei %2,%3")
                                            .arg(haupt)
                                            .arg(e->x() + dx)
                                            .arg(e->y() + dy));
                // Takes the right and lower edge of the cell. In a picture 420 pixels wide column
                // 19 ends at 420 and fits, column 20 ends at 441 and does not. Without a window
                // there is no picture to compare with.
                if (bild && ((e->x() + 1) * Zelle > bild->Breite() || (e->y() + 1) * Zelle > bild->Hoehe()))
                    return fehler(ort + QStringLiteral(" liegt außerhalb des Bildes (%1x%2 Pixel)")
                                            .arg(bild->Breite())
                                            .arg(bild->Hoehe()));

                const QString voll = e->VollerKey();
                elemente.insert(voll, e);
                // 0 means no address and is not expected in the registry. As a set, it holds an
                // address only once if the element carries it twice.
                const auto adresse = [&](qint16 a) {
                    if (a > 0)
                        adressenSoll.insert(QStringLiteral("A%1 %2").arg(a).arg(voll));
                };
                if (e->Weicheninfo1())
                    adresse(e->Weicheninfo1()->Adresse());
                if (e->Weicheninfo2())
                    adresse(e->Weicheninfo2()->Adresse());
                if (e->Signalinfo()) {
                    adresse(e->Signalinfo()->Adresse1());
                    adresse(e->Signalinfo()->Adresse2());
                }
                if (const clsKontakt* k = e->Kontakt()) {
                    // Module and input as the s88 bus counts them; input 0
                    // is no input.
                    const int nummer =
                        k->KontaktNr() < 1 ? 0 : (k->Modul() >= 2 ? (k->Modul() - 1) * 16 : 0) + k->KontaktNr();
                    // Module 2, input 3 gives 16 + 3 = 19; modules 0 and 1 both give the bare
                    // input. The largest module the grid takes, 2047 with input 16, gives 32752
                    // and still fits.
                    if (nummer >= 1 && nummer <= 32767)
                        nummernSoll.insert(QStringLiteral("RAN%1 %2").arg(nummer).arg(voll));
                }
                // Only the main cell carries the station; 333 and 334 are its further cells.
                if (e->Typ() == 332)
                    bahnhoefeSoll.insert(voll);
            }
        }

        // Every binding of the switching registry, to a live element of the
        // diagrams that carries the address; every carried address bound.
        QSet<QString> adressenIst;
        colWeichenadressen* adressen = m_app->Weichen()->Weichenadressen();
        for (int i = 1; i <= adressen->Count(); ++i) {
            clsWeichenadresse* eintrag = adressen->Item(i);
            for (const clsWElement* b : *eintrag->WElemente()) {
                const QString text = adressen->Key(i) + QLatin1Char(' ') + b->Key();
                // The test for null comes first: for an unknown key value() gives null as well,
                // and the two would count as equal.
                if (!b->Element() || elemente.value(b->Key()) != b->Element())
                    return fehler(QStringLiteral("Adresse %1 gebunden an ein Element, das nicht im Gleisbild steht").arg(text));
                // Has to be asked before the insert, since the set would swallow a second binding
                // without a trace.
                if (adressenIst.contains(text))
                    return fehler(QStringLiteral("Adresse %1 doppelt gebunden").arg(text));
                adressenIst.insert(text);
            }
        }
        // What is registered and what the diagrams carry, as text.
        const auto abgleich = [&](const QSet<QString>& ist, const QSet<QString>& soll, const char* text) {
            // The differences in both directions tell a missing binding from one left over. They
            // are sorted because a QSet has no fixed order and the same failure should read the
            // same each time.
            QStringList fehlt = (soll - ist).values(), zuviel = (ist - soll).values();
            fehlt.sort();
            zuviel.sort();
            return ist == soll ? QString() : fehler(QString::fromUtf8(text).arg(fehlt.join(", "), zuviel.join(", ")));
        };
        if (QString f = abgleich(adressenIst, adressenSoll, "Adressen nicht gebunden: %1; gebunden ohne Adresse: %2");
            !f.isEmpty())
            return f;
        QSet<QString> nummernIst;
        colRueckmelenummern* nummern = m_app->Rueckmelder()->Rueckmeldenummern();
        for (int i = 1; i <= nummern->Count(); ++i) {
            for (const clsRueckmelder* r : *nummern->Item(i)->Rueckmelderliste()) {
                const QString text = nummern->Key(i) + QLatin1Char(' ') + r->Key();
                const clsElemente* e = elemente.value(r->Key());
                // Compares the contact objects themselves. An entry that still points to an older
                // contact of the same element is refused, even if the key fits.
                if (!r->Kontakt() || !e || e->Kontakt() != r->Kontakt())
                    return fehler(QStringLiteral("Rückmeldung %1 an einen Kontakt, der nicht im Gleisbild steht").arg(text));
                if (nummernIst.contains(text))
                    return fehler(QStringLiteral("Rückmeldung %1 doppelt").arg(text));
                nummernIst.insert(text);
            }
        }
        if (QString f = abgleich(nummernIst, nummernSoll,
                                 "Rückmeldenummern nicht eingetragen: %1; eingetragen ohne Kontakt: %2");
            !f.isEmpty())
            return f;
        const Bahnhoefe* liste = App()->Bahnhofsverwaltung()->Bahnhoefe();
        QSet<QString> bahnhoefeIst;
        for (int i = 1; i <= liste->Count(); ++i) {
            const QString key = liste->Key(i);
            const clsElemente* e = elemente.value(key);
            // The element has to hold the very station object that stands in the list, not just
            // one with the same key.
            if (!e || e->Bahnhof() != liste->Item(i))
                return fehler(QStringLiteral("Bahnhof %1 in der Liste ohne sein Element").arg(key));
            bahnhoefeIst.insert(key);
        }
        return abgleich(bahnhoefeIst, bahnhoefeSoll, "Bahnhöfe fehlen in der Liste: %1; zu viel: %2");
    }

    // The only source of chance in a run. A draw added or left out anywhere changes everything
    // that follows for every seed.
    QRandomGenerator m_z;
    quint32 m_samen;
    QStringList m_arten;
    clsTestAnwendung* m_app = nullptr;
    clsSkriptDialoge* m_dialoge = nullptr;
    // Plain pointers, in the order Nord, Süd; nothing is deleted through them. They are valid
    // while Laufen() runs.
    QList<clsGleisbild*> m_bilder;
    QSet<const clsElemente*> m_alt;
    QStringList m_protokoll;
    int m_schritte = 0;
    // One folder for each seed, removed with its contents when the object is destroyed.
    QTemporaryDir m_ordner;
};

bool UnterAsan()
{
#if defined(__SANITIZE_ADDRESS__)
    // GCC sets the macro, Clang answers __has_feature. The inner test is nested on purpose: a
    // compiler without __has_feature could not read it within the same condition.
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

}

class tst_Bearbeitungspruefer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fixed seeds (fewer under AddressSanitizer); with RALVENTO_PRUEFER_SAMEN
    // or RALVENTO_PRUEFER_MINUTEN new seeds one after the other for the time
    // given.
    void zufaelligeBearbeitung()
    {
        // The operations named in the environment replace the list. An unknown name is ignored,
        // because Schritt() only looks for the names it has.
        QStringList arten = Arten();
        if (qEnvironmentVariableIsSet("RALVENTO_PRUEFER_ARTEN"))
            arten = qEnvironmentVariable("RALVENTO_PRUEFER_ARTEN").split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Either variable is enough. The other then has its default: first seed 1000, running time
        // one minute.
        const bool dauerlauf =
            qEnvironmentVariableIsSet("RALVENTO_PRUEFER_SAMEN") || qEnvironmentVariableIsSet("RALVENTO_PRUEFER_MINUTEN");
        quint32 samen = dauerlauf ? qEnvironmentVariable("RALVENTO_PRUEFER_SAMEN", QStringLiteral("1000")).toUInt() : 1;
        const double minuten = qEnvironmentVariable("RALVENTO_PRUEFER_MINUTEN", QStringLiteral("1")).toDouble();
        // Counts only without the two variables: seeds 1 to 200, or 1 to 12 under
        // AddressSanitizer.
        const quint32 anzahl = UnterAsan() ? 12 : 200;
        const quint32 erster = samen;
        QElapsedTimer uhr;
        uhr.start();
        qint64 schritte = 0;
        // A run for a time tries one seed at least.
        while (dauerlauf ? samen == erster || uhr.elapsed() < qint64(minuten * 60000) : samen < erster + anzahl) {
            // A new object for each seed, so log, step count, diagrams and folder start empty. The
            // time is looked at between seeds only; a seed that has begun is finished.
            clsPruefLauf lauf(samen, arten);
            const QString fehler = lauf.Laufen();
            schritte += lauf.Schritte();
            if (!fehler.isEmpty()) {
                // Printed and flushed before QFAIL leaves the slot, so the seed to repeat is
                // already in the output. The first failing seed ends the run.
                std::printf("FEHLER bei Samen %u\n", samen);
                std::fflush(stdout);
                QFAIL(qPrintable(fehler));
            }
            ++samen;
            // After every hundredth seed of a timed run. samen is already raised, so the last seed
            // checked is samen - 1.
            if (dauerlauf && (samen - erster) % 100 == 0) {
                std::printf("Samen %u bis %u: %lld Schritte, %.0f s\n", erster, samen - 1, static_cast<long long>(schritte),
                            double(uhr.elapsed()) / 1000.0);
                std::fflush(stdout);
            }
        }
        std::printf("Samen %u bis %u geprüft: %lld Schritte in %.1f s\n", erster, samen - 1,
                    static_cast<long long>(schritte), double(uhr.elapsed()) / 1000.0);
        std::fflush(stdout);
    }
};

RALVENTO_TEST_MAIN(tst_Bearbeitungspruefer)
#include "tst_Bearbeitungspruefer.moc"
