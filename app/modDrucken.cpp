#include "app/modDrucken.h"

#include "app/clsDialoge.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace modDrucken {

namespace {
// Pixels to the inch on the screen (15 twips to a pixel).
constexpr double BildschirmDpi = 96.0;
constexpr double ZentimeterJeZoll = 2.54;

void Hinweis(const QString& text)
{
    clsDialoge::Dienst().Meldung(text, clsDialoge::NurOk, clsDialoge::Information);
}

clsSymbol* Renderer()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung ? anwendung->Symbol() : nullptr;
}
}

bool RandLesen(const QString& text, double& cm)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double wert = t.toDouble(&ok);
    if (!ok || !std::isfinite(wert) || wert < 0 || wert > 100)
        return false;
    cm = wert;
    return true;
}

QString RandFehler(const QString& name, const QString& text)
{
    return QStringLiteral("„%1“ ist kein gültiger Rand für „%2“.\nBitte eine Zahl von 0 bis 100 (Zentimeter) eingeben.")
        .arg(text.trimmed(), name);
}

namespace {
// Where a diagram's picture comes from: the shown window's surface, or one
// of its own with every cell noted (its pieces are built only band by
// band, as they are copied).
struct Druckquelle
{
    const clsZeichenflaeche* flaeche = nullptr;
    std::unique_ptr<clsZeichenflaeche> eigene;
    QSize groesse;
};

Druckquelle QuelleHolen(clsGleisbild* gleisbild)
{
    Druckquelle q;
    clsSymbol* symbol = Renderer();
    if (!gleisbild || !symbol)
        return q;
    const int zelle = symbol->Symbolgroesse();
    const QPoint groesste = gleisbild->GroessteZelle();
    const int breite = (groesste.x() + 1) * zelle, hoehe = (groesste.y() + 1) * zelle;

    // A shown window: its picture, as it is on the screen.
    if (gleisbild->Visible()) {
        if (clsGleisbildAnzeige* fenster = gleisbild->FormVorhanden()) {
            if (clsZeichenflaeche* bild = fenster->picGleise()) {
                q.flaeche = bild;
                q.groesse = QSize(std::min(breite, bild->Breite()), std::min(hoehe, bild->Hoehe()));
                return q;
            }
        }
    }

    // Otherwise drawn anew from the grid, as the window would show it.
    clsSettings* einstellungen = modVantrel::Anwendung()->Settings();
    q.eigene = std::make_unique<clsZeichenflaeche>(breite, hoehe);
    q.eigene->setBackColor(einstellungen ? einstellungen->FarbeGleisbildhintergrund() : 0xFFFFFF);
    for (clsElemente* e : *gleisbild->Elemente())
        symbol->SymbolZeichnen(q.eigene.get(), e->x(), e->y(), e->Typ(), e, false);
    if (einstellungen && einstellungen->Raster())
        symbol->Rastern(q.eigene.get(), true);
    q.flaeche = q.eigene.get();
    q.groesse = QSize(breite, hoehe);
    return q;
}

// Rows of pixels printed at a time.
constexpr int Bandhoehe = 256;
}

QImage Bild(clsGleisbild* gleisbild)
{
    const Druckquelle q = QuelleHolen(gleisbild);
    if (!q.flaeche)
        return QImage();
    return q.flaeche->Ausschnitt(QRect(QPoint(0, 0), q.groesse), false);
}

int Drucken(QPagedPaintDevice* drucker, const QList<clsGleisbild*>& gleisbilder, const Raender& raender)
{
    std::vector<Druckquelle> bilder;
    for (clsGleisbild* gb : gleisbilder) {
        Druckquelle q = QuelleHolen(gb);
        if (q.flaeche && !q.groesse.isEmpty())
            bilder.push_back(std::move(q));
    }
    if (bilder.empty())
        return 0;
    if (!drucker) {
        Hinweis(QStringLiteral("Es ist kein Drucker eingerichtet."));
        return 0;
    }

    // The margins count from the edge of the paper.
    QPageLayout seite = drucker->pageLayout();
    seite.setMode(QPageLayout::FullPageMode);
    drucker->setPageLayout(seite);

    const double dpiX = drucker->logicalDpiX(), dpiY = drucker->logicalDpiY();
    const double links = raender.links / ZentimeterJeZoll * dpiX;
    const double rechts = drucker->width() - raender.rechts / ZentimeterJeZoll * dpiX;
    const double oben = raender.oben / ZentimeterJeZoll * dpiY;
    const double unten = drucker->height() - raender.unten / ZentimeterJeZoll * dpiY;
    if (rechts - links < 1 || unten - oben < 1) {
        Hinweis(QStringLiteral("Die Ränder lassen auf der Seite keinen Platz zum Drucken."));
        return 0;
    }

    QPainter maler;
    if (!maler.begin(drucker)) {
        Hinweis(QStringLiteral("Der Drucker kann nicht drucken.\nBitte unter „Drucker einrichten“ einen Drucker "
                              "oder eine Ausgabedatei wählen."));
        return 0;
    }
    maler.setRenderHint(QPainter::SmoothPixmapTransform, false);

    const double zuDruckerX = dpiX / BildschirmDpi, zuDruckerY = dpiY / BildschirmDpi;
    // There are pictures, so there is a renderer.
    const int zelle = Renderer()->Symbolgroesse();
    int seiten = 1;
    double y = oben;
    bool aufDerSeite = false;
    for (const Druckquelle& bild : bilder) {
        double breite = bild.groesse.width() * zuDruckerX, hoehe = bild.groesse.height() * zuDruckerY;
        // Too large for the space within the margins: reduced to fit.
        const double faktor = std::min({1.0, (rechts - links) / breite, (unten - oben) / hoehe});
        breite *= faktor;
        hoehe *= faktor;
        if (aufDerSeite && y + hoehe > unten) {
            drucker->newPage();
            ++seiten;
            y = oben;
        }
        // The picture in bands, each placed by the same scale, so they join
        // without a seam.
        maler.save();
        maler.translate(links, y);
        maler.scale(breite / bild.groesse.width(), hoehe / bild.groesse.height());
        for (int band = 0; band < bild.groesse.height(); band += Bandhoehe) {
            const QRect teil(0, band, bild.groesse.width(), std::min(Bandhoehe, bild.groesse.height() - band));
            maler.drawImage(teil.topLeft(), bild.flaeche->Ausschnitt(teil, false));
        }
        maler.restore();
        aufDerSeite = true;
        // One empty grid row below each diagram.
        y += hoehe + zelle * zuDruckerY * faktor;
    }
    maler.end();
    return seiten;
}

}
