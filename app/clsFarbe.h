#pragma once

#include <QColor>
#include <QRgb>

// Colours are kept as 0x00BBGGRR (red in the low byte), as in the files and
// the settings store.
class clsFarbe
{
public:
    static QColor ZuQColor(qint32 farbe)
    {
        return QColor(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF);
    }
    static QRgb ZuRgb(qint32 farbe) { return ZuQColor(farbe).rgb(); }
    static qint32 VonQColor(const QColor& farbe)
    {
        return qint32(farbe.red() | (farbe.green() << 8) | (farbe.blue() << 16));
    }
    static qint32 VonRgb(QRgb rgb) { return VonQColor(QColor::fromRgb(rgb)); }
    static qint32 RGB(int rot, int gruen, int blau) { return qint32((rot & 0xFF) | ((gruen & 0xFF) << 8) | ((blau & 0xFF) << 16)); }

private:
    clsFarbe() = delete;
};
