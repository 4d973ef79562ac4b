#pragma once

#include <QString>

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

}
