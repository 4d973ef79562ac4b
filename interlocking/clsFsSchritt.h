#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class clsElemente;
class clsGleisbild;

// One step of an established route: a cell of a diagram that the route,
// its overlap or its flank protection uses, with what the route does there.
class clsFsSchritt : public QObject
{
    Q_OBJECT

public:
    explicit clsFsSchritt(QObject* parent = nullptr);
    ~clsFsSchritt() override;

    // The step's key in its list: diagram key, element key and the list's
    // suffix.
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // The element of the step's cell.
    clsElemente* Element() const;
    void setElement(clsElemente* element);
    // The diagram the step lies on.
    clsGleisbild* GBild() const;
    void setGBild(clsGleisbild* gleisbild);
    // The cell parts the route colours: 1 left, 2 bottom, 4 right, 8 top,
    // 16 centre.
    qint16 Symbol() const { return m_symbol; }
    void setSymbol(qint16 symbol) { m_symbol = symbol; }
    // The cell holds a signal facing the route's running direction.
    bool SignalInFahrrichtung() const { return m_signalInFahrrichtung; }
    void setSignalInFahrrichtung(bool wert) { m_signalInFahrrichtung = wert; }
    // The cell's contact acts for the route's running direction.
    bool KontaktInFahrrichtung() const { return m_kontaktInFahrrichtung; }
    void setKontaktInFahrrichtung(bool wert) { m_kontaktInFahrrichtung = wert; }
    // The route takes the branch of the cell's turnout.
    bool WeicheAbzweigend() const { return m_weicheAbzweigend; }
    void setWeicheAbzweigend(bool wert) { m_weicheAbzweigend = wert; }
    // Direction in which the route enters the cell: 1 right, 2 up, 3 left,
    // 4 down.
    qint16 Richtung() const { return m_richtung; }
    void setRichtung(qint16 richtung) { m_richtung = richtung; }
    // How far in from the cell's edges the colour is put, in pixels.
    qint16 Versatz() const { return m_versatz; }
    void setVersatz(qint16 versatz) { m_versatz = versatz; }
    // The cell is locked (in an overlap: reserved) while the route is set.
    bool Sperren() const { return m_sperren; }
    void setSperren(bool wert) { m_sperren = wert; }
    // The step belongs to the route proper; false for the cells behind its
    // start box.
    bool Beruecksichtigen() const { return m_beruecksichtigen; }
    void setBeruecksichtigen(bool wert) { m_beruecksichtigen = wert; }
    // The search walked the cell behind the start box, going back: it is no
    // part of the route, which neither locks, turns nor colours it.
    bool HinterStartbox() const { return m_hinterStartbox; }
    void setHinterStartbox(bool wert) { m_hinterStartbox = wert; }
    // The step lies on the route's way from its start signal on (the cells
    // after the start signal's, up to the target signal's; from a box
    // without a start signal of its own, every cell after the box): the
    // route locks its cell whatever it is, plain track and boxes included.
    bool AbStartsignal() const { return m_abStartsignal; }
    void setAbStartsignal(bool wert) { m_abStartsignal = wert; }
    // The position the route needs of the cell's turnout (0 straight; 1
    // and 2 the branches of a three-way turnout, 1 the branch of any
    // other), fixed when the route takes the cell; -1 until then and for
    // cells without a turnout of their own.
    qint16 Lage() const { return m_lage; }
    void setLage(qint16 lage) { m_lage = lage; }

private:
    QString m_key;
    QPointer<clsElemente> m_element;
    QPointer<clsGleisbild> m_gbild;
    qint16 m_symbol = 0;
    bool m_signalInFahrrichtung = false;
    bool m_kontaktInFahrrichtung = false;
    bool m_weicheAbzweigend = false;
    qint16 m_richtung = 0;
    qint16 m_versatz = 0;
    bool m_sperren = false;
    bool m_beruecksichtigen = false;
    qint16 m_lage = -1;
    bool m_hinterStartbox = false;
    bool m_abStartsignal = false;
};
