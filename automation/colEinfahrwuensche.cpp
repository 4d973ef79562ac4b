#include "automation/colEinfahrwuensche.h"

clsEinfahrwunsch* colEinfahrwuensche::Add(const QString& key, clsZugbox* box, qint16 prioritaet)
{
    if (Exists(key))
        return nullptr;
    auto wunsch = std::make_unique<clsEinfahrwunsch>();
    wunsch->setKey(key);
    wunsch->setZugBox(box);
    wunsch->setPrioritaet(prioritaet);
    return colSammlung<clsEinfahrwunsch>::Add(std::move(wunsch), key);
}
