#pragma once

#include <QString>

class QMimeData;
class clsElemente;

// What is dragged between the program's windows: a train-number box picked
// on a diagram (for a way to another box or for the station editor) and a
// train taken from a train list (to be put into a box).
namespace modZiehen {

// The data types of the two drags.
QString BoxTyp();
QString ZugTyp();

// A box drag: the diagram key and the element key of the box's first cell.
QMimeData* BoxDaten(const clsElemente* box);
// A train drag: the train's key.
QMimeData* ZugDaten(const QString& zugKey);

// What a drag carries; "" when it is not of that kind.
QString BoxSchluessel(const QMimeData* daten);
QString ZugSchluessel(const QMimeData* daten);

}
