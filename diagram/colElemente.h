#pragma once

#include "app/colSammlung.h"
#include "diagram/clsElemente.h"

#include <QList>
#include <QPoint>

#include <functional>
#include <memory>
#include <utility>

class clsDateiLeser;
class clsGleisbild;

// The element grid of one diagram: one element per occupied cell, keyed by
// its cell key, in insertion order.
class colElemente : public colSammlung<clsElemente>
{
public:
    using colSammlung<clsElemente>::Add;

    // Places a new element of a symbol in a cell (key built by the caller
    // from x and y) with the records the symbol brings, replacing the element
    // that stands there, and places the companion cells of a multi-cell
    // symbol unless begleiter is false. Returns the element, nullptr on
    // failure.
    clsElemente* Add(QString& key, qint16 typ, qint16 x, qint16 y, clsGleisbild* gleisbild,
                     const QString& version = QString(), bool begleiter = true);
    // Reads the next element group of an open track diagram file and stores
    // the element under its own key (key receives it), replacing one stored
    // there (ersetzt tells). Places no companions: the file holds every cell.
    // Returns nullptr when the group yields no element, or when its key is
    // one the writer skips (empty or "#FALSE#"; key tells); ganz tells
    // whether the whole group was read.
    clsElemente* Add(QString& key, clsDateiLeser& datei, clsGleisbild* gleisbild, const QString& version,
                     bool* ganz = nullptr, bool* ersetzt = nullptr);

    // Takes the element under the key out of the grid and hands it over,
    // unregistered (clsElemente::Austragen); nullptr for an empty key.
    // position receives its place in the grid's order (from 1), 0 for none.
    std::unique_ptr<clsElemente> Herausnehmen(const QString& key, int* position = nullptr);
    // Puts an element that was taken out back under its own key, registered
    // again, at a position of the grid's order (from 1; 0 or past the end:
    // last); an element standing under that key goes first. No companion
    // cells are placed: they are cells of their own.
    clsElemente* Einsetzen(std::unique_ptr<clsElemente> element, int position = 0);
    // A cell of the clipboard or of a stored block: an element of the symbol
    // with the records its type brings, under the key, replacing one stored
    // there, but without companion cells and without a station in the
    // station list. x and y are the cell it stands for.
    clsElemente* Ablegen(const QString& key, qint16 typ, qint16 x, qint16 y, clsGleisbild* gleisbild);

    // "E" followed by x and y, three places each.
    static QString Schluessel(int x, int y);

    // The cells a symbol covers when it is placed at x, y, with their
    // numbers: its own cell first, then its companion cells.
    static QList<std::pair<QPoint, qint16>> Abdeckung(qint16 typ, int x, int y);
    // The cells of the symbol that the cell x, y belongs to, judged by the
    // numbers that typAn gives for the cells (-1: empty): for a cell of a
    // multi-cell symbol its main cell and the companion cells that stand
    // where they belong, for any other symbol the cell alone, nothing for an
    // empty cell. ganz tells whether the symbol has all its cells.
    static QList<QPoint> Symbolzellen(int x, int y, const std::function<int(int, int)>& typAn,
                                      bool* ganz = nullptr);
    // The same in this grid.
    QList<QPoint> Symbolzellen(int x, int y, bool* ganz = nullptr) const;
};
