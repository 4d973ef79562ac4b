#pragma once

#include "app/colSammlung.h"
#include "automation/clsAusfahrt.h"

#include <QPointer>

class clsFahrwuensche;

// The pending timed exits of the train-number boxes, in insertion order.
// The travel-request manager owns the list; every change is shown in its
// list window while that is open.
class colAusfahrten : public colSammlung<clsAusfahrt>
{
public:
    explicit colAusfahrten(clsFahrwuensche* wuensche = nullptr);
    void setFahrwuensche(clsFahrwuensche* wuensche) { m_wuensche = wuensche; }

    using colSammlung<clsAusfahrt>::Add;
    // A timed exit of the box under the key, due at the time; a key already
    // present keeps its entry (nullptr).
    clsAusfahrt* Add(const QString& key, const QDateTime& zeit, clsZugbox* box);
    // Takes an exit out of the list window and the list; a missing key or
    // position changes nothing (false).
    bool Remove(const QString& key);
    bool Remove(int position);
    // Takes this very exit out, when it is still in the list (an exit filed
    // anew under the same key stays).
    bool Entfernen(const clsAusfahrt* ausfahrt);

private:
    QPointer<clsFahrwuensche> m_wuensche;
};
