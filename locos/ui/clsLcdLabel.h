#pragma once

#include <QLabel>

// A label of the throttle display that draws its text as the digits of a
// small liquid-crystal panel: seven black segments per place. Digits and the
// minus sign are drawn, a blank keeps its place empty; the text itself stays
// the label's text. Places that do not fit the width are drawn narrower.
class clsLcdLabel : public QLabel
{
    Q_OBJECT

public:
    // ziffernhoehe: height of a digit in pixels.
    explicit clsLcdLabel(int ziffernhoehe, QWidget* parent = nullptr);

    int Ziffernhoehe() const { return m_hoehe; }

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    int m_hoehe;
};
