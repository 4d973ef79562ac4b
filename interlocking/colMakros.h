#pragma once

#include "app/colSammlung.h"
#include "interlocking/clsMakro.h"

#include <QList>

class clsDateiLeser;

// The stored route macros, keyed "MA" followed by the macro's number, in the
// order they were stored.
class colMakros : public colSammlung<clsMakro>
{
public:
    // Stores a macro (a new empty one when none is given) under the key; the
    // macro takes the key. A key that is taken, or empty, is replaced by the
    // next free one in the same form: "MA" followed by the number after it
    // counted up (from 0 when there is none). vergeben receives the key
    // used.
    clsMakro* Add(std::unique_ptr<clsMakro> makro, const QString& key, QString* vergeben = nullptr);
    // Reads the next macro block of an open macro file of that version (the
    // macro record and its steps) and stores the macro under the key it
    // carries, or a free one as above; key receives the key used, and a new
    // key is noted on the reader. nullptr when a record was not read whole. The lines of steps dropped because
    // their key was taken in the macro go to doppelt.
    clsMakro* Add(QString& key, clsDateiLeser& datei, const QString& version, QList<int>* doppelt = nullptr);

    // The key under which a macro asking for key would be stored.
    QString FreierKey(const QString& key) const;
};
