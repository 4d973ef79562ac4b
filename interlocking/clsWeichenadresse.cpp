#include "interlocking/clsWeichenadresse.h"

colWElemente* clsWeichenadresse::WElemente()
{
    if (!m_welemente)
        m_welemente = std::make_unique<colWElemente>();
    return m_welemente.get();
}
