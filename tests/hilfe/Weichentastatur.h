#pragma once

// A key of the turnout keyboard pressed and let go as the user does it: the
// page of the address shown, the mouse down and up in the middle of its key
// cell, green (True) or red (False). Through the dispatcher's own key field
// (clsTastenfeld), so the keyboard's page number is remembered as by a
// click in its window.

#include "interlocking/clsTastenfeld.h"

class clsWeichensteuerung;

namespace Weichentastatur {

inline void Druecken(clsWeichensteuerung* steuerung, int adresse, bool gruen)
{
    clsTastenfeld feld(steuerung);
    feld.TastaturAufbauen();
    feld.NummerWaehlen(qint16((adresse - 1) / 16 + 1));
    int spalte = (adresse - 1) % 16;
    int zeile = gruen ? 3 : 1;
    if (spalte > 7) {
        spalte -= 8;
        zeile += 4;
    }
    const int x = spalte * clsTastenfeld::ZellBreite + clsTastenfeld::ZellBreite / 2;
    const int y = zeile * clsTastenfeld::ZellHoehe + clsTastenfeld::ZellHoehe / 2;
    feld.MausRunter(x, y);
    feld.MausHoch(x, y, 0);
}

}
