#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class colFlankenSchutz;
class clsDateiLeser;
class clsDateiSchreiber;
class clsElemente;

// One turnout drive of a diagram element: its switching address, the
// position shown and wanted, and the device that serves it. Setting the
// address or the device keeps the switching-address registry informed.
class clsWeicheninfo : public QObject
{
    Q_OBJECT

public:
    explicit clsWeicheninfo(QObject* parent = nullptr);
    // Unbinds the address from the element.
    ~clsWeicheninfo() override;

    // The established routes that hold this turnout as flank protection,
    // created empty on first use; not saved.
    colFlankenSchutz* FlankenSchutz();
    void setFlankenSchutz(std::unique_ptr<colFlankenSchutz> liste);

    // 0 or less: no address. Setting it unbinds the old and binds the new one.
    qint16 Adresse() const { return m_adresse; }
    void setAdresse(qint16 adresse);
    // False straight, True diverging (three-way turnout: drive 1 left,
    // drive 2 right). A changed position redraws the element.
    bool Stellung() const { return m_stellung; }
    void setStellung(bool stellung);
    bool SollStellung() const { return m_sollStellung; }
    void setSollStellung(bool stellung) { m_sollStellung = stellung; }
    bool Tausche() const { return m_tausche; }
    void setTausche(bool wert) { m_tausche = wert; }
    bool Vorzug() const { return m_vorzug; }
    void setVorzug(bool wert) { m_vorzug = wert; }
    bool Grundstellung() const { return m_grundstellung; }
    void setGrundstellung(bool wert) { m_grundstellung = wert; }
    QString Namen() const { return m_namen; }
    void setNamen(const QString& namen);
    // Device of the drive (0 the default device); a change rebinds the address.
    qint16 InterfaceNr() const { return m_interfaceNr; }
    void setInterfaceNr(qint16 nummer);
    qint16 Schaltdauer() const { return m_schaltdauer; }
    void setSchaltdauer(qint16 wert) { m_schaltdauer = wert; }
    // -1 undefined, 0 straight, 1 diverging.
    qint16 NachAufloesenStellung() const { return m_nachAufloesen; }
    void setNachAufloesenStellung(qint16 wert) { m_nachAufloesen = wert; }

    clsElemente* PClass() const;
    void setPClass(clsElemente* element);

    void Speichern(clsDateiSchreiber& datei) const;
    // Reads the line (ten items in "Version 1.1", eight otherwise) without
    // redrawing or binding; SollStellung then equals Stellung. True when the
    // line was read whole.
    bool Laden(clsDateiLeser& datei, const QString& version);

private:
    void Binden(bool eintragen, qint16 interfaceNr);

    qint16 m_adresse = 0;
    bool m_stellung = false;
    bool m_sollStellung = false;
    bool m_tausche = false;
    bool m_vorzug = false;
    bool m_grundstellung = false;
    QString m_namen;
    qint16 m_interfaceNr = 0;
    qint16 m_schaltdauer = 0;
    qint16 m_nachAufloesen = -1;
    QPointer<clsElemente> m_pclass;
    std::unique_ptr<colFlankenSchutz> m_flankenSchutz;
};
