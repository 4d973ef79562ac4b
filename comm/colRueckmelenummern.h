#pragma once

#include "app/colSammlung.h"
#include "comm/clsRueckmeldenummer.h"

// Registrations per feedback number, keyed "RAN" followed by the number.
class colRueckmelenummern : public colSammlung<clsRueckmeldenummer>
{
public:
    using colSammlung<clsRueckmeldenummer>::Add;
    clsRueckmeldenummer* Add(const QString& key);

    static QString Schluessel(qint32 nummer) { return NummernSchluessel("RAN", nummer); }
};
