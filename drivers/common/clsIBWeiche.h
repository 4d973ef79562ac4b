#pragma once

#include <QtGlobal>

// One queued turnout command of an Intellibox driver. Both driver libraries
// keep their turnout queues as lists of these records.
class clsIBWeiche
{
public:
    clsIBWeiche() = default;
    clsIBWeiche(qint16 adresse, qint16 stellung, qint16 schaltdauer, bool freigeben = false, bool sperren = false);

    // Release flag, sent as bit 0x10 of the turnout command's high byte.
    bool Freigeben() const { return m_freigeben; }
    void setFreigeben(bool wert) { m_freigeben = wert; }
    // Lock flag, sent as bit 0x20.
    bool Sperren() const { return m_sperren; }
    void setSperren(bool wert) { m_sperren = wert; }
    // Switching time in milliseconds.
    qint16 Schaltdauer() const { return m_schaltdauer; }
    void setSchaltdauer(qint16 wert) { m_schaltdauer = wert; }
    // Position; 0 is red, anything else green (Pellora stores True as -1).
    qint16 Stellung() const { return m_stellung; }
    void setStellung(qint16 wert) { m_stellung = wert; }
    // Turnout address.
    qint16 Adresse() const { return m_adresse; }
    void setAdresse(qint16 wert) { m_adresse = wert; }

private:
    bool m_freigeben = false;
    bool m_sperren = false;
    qint16 m_schaltdauer = 0;
    qint16 m_stellung = 0;
    qint16 m_adresse = 0;
};
