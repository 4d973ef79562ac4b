// Where the track of a cell leads: the whole connectivity table, row by row,
// for every entry direction, turnout position and crossing half; every
// symbol without track; and walks through double slips and crossings that
// carry the crossing half from one cell to the next.

#include "Testumgebung.h"

#include "interlocking/clsFahrstrassen.h"

#include <QRegularExpression>

namespace {

// The table as written down for the layout's symbols. One row per symbol
// or group of symbols with the same track; four entries, for the cell
// entered moving right, up, left and down. An entry is "kein" (no track on
// that side) or "<exit direction> / <sides>", with "abzweigend" when the
// way takes a turnout's branch and ", h := ..." when the cell stores the
// crossing half (0, 1, p≠0 or p≠1 with p the turnout position). Entries
// that depend on the position or on the crossing half handed in list their
// cases: "p 0: ...; p 1: ...; p 2: ...", "p 0: ...; sonst: ..." or
// "h 0: ...; h 1: ...".
struct Tabellenzeile
{
    const char* symbole;
    const char* eintrag[4];
};

const Tabellenzeile Verbindungstabelle[] = {
    // Three-way turnouts.
    {"0",
     {"p 0: 1 / 6; p 1: 4 / 4 abzweigend; p 2: 2 / 1 abzweigend", "3 / 4 abzweigend", "3 / 6", "3 / 1 abzweigend"}},
    {"1",
     {"1 / 6", "1 / 3 abzweigend", "p 0: 3 / 6; p 1: 2 / 2 abzweigend; p 2: 4 / 3 abzweigend", "1 / 2 abzweigend"}},
    {"2",
     {"2 / 1 abzweigend", "2 / 5", "2 / 2 abzweigend", "p 0: 4 / 5; p 1: 3 / 1 abzweigend; p 2: 1 / 2 abzweigend"}},
    {"3",
     {"4 / 4 abzweigend", "p 0: 2 / 5; p 1: 1 / 3 abzweigend; p 2: 3 / 4 abzweigend", "4 / 3 abzweigend", "4 / 5"}},
    // Two-way turnouts.
    {"4", {"p 0: 1 / 6; sonst: 2 / 1 abzweigend", "kein", "3 / 6", "3 / 1 abzweigend"}},
    {"5", {"1 / 6", "1 / 3 abzweigend", "p 0: 3 / 6; sonst: 4 / 3 abzweigend", "kein"}},
    {"6", {"kein", "2 / 5", "2 / 2 abzweigend", "p 0: 4 / 5; sonst: 1 / 2 abzweigend"}},
    {"7", {"4 / 4 abzweigend", "p 0: 2 / 5; sonst: 3 / 4 abzweigend", "kein", "4 / 5"}},
    {"8", {"p 0: 1 / 6; sonst: 4 / 4 abzweigend", "3 / 4 abzweigend", "3 / 6", "kein"}},
    {"9", {"1 / 6", "kein", "p 0: 3 / 6; sonst: 2 / 2 abzweigend", "1 / 2 abzweigend"}},
    {"10", {"2 / 1 abzweigend", "2 / 5", "kein", "p 0: 4 / 5; sonst: 3 / 1 abzweigend"}},
    {"11", {"kein", "p 0: 2 / 5; sonst: 1 / 3 abzweigend", "4 / 3 abzweigend", "4 / 5"}},
    // Y turnouts.
    {"12", {"p 0: 2 / 1; sonst: 4 / 4 abzweigend", "3 / 4", "kein", "3 / 1"}},
    {"13", {"kein", "1 / 3", "p 0: 4 / 3; sonst: 2 / 2 abzweigend", "1 / 2"}},
    {"14", {"2 / 1", "kein", "2 / 2", "p 0: 1 / 2; sonst: 3 / 1 abzweigend"}},
    {"15", {"4 / 4", "p 0: 3 / 4; sonst: 1 / 3 abzweigend", "4 / 3", "kein"}},
    // Double slips.
    {"16", {"1 / 6, h := p≠0", "1 / 3, h := p≠1", "h 0: 3 / 6; h 1: 4 / 3", "kein"}},
    {"17", {"h 0: 1 / 6; h 1: 2 / 1", "kein", "3 / 6, h := p≠0", "3 / 1, h := p≠1"}},
    {"18", {"4 / 4, h := p≠1", "h 0: 2 / 5; h 1: 3 / 4", "kein", "4 / 5, h := p≠0"}},
    {"19", {"kein", "h 0: 2 / 5; h 1: 1 / 3", "4 / 3, h := p≠1", "4 / 5, h := p≠0"}},
    {"20", {"1 / 6, h := p≠0", "kein", "h 0: 3 / 6; h 1: 2 / 2", "1 / 2, h := p≠1"}},
    {"21", {"h 0: 1 / 6; h 1: 4 / 4", "3 / 4, h := p≠1", "3 / 6, h := p≠0", "kein"}},
    {"22", {"kein", "2 / 5, h := p≠0", "2 / 2, h := p≠1", "h 0: 4 / 5; h 1: 1 / 2"}},
    {"23", {"2 / 1, h := p≠1", "2 / 5, h := p≠0", "kein", "h 0: 4 / 5; h 1: 3 / 1"}},
    // Plain track, level crossings, signals and shunting signals.
    {"24, 128, 129, 132, 133", {"1 / 6", "2 / 6", "3 / 6", "4 / 6"}},
    {"26, 130, 131, 134, 135", {"1 / 5", "2 / 5", "3 / 5", "4 / 5"}},
    {"25", {"1 / 5", "2 / 66", "3 / 5", "4 / 66"}},
    {"27", {"1 / 55", "2 / 6", "3 / 55", "4 / 6"}},
    // Curves.
    {"28, 29, 100, 224, 225", {"2 / 1", "1 / 3", "4 / 3", "3 / 1"}},
    {"30, 31, 101, 226, 227", {"4 / 4", "3 / 4", "2 / 2", "1 / 2"}},
    // Two-cell crossings.
    {"104, 105, 106", {"4 / 4, h := 0", "h 0: 1 / 3; h 1: 3 / 4", "4 / 3, h := 1", "kein"}},
    {"108, 109, 110", {"2 / 1, h := 0", "kein", "2 / 2, h := 1", "h 0: 1 / 2; h 1: 3 / 1"}},
    {"112, 116, 120", {"kein", "1 / 3, h := 1", "h 0: 2 / 2; h 1: 4 / 3", "1 / 2, h := 0"}},
    {"113, 117, 121", {"h 0: 4 / 4; h 1: 2 / 1", "3 / 4, h := 0", "kein", "3 / 1, h := 1"}},
};

// What one call gives back.
struct Ergebnis
{
    qint16 richtung = 0;
    qint16 versatz = 0;
    qint16 haelfte = 0;
    bool abzweigend = false;
};

// Reads the expected result of one table entry for a position and a
// crossing half; richtung, versatz and haelfte are what the call is handed.
Ergebnis Erwartet(const QString& eintrag, int p, qint16 h, qint16 richtung, qint16 versatz)
{
    QString fall;
    const QStringList faelle = eintrag.split(QLatin1Char(';'));
    for (const QString& f : faelle) {
        const QString t = f.trimmed();
        static const QRegularExpression bedingung(QStringLiteral("^(p|h) (\\d): (.*)$"));
        const QRegularExpressionMatch m = bedingung.match(t);
        if (m.hasMatch()) {
            const int wert = m.captured(2).toInt();
            const int ist = m.captured(1) == QStringLiteral("p") ? p : h;
            if (ist == wert) {
                fall = m.captured(3);
                break;
            }
        } else if (t.startsWith(QStringLiteral("sonst: "))) {
            fall = t.mid(7);
            break;
        } else {
            fall = t;
            break;
        }
    }
    Ergebnis e{richtung, versatz, h, false};
    if (fall == QStringLiteral("kein"))
        return e;
    static const QRegularExpression weg(QStringLiteral("^(\\d) / (\\d+)( abzweigend)?(, h := (0|1|p≠0|p≠1))?$"));
    const QRegularExpressionMatch m = weg.match(fall);
    if (!m.hasMatch())
        qFatal("Eintrag nicht lesbar: %s", qPrintable(eintrag));
    e.richtung = qint16(m.captured(1).toInt());
    e.versatz = qint16(m.captured(2).toInt());
    e.abzweigend = !m.captured(3).isEmpty();
    const QString setzen = m.captured(5);
    if (setzen == QStringLiteral("0"))
        e.haelfte = 0;
    else if (setzen == QStringLiteral("1"))
        e.haelfte = 1;
    else if (setzen == QStringLiteral("p≠0"))
        e.haelfte = p != 0 ? 1 : 0;
    else if (setzen == QStringLiteral("p≠1"))
        e.haelfte = p != 1 ? 1 : 0;
    return e;
}

QList<int> Symbole(const char* text)
{
    QList<int> liste;
    for (const QString& s : QString::fromUtf8(text).split(QLatin1Char(',')))
        liste << s.trimmed().toInt();
    return liste;
}

// The positions worth trying for a symbol: three-way turnouts know 0, 1
// and 2; two-way turnouts and double slips take any other value as well.
QList<int> Stellungen(int symbol)
{
    if (symbol <= 3)
        return {0, 1, 2};
    if (symbol <= 23)
        return {0, 1, 2, -1, 7};
    return {0, 1};
}

constexpr qint16 Vorher = 77; // an offset the caller had

Ergebnis Rufen(int symbol, int p, qint16 richtung, qint16 haelfte, bool abzweigendVorher = true)
{
    Ergebnis e{richtung, Vorher, haelfte, abzweigendVorher};
    clsFahrstrassen::Gleisverbindung(qint16(symbol), qint16(p), e.richtung, e.versatz, e.haelfte, e.abzweigend);
    return e;
}

QString Text(const Ergebnis& e)
{
    return QStringLiteral("Richtung %1, Versatz %2, Hälfte %3%4")
        .arg(e.richtung)
        .arg(e.versatz)
        .arg(e.haelfte)
        .arg(e.abzweigend ? QStringLiteral(", abzweigend") : QString());
}

}

class tst_Gleisverbindung : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tabelle_data()
    {
        QTest::addColumn<int>("symbol");
        QTest::addColumn<int>("richtung");
        QTest::addColumn<QString>("eintrag");
        for (const Tabellenzeile& z : Verbindungstabelle) {
            for (int symbol : Symbole(z.symbole)) {
                for (int r = 1; r <= 4; ++r)
                    QTest::addRow("%d in Richtung %d", symbol, r) << symbol << r << QString::fromUtf8(z.eintrag[r - 1]);
            }
        }
    }
    // Every symbol of the table, every entry direction, every position
    // and both crossing halves.
    void tabelle()
    {
        QFETCH(int, symbol);
        QFETCH(int, richtung);
        QFETCH(QString, eintrag);
        for (int p : Stellungen(symbol)) {
            for (qint16 h : {qint16(0), qint16(1)}) {
                const Ergebnis soll = Erwartet(eintrag, p, h, qint16(richtung), Vorher);
                const Ergebnis ist = Rufen(symbol, p, qint16(richtung), h);
                const QString fall = QStringLiteral("Stellung %1, Hälfte %2").arg(p).arg(h);
                QVERIFY2(Text(ist) == Text(soll),
                         qPrintable(fall + QStringLiteral(": ") + Text(ist) + QStringLiteral(" statt ") + Text(soll)));
            }
        }
    }

    // Every symbol number the table does not list (buffer stops, level
    // links, box cells, distant signals, signs and the rest up to 227, and
    // numbers outside the range) leaves everything but the branch flag, in
    // every direction.
    void ohneGleis()
    {
        QSet<int> gelistet;
        for (const Tabellenzeile& z : Verbindungstabelle)
            for (int s : Symbole(z.symbole))
                gelistet << s;
        int geprueft = 0;
        for (int symbol = -3; symbol <= 231; ++symbol) {
            if (gelistet.contains(symbol))
                continue;
            ++geprueft;
            for (qint16 r = 1; r <= 4; ++r) {
                for (qint16 h : {qint16(0), qint16(1)}) {
                    const Ergebnis ist = Rufen(symbol, 1, r, h);
                    QVERIFY2(Text(ist) == Text(Ergebnis{r, Vorher, h, false}),
                             qPrintable(QStringLiteral("Symbol %1: ").arg(symbol) + Text(ist)));
                }
            }
        }
        // 32 to 39, 102, 103, 107, 111, 114, 115, 118, 119, 122 to 127 and
        // 136 to 223 among them.
        QVERIFY(geprueft > 100);
    }

    // A walk carries the crossing half from the first cell of a double slip
    // or a crossing to the second, also past cells that do not touch it.
    void kreuzungshaelfteUeberZwei()
    {
        struct Gang
        {
            const char* name;
            QList<QPair<int, int>> zellen; // symbol, position
            qint16 richtung;
            qint16 endRichtung;
            qint16 endVersatz;
        };
        const QList<Gang> gaenge = {
            // Slip 16/17 left to right: straight through, or turning up.
            {"16/17 gerade", {{16, 0}, {17, 0}}, 1, 1, 6},
            {"16/17 abbiegend", {{16, 1}, {17, 0}}, 1, 2, 1},
            // Right to left through 17/16: straight, or turning down.
            {"17/16 gerade", {{17, 0}, {16, 0}}, 3, 3, 6},
            {"17/16 abbiegend", {{17, 1}, {16, 0}}, 3, 4, 3},
            // Crossing 112/113: entered from the left half's bottom moving
            // up, it leaves to the right half, which turns it up.
            {"112/113 von unten", {{112, 0}, {113, 0}}, 2, 2, 1},
            // Crossing 104 over 108: entered moving left on the top half,
            // it goes down into 108, which sends it on to the left.
            {"104/108 nach unten", {{104, 0}, {108, 0}}, 3, 3, 1},
        };
        for (const Gang& g : gaenge) {
            qint16 r = g.richtung, v = 0, h = 0;
            bool a = false;
            for (const auto& [symbol, p] : g.zellen)
                clsFahrstrassen::Gleisverbindung(qint16(symbol), qint16(p), r, v, h, a);
            QVERIFY2(
                r == g.endRichtung && v == g.endVersatz,
                qPrintable(QStringLiteral("%1: Richtung %2, Versatz %3").arg(QLatin1String(g.name)).arg(r).arg(v)));
            QVERIFY(!a);
        }

        // The half set by a slip's first cell survives any number of cells
        // that do not touch it: a walk that turns out of the slip at its
        // first cell brings the old half to the next crossing.
        qint16 r = 1, v = 0, h = 0;
        bool a = false;
        clsFahrstrassen::Gleisverbindung(16, 1, r, v, h, a);
        QCOMPARE(h, qint16(1));
        for (int symbol : {24, 24, 28, 32, 36, 114, 136, 24})
            clsFahrstrassen::Gleisverbindung(qint16(symbol), 0, r, v, h, a);
        QCOMPARE(h, qint16(1));
        r = 1;
        clsFahrstrassen::Gleisverbindung(113, 0, r, v, h, a);
        QCOMPARE(r, qint16(2));
        QCOMPARE(v, qint16(1));
    }
};

RALVENTO_TEST_MAIN(tst_Gleisverbindung)
#include "tst_Gleisverbindung.moc"
