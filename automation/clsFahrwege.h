#pragma once

#include <QObject>

// The exit rules of train-number boxes and their window.
class clsFahrwege : public QObject
{
    Q_OBJECT

public:
    explicit clsFahrwege(QObject* parent = nullptr);
    ~clsFahrwege() override;

    // Opens / closes the window of exit rules.
    void ShowForm();
    void HideForm();
    // Whether the window is open.
    bool FormSichtbar() const { return m_sichtbar; }

private:
    bool m_sichtbar = false;
};
