#pragma once

#include "app/colSammlung.h"
#include "automation/clsRueckmeldung.h"

#include <QPointer>

class clsKontakt;
class clsSenden;

// The contact registrations of the set routes, in order of registration.
// The router owns the list; every change is shown in the contact monitor.
class colRueckmeldungen : public colSammlung<clsRueckmeldung>
{
public:
    explicit colRueckmeldungen(clsSenden* senden = nullptr);

    using colSammlung<clsRueckmeldung>::Add;
    using colSammlung<clsRueckmeldung>::Remove;
    // Registers the contact for its feedback number under its element's
    // key followed by its diagram's key, with the route's key, and offers
    // it to the contact monitor. A contact registered already keeps its
    // first registration, which is given back. nullptr for a contact
    // without element.
    clsRueckmeldung* Add(clsKontakt* kontakt, const QString& fahrStrKey);
    // Takes the registration out of the contact monitor and the list; a
    // missing key changes nothing (false).
    bool Remove(const QString& key);

private:
    QPointer<clsSenden> m_senden;
};
