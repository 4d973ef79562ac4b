#pragma once

#include "app/colSammlung.h"
#include "trains/clsZugTyp.h"

class clsDateiLeser;

// The train types, keyed "Z" followed by the short code, kept in the order
// of their short codes by Add.
class colZugTypen : public colSammlung<clsZugTyp>
{
public:
    using colSammlung<clsZugTyp>::Add;

    // Marker of Add: the type reads its line from the file.
    static const QString Laden;

    // A new type with that short code and category key, keyed "Z" and the
    // short code, at its place among the others. A key that is taken gets
    // a number at its end ("ZD01", then "ZD02"; "ZE10" becomes "ZE11"), so
    // the type is always added.
    clsZugTyp* Add(const QString& kuerzel, const QString& klasse);
    // With the marker "LOAD": a type read from the file, with the key read
    // there (numbered as above when taken, and noted on the reader). With
    // platz above 0 it goes to that position, else to its place as above;
    // platz then holds the position after it, where the next type of the
    // same file goes, so a file keeps its order. nullptr when the line was
    // not read whole; the type is then not added.
    // neueSchicht: the file is in the present layout ("Version 1.1").
    clsZugTyp* Add(const QString& kuerzel, clsDateiLeser& datei, int* platz = nullptr, bool neueSchicht = false);

    // The position before which a type with that short code goes: the first
    // type with the same first letter decides by the second and third
    // letters (a missing letter counts as a blank), else the first type
    // whose first letter is greater; past the end when there is none.
    int Platz(const QString& kuerzel) const;
    // The key itself when it is free, else numbered as Add numbers it.
    QString FreierSchluessel(QString key) const;

private:
    // Before position vor; at the place of its short code when vor is 0.
    // stelle: the position it went to.
    clsZugTyp* Einfuegen(std::unique_ptr<clsZugTyp> typ, int vor = 0, int* stelle = nullptr);
};
