/*
 * Reads and sets the train and the two boxes of a station train through weak pointers, so a getter
 * gives null once its object is destroyed.
 */
#include "stations/clsBahnhofszug.h"

#include "automation/clsZugbox.h"
#include "trains/clsZug.h"

clsZug* clsBahnhofszug::Zug() const
{
    return m_zug.data();
}

void clsBahnhofszug::setZug(clsZug* zug)
{
    m_zug = zug;
}

clsZugbox* clsBahnhofszug::Bahnhofsgleis() const
{
    return m_bahnhofsgleis.data();
}

void clsBahnhofszug::setBahnhofsgleis(clsZugbox* box)
{
    m_bahnhofsgleis = box;
}

clsZugbox* clsBahnhofszug::EinfahrGleis() const
{
    return m_einfahrGleis.data();
}

void clsBahnhofszug::setEinfahrGleis(clsZugbox* box)
{
    m_einfahrGleis = box;
}
