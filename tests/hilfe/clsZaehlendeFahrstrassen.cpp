/*
 * Counts requests to the route engine before passing them on, so failed searches count too. Hooks
 * let a test step in before a route request or after a found way.
 */
#include "clsZaehlendeFahrstrassen.h"

QString clsZaehlendeFahrstrassen::Fahrstrasse(clsElemente* start, qint16 schalter1, qint16 rangieren,
                                              qint16 schalter2, const QString& text)
{
    ++Fahrstrassen;
    Starts << start;
    Wiederholen << schalter2;
    if (BeiFahrstrasse)
        BeiFahrstrasse(start);
    return clsFahrstrassen::Fahrstrasse(start, schalter1, rangieren, schalter2, text);
}

bool clsZaehlendeFahrstrassen::StartZiel(clsGleisbild* startGB, clsElemente* start, clsGleisbild* zielGB,
                                         clsElemente* ziel, qint16& richtung)
{
    ++StartZiele;
    const bool gefunden = clsFahrstrassen::StartZiel(startGB, start, zielGB, ziel, richtung);
    // Runs after the base search, so a test can alter its results before the caller sees them.
    if (gefunden && Weg)
        Weg(ziel);
    return gefunden;
}

bool clsZaehlendeFahrstrassen::FreiesGleis(clsGleisbild* gleisbild, clsElemente* element, qint16& richtung,
                                           clsZug* zug)
{
    ++FreieGleise;
    FreiesGleisZug = zug;
    const bool gefunden = clsFahrstrassen::FreiesGleis(gleisbild, element, richtung, zug);
    // The real search has run in either case; only its answer is replaced: 0 gives false, 1 gives
    // true.
    return FreiesGleisErgebnis < 0 ? gefunden : FreiesGleisErgebnis != 0;
}
