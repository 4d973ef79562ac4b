#pragma once

#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/clsGleisbildEingabe.h"
#include "diagram/clsZeichenflaeche.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QMdiSubWindow>
#include <QPointer>

class QDrag;
class QLabel;
class QMimeData;
class QPainter;
class QScrollArea;
class clsGleisbild;
class clsGleisbildLeinwand;

// The window of one track diagram, a child window of the main window. Its
// drawing surface shows the picture the renderer draws; the text fields lie
// over it as labels, and the marker frame and the inverted frames are drawn
// over it. The window draws nothing itself: mouse, keys and drops go to the
// diagram (clsGleisbildEingabe); activation, resizing and leaving keep the
// project tree and the saved window places up to date.
//
// The diagram owns the window. Closing the window gives it up: the diagram
// counts as not shown, and showing it again makes a new window.
class frmGleisbild : public QMdiSubWindow, public clsGleisbildAnzeige
{
    Q_OBJECT

public:
    // besitzer: the diagram that made the window and holds it.
    explicit frmGleisbild(clsGleisbild* besitzer, QWidget* parent = nullptr);
    ~frmGleisbild() override;

    // The diagram shown; none until the diagram is displayed.
    clsGleisbild* ParentClass() const;
    void setParentClass(clsGleisbild* gleisbild) override;

    // clsGleisbildAnzeige
    void Titel(const QString& text) override;
    clsZeichenflaeche* picGleise() override { return &m_bild; }
    void Zeigen() override;
    void NachVorne() override;
    QRect Lage() const override;
    void setLage(const QRect& lage) override;
    QSize Innengroesse() const override;
    void BildAnpassen(const QSize& mindestens) override;
    qint16 TextfeldLaden() override;
    void TextfeldZeigen(qint16 index, const QRect& rechteck, const QString& text, qint32 hintergrundfarbe,
                        qint32 textfarbe, bool rahmen) override;
    void TextfeldEntladen(qint16 index) override;
    void MarkeSichtbar(bool sichtbar) override;
    void MarkeRahmenbreite(qint16 breite) override;
    void MarkeRahmenfarbe(qint32 farbe) override;
    QRect MarkeRechteck() const override { return m_marke.rechteck; }
    void setMarkeRechteck(const QRect& rechteck) override;
    void SchrittmarkeLaden(qint16 index, const QRect& rechteck) override;
    void SchrittmarkeEntladen(qint16 index) override;

    // The drawing surface, a text-field label by index (made if it is not:
    // only the labels near the part of the picture in view are made; none
    // for an index without text field) and the marker frame's state.
    QWidget* Leinwand() const;
    QLabel* lblTextfeld(qint16 index);
    bool MarkeGezeigt() const { return m_marke.sichtbar; }
    qint16 MarkeBreite() const { return m_marke.breite; }
    qint32 MarkeFarbe() const { return m_marke.farbe; }
    // The step markers loaded, by index.
    QMap<qint16, QRect> Schrittmarken() const { return m_schrittmarken; }

    // Handlers of the drawing surface (pixel positions on the picture).
    void picGleise_MouseDown(Qt::MouseButton knopf, Qt::KeyboardModifiers tasten, const QPoint& punkt);
    void picGleise_MouseMove(Qt::MouseButtons knoepfe, Qt::KeyboardModifiers tasten, const QPoint& punkt);
    void picGleise_MouseUp(Qt::MouseButton knopf, Qt::KeyboardModifiers tasten, const QPoint& punkt);
    void picGleise_DragDrop(const QMimeData* daten, const QPoint& punkt);
    bool AblageMoeglich(const QMimeData* daten) const;
    void Form_KeyPress(const QString& text);
    // Draws a part of the surface: the picture, the inverted frames, the
    // marker frame.
    void LeinwandZeichnen(QPainter& maler, const QRect& bereich);

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Zustand(Qt::WindowStates alt, Qt::WindowStates neu);
    void PositionMerken();
    void BildGroesse(int breite, int hoehe);
    void ZiehenBeginnen(clsElemente* box);
    // The part of the picture in view, with a margin: the labels there are
    // made, the others are not.
    QRect Sichtbereich() const;
    void LabelsAuffrischen();
    QLabel* LabelMachen(qint16 index);

    QPointer<clsGleisbild> m_besitzer;
    QPointer<clsGleisbild> m_parent;
    clsZeichenflaeche m_bild;
    clsGleisbildEingabe m_eingabe;
    QScrollArea* m_scroll = nullptr;
    clsGleisbildLeinwand* m_leinwand = nullptr;
    // The text fields the diagram shows, by index, and the labels made for
    // those near the view (stacked in the order of their indices).
    struct Textfeld
    {
        QRect rechteck;
        QString text;
        qint32 hintergrundfarbe = 0;
        qint32 textfarbe = 0;
        bool rahmen = false;
        bool gezeigt = false;
        QLabel* label = nullptr; // made (also in m_labels)
    };
    QMap<qint16, Textfeld> m_textfelder;
    void LabelEinrichten(QLabel* label, const Textfeld& feld);
    // Makes or lets go of the label of a text field as it lies to the part
    // in view.
    void LabelPruefen(QMap<qint16, Textfeld>::iterator feld, const QRect& sicht);
    // The text fields by bands of rows of the picture, so the view looks
    // only at those near it.
    static constexpr int Bandhoehe = 256;
    static int Band(int y);
    void Einordnen(qint16 index, const QRect& alt, const QRect& neu);
    QHash<int, QSet<qint16>> m_baender;
    QMap<qint16, QLabel*> m_labels;
    struct
    {
        bool sichtbar = false;
        QRect rechteck;
        qint16 breite = 1;
        qint32 farbe = 0;
    } m_marke;
    QMap<qint16, QRect> m_schrittmarken;
    QPoint m_druckpunkt;
    QPointer<QDrag> m_ziehen;
};
