#pragma once

#include "app/colSammlung.h"
#include "automation/clsAusfahrt.h"

// The pending timed exits of the train-number boxes, in insertion order.
class colAusfahrten : public colSammlung<clsAusfahrt>
{
public:
    using colSammlung<clsAusfahrt>::Add;
    using colSammlung<clsAusfahrt>::Remove;
    // A timed exit of the box under the key, due at the time; a key already
    // present keeps its entry (nullptr).
    clsAusfahrt* Add(const QString& key, const QDateTime& zeit, clsZugbox* box);
};
