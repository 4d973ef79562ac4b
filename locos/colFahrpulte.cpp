#include "locos/colFahrpulte.h"

namespace {
// a before b; an invalid time (never used) is the earliest.
bool FahrpultFrueher(const QDateTime& a, const QDateTime& b)
{
    if (!a.isValid())
        return b.isValid();
    return b.isValid() && a < b;
}
}

colFahrpulte::~colFahrpulte()
{
    // The members go with the set; none of them may reach back into it.
    for (clsFahrpult* fahrpult : *this)
        fahrpult->setSatz(nullptr);
}

clsFahrpult* colFahrpulte::Add(const QString& key, const QString& sKey)
{
    if (!sKey.isEmpty() && Exists(sKey))
        return nullptr;
    auto fahrpult = std::make_unique<clsFahrpult>();
    fahrpult->setKey(key);
    fahrpult->setSatz(this);
    return colSammlung<clsFahrpult>::Add(std::move(fahrpult), sKey);
}

void colFahrpulte::Remove(int position)
{
    std::unique_ptr<clsFahrpult> weg = Take(position);
    if (!weg)
        return;
    weg->setSatz(nullptr);
    weg.release()->deleteLater();
}

void colFahrpulte::Remove(const QString& key)
{
    Remove(Position(key));
}

void colFahrpulte::Remove(clsFahrpult* fahrpult)
{
    Remove(Position(fahrpult));
}

clsFahrpult* colFahrpulte::AmLaengstenUnbenutzt() const
{
    clsFahrpult* wahl = nullptr;
    for (clsFahrpult* fahrpult : *this) {
        if (!wahl || FahrpultFrueher(fahrpult->LetzterZugriff(), wahl->LetzterZugriff()))
            wahl = fahrpult;
    }
    return wahl;
}
