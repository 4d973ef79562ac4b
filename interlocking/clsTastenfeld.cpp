/*
 * Keeps the picture of each key and lamp cell and turns a mouse click on a key into a turnout
 * command. NummerWaehlen picks the page that Adresse and StellungAnzeigen count from; drawing goes
 * through TasteZeichnen, which stores the cell and emits Gezeichnet. MausRunter remembers the cell
 * that MausHoch compares with, so the press must come first.
 */
#include "interlocking/clsTastenfeld.h"

#include "interlocking/clsWeichensteuerung.h"
#include "interlocking/colWeichenadressen.h"

#include <cmath>

clsTastenfeld::clsTastenfeld(clsWeichensteuerung* steuerung, QObject* parent)
    : QObject(parent), m_steuerung(steuerung)
{
}

bool clsTastenfeld::ImFeld(int spalte, int zeile)
{
    return spalte >= 0 && spalte < Spalten && zeile >= 0 && zeile < Zeilen;
}

clsTastenfeld::Zelle clsTastenfeld::Inhalt(int spalte, int zeile) const
{
    return ImFeld(spalte, zeile) ? m_zellen[spalte][zeile] : Zelle();
}

// Page 2, column 3, row 5 gives 16 + 3 + 1 + 8 = 28. The result has 32 bits, so MausHoch can check
// the range before narrowing it.
qint32 clsTastenfeld::Adresse(qint16 nummer, int spalte, int zeile)
{
    return (qint32(nummer) - 1) * 16 + spalte + 1 + (zeile > 3 ? 8 : 0);
}

void clsTastenfeld::TasteZeichnen(int spalte, int zeile, bool lampe, bool gedrueckt, qint32 nummer)
{
    if (!ImFeld(spalte, zeile))
        return;
    Zelle& z = m_zellen[spalte][zeile];
    switch (zeile % 4) {
    case 0:
    case 2:
        z.bild = lampe ? LampeHell : LampeDunkel;
        break;
    case 1:
        z.bild = gedrueckt ? FalschGedrueckt : FalschLos;
        break;
    default:
        z.bild = gedrueckt ? WahrGedrueckt : WahrLos;
        break;
    }
    // A call without a number clears the one the cell had.
    z.nummer = nummer >= 1 ? nummer : 0;
    Q_EMIT Gezeichnet(spalte, zeile);
}

void clsTastenfeld::TastaturAufbauen()
{
    for (int x = 0; x < Spalten; ++x)
        for (int y = 0; y < Zeilen; ++y)
            TasteZeichnen(x, y, false, false, 0);
}

void clsTastenfeld::NummerWaehlen(qint16 nummer)
{
    // Set before the loop, since StellungAnzeigen drops addresses outside the page in m_nummer.
    m_nummer = nummer;
    if (m_steuerung)
        m_steuerung->setKeyboardNummer(nummer);
    const qint32 erste = (qint32(nummer) - 1) * 16 + 1;
    for (qint32 adresse = erste; adresse < erste + 16; ++adresse) {
        bool stellung = false;
        if (m_steuerung) {
            if (clsWeichenadresse* eintrag = m_steuerung->Weichenadressen()->Item(colWeichenadressen::Schluessel(adresse)))
                stellung = eintrag->Stellung();
        }
        StellungAnzeigen(adresse, stellung);
    }
}

void clsTastenfeld::StellungAnzeigen(qint32 adresse, bool stellung)
{
    const qint32 erste = (qint32(m_nummer) - 1) * 16 + 1;
    if (m_nummer < 1 || adresse < erste || adresse > erste + 15)
        return;
    int k = int(adresse - erste);
    int reihe = 0;
    // Address 28 on page 2 gives k = 11: column 3 of the lower block, lamps in rows 4 and 6.
    if (k > 7) {
        reihe = 4;
        k -= 8;
    }
    TasteZeichnen(k, reihe, !stellung, false, 0);
    TasteZeichnen(k, reihe + 2, stellung, false, adresse);
}

void clsTastenfeld::MausRunter(int x, int y)
{
    // Rounded down, not truncated: x = -5 gives column -1, outside the field, where integer
    // division would give column 0.
    m_spalte = int(std::floor(double(x) / ZellBreite));
    m_zeile = int(std::floor(double(y) / ZellHoehe));
    if (ImFeld(m_spalte, m_zeile) && m_zeile % 2 == 1)
        TasteZeichnen(m_spalte, m_zeile, false, true, 0);
}

void clsTastenfeld::MausHoch(int x, int y, qint16 geraeteNr)
{
    const int spalte = int(std::floor(double(x) / ZellBreite));
    const int zeile = int(std::floor(double(y) / ZellHoehe));
    if (spalte != m_spalte || zeile != m_zeile || !ImFeld(spalte, zeile) || zeile % 2 == 0)
        return;
    // Drawn released before the checks below, so the key comes up even when nothing is switched.
    TasteZeichnen(spalte, zeile, false, false, 0);
    const qint32 adresse = Adresse(m_nummer, spalte, zeile);
    // Nothing to switch before a page is shown.
    if (m_nummer < 1 || adresse < 1 || adresse > 32767 || !m_steuerung)
        return;
    const bool wahr = zeile == 3 || zeile == 7;
    m_steuerung->Stellen(qint16(adresse), qint16(wahr ? -1 : 0), geraeteNr, false);
}
