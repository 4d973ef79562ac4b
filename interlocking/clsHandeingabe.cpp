#include "interlocking/clsHandeingabe.h"

clsHandeingabe::clsHandeingabe(QObject* parent) : QObject(parent) {}

clsHandeingabe::~clsHandeingabe() = default;

void clsHandeingabe::setVisible(bool sichtbar)
{
    m_sichtbar = sichtbar;
}

void clsHandeingabe::KeyEreignisse(qint16 keyAscii)
{
    if (!m_sichtbar || keyAscii <= 0)
        return;
    m_befehlszeile += QChar(char16_t(keyAscii)).toUpper();
}
