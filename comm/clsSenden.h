#pragma once

#include <QObject>

#include <memory>

class clsRueckmelden;
class clsWeichensteuerung;

// The command router. It owns the turnout and signal dispatcher and the
// feedback registry.
class clsSenden : public QObject
{
    Q_OBJECT

public:
    explicit clsSenden(QObject* parent = nullptr);
    ~clsSenden() override;

    clsWeichensteuerung* Weichensteuerung() const { return m_weichensteuerung.get(); }
    clsRueckmelden* Rueckmelder() const { return m_rueckmelder.get(); }

    // Replace the dispatcher or the registry (a test puts a recording one in).
    void setWeichensteuerung(std::unique_ptr<clsWeichensteuerung> steuerung);
    void setRueckmelder(std::unique_ptr<clsRueckmelden> rueckmelder);

private:
    std::unique_ptr<clsWeichensteuerung> m_weichensteuerung;
    std::unique_ptr<clsRueckmelden> m_rueckmelder;
};
