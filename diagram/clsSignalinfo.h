#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class clsDateiLeser;
class clsDateiSchreiber;
class clsElemente;

// The signal of a main or distant signal element: two switching addresses,
// the aspect shown, its type, and its pairing with the signal in the
// neighbouring cell. Announces every aspect change with SignalStellung.
class clsSignalinfo : public QObject
{
    Q_OBJECT

public:
    explicit clsSignalinfo(QObject* parent = nullptr);
    // Unbinds both addresses and unpairs the partner on both sides.
    ~clsSignalinfo() override;

    // Aspects 0 and 1 (first address) and 2 and 3 (second address); 0 or
    // less: none. Setting one unbinds the old and binds the new one.
    qint16 Adresse1() const { return m_adresse1; }
    void setAdresse1(qint16 adresse);
    qint16 Adresse2() const { return m_adresse2; }
    void setAdresse2(qint16 adresse);
    // Aspect 0 to 3, 0 is stop. Every set redraws and raises SignalStellung.
    qint16 Stellung() const { return m_stellung; }
    void setStellung(qint16 stellung);
    bool Tausche1() const { return m_tausche1; }
    void setTausche1(bool wert) { m_tausche1 = wert; }
    bool Tausche2() const { return m_tausche2; }
    void setTausche2(bool wert) { m_tausche2 = wert; }
    qint16 Vorzug() const { return m_vorzug; }
    void setVorzug(qint16 wert) { m_vorzug = wert; }
    qint16 Signaltyp() const { return m_signaltyp; }
    void setSignaltyp(qint16 typ) { m_signaltyp = typ; }
    QString Namen() const { return m_namen; }
    void setNamen(const QString& namen);
    // Device of both addresses; a change rebinds them.
    qint16 InterfaceNr() const { return m_interfaceNr; }
    void setInterfaceNr(qint16 nummer);
    // 0 light signal, 1 semaphore.
    qint16 SignalArt() const { return m_signalArt; }
    void setSignalArt(qint16 art) { m_signalArt = art; }
    qint16 Schaltdauer() const { return m_schaltdauer; }
    void setSchaltdauer(qint16 wert) { m_schaltdauer = wert; }
    // Combined with the signal of the neighbouring cell: True pairs them,
    // False unpairs both.
    bool HVKombination() const { return m_hvKombination; }
    void setHVKombination(bool wert);
    qint16 Lichtsignalbild() const { return m_lichtsignalbild; }
    void setLichtsignalbild(qint16 wert) { m_lichtsignalbild = wert; }
    bool GgenRiSperre() const { return m_gegenRiSperre; }
    void setGgenRiSperre(bool wert) { m_gegenRiSperre = wert; }
    qint16 DWeg() const { return m_dWeg; }
    void setDWeg(qint16 zellen) { m_dWeg = zellen; }
    QString FSKey() const { return m_fsKey; }
    void setFSKey(const QString& key) { m_fsKey = key; }
    QString ZielVonFSKey() const { return m_zielVonFSKey; }
    void setZielVonFSKey(const QString& key) { m_zielVonFSKey = key; }
    clsSignalinfo* HVParnter() const;
    void setHVParnter(clsSignalinfo* partner);

    clsElemente* PClass() const;
    void setPClass(clsElemente* element);

    void Speichern(clsDateiSchreiber& datei) const;
    // Reads the line (17 items in "Version 1.1", 13 otherwise) without
    // redrawing, announcing or binding, and pairs a combined signal. True when
    // the line was read whole. No route is read with a signal: it comes at
    // its stop aspect; the aspect read is written back as it was until the
    // signal is set to one.
    bool Laden(clsDateiLeser& datei, const QString& version);

Q_SIGNALS:
    void SignalStellung(qint16 stellung);

private:
    void Binden(bool eintragen, qint16 adresse, qint16 art, qint16 interfaceNr);
    void PartnerSuchen();

    qint16 m_adresse1 = 0;
    qint16 m_adresse2 = 0;
    qint16 m_stellung = 0;
    // The aspect of the file read, written back while no aspect was set.
    qint16 m_gelesen = 0;
    bool m_gelesenSchreiben = false;
    bool m_tausche1 = false;
    bool m_tausche2 = false;
    qint16 m_vorzug = 0;
    qint16 m_signaltyp = 0;
    QString m_namen;
    qint16 m_interfaceNr = 0;
    qint16 m_signalArt = 0;
    qint16 m_schaltdauer = 0;
    bool m_hvKombination = false;
    qint16 m_lichtsignalbild = 0;
    bool m_gegenRiSperre = false;
    qint16 m_dWeg = 0;
    QString m_fsKey;
    QString m_zielVonFSKey;
    QPointer<clsSignalinfo> m_partner;
    QPointer<clsElemente> m_pclass;
};
