#pragma once

#include <QtGlobal>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;
class clsSchluesselCombo;

// The windows of the exit-rule editor: their factory, and the lists the
// dialogs share.
namespace modFahrwegeFenster {

// Installs the factory of the exit-rule window and its dialogs, all owned
// by the main window; Abbauen removes it.
void FahrwegeEinrichten(QWidget* hauptfenster);
void FahrwegeAbbauen();

// The criterion entries of a condition kind: 0 the train categories (key,
// name), 1 the train types (key, short code), in list order, the first one
// selected; other kinds leave the list empty.
void FahrwegeKriterienFuellen(clsSchluesselCombo* liste, qint16 art);
// The exit functions of the catalogue (types 0 and 2, catalogue order), the
// function ID as item data; selecting one by its ID.
void FahrwegeFunktionenFuellen(QComboBox* liste);
bool FahrwegeFunktionWaehlen(QComboBox* liste, qint16 id);

// Parts the dialogs share: the header strip (lblModus), the buttons "OK"
// and "Abbrechen" in a row, and the target kind (cmbTyp: "Funktion",
// "Zielbox" chosen) with the function list (cmbTun: "Freies Gleis" chosen)
// and the target label (lblZielbox) in its place.
QLabel* FahrwegeKopf(QWidget* dialog, const QString& text);
QHBoxLayout* FahrwegeKnoepfe(QWidget* dialog, QPushButton*& ok, QPushButton*& abbrechen);
void FahrwegeZielfelder(QWidget* dialog, QComboBox*& typ, QComboBox*& tun, QLabel*& zielbox);

}
