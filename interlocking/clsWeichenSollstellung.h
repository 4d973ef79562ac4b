#pragma once

#include <QPointer>

class clsElemente;

// A turnout that a route commanded because it did not stand where the
// route needs it: the cell is drawn in the route's colour once its position
// report shows it there.
class clsWeichenSollstellung
{
public:
    clsElemente* Element() const;
    void setElement(clsElemente* element);
    // The cell parts to colour, as in a route step.
    qint16 Symbol() const { return m_symbol; }
    void setSymbol(qint16 symbol) { m_symbol = symbol; }
    // The colour the cell takes when the position is reached.
    qint32 Farbe() const { return m_farbe; }
    void setFarbe(qint32 farbe) { m_farbe = farbe; }
    // The position report has been seen.
    bool StellungOK() const { return m_stellungOK; }
    void setStellungOK(bool wert) { m_stellungOK = wert; }
    qint16 Versatz() const { return m_versatz; }
    void setVersatz(qint16 versatz) { m_versatz = versatz; }

private:
    QPointer<clsElemente> m_element;
    qint16 m_symbol = 0;
    qint32 m_farbe = 0;
    bool m_stellungOK = false;
    qint16 m_versatz = 0;
};
