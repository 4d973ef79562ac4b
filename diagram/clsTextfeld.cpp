/*
 * Keeps a text with its looks and shows it as a label in the window of the diagram that holds its
 * element. setCaption and Laden end in TextAusgabe, which makes a label while m_labelIndex is 0
 * and otherwise shows the existing one again at LabelRechteck. LabelEntladen returns the index to
 * 0. setPClass must come first, as nothing is shown without an element.
 */
#include "diagram/clsTextfeld.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/modVantrel.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/colElemente.h"

clsTextfeld::clsTextfeld(QObject* parent) : QObject(parent) {}

clsTextfeld::~clsTextfeld()
{
    LabelEntladen();
}

void clsTextfeld::LabelEntladen()
{
    const qint16 index = m_labelIndex;
    // Cleared before the checks, so the field forgets its label even when no window is there to
    // remove it from.
    m_labelIndex = 0;
    if (index == 0 || !m_pclass || !m_pclass->ParentGBild())
        return;
    if (clsGleisbildAnzeige* fenster = m_pclass->ParentGBild()->FormVorhanden())
        fenster->TextfeldEntladen(index);
}

void clsTextfeld::setCaption(const QString& text)
{
    m_caption = text;
    TextAusgabe(false);
}

clsElemente* clsTextfeld::PClass() const
{
    return m_pclass.data();
}

void clsTextfeld::setPClass(clsElemente* element)
{
    m_pclass = element;
}

qint16 clsTextfeld::Erweiterungen() const
{
    if (!m_pclass || !m_pclass->ParentGBild())
        return 0;
    colElemente* elemente = m_pclass->ParentGBild()->Elemente();
    qint16 n = 0;
    for (int i = 1; i <= 20; ++i) {
        // With type 329 at x + 1 and x + 2 and another type at x + 3 the count is 2, and
        // LabelRechteck makes the label three cells wide.
        const clsElemente* e = elemente->Item(colElemente::Schluessel(m_pclass->x() + i, m_pclass->y()));
        if (!e || e->Typ() != 329)
            break;
        ++n;
    }
    return n;
}

QRect clsTextfeld::LabelRechteck() const
{
    const int zelle = modVantrel::RasterX;
    const int breite = (Erweiterungen() + 1) * zelle;
    if (m_labelIndex != 0)
        return QRect(m_labelOrt.left(), m_labelOrt.top(), breite, m_labelOrt.height());
    const int x = m_pclass ? m_pclass->x() : 0;
    const int y = m_pclass ? m_pclass->y() : 0;
    return QRect(x * zelle, y * zelle, breite, zelle);
}

void clsTextfeld::TextAusgabe(bool)
{
    if (!m_pclass || !m_pclass->ParentGBild())
        return;
    clsGleisbildAnzeige* fenster = m_pclass->ParentGBild()->Form();
    if (!fenster)
        return;
    // The place is worked out once (a new label keeps it).
    const QRect rechteck = LabelRechteck();
    // m_labelOrt is stored along with the new index, since LabelRechteck reads left, top and
    // height from it as soon as the index is not 0.
    if (m_labelIndex == 0) {
        m_labelIndex = fenster->TextfeldLaden();
        m_labelOrt = rechteck;
    }
    fenster->TextfeldZeigen(m_labelIndex, rechteck, m_caption, m_hintergrundfarbe, m_textfarbe, m_rahmen);
}

void clsTextfeld::Speichern(clsDateiSchreiber& datei) const
{
    datei.Schreiben(m_caption, m_fontname, m_groesse, m_fett, m_kursiv, m_unterstrichen, m_hintergrundfarbe,
                    m_textfarbe, m_rahmen);
}

bool clsTextfeld::Laden(clsDateiLeser& datei, const QString&)
{
    // Taken before reading, so that ZeilePruefen is asked about the line these items began on; the
    // field is shown even when the answer is false.
    const int zeile = datei.Zeile();
    datei.Satz(m_caption, m_fontname, m_groesse, m_fett, m_kursiv, m_unterstrichen, m_hintergrundfarbe, m_textfarbe,
               m_rahmen);
    const bool ganz = datei.ZeilePruefen(zeile);
    TextAusgabe(true);
    return ganz;
}
