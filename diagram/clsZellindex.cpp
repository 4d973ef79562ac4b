/*
 * Finds the elements of a grid by cell in two stages. Aufbauen walks the collection once, copies
 * its element pointers in order and takes their outline; the table of cells follows on the first
 * call of Elemente, which then reads chains of entries instead of walking the grid. The pointers
 * are borrowed, so the index may be asked only while Aktuell holds for the collection. The longest
 * name is kept apart from this, under a counter that all indexes share.
 */
#include "diagram/clsZellindex.h"

#include "diagram/clsElemente.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "stations/clsBahnhof.h"

#include <algorithm>
#include <cmath>

namespace {
// One counter for all indexes: a name set anywhere makes each of them look again when next asked.
unsigned long long Namensstand = 0;
}

void clsZellindex::NameGeaendert()
{
    ++Namensstand;
}

bool clsZellindex::Aktuell(const colElemente* elemente) const
{
    // Without a collection this is false, even after Aufbauen was given null.
    return elemente && elemente == m_quelle && elemente->Stand() == m_stand;
}

void clsZellindex::Aufbauen(const colElemente* elemente)
{
    m_quelle = elemente;
    m_stand = elemente ? elemente->Stand() : 0;
    m_elemente.clear();
    m_benannt.clear();
    m_textfelder.clear();
    m_boxen.clear();
    m_draussen.clear();
    m_bereich = QRect();
    m_tabelle = false;
    // A value the counter does not reach in practice, so the next LaengsterName searches the new
    // elements.
    m_namenStand = ~0ull;
    if (!elemente)
        return;
    m_elemente.reserve(std::size_t(elemente->Count()));
    // rechts < links marks that no element was seen yet; the first one sets all four edges.
    int links = 0, rechts = -1, oben = 0, unten = -1;
    for (clsElemente* e : *elemente) {
        m_elemente.push_back(e);
        const int x = e->x(), y = e->y(), typ = e->Typ();
        if (rechts < links) {
            links = rechts = x;
            oben = unten = y;
        } else {
            links = std::min(links, x);
            rechts = std::max(rechts, x);
            oben = std::min(oben, y);
            unten = std::max(unten, y);
        }
        // The symbols that write a name (clsSymbol::Zeichnen), and those
        // whose records a name may come with.
        if ((typ >= 0 && typ <= 23) || (typ >= 128 && typ <= 139) || typ == 332)
            m_benannt.push_back(e);
        if (typ == 328)
            m_textfelder.push_back(e);
        if (typ == 114 || typ == 124 || e->ZugBox())
            m_boxen.push_back(e);
    }
    m_umriss = rechts < links ? QRect() : QRect(QPoint(links, oben), QPoint(rechts, unten));
    m_tabelle = false;
    m_erstes.clear();
    m_naechstes.clear();
}

void clsZellindex::TabelleAufbauen() const
{
    m_tabelle = true;
    m_draussen.clear();
    m_bereich = m_umriss;
    // A table of cells as large as the grid holds (far more cells than
    // elements: only the cells near the grid's middle are tabled).
    const qint64 anzahl = qint64(m_elemente.size());
    // With 1000 elements the limit is 69536 cells; a larger outline is cut to a square of 263 by
    // 263 around its middle. The product is taken in 64 bits, as a wide outline could overflow
    // int.
    if (qint64(m_bereich.width()) * m_bereich.height() > 4 * anzahl + 65536) {
        const int seite = int(std::sqrt(double(4 * anzahl + 65536)));
        m_bereich = QRect(m_bereich.center() - QPoint(seite / 2, seite / 2), QSize(seite, seite));
    }
    m_erstes.assign(std::size_t(std::max(0, m_bereich.width())) * std::size_t(std::max(0, m_bereich.height())), 0);
    m_naechstes.assign(m_elemente.size(), 0);
    // Chains from the back, so each cell's chain runs in the grid's order.
    for (int i = int(m_elemente.size()) - 1; i >= 0; --i) {
        const clsElemente* e = m_elemente[std::size_t(i)];
        if (!m_bereich.contains(e->x(), e->y())) {
            m_draussen.push_back(i);
            continue;
        }
        // Entries are stored + 1, so the 0 from assign ends a chain. If entries 2 and 5 share a
        // cell, 5 is put in first, then 2 goes before it: the cell holds 3, and m_naechstes[2]
        // holds 6.
        int& erstes = m_erstes[std::size_t(e->y() - m_bereich.y()) * m_bereich.width() + (e->x() - m_bereich.x())];
        m_naechstes[std::size_t(i)] = erstes;
        erstes = i + 1;
    }
    // Collected from the back, so turned round to ascending entries.
    std::reverse(m_draussen.begin(), m_draussen.end());
}

void clsZellindex::Elemente(const QRect& zellen, std::vector<clsElemente*>& ergebnis) const
{
    if (!m_tabelle)
        TabelleAufbauen();
    ergebnis.clear();
    std::vector<int> eintraege;
    const QRect teil = zellen & m_bereich;
    if (!teil.isEmpty()) {
        for (int y = teil.top(); y <= teil.bottom(); ++y) {
            // Shifted by the table's left edge, so that zeile is indexed with the grid's own x.
            const int* zeile = m_erstes.data() + std::size_t(y - m_bereich.y()) * m_bereich.width() - m_bereich.x();
            for (int x = teil.left(); x <= teil.right(); ++x)
                for (int k = zeile[x]; k; k = m_naechstes[std::size_t(k - 1)])
                    eintraege.push_back(k - 1);
        }
    }
    for (int i : m_draussen) {
        const clsElemente* e = m_elemente[std::size_t(i)];
        if (zellen.contains(e->x(), e->y()))
            eintraege.push_back(i);
    }
    // Entries were gathered row by row and then from m_draussen; sorting their numbers restores
    // the grid's order.
    std::sort(eintraege.begin(), eintraege.end());
    ergebnis.reserve(eintraege.size());
    for (int i : eintraege)
        ergebnis.push_back(m_elemente[std::size_t(i)]);
}

namespace {
// Characters, those outside Latin-1 counted twice (they may come from a
// wider font).
qsizetype Zeichen(const QString& text)
{
    // "Łódź" counts 6: four characters, with Ł and ź beyond 0xFF counted again.
    qsizetype n = text.size();
    for (const QChar c : text)
        n += c.unicode() > 0xFF;
    return n;
}
}

int clsZellindex::LaengsterName() const
{
    if (m_namenStand == Namensstand)
        return m_laengsterName;
    m_namenStand = Namensstand;
    qsizetype laengster = 0;
    for (const clsElemente* e : m_benannt) {
        if (const clsWeicheninfo* w = e->Weicheninfo1())
            laengster = std::max(laengster, Zeichen(w->Namen()));
        if (const clsSignalinfo* s = e->Signalinfo())
            laengster = std::max(laengster, Zeichen(s->Namen()));
        if (const clsBahnhof* b = e->Bahnhof())
            laengster = std::max(laengster, Zeichen(b->Kuerzel()));
    }
    m_laengsterName = int(laengster);
    return m_laengsterName;
}
