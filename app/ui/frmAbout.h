#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class frmSystemInfo;

// The about window of the help menu, shown modally over the main window.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;

    // Opens the system information window.
    frmSystemInfo* StartSysInfo();

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

private:
    QPointer<frmSystemInfo> m_sysInfo;
};
