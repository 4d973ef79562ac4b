#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class clsGleisbild;

// Block marking on a diagram and the clipboard of copied cells.
class clsPastCopy : public QObject
{
    Q_OBJECT

public:
    explicit clsPastCopy(QObject* parent = nullptr);
    ~clsPastCopy() override;

    // With setzen true keeps the rectangle (cells x1, y1 to x2, y2) and its
    // diagram. Every call flips the marked state and the inverted frame of
    // the kept rectangle on the kept diagram, so a call with false, four
    // zeros and no diagram ends an existing marking and takes its frame away.
    void Markieren(bool setzen, qint16 x1, qint16 y1, qint16 x2, qint16 y2, clsGleisbild* gleisbild);
    // True while a rectangle of cells is marked.
    bool MarkierungVorhanden() const { return m_markiert; }
    // The clipboard holds copied cells.
    bool HabeDaten() const { return m_habeDaten; }

    // Cut, copy, paste and delete of the marked cells (the diagram editing
    // fills them in; nothing happens yet). The menu passes an empty text and
    // two zeros to Kopieren and Einfuegen, and false to Loeschen.
    virtual void Ausschneiden();
    virtual void Kopieren(const QString& text, qint16 x, qint16 y);
    virtual void Einfuegen(const QString& text, qint16 x, qint16 y);
    virtual void Loeschen(bool ausschneiden);
    // The kept rectangle, corners as given, and its diagram.
    QRect Markierung() const { return QRect(QPoint(m_x1, m_y1), QPoint(m_x2, m_y2)); }
    clsGleisbild* MarkierungGleisbild() const;

private:
    bool m_markiert = false;
    bool m_habeDaten = false;
    qint16 m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    QPointer<clsGleisbild> m_gleisbild;
};
