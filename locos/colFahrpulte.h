#pragma once

#include "app/colSammlung.h"
#include "locos/clsFahrpult.h"

// The open locomotive throttles, keyed by their locomotives' keys, in the
// order they were opened. A throttle taken out goes once the present call
// has ended (it may be the caller); those still in the set go with it.
class colFahrpulte : public colSammlung<clsFahrpult>
{
public:
    colFahrpulte() = default;
    ~colFahrpulte() override;

    // A new throttle with that key, stored under sKey (without a key when
    // sKey is empty); nullptr when sKey is taken.
    clsFahrpult* Add(const QString& key, const QString& sKey);

    // Take a throttle out of the set; a missing one is ignored.
    void Remove(const QString& key);
    void Remove(int position);
    void Remove(clsFahrpult* fahrpult);

    // The throttle used least recently: the earliest last use, a throttle
    // never used counting earliest of all; among equal times the one added
    // first. nullptr for an empty set.
    clsFahrpult* AmLaengstenUnbenutzt() const;
};
