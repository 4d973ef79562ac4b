#pragma once

#include "app/colSammlung.h"
#include "interlocking/clsFarhrstasse.h"

#include <QHash>
#include <QPointer>
#include <QSet>

// The established routes, each under the key of its start: the start box's
// diagram and element key for a train route, else those of the requested
// start signal. Signals, contacts, boxes and overlap cells name a route by
// this key.
class colFahrstrassenliste : public colSammlung<clsFarhrstasse>
{
public:
    // halter keeps released routes until they are destroyed.
    explicit colFahrstrassenliste(QObject* halter = nullptr);

    using colSammlung<clsFarhrstasse>::Add;
    using colSammlung<clsFarhrstasse>::Remove;

    // Adds the route under the key; while the key is taken, "a" is
    // appended to it (in the caller's variable too). The route takes the
    // final key.
    clsFarhrstasse* Add(QString& key, std::unique_ptr<clsFarhrstasse> route);
    // Releases the route with that key and takes it from the list; a key
    // that names no route is ignored. ohneUebergabe: the train stays in the
    // start box. The route itself is destroyed later (see clsFarhrstasse).
    virtual void Remove(const QString& key, bool ohneUebergabe);

    // What the routes hold that have locked their cells, the route ausser
    // left out: the cells their steps lock, and the cells their overlaps
    // reserve with the key of the route reserving each.
    struct Gehalten
    {
        QSet<const clsElemente*> gesperrt;
        QHash<const clsElemente*, QString> reserviert;
    };
    Gehalten Gehaltene(const clsFarhrstasse* ausser) const;

private:
    QPointer<QObject> m_halter;
};
