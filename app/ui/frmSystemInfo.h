#pragma once

#include <QDialog>

class QTextBrowser;

// A small window with what the system offers the program: the operating
// system, the Qt version and the serial ports found.
class frmSystemInfo : public QDialog
{
    Q_OBJECT

public:
    explicit frmSystemInfo(QWidget* parent = nullptr);
    ~frmSystemInfo() override;

    // The text shown, as plain text.
    QString Inhalt() const;

private:
    QTextBrowser* m_text = nullptr;
};
