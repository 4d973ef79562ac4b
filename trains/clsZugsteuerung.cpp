#include "trains/clsZugsteuerung.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZuege.h"

clsZugsteuerung::clsZugsteuerung(QObject* parent) : QObject(parent) {}

clsZugsteuerung::~clsZugsteuerung() = default;

void clsZugsteuerung::Zugeintragen(const QString& zugKey)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    colZuege* zuege = anwendung && anwendung->Zugverwaltung() ? anwendung->Zugverwaltung()->Zuege() : nullptr;
    clsZug* zug = nullptr;
    if (zuege)
        zug = zugKey.isEmpty() ? zuege->Item(1) : zuege->Item(zugKey);
    // The throttle window is not part of the program yet; the active train
    // is kept for it.
    m_aktiverZug = zug ? zug->Key() : QString();
}
