#pragma once

#include <QtGlobal>

namespace Tesmora {

// One queued turnout command of the Märklin interface driver.
class clsMWeiche
{
public:
    clsMWeiche() = default;
    clsMWeiche(qint16 adresse, qint16 stellung, qint16 schaltdauer);

    // Turnout decoder address.
    qint16 Adresse() const { return m_adresse; }
    void setAdresse(qint16 wert) { m_adresse = wert; }
    // Wanted position: 0 red, anything else green (the program sends 1).
    qint16 Stellung() const { return m_stellung; }
    void setStellung(qint16 wert) { m_stellung = wert; }
    // Switching time in milliseconds.
    qint16 Schaltdauer() const { return m_schaltdauer; }
    void setSchaltdauer(qint16 wert) { m_schaltdauer = wert; }

private:
    qint16 m_adresse = 0;
    qint16 m_stellung = 0;
    qint16 m_schaltdauer = 0;
};

}
