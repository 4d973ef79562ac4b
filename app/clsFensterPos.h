/*
 * Plain value holder: each setter stores its argument unchecked, so negative or zero sizes are
 * kept as given.
 */
#pragma once

#include <QString>

// Saved place of one diagram window, in twips (15 to a pixel).
class clsFensterPos
{
public:
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    qint32 pTop() const { return m_top; }
    void setpTop(qint32 wert) { m_top = wert; }
    qint32 pHeight() const { return m_height; }
    void setpHeight(qint32 wert) { m_height = wert; }
    qint32 pWidth() const { return m_width; }
    void setpWidth(qint32 wert) { m_width = wert; }
    qint32 pLeft() const { return m_left; }
    void setpLeft(qint32 wert) { m_left = wert; }

private:
    QString m_key;
    // Zero until set, so a fresh object describes an empty rectangle.
    qint32 m_top = 0;
    qint32 m_height = 0;
    // A width of 640 pixels is held as 9600.
    qint32 m_width = 0;
    qint32 m_left = 0;
};
