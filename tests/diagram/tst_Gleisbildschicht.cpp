// A diagram shown draws its elements only where its picture is first
// needed (read, shown, printed, drawn over, filled). What anyone sees or
// reads must be what the picture shows when every element is drawn at once:
// random diagrams of every kind of element (names of every length and
// script, double slips, combined signals, boxes, stations, texts, links)
// go through random steps – parts of the picture read and printed, pixels
// read and set, fills, turnouts and signals switched and drawn again,
// elements placed and erased, grid dots, the picture grown, the cell size
// changed, the diagram shown again – once with the elements drawn late and
// once drawn at once; every read and the whole picture at the end are the
// same, pixel for pixel.
// Testmarke: asan
#include "Testumgebung.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsZugbox.h"
#include "clsTestAnwendung.h"
#include "clsTestBildAnzeige.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsTextfeld.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"
#include "stations/clsBahnhof.h"

#include <QRandomGenerator>

namespace {

constexpr int Spalten = 46;
constexpr int Zeilen = 30;

const QList<int> Typen = {24,  24,  24,  26,  28,  29,  30,  31,  100, 101, 25,  27,  4,   5,   6,   7,   8,   9,
                          10,  11,  12,  13,  14,  15,  16,  18,  19,  20,  0,   1,   2,   3,   128, 129, 130, 131,
                          136, 137, 138, 139, 124, 114, 328, 332, 36,  37,  38,  39,  32,  34,  115, 212, 300, 104};
const QStringList Namen = {QStringLiteral("W1"),       QStringLiteral("S12"),        QStringLiteral("A"),
                           QStringLiteral("N1-Ost"),   QStringLiteral("Ölweiche 7"), QStringLiteral("北口"),
                           QStringLiteral("Σ9"),       QStringLiteral(""),           QStringLiteral("WWWWWWWWWWWWWWWWWWWW"),
                           QStringLiteral("Abzweig Süd 14")};

// One run: the diagram made from the seed, then the steps; everything read
// on the way.
struct Lauf
{
    QList<QImage> bilder;
    QList<qint32> werte;
    bool spaet = false; // elements were left to draw after a showing
};

Lauf Durchlaufen(quint32 saat, bool sofort)
{
    clsZeichenflaeche::setSchichtenSofort(sofort);
    modVantrel::RasterX = modVantrel::RasterY = 21;
    Lauf lauf;
    clsTestAnwendung app;
    clsTestBildAnzeige::Fabrik fabrik(420, 315);
    clsGleisbild* gb = app.NeuesGleisbild();
    QRandomGenerator z(saat);
    const auto setzen = [&](int typ, int x, int y) {
        QString key = colElemente::Schluessel(x, y);
        clsElemente* e = gb->Elemente()->Add(key, qint16(typ), qint16(x), qint16(y), gb);
        const QString name = Namen.at(int(z.bounded(quint32(Namen.size()))));
        if (clsWeicheninfo* w = e->Weicheninfo1())
            w->setNamen(name);
        if (clsSignalinfo* s = e->Signalinfo()) {
            s->setNamen(name);
            s->setSignaltyp(qint16(z.bounded(4u)));
            s->setHVKombination(z.bounded(2u));
        }
        if (clsBahnhof* b = e->Bahnhof())
            b->setKuerzel(name.left(4));
        if (clsTextfeld* t = e->Textfeld())
            t->setCaption(name);
        if (e->Typ() == 24 && z.bounded(3u) == 0)
            e->setMitKontakt(true);
        return e;
    };
    for (int y = 0; y < Zeilen; ++y)
        for (int x = 0; x < Spalten; ++x)
            if (z.bounded(5u) != 0)
                setzen(Typen.at(int(z.bounded(quint32(Typen.size())))), x, y);

    gb->Anzeigen();
    clsTestBildAnzeige* fenster = clsTestBildAnzeige::Fabrik::Letzte;
    clsZeichenflaeche* bild = &fenster->Flaeche;
    lauf.spaet = bild->SchichtenOffen();
    clsSymbol* symbol = app->Symbol();
    const auto irgendwo = [&] {
        return QPoint(int(z.bounded(quint32(bild->Breite()))), int(z.bounded(quint32(bild->Hoehe()))));
    };
    const auto element = [&]() -> clsElemente* {
        const int n = gb->Elemente()->Count();
        return n ? gb->Elemente()->Item(int(z.bounded(quint32(n))) + 1) : nullptr;
    };
    const auto farbe = [&] { return qint32(z.bounded(4u) == 0 ? 0 : z.bounded(0x1000000u)); };

    for (int schritt = 0; schritt < 70; ++schritt) {
        const int art = int(z.bounded(100u));
        if (art < 18) {
            const QPoint a = irgendwo();
            const QRect feld(a, QSize(1 + int(z.bounded(300u)), 1 + int(z.bounded(200u))));
            lauf.bilder << bild->Ausschnitt(feld, z.bounded(3u) != 0);
        } else if (art < 26) {
            const QPoint a = irgendwo();
            lauf.werte << bild->Point(a.x(), a.y()) << qint32(bild->Innen(a.x(), a.y()));
        } else if (art < 36) {
            if (clsElemente* e = element()) {
                if (clsWeicheninfo* w = e->Weicheninfo1())
                    w->setStellung(!w->Stellung());
                if (clsSignalinfo* s = e->Signalinfo())
                    s->setStellung(qint16(z.bounded(4u)));
                e->Stellen();
            }
        } else if (art < 48) {
            if (clsElemente* e = element())
                symbol->Ausleuchten(e, 1 << z.bounded(5u), farbe(), e->x(), e->y(), qint16(z.bounded(3u)));
        } else if (art < 56) {
            const int x = int(z.bounded(quint32(Spalten + 4))), y = int(z.bounded(quint32(Zeilen + 4)));
            setzen(Typen.at(int(z.bounded(quint32(Typen.size())))), x, y);
            gb->ZellenZeichnen({QPoint(x, y)});
        } else if (art < 62) {
            // A track without a name taken out: its cell drawn empty.
            clsElemente* e = element();
            if (e && !e->Weicheninfo1() && !e->Signalinfo() && !e->Bahnhof() && !e->ZugBox()
                && (e->Typ() == 24 || e->Typ() == 26 || (e->Typ() >= 28 && e->Typ() <= 31))) {
                const QPoint zelle(e->x(), e->y());
                gb->Elemente()->Herausnehmen(e->Key());
                gb->ZellenZeichnen({zelle});
            }
        } else if (art < 66) {
            symbol->Rastern(bild, z.bounded(2u));
        } else if (art < 70) {
            const QPoint a = irgendwo();
            bild->PSet(a.x(), a.y(), farbe());
        } else if (art < 74) {
            const QPoint a = irgendwo();
            bild->Rechteck(QRect(a, QSize(1 + int(z.bounded(40u)), 1 + int(z.bounded(40u)))), farbe());
        } else if (art < 78) {
            const QPoint a = irgendwo();
            bild->Text(a.x(), a.y(), Namen.at(int(z.bounded(quint32(Namen.size())))), farbe(), z.bounded(2u));
        } else if (art < 82) {
            fenster->BildAnpassen(QSize(bild->Breite() + int(z.bounded(200u)), bild->Hoehe() + int(z.bounded(200u))));
        } else if (art < 86) {
            // Another cell size: every shown diagram drawn anew.
            const int groesse = QList<int>{21, 25, 29}.at(int(z.bounded(3u)));
            app->setRastermass(qint16(groesse));
        } else if (art < 89) {
            gb->Anzeigen();
        } else if (art < 94) {
            // A fill in operation, as the occupancy and routes colour.
            if (clsElemente* e = element()) {
                const int s = symbol->Symbolgroesse();
                lauf.werte << qint32(bild->Fuellen(e->x() * s + s / 2, e->y() * s + s / 2, farbe()).width());
            }
        } else {
            // The printing band: built and let go.
            lauf.bilder << bild->Ausschnitt(QRect(0, int(z.bounded(quint32(bild->Hoehe()))), bild->Breite(), 64), false);
        }
    }
    lauf.bilder << bild->Bild();
    clsZeichenflaeche::setSchichtenSofort(false);
    return lauf;
}

}

class tst_Gleisbildschicht : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        clsZeichenflaeche::setSchichtenSofort(false);
        modVantrel::RasterX = modVantrel::RasterY = 21;
    }

    void spaetWieSofort_data()
    {
        QTest::addColumn<quint32>("saat");
        for (quint32 saat = 1; saat <= 10; ++saat)
            QTest::addRow("Saat %u", saat) << saat;
    }
    void spaetWieSofort()
    {
        QFETCH(quint32, saat);
        const Lauf spaet = Durchlaufen(saat, false);
        const Lauf sofort = Durchlaufen(saat, true);
        QVERIFY(spaet.spaet);
        QVERIFY(!sofort.spaet);
        QCOMPARE(spaet.werte, sofort.werte);
        QCOMPARE(spaet.bilder.size(), sofort.bilder.size());
        for (int i = 0; i < spaet.bilder.size(); ++i)
            QVERIFY2(spaet.bilder.at(i) == sofort.bilder.at(i), qPrintable(QStringLiteral("Bild %1").arg(i)));
    }

    // Shown, a diagram makes no piece of its picture and draws no element
    // until a part is read; then only that part and what reaches into it.
    void nurGebrauchtesWirdGezeichnet()
    {
        clsTestAnwendung app;
        clsTestBildAnzeige::Fabrik fabrik(420, 315);
        clsGleisbild* gb = app.NeuesGleisbild();
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                QString key = colElemente::Schluessel(x, y);
                clsElemente* e = gb->Elemente()->Add(key, qint16(x % 10 == 3 ? 4 : 24), qint16(x), qint16(y), gb);
                if (e->Weicheninfo1())
                    e->Weicheninfo1()->setNamen(QStringLiteral("W%1").arg(x + 1000 * y));
            }
        }
        gb->Anzeigen();
        clsZeichenflaeche* bild = &clsTestBildAnzeige::Fabrik::Letzte->Flaeche;
        QVERIFY(bild->SchichtenOffen());
        QCOMPARE(bild->GemachteStuecke(), 0);
        bild->Ausschnitt(QRect(0, 0, 400, 300));
        QVERIFY(bild->GemachteStuecke() <= 4 * 3);
        QVERIFY(bild->SchichtenOffen());
    }
};

RALVENTO_TEST_MAIN(tst_Gleisbildschicht)
#include "tst_Gleisbildschicht.moc"
