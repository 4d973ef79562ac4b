#pragma once

#include <QString>
#include <QStringList>

class QAbstractItemView;
class QMdiArea;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The windows of the locomotives and decoder types, made for their managers:
// the list "Lokverwaltung" and the editor "Lokomotive bearbeiten" for the
// locomotive manager, the list "Decoder" and the dialog "Decoderdefinition"
// for the decoder-type manager, the throttle windows for the throttles. All
// belong to the main window.
namespace modLokFenster {

// Installs the makers of the windows, owned by hauptfenster; the throttles
// are child windows of its client area.
void Einrichten(QWidget* hauptfenster, QMdiArea* arbeitsbereich);
// Removes them again; the managers open no window from then on.
void Abbauen();

// Lists of the windows whose rows carry their key in the first column
// (Qt::UserRole): the row of a key (nullptr for none), the keys in the
// order shown, the key of the selected row ("" for none).
QTreeWidgetItem* ListenZeile(const QTreeWidget* liste, const QString& key);
QStringList ListenSchluessel(const QTreeWidget* liste);
QString GewaehlterListenSchluessel(const QTreeWidget* liste);
// The selection of a list stays visible while the list has no focus.
void AuswahlSichtbar(QAbstractItemView* liste);

}
