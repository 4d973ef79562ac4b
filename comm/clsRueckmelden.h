#pragma once

#include <QObject>

#include <memory>

class clsElemente;
class colRueckmelenummern;

// The feedback registry: for every feedback number, the track contacts that
// listen to it. Contacts register and unregister themselves.
class clsRueckmelden : public QObject
{
    Q_OBJECT

public:
    explicit clsRueckmelden(QObject* parent = nullptr);
    ~clsRueckmelden() override;

    colRueckmelenummern* Rueckmeldenummern();

    // Registers the contact of the element on the number (1 or more).
    virtual void Eintragen(qint16& nummer, clsElemente* element, qint16& interfaceNr);
    // Removes the element's registration from the number. A registration that
    // now belongs to another element's contact stays.
    virtual void Austragen(qint16& nummer, clsElemente* element, qint16& interfaceNr);

    // Reports free every section whose delayed free report is due (every
    // tick of the central timer).
    virtual void FreiPruefen();

private:
    std::unique_ptr<colRueckmelenummern> m_nummern;
};
