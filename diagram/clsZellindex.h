#pragma once

#include <QRect>

#include <vector>

class clsElemente;
class colElemente;

// The elements of a diagram's grid by cell, with their place in the grid's
// order: the elements near a part of the picture are found without walking
// the whole grid. It holds while the grid does not change (added, replaced
// or taken out elements: Aktuell tells).
class clsZellindex
{
public:
    bool Aktuell(const colElemente* elemente) const;
    void Aufbauen(const colElemente* elemente);
    // The cells the elements take, from the smallest to the largest x and
    // y; a null rectangle without elements.
    QRect Umriss() const { return m_umriss; }
    // The text fields and the train-number boxes (by their symbol), in the
    // grid's order.
    const std::vector<clsElemente*>& Textfelder() const { return m_textfelder; }
    const std::vector<clsElemente*>& Boxen() const { return m_boxen; }
    // The elements whose cell lies in zellen (in cells), in the grid's order.
    void Elemente(const QRect& zellen, std::vector<clsElemente*>& ergebnis) const;
    // The most characters the name of a turnout, signal or station holds as
    // it is now, those outside Latin-1 counted twice (how far the text drawn
    // with a cell reaches out of it).
    int LaengsterName() const;
    // Called when a name of a turnout, signal or station is set: the
    // longest name is looked for again.
    static void NameGeaendert();

private:
    const colElemente* m_quelle = nullptr;
    unsigned long long m_stand = 0;
    // The elements in the grid's order (the entries). The table of cells,
    // made when it is first asked: per cell its first entry + 1 (0: none);
    // per entry the next one of the same cell + 1; the entries whose cell
    // lies too far off for the table.
    std::vector<clsElemente*> m_elemente;
    void TabelleAufbauen() const;
    mutable bool m_tabelle = false;
    mutable QRect m_bereich;
    mutable std::vector<int> m_erstes;
    mutable std::vector<int> m_naechstes;
    mutable std::vector<int> m_draussen;
    QRect m_umriss;
    // The elements whose symbol draws a name, text fields, boxes.
    std::vector<clsElemente*> m_benannt;
    std::vector<clsElemente*> m_textfelder;
    std::vector<clsElemente*> m_boxen;
    mutable int m_laengsterName = 0;
    mutable unsigned long long m_namenStand = ~0ull;
};
