#pragma once

#include <QObject>
#include <QPointer>

class clsWeichensteuerung;

// The key field of the turnout keyboard: 8 columns by 8 rows of cells 25
// pixels wide and 17 high. Keyboard number N holds the addresses
// (N - 1) * 16 + 1 to N * 16, the first eight in rows 0 to 3, the next eight
// in rows 4 to 7, one address per column. In each block of four rows: the
// lamp of output False, the key for False, the lamp of output True (with the
// address number), the key for True. A key pressed and let go on the same
// cell switches its address through the dispatcher.
class clsTastenfeld : public QObject
{
    Q_OBJECT

public:
    static constexpr int Spalten = 8;
    static constexpr int Zeilen = 8;
    static constexpr int ZellBreite = 25;
    static constexpr int ZellHoehe = 17;
    // Keyboard numbers offered: every address that can be commanded.
    static constexpr qint16 KleinsteNummer = 1;
    static constexpr qint16 HoechsteNummer = 1250;

    // The six images of a cell.
    enum Bild { LampeDunkel, LampeHell, FalschLos, FalschGedrueckt, WahrLos, WahrGedrueckt };
    struct Zelle
    {
        int bild = LampeDunkel;
        qint32 nummer = 0; // printed when 1 or more
    };

    explicit clsTastenfeld(clsWeichensteuerung* steuerung, QObject* parent = nullptr);

    Zelle Inhalt(int spalte, int zeile) const;
    // The keyboard number shown; 0 before the first page.
    qint16 Nummer() const { return m_nummer; }
    // The address of a cell on the page of a keyboard number.
    static qint32 Adresse(qint16 nummer, int spalte, int zeile);

    // Every cell at rest: no lamp lit, no key pressed, no number.
    void TastaturAufbauen();
    // Shows page nummer: the dispatcher remembers the number, and each
    // address shows the position recorded in the registry (False when the
    // address is not registered).
    void NummerWaehlen(qint16 nummer);
    // Lights the lamp of the output of an address on the page shown.
    void StellungAnzeigen(qint32 adresse, bool stellung);
    // Draws one cell: the lamp rows lit or dark, the key rows pressed or
    // released, with a number from 1 up.
    void TasteZeichnen(int spalte, int zeile, bool lampe, bool gedrueckt, qint32 nummer);

    // A mouse button went down or up at a pixel of the field. Letting go on
    // the key cell where it went down switches that key's address to its
    // output, for the device number given.
    void MausRunter(int x, int y);
    void MausHoch(int x, int y, qint16 geraeteNr);

Q_SIGNALS:
    // A cell was drawn anew.
    void Gezeichnet(int spalte, int zeile);

private:
    static bool ImFeld(int spalte, int zeile);

    QPointer<clsWeichensteuerung> m_steuerung;
    Zelle m_zellen[Spalten][Zeilen];
    qint16 m_nummer = 0;
    int m_spalte = -1;
    int m_zeile = -1;
};
