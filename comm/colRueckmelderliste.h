#pragma once

#include "app/colSammlung.h"
#include "comm/clsRueckmelder.h"

// The contacts registered on one feedback number, in order of registration,
// keyed by the contact's diagram key followed by its element key.
class colRueckmelderliste : public colSammlung<clsRueckmelder>
{
public:
    using colSammlung<clsRueckmelder>::Add;
    // A key that is present keeps its registration and gives nullptr.
    clsRueckmelder* Add(const QString& key, clsKontakt* kontakt);
};
