// Status highlighting on small composed diagrams at 21 and 29 pixels (and
// the cut 25-pixel cells): a route colours exactly its cells, turnout
// blades, limit bars, buffer stops and crossings stop a fill, and the
// diagram background is never flooded.
#include "Testumgebung.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "clsTestAnwendung.h"
#include "clsTestBildAnzeige.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"

#include <QSet>
#include <QSignalSpy>

namespace {
constexpr qint32 Rot = 0x0000FF;
constexpr qint32 Gruen = 0x408000;
constexpr qint32 WeissFarbe = 0xFFFFFF;

}

class tst_Ausleuchten : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<clsTestBildAnzeige::Fabrik> m_fabrik;
    clsGleisbild* m_gb = nullptr;
    QImage m_vorher;

    clsSymbol* Symbol() const { return (*m_app)->Symbol(); }
    clsZeichenflaeche* Bild() const { return &clsTestBildAnzeige::Fabrik::Letzte->Flaeche; }
    int s() const { return Symbol()->Symbolgroesse(); }
    int M() const { return s() == 21 ? 10 : 14; }
    int F() const { return s() == 21 ? 20 : 28; }

    clsElemente* Setzen(int typ, int x, int y)
    {
        QString key = colElemente::Schluessel(x, y);
        return m_gb->Elemente()->Add(key, qint16(typ), qint16(x), qint16(y), m_gb);
    }
    clsElemente* E(int x, int y) const { return m_gb->Elemente()->Item(colElemente::Schluessel(x, y)); }

    // Size, then the diagram drawn; the picture as it is now is remembered.
    void Zeigen(int groesse)
    {
        Symbol()->setSymbolgroesse(groesse);
        m_gb->Anzeigen();
        Merken();
    }
    void Merken() { m_vorher = Bild()->Bild().copy(); }

    // Cells with a pixel that changed since Merken.
    QSet<QPoint> GeaenderteZellen() const
    {
        QSet<QPoint> zellen;
        const QImage& jetzt = Bild()->Bild();
        for (int y = 0; y < jetzt.height(); ++y)
            for (int x = 0; x < jetzt.width(); ++x)
                if (jetzt.pixel(x, y) != m_vorher.pixel(x, y))
                    zellen.insert(QPoint(x / s(), y / s()));
        return zellen;
    }
    qint32 Punkt(int zx, int zy, int px, int py) const { return Bild()->Point(zx * s() + px, zy * s() + py); }
    // Every interior pixel of the cell has the colour.
    bool ZelleGefuellt(int zx, int zy, qint32 farbe) const
    {
        for (int y = 0; y < s(); ++y)
            for (int x = 0; x < s(); ++x)
                if (Bild()->Innen(zx * s() + x, zy * s() + y) && Punkt(zx, zy, x, y) != farbe)
                    return false;
        return true;
    }

private Q_SLOTS:
    void init()
    {
        modVantrel::RasterX = modVantrel::RasterY = 21;
        m_app = std::make_unique<clsTestAnwendung>();
        m_fabrik = std::make_unique<clsTestBildAnzeige::Fabrik>(480, 360);
        m_gb = m_app->NeuesGleisbild();
    }
    void cleanup()
    {
        m_app.reset();
        m_fabrik.reset();
        modVantrel::RasterX = modVantrel::RasterY = 21;
    }

    void groessen_data()
    {
        QTest::addColumn<int>("groesse");
        QTest::newRow("21") << 21;
        QTest::newRow("29") << 29;
    }

    // A route over a turnout colours exactly the cells of its way; the
    // closed branch stays white, and after the turnout is switched the
    // other way is coloured.
    void fahrstrasse_data() { groessen_data(); }
    void fahrstrasse()
    {
        QFETCH(int, groesse);
        for (int x : {1, 2, 4, 5})
            Setzen(24, x, 2);
        clsElemente* weiche = Setzen(4, 3, 2);
        Setzen(29, 3, 1);
        Setzen(24, 4, 1);
        Zeigen(groesse);

        auto gerade = [&](qint32 farbe) {
            for (int x : {1, 2, 4, 5})
                Symbol()->Ausleuchten(E(x, 2), 16, farbe, x, 2, 0);
            Symbol()->Ausleuchten(weiche, 1 | 4, farbe, 3, 2, 1);
        };
        gerade(Gruen);
        const QSet<QPoint> weg{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}};
        QCOMPARE(GeaenderteZellen(), weg);
        for (const QPoint& z : weg)
            for (int x = 0; x < s(); ++x)
                QCOMPARE(Punkt(z.x(), z.y(), x, M()), Gruen);
        QCOMPARE(Punkt(3, 2, M(), 1), WeissFarbe); // the closed branch

        // Taken back in white, then the turnout switched and the branch route set.
        gerade(WeissFarbe);
        QVERIFY(GeaenderteZellen().isEmpty());
        weiche->Weicheninfo1()->setStellung(true);
        Merken();
        for (int x : {1, 2})
            Symbol()->Ausleuchten(E(x, 2), 16, Gruen, x, 2, 0);
        Symbol()->Ausleuchten(weiche, 1 | 8, Gruen, 3, 2, 1);
        Symbol()->Ausleuchten(E(3, 1), 4, Gruen, 3, 1, 0);
        Symbol()->Ausleuchten(E(4, 1), 16, Gruen, 4, 1, 0);
        const QSet<QPoint> abzweig{{1, 2}, {2, 2}, {3, 2}, {3, 1}, {4, 1}};
        QCOMPARE(GeaenderteZellen(), abzweig);
        QVERIFY(ZelleGefuellt(3, 1, Gruen));
        QCOMPARE(Punkt(3, 2, F() - 1, M()), WeissFarbe); // the straight track behind the blade
    }

    // An occupied section runs from a cell's centre through every joined
    // track and stops at a limit bar, a buffer stop and a closed blade.
    void abschnittsgrenzen_data() { groessen_data(); }
    void abschnittsgrenzen()
    {
        QFETCH(int, groesse);
        Setzen(24, 1, 1);
        Setzen(24, 2, 1)->setUeGrenze(-1);
        Setzen(24, 3, 1);
        Setzen(24, 1, 3);
        Setzen(32, 2, 3);
        Setzen(24, 3, 3);
        Zeigen(groesse);

        Symbol()->Ausleuchten(E(1, 1), 16, Rot, 1, 1, 0);
        QCOMPARE(GeaenderteZellen(), (QSet<QPoint>{{1, 1}, {2, 1}}));
        QCOMPARE(Punkt(2, 1, 0, M()), Rot);
        QCOMPARE(Punkt(2, 1, M(), M()), Rot);
        QCOMPARE(Punkt(2, 1, F(), M()), WeissFarbe);
        // From the other side the bar stops it too; the centre probe of the
        // limit cell still lies in the track.
        Merken();
        Symbol()->Ausleuchten(E(3, 1), 16, Gruen, 3, 1, 0);
        QCOMPARE(GeaenderteZellen(), (QSet<QPoint>{{2, 1}, {3, 1}}));
        QCOMPARE(Punkt(2, 1, M(), M()), Rot);

        Merken();
        Symbol()->Ausleuchten(E(1, 3), 16, Rot, 1, 3, 0);
        QCOMPARE(GeaenderteZellen(), (QSet<QPoint>{{1, 3}, {2, 3}}));
        QCOMPARE(Punkt(2, 3, M(), M()), Rot);
        Merken();
        Symbol()->Ausleuchten(E(3, 3), 16, Rot, 3, 3, 0);
        QCOMPARE(GeaenderteZellen(), (QSet<QPoint>{{3, 3}}));
    }

    // The background is white like the track interior, yet a fill through
    // an open track end next to an empty cell never reaches it; probes on
    // the background or on black fill nothing.
    void hintergrundBleibt_data() { groessen_data(); }
    void hintergrundBleibt()
    {
        QFETCH(int, groesse);
        clsElemente* allein = Setzen(24, 5, 5);
        Setzen(28, 8, 5);
        Setzen(31, 10, 2);
        Zeigen(groesse);
        QCOMPARE(Bild()->BackColor(), WeissFarbe);

        Symbol()->Ausleuchten(allein, 16, Rot, 5, 5, 0);
        QCOMPARE(GeaenderteZellen(), (QSet<QPoint>{{5, 5}}));
        QVERIFY(ZelleGefuellt(5, 5, Rot));
        QCOMPARE(Punkt(4, 5, F(), M()), WeissFarbe);
        QCOMPARE(Punkt(6, 5, 0, M()), WeissFarbe);
        Symbol()->Ausleuchten(allein, 1, Rot, 8, 5, 0);
        Symbol()->Ausleuchten(allein, 2, Rot, 10, 2, 0);
        QCOMPARE(GeaenderteZellen(), (QSet<QPoint>{{5, 5}, {8, 5}, {10, 2}}));
        QVERIFY(ZelleGefuellt(8, 5, Rot));
        QVERIFY(ZelleGefuellt(10, 2, Rot));

        Merken();
        Symbol()->Ausleuchten(allein, 16, Gruen, 1, 8, 0); // empty cell
        QCOMPARE(Bild()->Fuellen(5 * s() + 3, 5 * s() + M() - (s() == 21 ? 2 : 3), Gruen), QRect()); // outline
        QVERIFY(GeaenderteZellen().isEmpty());
    }

    // Curves meet straight tracks at the cell edges, so a section runs
    // round them; at a crossing the track on top parts the other one.
    void boegenUndKreuzung_data() { groessen_data(); }
    void boegenUndKreuzung()
    {
        QFETCH(int, groesse);
        Setzen(24, 1, 1);
        Setzen(31, 2, 1);
        Setzen(30, 2, 2);
        Setzen(24, 3, 2);
        Setzen(24, 4, 4);
        Setzen(25, 5, 4);
        Setzen(24, 6, 4);
        Setzen(26, 5, 3);
        Zeigen(groesse);

        Symbol()->Ausleuchten(E(1, 1), 16, Rot, 1, 1, 0);
        QCOMPARE(GeaenderteZellen(), (QSet<QPoint>{{1, 1}, {2, 1}, {2, 2}, {3, 2}}));
        for (QPoint z : {QPoint(1, 1), QPoint(2, 1), QPoint(2, 2), QPoint(3, 2)})
            QVERIFY(ZelleGefuellt(z.x(), z.y(), Rot));

        Merken();
        Symbol()->Ausleuchten(E(4, 4), 16, Gruen, 4, 4, 0);
        QCOMPARE(GeaenderteZellen(), (QSet<QPoint>{{4, 4}, {5, 4}}));
        QCOMPARE(Punkt(5, 4, 0, M()), Gruen);
        QCOMPARE(Punkt(5, 4, M(), M()), WeissFarbe);
        QCOMPARE(Punkt(5, 4, F(), M()), WeissFarbe);
        // The upright track runs over the crossing.
        Merken();
        Symbol()->Ausleuchten(E(5, 3), 16, Rot, 5, 3, 0);
        QCOMPARE(GeaenderteZellen(), (QSet<QPoint>{{5, 3}, {5, 4}}));
        QCOMPARE(Punkt(5, 4, M(), F()), Rot);
    }

    // The probe points: at 21 pixels, areas 5 with offset 1 in cell 3,2
    // fill from the pixels 64,52 and 82,52.
    void sondenpunkte()
    {
        Setzen(24, 2, 2);
        Setzen(4, 3, 2);
        Zeigen(21);
        QCOMPARE(Bild()->Point(64, 52), WeissFarbe);
        Symbol()->Ausleuchten(E(3, 2), 5, Rot, 3, 2, 1);
        QCOMPARE(Bild()->Point(64, 52), Rot);
        QCOMPARE(Bild()->Point(82, 52), Rot);
        QCOMPARE(Bild()->Point(3 * 21 + 10, 2 * 21 + 1), WeissFarbe);
    }

    // At 25 pixels the right and bottom probes lie in the next cell; the
    // cut tiles still join their tracks, and a cut box does not take a fill.
    void beschnitt25()
    {
        for (int x = 4; x <= 6; ++x)
            Setzen(24, x, 2);
        Setzen(26, 2, 5);
        Setzen(26, 2, 6);
        Setzen(24, 4, 4);
        Zeigen(25);
        for (int x = 1; x <= 3; ++x)
            Symbol()->SymbolZeichnen(Bild(), qint16(x), 4, qint16(123 + x), nullptr, false);
        Merken();

        Symbol()->Ausleuchten(E(4, 2), 4, Rot, 3, 2, 0); // pixel 3 of cell 4,2
        QCOMPARE(GeaenderteZellen(), (QSet<QPoint>{{4, 2}, {5, 2}, {6, 2}}));
        QCOMPARE(Bild()->Point(4 * 25 + 3, 2 * 25 + 14), Rot);
        Merken();
        Symbol()->Ausleuchten(E(2, 5), 2, Rot, 2, 4, 0); // pixel 3 of cell 2,5
        QCOMPARE(GeaenderteZellen(), (QSet<QPoint>{{2, 5}, {2, 6}}));

        Merken();
        Symbol()->Ausleuchten(E(4, 4), 16, Rot, 4, 4, 0);
        QCOMPARE(GeaenderteZellen(), (QSet<QPoint>{{4, 4}}));
        QCOMPARE(Bild()->Point(3 * 25 + 20, 4 * 25 + 12), WeissFarbe); // inside the box
    }

    void ohneBereicheUndVerborgen()
    {
        clsElemente* e = Setzen(24, 1, 1);
        Zeigen(21);
        clsTestBildAnzeige* fenster = clsTestBildAnzeige::Fabrik::Letzte;
        fenster->Neuzeichnungen.clear();
        Symbol()->Ausleuchten(e, 0, Rot, 1, 1, 0);
        QCOMPARE(Bild()->FillColor(), Rot);
        QCOMPARE(Bild()->ForeColor(), Rot);
        QCOMPARE(Bild()->DrawMode(), qint16(13));
        QCOMPARE(Bild()->FillStyle(), qint16(0));
        QCOMPARE(fenster->Neuzeichnungen.size(), 1);
        QVERIFY(GeaenderteZellen().isEmpty());

        m_gb->setVisible(false);
        Symbol()->Ausleuchten(e, 16, Gruen, 1, 1, 0);
        QCOMPARE(Bild()->FillColor(), Rot);
        QCOMPARE(fenster->Neuzeichnungen.size(), 1);
        QVERIFY(GeaenderteZellen().isEmpty());
        Symbol()->Ausleuchten(nullptr, 16, Gruen, 1, 1, 0);
    }

    // Filling with the colour a section has changes nothing; white gives
    // back the plain track; text in a track is painted over.
    void gleicheFarbeWeissUndText()
    {
        clsElemente* e = Setzen(24, 1, 1);
        Setzen(24, 2, 1);
        Zeigen(21);
        const QImage leer = Bild()->Bild().copy();
        Symbol()->Ausleuchten(e, 16, Rot, 1, 1, 0);
        Merken();
        Symbol()->Ausleuchten(e, 16, Rot, 1, 1, 0);
        QVERIFY(GeaenderteZellen().isEmpty());
        Symbol()->Ausleuchten(e, 16, WeissFarbe, 1, 1, 0);
        QCOMPARE(Bild()->Bild(), leer);

        Bild()->Text(2 * 21 + 2, 21 + 6, QStringLiteral("88"), 0x010101, false);
        int text = 0;
        for (int x = 0; x < 21; ++x)
            text += Bild()->Point(2 * 21 + x, 21 + 10) == 0x010101;
        QVERIFY(text > 0);
        Symbol()->Ausleuchten(e, 16, Rot, 1, 1, 0);
        for (int x = 0; x < 21; ++x)
            QCOMPARE(Bild()->Point(2 * 21 + x, 21 + 10), Rot);
    }
};

RALVENTO_TEST_MAIN(tst_Ausleuchten)
#include "tst_Ausleuchten.moc"
