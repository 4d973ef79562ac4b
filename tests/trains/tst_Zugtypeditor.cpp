// The type list "Zugarten" and the modal type editor "Zuggattungen"
// offscreen, with scripted dialogs: the rows (each type once), the 17 colours
// in both lists, a new type stored with its category and colours, a second
// type of a taken short code, an existing type opened (a bare category
// figure becomes the "T" form even on Abbrechen; its short code cannot be
// changed), an empty short code refused, a colour outside the 17 kept, and
// Edit with no rows.

#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestHauptfenster.h"

#include "trains/clsZugTyp.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugTypen.h"
#include "trains/ui/frmZugTypEdit.h"
#include "trains/ui/frmZugarten.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

class tst_Zugtypeditor : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsSkriptDialoge> dialoge;
    std::unique_ptr<clsTestHauptfenster> haupt;
    std::unique_ptr<clsTestAnwendung> app;

    clsZugverwaltung* Verwaltung() const { return (*app)->Zugverwaltung(); }
    colZugTypen* Typen() const { return Verwaltung()->ZugTypen(); }
    frmZugarten* Liste() const { return dynamic_cast<frmZugarten*>(Verwaltung()->Zugarten()); }
    static void Aufraeumen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Clicks a button of the type list that opens the type editor and runs
    // schritt while the editor is open; an editor the step leaves open is
    // cancelled. False when no editor opened.
    bool Editor(QToolButton* knopf, const std::function<void(frmZugTypEdit*)>& schritt)
    {
        bool offen = false;
        QTimer::singleShot(0, this, [this, schritt, &offen] {
            auto* f = dynamic_cast<frmZugTypEdit*>(Verwaltung()->ZugTypEditor());
            if (!f)
                return;
            offen = true;
            QVERIFY(f->isVisible());
            QVERIFY(f->isModal());
            schritt(f);
            if (Verwaltung()->ZugTypEditor() == f)
                f->cmdCancel->click();
        });
        knopf->click();
        // Nothing opened: the step must not run later.
        QCoreApplication::processEvents();
        Aufraeumen();
        return offen;
    }
    // Selects the row of a type in the list.
    void Waehlen(const QString& key) { Liste()->lvwZugtyp->setCurrentItem(Liste()->Zeile(key)); }
    // An entry picked by the user, by its text.
    static void Picken(QComboBox* liste, const QString& text)
    {
        const int eintrag = liste->findText(text);
        QVERIFY(eintrag >= 0);
        liste->setCurrentIndex(eintrag);
        Q_EMIT liste->activated(eintrag);
    }
    QStringList Zeilen() const
    {
        QStringList zeilen;
        for (int i = 0; i < Liste()->lvwZugtyp->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* z = Liste()->lvwZugtyp->topLevelItem(i);
            zeilen << z->text(0) + QLatin1Char('/') + z->text(1);
        }
        return zeilen;
    }
    static QStringList Eintraege(const QComboBox* liste)
    {
        QStringList e;
        for (int i = 0; i < liste->count(); ++i)
            e << liste->itemText(i) + QLatin1Char('=') + liste->itemData(i).toString();
        return e;
    }

private Q_SLOTS:
    void init()
    {
        dialoge = std::make_unique<clsSkriptDialoge>();
        haupt = std::make_unique<clsTestHauptfenster>();
        app = std::make_unique<clsTestAnwendung>();
        Verwaltung()->Basiszugarten();
        clsZugverwaltung::setZugartenFabrik([] { return static_cast<clsZugartenAnzeige*>(new frmZugarten); });
        clsZugverwaltung::setZugTypEditFabrik([] { return static_cast<clsZugTypEditAnzeige*>(new frmZugTypEdit); });
    }

    void cleanup()
    {
        app.reset();
        haupt.reset();
        dialoge.reset();
        clsZugverwaltung::setZugartenFabrik(nullptr);
        clsZugverwaltung::setZugTypEditFabrik(nullptr);
        Aufraeumen();
    }

    void liste()
    {
        // Every type in the collection's order with its category's name; a
        // bare figure names its category too and stays as it is.
        Verwaltung()->ShowZugGatt();
        frmZugarten* f = Liste();
        QVERIFY(f);
        QVERIFY(f->isVisible());
        QVERIFY(!f->isModal());
        QVERIFY(Verwaltung()->VisibleZugGatt());
        QCOMPARE(f->windowTitle(), QStringLiteral("Zugarten"));
        QVERIFY(f->lvwZugtyp->isHeaderHidden());
        QCOMPARE(f->lvwZugtyp->columnCount(), 2);
        QCOMPARE(f->lvwZugtyp->columnWidth(0), 30);
        QCOMPARE(Zeilen(), (QStringList{"D/Fernverkehr", "Dg/Güterfernverkehr", "E/Regionalverkehr",
                                        "Lz/Sonstige Fahrten", "N/Nahverkehr", "Ng/Güternahverkehr"}));
        QCOMPARE(f->GewaehlteZeile(), QStringLiteral("ZD"));
        QCOMPARE(Typen()->Item(QStringLiteral("ZN"))->Klasse(), QStringLiteral("3"));
        QVERIFY(f->cmdNew->isEnabled());
        QVERIFY(f->cmdEdit->isEnabled());
        QVERIFY(!f->cmdLoeschen->isEnabled());
        QCOMPARE(f->cmdClose->text(), QStringLiteral("Schließen"));
        QVERIFY(!f->cmdNew->icon().isNull());

        // Opened again: no row twice; a type added meanwhile at the end; a
        // category that names none leaves the column empty.
        Typen()->Add(QStringLiteral("X"), QStringLiteral("9"));
        Verwaltung()->ShowZugGatt();
        QCOMPARE(Liste(), f);
        QCOMPARE(Zeilen().size(), 7);
        QCOMPARE(Zeilen().last(), QStringLiteral("X/"));

        // Closed: gone, the main window has the focus.
        const int fokus = haupt->FokusAufrufe;
        f->cmdClose->click();
        QVERIFY(!Verwaltung()->Zugarten());
        QCOMPARE(haupt->FokusAufrufe, fokus + 1);
        Aufraeumen();
        Verwaltung()->ShowZugGatt();
        QVERIFY(Liste() != nullptr);
        QCOMPARE(Zeilen().size(), 7);
        QTest::keyClick(Liste(), Qt::Key_Escape);
        QVERIFY(!Verwaltung()->Zugarten());
    }

    void farben()
    {
        // Both lists hold the 17 colours, the background list with the light
        // blue before the dark one; black text on white is selected, the
        // black entry's text keeps its blanks. Each entry has a swatch of
        // its colour.
        Verwaltung()->ShowZugGatt();
        const QStringList text = {
            "Schwarz    =&H00000000&", "Weiß=&H00FFFFFF&",   "Rot=&H000000FF&",       "Blau=&H00FF0000&",
            "Dunkelblau=&H00800000&",  "Hellblau=&H00FF8080&", "Hellgrün=&H0080FF80&", "Grün=&H0000FF00&",
            "Dunkelgrün=&H00008000&",  "Türkis=&H00808000&",  "Gelb=&H0000FFFF&",      "Lila=&H00FF00FF&",
            "Violett=&H00800080&",     "Hellgrau=&H00C0C0C0&", "Dunkelgrau=&H00808080&", "Braun=&H00000080&",
            "Orange=&H000080FF&"};
        QStringList hintergrund = text;
        hintergrund.swapItemsAt(4, 5);
        QVERIFY(Editor(Liste()->cmdNew, [&](frmZugTypEdit* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Zuggattungen"));
            QCOMPARE(Eintraege(f->icmbTextFarbe), text);
            QCOMPARE(Eintraege(f->icmbHintergrund), hintergrund);
            QCOMPARE(f->icmbTextFarbe->currentIndex(), 0);
            QCOMPARE(f->icmbHintergrund->currentIndex(), 1);
            QCOMPARE(Eintraege(f->icbZugtyp),
                     (QStringList{"Fernverkehr=T1", "Regionalverkehr=T2", "Nahverkehr=T3", "Güterfernverkehr=T4",
                                  "Güternahverkehr=T5", "Sonstige Fahrten=T6"}));
            QCOMPARE(f->icbZugtyp->currentIndex(), 0);
            QVERIFY(f->txtZuggatt->text().isEmpty());
            QVERIFY(!f->txtZuggatt->isReadOnly());
            const QImage rot = f->icmbTextFarbe->itemIcon(2).pixmap(16, 12).toImage();
            QCOMPARE(QColor(rot.pixel(8, 6)), QColor(255, 0, 0));
            const QImage orange = f->icmbHintergrund->itemIcon(16).pixmap(16, 12).toImage();
            QCOMPARE(QColor(orange.pixel(8, 6)), QColor(255, 128, 0));
        }));
        QCOMPARE(Typen()->Count(), 6);
    }

    void neuerTyp()
    {
        // "IC", "Fernverkehr", white on red: stored with the "T" form and
        // both literals, in its sorted place, its row at the end of the list.
        Verwaltung()->ShowZugGatt();
        QVERIFY(Editor(Liste()->cmdNew, [](frmZugTypEdit* f) {
            QTest::keyClicks(f->txtZuggatt, QStringLiteral("IC"));
            Picken(f->icbZugtyp, QStringLiteral("Fernverkehr"));
            Picken(f->icmbTextFarbe, QStringLiteral("Weiß"));
            Picken(f->icmbHintergrund, QStringLiteral("Rot"));
            f->cmdOK->click();
        }));
        clsZugTyp* ic = Typen()->Item(QStringLiteral("ZIC"));
        QVERIFY(ic);
        QCOMPARE(ic->Kuerzel(), QStringLiteral("IC"));
        QCOMPARE(ic->Klasse(), QStringLiteral("T1"));
        QCOMPARE(ic->Textfarbe(), QStringLiteral("&H00FFFFFF&"));
        QCOMPARE(ic->Hintergrundfarbe(), QStringLiteral("&H000000FF&"));
        QCOMPARE(Typen()->Position(ic), 4);
        QCOMPARE(Zeilen().last(), QStringLiteral("IC/Fernverkehr"));
        QVERIFY(!Verwaltung()->ZugTypEditor());

        // A second "D", category left, colours left: "ZD01" with the
        // defaults, and a second row "D".
        QVERIFY(Editor(Liste()->cmdNew, [](frmZugTypEdit* f) {
            QTest::keyClicks(f->txtZuggatt, QStringLiteral("D"));
            Picken(f->icbZugtyp, QStringLiteral("Nahverkehr"));
            f->cmdOK->click();
        }));
        clsZugTyp* d = Typen()->Item(QStringLiteral("ZD01"));
        QVERIFY(d);
        QCOMPARE(d->Kuerzel(), QStringLiteral("D"));
        QCOMPARE(d->Klasse(), QStringLiteral("T3"));
        QCOMPARE(d->Textfarbe(), QStringLiteral("&H00000000&"));
        QCOMPARE(d->Hintergrundfarbe(), QStringLiteral("&H00FFFFFF&"));
        QCOMPARE(Zeilen().size(), 8);
        QCOMPARE(Zeilen().last(), QStringLiteral("D/Nahverkehr"));
        QCOMPARE(Liste()->lvwZugtyp->topLevelItem(7)->data(0, Qt::UserRole).toString(), QStringLiteral("ZD01"));
        QCOMPARE(dialoge->Anfragen.size(), 0);
    }

    void leeresKuerzel()
    {
        // OK without a short code: the message, the editor stays; then
        // Abbrechen makes nothing.
        Verwaltung()->ShowZugGatt();
        QVERIFY(Editor(Liste()->cmdNew, [this](frmZugTypEdit* f) {
            f->cmdOK->click();
            QCOMPARE(dialoge->Meldungen(), QStringList{"Bitte eine Zuggattung eintragen!"});
            QCOMPARE(dialoge->Anfragen.last().symbol, clsDialoge::Information);
            QCOMPARE(Verwaltung()->ZugTypEditor(), f);
            QVERIFY(f->isVisible());
        }));
        QCOMPARE(Typen()->Count(), 6);
        QCOMPARE(Zeilen().size(), 6);
    }

    void bestehenderTyp()
    {
        // "N" ("3"): shown as "Nahverkehr", its short code read-only; after
        // Abbrechen (button, close box, Escape) it is "T3" and nothing else
        // changed, row included.
        Verwaltung()->ShowZugGatt();
        clsZugTyp* n = Typen()->Item(QStringLiteral("ZN"));
        for (int weg = 0; weg < 3; ++weg) {
            Waehlen(QStringLiteral("ZN"));
            QVERIFY(Editor(Liste()->cmdEdit, [weg](frmZugTypEdit* f) {
                QCOMPARE(f->icbZugtyp->currentText(), QStringLiteral("Nahverkehr"));
                QCOMPARE(f->txtZuggatt->text(), QStringLiteral("N"));
                QVERIFY(f->txtZuggatt->isReadOnly());
                QCOMPARE(f->icmbTextFarbe->currentIndex(), 0);
                QCOMPARE(f->icmbHintergrund->currentIndex(), 1);
                Picken(f->icbZugtyp, QStringLiteral("Fernverkehr"));
                Picken(f->icmbHintergrund, QStringLiteral("Gelb"));
                if (weg == 0)
                    f->cmdCancel->click();
                else if (weg == 1)
                    f->close();
                else
                    QTest::keyClick(f, Qt::Key_Escape);
            }));
            QCOMPARE(n->Klasse(), QStringLiteral("T3"));
            QCOMPARE(n->Hintergrundfarbe(), QStringLiteral("&H00FFFFFF&"));
            QCOMPARE(Liste()->Zeile(QStringLiteral("ZN"))->text(1), QStringLiteral("Nahverkehr"));
        }

        // OK: category and colour stored, the row follows; key and short
        // code stay.
        Waehlen(QStringLiteral("ZN"));
        QVERIFY(Editor(Liste()->cmdEdit, [](frmZugTypEdit* f) {
            Picken(f->icbZugtyp, QStringLiteral("Regionalverkehr"));
            Picken(f->icmbTextFarbe, QStringLiteral("Lila"));
            f->cmdOK->click();
        }));
        QCOMPARE(n->Klasse(), QStringLiteral("T2"));
        QCOMPARE(n->Textfarbe(), QStringLiteral("&H00FF00FF&"));
        QCOMPARE(n->Hintergrundfarbe(), QStringLiteral("&H00FFFFFF&"));
        QCOMPARE(n->Key(), QStringLiteral("ZN"));
        QCOMPARE(n->Kuerzel(), QStringLiteral("N"));
        QCOMPARE(Liste()->Zeile(QStringLiteral("ZN"))->text(0), QStringLiteral("N"));
        QCOMPARE(Liste()->Zeile(QStringLiteral("ZN"))->text(1), QStringLiteral("Regionalverkehr"));
        QCOMPARE(Zeilen().size(), 6);

        // Opened again: its colours selected.
        Waehlen(QStringLiteral("ZN"));
        QVERIFY(Editor(Liste()->cmdEdit, [](frmZugTypEdit* f) {
            QCOMPARE(f->icmbTextFarbe->currentText(), QStringLiteral("Lila"));
            QCOMPARE(f->icbZugtyp->currentText(), QStringLiteral("Regionalverkehr"));
        }));
    }

    void fremdeFarbe()
    {
        // A colour that is none of the 17 leaves the list at its first
        // choice and stays through an OK; one picked is stored. A literal
        // with small figures selects its entry.
        clsZugTyp* d = Typen()->Item(QStringLiteral("ZD"));
        d->setTextfarbe(QStringLiteral("&H00123456&"));
        d->setHintergrundfarbe(QStringLiteral("&H00ABCDEF&"));
        Verwaltung()->ShowZugGatt();
        Waehlen(QStringLiteral("ZD"));
        QVERIFY(Editor(Liste()->cmdEdit, [](frmZugTypEdit* f) {
            QCOMPARE(f->icmbTextFarbe->currentIndex(), 0);
            QCOMPARE(f->icmbHintergrund->currentIndex(), 1);
            f->cmdOK->click();
        }));
        QCOMPARE(d->Textfarbe(), QStringLiteral("&H00123456&"));
        QCOMPARE(d->Hintergrundfarbe(), QStringLiteral("&H00ABCDEF&"));
        QCOMPARE(d->Klasse(), QStringLiteral("T1"));

        Waehlen(QStringLiteral("ZD"));
        QVERIFY(Editor(Liste()->cmdEdit, [](frmZugTypEdit* f) {
            Picken(f->icmbTextFarbe, QStringLiteral("Gelb"));
            f->cmdOK->click();
        }));
        QCOMPARE(d->Textfarbe(), QStringLiteral("&H0000FFFF&"));
        QCOMPARE(d->Hintergrundfarbe(), QStringLiteral("&H00ABCDEF&"));

        d->setHintergrundfarbe(QStringLiteral("&h000000ff&"));
        Waehlen(QStringLiteral("ZD"));
        QVERIFY(Editor(Liste()->cmdEdit, [](frmZugTypEdit* f) {
            QCOMPARE(f->icmbHintergrund->currentText(), QStringLiteral("Rot"));
        }));
    }

    void abbrechenDannNeu()
    {
        // Editing, Abbrechen, then New and OK: a new type; the first keeps
        // its colours, category and row.
        Verwaltung()->ShowZugGatt();
        clsZugTyp* e = Typen()->Item(QStringLiteral("ZE"));
        Waehlen(QStringLiteral("ZE"));
        QVERIFY(Editor(Liste()->cmdEdit, [](frmZugTypEdit* f) {
            Picken(f->icmbTextFarbe, QStringLiteral("Rot"));
            Picken(f->icbZugtyp, QStringLiteral("Sonstige Fahrten"));
            f->cmdCancel->click();
        }));
        QVERIFY(Editor(Liste()->cmdNew, [](frmZugTypEdit* f) {
            QVERIFY(!f->txtZuggatt->isReadOnly());
            QTest::keyClicks(f->txtZuggatt, QStringLiteral("RE"));
            f->cmdOK->click();
        }));
        QCOMPARE(e->Textfarbe(), QStringLiteral("&H00000000&"));
        QCOMPARE(e->Klasse(), QStringLiteral("T2"));
        QCOMPARE(Liste()->Zeile(QStringLiteral("ZE"))->text(1), QStringLiteral("Regionalverkehr"));
        QVERIFY(Typen()->Item(QStringLiteral("ZRE")));
        QCOMPARE(Typen()->Item(QStringLiteral("ZRE"))->Klasse(), QStringLiteral("T1"));
        QCOMPARE(Zeilen().last(), QStringLiteral("RE/Fernverkehr"));
    }

    void bearbeitenOhneZeilen()
    {
        // Edit with no rows opens nothing.
        Verwaltung()->setZugTypen(std::make_unique<colZugTypen>());
        Verwaltung()->ShowZugGatt();
        QCOMPARE(Liste()->Zeilen(), 0);
        QVERIFY(!Editor(Liste()->cmdEdit, [](frmZugTypEdit*) {}));
        QVERIFY(!Verwaltung()->ZugTypEditor());
        // Without the list, neither.
        Liste()->cmdClose->click();
        Verwaltung()->EditZugTyp();
        QVERIFY(!Verwaltung()->ZugTypEditor());
    }
};

RALVENTO_TEST_MAIN(tst_Zugtypeditor)
#include "tst_Zugtypeditor.moc"
