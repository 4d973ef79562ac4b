#pragma once

#include <QObject>

// Typed route commands and their small window.
class clsHandeingabe : public QObject
{
    Q_OBJECT

public:
    explicit clsHandeingabe(QObject* parent = nullptr);
    ~clsHandeingabe() override;

    // Whether the window for typed commands is shown; setting opens or
    // closes it.
    bool Visible() const { return m_sichtbar; }
    void setVisible(bool sichtbar);

private:
    bool m_sichtbar = false;
};
