#include "editor/clsSymbolblaetter.h"

#include "app/clsFarbe.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsSymbolgrafik.h"
#include "diagram/clsZeichenflaeche.h"

namespace {
constexpr qint32 Rasterpunktfarbe = 0x404040;
}

clsSymbolblaetter::clsSymbolblaetter(QObject* parent) : QObject(parent)
{
    for (auto& bild : m_werkzeuge)
        bild = std::make_unique<clsZeichenflaeche>();
    RasterAendern();
}

clsSymbolblaetter::~clsSymbolblaetter() = default;

int clsSymbolblaetter::Rastermass() const
{
    const int s = modVantrel::RasterX;
    return s == 21 || s == 25 || s == 29 ? s : 21;
}

const QImage& clsSymbolblaetter::pccSymole(int index) const
{
    static const QImage leer;
    if (index < 0 || index >= clsSymbolgrafik::Blattanzahl)
        return leer;
    return m_satz->Blatt(index);
}

QImage clsSymbolblaetter::GraphicCell(int blatt, int kachel) const
{
    return m_satz->Kachel(blatt, kachel);
}

int clsSymbolblaetter::Kachelgroesse() const
{
    return m_satz->Kachelgroesse();
}

void clsSymbolblaetter::Hitergrundfarbe(qint32 farbe)
{
    m_farbe = farbe;
    m_hintergrund.fill(clsFarbe::ZuRgb(farbe));
    clsSettings* einstellungen = m_parent ? m_parent->Einstellungen() : nullptr;
    if (einstellungen && einstellungen->Raster())
        m_hintergrund.setPixel(0, 0, clsFarbe::ZuRgb(Rasterpunktfarbe));
    ++m_stand;
}

void clsSymbolblaetter::HintergrundPSet(int x, int y, qint32 farbe)
{
    if (!m_hintergrund.rect().contains(x, y))
        return;
    m_hintergrund.setPixel(x, y, clsFarbe::ZuRgb(farbe));
    ++m_stand;
}

void clsSymbolblaetter::setAktSymbol(int blatt, int kachel)
{
    m_aktBlatt = blatt;
    m_aktKachel = kachel;
}

QImage clsSymbolblaetter::picAktSymbol() const
{
    return GraphicCell(m_aktBlatt, m_aktKachel);
}

void clsSymbolblaetter::setlblBereich(const QString& text)
{
    if (text == m_bereich)
        return;
    m_bereich = text;
    Q_EMIT BereichGeaendert(text);
}

clsSymbol* clsSymbolblaetter::ParentClass() const
{
    return m_parent.data();
}

void clsSymbolblaetter::setParentClass(clsSymbol* symbol)
{
    m_parent = symbol;
}

void clsSymbolblaetter::RasterAendern()
{
    const int s = Rastermass();
    m_satz = &clsSymbolgrafik::Satz(clsSymbolgrafik::KachelgroesseFuer(s));
    // The background cell keeps what fits (the grid dot), the rest takes the
    // background colour.
    QImage neu(s, s, QImage::Format_RGB32);
    neu.fill(clsFarbe::ZuRgb(m_farbe));
    for (int y = 0; y < std::min(s, m_hintergrund.height()); ++y)
        for (int x = 0; x < std::min(s, m_hintergrund.width()); ++x)
            neu.setPixel(x, y, m_hintergrund.pixel(x, y));
    m_hintergrund = neu;
    ++m_stand;
    for (auto& bild : m_werkzeuge)
        bild->setGroesse(clsSymbolgrafik::Spalten * s, Werkzeugzeilen * s);
}

void clsSymbolblaetter::WeitereSymbole()
{
    if (!m_parent)
        return;
    for (int k = 0; k < Werkzeugbilder; ++k) {
        for (int zeile = 0; zeile < Werkzeugzeilen; ++zeile)
            for (int spalte = 0; spalte < clsSymbolgrafik::Spalten; ++spalte)
                m_parent->SymbolZeichnen(m_werkzeuge[std::size_t(k)].get(), qint16(spalte), qint16(zeile),
                                         qint16(100 * k + 4 * zeile + spalte), nullptr, false);
    }
}

clsZeichenflaeche* clsSymbolblaetter::picTools(int index) const
{
    if (index < 0 || index >= Werkzeugbilder)
        return nullptr;
    return m_werkzeuge[std::size_t(index)].get();
}
