#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>

class clsElemente;
class clsGleisbild;

// What a diagram window does with the mouse, the keys and drops, apart from
// the window itself: pointer positions on the picture (pixels) become grid
// cells, and the cells go to the diagram's marking and click dispatch, to
// start/target picking, to the station editor, to the train-number boxes and
// to the typed route commands. Buttons: 1 left, 2 right, 4 middle; shift:
// 1 shift, 2 control, 4 alt.
class clsGleisbildEingabe
{
public:
    // The diagram of the window; none until it is displayed, and without one
    // every handler does nothing.
    clsGleisbild* ParentClass() const;
    void setParentClass(clsGleisbild* gleisbild);

    // The cell a pixel lies in at the present cell size (the fraction is
    // dropped).
    static qint16 Zelle(int pixel);

    // Mouse press: in the marking tool a left press starts a marking; the
    // cell is remembered for the click.
    void MouseDown(qint16 button, qint16 shift, int x, int y);
    // Mouse move (button: the buttons held): the cell goes to the marking and
    // the status bar; with only the left button held in the station mode or
    // an operating mode, over a train-number box, the box's first cell is
    // picked. Returns that element when a drag of it is to begin, else none.
    clsElemente* MouseMove(qint16 button, qint16 shift, int x, int y);
    // Mouse release: ends a marking; a release in the cell of the press is a
    // click.
    void MouseUp(qint16 button, qint16 shift, int x, int y);
    // A typed character: in an operating mode it goes to the typed route
    // commands.
    void KeyPress(qint16 keyAscii);

    // Drops in an operating mode on a train-number box cell: a box picked on
    // a diagram becomes the target of the pick; a train that stands in no
    // box is put into the box.
    void BoxAbgelegt(int x, int y);
    void ZugAbgelegt(int x, int y, const QString& zugKey);

    // The element of the first cell of the train-number box that covers the
    // cell; none when the cell holds no box cell or the first cell is empty.
    clsElemente* BoxAnfang(qint16 x, qint16 y) const;
    // The cell of the last press.
    QPoint Druckzelle() const { return QPoint(m_x, m_y); }

private:
    QPointer<clsGleisbild> m_parent;
    qint16 m_x = 0;
    qint16 m_y = 0;
};
