// How a diagram shows itself: the window's place and size, the routes it
// draws again in operation (each route once per display), the occupancy
// display that follows the operating modes, the inverted frames over the
// picture, the cell size, and a window that closes and comes back.
#include "Testumgebung.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/colFensterPositionen.h"
#include "app/modVantrel.h"
#include "automation/clsBlockpruefung.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "clsTestAnwendung.h"
#include "clsTestAnzeige.h"
#include "clsTestBildAnzeige.h"
#include "clsTestDienste.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsTextfeld.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"
#include "editor/clsPastCopy.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/colFsSchritte.h"

namespace {
constexpr qint32 Weiss = 0xFFFFFF;
constexpr qint32 Ueberwachung = 0x3EFFFF;
constexpr qint32 Belegt = 0x0000FF;
constexpr int Twips = 15;
}

class tst_Anzeige : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsTestAnwendung> m_app;
    clsGleisbild* m_gb = nullptr;
    QStringList m_protokoll;

    clsElemente* Setzen(clsGleisbild* gb, qint16 typ, qint16 x, qint16 y)
    {
        QString key = colElemente::Schluessel(x, y);
        return gb->Elemente()->Add(key, typ, x, y, gb);
    }
    clsElemente* Zelle(int x, int y) const { return m_gb->Elemente()->Item(colElemente::Schluessel(x, y)); }
    clsTestRoute* Route(const QString& key, const QList<clsGleisbild*>& schritte)
    {
        auto route = std::make_unique<clsTestRoute>();
        route->setKey(key);
        route->Protokoll = &m_protokoll;
        for (int i = 0; i < schritte.size(); ++i)
            route->FsSchritte()->Add(nullptr, schritte.at(i), QString::number(i));
        return static_cast<clsTestRoute*>((*m_app)->Fahrstrassen()->Fahrstrassenliste()->Add(std::move(route), key));
    }
    qint32 Mitte(clsZeichenflaeche* bild, int x, int y) const { return bild->Point(x * 21 + 10, y * 21 + 10); }

private Q_SLOTS:
    void init()
    {
        modVantrel::RasterX = modVantrel::RasterY = 21;
        m_app = std::make_unique<clsTestAnwendung>();
        DiensteEinsetzen(*m_app, &m_protokoll);
        // Settings go to the store of the test run: start from the defaults.
        (*m_app)->Settings()->setAutosize(false);
        (*m_app)->Settings()->setFensterPositionen(std::make_unique<colFensterPositionen>());
        m_gb = m_app->NeuesGleisbild();
    }
    void cleanup()
    {
        m_app.reset();
        m_protokoll.clear();
        modVantrel::RasterX = modVantrel::RasterY = 21;
    }

    void gespeicherterOrt()
    {
        clsTestAnzeige::Fabrik fabrik;
        Setzen(m_gb, 24, 2, 2);
        (*m_app)->Settings()->FensterPositionen()->Add(m_gb->Key(), 1500, 6000, 4500, 750);
        m_gb->Anzeigen();
        clsTestAnzeige* f = clsTestAnzeige::Fabrik::Letzte;
        QCOMPARE(f->Lagen.value(0), QRect(1500, 750, 6000, 4500));
        QCOMPARE(f->ParentClass, m_gb);
        QCOMPARE(f->TitelText, m_gb->Caption());
        QVERIFY(m_gb->Visible());
        QCOMPARE(f->Gezeigt, 1);
        QCOMPARE(f->Vorne, 1);
    }

    // The window widens to the largest used column and heightens to the
    // largest row (plus two rows), and only as they grow.
    void fensterWaechstMitDemRaster()
    {
        clsTestAnzeige::Fabrik fabrik;
        Setzen(m_gb, 24, 30, 2);
        Setzen(m_gb, 24, 2, 19);
        m_gb->Anzeigen();
        clsTestAnzeige* f = clsTestAnzeige::Fabrik::Letzte;
        QCOMPARE(f->Ort.width(), 31 * 21 * Twips);
        QCOMPARE(f->Ort.height(), 22 * 21 * Twips);
        QCOMPARE(f->Bildgroesse, QSize(31 * 21, 20 * 21));
        // Shown again, with the maxima known: the window keeps a smaller size.
        f->Ort = QRect(0, 0, 3000, 2000);
        m_gb->Anzeigen();
        QCOMPARE(f->Ort, QRect(0, 0, 3000, 2000));
    }

    void hoheFensterBleiben()
    {
        clsTestAnzeige::Fabrik fabrik;
        m_gb->Form();
        clsTestAnzeige* f = clsTestAnzeige::Fabrik::Letzte;
        f->Ort = QRect(0, 0, 20000, 22 * 21 * Twips);
        Setzen(m_gb, 24, 2, 19);
        m_gb->Anzeigen();
        QCOMPARE(f->Ort.height(), 22 * 21 * Twips);
    }

    void autosize_data()
    {
        QTest::addColumn<QPoint>("zelle");
        QTest::addColumn<bool>("angepasst");
        QTest::newRow("Spalte und Zeile") << QPoint(10, 5) << true;
        QTest::newRow("nur Zeile 0") << QPoint(10, 0) << false;
        QTest::newRow("nur Spalte 0") << QPoint(0, 5) << false;
    }
    void autosize()
    {
        QFETCH(QPoint, zelle);
        QFETCH(bool, angepasst);
        clsTestAnzeige::Fabrik fabrik;
        (*m_app)->Settings()->setAutosize(true);
        m_gb->Form();
        clsTestAnzeige* f = clsTestAnzeige::Fabrik::Letzte;
        f->Ort = QRect(300, 150, 40000, 40000);
        Setzen(m_gb, 24, qint16(zelle.x()), qint16(zelle.y()));
        m_gb->Anzeigen();
        if (angepasst)
            QCOMPARE(f->Ort, QRect(300, 150, 12 * 21 * Twips + 120, 7 * 21 * Twips + 480));
        else
            QCOMPARE(f->Ort.size(), QSize(40000, 40000));
    }

    // In operation each route that has a step on the diagram is drawn again
    // once per display, however many of its steps lie there; routes that
    // lie elsewhere and the editing modes draw nothing.
    void routenEinmalJeAnzeige()
    {
        clsTestAnzeige::Fabrik fabrik;
        clsGleisbild* anderes = m_app->NeuesGleisbild(1215304013, QStringLiteral("Gleisbild2"));
        Route(QStringLiteral("A"), {m_gb, m_gb, anderes, m_gb});
        Route(QStringLiteral("B"), {anderes, anderes});
        Route(QStringLiteral("C"), {});

        m_gb->Anzeigen();
        QVERIFY(!m_protokoll.join(QLatin1Char('|')).contains(QStringLiteral("Eintragen")));

        (*m_app)->setModus(11);
        m_protokoll.clear();
        m_gb->Anzeigen();
        QCOMPARE(m_protokoll.filter(QStringLiteral("Eintragen")), QStringList{"Eintragen A 1 0"});
        m_protokoll.clear();
        m_gb->Anzeigen();
        QCOMPARE(m_protokoll.filter(QStringLiteral("Eintragen")), QStringList{"Eintragen A 1 0"});
    }

    // Switching to an operating mode lights the boxes and the section
    // contacts of every shown diagram; switching back paints them white and
    // drops the boxes' block records.
    void belegungFolgtDemModus()
    {
        clsTestBildAnzeige::Fabrik fabrik(420, 315);
        clsElemente* gleis = Setzen(m_gb, 24, 3, 3);
        gleis->setMitKontakt(true);
        clsKontakt* kontakt = gleis->Kontakt();
        kontakt->setKontaktTyp(1);
        kontakt->setModul(1);
        kontakt->setKontaktNr(5);
        clsElemente* taster = Setzen(m_gb, 24, 5, 3); // a momentary contact paints nothing
        taster->setMitKontakt(true);
        taster->Kontakt()->setModul(1);
        taster->Kontakt()->setKontaktNr(6);
        clsElemente* box = Setzen(m_gb, 124, 2, 6);
        m_gb->Anzeigen();
        clsZeichenflaeche* bild = clsTestBildAnzeige::Fabrik::Letzte->picGleise();
        QCOMPARE(Mitte(bild, 3, 3), Weiss);

        m_protokoll.clear();
        (*m_app)->setModus(11);
        QCOMPARE(Mitte(bild, 3, 3), Ueberwachung);
        QCOMPARE(Mitte(bild, 5, 3), Weiss);
        QCOMPARE(Mitte(bild, 2, 6), Ueberwachung);
        QVERIFY(m_protokoll.contains(QStringLiteral("RichtungsKontrolle ") + box->VollerKey()));
        kontakt->setBelegt(true);
        QCOMPARE(Mitte(bild, 3, 3), Belegt);

        box->ZugBox()->BlockLO()->setRichungOK(true);
        (*m_app)->setModus(12); // from one operating mode to another: still lit
        QCOMPARE(Mitte(bild, 3, 3), Belegt);
        QVERIFY(box->ZugBox()->BlockLO()->RichungOK());

        (*m_app)->setModus(1);
        QCOMPARE(Mitte(bild, 3, 3), Weiss);
        QCOMPARE(Mitte(bild, 2, 6), Weiss);
        QVERIFY(!box->ZugBox()->BlockLO()->RichungOK()); // a new, empty record

        // A diagram shown in operation lights at once.
        (*m_app)->setModus(13);
        (*m_app)->setModus(10);
        QCOMPARE(Mitte(bild, 3, 3), Weiss);
        (*m_app)->setModus(11);
        clsGleisbildAnzeige* alt = m_gb->FormVorhanden();
        m_gb->FormFreigeben(alt);
        delete alt;
        m_gb->Anzeigen();
        bild = clsTestBildAnzeige::Fabrik::Letzte->picGleise();
        QCOMPARE(Mitte(bild, 3, 3), Belegt);
        QCOMPARE(Mitte(bild, 2, 6), Ueberwachung);
    }

    // The marking frame lies over the picture: drawing the diagram again
    // neither loses it nor leaves it behind when it goes, also across a new
    // window; two frames invert their common pixels twice.
    void invertierteRahmen()
    {
        clsTestBildAnzeige::Fabrik fabrik(420, 315);
        Setzen(m_gb, 24, 2, 3);
        Setzen(m_gb, 26, 4, 4);
        m_gb->Anzeigen();
        clsZeichenflaeche* bild = clsTestBildAnzeige::Fabrik::Letzte->picGleise();
        const QImage ohne = bild->Zeigebild(m_gb->InvertierteRahmenPixel());
        clsPastCopy* pc = (*m_app)->PastCopy();

        pc->Markieren(true, 2, 3, 5, 4, m_gb);
        QCOMPARE(m_gb->InvertierteRahmen(), QList<QRect>{QRect(2, 3, 4, 2)});
        QImage mit = bild->Zeigebild(m_gb->InvertierteRahmenPixel());
        QVERIFY(mit != ohne);
        // The corners and an edge pixel are inverted, the inside is not.
        const QColor eckeVorher = ohne.pixelColor(42, 63), eckeJetzt = mit.pixelColor(42, 63);
        QCOMPARE(eckeJetzt.red(), 255 - eckeVorher.red());
        QCOMPARE(mit.pixelColor(125, 104).red(), 255 - ohne.pixelColor(125, 104).red());
        QCOMPARE(mit.pixel(60, 70), ohne.pixel(60, 70));

        m_gb->Anzeigen(); // a full redraw keeps the live frame
        QCOMPARE(bild->Zeigebild(m_gb->InvertierteRahmenPixel()), mit);

        // A new window shows the frame too, and erasing it leaves nothing.
        clsGleisbildAnzeige* alt = m_gb->FormVorhanden();
        m_gb->FormFreigeben(alt);
        delete alt;
        m_gb->Anzeigen();
        bild = clsTestBildAnzeige::Fabrik::Letzte->picGleise();
        QCOMPARE(bild->Zeigebild(m_gb->InvertierteRahmenPixel()), mit);
        pc->Markieren(false, 0, 0, 0, 0, nullptr);
        QVERIFY(m_gb->InvertierteRahmen().isEmpty());
        QCOMPARE(bild->Zeigebild(m_gb->InvertierteRahmenPixel()), ohne);

        // Two frames sharing an edge pixel: it is inverted twice.
        m_gb->RahmenUmschalten(QRect(1, 1, 2, 2));
        m_gb->RahmenUmschalten(QRect(2, 2, 2, 2));
        const QImage zwei = bild->Zeigebild(m_gb->InvertierteRahmenPixel());
        QCOMPARE(zwei.pixel(62, 42), ohne.pixel(62, 42)); // on both outlines
        QVERIFY(zwei.pixel(42, 42) != ohne.pixel(42, 42));
        QVERIFY(zwei.pixel(42, 21) != ohne.pixel(42, 21));
        m_gb->RahmenUmschalten(QRect(1, 1, 2, 2));
        m_gb->RahmenUmschalten(QRect(2, 2, 2, 2));
        QCOMPARE(bild->Zeigebild(m_gb->InvertierteRahmenPixel()), ohne);
    }

    // A new cell size redraws the shown diagrams at that size (the picture
    // follows), leaves hidden ones alone, and moves the inverted frames
    // with the cells.
    void rastermass()
    {
        clsTestAnzeige::Fabrik fabrik;
        Setzen(m_gb, 24, 6, 4);
        m_gb->Anzeigen();
        clsTestAnzeige* f = clsTestAnzeige::Fabrik::Letzte;
        clsGleisbild* versteckt = m_app->NeuesGleisbild(1215304013, QStringLiteral("Gleisbild2"));
        versteckt->Form();
        clsTestAnzeige* fv = clsTestAnzeige::Fabrik::Letzte;
        m_gb->RahmenUmschalten(QRect(1, 1, 1, 1));

        (*m_app)->setRastermass(29);
        QCOMPARE(modVantrel::RasterX, 29);
        QCOMPARE(f->Bildgroesse, QSize(7 * 29, 5 * 29));
        QCOMPARE(f->Gezeigt, 2);
        QCOMPARE(fv->Gezeigt, 0);
        QCOMPARE(m_gb->InvertierteRahmenPixel(), QList<QRect>{QRect(29, 29, 29, 29)});
    }

    // Closing the window: the diagram counts as hidden, and the next display
    // makes a new window with new labels for the text fields.
    void fensterSchliessen()
    {
        clsTestAnzeige::Fabrik fabrik;
        clsElemente* text = Setzen(m_gb, 328, 2, 2);
        text->Textfeld()->setCaption(QStringLiteral("Süd"));
        m_gb->Anzeigen();
        clsTestAnzeige* alt = clsTestAnzeige::Fabrik::Letzte;
        QCOMPARE(alt->Labels.size(), 1);

        m_gb->FormFreigeben(alt);
        QVERIFY(!m_gb->Visible());
        QVERIFY(!m_gb->FormVorhanden());
        QCOMPARE(text->Textfeld()->LabelIndex(), qint16(0));
        delete alt;

        m_gb->Anzeigen();
        clsTestAnzeige* neu = clsTestAnzeige::Fabrik::Letzte;
        QCOMPARE(neu->Labels.size(), 1);
        QCOMPARE(neu->Labels.first().text, QStringLiteral("Süd"));
        QCOMPARE(neu->Labels.first().rechteck, QRect(42, 42, 21, 21));
        QVERIFY(m_gb->Visible());
    }
};

RALVENTO_TEST_MAIN(tst_Anzeige)
#include "tst_Anzeige.moc"
