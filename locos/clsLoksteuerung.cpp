#include "locos/clsLoksteuerung.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "comm/clsSenden.h"

clsLoksteuerung::clsLoksteuerung(QObject* parent) : QObject(parent) {}

clsLoksteuerung::~clsLoksteuerung() = default;

void clsLoksteuerung::Steuern(qint16 adresse, qint16 geschwindigkeit, bool richtung, bool funktion, bool f1, bool f2,
                              bool f3, bool f4, bool feedback)
{
    // No locomotive records are registered on addresses yet; a reported
    // state has nothing to update.
    if (feedback)
        return;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung || !anwendung->Senden())
        return;
    qint16 wert = geschwindigkeit;
    anwendung->Senden()->Senden(QStringLiteral("Lok"), adresse, wert, richtung, funktion, f1, f2, f3, f4, 0);
}
