#pragma once

#include "app/clsDateiSchreiber.h"
#include "app/clsZeichensatz.h"
#include "automation/clsEBaum.h"

#include <QFile>
#include <QString>

// A decision tree with its options as it stands in the decisions file: written
// to the file at pfad, read back and the file removed.
inline QString BaumZeilen(const clsEBaum* baum, const QString& pfad)
{
    clsDateiSchreiber schreiber;
    if (!schreiber.Oeffnen(pfad))
        return QStringLiteral("nicht geöffnet");
    baum->Speichern(schreiber);
    if (!schreiber.Schliessen())
        return QStringLiteral("nicht geschrieben");
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return QStringLiteral("nicht gelesen");
    const QString text = clsZeichensatz::Dekodieren(datei.readAll());
    datei.close();
    QFile::remove(pfad);
    return text;
}
