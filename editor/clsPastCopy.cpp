#include "editor/clsPastCopy.h"

#include "diagram/clsGleisbild.h"

clsPastCopy::clsPastCopy(QObject* parent) : QObject(parent) {}

clsPastCopy::~clsPastCopy() = default;

void clsPastCopy::Markieren(bool setzen, qint16 x1, qint16 y1, qint16 x2, qint16 y2, clsGleisbild* gleisbild)
{
    if (setzen) {
        m_x1 = x1;
        m_y1 = y1;
        m_x2 = x2;
        m_y2 = y2;
        m_gleisbild = gleisbild;
    }
    m_markiert = !m_markiert;
}
