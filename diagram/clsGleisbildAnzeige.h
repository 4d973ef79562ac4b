#pragma once

#include <QRect>
#include <QString>

class clsElemente;
class clsZeichenflaeche;

// What a diagram asks of its window. The diagram window implements it; the
// model reaches the window only through here, so it runs without one.
class clsGleisbildAnzeige
{
public:
    virtual ~clsGleisbildAnzeige() = default;

    virtual void Titel(const QString& text) = 0;
    // The drawing surface the symbols are drawn on; none without one.
    virtual clsZeichenflaeche* picGleise() { return nullptr; }
    // Draws one element in its current state; by default through the
    // renderer onto picGleise, keeping a signal's status colour.
    virtual void ElementZeichnen(clsElemente* element);

    // Text-field labels: a new label and its index (1 or more), showing a
    // label with its geometry in pixels, and removing it.
    virtual qint16 TextfeldLaden() = 0;
    virtual void TextfeldZeigen(qint16 index, const QRect& rechteck, const QString& text, qint32 hintergrundfarbe,
                                qint32 textfarbe, bool rahmen) = 0;
    virtual void TextfeldEntladen(qint16 index) = 0;

    // The marker frame over the picture: shown or hidden, its frame width in
    // pixels and its frame colour (0x00BBGGRR).
    virtual void MarkeSichtbar(bool sichtbar) = 0;
    virtual void MarkeRahmenbreite(qint16 breite) = 0;
    virtual void MarkeRahmenfarbe(qint32 farbe) = 0;
};
