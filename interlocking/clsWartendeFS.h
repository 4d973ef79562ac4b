#pragma once

#include <QObject>
#include <QPointer>

class clsElemente;
class clsFarhrstasse;

// One established route waiting for the position of one element's switching
// address. While it waits, the blink check highlights the element's cell
// parts in Symbol, probed Versatz pixels in from the cell's edges, in turn in
// the route colour and in white. The entry keeps its route alive: a route
// released meanwhile still learns the position.
class clsWartendeFS : public QObject
{
    Q_OBJECT

public:
    explicit clsWartendeFS(QObject* parent = nullptr);
    ~clsWartendeFS() override;

    clsFarhrstasse* Fahrstrasse() const;
    void setFahrstrasse(clsFarhrstasse* route);
    clsElemente* Elemnet() const;
    void setElemnet(clsElemente* element);
    // Cell parts to highlight: 1 left, 2 bottom, 4 right, 8 top, 16 centre.
    qint16 Symbol() const { return m_symbol; }
    void setSymbol(qint16 symbol) { m_symbol = symbol; }
    qint16 Versatz() const { return m_versatz; }
    void setVersatz(qint16 versatz) { m_versatz = versatz; }
    // Blink phase: false when the entry is made, toggled by every check.
    bool Blink() const { return m_blink; }
    void setBlink(bool blink) { m_blink = blink; }

private:
    QPointer<clsFarhrstasse> m_fahrstrasse;
    QPointer<clsElemente> m_element;
    qint16 m_symbol = 0;
    qint16 m_versatz = 0;
    bool m_blink = false;
};
