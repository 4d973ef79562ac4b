// The diagram collection (keys, captions, identity numbers, project-tree
// nodes) and the text-field labels a diagram shows through its window.
#include "Testumgebung.h"

#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestAnzeige.h"
#include "clsTestProjektbaum.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsTextfeld.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"

class tst_Gleisbilder : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsTestAnwendung> m_app;

    // The key comes from the cell, so an element at x 7, y 2 is later found and removed as
    // "E007002".
    clsElemente* Setzen(clsGleisbild* gb, qint16 typ, qint16 x, qint16 y)
    {
        QString key = colElemente::Schluessel(x, y);
        return gb->Elemente()->Add(key, typ, x, y, gb);
    }

private Q_SLOTS:
    void init() { m_app = std::make_unique<clsTestAnwendung>(); }
    void cleanup()
    {
        m_app.reset();
        clsUhr::Freigeben();
        // textfeldLabel leaves the cell size at 29; without this reset, later tests that expect
        // pixels in steps of 21 would fail.
        modVantrel::RasterX = modVantrel::RasterY = 21;
    }

    void gleisbilderEntstehenBeimErstenLesen()
    {
        colGleisbilder* g = (*m_app)->Gleisbilder();
        QVERIFY(g);
        QCOMPARE((*m_app)->Gleisbilder(), g);
    }

    void neueGleisbilderInEinerSekunde()
    {
        clsTestProjektbaum baum;
        // The clock is set by hand because the identity number is built from it: month 3, time
        // 07:08:09 and day 05 give 307080905.
        clsUhr::Stellen(QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9)));
        colGleisbilder* g = (*m_app)->Gleisbilder();
        QString k1, k2;
        clsGleisbild* a = g->Add(k1, false);
        clsGleisbild* b = g->Add(k2, false);
        // Add fills an empty key passed by reference with a running "GB" number. The diagram's own
        // key is another one, "GB" plus the identity number, and that is the key Item and the tree
        // nodes go by.
        QCOMPARE(k1, QStringLiteral("GB1"));
        QCOMPARE(k2, QStringLiteral("GB2"));
        QCOMPARE(a->Caption(), QStringLiteral("Gleisbild1"));
        QCOMPARE(b->Caption(), QStringLiteral("Gleisbild2"));
        QCOMPARE(a->IDNummer(), 307080905);
        QVERIFY(b->IDNummer() != a->IDNummer()); // made in the same second
        QCOMPARE(a->Key(), QStringLiteral("GB307080905"));
        QCOMPARE(g->Item(a->Key()), a);
        QCOMPARE(g->Item(b->Key()), b);
        QCOMPARE(baum.Knoten_.value(a->Key()).eltern, QStringLiteral("Gleisbild"));
        QCOMPARE(baum.Knoten_.value(b->Key()).text, QStringLiteral("Gleisbild2"));

        // A key given: the counter stays, the caption takes its value.
        QString gegeben = QStringLiteral("X");
        QCOMPARE(g->Add(gegeben, false)->Caption(), QStringLiteral("Gleisbild2"));
        QCOMPARE(gegeben, QStringLiteral("X"));
    }

    void systemGleisbild()
    {
        clsTestProjektbaum baum;
        auto system = std::make_unique<clsGleisbild>();
        system->setKey(QStringLiteral("System"));
        system->setCaption(QStringLiteral("System"));
        QString key = QStringLiteral("System");
        // The ready-made diagram moves into the collection, so only the returned pointer may be
        // used from here on. Unlike the diagrams made by Add itself, this one gets no tree node,
        // and saving it returns false.
        clsGleisbild* gb = (*m_app)->Gleisbilder()->Add(key, false, std::move(system));
        QCOMPARE((*m_app)->Gleisbilder()->Item("System"), gb);
        QVERIFY(baum.Knoten_.isEmpty());
        QVERIFY(!gb->Speichern(QStringLiteral("/tmp/nie.rgx")));
    }

    void captionBenenntKnotenUm()
    {
        clsTestProjektbaum baum;
        clsTestAnzeige::Fabrik fabrik;
        auto ohneKey = std::make_unique<clsGleisbild>();
        // With no key there is no node to rename, and setting a caption must not open a window
        // either.
        ohneKey->setCaption(QStringLiteral("Nord"));
        QVERIFY(baum.Knoten_.isEmpty() && !ohneKey->FormVorhanden());

        clsGleisbild* gb = m_app->NeuesGleisbild(1215304030, QStringLiteral("Nord"));
        // The window has to exist before the rename, otherwise there would be no title to follow
        // the new caption.
        gb->Anzeigen();
        gb->setCaption(QStringLiteral("Süd"));
        QCOMPARE(baum.Knoten_.value(gb->Key()).text, QStringLiteral("Süd"));
        QCOMPARE(clsTestAnzeige::Fabrik::Letzte->TitelText, QStringLiteral("Süd"));
    }

    void groesstesFeldWaechstNur()
    {
        clsGleisbild* gb = m_app->NeuesGleisbild();
        Setzen(gb, 24, 7, 2);
        Setzen(gb, 24, 3, 9);
        gb->Anzeigen();
        QCOMPARE(gb->maxX(), 7);
        QCOMPARE(gb->maxY(), 9);
        gb->Elemente()->Remove("E007002");
        gb->Anzeigen();
        // The element left over stands at x 3, yet the maximum stays 7 even after the diagram is
        // shown again.
        QCOMPARE(gb->maxX(), 7);
    }

    void textfeldBreite_data()
    {
        QTest::addColumn<QList<int>>("erweiterungen"); // columns right of the field holding a 329
        QTest::addColumn<int>("zellen");
        QTest::newRow("keine") << QList<int>{} << 1;
        QTest::newRow("drei") << QList<int>{1, 2, 3} << 4;
        // The label ends at the first gap: column 1 counts, column 2 is empty, so column 3 is not
        // reached and the width is 2 cells.
        QTest::newRow("Luecke") << QList<int>{1, 3} << 2;
        QList<int> viele;
        for (int i = 1; i <= 21; ++i)
            viele << i;
        // The width is capped: 21 extensions plus the field would be 22 cells, but the label stops
        // at 21.
        QTest::newRow("einundzwanzig") << viele << 21;
    }
    void textfeldBreite()
    {
        QFETCH(QList<int>, erweiterungen);
        QFETCH(int, zellen);
        clsTestAnzeige::Fabrik fabrik;
        clsGleisbild* gb = m_app->NeuesGleisbild();
        clsTextfeld* t = Setzen(gb, 328, 2, 3)->Textfeld();
        for (int dx : erweiterungen)
            Setzen(gb, 329, qint16(2 + dx), 3);
        // The extensions are placed beforehand because the label is measured when the caption is
        // set. This call also brings up the window, without any Anzeigen.
        t->setCaption(QStringLiteral("Nordkopf"));
        clsTestAnzeige* fenster = clsTestAnzeige::Fabrik::Letzte;
        QVERIFY(fenster);
        QCOMPARE(t->LabelIndex(), qint16(1));
        const clsTestAnzeige::Label label = fenster->Labels.value(1);
        // For the row "drei" this is x 42, y 63, width 4 * 21 = 84 and height 21.
        QCOMPARE(label.rechteck, QRect(2 * 21, 3 * 21, zellen * 21, 21));
        QCOMPARE(label.text, QStringLiteral("Nordkopf"));
        QVERIFY(label.gezeigt);
    }

    void textfeldLabel()
    {
        clsTestAnzeige::Fabrik fabrik;
        clsGleisbild* gb = m_app->NeuesGleisbild();
        clsTextfeld* ohne = Setzen(gb, 328, 1, 1)->Textfeld();
        QCOMPARE(ohne->LabelIndex(), qint16(0)); // no caption set: no label
        QVERIFY(!gb->FormVorhanden());

        clsTextfeld* a = Setzen(gb, 328, 1, 2)->Textfeld();
        clsTextfeld* b = Setzen(gb, 328, 1, 3)->Textfeld();
        a->setCaption(QStringLiteral("A"));
        b->setCaption(QStringLiteral("B"));
        clsTestAnzeige* fenster = clsTestAnzeige::Fabrik::Letzte;
        QVERIFY(a->LabelIndex() != b->LabelIndex());

        // Colours and frame show at the next caption; an extension widens the
        // label, the left edge stays, also after the cell size changed.
        a->setRahmen(true);
        a->setHintergrundfarbe(0x00FF00);
        a->setTextfarbe(0x0000FF);
        // The setters only store their values; the label already shown stays as it was until the
        // next setCaption.
        QVERIFY(!fenster->Labels.value(a->LabelIndex()).rahmen);
        Setzen(gb, 329, 2, 2);
        modVantrel::RasterX = modVantrel::RasterY = 29;
        a->setCaption(QStringLiteral("A"));
        const clsTestAnzeige::Label la = fenster->Labels.value(a->LabelIndex());
        QVERIFY(la.rahmen);
        QCOMPARE(la.hintergrund, 0x00FF00);
        QCOMPARE(la.textfarbe, 0x0000FF);
        // Only the width is worked out with the new cell size, 2 * 29 = 58; left 21, top 42 and
        // height 21 are kept from when the label was made.
        QCOMPARE(la.rechteck, QRect(21, 2 * 21, 2 * 29, 21));

        gb->Elemente()->Remove("E001001"); // never made a label: removes none
        QCOMPARE(fenster->Labels.size(), 2);
        gb->Elemente()->Remove("E001002");
        // Comparing the keys and not just the count proves that the label of b is the one that
        // survived.
        QCOMPARE(fenster->Labels.keys(), QList<qint16>{b->LabelIndex()});
    }

    void textfeldOhneFenster()
    {
        // No window factory is set up here, so the caption finds no window and the label index
        // stays 0. The rectangle is still worked out from the cells: 84, 105, 42, 21.
        clsGleisbild* gb = m_app->NeuesGleisbild();
        clsTextfeld* t = Setzen(gb, 328, 4, 5)->Textfeld();
        Setzen(gb, 329, 5, 5);
        t->setCaption(QStringLiteral("ohne"));
        QCOMPARE(t->LabelIndex(), qint16(0));
        QCOMPARE(t->LabelRechteck(), QRect(4 * 21, 5 * 21, 2 * 21, 21));
    }
};

// The class carries Q_OBJECT inside a .cpp file, so the moc output has to be included after it.
RALVENTO_TEST_MAIN(tst_Gleisbilder)
#include "tst_Gleisbilder.moc"
