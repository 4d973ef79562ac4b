#pragma once

#include "interlocking/clsFahrstrassen.h"

#include <QList>

#include <functional>

// The program's route engine, counting the calls that the exit rules and
// the boxes make, with their retry flags. Weg runs after a start/target way
// was found (a test may change what it set); BeiFahrstrasse runs before
// each route request.
class clsZaehlendeFahrstrassen : public clsFahrstrassen
{
public:
    QString Fahrstrasse(clsElemente* start, qint16 schalter1, qint16 rangieren, qint16 schalter2,
                        const QString& text) override;
    bool StartZiel(clsGleisbild* startGB, clsElemente* start, clsGleisbild* zielGB, clsElemente* ziel,
                   qint16& richtung) override;
    bool FreiesGleis(clsGleisbild* gleisbild, clsElemente* element, qint16& richtung, clsZug* zug) override;
    int Aufrufe() const { return Fahrstrassen + StartZiele + FreieGleise; }

    int Fahrstrassen = 0;
    int StartZiele = 0;
    int FreieGleise = 0;
    // The start elements of the route requests, and their retry flags.
    QList<clsElemente*> Starts;
    QList<qint16> Wiederholen;
    clsZug* FreiesGleisZug = nullptr;
    // -1: what the program finds, else the answer of the free-track search.
    int FreiesGleisErgebnis = -1;
    std::function<void(clsElemente*)> Weg;
    std::function<void(clsElemente*)> BeiFahrstrasse;
};
