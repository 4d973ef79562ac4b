#pragma once

// The large diagrams the timings run on, generated.
//
// Schlicht: every cell plain track, in a square-ish block (400 x 250 cells
// for 100,000 elements).
//
// Wirklich: a diagram as users draw it, the module of 20 x 4 cells below
// laid again and again, left to right, top to bottom, every cell occupied:
// two lines, a station track with two train-number boxes, a siding between
// two buffer stops. Of its 80 cells 3 are turnouts (3.8 %), 3 main signals
// (3.8 %) each with its contact on a feedback input, 10 tracks with a
// contact (12.5 %), 1 a text field (1.3 %), 6 the two boxes, 2 buffer
// stops and 2 level links; the rest is plain and curved track. Turnouts
// and signals have names of their own ("W1", "S1", ...); their switching
// addresses are counted on through 1 to 2000 and begin again, the contacts'
// feedback numbers through the 496 inputs of 31 s88 modules: on a large
// layout several elements share an address or an input.
//
// The element count must be a multiple of 80 for Wirklich; at most
// 1,000,000 elements (a cell's key holds three places).

#include <QString>

class clsGleisbild;

namespace modBenchAnlage {

enum class Art { Schlicht, Wirklich };

// The columns and rows the diagram of that many elements takes.
int Spalten(Art art, int elemente);
int Zeilen(Art art, int elemente);

// Fills an empty diagram (key "GB1", name "Großanlage").
void Fuellen(clsGleisbild& gb, Art art, int elemente);

// Writes the diagram to <ordner>/gross.rgx and a project of it alone to
// <ordner>/gross.rpx. Returns the project's path, "" when a file cannot
// be written.
QString ProjektAnlegen(const QString& ordner, Art art, int elemente);

// "schlicht" or "wirklich", and back (false for another word).
QString Name(Art art);
bool ArtVon(const QString& name, Art& art);

}
