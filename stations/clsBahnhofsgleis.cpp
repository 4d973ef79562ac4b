/*
 * Ties a track entry to its train-number box and station through weak pointers, and gives the
 * linked box's keys while that link holds, else the stored ones.
 */
#include "stations/clsBahnhofsgleis.h"

#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "stations/clsBahnhof.h"

clsBahnhofsgleis::clsBahnhofsgleis(QObject* parent) : QObject(parent) {}

clsBahnhofsgleis::~clsBahnhofsgleis() = default;

clsZugbox* clsBahnhofsgleis::ZugBox() const
{
    return m_zugBox.data();
}

void clsBahnhofsgleis::setZugBox(clsZugbox* box)
{
    m_zugBox = box;
}

clsBahnhof* clsBahnhofsgleis::pBahnhof() const
{
    return m_bahnhof.data();
}

void clsBahnhofsgleis::setpBahnhof(clsBahnhof* bahnhof)
{
    m_bahnhof = bahnhof;
}

QString clsBahnhofsgleis::BoxElementKey() const
{
    // The weak pointer turns null when the box is destroyed, so the stored key answers from then
    // on.
    if (m_zugBox && m_zugBox->PClass())
        return m_zugBox->PClass()->Key();
    return m_zugBoxKey;
}

QString clsBahnhofsgleis::BoxGleisBildKey() const
{
    if (m_zugBox && m_zugBox->PClass() && m_zugBox->PClass()->ParentGBild())
        return m_zugBox->PClass()->ParentGBild()->Key();
    return m_gleisBildKey;
}
