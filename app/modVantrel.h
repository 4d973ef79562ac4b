#pragma once

#include "app/clsDialoge.h"

#include <QString>

#include <functional>
#include <memory>

class clsElemente;
class clsHauptfenster;
class clsKelmEdit;
class clsProjektbaum;
class clsSenden;

// Module-wide values and the small shared routines of the program.
namespace modVantrel {

// The application root; set by whoever creates it, nullptr before and after.
clsKelmEdit* Anwendung();
void setAnwendung(clsKelmEdit* anwendung);
// Makes the root the application and holds it until ProgrammEnde releases
// it; a new run of the exit routine is possible from then on.
void AnwendungUebernehmen(std::unique_ptr<clsKelmEdit> anwendung);
// The root's command router; nullptr without a root.
clsSenden* Senden();

// The main window; nullptr without one.
clsHauptfenster* Hauptfenster();
void setHauptfenster(clsHauptfenster* fenster);
// Puts a text into the main window's status panel "Status" (the answer to
// the user's last request, such as the reason a route was refused); ""
// empties it. Nothing without a main window.
//
// A message that says why something was refused may come with the check
// whether its cause still holds: the message stands while it does, and
// StatusPruefen empties the panel once it no longer does (a message put
// there later, with or without a check, takes its place and its check).
void Statusmeldung(const QString& text, std::function<bool()> giltNoch = {});
// Asks the check of the message standing in the panel "Status" and empties
// the panel when its cause has gone; the central timer calls it. A panel
// that shows another text by now is left alone.
void StatusPruefen();

// Folder of the program's help pages.
extern QString HilfeOrdner;

// Builds the application on the root held: start-up on, cell size 21, the
// hidden diagram "System", the project (the one on the command line; else,
// when the settings ask for it, the last one; else a new empty diagram), the
// routes of signals stored as cleared, the main window with the last mode,
// the connection and the typed-command window as the settings say; then the
// splash window goes and start-up ends.
void Hochfahren(const QString& befehlszeile, const std::function<void()>& splashEntladen = {});

// The one way out: saves the project as the settings say (asking, saving or
// neither), writes the device list, stops the central timer, unloads the main
// window, releases the router, the settings (which write the settings store)
// and the root, unloads the toolbox and ends the program. Runs once; a second
// entry while or after it runs does nothing.
void ProgrammEnde();
// The question whether the project is to be saved, "Soll der Aktuelle
// Anlagenstand gespeichert werden?": at the exit with "Ja" and "Nein", before
// another project replaces it (abbrechbar) with "Abbrechen" too.
clsDialoge::Antwort SpeichernFragen(bool abbrechbar);
// What ends the program after the exit routine.
void setBeenden(std::function<void()> beenden);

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

// The message for a file that is missing or not a regular file.
QString DateiFehltText(const QString& pfad);

// The message for a value typed that is not a whole number in the range of
// its field: "Bitte eine ganze Zahl von 0 bis 999 eingeben!".
QString GanzzahlBitte(qint64 kleinste, qint64 groesste);
// A text typed as a whole number, as the property editor takes one: a
// number (a comma counting as the decimal point) without a fraction. False
// for anything else: "12,7" and "1.5" are no whole numbers, nor is "".
bool GanzeZahl(const QString& text, qint64& zahl);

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
