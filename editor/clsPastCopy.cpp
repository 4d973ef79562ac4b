#include "editor/clsPastCopy.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsZeichenflaeche.h"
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
    if (setzen) {
        m_x1 = qMin(x1, x2);
        m_y1 = qMin(y1, y2);
        m_x2 = qMax(x1, x2);
        m_y2 = qMax(y1, y2);
        m_gleisbild = gleisbild;
    }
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

void clsPastCopy::DatenUebernehmen(clsElemente* ziel, const clsElemente* quelle)
{
    if (!ziel || !quelle)
        return;
    if (quelle->Signalinfo() && ziel->Signalinfo())
        ziel->Signalinfo()->setSignaltyp(quelle->Signalinfo()->Signaltyp());
    ziel->setMitKontakt(quelle->MitKontakt());
}

void clsPastCopy::Zeichnen(qint16 x, qint16 y, qint16 nummer, clsElemente* element)
{
    ZelleZeichnen(m_gleisbild, x, y, nummer, element);
}

void clsPastCopy::ZelleZeichnen(clsGleisbild* gleisbild, qint16 x, qint16 y, qint16 nummer, clsElemente* element)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsSymbol* symbol = anwendung ? anwendung->Symbol() : nullptr;
    clsGleisbildAnzeige* fenster = gleisbild ? gleisbild->FormVorhanden() : nullptr;
    clsZeichenflaeche* bild = fenster && symbol ? fenster->picGleise() : nullptr;
    if (!bild)
        return;
    symbol->SymbolZeichnen(bild, x, y, nummer, element, false);
    if (clsZugbox* box = element ? element->ZugBox() : nullptr; box && box->Zug())
        box->ZugnummerEintragen(false);
}

void clsPastCopy::Auffrischen()
{
    if (!m_gleisbild || m_gleisbild->Key() == SystemKey)
        return;
    if (clsGleisbildAnzeige* fenster = m_gleisbild->FormVorhanden())
        if (clsZeichenflaeche* bild = fenster->picGleise())
            bild->Refresh();
}

// --- the menu's operations ---------------------------------------------------

void clsPastCopy::Ausschneiden()
{
    if (!m_markiert || !m_gleisbild)
        return;
    ZwischenablageFuellen();
    BereichLoeschen(1);
}

void clsPastCopy::Kopieren(const QString& text)
{
    if (text.isEmpty()) {
        if (m_markiert && m_gleisbild)
            ZwischenablageFuellen();
        return;
    }
    bool zahl = false;
    const qint32 nummer = text.toInt(&zahl);
    if (zahl && nummer > 0 && m_gleisbild)
        BlockAblegen(nummer);
}

void clsPastCopy::Einfuegen(const QString& text)
{
    if (!text.isEmpty()) {
        bool zahl = false;
        const qint32 nummer = text.toInt(&zahl);
        if (zahl && nummer > 0 && m_gleisbild)
            BlockZurueck(nummer);
        return;
    }
    if (!m_markiert || !m_habeDaten || !m_gleisbild)
        return;
    clsGleisbild* system = SystemGleisbild();
    if (!system)
        return;
    MarkierungEntfernen();

    const QRect ziel(QPoint(m_x1, m_y1), QPoint(m_x1 + m_kopieDX, m_y1 + m_kopieDY));
    clsUndoStep* schritt = Blockschritt(QStringLiteral("Einfügen"), ziel);
    m_block = ziel;
    BlockAblegen(schritt->SequenzNr());

    // The copies: the symbol type, the signal type and the contact flag.
    // The block was emptied when it was stored.
    colElemente* elemente = m_gleisbild->Elemente();
    for (int x = ziel.left(); x <= ziel.right(); ++x) {
        for (int y = ziel.top(); y <= ziel.bottom(); ++y) {
            const clsElemente* quelle =
                system->Elemente()->Item(Zwischenablageschluessel(x - ziel.left(), y - ziel.top()));
            if (!quelle)
                continue;
            QString key = colElemente::Schluessel(x, y);
            if (quelle->Typ() == LeereZelle) {
                Zeichnen(qint16(x), qint16(y), 999, nullptr);
                continue;
            }
            // Each cell as it was copied: companion cells are cells of the
            // clipboard too, and none lands outside the block its step
            // gives back.
            clsElemente* neu =
                elemente->Add(key, quelle->Typ(), qint16(x), qint16(y), m_gleisbild, QString(), false);
            if (!neu)
                continue;
            DatenUebernehmen(neu, quelle);
            Zeichnen(qint16(x), qint16(y), neu->Typ(), neu);
        }
    }
    Auffrischen();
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
            const clsElemente* quelle = quellen->Item(colElemente::Schluessel(x, y));
            clsElemente* kopie =
                ablage->Ablegen(key, quelle ? quelle->Typ() : LeereZelle, qint16(x), qint16(y), system);
            DatenUebernehmen(kopie, quelle);
        }
    }
    m_kopieDX = qint16(m_x2 - m_x1);
    m_kopieDY = qint16(m_y2 - m_y1);
    m_habeDaten = true;
    if (m_markiert)
        MarkierungEntfernen();
    else
        Q_EMIT Geaendert();
}

void clsPastCopy::BereichLoeschen(qint16 art)
{
    MarkierungEntfernen();
    const QRect rechteck = Markierung();
    clsUndoStep* schritt =
        Blockschritt(art == 0 ? QStringLiteral("Bereich löschen") : QStringLiteral("Ausschneiden"), rechteck);
    m_block = rechteck;
    for (const QPoint& zelle : BlockAblegen(schritt->SequenzNr()))
        Zeichnen(qint16(zelle.x()), qint16(zelle.y()), 999, nullptr);
    Auffrischen();
}

clsUndoStep* clsPastCopy::Blockschritt(const QString& eigenschaft, const QRect& rechteck)
{
    clsUndoFunktionen* undo = modVantrel::Anwendung()->UndoFunktionen();
    clsUndoStep* schritt = undo->UndoSteps()->Add(nullptr, m_gleisbild);
    undo->RedoClear();
    schritt->setFeld(true);
    schritt->setx(qint16(rechteck.left()));
    schritt->sety(qint16(rechteck.top()));
    schritt->setzielX(qint16(rechteck.right()));
    schritt->setzielY(qint16(rechteck.bottom()));
    schritt->setEigenschaft(eigenschaft);
    schritt->setSequenzNr(NaechsteBlockNr());
    return schritt;
}

QList<QPoint> clsPastCopy::BlockAblegen(qint32 nummer)
{
    QList<QPoint> belegt;
    clsGleisbild* system = SystemGleisbild();
    if (!system || !m_gleisbild)
        return belegt;
    colElemente* elemente = m_gleisbild->Elemente();
    colElemente* ablage = system->Elemente();
    for (int x = m_block.left(); x <= m_block.right(); ++x) {
        for (int y = m_block.top(); y <= m_block.bottom(); ++y) {
            const QString key = clsUndoStep::Blockschluessel(nummer, x - m_block.left(), y - m_block.top());
            // The element leaves the diagram whole and waits in "System".
            std::unique_ptr<clsElemente> element = elemente->Herausnehmen(colElemente::Schluessel(x, y));
            if (!element) {
                ablage->Ablegen(key, LeereZelle, qint16(x), qint16(y), system);
                continue;
            }
            belegt << QPoint(x, y);
            element->setKey(key);
            element->setParentGBild(system);
            ablage->Remove(key);
            ablage->Add(std::move(element), key);
        }
    }
    MarkierungEntfernen();
    return belegt;
}

void clsPastCopy::BlockZurueck(qint32 nummer)
{
    clsGleisbild* system = SystemGleisbild();
    if (!system || !m_gleisbild)
        return;
    colElemente* elemente = m_gleisbild->Elemente();
    colElemente* ablage = system->Elemente();
    for (int x = m_block.left(); x <= m_block.right(); ++x) {
        for (int y = m_block.top(); y <= m_block.bottom(); ++y) {
            std::unique_ptr<clsElemente> element =
                ablage->Take(clsUndoStep::Blockschluessel(nummer, x - m_block.left(), y - m_block.top()));
            if (!element)
                continue;
            const QString key = colElemente::Schluessel(x, y);
            if (element->Typ() == LeereZelle) {
                elemente->Remove(key);
                Zeichnen(qint16(x), qint16(y), 999, nullptr);
                continue;
            }
            element->setKey(key);
            element->setParentGBild(m_gleisbild);
            element->setx(qint16(x));
            element->sety(qint16(y));
            clsElemente* zurueck = elemente->Einsetzen(std::move(element));
            Zeichnen(qint16(x), qint16(y), zurueck->Typ(), zurueck);
        }
    }
    Auffrischen();
}

void clsPastCopy::Undo(clsUndoStep* schritt, qint16 richtung)
{
    if (!schritt || !schritt->Gleisbild())
        return;
    MarkierungEntfernen();
    m_x1 = schritt->x();
    m_y1 = schritt->y();
    m_x2 = schritt->zielX();
    m_y2 = schritt->zielY();
    m_gleisbild = schritt->Gleisbild();

    clsUndoFunktionen* undo = modVantrel::Anwendung()->UndoFunktionen();
    colUndoSteps* stapel = richtung == 0 ? undo->RedoSteps() : undo->UndoSteps();
    clsUndoStep* gegen = stapel->Add(nullptr, m_gleisbild);
    gegen->setFeld(true);
    gegen->setx(m_x1);
    gegen->sety(m_y1);
    gegen->setzielX(m_x2);
    gegen->setzielY(m_y2);
    gegen->setEigenschaft(schritt->Eigenschaft());
    gegen->setSequenzNr(NaechsteBlockNr());

    m_block = Markierung();
    BlockAblegen(gegen->SequenzNr());
    BlockZurueck(schritt->SequenzNr());
}
