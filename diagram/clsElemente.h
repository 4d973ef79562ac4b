#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class clsBahnhof;
class clsDateiLeser;
class clsDateiSchreiber;
class clsGleisbild;
class clsKontakt;
class clsSignalinfo;
class clsTextfeld;
class clsVerkuepfen;
class clsWeicheninfo;
class clsZugbox;

// One occupied cell of a track diagram: its symbol number and the records
// that tie it to the layout. The element owns its records; each record
// refers back to it.
class clsElemente : public QObject
{
    Q_OBJECT

public:
    explicit clsElemente(QObject* parent = nullptr);
    // Drops the records in a fixed order; each unregisters what it registered.
    ~clsElemente() override;

    // A number that grows with every change of the track the diagrams
    // hold (cells made and gone, symbols, places, monitoring limits, level
    // links, contacts and their kinds and numbers) and of the occupancy
    // the contacts and inputs report: what is worked out from them holds as
    // long as the number stays the same.
    static quint64 Gleisstand();
    static void GleisGeaendert();

    // "E" followed by x and y, three places each.
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // The diagram's key followed by the element's key.
    QString VollerKey() const;
    qint16 Status() const { return m_status; }
    void setStatus(qint16 status) { m_status = status; }
    qint16 x() const { return m_x; }
    void setx(qint16 x);
    qint16 y() const { return m_y; }
    void sety(qint16 y);
    // The symbol number. Setting it creates the records the number brings
    // (done once, when the element is placed). A station element enters its
    // new station in the station list unless bahnhofEintragen is false (a
    // cell of the clipboard, which stands for a station but is none).
    qint16 Typ() const { return m_typ; }
    void setTyp(qint16 typ, bool bahnhofEintragen = true);
    clsGleisbild* ParentGBild() const;
    void setParentGBild(clsGleisbild* gleisbild);

    // True creates a contact, False drops it (and with it its registration).
    bool MitKontakt() const { return m_mitKontakt; }
    void setMitKontakt(bool mitKontakt);
    // -1 the cell limits a monitored section; on a box element 0 to 3 its
    // monitored area.
    qint16 UeGrenze() const { return m_ueGrenze; }
    void setUeGrenze(qint16 wert);
    bool Blockiert() const { return m_blockiert; }
    void setBlockiert(bool wert) { m_blockiert = wert; }
    QString DWegFSKey() const { return m_saetze ? m_saetze->dWegFSKey : QString(); }
    void setDWegFSKey(const QString& key);

    clsZugbox* ZugBox() const { return m_saetze ? m_saetze->zugBox.get() : nullptr; }
    void setZugBox(std::unique_ptr<clsZugbox> box);
    clsKontakt* Kontakt() const { return m_saetze ? m_saetze->kontakt.get() : nullptr; }
    void setKontakt(std::unique_ptr<clsKontakt> kontakt);
    clsTextfeld* Textfeld() const { return m_saetze ? m_saetze->textfeld.get() : nullptr; }
    void setTextfeld(std::unique_ptr<clsTextfeld> textfeld);
    clsWeicheninfo* Weicheninfo1() const { return m_saetze ? m_saetze->weicheninfo1.get() : nullptr; }
    void setWeicheninfo1(std::unique_ptr<clsWeicheninfo> info);
    clsWeicheninfo* Weicheninfo2() const { return m_saetze ? m_saetze->weicheninfo2.get() : nullptr; }
    void setWeicheninfo2(std::unique_ptr<clsWeicheninfo> info);
    clsSignalinfo* Signalinfo() const { return m_saetze ? m_saetze->signalinfo.get() : nullptr; }
    void setSignalinfo(std::unique_ptr<clsSignalinfo> info);
    clsVerkuepfen* Verkuepfen() const { return m_saetze ? m_saetze->verkuepfen.get() : nullptr; }
    void setVerkuepfen(std::unique_ptr<clsVerkuepfen> link);
    clsBahnhof* Bahnhof() const { return m_saetze ? m_saetze->bahnhof.get() : nullptr; }
    void setBahnhof(std::unique_ptr<clsBahnhof> bahnhof);

    // Whether an element under this key is written to the diagram file: the
    // writer skips empty keys and "#FALSE#".
    static bool Schreibbar(const QString& key);

    // Redraws the cell when its diagram is shown and the element stands in
    // its grid (an element taken out of the grid draws nothing).
    void Stellen();

    // Taking the element out of its grid and putting it back whole (undo):
    // Austragen unbinds its switching addresses, takes its contact off the
    // feedback registry and its station off the station list, lets go of
    // the partner of a combined signal and of the train its box holds (the
    // box keeps the train's name for the way back) and takes a text field's
    // label off the window. Eintragen binds and enters everything again,
    // finds the signal partner anew, gives the box its train back, unless
    // the train stands in another box by then, and shows the text field.
    void Austragen();
    void Eintragen();
    // Before a turnout leaves its grid (erased or overwritten): its
    // addresses keep what locks or holds it now (clsWeichensteuerung::
    // Verlassen), since what occupies its section is not seen once it is
    // out.
    void AdressenVerlassen();

    enum class Ladeergebnis {
        Keins,     // the element line could not be read: no element
        Teilweise, // the element was read, one of its records was not
        Ganz
    };
    // Reads one element group of the track diagram file: the element line,
    // the records of its symbol and its contact; then binds its switching
    // addresses (an element whose key cannot be written binds nothing).
    Ladeergebnis Laden(clsDateiLeser& datei, const QString& version);
    // Writes the element group.
    void Speichern(clsDateiSchreiber& datei) const;

private:
    // The records and the overlap key, which most elements (plain tracks)
    // never have: made when the first of them is set.
    struct Datensaetze
    {
        ~Datensaetze();
        QString dWegFSKey;
        std::unique_ptr<clsZugbox> zugBox;
        std::unique_ptr<clsKontakt> kontakt;
        std::unique_ptr<clsTextfeld> textfeld;
        std::unique_ptr<clsWeicheninfo> weicheninfo1;
        std::unique_ptr<clsWeicheninfo> weicheninfo2;
        std::unique_ptr<clsSignalinfo> signalinfo;
        std::unique_ptr<clsVerkuepfen> verkuepfen;
        std::unique_ptr<clsBahnhof> bahnhof;
    };
    Datensaetze& Saetze();

    void AdressenEintragen();
    void AdressenAustragen();
    void KontaktNeu();
    void SignalkontaktNeu();
    void BahnhofEintragen();
    void BahnhofAustragen();

    QString m_key;
    qint16 m_status = 0;
    qint16 m_x = 0;
    qint16 m_y = 0;
    qint16 m_typ = 0;
    QPointer<clsGleisbild> m_parent;
    bool m_mitKontakt = false;
    bool m_blockiert = false;
    qint16 m_ueGrenze = 0;
    std::unique_ptr<Datensaetze> m_saetze;
};
