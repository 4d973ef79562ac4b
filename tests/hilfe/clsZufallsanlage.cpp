#include "clsZufallsanlage.h"

#include <QMap>
#include <QSet>

namespace {

// The builder of one layout: the cursor column, the rows of the lines,
// the names and numbers handed out so far.
class Anlagenbauer
{
public:
    Anlagenbauer(QRandomGenerator& zufall, clsZufallsanlage& anlage, quint32 saat)
        : r(zufall), a(anlage), abschnitte(saat ^ 0x2545f491u)
    {
    }

    QRandomGenerator& r;
    clsZufallsanlage& a;
    // Sections and limits draw from a stream of their own: the layouts are
    // laid out as before.
    QRandomGenerator abschnitte;
    bool Abschnitt(int prozent) { return int(abschnitte.bounded(100)) < prozent; }
    // Every other layout has track sections and limits.
    const bool mitAbschnitten = abschnitte.bounded(2) == 0;
    QList<QString> texte;
    QList<int> zeilen;
    int randOben = 0;
    int randUnten = 0;
    int x = 0;
    // Columns laid in the diagrams before the present one.
    int spalten = 0;
    int adresse = 10;
    int namen = 0;
    QSet<int> nummern;

    struct Bild
    {
        QMap<QPair<int, int>, QString> zellen;
        QStringList saetze;
        int breite = 0;
        int hoehe = 0;
    };
    QList<Bild> bilder{Bild()};
    Bild& B() { return bilder.last(); }

    bool Zufall(int prozent) { return int(r.bounded(100)) < prozent; }
    int Wahl(int von, int bis) { return von + int(r.bounded(bis - von + 1)); }

    void Setzen(int sx, int sy, const QString& token)
    {
        B().zellen.insert({sx, sy}, token);
        B().breite = qMax(B().breite, sx + 1);
        B().hoehe = qMax(B().hoehe, sy + 1);
    }
    void Satz(const QString& satz) { B().saetze << satz; }
    QString Name(const char* art) { return QStringLiteral("%1%2").arg(QLatin1String(art)).arg(++namen); }

    QString Weiche(int typ)
    {
        const QString n = Name("W");
        a.Weichen << n;
        QString satz = QStringLiteral("%1: adresse=%2 lage=%3 nach=%4")
                           .arg(n)
                           .arg(++adresse)
                           .arg(typ >= 16 ? 0 : int(r.bounded(2)))
                           .arg(Wahl(-1, 1));
        if (typ <= 3)
            satz += QStringLiteral(" adresse2=%1 lage2=0").arg(++adresse);
        Satz(satz);
        return QStringLiteral("%1:%2").arg(typ).arg(n);
    }
    QString Signal(int typ)
    {
        const QString n = Name("S");
        a.Signale << n;
        const int art = Wahl(0, 3);
        QString satz = QStringLiteral("%1: typ=%2 adresse=%3 dweg=%4").arg(n).arg(art).arg(++adresse).arg(Wahl(0, 4));
        if (art >= 2)
            satz += QStringLiteral(" adresse2=%1").arg(++adresse);
        Satz(satz);
        return QStringLiteral("%1:%2").arg(typ).arg(n);
    }
    // A contact on plain track: a feedback number of its own, module 0 for
    // a quarter of the first module's.
    QString Kontakt(int typ = 24)
    {
        int nummer = 0;
        do
            nummer = Wahl(1, 64);
        while (nummern.contains(nummer));
        nummern.insert(nummer);
        int modul = (nummer - 1) / 16 + 1;
        if (modul == 1 && Zufall(25))
            modul = 0;
        const QString n = Name("K");
        a.Kontakte << n;
        Satz(QStringLiteral("%1: kontakt=%2/%3 funktion=111/111%4")
                 .arg(n)
                 .arg(modul)
                 .arg((nummer - 1) % 16 + 1)
                 .arg(mitAbschnitten && Abschnitt(30) ? QStringLiteral(" kontakttyp=1") : QString()));
        return QStringLiteral("%1:%2").arg(typ).arg(n);
    }
    QString Box()
    {
        const QString n = Name("B");
        a.Boxen << n;
        const int lo = QList<int>{0, 201, 202}.at(Wahl(0, 2));
        const int ru = QList<int>{0, 201, 202}.at(Wahl(0, 2));
        a.Ausfahrten.insert(n, {lo, ru});
        return QStringLiteral("124:") + n;
    }

    // Plain track along a row, now and then a contact or a monitoring
    // limit.
    void Gleise(int zeile, int von, int bis)
    {
        for (int sx = von; sx < bis; ++sx) {
            if (Zufall(10)) {
                Setzen(sx, zeile, Kontakt());
            } else if (mitAbschnitten && Abschnitt(25)) {
                const QString n = Name("G");
                Satz(n + QStringLiteral(": grenze=-1"));
                Setzen(sx, zeile, QStringLiteral("24:") + n);
            } else {
                Setzen(sx, zeile, QStringLiteral("24"));
            }
        }
    }
    // A block across seven cells: exit signal to the left, contact, box,
    // contact, exit signal to the right.
    void Block(int zeile, int ab)
    {
        Setzen(ab, zeile, Signal(131));
        Setzen(ab + 1, zeile, Kontakt());
        Setzen(ab + 2, zeile, Box());
        Setzen(ab + 5, zeile, Kontakt());
        Setzen(ab + 6, zeile, Signal(130));
    }
    void Senkrecht(int sx, int von, int bis)
    {
        for (int sy = von; sy < bis; ++sy)
            Setzen(sx, sy, QStringLiteral("26"));
    }
    // The lines not taking part in a slab get plain track across it.
    void Rest(const QSet<int>& belegt, int breite)
    {
        for (int i = 0; i < zeilen.size(); ++i) {
            if (!belegt.contains(i))
                Gleise(zeilen.at(i), x, x + breite);
        }
    }

    // ---- Slabs ----------------------------------------------------------

    void Bloecke()
    {
        QSet<int> belegt;
        for (int i = 0; i < zeilen.size(); ++i) {
            if (Zufall(75)) {
                Block(zeilen.at(i), x);
                belegt.insert(i);
            }
        }
        Rest(belegt, 7);
        x += 7;
    }

    // Two lines joined at one column, the lines between crossed.
    void Verbindung()
    {
        const int i = Wahl(0, int(zeilen.size()) - 2);
        int j = i + 1;
        if (j + 1 < zeilen.size() && Zufall(35))
            j = j + 1;
        const int c = x + 1;
        const bool fallend = Zufall(50); // from the upper line's left to the lower line's right
        Setzen(c, zeilen.at(i), Weiche(fallend ? 8 : 5));
        Setzen(c, zeilen.at(j), Weiche(fallend ? 9 : 4));
        for (int k = i + 1; k < j; ++k)
            Setzen(c, zeilen.at(k), QStringLiteral("%1:%2").arg(Zufall(50) ? 25 : 27).arg(Name("X")));
        for (int k = i; k < j; ++k)
            Senkrecht(c, zeilen.at(k) + 1, zeilen.at(k + 1));
        for (const int k : {i, j}) {
            Gleise(zeilen.at(k), x, c);
            Gleise(zeilen.at(k), c + 1, x + 3);
        }
        QSet<int> belegt;
        for (int k = i; k <= j; ++k)
            belegt.insert(k);
        for (int k = i + 1; k < j; ++k) {
            Gleise(zeilen.at(k), x, c);
            Gleise(zeilen.at(k), c + 1, x + 3);
        }
        Rest(belegt, 3);
        x += 3;
    }

    // A three-way turnout on the middle line to both neighbours.
    void Dreiweg()
    {
        const int c = x + 1;
        const bool links = Zufall(50); // toe to the left: trains going right branch off
        Setzen(c, zeilen.at(1), Weiche(links ? 0 : 1));
        Setzen(c, zeilen.at(0), Weiche(links ? 5 : 8));
        Setzen(c, zeilen.at(2), Weiche(links ? 9 : 4));
        Senkrecht(c, zeilen.at(0) + 1, zeilen.at(1));
        Senkrecht(c, zeilen.at(1) + 1, zeilen.at(2));
        for (int k = 0; k < 3; ++k) {
            Gleise(zeilen.at(k), x, c);
            Gleise(zeilen.at(k), c + 1, x + 3);
        }
        x += 3;
    }

    // Two crossovers that cross each other between two columns.
    void Schere(int i)
    {
        const int c = x + 1;
        const int oben = zeilen.at(i), unten = zeilen.at(i + 1);
        Setzen(c, oben, Weiche(8));
        Setzen(c + 1, oben, Weiche(5));
        Setzen(c, unten, Weiche(4));
        Setzen(c + 1, unten, Weiche(9));
        const int mitte = Wahl(oben + 1, unten - 2);
        Senkrecht(c, oben + 1, unten);
        Senkrecht(c + 1, oben + 1, unten);
        Setzen(c, mitte, QStringLiteral("%1:%2").arg(QList<int>{112, 116, 120}.at(Wahl(0, 2))).arg(Name("X")));
        B().zellen.remove({c + 1, mitte});
        for (const int zeile : {oben, unten}) {
            Gleise(zeile, x, c);
            Gleise(zeile, c + 2, x + 4);
        }
        Rest({i, i + 1}, 4);
        x += 4;
    }

    // Two neighbouring lines swap over a crossing one above the other.
    void Tausch(int i)
    {
        const int c = x + 1;
        Setzen(c, zeilen.at(i), QStringLiteral("%1:%2").arg(QList<int>{104, 105, 106}.at(Wahl(0, 2))).arg(Name("X")));
        for (const int zeile : {zeilen.at(i), zeilen.at(i + 1)}) {
            Gleise(zeile, x, c);
            Gleise(zeile, c + 1, x + 3);
        }
        Rest({i, i + 1}, 3);
        x += 3;
    }

    // A double slip on the middle line: its diagonal runs up to the upper
    // line and down to the lower one.
    void Kreuzungsweiche()
    {
        const int c = x + 1;
        const bool sechzehn = Zufall(50);
        // 16: from below at c up out of c + 1; 20: from above at c down out
        // of c + 1.
        Setzen(c, zeilen.at(1), Weiche(sechzehn ? 16 : 20));
        const int obenSpalte = sechzehn ? c + 1 : c;
        const int untenSpalte = sechzehn ? c : c + 1;
        Setzen(obenSpalte, zeilen.at(0), Weiche(Zufall(50) ? 5 : 8));
        Setzen(untenSpalte, zeilen.at(2), Weiche(Zufall(50) ? 9 : 4));
        Senkrecht(obenSpalte, zeilen.at(0) + 1, zeilen.at(1));
        Senkrecht(untenSpalte, zeilen.at(1) + 1, zeilen.at(2));
        Gleise(zeilen.at(1), x, c);
        Gleise(zeilen.at(1), c + 2, x + 4);
        Gleise(zeilen.at(0), x, obenSpalte);
        Gleise(zeilen.at(0), obenSpalte + 1, x + 4);
        Gleise(zeilen.at(2), x, untenSpalte);
        Gleise(zeilen.at(2), untenSpalte + 1, x + 4);
        x += 4;
    }

    // A passing loop above (-1), below (1) or on both sides (0) of a line.
    void Ausweiche(int i, int seite)
    {
        const int zeile = zeilen.at(i);
        const int laenge = Wahl(7, 9);
        const int c = x + 1, d = c + laenge + 1;
        const bool y = seite == 0 && Zufall(50);
        if (seite == 0) {
            Setzen(c, zeile, Weiche(y ? 12 : 0));
            Setzen(d, zeile, Weiche(y ? 13 : 1));
        } else if (seite < 0) {
            Setzen(c, zeile, Weiche(4));
            Setzen(d, zeile, Weiche(9));
        } else {
            Setzen(c, zeile, Weiche(8));
            Setzen(d, zeile, Weiche(5));
        }
        for (const int s : {-1, 1}) {
            if (seite != 0 && seite != s)
                continue;
            const int z = zeile + s;
            Setzen(c, z, s < 0 ? QStringLiteral("28") : QStringLiteral("30"));
            Setzen(d, z, s < 0 ? QStringLiteral("30") : QStringLiteral("28"));
            Block(z, c + 1);
            Gleise(z, c + 8, d);
        }
        if (!y) {
            if (Zufall(60)) {
                Block(zeile, c + 1);
                Gleise(zeile, c + 8, d);
            } else {
                Gleise(zeile, c + 1, d);
            }
        }
        Gleise(zeile, x, c);
        Gleise(zeile, d + 1, d + 2);
        Rest({i}, d + 2 - x);
        x = d + 2;
    }

    // The lines go on in a second diagram.
    void Link()
    {
        QStringList partner;
        for (int i = 0; i < zeilen.size(); ++i) {
            const QString n = Name("L");
            partner << n;
            Setzen(x, zeilen.at(i), QStringLiteral("36:") + n);
        }
        bilder.append(Bild());
        for (int i = 0; i < zeilen.size(); ++i) {
            const QString n = Name("L");
            Setzen(0, zeilen.at(i), QStringLiteral("37:") + n);
            bilder[bilder.size() - 2].saetze << QStringLiteral("%1: ziel=%2").arg(partner.at(i), n);
            Satz(QStringLiteral("%1: ziel=%2").arg(n, partner.at(i)));
        }
        spalten += x;
        x = 1;
    }

    // The right end: buffer stops, or a reversing loop on the top or bottom
    // line that comes back into the branch of its own turnout.
    void Ende()
    {
        int schleife = -1;
        if (randOben >= 2 && Zufall(50))
            schleife = 0;
        else if (randUnten >= 2 && Zufall(50))
            schleife = int(zeilen.size()) - 1;
        for (int i = 0; i < zeilen.size(); ++i) {
            if (i != schleife)
                Setzen(x, zeilen.at(i), QStringLiteral("33"));
        }
        if (schleife < 0)
            return;
        const int zeile = zeilen.at(schleife);
        const int s = schleife == 0 ? -1 : 1;
        const int c = x, e = x + 9;
        Setzen(c, zeile, Weiche(s < 0 ? 4 : 8));
        Block(zeile, c + 1);
        Gleise(zeile, c + 8, e);
        Setzen(e, zeile, s < 0 ? QStringLiteral("28") : QStringLiteral("30"));
        Setzen(e, zeile + s, QStringLiteral("26"));
        Setzen(e, zeile + 2 * s, s < 0 ? QStringLiteral("30") : QStringLiteral("28"));
        Setzen(c, zeile + 2 * s, s < 0 ? QStringLiteral("28") : QStringLiteral("30"));
        Setzen(c, zeile + s, QStringLiteral("26"));
        // The way back: a block for trains going left.
        Setzen(c + 1, zeile + 2 * s, Signal(131));
        Setzen(c + 2, zeile + 2 * s, Kontakt());
        Setzen(c + 3, zeile + 2 * s, Box());
        Gleise(zeile + 2 * s, c + 6, e);
    }
};

}

clsZufallsanlage::clsZufallsanlage(quint32 saat) : m_zufall(saat), m_saat(saat)
{
    Aufbauen();
}

void clsZufallsanlage::Aufbauen()
{
    Anlagenbauer b(m_zufall, *this, m_saat);
    const int linien = b.Wahl(2, 3);
    b.randOben = b.Wahl(0, 3);
    b.randUnten = b.Wahl(0, 3);
    int zeile = b.randOben;
    for (int i = 0; i < linien; ++i) {
        b.zeilen << zeile;
        zeile += QList<int>{1, 3, 4, 4}.at(b.Wahl(0, 3));
    }
    VorBlockSchritte = b.Wahl(0, 2);
    Freimeldezeit = float(b.abschnitte.bounded(3) + 1) * 0.5f;

    // Buffer stops at the left end.
    for (const int z : std::as_const(b.zeilen))
        b.Setzen(0, z, QStringLiteral("32"));
    b.x = 1;
    const int breite = b.Wahl(30, 60);
    bool link = false;
    while (b.spalten + b.x < breite) {
        // What the rows allow: a neighbour pair one row apart swaps, one at
        // least three apart takes a scissors crossover; a line takes a
        // passing loop on a side with a free row.
        QList<int> nah, weit;
        for (int i = 0; i + 1 < b.zeilen.size(); ++i) {
            const int abstand = b.zeilen.at(i + 1) - b.zeilen.at(i);
            if (abstand == 1)
                nah << i;
            else if (abstand >= 3)
                weit << i;
        }
        QList<QPair<int, int>> schleifen;
        for (int i = 0; i < b.zeilen.size(); ++i) {
            const bool oben = i == 0 ? b.randOben >= 1 : b.zeilen.at(i) - b.zeilen.at(i - 1) >= 3;
            const bool unten =
                i + 1 == b.zeilen.size() ? b.randUnten >= 1 : b.zeilen.at(i + 1) - b.zeilen.at(i) >= 3;
            if (oben)
                schleifen.append({i, -1});
            if (unten)
                schleifen.append({i, 1});
            if (oben && unten)
                schleifen.append({i, 0});
        }
        const int wurf = b.Wahl(0, 99);
        if (wurf < 35) {
            b.Bloecke();
        } else if (wurf < 55) {
            b.Verbindung();
        } else if (wurf < 62 && linien == 3) {
            b.Dreiweg();
        } else if (wurf < 68 && !weit.isEmpty()) {
            b.Schere(weit.at(b.Wahl(0, int(weit.size()) - 1)));
        } else if (wurf < 74 && !nah.isEmpty()) {
            b.Tausch(nah.at(b.Wahl(0, int(nah.size()) - 1)));
        } else if (wurf < 82 && linien == 3) {
            b.Kreuzungsweiche();
        } else if (wurf < 94 && !schleifen.isEmpty()) {
            const QPair<int, int> s = schleifen.at(b.Wahl(0, int(schleifen.size()) - 1));
            b.Ausweiche(s.first, s.second);
        } else if (!link && b.x > 10) {
            link = true;
            b.Link();
        } else {
            b.Bloecke();
        }
    }
    b.Ende();

    // Trains in some boxes.
    QStringList frei = Boxen;
    const int zuege = qMin(int(frei.size()), b.Wahl(1, 4));
    for (int i = 1; i <= zuege; ++i) {
        const QString box = frei.takeAt(b.Wahl(0, int(frei.size()) - 1));
        const QString zug = QStringLiteral("Z%1").arg(i);
        Zuege.insert(zug, box);
    }

    // The texts, the trains' places among the records of their diagrams.
    for (const Anlagenbauer::Bild& bild : std::as_const(b.bilder)) {
        QString text;
        for (int y = 0; y < bild.hoehe; ++y) {
            QStringList zeile;
            for (int x = 0; x < bild.breite; ++x)
                zeile << bild.zellen.value({x, y}, QStringLiteral("."));
            text += zeile.join(QLatin1Char(' ')) + QLatin1Char('\n');
        }
        QStringList saetze = bild.saetze;
        for (auto it = Zuege.constBegin(); it != Zuege.constEnd(); ++it) {
            if (bild.zellen.values().contains(QStringLiteral("124:") + it.value()))
                saetze << QStringLiteral("%1: zug=%2").arg(it.value(), it.key());
        }
        Texte << text + saetze.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
}

QString clsZufallsanlage::Beschreibung() const
{
    QString text;
    for (int i = 0; i < Texte.size(); ++i)
        text += QStringLiteral("--- Gleisbild %1\n").arg(i + 1) + Texte.at(i);
    text += QStringLiteral("--- VorBlockSchritte %1, Freimeldezeit %2 s\n").arg(VorBlockSchritte).arg(double(Freimeldezeit));
    QStringList ausfahrten;
    for (auto it = Ausfahrten.constBegin(); it != Ausfahrten.constEnd(); ++it)
        ausfahrten << QStringLiteral("%1 %2/%3").arg(it.key()).arg(it.value().first).arg(it.value().second);
    ausfahrten.sort();
    return text + QStringLiteral("--- Ausfahrten ") + ausfahrten.join(QStringLiteral(", ")) + QLatin1Char('\n');
}
