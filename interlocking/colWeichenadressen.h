#pragma once

#include "app/colSammlung.h"
#include "interlocking/clsWeichenadresse.h"

// The registry of switching addresses, keyed "A" followed by the address.
class colWeichenadressen : public colSammlung<clsWeichenadresse>
{
public:
    using colSammlung<clsWeichenadresse>::Add;
    using colSammlung<clsWeichenadresse>::Schluessel;
    // Creates the entry for a key and returns it.
    clsWeichenadresse* Add(const QString& key);

    static QString Schluessel(qint32 adresse) { return NummernSchluessel("A", adresse); }
};
