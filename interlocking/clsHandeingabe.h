#pragma once

#include <QObject>
#include <QString>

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

    // A key typed on a diagram in an operating mode: while the window is
    // shown the character, upper-cased, is added to its command line.
    virtual void KeyEreignisse(qint16 keyAscii);
    // The command line of the window.
    QString Befehlszeile() const { return m_befehlszeile; }

private:
    bool m_sichtbar = false;
    QString m_befehlszeile;
};
