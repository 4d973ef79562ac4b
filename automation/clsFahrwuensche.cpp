#include "automation/clsFahrwuensche.h"

#include "automation/colAusfahrten.h"

clsFahrwuensche::clsFahrwuensche(QObject* parent) : QObject(parent) {}

clsFahrwuensche::~clsFahrwuensche() = default;

colAusfahrten* clsFahrwuensche::Ausfahrten()
{
    if (!m_ausfahrten)
        m_ausfahrten = std::make_unique<colAusfahrten>();
    return m_ausfahrten.get();
}

void clsFahrwuensche::setAusfahrten(std::unique_ptr<colAusfahrten> ausfahrten)
{
    m_ausfahrten = std::move(ausfahrten);
}

void clsFahrwuensche::Fahrversuch()
{
    // Nothing files a timed exit yet: the boxes' exits and the stations
    // come with automatic operation.
}
