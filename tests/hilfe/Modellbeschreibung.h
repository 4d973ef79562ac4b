#pragma once

#include <QString>
#include <QStringList>

class clsGleisbild;

// Every field of a diagram, its elements and their records as text lines,
// so that two models can be compared line by line.
QStringList GleisbildBeschreibung(clsGleisbild* gleisbild);

// The same with the elements as a set: each element's lines as one entry,
// sorted after the diagram's line, for models whose grids hold the same
// elements in another order.
QStringList GleisbildBeschreibungAlsMenge(clsGleisbild* gleisbild);
