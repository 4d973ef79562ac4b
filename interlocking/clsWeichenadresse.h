#pragma once

#include "interlocking/colWElemente.h"
#include "interlocking/colWartendeFSn.h"

#include <QString>

#include <memory>

// One switching address of the registry: its recorded position, the
// elements bound to it and the routes waiting for it. An entry stays when
// its last element unbinds.
class clsWeichenadresse
{
public:
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // The position of the first or second drive of a turnout as it was
    // when the drive bound; neither commands nor reports change it.
    bool Stellung() const { return m_stellung; }
    void setStellung(bool stellung) { m_stellung = stellung; }
    // What the layout holds on the address is not known: nothing has been
    // commanded to it or reported from it since the connection was made,
    // or it was switched without a connection, or the base positions were
    // shown. True for a new entry.
    bool Ungewiss() const { return m_ungewiss; }
    void setUngewiss(bool wert) { m_ungewiss = wert; }
    // The address was switched while no device was connected: the diagram
    // shows what the layout never got.
    bool Ungesendet() const { return m_ungesendet; }
    void setUngesendet(bool wert) { m_ungesendet = wert; }
    // A command has gone to the layout and its report is still to come:
    // until the device reports the output last commanded (Befohlen), what
    // the diagrams show is not what the layout will hold.
    bool Unterwegs() const { return m_unterwegs; }
    void setUnterwegs(bool wert) { m_unterwegs = wert; }
    bool Befohlen() const { return m_befohlen; }
    void setBefohlen(bool wert) { m_befohlen = wert; }
    // The output the layout was last commanded or reported on the address
    // (counts only while the position is not Ungewiss).
    bool Ausgang() const { return m_ausgang; }
    void setAusgang(bool wert) { m_ausgang = wert; }
    colWElemente* WElemente();
    colWartendeFSn* WartendeFSn();

private:
    QString m_key;
    bool m_stellung = false;
    bool m_ungewiss = true;
    bool m_ungesendet = false;
    bool m_unterwegs = false;
    bool m_befohlen = false;
    bool m_ausgang = false;
    std::unique_ptr<colWElemente> m_welemente;
    std::unique_ptr<colWartendeFSn> m_wartende;
};
