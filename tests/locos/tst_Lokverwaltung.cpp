// The locomotive list "Lokverwaltung" as a real tool window of the main
// window (offscreen): its columns and buttons, the order by address (also
// beyond 9999) and by running number from the headers, always ascending,
// opening from the menu, the toolbar and the project tree, refreshing while
// open, its place kept in the settings (also over a restart), the buttons and
// the double click on a row, and deleting a locomotive after the question.

#include "Testumgebung.h"
#include "tests/locos/LokFensterTestbett.h"

#include "locos/clsLoksteuerung.h"
#include "locos/ui/clsLokZeile.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

namespace {
// A manager that notes which locomotive's throttle is asked for.
class clsLokomotivenMitFahrpult : public clsLokomotiven
{
public:
    QStringList Gesteuert;
    void LokSteuern(const QString& key) override { Gesteuert << key; }
};

// Press, release, double-click, release at a point of the list, as the
// platform sends a double click.
void ListeDoppelklick(QTreeWidget* liste, const QPoint& punkt)
{
    QWidget* flaeche = liste->viewport();
    for (const QEvent::Type art : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                   QEvent::MouseButtonRelease}) {
        const bool gedrueckt = art != QEvent::MouseButtonRelease;
        QMouseEvent e(art, QPointF(punkt), flaeche->mapToGlobal(QPointF(punkt)), Qt::LeftButton,
                      gedrueckt ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(flaeche, &e);
    }
}
}

class tst_Lokverwaltung : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsLokFensterTestbett> t;

    frmLokverwaltung* Liste() const { return t->Liste(); }
    // The addresses shown, top to bottom.
    QStringList Adressen() const
    {
        QStringList texte;
        QTreeWidget* l = Liste()->lvwLoks;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            texte << l->topLevelItem(i)->text(clsLokZeile::SpalteAdr);
        return texte;
    }
    void Waehlen(const QString& key) const
    {
        QTreeWidgetItem* zeile = Liste()->Zeilenelement(key);
        Liste()->lvwLoks->setCurrentItem(zeile);
        zeile->setSelected(true);
    }
    clsLokomotivenMitFahrpult* MitFahrpult() const
    {
        auto verwaltung = std::make_unique<clsLokomotivenMitFahrpult>();
        clsLokomotivenMitFahrpult* v = verwaltung.get();
        t->App()->setLokomotiven(std::move(verwaltung));
        return v;
    }

private Q_SLOTS:
    void init() { t = std::make_unique<clsLokFensterTestbett>(); }
    void cleanup() { t.reset(); }

    // An empty roster: the four headers (the fourth hidden), the widths of
    // the columns, the buttons with their tooltips and pictures in one row;
    // every button but "Neue Lok" does nothing.
    void leereListe()
    {
        t->Verwaltung()->ShowLokVW();
        frmLokverwaltung* liste = Liste();
        QVERIFY(liste);
        QCOMPARE(liste->windowTitle(), QStringLiteral("Lokverwaltung"));
        QVERIFY(liste->windowFlags() & Qt::Tool);
        QCOMPARE(liste->parentWidget(), t->haupt.get());
        QTreeWidget* l = liste->lvwLoks;
        QCOMPARE(l->columnCount(), 4);
        QCOMPARE(l->headerItem()->text(0), QStringLiteral("Adr"));
        QCOMPARE(l->headerItem()->text(1), QStringLiteral("Loknummer"));
        QCOMPARE(l->headerItem()->text(2), QStringLiteral("Beschreibung"));
        QCOMPARE(l->headerItem()->text(3), QString());
        QCOMPARE(l->columnWidth(0), 34);
        QCOMPARE(l->columnWidth(1), 78);
        QCOMPARE(l->columnWidth(2), 78);
        QVERIFY(l->isColumnHidden(3));
        QCOMPARE(l->topLevelItemCount(), 0);

        const QList<std::pair<QToolButton*, QString>> knoepfe = {{liste->cmdEintragen, QStringLiteral("Neue Lok")},
                                                                 {liste->cmdVerwerfen, QStringLiteral("Lok Löschen")},
                                                                 {liste->cmdEdit, QStringLiteral("Lokeigenschaften")},
                                                                 {liste->cmdFahrpult, QStringLiteral("Fahrpult anzeigen")}};
        int links = -1;
        for (const auto& [knopf, tipp] : knoepfe) {
            QCOMPARE(knopf->toolTip(), tipp);
            QVERIFY(knopf->text().isEmpty() || knopf->toolButtonStyle() == Qt::ToolButtonIconOnly);
            QVERIFY(!knopf->icon().isNull());
            QCOMPARE(knopf->iconSize(), QSize(16, 16));
            QVERIFY(knopf->geometry().top() > l->geometry().bottom());
            QVERIFY(knopf->x() > links);
            links = knopf->x();
        }

        liste->cmdVerwerfen->click();
        liste->cmdEdit->click();
        liste->cmdFahrpult->click();
        QCOMPARE(t->dialoge->Anfragen.size(), 0);
        QCOMPARE(t->Anzahl<frmLokEditor>(), 0);
        QCOMPARE(t->Loks()->Count(), 0);
    }

    // Addresses 12, 3, 100, 10000 and 9999 show in ascending order, 10000
    // after 9999; the hidden column holds the address to four places. The
    // header "Loknummer" orders by running number as text, a second click
    // on it keeps the order; "Beschreibung" changes nothing; "Adr" restores
    // the order of the addresses, also clicked twice.
    void reihenfolge()
    {
        t->Lok(QStringLiteral("L1"), 12, QStringLiteral("b 12"), QStringLiteral("z"));
        t->Lok(QStringLiteral("L2"), 3, QStringLiteral("D 3"), QStringLiteral("y"));
        t->Lok(QStringLiteral("L3"), 100, QStringLiteral("a 100"), QStringLiteral("x"));
        t->Lok(QStringLiteral("L4"), 10000, QStringLiteral("E 10000"), QStringLiteral("w"));
        t->Lok(QStringLiteral("L5"), 9999, QStringLiteral("C 9999"), QStringLiteral("v"));
        t->Verwaltung()->ShowLokVW();
        QCOMPARE(Adressen(), (QStringList{"3", "12", "100", "9999", "10000"}));
        QCOMPARE(Liste()->Zeilenelement(QStringLiteral("L2"))->text(3), QStringLiteral("0003"));
        QCOMPARE(Liste()->Zeilenelement(QStringLiteral("L4"))->text(3), QStringLiteral("10000"));
        QCOMPARE(Liste()->Zeilenelement(QStringLiteral("L3"))->text(1), QStringLiteral("a 100"));
        QCOMPARE(Liste()->Zeilenelement(QStringLiteral("L3"))->text(2), QStringLiteral("x"));

        QHeaderView* kopf = Liste()->lvwLoks->header();
        const QStringList nachNummer = {"100", "12", "9999", "3", "10000"};
        struct Klick
        {
            int spalte;
            QStringList erwartet;
        };
        const QList<Klick> klicks = {{1, nachNummer}, {1, nachNummer}, {2, nachNummer},
                                     {0, {"3", "12", "100", "9999", "10000"}},
                                     {0, {"3", "12", "100", "9999", "10000"}}, {2, {"3", "12", "100", "9999", "10000"}}};
        for (const Klick& k : klicks) {
            Q_EMIT kopf->sectionClicked(k.spalte);
            QCOMPARE(Adressen(), k.erwartet);
        }
        // A click on the header itself, as the user makes it.
        const QPoint mitte(kopf->sectionViewportPosition(1) + kopf->sectionSize(1) / 2, kopf->height() / 2);
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, Qt::NoModifier, mitte);
        QCOMPARE(Adressen(), nachNummer);
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, Qt::NoModifier, mitte);
        QCOMPARE(Adressen(), nachNummer);
    }

    // The menu entry, the toolbar button and the tree node "Lokverwaltung"
    // open the one window. Opening it again while it is open builds the rows
    // anew (a locomotive added meanwhile shows, none twice) and moves it back
    // to the place kept.
    void oeffnenUndAuffrischen()
    {
        t->Lok(QStringLiteral("L1"), 12);
        t->App()->Settings()->setLokVWX(1500);
        t->App()->Settings()->setLokVWY(3000);
        t->haupt->Menueeintrag(QStringLiteral("mnuAnsicht"), 24)->trigger();
        frmLokverwaltung* liste = Liste();
        QVERIFY(liste);
        QCOMPARE(liste->pos(), QPoint(100, 200));
        QCOMPARE(Adressen(), QStringList{"12"});

        liste->move(300, 320);
        t->Lok(QStringLiteral("L2"), 7);
        t->haupt->Schaltflaeche(QStringLiteral("Lok"))->trigger();
        QCOMPARE(Liste(), liste);
        QCOMPARE(liste->pos(), QPoint(100, 200));
        QCOMPARE(Adressen(), (QStringList{"7", "12"}));

        modVantrel::ProjektKnoten(QStringLiteral("Zusätze"), QStringLiteral("loks.rlx"),
                                  QStringLiteral("Lokverwaltung"), false);
        t->Lok(QStringLiteral("L3"), 9);
        t->haupt->KnotenKlick(t->haupt->Knoten(QStringLiteral("Lokverwaltung")), 1);
        QCOMPARE(Liste(), liste);
        QCOMPARE(Adressen(), (QStringList{"7", "9", "12"}));
        QCOMPARE(t->Anzahl<frmLokverwaltung>(), 1);
    }

    // Moved and closed by its close box, the window keeps its place in the
    // settings (twips) and opens there again, as a fresh window; after a
    // restart too. Closing gives the focus back and lets the window go.
    void platzBleibt()
    {
        t->Verwaltung()->ShowLokVW();
        QPointer<frmLokverwaltung> liste = Liste();
        liste->move(40, 60);
        QVERIFY(liste->close());
        QCOMPARE(t->App()->Settings()->LokVWX(), 600.0f);
        QCOMPARE(t->App()->Settings()->LokVWY(), 900.0f);
        QVERIFY(!t->Verwaltung()->LokVW());
        QCOMPARE(t->Anzahl<frmLokverwaltung>(), 0);
        QVERIFY(!liste);

        t->Verwaltung()->ShowLokVW();
        QCOMPARE(Liste()->pos(), QPoint(40, 60));
        Liste()->move(70, 90);
        QVERIFY(Liste()->close());

        t->Neustart();
        QCOMPARE(t->App()->Settings()->LokVWX(), 1050.0f);
        t->Verwaltung()->ShowLokVW();
        QVERIFY(Liste());
        QCOMPARE(Liste()->pos(), QPoint(70, 90));
    }

    // "Lokeigenschaften" and "Fahrpult anzeigen" act on the selected row and
    // do nothing without one; a double click opens the throttle of the row
    // under the mouse even when another row is selected; one below the last
    // row does nothing.
    void knoepfeUndDoppelklick()
    {
        clsLokomotivenMitFahrpult* v = MitFahrpult();
        t->Lok(QStringLiteral("L1"), 12);
        t->Lok(QStringLiteral("L2"), 3);
        v->ShowLokVW();
        Liste()->cmdFahrpult->click();
        QVERIFY(v->Gesteuert.isEmpty());
        Waehlen(QStringLiteral("L1"));
        Liste()->cmdFahrpult->click();
        QCOMPARE(v->Gesteuert, QStringList{"L1"});

        clsLokFensterTestbett::Waehrend<frmLokEditor>([](frmLokEditor* e) {
            QCOMPARE(e->Lokkey(), QStringLiteral("L1"));
            QCOMPARE(e->txtAdresse->text(), QStringLiteral("12"));
        });
        Liste()->cmdEdit->click();
        QCOMPARE(t->Anzahl<frmLokEditor>(), 0);

        QTreeWidget* l = Liste()->lvwLoks;
        Liste()->show();
        const QRect zweite = l->visualItemRect(l->topLevelItem(1));
        QCOMPARE(l->topLevelItem(1)->data(0, clsLokZeile::SchluesselRolle).toString(), QStringLiteral("L1"));
        Waehlen(QStringLiteral("L2"));
        ListeDoppelklick(l, zweite.center());
        QCOMPARE(v->Gesteuert, (QStringList{"L1", "L1"}));
        QCOMPARE(Liste()->GewaehlteZeile(), QStringLiteral("L1"));
        ListeDoppelklick(l, QPoint(zweite.center().x(), zweite.bottom() + 3 * zweite.height()));
        QCOMPARE(v->Gesteuert.size(), 2);
    }

    // No leaves everything; Yes on one of two locomotives on one address
    // takes it out of roster, list and registry, and the other stays
    // registered with its address node no longer bold. The question is the
    // program's own, blanks and all; nothing is sent.
    // A locomotive without running number is asked for by its address.
    void loeschenOhneNummer()
    {
        t->Lok(QStringLiteral("L3"), 5)->setLoknummer(QString());
        t->Verwaltung()->ShowLokVW();
        Waehlen(QStringLiteral("L3"));
        t->dialoge->Antworte(clsDialoge::Nein);
        Liste()->cmdVerwerfen->click();
        QCOMPARE(t->dialoge->Anfragen.size(), 1);
        QCOMPARE(t->dialoge->Anfragen.last().text,
                 QStringLiteral("Sind Sie sicher,daß Sie die Lokomotive\n    'Adr. 5'\nlöschen möchten?"));
        QCOMPARE(t->Loks()->Count(), 1);
    }

    void loeschen()
    {
        clsLok* erste = t->Lok(QStringLiteral("L1"), 12, QStringLiteral("218 001"));
        clsLok* zweite = t->Lok(QStringLiteral("L2"), 12, QStringLiteral("218 002"));
        t->Lok(QStringLiteral("L3"), 5);
        const QString knoten = clsLoksteuerung::AdressKnoten(12);
        QVERIFY(t->haupt->Knoten(knoten)->font(0).bold());
        t->Verwaltung()->ShowLokVW();

        t->Verwaltung()->DeleteLok();
        QCOMPARE(t->dialoge->Anfragen.size(), 0);

        Waehlen(QStringLiteral("L1"));
        t->dialoge->Antworte(clsDialoge::Nein);
        Liste()->cmdVerwerfen->click();
        QCOMPARE(t->dialoge->Anfragen.size(), 1);
        const clsSkriptDialoge::Anfrage frage = t->dialoge->Anfragen.last();
        QCOMPARE(frage.text, QStringLiteral("Sind Sie sicher,daß Sie die Lokomotive\n    '218 001'\nlöschen möchten?"));
        QCOMPARE(frage.knoepfe, clsDialoge::JaNein);
        QCOMPARE(frage.symbol, clsDialoge::Frage);
        QVERIFY(frage.titel.isEmpty());
        QCOMPARE(t->Loks()->Count(), 3);
        QCOMPARE(Liste()->Zeilen(), 3);
        QVERIFY(t->Router()->LokSteuerung()->Eingetragen(12, erste));
        QVERIFY(t->haupt->Knoten(knoten)->font(0).bold());

        QPointer<clsLok> weg(erste);
        t->dialoge->Antworte(clsDialoge::Ja);
        Liste()->cmdVerwerfen->click();
        QVERIFY(!weg);
        QCOMPARE(t->Loks()->Schluessel(), (QStringList{"L2", "L3"}));
        QCOMPARE(Liste()->Reihenfolge(), (QStringList{"L3", "L2"}));
        QVERIFY(t->Router()->LokSteuerung()->Eingetragen(12, zweite));
        QVERIFY(!t->haupt->Knoten(QStringLiteral("L1")));
        QVERIFY(t->haupt->Knoten(QStringLiteral("L2")));
        QVERIFY(!t->haupt->Knoten(knoten)->font(0).bold());
        QVERIFY(t->Befehle().isEmpty());

        // The last one on an address takes its node with it.
        Waehlen(QStringLiteral("L3"));
        t->dialoge->Antworte(clsDialoge::Ja);
        Liste()->cmdVerwerfen->click();
        QVERIFY(!t->haupt->Knoten(clsLoksteuerung::AdressKnoten(5)));
        QCOMPARE(Liste()->Reihenfolge(), QStringList{"L2"});
    }

    // The roster emptied while the list is open (the file replaced): the
    // rows go with it, and the new file's locomotives come in. A row whose
    // locomotive left the roster unannounced deletes nothing and asks
    // nothing.
    void zeileOhneLok()
    {
        t->Lok(QStringLiteral("L1"), 12);
        t->Verwaltung()->ShowLokVW();
        Waehlen(QStringLiteral("L1"));
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("loks.rlx"));
        QVERIFY(t->Verwaltung()->Speichern(pfad, false));
        t->Verwaltung()->Leeren();
        QCOMPARE(Liste()->Zeilen(), 0);
        t->Verwaltung()->DeleteLok();
        QVERIFY(t->Verwaltung()->Laden(pfad));
        QCOMPARE(Liste()->Reihenfolge(), QStringList{"L1"});

        Waehlen(QStringLiteral("L1"));
        t->Loks()->Remove(QStringLiteral("L1"));
        t->Verwaltung()->DeleteLok();
        QCOMPARE(t->dialoge->Anfragen.size(), 0);
        QCOMPARE(Liste()->Zeilen(), 1);
    }
};

RALVENTO_TEST_MAIN(tst_Lokverwaltung)
#include "tst_Lokverwaltung.moc"
