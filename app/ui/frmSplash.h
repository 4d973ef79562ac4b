#pragma once

#include <QWidget>

class QLabel;

// The window shown while the program starts. A key press closes it at once.
class frmSplash : public QWidget
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    // "Version " followed by major, minor and revision number.
    static QString Versionstext();

    QLabel* lblProductName = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblPlatform = nullptr;
    QLabel* lblCompany = nullptr;
    QLabel* lblCompanyProduct = nullptr;
    QLabel* lblCopyright = nullptr;

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
};
