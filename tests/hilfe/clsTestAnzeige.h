#pragma once

#include "diagram/clsGleisbildAnzeige.h"

#include <QList>
#include <QMap>
#include <QRect>
#include <QString>

class clsElemente;

// Diagram window fake: keeps the labels and counts the drawn elements.
class clsTestAnzeige : public clsGleisbildAnzeige
{
public:
    struct Label
    {
        QRect rechteck;
        QString text;
        qint32 hintergrund = 0;
        qint32 textfarbe = 0;
        bool rahmen = false;
        bool gezeigt = false;
    };

    void Titel(const QString& text) override { TitelText = text; }
    void ElementZeichnen(clsElemente* element) override { Gezeichnet << element; }
    qint16 TextfeldLaden() override
    {
        ++m_letzter;
        Labels.insert(m_letzter, Label());
        return m_letzter;
    }
    void TextfeldZeigen(qint16 index, const QRect& rechteck, const QString& text, qint32 hintergrund, qint32 textfarbe,
                        bool rahmen) override
    {
        Labels[index] = Label{rechteck, text, hintergrund, textfarbe, rahmen, true};
    }
    void TextfeldEntladen(qint16 index) override { Labels.remove(index); }
    void MarkeSichtbar(bool sichtbar) override { Marke.sichtbar = sichtbar; }
    void MarkeRahmenbreite(qint16 breite) override { Marke.breite = breite; }
    void MarkeRahmenfarbe(qint32 farbe) override { Marke.farbe = farbe; }

    QString TitelText;
    QList<clsElemente*> Gezeichnet;
    QMap<qint16, Label> Labels;
    struct
    {
        bool sichtbar = false;
        qint16 breite = 1;
        qint32 farbe = 0;
    } Marke;

    // Every new diagram gets a window of this kind; the last one made is kept
    // in Letzte. Installed for the life of the object.
    struct Fabrik
    {
        Fabrik();
        ~Fabrik();
        static clsTestAnzeige* Letzte;
    };

private:
    qint16 m_letzter = 0;
};
