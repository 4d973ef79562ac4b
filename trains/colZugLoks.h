#pragma once

#include "app/colSammlung.h"
#include "trains/clsZugLok.h"

#include <QList>
#include <QPointer>

class colLoks;

// The locomotives of a train in train order; the first that is loaded is
// the leading locomotive. Keyed by the locomotive's key, or unkeyed. The
// locomotives belong to the roster: the list only refers to them.
class colZugLoks : public colSammlung<clsZugLok>
{
public:
    // Appends the locomotive under the key (empty: without key) and gives it
    // back; a key that is present leaves the list unchanged.
    clsLok* Add(clsLok* lok, const QString& key);
    // Appends a place for a locomotive that is not loaded, named by its key
    // (a key that is present: a place without key that keeps it).
    void AddSchluessel(const QString& key);

    // The locomotive at a position (from 1) or under a key; nullptr when
    // there is none or it is not loaded.
    clsLok* Lok(int position) const;
    clsLok* Lok(const QString& key) const;
    // The leading locomotive: that of the first place whose locomotive is
    // loaded; nullptr when none is.
    clsLok* FuehrendeLok() const;
    // The locomotives that stand in the list now, in train order, each
    // once.
    QList<QPointer<clsLok>> Loks() const;

    // Every place without its locomotive takes the one of the roster that
    // has its key. The places filled are given back.
    QList<clsLok*> Verknuepfen(const colLoks& loks);
};
