/*
 * Stands in for a diagram's window so that a test can read back what the diagram asked of it.
 * Single values hold the last call, Lagen and Gezeichnet grow with each call, and Labels and
 * Schrittmarken mirror what is loaded at the moment. Nothing is painted and nothing is reported
 * back to the diagram. A Fabrik has to exist before the diagram is made, or the diagram gets no
 * window of this kind.
 */
#pragma once

#include "diagram/clsGleisbildAnzeige.h"

#include <QList>
#include <QMap>
#include <QRect>
#include <QString>

class clsElemente;
class clsGleisbild;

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
    void setParentClass(clsGleisbild* gleisbild) override { ParentClass = gleisbild; }
    void Zeigen() override { ++Gezeigt; }
    void NachVorne() override { ++Vorne; }
    // The window's place in twips; the inner area is the place less Rand.
    QRect Lage() const override { return Ort; }
    void setLage(const QRect& lage) override
    {
        // Ort answers later Lage() calls, while Lagen keeps the whole sequence, repeated places
        // included.
        Ort = lage;
        Lagen << lage;
    }
    QSize Innengroesse() const override { return Ort.size() - Rand; }
    void BildAnpassen(const QSize& mindestens) override { Bildgroesse = mindestens; }
    void ElementZeichnen(clsElemente* element) override { Gezeichnet << element; }
    qint16 TextfeldLaden() override
    {
        ++m_letzter;
        // The first label gets index 1. Its gezeigt stays false until TextfeldZeigen fills it, so
        // a test can tell a loaded label from a shown one.
        Labels.insert(m_letzter, Label());
        return m_letzter;
    }
    void TextfeldZeigen(qint16 index, const QRect& rechteck, const QString& text, qint32 hintergrund, qint32 textfarbe,
                        bool rahmen) override
    {
        // Replaces the whole entry; an index that was not loaded is created by the map.
        Labels[index] = Label{rechteck, text, hintergrund, textfarbe, rahmen, true};
    }
    void TextfeldEntladen(qint16 index) override { Labels.remove(index); }
    void MarkeSichtbar(bool sichtbar) override { Marke.sichtbar = sichtbar; }
    void MarkeRahmenbreite(qint16 breite) override { Marke.breite = breite; }
    void MarkeRahmenfarbe(qint32 farbe) override { Marke.farbe = farbe; }
    void SchrittmarkeLaden(qint16 index, const QRect& rechteck) override { Schrittmarken.insert(index, rechteck); }
    void SchrittmarkeEntladen(qint16 index) override { Schrittmarken.remove(index); }

    QString TitelText;
    clsGleisbild* ParentClass = nullptr;
    int Gezeigt = 0;
    int Vorne = 0;
    QRect Ort = QRect(0, 0, 4500, 3000);
    // With the default place of 4500 by 3000 the inner area is 4380 by 2520.
    QSize Rand = QSize(120, 480);
    QList<QRect> Lagen;
    QSize Bildgroesse;
    QList<clsElemente*> Gezeichnet;
    QMap<qint16, Label> Labels;
    QMap<qint16, QRect> Schrittmarken;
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
