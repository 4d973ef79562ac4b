#pragma once

#include <QWidget>

class frmGleisbild;

// The drawing surface of a diagram window: shows the window's picture with
// the inverted frames and the marker frame over it, and hands mouse, key and
// drop events to the window.
class clsGleisbildLeinwand : public QWidget
{
    Q_OBJECT

public:
    clsGleisbildLeinwand(frmGleisbild* fenster, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void dragEnterEvent(QDragEnterEvent* ereignis) override;
    void dragMoveEvent(QDragMoveEvent* ereignis) override;
    void dropEvent(QDropEvent* ereignis) override;

private:
    frmGleisbild* m_fenster;
};
