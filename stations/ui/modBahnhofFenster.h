#pragma once

#include <QString>

#include <functional>
#include <QStringList>

class QObject;
class QToolButton;
class QTreeWidget;
class QWidget;

// The windows of the station editor: their factory, and the list and
// button parts they share.
namespace modBahnhofFenster {

// Installs the factory of the station editor window and its dialogs; the
// editor window belongs to the main window, the dialogs to the window they
// are opened from. Abbauen removes it.
void BahnhofEinrichten(QWidget* hauptfenster);
void BahnhofAbbauen();

// Puts a row under the key (a row of that key goes first) and selects it.
void BahnhofZeile(QTreeWidget* liste, const QString& key, const QStringList& spalten);
void BahnhofZeileEntfernen(QTreeWidget* liste, const QString& key);
// Key of the selected row; "" when none is selected.
QString BahnhofGewaehlt(const QTreeWidget* liste);
// The row keys in the order shown.
QStringList BahnhofSchluessel(const QTreeWidget* liste);
// A button that acts on the selected row of a list: with its key, and
// not at all while the list has no row selected.
void BahnhofMitZeile(QToolButton* knopf, QTreeWidget* liste, QObject* kontext,
                     const std::function<void(const QString&)>& tun);
QToolButton* BahnhofKnopf(QWidget* eltern, const QString& name, const QString& tipp, int bild);

}
