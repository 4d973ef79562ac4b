#pragma once

#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/clsZeichenflaeche.h"

#include <QList>
#include <QRect>
#include <QString>

// Diagram window fake with a real drawing surface: the diagram and the
// renderer draw on it as on a window. Labels are only numbered; every
// announced redraw area is kept.
class clsTestBildAnzeige : public clsGleisbildAnzeige
{
public:
    clsTestBildAnzeige(int breite, int hoehe);

    void Titel(const QString& text) override { TitelText = text; }
    qint16 TextfeldLaden() override { return ++m_letzter; }
    void TextfeldZeigen(qint16, const QRect&, const QString&, qint32, qint32, bool) override {}
    void TextfeldEntladen(qint16) override {}
    clsZeichenflaeche* picGleise() override { return &Flaeche; }
    void MarkeSichtbar(bool sichtbar) override { MarkeGezeigt = sichtbar; }
    void MarkeRahmenbreite(qint16) override {}
    void MarkeRahmenfarbe(qint32) override {}
    QRect MarkeRechteck() const override { return Marke; }
    void setMarkeRechteck(const QRect& rechteck) override { Marke = rechteck; }
    // As the window's picture: at least the pixels asked for; it never
    // shrinks below what it has.
    void BildAnpassen(const QSize& mindestens) override;

    QString TitelText;
    QRect Marke;
    bool MarkeGezeigt = false;
    clsZeichenflaeche Flaeche;
    QList<QRect> Neuzeichnungen;

    // Every new diagram gets a window of this kind and size; the last one
    // made is kept in Letzte. Installed for the life of the object.
    struct Fabrik
    {
        explicit Fabrik(int breite = 420, int hoehe = 315);
        ~Fabrik();
        static clsTestBildAnzeige* Letzte;
    };

private:
    qint16 m_letzter = 0;
};
