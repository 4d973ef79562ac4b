#pragma once

#include <QPixmap>

// The pictures of the locomotive throttle, drawn in code: the pictures of
// the function keys (by clsFahrpult::Tastenbild, 21 x 21, the lamp dome
// 16 x 14), the keys at the right, and the symbols of the display.
class clsFahrpultBilder
{
public:
    // The picture of a function key; an empty one for an unknown number.
    static QPixmap Tastenbild(int bild);

    // Display: direction triangles (left 28 x 30, right 30 x 30), the
    // eight-armed star of the main function (30 x 30), the small star of
    // F1 to F4 (16 x 15), the arrows of acceleration and braking.
    static QPixmap DreieckLinks();
    static QPixmap DreieckRechts();
    static QPixmap SternGross();
    static QPixmap SternKlein();
    static QPixmap PfeilAuf();
    static QPixmap PfeilAb();

    // Keys: reverse (two triangles, 31 x 17), main function (a star,
    // 25 x 25), emergency stop (a red octagon with STOP, 16 x 16).
    static QPixmap Umschalten();
    static QPixmap Funktion();
    static QPixmap Stop();

private:
    clsFahrpultBilder() = delete;
};
