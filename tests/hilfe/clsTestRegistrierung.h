#pragma once

#include "comm/clsRueckmelden.h"
#include "interlocking/clsWeichensteuerung.h"

#include <QList>
#include <QPointer>
#include <QString>

class clsElemente;

// One call of a registry as the recording fakes keep it.
struct Registrierung
{
    bool eintragen = false;
    qint32 adresse = 0; // switching address or feedback number
    QString elementKey; // diagram key followed by element key
    qint32 typ = 0;     // output kind (switching registry only)
    qint32 interfaceNr = 0;
};

// Switching-address registry that records every call and then does its work.
class clsTestWeichensteuerung : public clsWeichensteuerung
{
public:
    void Eintragen(qint16 adresse, clsElemente* element, qint32 adressTyp, qint16& interfaceNr) override;
    void Austragen(qint16 adresse, clsElemente* element, qint16 adressTyp, qint16 interfaceNr) override;
    // Writes "StellungAendern <full key> <stellung> <0|1>" into Protokoll.
    void StellungAendern(clsElemente* element, qint16 stellung, bool umschalten) override;
    // Elements bound to an address now, by their full keys.
    QStringList Gebunden(qint16 adresse);
    // Output kind of an element's binding, 0 when not bound.
    qint32 Art(qint16 adresse, const QString& elementKey);

    QList<Registrierung> Aufrufe;
    QStringList* Protokoll = &m_eigenes;

private:
    QStringList m_eigenes;
};

// Feedback registry that records every call and then does its work.
class clsTestRueckmelden : public clsRueckmelden
{
public:
    void Eintragen(qint16& nummer, clsElemente* element, qint16& interfaceNr) override;
    void Austragen(qint16& nummer, clsElemente* element, qint16& interfaceNr) override;
    // Contacts registered on a number now, by their elements' full keys.
    QStringList Gebunden(qint16 nummer);

    QList<Registrierung> Aufrufe;
};
