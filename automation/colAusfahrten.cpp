#include "automation/colAusfahrten.h"

#include "automation/clsFahrwuensche.h"

colAusfahrten::colAusfahrten(clsFahrwuensche* wuensche) : m_wuensche(wuensche) {}

clsAusfahrt* colAusfahrten::Add(const QString& key, const QDateTime& zeit, clsZugbox* box)
{
    if (key.isEmpty())
        return nullptr;
    // An exit left behind by a box that is gone (its diagram closed) waits
    // for the next try to be dropped; it must not take the place of a box
    // now under its key.
    if (const clsAusfahrt* alt = Item(key); alt && !alt->ZugBox())
        Remove(key);
    if (Exists(key))
        return nullptr;
    auto ausfahrt = std::make_unique<clsAusfahrt>();
    ausfahrt->setKey(key);
    ausfahrt->setAusfahrzeit(zeit);
    ausfahrt->setZugBox(box);
    clsAusfahrt* neu = colSammlung<clsAusfahrt>::Add(std::move(ausfahrt), key);
    if (neu && m_wuensche)
        m_wuensche->AddFahrwunsch(neu);
    return neu;
}

bool colAusfahrten::Remove(int position)
{
    const QString key = Key(position);
    if (key.isEmpty() && !Item(position))
        return false;
    if (m_wuensche && !key.isEmpty())
        m_wuensche->RemoveFahrwunsch(key);
    return colSammlung<clsAusfahrt>::Remove(position);
}

bool colAusfahrten::Remove(const QString& key)
{
    return Remove(Position(key));
}

bool colAusfahrten::Entfernen(const clsAusfahrt* ausfahrt)
{
    return ausfahrt && Remove(Position(ausfahrt));
}
