#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class clsElemente;
class clsSenden;
class colWeichenadressen;

// The turnout and signal dispatcher. Its core is the registry of switching
// addresses: for every decoder address, the diagram elements it drives. The
// turnout and signal records of the elements keep it up to date themselves.
class clsWeichensteuerung : public QObject
{
    Q_OBJECT

public:
    explicit clsWeichensteuerung(QObject* parent = nullptr);
    ~clsWeichensteuerung() override;

    // The router that created the dispatcher.
    clsSenden* ParentClass() const;
    void setParentClass(clsSenden* senden);

    colWeichenadressen* Weichenadressen();
    void setWeichenadressen(std::unique_ptr<colWeichenadressen> adressen);

    // Binds one output of an element to an address. adressTyp: 1 first and
    // 2 second turnout drive, 3 first and 4 second signal address; 0 takes 1
    // when the element's first drive has this address, else 2. An element is
    // bound at most once per address. The address shows in the project tree
    // in the switching-address folder of its device; a device number that
    // names no configured device is replaced in the caller's variable by
    // the one its node stands under.
    virtual void Eintragen(qint16 adresse, clsElemente* element, qint32 adressTyp, qint16& interfaceNr);
    // Unbinds the element from the address. A binding that now belongs to
    // another element (one that took the cell over) stays.
    virtual void Austragen(qint16 adresse, clsElemente* element, qint16 adressTyp, qint16 interfaceNr);

    // Commands a turnout or signal element into a wanted position, or with
    // umschalten into its next position (stellung is then not read).
    virtual void StellungAendern(clsElemente* element, qint16 stellung, bool umschalten);

    // A position reported by a device (geraeteNr its device number); with
    // nurAnzeige the position is shown and not sent on.
    virtual void Stellen(qint16 adresse, bool stellung, qint16 geraeteNr, bool nurAnzeige);

    // Tree key of an address node: "A" and at least four places.
    static QString AdressKey(qint32 adresse);

    // Toggles the blink state of the turnouts that routes still wait for
    // and redraws them (twice in every eight ticks of the central timer).
    virtual void Weichenlagekontrolle();

    // Puts every registered turnout and signal (with nurSignale only the
    // signals) into its base position (comes with the switching; nothing
    // happens yet).
    virtual void Grundstellung(bool nurSignale);
    // Whether the turnout keyboard window is shown; setting shows or hides
    // it (the window comes with the switching).
    bool KeyboardVisible() const { return m_keyboard; }
    virtual void setKeyboardVisible(bool sichtbar) { m_keyboard = sichtbar; }
    // While true every sent turnout or signal command is written into the
    // send monitor.
    bool SendeMontoring() const { return m_sendeMonitoring; }
    void setSendeMontoring(bool an) { m_sendeMonitoring = an; }

private:
    QPointer<clsSenden> m_parent;
    bool m_keyboard = false;
    bool m_sendeMonitoring = false;
    bool m_blinken = false;
    std::unique_ptr<colWeichenadressen> m_adressen;
};
