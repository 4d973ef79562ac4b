#pragma once

#include "app/colSammlung.h"
#include "comm/clsFehlAdresse.h"

// The re-mappings of missing device numbers of this program run, keyed "FA"
// followed by the missing number. Not saved.
class colFehlAdressen : public colSammlung<clsFehlAdresse>
{
public:
    using colSammlung<clsFehlAdresse>::Add;
    // A new re-mapping; a key that is taken keeps its entry and gives it.
    clsFehlAdresse* Add(qint16 adresse, qint16 neueAdresse);

    static QString SchluesselVon(qint32 adresse) { return QStringLiteral("FA") + QString::number(adresse); }
};
