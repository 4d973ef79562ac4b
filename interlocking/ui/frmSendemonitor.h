#pragma once

#include "interlocking/clsSendemonitorAnzeige.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QTreeView;
class clsWeichensteuerung;

// "Sendemonitor": every switching that passes the dispatcher while logging
// is on, newest first, with its address, output, device number and whether
// it was a device report.
class frmSendemonitor : public QWidget, public clsSendemonitorAnzeige
{
    Q_OBJECT

public:
    explicit frmSendemonitor(clsWeichensteuerung* steuerung, QWidget* parent = nullptr);
    ~frmSendemonitor() override;

    // clsSendemonitorAnzeige
    void Zeigen() override;
    void Entladen() override;

    // What the button "Liste leeren" does.
    void cmdLeeren_Click();

    QPushButton* cmdLeeren = nullptr;
    QTreeView* lvwBefehle = nullptr;

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    QPointer<clsWeichensteuerung> m_steuerung;
    bool m_entladen = false;
};
