#pragma once

#include "app/colSammlung.h"
#include "automation/clsEOption.h"

class clsDateiLeser;

// The options of one decision tree, in insertion order.
class colEOptionen : public colSammlung<clsEOption>
{
public:
    using colSammlung<clsEOption>::Add;
    // With the key "LOAD" a new option reads its line from the file, and
    // key gets the key read. Otherwise the given option (a new, empty one
    // when none is given) is stored under key, which becomes its Key. The
    // stored option, or nullptr when the key is taken already or the line
    // was not read whole (nothing is stored then).
    clsEOption* Add(QString& key, std::unique_ptr<clsEOption> option = nullptr, clsDateiLeser* datei = nullptr);
    // A key for a new option: "EO" followed by the clock number, the next
    // free number when an option of the list has it.
    QString NeuerKey() const;
};
