#pragma once

#include <QImage>
#include <QList>
#include <QString>

class QPagedPaintDevice;
class clsGleisbild;

// Printing of track diagrams onto a printer (or any paged device).
namespace modDrucken {

// Page margins in centimetres.
struct Raender
{
    double oben = 2;
    double unten = 2;
    double links = 2;
    double rechts = 2;
};

// A margin as typed: centimetres from 0 to 100, with a decimal point or a
// comma. False for anything else.
bool RandLesen(const QString& text, double& cm);
// The message for a margin that RandLesen refuses; name is the field's
// label ("Oben", "Unten", "Links", "Rechts").
QString RandFehler(const QString& name, const QString& text);

// The diagram's used cells (column and row 0 to the largest used ones) as a
// picture at screen size: taken from the window's picture while the window
// is shown, else drawn anew from the grid without a window (background,
// every element, the grid dots when the settings show them). The diagram,
// its window and its Visible flag stay as they are. A null picture when
// there is no symbol renderer.
QImage Bild(clsGleisbild* gleisbild);

// Prints the diagrams one below the other at the size they have on the
// screen (96 pixels to the inch), the first with its top left corner at the
// top and left margins, each next one a grid row below the one before. A
// diagram that does not fit below the one before starts a new page; one
// larger than the space within the margins is reduced to fit it. Nothing is
// printed, and no job started, without a diagram. Failures (no printer,
// margins without room, a printer that does not start) are reported in a
// German message. Returns the number of pages printed.
int Drucken(QPagedPaintDevice* drucker, const QList<clsGleisbild*>& gleisbilder, const Raender& raender);

}
