#pragma once

#include "comm/clsRueckmelden.h"
#include "interlocking/clsWeichensteuerung.h"
#include "locos/clsLoksteuerung.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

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
    // Writes "StellungAendern <full key> <stellung> <0|1>" into Protokoll;
    // with Schalten set it then does its work.
    void StellungAendern(clsElemente* element, qint16 stellung, bool umschalten) override;
    // Elements bound to an address now, by their full keys.
    QStringList Gebunden(qint16 adresse);
    // Output kind of an element's binding, 0 when not bound.
    qint32 Art(qint16 adresse, const QString& elementKey);

    void Stellen(qint16 adresse, qint16 stellung, qint16 geraeteNr, bool nurAnzeige) override;

    // StellungAendern switches as the dispatcher does.
    bool Schalten = false;
    QList<Registrierung> Aufrufe;
    // Position reports: "adresse,stellung,geraeteNr,nurAnzeige".
    QStringList Stellungen;
    QStringList* Protokoll = &m_eigenes;

private:
    QStringList m_eigenes;
};

// Locomotive registry that records every Steuern as
// "adresse,speed,richtung,funktion,f1,f2,f3,f4,feedback" and then does its
// work.
class clsTestLoksteuerung : public clsLoksteuerung
{
public:
    void Steuern(qint16 adresse, qint16 geschwindigkeit, bool richtung, bool funktion, bool f1, bool f2, bool f3,
                 bool f4, bool feedback) override;

    QStringList Aufrufe;
    // Runs inside every Steuern, before the registry's own work.
    std::function<void()> BeimSteuern;
};

// Feedback registry that records every call and then does its work.
class clsTestRueckmelden : public clsRueckmelden
{
public:
    void Eintragen(qint16& nummer, clsElemente* element, qint16& interfaceNr) override;
    void Austragen(qint16& nummer, clsElemente* element, qint16& interfaceNr) override;
    // Contacts registered on a number now, by their elements' full keys.
    QStringList Gebunden(qint16 nummer);

    void Status(qint16 nummer, bool belegt) override;

    QList<Registrierung> Aufrufe;
    // Inputs reported: "nummer:1" set, "nummer:0" clear.
    QStringList Meldungen;
};
