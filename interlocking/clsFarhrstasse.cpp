#include "interlocking/clsFarhrstasse.h"

#include "interlocking/colFsSchritte.h"

clsFarhrstasse::clsFarhrstasse(QObject* parent) : QObject(parent) {}

clsFarhrstasse::~clsFarhrstasse() = default;

colFsSchritte* clsFarhrstasse::FsSchritte()
{
    if (!m_schritte)
        m_schritte = std::make_unique<colFsSchritte>();
    return m_schritte.get();
}

void clsFarhrstasse::Eintragen(bool ersterSchalter, bool zweiterSchalter)
{
    // A route has no steps of its own yet: nothing to enter.
}

void clsFarhrstasse::StellungsKontrolle(clsElemente* element)
{
    // A route holds no target positions of its own yet: nothing to mark.
}
