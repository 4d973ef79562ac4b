#pragma once

#include "app/clsDateiSchreiber.h"
#include "automation/clsEBaum.h"

#include <QString>

// A decision tree with its options as it stands in the decisions file; the
// file at pfad is opened for writing and discarded.
inline QString BaumZeilen(const clsEBaum* baum, const QString& pfad)
{
    clsDateiSchreiber schreiber;
    if (!schreiber.Oeffnen(pfad))
        return QStringLiteral("nicht geöffnet");
    baum->Speichern(schreiber);
    const QString text = schreiber.Text();
    schreiber.Verwerfen();
    return text;
}
