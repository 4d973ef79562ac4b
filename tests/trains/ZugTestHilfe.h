#pragma once

#include "locos/clsLok.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"

#include <QString>

// A train of type D with n locomotives L<nummer>1 .. L<nummer>n at the
// addresses nummer * 10 + 1 ..; the test bed makes each locomotive (its
// Lok(key, adresse)).
template <class Testbett>
clsZug* ZugMitLoks(clsZugverwaltung* verwaltung, Testbett& testbett, qint32 nummer, int n)
{
    clsZug* zug = verwaltung->NeuerZug(QStringLiteral("ZD"), nummer);
    for (int i = 1; i <= n; ++i) {
        clsLok* lok = testbett.Lok(QStringLiteral("L%1%2").arg(nummer).arg(i), qint16(nummer * 10 + i));
        zug->ZugLoks()->Add(lok, lok->Key());
        lok->setZug(zug);
    }
    return zug;
}
