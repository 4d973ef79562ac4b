#pragma once

#include "app/colSammlung.h"
#include "trains/clsZug.h"

class clsDateiLeser;

// All trains, keyed by the train key, in the order they were added.
class colZuege : public colSammlung<clsZug>
{
public:
    using colSammlung<clsZug>::Add;

    // Marker of Add: the train reads its record from the file.
    static const QString Laden;

    // A new train of that type with that number, keyed "ZN" and the clock
    // number of now, or the next free one after it: two trains made within
    // one second both stay.
    clsZug* Add(clsZugTyp* typ, qint32 nummer);
    // With the marker "LOAD": a train read from the file in the layout the
    // version line names, stored under the key read. The key is checked
    // before anything else happens: a train whose key is present, or that
    // has none, is read and dropped without touching anything (verworfen
    // says so); one whose record was not read whole is not added
    // (vollstaendig). The caller links a train added to its type and
    // locomotives.
    clsZug* Add(const QString& marke, clsDateiLeser& datei, const QString& version, bool* vollstaendig = nullptr,
                bool* verworfen = nullptr);
};
