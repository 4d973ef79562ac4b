#pragma once

#include "app/colSammlung.h"
#include "locos/clsLok.h"

class clsDateiLeser;

// The locomotive roster, keyed by the locomotive's key, in the order the
// locomotives were added. It owns them.
class colLoks : public colSammlung<clsLok>
{
public:
    // Marker of Add: the locomotive reads its record from the file.
    static const QString Laden;

    // A new empty locomotive under the key. With the key "LOAD" and a file
    // the locomotive first reads its record, takes its key from it and,
    // once it stands in the roster, registers at its address. nullptr when
    // the key is taken (a locomotive read under it is dropped without
    // touching the one in the roster) or the record could not be read
    // whole (vollstaendig tells which, when given). korrigiert names the
    // values of the record that were taken corrected (clsLok::Laden).
    clsLok* Add(const QString& key, clsDateiLeser* datei = nullptr, bool* vollstaendig = nullptr,
                QString* korrigiert = nullptr);
    // Adds a locomotive made elsewhere; its key becomes the key given.
    // nullptr when the key is taken.
    clsLok* Add(std::unique_ptr<clsLok> lok, const QString& key);
};
