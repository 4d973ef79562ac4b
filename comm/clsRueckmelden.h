#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class clsElemente;
class clsSenden;
class colFreiMeldungen;
class colRueckmelenummern;

// The feedback registry: for every feedback number, the track contacts that
// listen to it. Contacts register and unregister themselves; the devices
// report every input of the modules they read, and the registry marks the
// contacts on the number occupied or free. A contact section is reported
// free only after the free-report delay of the settings, unless its input is
// set again meanwhile. The registrations show in the project tree below
// their device's node.
class clsRueckmelden : public QObject
{
    Q_OBJECT

public:
    explicit clsRueckmelden(QObject* parent = nullptr);
    ~clsRueckmelden() override;

    // The router that created the registry.
    clsSenden* ParentClass() const;
    void setParentClass(clsSenden* senden);

    colRueckmelenummern* Rueckmeldenummern();
    colFreiMeldungen* FreiMeldungen();

    // Registers the contact of the element on the number (1 or more). A
    // device number that names no configured device is replaced, in the
    // caller's variable, by the one its tree node stands under.
    virtual void Eintragen(qint16& nummer, clsElemente* element, qint16& interfaceNr);
    // Removes the element's registration from the number. A registration that
    // now belongs to another element's contact stays.
    virtual void Austragen(qint16& nummer, clsElemente* element, qint16& interfaceNr);

    // One input reported by a device: set (occupied) or clear.
    virtual void Status(qint16 nummer, bool belegt);

    // Reports free every section whose delayed free report is due (every
    // tick of the central timer).
    virtual void FreiPruefen();

    // Tree keys and texts of a feedback number.
    static QString NummerKey(qint32 nummer);
    static QString NummerText(qint32 nummer);

private:
    void KontakteSetzen(qint16 nummer, bool belegt);

    QPointer<clsSenden> m_parent;
    std::unique_ptr<colRueckmelenummern> m_nummern;
    std::unique_ptr<colFreiMeldungen> m_freiMeldungen;
};
