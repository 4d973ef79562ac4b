#pragma once

#include <QString>
#include <QStringList>

class clsGleisbild;

// Every field of a diagram, its elements and their records as text lines,
// so that two models can be compared line by line.
QStringList GleisbildBeschreibung(clsGleisbild* gleisbild);
