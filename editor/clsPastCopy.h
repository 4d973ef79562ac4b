#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

class clsElemente;
class clsGleisbild;
class clsUndoStep;

// Block marking on a diagram and the clipboard of copied cells.
//
// The clipboard keeps its cells in the hidden diagram "System" under the
// keys "EZ" and the column and row offsets (three places each), as copies
// of the symbol type with the signal type and the contact flag, or as
// placeholders of type 9999 for empty cells. Cut, delete and paste each
// record one block step for undo, which holds the very elements the
// operation took out of the diagram. An operation that reaches one cell of
// a multi-cell symbol takes the whole symbol out; a paste puts in only the
// symbols whose cells all lie in the clipboard (the cells of a symbol that
// was copied only in part paste as empty cells), and the diagram's picture
// grows to hold what it pastes.
class clsPastCopy : public QObject
{
    Q_OBJECT

public:
    explicit clsPastCopy(QObject* parent = nullptr);
    ~clsPastCopy() override;

    // With setzen true keeps the rectangle (cells x1, y1 to x2, y2, the
    // corners put in order, so a rectangle dragged up or left is the same
    // rectangle) and its diagram, and shows the inverted frame; with false
    // (four zeros and no diagram) takes a shown frame away. A frame that is
    // shown already goes before a new one is shown; taking away a frame that
    // is not shown does nothing.
    void Markieren(bool setzen, qint16 x1, qint16 y1, qint16 x2, qint16 y2, clsGleisbild* gleisbild);
    // True while the frame of a marking is shown.
    bool MarkierungVorhanden() const { return m_markiert; }
    // The clipboard holds copied cells.
    bool HabeDaten() const { return m_habeDaten; }

    // The menu's operations; each does nothing unless its time has come:
    // cut, copy and delete need a shown marking, paste a shown marking and
    // a filled clipboard.
    // Copies the marked cells, then deletes them as a cut ("Ausschneiden").
    virtual void Ausschneiden();
    // "": copies the marked cells into the clipboard and takes the marking
    // away. (Any other text, once a stored block's number, does nothing: a
    // step holds what it replaced.)
    virtual void Kopieren(const QString& text);
    // "": pastes the clipboard with its first cell at the marking's first
    // corner ("Einfügen"). Any other text does nothing.
    virtual void Einfuegen(const QString& text);
    // Empties the marked cells: art 0 records "Bereich löschen", art 1 the
    // second half of a cut, "Ausschneiden".
    virtual void Loeschen(qint16 art);
    // Undoes (richtung 0: the inverse goes onto the redo stack) or redoes
    // (1: onto the undo stack) a block step: the marking takes the step's
    // rectangle, and the step's change is taken back into its inverse.
    void Undo(clsUndoStep* schritt, qint16 richtung);

    // The kept rectangle (corners in order) and its diagram. They outlive
    // the marking and are what the next operation uses.
    QRect Markierung() const { return QRect(QPoint(m_x1, m_y1), QPoint(m_x2, m_y2)); }
    clsGleisbild* MarkierungGleisbild() const;
    // Extent of the clipboard: columns and rows beyond the first.
    qint16 KopieDX() const { return m_kopieDX; }
    qint16 KopieDY() const { return m_kopieDY; }
    // The last block number handed out (0 before the first).
    qint32 BlockNr() const { return m_blockNr; }

    // The key of a clipboard cell.
    static QString Zwischenablageschluessel(int dx, int dy);

Q_SIGNALS:
    // The marking was shown or taken away, or the clipboard was filled.
    void Geaendert();

private:
    qint32 NaechsteBlockNr();
    clsGleisbild* SystemGleisbild();
    void DatenUebernehmen(clsElemente* ziel, const clsElemente* quelle);
    void MarkierungEntfernen();
    void ZwischenablageFuellen();
    void BereichLoeschen(qint16 art);
    clsUndoStep* Blockschritt(const QString& eigenschaft, const QRect& rechteck);

    bool m_markiert = false;
    bool m_habeDaten = false;
    qint16 m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    QPointer<clsGleisbild> m_gleisbild;
    qint16 m_kopieDX = 0, m_kopieDY = 0;
    qint32 m_blockNr = 0;
};
