/*
 * Generates diagrams of a chosen element count for timing, either as a plain grid of track cells
 * or by repeating one 20 x 4 module with turnouts, signals, boxes, contacts and links. Fuellen
 * does the filling, and ProjektAnlegen runs it on a temporary diagram and saves that with a
 * project file. Spalten and Zeilen work out the size from kind and count alone, so they fit a
 * diagram only when given the same two values. Nothing is random or kept between calls, so equal
 * arguments give the same layout.
 */
#include "modBenchAnlage.h"

#include "automation/clsKontakt.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsTextfeld.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"

#include <QFile>

#include <cmath>

namespace modBenchAnlage {

namespace {

constexpr int Modulbreite = 20;
constexpr int Modulhoehe = 4;
// All 80 places count, companion cells included. Only whole modules are built, so a count of 100
// gives one module and the remainder is dropped.
constexpr int Modulzellen = Modulbreite * Modulhoehe;
// Addresses and feedback numbers begin again after as many as the command
// stations take: 2000 switching addresses, 31 s88 modules of 16 inputs.
constexpr int Adressen = 2000;
constexpr int Rueckmeldenummern = 31 * 16;

// A cell of the module: its symbol, and for a track whether it has a
// contact (K). 0: a companion cell its box placed.
struct Zelle
{
    qint16 typ;
    bool kontakt;
};
constexpr Zelle K{24, true};
constexpr Zelle G{24, false};

// Row 0 the upper line, row 1 the station track with its boxes and the
// level links, row 2 the siding with the text field, row 3 the lower line.
constexpr Zelle Modul[Modulhoehe][Modulbreite] = {
    {K, G, {130, false}, K, G, {4, false}, G, K, {124, false}, {0, false}, {0, false}, K, G, G, K, G, G, G, G, G},
    {{37, false}, G, G, G, G, {28, false}, G, K, {124, false}, {0, false}, {0, false}, K, G, G, {29, false}, G, G, G, G,
     {36, false}},
    {{32, false}, G, G, K, {8, false}, G, G, G, {328, false}, G, G, G, {131, false}, G, G, G, G, G, G, {34, false}},
    {G, G, G, K, G, {9, false}, G, G, G, G, {131, false}, G, G, G, K, G, G, G, G, G},
};

int Modulspalten(int elemente)
{
    // A module is five times as wide as high, so a square of n columns needs 5n rows, or 5n²
    // modules. 8000 elements make 100 modules: the root of 20 rounds up to 5 columns, giving 100 x
    // 80 cells.
    const int module = elemente / Modulzellen;
    // As wide as high, at most 1000 cells wide.
    return qBound(1, int(std::ceil(std::sqrt(double(module) / 5.0))), 1000 / Modulbreite);
}

// The next number of a running count, 1 to kreis.
qint16 Naechste(int& zaehler, int kreis)
{
    // The count itself runs on and only the result wraps: with a kreis of 2000, call 2000 gives
    // 2000 and call 2001 gives 1.
    ++zaehler;
    return qint16((zaehler - 1) % kreis + 1);
}

void KontaktSetzen(clsKontakt* kontakt, int& zaehler)
{
    // An element without a contact uses up no number.
    if (!kontakt)
        return;
    const int nummer = Naechste(zaehler, Rueckmeldenummern);
    kontakt->setKontaktTyp(nummer % 4 == 0 ? 0 : 1);
    // Sixteen inputs to a module, both counted from 1: number 17 becomes module 2, input 1, and
    // 496 becomes module 31, input 16.
    kontakt->setModul(qint16((nummer - 1) / 16 + 1));
    kontakt->setKontaktNr(qint16((nummer - 1) % 16 + 1));
}

void WirklichFuellen(clsGleisbild& gb, int elemente)
{
    const int module = elemente / Modulzellen;
    const int spalten = Modulspalten(elemente);
    // Turnouts and signals draw from the one address count, so they share no address until it
    // wraps.
    int weichen = 0, signale = 0, texte = 0, adressen = 0, kontakte = 0;
    colElemente* liste = gb.Elemente();
    for (int m = 0; m < module; ++m) {
        const int x0 = (m % spalten) * Modulbreite;
        const int y0 = (m / spalten) * Modulhoehe;
        for (int zy = 0; zy < Modulhoehe; ++zy) {
            for (int zx = 0; zx < Modulbreite; ++zx) {
                const Zelle zelle = Modul[zy][zx];
                if (zelle.typ == 0)
                    continue;
                const int x = x0 + zx;
                const int y = y0 + zy;
                QString key = colElemente::Schluessel(x, y);
                clsElemente* e = liste->Add(key, zelle.typ, qint16(x), qint16(y), &gb);
                if (zelle.kontakt) {
                    e->setMitKontakt(true);
                    KontaktSetzen(e->Kontakt(), kontakte);
                }
                if (clsWeicheninfo* w = e->Weicheninfo1()) {
                    w->setNamen(QStringLiteral("W%1").arg(++weichen));
                    w->setAdresse(Naechste(adressen, Adressen));
                    w->setSchaltdauer(2);
                }
                if (clsSignalinfo* s = e->Signalinfo()) {
                    s->setNamen(QStringLiteral("S%1").arg(++signale));
                    s->setAdresse1(Naechste(adressen, Adressen));
                    s->setSignaltyp(1);
                    s->setDWeg(2);
                    // Signal cells carry no contact flag in the table, so the branch above has not
                    // already numbered this contact.
                    KontaktSetzen(e->Kontakt(), kontakte);
                }
                if (clsTextfeld* t = e->Textfeld()) {
                    t->setFontname(QStringLiteral("Arial"));
                    t->setGroesse(8);
                    t->setHintergrundfarbe(0xFFFFFF);
                    t->setCaption(QStringLiteral("Bf %1").arg(++texte));
                }
                if (clsVerkuepfen* v = e->Verkuepfen()) {
                    // The line goes on at the link of the next module
                    // along (back to itself at the ends).
                    const bool rechts = zelle.typ == 36;
                    // With 5 columns, the right link at x = 19 leads to x = 20. At x = 99 the next
                    // cell would lie outside, so it leads to x = 80, the start of its own module.
                    int px = rechts ? x + 1 : x - 1;
                    if (px < 0 || px >= spalten * Modulbreite || (rechts && m + 1 >= module))
                        px = rechts ? x0 : x0 + Modulbreite - 1;
                    v->setGegenID(gb.IDNummer());
                    v->setx(qint16(px));
                    v->sety(qint16(y));
                    v->setRichtung(rechts ? 1 : 3);
                }
            }
        }
    }
}

}

int Spalten(Art art, int elemente)
{
    // The minimum matters below 80 elements: no module is built, so the width is 0 although
    // Modulspalten gives at least 1.
    if (art == Art::Wirklich)
        return std::min(elemente / Modulzellen, Modulspalten(elemente)) * Modulbreite;
    if (elemente == 100000)
        return 400;
    return qBound(1, int(std::ceil(std::sqrt(double(elemente)))), 1000);
}

int Zeilen(Art art, int elemente)
{
    if (art == Art::Wirklich) {
        const int spalten = Modulspalten(elemente);
        return (elemente / Modulzellen + spalten - 1) / spalten * Modulhoehe;
    }
    // Rounds up for a last row that is partly filled: 1000 elements take 32 columns and 32 rows,
    // with 8 cells in the last.
    const int spalten = Spalten(art, elemente);
    return (elemente + spalten - 1) / spalten;
}

void Fuellen(clsGleisbild& gb, Art art, int elemente)
{
    // Must come before the filling, because each link stores this number as its target diagram.
    gb.setIDNummer(1);
    gb.setKey(QStringLiteral("GB1"));
    gb.setCaption(QStringLiteral("Großanlage"));
    gb.Elemente()->Reservieren(elemente);
    if (art == Art::Wirklich) {
        WirklichFuellen(gb, elemente);
        return;
    }
    const int spalten = Spalten(art, elemente);
    for (int i = 0; i < elemente; ++i) {
        const int x = i % spalten;
        const int y = i / spalten;
        QString key = colElemente::Schluessel(x, y);
        gb.Elemente()->Add(key, qint16(24), qint16(x), qint16(y), &gb);
    }
}

QString ProjektAnlegen(const QString& ordner, Art art, int elemente)
{
    {
        // The block ends the diagram's life before the project file is written. An empty string is
        // returned if either file fails to save or open.
        clsGleisbild gb;
        Fuellen(gb, art, elemente);
        if (!gb.Speichern(ordner + QStringLiteral("/gross.rgx")))
            return QString();
    }
    QFile datei(ordner + QStringLiteral("/gross.rpx"));
    if (!datei.open(QIODevice::WriteOnly))
        return QString();
    // The title is in Latin-1, where DF is ß. The literal is split because the following "a" would
    // otherwise be read as part of the hex escape.
    datei.write("\"gross.rgx\",\"Gro\xdf"
                "anlage\",1,\"GleisBild\"\r\n");
    return datei.fileName();
}

QString Name(Art art)
{
    return art == Art::Wirklich ? QStringLiteral("wirklich") : QStringLiteral("schlicht");
}

bool ArtVon(const QString& name, Art& art)
{
    // The match is exact, including case. An unknown name leaves art unchanged.
    if (name == QStringLiteral("wirklich"))
        art = Art::Wirklich;
    else if (name == QStringLiteral("schlicht"))
        art = Art::Schlicht;
    else
        return false;
    return true;
}

}
