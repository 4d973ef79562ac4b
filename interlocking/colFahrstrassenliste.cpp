/*
 * Keeps the routes under unique keys, has a route clear itself while it is still listed before
 * taking it out, and collects the cells that locked routes hold.
 */
#include "interlocking/colFahrstrassenliste.h"

#include "diagram/clsElemente.h"
#include "interlocking/colFsSchritte.h"

colFahrstrassenliste::colFahrstrassenliste(QObject* halter) : m_halter(halter) {}

clsFarhrstasse* colFahrstrassenliste::Add(QString& key, std::unique_ptr<clsFarhrstasse> route)
{
    if (!route)
        return nullptr;
    // Lengthens the caller's own variable: with "7" and "7a" taken, "7" ends as "7aa".
    while (Exists(key))
        key += QLatin1Char('a');
    route->setKey(key);
    return colSammlung<clsFarhrstasse>::Add(std::move(route), key);
}

void colFahrstrassenliste::Remove(const QString& key, bool ohneUebergabe)
{
    clsFarhrstasse* route = Item(key);
    if (!route)
        return;
    route->Entfernen(ohneUebergabe);
    // The release may have taken the route out already (a release of the
    // same route from inside its own).
    std::unique_ptr<clsFarhrstasse> weg = Take(Position(route));
    // Null when the route had already left the list; otherwise release() ends the list's ownership
    // before Freigeben gets the holder.
    if (weg)
        weg.release()->Freigeben(m_halter);
}

// Computed afresh from the steps on each call; the route given as ausser never counts against
// itself.
colFahrstrassenliste::Gehalten colFahrstrassenliste::Gehaltene(const clsFarhrstasse* ausser) const
{
    Gehalten gehalten;
    for (clsFarhrstasse* route : *this) {
        if (route == ausser || !route->Verschlossen())
            continue;
        for (const clsFsSchritt* schritt : *route->FsSchritte()) {
            if (clsFarhrstasse::SchrittSperrt(schritt))
                gehalten.gesperrt.insert(schritt->Element());
        }
        // Without a valid DWegOK the route adds only the cells of its way.
        if (!route->DWegOK())
            continue;
        for (const clsFsSchritt* schritt : *route->DWegSchritte()) {
            const clsElemente* e = schritt->Element();
            if (e && schritt->Sperren() && clsFarhrstasse::Sperrbar(e->Typ()))
                gehalten.reserviert.insert(e, route->Key());
        }
    }
    return gehalten;
}
