/*
 * Packs the key of a dragged box or train as UTF-8 bytes under a data type of its own, and unpacks
 * it on the receiving side.
 */
#include "diagram/modZiehen.h"

#include "diagram/clsElemente.h"

#include <QMimeData>

namespace modZiehen {

QString BoxTyp()
{
    return QStringLiteral("application/x-ralvento-zugbox");
}

QString ZugTyp()
{
    return QStringLiteral("application/x-ralvento-zug");
}

QMimeData* BoxDaten(const clsElemente* box)
{
    auto* daten = new QMimeData;
    // A null box still sets the type, only with no bytes.
    daten->setData(BoxTyp(), box ? box->VollerKey().toUtf8() : QByteArray());
    return daten;
}

QMimeData* ZugDaten(const QString& zugKey)
{
    auto* daten = new QMimeData;
    daten->setData(ZugTyp(), zugKey.toUtf8());
    return daten;
}

QString BoxSchluessel(const QMimeData* daten)
{
    // Null data or another type gives an empty string, as does a box drag without a key.
    return daten && daten->hasFormat(BoxTyp()) ? QString::fromUtf8(daten->data(BoxTyp())) : QString();
}

QString ZugSchluessel(const QMimeData* daten)
{
    return daten && daten->hasFormat(ZugTyp()) ? QString::fromUtf8(daten->data(ZugTyp())) : QString();
}

}
