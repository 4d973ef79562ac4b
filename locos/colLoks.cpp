/*
 * Adds locomotives to the roster, empty, read from a file or made elsewhere, all through one check
 * that refuses a taken key.
 */
#include "locos/colLoks.h"

#include "app/clsDateiLeser.h"

const QString colLoks::Laden = QStringLiteral("LOAD");

clsLok* colLoks::Add(const QString& key, clsDateiLeser* datei, bool* vollstaendig, QString* korrigiert)
{
    if (vollstaendig)
        *vollstaendig = true;
    auto lok = std::make_unique<clsLok>();
    // Without a file, "LOAD" is an ordinary key.
    const bool ausDatei = key == Laden && datei;
    if (ausDatei) {
        const bool ganz = lok->Laden(*datei, korrigiert);
        if (vollstaendig)
            *vollstaendig = ganz;
        if (!ganz)
            return nullptr;
    }
    const QString schluessel = ausDatei ? lok->Key() : key;
    clsLok* neu = Add(std::move(lok), schluessel);
    // Registering waits for the roster's answer, so a refused duplicate never reaches the address
    // registry.
    if (neu && ausDatei)
        neu->AdresseEintragen();
    return neu;
}

clsLok* colLoks::Add(std::unique_ptr<clsLok> lok, const QString& key)
{
    if (!lok || key.isEmpty() || Exists(key))
        return nullptr;
    lok->setKey(key);
    return colSammlung<clsLok>::Add(std::move(lok), key);
}
