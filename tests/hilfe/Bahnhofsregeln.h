#pragma once

#include "automation/clsSperrZug.h"
#include "stations/clsBFZug.h"
#include "stations/clsBahnhof.h"
#include "stations/colBFZuege.h"
#include "stations/colKZuege.h"

#include <QString>

// A rule of a station, made directly in the station as the rule dialog
// stores it.
inline clsBFZug* BahnhofsRegel(clsBahnhof* bahnhof, const char* key, qint16 kriterium, const QString& bedingung,
                               qint16 funktion, qint16 zeit)
{
    clsBFZug* r = bahnhof->BFZuege()->Add(QString::fromUtf8(key));
    r->setParentClass(bahnhof);
    r->setKriterium(kriterium);
    r->setBedingung(bedingung);
    r->setZugFunktion(funktion);
    r->setAuftenthaltszeit(zeit);
    return r;
}

// A dependency of a station rule, keyed Z1, Z2, ... in the order made.
inline clsSperrZug* RegelAbhaengigkeit(clsBFZug* regel, qint16 bedingung, const QString& kriterium, qint16 funktion,
                                       const QString& richtung = QStringLiteral("ALLE"), bool schonImBf = true)
{
    clsSperrZug* a = regel->KZuege()->Add(QStringLiteral("Z%1").arg(regel->KZuege()->Count() + 1));
    a->setBedingung(bedingung);
    a->setKriterium(kriterium);
    a->setFunktion(funktion);
    a->setRichtung(richtung);
    a->setSchonImBf(schonImBf);
    a->setParentClass(regel);
    return a;
}
