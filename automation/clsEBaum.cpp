#include "automation/clsEBaum.h"

#include "automation/colEOptionen.h"

clsEBaum::clsEBaum(QObject* parent) : QObject(parent) {}

clsEBaum::~clsEBaum() = default;

colEOptionen* clsEBaum::EOptionen()
{
    if (!m_optionen)
        m_optionen = std::make_unique<colEOptionen>();
    return m_optionen.get();
}
