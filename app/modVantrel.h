#pragma once

#include <QString>

#include <functional>

class clsElemente;
class clsKelmEdit;
class clsProjektbaum;

// Module-wide values and the small shared routines of the program.
namespace modVantrel {

// The application root; set by whoever creates it, nullptr before and after.
clsKelmEdit* Anwendung();
void setAnwendung(clsKelmEdit* anwendung);

// Width and height of one grid cell in pixels (21, 25 or 29).
extern qint32 RasterX;
extern qint32 RasterY;
// Folder of the last file chosen in a file dialog, without closing separator.
extern QString LetztesVerzeichnis;

// File dialog on the dialog service. An empty filter keeps the filter of the
// previous call. Returns the chosen path or "" when cancelled.
QString DateiDialog(bool oeffnen, const QString& endung, const QString& dateiname, const QString& filter,
                    qint16 filterIndex, const QString& titel);
// Colour dialog; a colour above 0 presets it. -1 when cancelled.
qint32 FarbDialog(qint32 farbe);

// Adds (or, with entfernen, removes) a diagram or additional-file node of the
// project tree. Adding under a key that exists renames that node.
void ProjektKnoten(const QString& kategorie, const QString& text, const QString& key, bool entfernen);
clsProjektbaum* ProjektBaum();
void setProjektBaum(clsProjektbaum* baum);

// Location text of a train-number box element: the box's name, else
// "X:<column>  Y: <row> (<diagram caption>)"; "" without an element.
QString ElementOrt(const clsElemente* element);

// File name between the last separator and the last "."; the whole name when
// it has no extension.
QString DateiTitel(const QString& pfad);

// Month, hour, minute, second and day of the clock, two places each, as one
// number. Two calls within one second give the same number.
qint32 ZeitNummer();
// The first number of that form, from now on second by second, that belegt
// does not claim: new keys of a list never collide.
qint32 ZeitNummerFrei(const std::function<bool(qint32)>& belegt);

}
