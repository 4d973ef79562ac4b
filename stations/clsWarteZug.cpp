/*
 * Links a waiting train to its box and rule without owning them; only the rule can be looked up
 * again.
 */
#include "stations/clsWarteZug.h"

#include "automation/clsZugbox.h"
#include "stations/clsBFZug.h"
#include "stations/clsBahnhof.h"
#include "stations/colBFZuege.h"
#include "trains/clsZug.h"

clsBFZug* clsWarteZug::BfZug() const
{
    if (m_bfZug || !m_bahnhof || m_regelKey.isEmpty())
        return m_bfZug.data();
    // The rule object is gone; the result is not stored, so each later call looks again.
    return m_bahnhof->BFZuege()->Item(m_regelKey);
}

void clsWarteZug::setBfZug(clsBFZug* regel)
{
    m_bfZug = regel;
    // Copied now because the key must outlive the rule object.
    m_regelKey = regel ? regel->Key() : QString();
    m_bahnhof = regel ? regel->ParentClass() : nullptr;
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
