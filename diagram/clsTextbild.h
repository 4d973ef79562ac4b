#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>

// The picture of a text written on a drawing surface: in a colour,
// horizontal or rising at 90 degrees, in the small diagram font or bold at
// a pixel height. It keeps only the rectangle of its set pixels. One
// picture serves every surface that writes the same text the same way:
// Holen gives the one in use, or makes it.
class clsTextbild
{
public:
    struct Schluessel
    {
        QString text;
        qint32 farbe = 0;
        bool aufrecht = false;
        int pixel = 0;
        bool operator==(const Schluessel& o) const
        {
            return farbe == o.farbe && aufrecht == o.aufrecht && pixel == o.pixel && text == o.text;
        }
    };

    static std::shared_ptr<const clsTextbild> Holen(const Schluessel& schluessel);
    // Bounds for a text in the small font: the length of its area for a
    // text of that many characters (a character outside Latin-1 counted
    // twice), at most; the height of its area; and how far its set pixels
    // may lie outside that area.
    static int Laenge(int zeichen);
    static int Hoehe();
    static int Rand();

    // The set pixels, premultiplied (null when the text sets none), and
    // where they lie from the text's top left corner as it reads.
    QImage bild;
    QPoint versatz;
    // The text's own area from that corner.
    QRect flaeche;

    QRect Gesetzt() const { return bild.isNull() ? QRect() : QRect(versatz, bild.size()); }

private:
    static std::shared_ptr<const clsTextbild> Schreiben(const Schluessel& schluessel);
    static QFont Schrift(int pixel);
};

size_t qHash(const clsTextbild::Schluessel& schluessel, size_t saat = 0);
