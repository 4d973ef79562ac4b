#include "interlocking/clsHandeingabe.h"

clsHandeingabe::clsHandeingabe(QObject* parent) : QObject(parent) {}

clsHandeingabe::~clsHandeingabe() = default;

void clsHandeingabe::setVisible(bool sichtbar)
{
    m_sichtbar = sichtbar;
}
