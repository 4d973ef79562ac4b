/*
 * Moves rectangular blocks of diagram cells between a diagram, the clipboard and the undo stacks.
 * Markieren keeps a rectangle and its diagram; these stay after the frame is gone, and the
 * operations rely on that, since they take the frame away before they change cells. Cut, delete
 * and paste open a step with Blockschritt, lift the old symbols out into it and then redraw the
 * cells concerned. Undo builds the opposite step on the other stack and lets the given step
 * reverse itself into it.
 */
#include "editor/clsPastCopy.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "editor/clsUndoFunktionen.h"
#include "editor/clsUndoStep.h"
#include "editor/colUndoSteps.h"

#include <memory>

namespace {
// Type of a clipboard or block cell that stands for an empty cell.
constexpr qint16 LeereZelle = 9999;
const QString SystemKey = QStringLiteral("System");
}

clsPastCopy::clsPastCopy(QObject* parent) : QObject(parent) {}

clsPastCopy::~clsPastCopy() = default;

// Offsets 2 and 13 give "EZ002013". The keys stay unambiguous as long as both offsets lie between
// 0 and 999, because longer numbers would blur the border between column and row.
QString clsPastCopy::Zwischenablageschluessel(int dx, int dy)
{
    return QStringLiteral("EZ%1%2").arg(dx, 3, 10, QLatin1Char('0')).arg(dy, 3, 10, QLatin1Char('0'));
}

void clsPastCopy::Markieren(bool setzen, qint16 x1, qint16 y1, qint16 x2, qint16 y2, clsGleisbild* gleisbild)
{
    if (!setzen && !m_markiert)
        return;
    if (setzen && m_markiert)
        MarkierungEntfernen();
    // Only a new marking writes the corners. Taking a frame away ignores the zeros passed in, so
    // the rectangle stays available to the next operation.
    if (setzen) {
        m_x1 = qMin(x1, x2);
        m_y1 = qMin(y1, y2);
        m_x2 = qMax(x1, x2);
        m_y2 = qMax(y1, y2);
        m_gleisbild = gleisbild;
    }
    // The tests above leave only calls that change the state, so flipping the flag makes it equal
    // to setzen. The frame is toggled too, which means that showing and removing it must use the
    // same rectangle.
    m_markiert = !m_markiert;
    if (m_gleisbild)
        m_gleisbild->RahmenUmschalten(Markierung());
    Q_EMIT Geaendert();
}

void clsPastCopy::MarkierungEntfernen()
{
    if (m_markiert)
        Markieren(false, 0, 0, 0, 0, nullptr);
}

clsGleisbild* clsPastCopy::MarkierungGleisbild() const
{
    return m_gleisbild.data();
}

// Block steps and their inverses draw from this one counter, so an undo uses up a number as well.
// The first number is 1.
qint32 clsPastCopy::NaechsteBlockNr()
{
    return ++m_blockNr;
}

clsGleisbild* clsPastCopy::SystemGleisbild()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung)
        return nullptr;
    if (clsGleisbild* system = anwendung->Gleisbilder()->Item(SystemKey))
        return system;
    // The hidden diagram is made at start-up; a root without it (a tool)
    // gets it here, as start-up makes it.
    auto system = std::make_unique<clsGleisbild>();
    system->setKey(SystemKey);
    QString key = SystemKey;
    return anwendung->Gleisbilder()->Add(key, false, std::move(system));
}

// A null source leaves the target as it is; filling the clipboard relies on this for empty cells.
// The signal type is carried over only if both elements have signal data.
void clsPastCopy::DatenUebernehmen(clsElemente* ziel, const clsElemente* quelle)
{
    if (!ziel || !quelle)
        return;
    if (quelle->Signalinfo() && ziel->Signalinfo())
        ziel->Signalinfo()->setSignaltyp(quelle->Signalinfo()->Signaltyp());
    ziel->setMitKontakt(quelle->MitKontakt());
}

// --- the menu's operations ---------------------------------------------------

void clsPastCopy::Ausschneiden()
{
    if (!m_markiert || !m_gleisbild)
        return;
    // The copy has to come first, because the deletion lifts the symbols out of the diagram.
    // Filling the clipboard hides the frame but keeps the corners the deletion works on.
    ZwischenablageFuellen();
    BereichLoeschen(1);
}

void clsPastCopy::Kopieren(const QString& text)
{
    if (text.isEmpty() && m_markiert && m_gleisbild)
        ZwischenablageFuellen();
}

void clsPastCopy::Einfuegen(const QString& text)
{
    if (!text.isEmpty() || !m_markiert || !m_habeDaten || !m_gleisbild)
        return;
    clsGleisbild* system = SystemGleisbild();
    if (!system)
        return;
    MarkierungEntfernen();

    // Only the first corner of the marking counts; the size comes from the clipboard. The extents
    // exclude the first cell: a start at 10, 4 with extents 2 and 1 covers columns 10 to 12 and
    // rows 4 to 5.
    const QRect ziel(QPoint(m_x1, m_y1), QPoint(m_x1 + m_kopieDX, m_y1 + m_kopieDY));
    clsUndoStep* schritt = Blockschritt(QStringLiteral("Einfügen"), ziel);
    // The block is emptied first, each symbol reached whole.
    for (int x = ziel.left(); x <= ziel.right(); ++x)
        for (int y = ziel.top(); y <= ziel.bottom(); ++y)
            schritt->SymbolHerausnehmen(x, y);

    // The copies: the symbol type, the signal type and the contact flag,
    // of every symbol that lies whole in the clipboard.
    colElemente* ablage = system->Elemente();
    const qint16 breite = m_kopieDX, hoehe = m_kopieDY;
    // Answers -1 for an empty cell and for one outside the copied block. The range test is needed
    // because filling the clipboard does not clear it first, so cells of an earlier, larger copy
    // can still be found by their keys.
    const auto typAn = [ablage, breite, hoehe](int dx, int dy) {
        if (dx < 0 || dy < 0 || dx > breite || dy > hoehe)
            return -1;
        const clsElemente* q = ablage->Item(Zwischenablageschluessel(dx, dy));
        return q && q->Typ() != LeereZelle ? int(q->Typ()) : -1;
    };
    colElemente* elemente = m_gleisbild->Elemente();
    for (int x = ziel.left(); x <= ziel.right(); ++x) {
        for (int y = ziel.top(); y <= ziel.bottom(); ++y) {
            const int dx = x - ziel.left(), dy = y - ziel.top();
            const clsElemente* quelle = ablage->Item(Zwischenablageschluessel(dx, dy));
            // The target cell was emptied above, so skipping an empty source cell pastes it as
            // empty.
            if (!quelle || quelle->Typ() == LeereZelle)
                continue;
            bool ganz = false;
            colElemente::Symbolzellen(dx, dy, typAn, &ganz);
            if (!ganz)
                continue;
            // Each cell as it was copied: the companion cells are cells of
            // the clipboard too.
            QString key = colElemente::Schluessel(x, y);
            clsElemente* neu = elemente->Add(key, quelle->Typ(), qint16(x), qint16(y), m_gleisbild, QString(), false);
            DatenUebernehmen(neu, quelle);
            schritt->Eingesetzt(neu);
        }
    }
    // The step's cells can reach past the rectangle where a symbol crossed its edge, so both sets
    // are redrawn. The test keeps a cell from being listed twice.
    QList<QPoint> zellen = schritt->Zellen();
    for (int x = ziel.left(); x <= ziel.right(); ++x)
        for (int y = ziel.top(); y <= ziel.bottom(); ++y)
            if (!zellen.contains(QPoint(x, y)))
                zellen.append(QPoint(x, y));
    m_gleisbild->ZellenZeichnen(zellen);
}

void clsPastCopy::Loeschen(qint16 art)
{
    if (!m_markiert || !m_gleisbild)
        return;
    BereichLoeschen(art);
}

// --- the work ------------------------------------------------------------------

void clsPastCopy::ZwischenablageFuellen()
{
    clsGleisbild* system = SystemGleisbild();
    if (!system || !m_gleisbild)
        return;
    colElemente* quellen = m_gleisbild->Elemente();
    colElemente* ablage = system->Elemente();
    for (int x = m_x1; x <= m_x2; ++x) {
        for (int y = m_y1; y <= m_y2; ++y) {
            const QString key = Zwischenablageschluessel(x - m_x1, y - m_y1);
            // An empty cell is stored as a placeholder rather than left out; otherwise a symbol
            // from an earlier copy would remain under the same key.
            const clsElemente* quelle = quellen->Item(colElemente::Schluessel(x, y));
            clsElemente* kopie =
                ablage->Ablegen(key, quelle ? quelle->Typ() : LeereZelle, qint16(x), qint16(y), system);
            DatenUebernehmen(kopie, quelle);
        }
    }
    m_kopieDX = qint16(m_x2 - m_x1);
    m_kopieDY = qint16(m_y2 - m_y1);
    m_habeDaten = true;
    // Both branches raise Geaendert once, since removing the marking raises it by itself. The
    // extents and the flag are set before, so listeners already see the new clipboard.
    if (m_markiert)
        MarkierungEntfernen();
    else
        Q_EMIT Geaendert();
}

void clsPastCopy::BereichLoeschen(qint16 art)
{
    MarkierungEntfernen();
    // Read after the frame is gone, which is possible because the corners outlive it.
    const QRect rechteck = Markierung();
    clsUndoStep* schritt =
        Blockschritt(art == 0 ? QStringLiteral("Bereich löschen") : QStringLiteral("Ausschneiden"), rechteck);
    for (int x = rechteck.left(); x <= rechteck.right(); ++x)
        for (int y = rechteck.top(); y <= rechteck.bottom(); ++y)
            schritt->SymbolHerausnehmen(x, y);
    // Redraws the cells the step recorded instead of the rectangle, since a symbol taken out whole
    // may have had cells outside it.
    m_gleisbild->ZellenZeichnen(schritt->Zellen());
}

// Opens the undo step for a block change and enters its rectangle, name and number; the caller
// then adds the elements taken out or put in. It needs the root object and a diagram in
// m_gleisbild, which the operations test before they get here.
clsUndoStep* clsPastCopy::Blockschritt(const QString& eigenschaft, const QRect& rechteck)
{
    clsUndoFunktionen* undo = modVantrel::Anwendung()->UndoFunktionen();
    clsUndoStep* schritt = undo->UndoSteps()->Add(m_gleisbild);
    schritt->setFeld(true);
    schritt->setx(qint16(rechteck.left()));
    schritt->sety(qint16(rechteck.top()));
    schritt->setzielX(qint16(rechteck.right()));
    schritt->setzielY(qint16(rechteck.bottom()));
    schritt->setEigenschaft(eigenschaft);
    schritt->setSequenzNr(NaechsteBlockNr());
    // The listeners hear of the step once it is named.
    undo->RedoClear();
    return schritt;
}

void clsPastCopy::Undo(clsUndoStep* schritt, qint16 richtung)
{
    if (!schritt || !schritt->Gleisbild())
        return;
    // A shown frame has to go before the corners are overwritten, because it is removed by
    // toggling the rectangle it was drawn with.
    MarkierungEntfernen();
    m_x1 = schritt->x();
    m_y1 = schritt->y();
    m_x2 = schritt->zielX();
    m_y2 = schritt->zielY();
    m_gleisbild = schritt->Gleisbild();

    clsUndoFunktionen* undo = modVantrel::Anwendung()->UndoFunktionen();
    // The inverse goes onto the opposite stack, so undo and redo can alternate. The redo stack is
    // not cleared here, unlike for a new change, or the remaining redo steps would be lost.
    colUndoSteps* stapel = richtung == 0 ? undo->RedoSteps() : undo->UndoSteps();
    clsUndoStep* gegen = stapel->Add(m_gleisbild);
    gegen->setFeld(true);
    gegen->setx(m_x1);
    gegen->sety(m_y1);
    gegen->setzielX(m_x2);
    gegen->setzielY(m_y2);
    gegen->setEigenschaft(schritt->Eigenschaft());
    gegen->setSequenzNr(NaechsteBlockNr());
    schritt->Umkehren(gegen);
    // The cells are read from the inverse, and only after Umkehren has filled it.
    m_gleisbild->ZellenZeichnen(gegen->Zellen());
}
