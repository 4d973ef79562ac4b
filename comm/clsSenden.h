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

    // Takes every configured device online or offline, with the central
    // timer stopped meanwhile, and shows the resulting state of the default
    // device on the main window. Reads false before the first switch.
    bool Online() const { return m_online; }
    void setOnline(bool online);
    // Writes the configured device list to the settings store.
    void SettingSave();

private:
    bool m_online = false;
    std::unique_ptr<clsWeichensteuerung> m_weichensteuerung;
    std::unique_ptr<clsRueckmelden> m_rueckmelder;
};
