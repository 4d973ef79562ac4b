/*
 * Keeps a train's places, each pairing a key with a locomotive pointer that may be null, so that
 * places entered as bare keys by AddSchluessel can be filled later from the roster by Verknuepfen.
 */
#include "trains/colZugLoks.h"

#include "locos/colLoks.h"

clsLok* colZugLoks::Add(clsLok* lok, const QString& key)
{
    // A taken key still returns the locomotive, so the result does not tell whether a place was
    // appended.
    if (!lok || Exists(key))
        return lok;
    colSammlung<clsZugLok>::Add(std::make_unique<clsZugLok>(lok, lok->Key()), key);
    return lok;
}

void colZugLoks::AddSchluessel(const QString& key)
{
    // A key the list holds already gets a place without key: the file
    // names the locomotive twice and is written back so.
    colSammlung<clsZugLok>::Add(std::make_unique<clsZugLok>(nullptr, key), Exists(key) ? QString() : key);
}

clsLok* colZugLoks::Lok(int position) const
{
    const clsZugLok* platz = Item(position);
    return platz ? platz->Lok() : nullptr;
}

clsLok* colZugLoks::Lok(const QString& key) const
{
    const clsZugLok* platz = Item(key);
    return platz ? platz->Lok() : nullptr;
}

clsLok* colZugLoks::FuehrendeLok() const
{
    for (const clsZugLok* platz : *this) {
        if (platz->Lok())
            return platz->Lok();
    }
    return nullptr;
}

QList<QPointer<clsLok>> colZugLoks::Loks() const
{
    QList<QPointer<clsLok>> loks;
    for (const clsZugLok* platz : *this) {
        if (platz->Lok() && !loks.contains(platz->Lok()))
            loks << QPointer<clsLok>(platz->Lok());
    }
    return loks;
}

QList<clsLok*> colZugLoks::Verknuepfen(const colLoks& loks)
{
    QList<clsLok*> neu;
    for (clsZugLok* platz : *this) {
        if (platz->Lok())
            continue;
        // The place's own key is looked up, so a place the list holds without key is filled too,
        // and a locomotive named twice appears twice in the result.
        if (clsLok* lok = loks.Item(platz->Key())) {
            platz->setLok(lok);
            neu << lok;
        }
    }
    return neu;
}
