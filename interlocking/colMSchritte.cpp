/*
 * Creates macro steps from given values or from a file record, and refuses a taken key before the
 * base list sees it.
 */
#include "interlocking/colMSchritte.h"

#include "app/clsDateiLeser.h"

clsSchritt* colMSchritte::Add(const QString& key, clsGleisbild* gleisbild, clsElemente* element, qint16 stellung,
                              qint16 adresse, bool schutzweiche)
{
    if (Exists(key))
        return nullptr;
    auto schritt = std::make_unique<clsSchritt>();
    schritt->setKey(key);
    schritt->setGleisbild(gleisbild);
    schritt->setElement(element);
    schritt->setStellung(stellung);
    schritt->setAdresse(adresse);
    schritt->setSchutzweiche(schutzweiche);
    return colSammlung<clsSchritt>::Add(std::move(schritt), key);
}

clsSchritt* colMSchritte::Add(QString& key, clsDateiLeser& datei, const QString& version, bool* vollstaendig)
{
    auto schritt = std::make_unique<clsSchritt>();
    const bool ganz = schritt->Laden(datei, version);
    // Set before either early return, so a nullptr result can be told apart as broken record or
    // duplicate key.
    if (vollstaendig)
        *vollstaendig = ganz;
    if (!ganz)
        return nullptr;
    // Handed out before the duplicate test, so the caller also learns a refused key; after a
    // partial read it stays untouched.
    key = schritt->Key();
    if (Exists(key))
        return nullptr;
    return colSammlung<clsSchritt>::Add(std::move(schritt), key);
}
