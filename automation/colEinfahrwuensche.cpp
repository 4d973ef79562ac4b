/*
 * Builds an entry request completely before handing it over to the keyed list.
 */
#include "automation/colEinfahrwuensche.h"

#include "app/clsDialoge.h"

clsEinfahrwunsch* colEinfahrwuensche::Add(const QString& key, clsZugbox* box, qint16 prioritaet)
{
    if (key.isEmpty()) {
        // A request must name its box: it cannot be stored.
        clsDialoge::Dienst().Meldung(QStringLiteral("In colEinfahrwümsche.Add ist ein Fehler aufgetreten."));
        return nullptr;
    }
    // Tested before anything is built, so a repeated request neither moves the older one nor
    // changes its priority.
    if (Exists(key))
        return nullptr;
    auto wunsch = std::make_unique<clsEinfahrwunsch>();
    wunsch->setKey(key);
    wunsch->setZugBox(box);
    wunsch->setPrioritaet(prioritaet);
    return colSammlung<clsEinfahrwunsch>::Add(std::move(wunsch), key);
}
