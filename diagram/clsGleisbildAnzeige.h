#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class clsElemente;
class clsGleisbild;
class clsZeichenflaeche;

// What a diagram asks of its window. The diagram window implements it; the
// model reaches the window only through here, so it runs without one.
// Window places are in twips (15 to a pixel), places on the picture in
// pixels.
class clsGleisbildAnzeige
{
public:
    virtual ~clsGleisbildAnzeige() = default;

    virtual void Titel(const QString& text) = 0;
    // The diagram shown; the display routine gives it. Before that the
    // window takes no mouse or key input and remembers no place.
    virtual void setParentClass(clsGleisbild* gleisbild) {}
    // The drawing surface the symbols are drawn on; none without one.
    virtual clsZeichenflaeche* picGleise() { return nullptr; }
    // Draws one element in its current state; by default through the
    // renderer onto picGleise, keeping a signal's status colour.
    virtual void ElementZeichnen(clsElemente* element);

    // Shows the window; brings it to the front.
    virtual void Zeigen() {}
    virtual void NachVorne() {}
    // Left, top, width and height of the window, and the width and height
    // of its inner area, in twips.
    virtual QRect Lage() const { return QRect(); }
    virtual void setLage(const QRect& lage) {}
    virtual QSize Innengroesse() const { return QSize(); }
    // Before the diagram is drawn whole: the picture takes the window's
    // inner area, and at least the pixels given.
    virtual void BildAnpassen(const QSize& mindestens) {}

    // Text-field labels: a new label and its index (1 or more), showing a
    // label with its geometry in pixels, and removing it.
    virtual qint16 TextfeldLaden() = 0;
    virtual void TextfeldZeigen(qint16 index, const QRect& rechteck, const QString& text, qint32 hintergrundfarbe,
                                qint32 textfarbe, bool rahmen) = 0;
    virtual void TextfeldEntladen(qint16 index) = 0;

    // The marker frame over the picture: shown or hidden, its frame width in
    // pixels, its frame colour (0x00BBGGRR) and its place in pixels.
    virtual void MarkeSichtbar(bool sichtbar) = 0;
    virtual void MarkeRahmenbreite(qint16 breite) = 0;
    virtual void MarkeRahmenfarbe(qint32 farbe) = 0;
    virtual QRect MarkeRechteck() const { return QRect(); }
    virtual void setMarkeRechteck(const QRect& rechteck) {}

    // Step markers of the macro editor: any number of frames at once, one
    // per recorded cell, each under the index the editor gives it, placed
    // in pixels and drawn above everything else. Loading an index that is
    // loaded moves its frame; unloading one that is not does nothing.
    virtual void SchrittmarkeLaden(qint16 index, const QRect& rechteck) {}
    virtual void SchrittmarkeEntladen(qint16 index) {}
};
