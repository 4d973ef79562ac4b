#include "stations/clsWarteZug.h"

#include "automation/clsZugbox.h"
#include "stations/clsBFZug.h"
#include "trains/clsZug.h"

clsBFZug* clsWarteZug::BfZug() const
{
    return m_bfZug.data();
}

void clsWarteZug::setBfZug(clsBFZug* regel)
{
    m_bfZug = regel;
}

clsZugbox* clsWarteZug::ZugBox() const
{
    return m_zugBox.data();
}

void clsWarteZug::setZugBox(clsZugbox* box)
{
    m_zugBox = box;
}

clsZug* clsWarteZug::Zug() const
{
    return m_zug.data();
}

void clsWarteZug::setZug(clsZug* zug)
{
    m_zug = zug;
}
