/*
 * Creates each list on first access and keeps ownership, so the returned pointers die with the
 * entry.
 */
#include "interlocking/clsWeichenadresse.h"

colWElemente* clsWeichenadresse::WElemente()
{
    if (!m_welemente)
        m_welemente = std::make_unique<colWElemente>();
    return m_welemente.get();
}

colWartendeFSn* clsWeichenadresse::WartendeFSn()
{
    if (!m_wartende)
        m_wartende = std::make_unique<colWartendeFSn>();
    return m_wartende.get();
}
