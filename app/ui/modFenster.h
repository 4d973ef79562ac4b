#pragma once

#include <QString>
#include <QTreeWidget>
#include <QWidget>

// Small helpers shared by the windows.
namespace modFenster {

// Gives a widget its object name (the control name the tests find it by)
// and hands it back.
template <class T>
T* Benannt(T* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// A list in detail view without tree lines, rows selected whole and one at
// a time, not editable.
inline QTreeWidget* Zeilenliste(QWidget* eltern, const QString& name)
{
    auto* liste = Benannt(new QTreeWidget(eltern), name);
    liste->setRootIsDecorated(false);
    liste->setUniformRowHeights(true);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    return liste;
}

// Shows a window in front of the others, with the focus.
inline void Vorholen(QWidget* fenster)
{
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}

// Lets a window go: marks it as unloaded, hides it and deletes it once the
// event loop runs again, since it may be unloaded from one of its own handlers.
inline void Entladen(QWidget* fenster, bool& entladen)
{
    entladen = true;
    fenster->hide();
    fenster->deleteLater();
}

}
