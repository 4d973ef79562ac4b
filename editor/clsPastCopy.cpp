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
    if (m_gleisbild)
        m_gleisbild->RahmenUmschalten(QRect(QPoint(m_x1, m_y1), QPoint(m_x2, m_y2)).normalized());
}

clsGleisbild* clsPastCopy::MarkierungGleisbild() const
{
    return m_gleisbild.data();
}

void clsPastCopy::Ausschneiden()
{
    // The clipboard comes with the diagram editing.
}

void clsPastCopy::Kopieren(const QString& text, qint16 x, qint16 y)
{
    // The clipboard comes with the diagram editing.
}

void clsPastCopy::Einfuegen(const QString& text, qint16 x, qint16 y)
{
    // The clipboard comes with the diagram editing.
}

void clsPastCopy::Loeschen(bool ausschneiden)
{
    // Deleting blocks comes with the diagram editing.
}
