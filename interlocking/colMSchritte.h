#pragma once

#include "app/colSammlung.h"
#include "interlocking/clsSchritt.h"

class clsDateiLeser;

// The steps of a route macro, keyed by the step's key, in the order the
// macro takes them. An element stands in a macro only once.
class colMSchritte : public colSammlung<clsSchritt>
{
public:
    using colSammlung<clsSchritt>::Add;

    // A new step with these values under the key; nullptr when the macro
    // holds a step under that key already.
    clsSchritt* Add(const QString& key, clsGleisbild* gleisbild, clsElemente* element, qint16 stellung,
                    qint16 adresse, bool schutzweiche);
    // Reads the next step record of an open macro file of that version and
    // stores the step under the key it carries (key receives it). nullptr
    // when the record was not read whole (vollstaendig false) or the key is
    // taken (vollstaendig true).
    clsSchritt* Add(QString& key, clsDateiLeser& datei, const QString& version, bool* vollstaendig = nullptr);
};
