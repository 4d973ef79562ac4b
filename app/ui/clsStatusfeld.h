#pragma once

#include <QLabel>

// A panel of the status bar. However long its text, it asks the bar for no
// more room than its frame: the main window never grows for a message. A
// text that does not fit is cut with "…" and shown whole as the panel's
// tooltip; text() stays the whole text.
class clsStatusfeld : public QLabel
{
    Q_OBJECT

public:
    explicit clsStatusfeld(QWidget* parent = nullptr);

    // Puts the text in and sets the tooltip to it when it does not fit.
    void Anzeigen(const QString& text);
    // What the panel shows of its text at its present width.
    QString Angezeigt() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    // The room the text has inside the frame.
    QRect Textfeld() const;
    void TooltipSetzen();

    // The tooltip this panel set for a cut text; another one (the
    // connection panel's) stays.
    QString m_eigenerTooltip;
};
