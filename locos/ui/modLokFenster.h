#pragma once

class QWidget;

// The windows of the locomotives and decoder types, made for their managers:
// the list "Lokverwaltung" and the editor "Lokomotive bearbeiten" for the
// locomotive manager, the list "Decoder" and the dialog "Decoderdefinition"
// for the decoder-type manager. All belong to the main window.
namespace modLokFenster {

// Installs the makers of the four windows, owned by hauptfenster.
void Einrichten(QWidget* hauptfenster);
// Removes them again; the managers open no window from then on.
void Abbauen();

}
