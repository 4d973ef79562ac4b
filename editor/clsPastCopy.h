#pragma once

#include <QObject>
#include <QPointer>

class clsGleisbild;

// Block marking on a diagram and the clipboard of copied cells.
class clsPastCopy : public QObject
{
    Q_OBJECT

public:
    explicit clsPastCopy(QObject* parent = nullptr);
    ~clsPastCopy() override;

    // With setzen true keeps the rectangle and its diagram. Every call flips
    // the marked state, so a call with false, four zeros and no diagram ends
    // an existing marking.
    void Markieren(bool setzen, qint16 x1, qint16 y1, qint16 x2, qint16 y2, clsGleisbild* gleisbild);
    // True while a rectangle of cells is marked.
    bool MarkierungVorhanden() const { return m_markiert; }

private:
    bool m_markiert = false;
    qint16 m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    QPointer<clsGleisbild> m_gleisbild;
};
