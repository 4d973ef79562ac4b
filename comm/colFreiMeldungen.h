#pragma once

#include "app/colSammlung.h"
#include "comm/clsFreimeldung.h"

// The pending free reports, at most one per feedback number, keyed "FM"
// followed by the number.
class colFreiMeldungen : public colSammlung<clsFreimeldung>
{
public:
    using colSammlung<clsFreimeldung>::Add;
    // A new report due at the time; a report pending under the key takes
    // the new time and is given instead.
    clsFreimeldung* Add(const QString& key, const QDateTime& meldeZeit, qint16 adresse);

    static QString SchluesselVon(qint32 nummer) { return QStringLiteral("FM") + QString::number(nummer); }
};
