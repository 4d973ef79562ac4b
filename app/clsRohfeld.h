#pragma once

#include <QString>

#include <array>
#include <cstddef>

// A field of a data file that the program does not use (a reserved field of
// a record): read as it stands and written back so, a text in quotes, any
// other token as it was. A record made in the program writes 0 there, or
// an empty text in a text field. A number field that does not read as a
// number is damaged, as any number field is.
struct clsRohfeld
{
    QString text = QStringLiteral("0");
    bool inAnfuehrung = false;
    bool zahl = true;

    static clsRohfeld Text() { return {QString(), true, false}; }
};

// The reserved fields of a record, n in a row.
template <std::size_t N>
using clsRohfelder = std::array<clsRohfeld, N>;
