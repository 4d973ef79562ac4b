#include "comm/clsSenden.h"

#include "comm/clsRueckmelden.h"
#include "interlocking/clsWeichensteuerung.h"

clsSenden::clsSenden(QObject* parent)
    : QObject(parent),
      m_weichensteuerung(std::make_unique<clsWeichensteuerung>()),
      m_rueckmelder(std::make_unique<clsRueckmelden>())
{
}

clsSenden::~clsSenden() = default;

void clsSenden::setWeichensteuerung(std::unique_ptr<clsWeichensteuerung> steuerung)
{
    if (steuerung)
        m_weichensteuerung = std::move(steuerung);
}

void clsSenden::setRueckmelder(std::unique_ptr<clsRueckmelden> rueckmelder)
{
    if (rueckmelder)
        m_rueckmelder = std::move(rueckmelder);
}
