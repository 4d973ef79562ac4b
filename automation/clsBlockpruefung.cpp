/*
 * Holds one side's check record; the destructor is defined here because the unique_ptr needs the
 * complete colLeuchtSchritte, which the header only declares.
 */
#include "automation/clsBlockpruefung.h"

#include "automation/colLeuchtSchritte.h"

clsBlockpruefung::clsBlockpruefung(QObject* parent) : QObject(parent) {}

clsBlockpruefung::~clsBlockpruefung() = default;

colLeuchtSchritte* clsBlockpruefung::LeuchtSchritte()
{
    if (!m_schritte)
        m_schritte = std::make_unique<colLeuchtSchritte>();
    return m_schritte.get();
}

void clsBlockpruefung::setLeuchtSchritte(std::unique_ptr<colLeuchtSchritte> schritte)
{
    m_schritte = std::move(schritte);
}
