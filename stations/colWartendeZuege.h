#pragma once

#include "app/colSammlung.h"
#include "stations/clsWarteZug.h"

// The trains waiting in a station, one entry per rule and train.
class colWartendeZuege : public colSammlung<clsWarteZug>
{
public:
    colWartendeZuege() : colSammlung<clsWarteZug>(DoppelterSchluessel::AmEndeErsetzen) {}
    using colSammlung<clsWarteZug>::Add;
    // Creates an entry under the key; one stored under that key already is
    // dropped and the new one appended at the end.
    clsWarteZug* Add(const QString& key);
    // The key of a train waiting under a rule: several trains may wait
    // under one rule.
    static QString Schluessel(const QString& regelKey, const QString& zugKey);
};
