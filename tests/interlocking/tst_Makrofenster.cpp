// The route macro windows with the real main window (offscreen): the
// overview of the macro mode with new, edit and delete on a copy, steps
// recorded by clicks on a diagram window with a marker each, address-only
// steps from their dialog, and the positions the editor shows put back
// when it closes.
// Testmarke: asan
#include "Testumgebung.h"
#include "tests/interlocking/BedienTestbett.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestGleisplan.h"

#include "app/clsKelmEdit.h"
#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "app/ui/mdiKelm.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colGleisbilder.h"
#include "diagram/ui/frmGleisbild.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsMakro.h"
#include "interlocking/clsMakroEditor.h"
#include "interlocking/clsMakros.h"
#include "interlocking/clsSchritt.h"
#include "interlocking/colMSchritte.h"
#include "interlocking/colMakros.h"
#include "interlocking/ui/frmFahrstrasse.h"
#include "interlocking/ui/frmFahrstrassen.h"
#include "interlocking/ui/frmHandschritt.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {

// Turnouts in one row: W1 and W2 with addresses, W0 without, a three-way
// turnout D with two drives, track between them.
const char* MakroPlan = R"(
    24 4:W1 24 4:W2 24 4:W0 24 0:D 24
    W1: adresse=12 lage=0
    W2: adresse=13 lage=1
    D: adresse=20 adresse2=21 lage=0 lage2=1
)";

// The box B1 with its train behind S1, the turnout W1 (lying diverging,
// wanted straight), the box B2 and S2.
const char* RoutenPlan = R"(
    124:B1 . . 130:S1 24 4:W1 24 124:B2 . . 130:S2 24
    S1: typ=0 adresse=30
    S2: typ=0 adresse=31
    W1: adresse=12 lage=1 soll=0
    B1: zug=Z1
)";

QPoint Zellmitte(int x, int y)
{
    return QPoint(x * 21 + 10, y * 21 + 10);
}

}

class tst_Makrofenster : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsBedienTestbett> t;
    clsGleisbild* m_gb = nullptr;

    clsMakros* Makros() const { return (*t->app)->Makros(); }
    colMakros* Liste() const { return Makros()->Makros(); }
    frmFahrstrassen* Uebersicht() const { return t->haupt->findChild<frmFahrstrassen*>(); }
    frmFahrstrasse* Editor() const
    {
        for (frmFahrstrasse* f : t->haupt->findChildren<frmFahrstrasse*>()) {
            if (f->isVisible())
                return f;
        }
        return nullptr;
    }
    static void Aufraeumen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    frmGleisbild* Bildfenster() const { return dynamic_cast<frmGleisbild*>(m_gb->FormVorhanden()); }
    void Klick(int x, int y, Qt::MouseButton knopf = Qt::LeftButton) const
    {
        QTest::mouseClick(Bildfenster()->Leinwand(), knopf, Qt::NoModifier, Zellmitte(x, y));
    }
    // The rows of the editor's steps: "Gleisbild|X|Y|Stellung".
    static QStringList Zeilen(QTreeWidget* liste)
    {
        QStringList zeilen;
        for (int i = 0; i < liste->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* z = liste->topLevelItem(i);
            QStringList spalten;
            for (int s = 0; s < liste->columnCount(); ++s)
                spalten << z->text(s);
            zeilen << spalten.join(QLatin1Char('|'));
        }
        return zeilen;
    }
    // A stored macro with steps on the plan's turnouts.
    clsMakro* Gespeichert(const QString& key, const QString& namen, const QList<QPair<QString, qint16>>& schritte)
    {
        clsMakro* makro = Liste()->Add(nullptr, key);
        makro->setNamen(namen);
        for (const auto& [name, stellung] : schritte) {
            clsElemente* e = t->plan->Element(name);
            const QString key = QStringLiteral("S%1%2%3")
                                    .arg(e->ParentGBild()->IDNummer())
                                    .arg(e->x(), 3, 10, QLatin1Char('0'))
                                    .arg(e->y(), 3, 10, QLatin1Char('0'));
            makro->MSchritte()->Add(key, e->ParentGBild(), e, stellung, 0, false);
        }
        return makro;
    }
    void Plan(const char* text)
    {
        m_gb = t->plan->Gleisbild(QString::fromUtf8(text), 1215304012, QStringLiteral("Nord"));
        m_gb->Anzeigen();
    }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<clsBedienTestbett>();
        QString system = QStringLiteral("System");
        auto gb = std::make_unique<clsGleisbild>();
        gb->setKey(system);
        (*t->app)->Gleisbilder()->Add(system, false, std::move(gb));
    }
    void cleanup()
    {
        t.reset();
        m_gb = nullptr;
    }

    // Mode 3 lists the stored macros; edit and delete on an empty list do
    // nothing; delete asks and keeps the macro on No; the close box ends
    // the mode.
    void uebersicht()
    {
        Plan(MakroPlan);
        (*t->app)->setModus(3);
        frmFahrstrassen* f = Uebersicht();
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("Fahrwege"));
        QCOMPARE(f->lvwMakros->topLevelItemCount(), 0);
        f->cmdEdit->click();
        f->cmdDelete->click();
        QVERIFY(!Makros()->Editor());
        QVERIFY(t->dialoge->Anfragen.isEmpty());
        (*t->app)->setModus(0);
        Aufraeumen();
        QVERIFY(!Uebersicht());

        Gespeichert(QStringLiteral("MA1"), QStringLiteral("Einfahrt"), {});
        Gespeichert(QStringLiteral("MA2"), QStringLiteral("Ausfahrt"), {});
        (*t->app)->setModus(3);
        f = Uebersicht();
        QCOMPARE(f->lvwMakros->topLevelItemCount(), 2);
        QCOMPARE(f->lvwMakros->topLevelItem(1)->text(0), QStringLiteral("Ausfahrt"));
        f->lvwMakros->setCurrentItem(f->Zeile(QStringLiteral("MA2")));
        t->dialoge->Antworte(clsDialoge::Nein);
        f->cmdDelete->click();
        QCOMPARE(t->dialoge->Meldungen(),
                 QStringList{QStringLiteral("Sind Sie sicher, dass Sie die Fahrstraße\n'Ausfahrt'\nlöschen wollen?")});
        QCOMPARE(t->dialoge->Anfragen.last().knoepfe, clsDialoge::JaNeinVorgabeNein);
        QCOMPARE(Liste()->Count(), 2);
        t->dialoge->Antworte(clsDialoge::Ja);
        f->cmdDelete->click();
        QCOMPARE(Liste()->Count(), 1);
        QVERIFY(!f->Zeile(QStringLiteral("MA2")));
        QCOMPARE(f->lvwMakros->topLevelItemCount(), 1);

        // Clicks in mode 3 without an editor record nothing.
        Klick(1, 0);
        QVERIFY(!Makros()->Editor());

        f->close();
        Aufraeumen();
        QCOMPARE((*t->app)->Modus(), qint16(0));
        QVERIFY(!Uebersicht());
    }

    // A new macro is named after the count; cancelled it leaves nothing,
    // confirmed it gets a row at the end.
    void neu()
    {
        Plan(MakroPlan);
        Gespeichert(QStringLiteral("MA1"), QStringLiteral("Einfahrt"), {});
        (*t->app)->setModus(3);
        frmFahrstrassen* f = Uebersicht();
        f->cmdNeu->click();
        frmFahrstrasse* e = Editor();
        QVERIFY(e);
        QCOMPARE(e->windowTitle(), QStringLiteral("Fahrweg"));
        QCOMPARE(e->txtNamen->text(), QStringLiteral("Fahrweg2"));
        QVERIFY(Makros()->NeuAngelegt());
        Klick(1, 0);
        QCOMPARE(e->lvwSchritte->topLevelItemCount(), 1);
        e->cmdCancel->click();
        Aufraeumen();
        QVERIFY(!Editor());
        QVERIFY(!Makros()->EditorAktiv());
        QCOMPARE(Liste()->Count(), 1);
        QCOMPARE(f->lvwMakros->topLevelItemCount(), 1);
        QVERIFY(Bildfenster()->Schrittmarken().isEmpty());

        f->cmdNeu->click();
        e = Editor();
        e->txtNamen->setText(QStringLiteral("Nach Gleis 2"));
        e->txtBeschreibung->setText(QStringLiteral("über W1"));
        Klick(1, 0);
        e->cmdOK->click();
        Aufraeumen();
        QCOMPARE(Liste()->Count(), 2);
        clsMakro* neu = Liste()->Item(2);
        QVERIFY(neu->Key().startsWith(QStringLiteral("MA")));
        QCOMPARE(neu->Namen(), QStringLiteral("Nach Gleis 2"));
        QCOMPARE(neu->Beschreibung(), QStringLiteral("über W1"));
        QCOMPARE(neu->MSchritte()->Count(), 1);
        QCOMPARE(f->lvwMakros->topLevelItem(1)->text(0), QStringLiteral("Nach Gleis 2"));
        QCOMPARE(f->GewaehlterKey(), QStringLiteral("MA1"));
        f->lvwMakros->setCurrentItem(f->lvwMakros->topLevelItem(1));
        QCOMPARE(f->GewaehlterKey(), neu->Key());
        QVERIFY(!Makros()->NeuAngelegt());
    }

    // Editing works on a copy: cancelled (button or close box) the stored
    // macro stays as it was and every marker goes; confirmed it replaces
    // the stored one under its key and moves to the end, its row keeps its
    // place.
    void bearbeiten_data()
    {
        QTest::addColumn<QString>("schluss");
        QTest::newRow("Abbrechen") << "Abbrechen";
        QTest::newRow("Schließfeld") << "Schließfeld";
        QTest::newRow("OK") << "OK";
    }
    void bearbeiten()
    {
        QFETCH(QString, schluss);
        Plan(MakroPlan);
        clsMakro* alt = Gespeichert(QStringLiteral("MA1"), QStringLiteral("Einfahrt"), {{"W1", -1}, {"W2", 0}});
        Gespeichert(QStringLiteral("MA2"), QStringLiteral("Ausfahrt"), {});
        (*t->app)->setModus(3);
        frmFahrstrassen* f = Uebersicht();
        f->lvwMakros->setCurrentItem(f->Zeile(QStringLiteral("MA1")));
        f->cmdEdit->click();
        frmFahrstrasse* e = Editor();
        QVERIFY(e);
        QCOMPARE(Zeilen(e->lvwSchritte), (QStringList{"Nord|1|0|Abzweigen", "Nord|3|0|Gerade"}));
        // A marker on every recorded cell, 23 pixels at its corner less one.
        QCOMPARE(Bildfenster()->Schrittmarken().values(), (QList<QRect>{QRect(20, -1, 23, 23), QRect(62, -1, 23, 23)}));
        QVERIFY(!Makros()->NeuAngelegt());

        e->txtNamen->setText(QStringLiteral("Neu"));
        Klick(3, 0); // W2 out
        Klick(7, 0); // D in
        QCOMPARE(Zeilen(e->lvwSchritte), (QStringList{"Nord|1|0|Abzweigen", "Nord|7|0|Links"}));
        QCOMPARE(Bildfenster()->Schrittmarken().size(), 2);
        QCOMPARE(alt->Namen(), QStringLiteral("Einfahrt"));
        QCOMPARE(alt->MSchritte()->Count(), 2);

        if (schluss == QLatin1String("OK"))
            e->cmdOK->click();
        else if (schluss == QLatin1String("Abbrechen"))
            e->cmdCancel->click();
        else
            e->close();
        Aufraeumen();
        QVERIFY(!Editor());
        QVERIFY(Bildfenster()->Schrittmarken().isEmpty());
        QCOMPARE(Liste()->Count(), 2);
        if (schluss == QLatin1String("OK")) {
            clsMakro* neu = Liste()->Item(QStringLiteral("MA1"));
            QCOMPARE(Liste()->Position(neu), 2);
            QCOMPARE(neu->Namen(), QStringLiteral("Neu"));
            QCOMPARE(neu->MSchritte()->Count(), 2);
            QCOMPARE(neu->MSchritte()->Item(2)->Stellung(), qint16(2));
            for (const clsSchritt* s : *neu->MSchritte())
                QCOMPARE(s->MarkierungsID(), 0);
            QCOMPARE(f->lvwMakros->topLevelItem(0)->text(0), QStringLiteral("Neu"));
        } else {
            QCOMPARE(Liste()->Item(1), alt);
            QCOMPARE(alt->Namen(), QStringLiteral("Einfahrt"));
            QCOMPARE(alt->MSchritte()->Count(), 2);
            QCOMPARE(f->lvwMakros->topLevelItem(0)->text(0), QStringLiteral("Einfahrt"));
        }
    }

    // Left clicks add and take out turnouts with an address; right clicks
    // switch and take the new position into a recorded step only; a
    // deleted step loses its marker.
    void schritteAufnehmen()
    {
        Plan(MakroPlan);
        (*t->app)->setModus(3);
        Makros()->NewMakro();
        frmFahrstrasse* e = Editor();
        Klick(5, 0); // no address
        Klick(0, 0); // track
        Klick(1, 0, Qt::RightButton); // switched, not recorded
        QCOMPARE(e->lvwSchritte->topLevelItemCount(), 0);
        QVERIFY(t->plan->Weiche(QStringLiteral("W1"))->Stellung());

        Klick(1, 0);
        QCOMPARE(Zeilen(e->lvwSchritte), QStringList{"Nord|1|0|Abzweigen"});
        QCOMPARE(Bildfenster()->Schrittmarken(), (QMap<qint16, QRect>{{1, QRect(20, -1, 23, 23)}}));
        Klick(1, 0, Qt::RightButton);
        QCOMPARE(Zeilen(e->lvwSchritte), QStringList{"Nord|1|0|Gerade"});
        QVERIFY(!t->plan->Weiche(QStringLiteral("W1"))->Stellung());
        Klick(1, 0);
        QCOMPARE(e->lvwSchritte->topLevelItemCount(), 0);
        QVERIFY(Bildfenster()->Schrittmarken().isEmpty());

        Klick(3, 0);
        Klick(1, 0);
        QCOMPARE(Zeilen(e->lvwSchritte), (QStringList{"Nord|3|0|Abzweigen", "Nord|1|0|Gerade"}));
        // The markers are numbered on from the first of this editor.
        QCOMPARE(Bildfenster()->Schrittmarken().keys(), (QList<qint16>{2, 3}));
        e->lvwSchritte->setCurrentItem(e->lvwSchritte->topLevelItem(0));
        e->cmdDelete->click();
        QCOMPARE(Zeilen(e->lvwSchritte), QStringList{"Nord|1|0|Gerade"});
        QCOMPARE(Bildfenster()->Schrittmarken().keys(), QList<qint16>{3});
        QCOMPARE(Makros()->Editor()->cMakro()->MSchritte()->Count(), 1);

        // Markers are drawn over the picture.
        const QImage bild = Bildfenster()->Leinwand()->grab().toImage();
        QCOMPARE(bild.pixelColor(20, 10), QColor(Qt::red));
        QCOMPARE(bild.pixelColor(42, 10), QColor(Qt::red));
        e->cmdCancel->click();
        Aufraeumen();
        QVERIFY(Bildfenster()->Leinwand()->grab().toImage() != bild);
    }

    // The dialog for address-only steps: the address's leading number must
    // not be 0.
    void handschritt_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<bool>("rot");
        QTest::addColumn<QString>("zeile"); // "" refused
        QTest::newRow("gerade") << "12" << false << "System|Adr|12|Gerade";
        QTest::newRow("rot") << "12" << true << "System|Adr|12|Abzweigen";
        QTest::newRow("negativ") << "-5" << false << "System|Adr|-5|Gerade";
        QTest::newRow("Buchstaben danach") << " 7x" << false << "System|Adr|7|Gerade";
        QTest::newRow("null") << "0" << false << "";
        QTest::newRow("Buchstaben") << "abc" << false << "";
        QTest::newRow("leer") << "" << false << "";
        QTest::newRow("zu groß") << "40000" << false << "";
    }
    void handschritt()
    {
        QFETCH(QString, adresse);
        QFETCH(bool, rot);
        QFETCH(QString, zeile);
        Plan(MakroPlan);
        (*t->app)->setModus(3);
        Makros()->NewMakro();
        frmFahrstrasse* e = Editor();
        bool gesehen = false;
        QTimer::singleShot(0, this, [&] {
            auto* d = qobject_cast<frmHandschritt*>(QApplication::activeModalWidget());
            QVERIFY(d);
            gesehen = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("Schritthandeingabe"));
            d->txtAdresse->setText(adresse);
            (rot ? d->optAbzweigen : d->optGerade)->setChecked(true);
            d->cmdOK->click();
            if (d->isVisible()) {
                QCOMPARE(t->dialoge->Meldungen(), QStringList{"Bitte eine Adresse Eintragen"});
                d->cmdCancel->click();
            }
        });
        e->cmdNew->click();
        QVERIFY(gesehen);
        colMSchritte* schritte = Makros()->Editor()->cMakro()->MSchritte();
        if (zeile.isEmpty()) {
            QCOMPARE(schritte->Count(), 0);
            QCOMPARE(e->lvwSchritte->topLevelItemCount(), 0);
            return;
        }
        QVERIFY(t->dialoge->Meldungen().isEmpty());
        QCOMPARE(Zeilen(e->lvwSchritte), QStringList{zeile});
        QCOMPARE(schritte->Count(), 1);
        QVERIFY(schritte->Item(1)->Adressschritt());
        QVERIFY(Bildfenster()->Schrittmarken().isEmpty());
    }

    // Two address-only steps within one second both stay, with their own
    // keys; confirmed, they are stored.
    void zweiHandschritte()
    {
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        Plan(MakroPlan);
        (*t->app)->setModus(3);
        Makros()->NewMakro();
        clsMakroEditor* editor = Makros()->Editor();
        QVERIFY(editor->Handschritt(QStringLiteral("12"), false));
        QVERIFY(editor->Handschritt(QStringLiteral("13"), true));
        QCOMPARE(Zeilen(Editor()->lvwSchritte), (QStringList{"System|Adr|12|Gerade", "System|Adr|13|Abzweigen"}));
        Editor()->cmdOK->click();
        Aufraeumen();
        QCOMPARE(Liste()->Item(1)->MSchritte()->Count(), 2);
    }

    // The positions the editor shows go back when it closes, however it
    // closes; a turnout switched by a right click stays where it was put.
    // A route set afterwards then commands the turnout that really lies
    // wrong.
    void gezeigteStellungenZurueck_data()
    {
        QTest::addColumn<QString>("schluss");
        QTest::newRow("Abbrechen") << "Abbrechen";
        QTest::newRow("OK") << "OK";
        QTest::newRow("Schließfeld") << "Schließfeld";
        QTest::newRow("Modus verlassen") << "Modus";
    }
    void gezeigteStellungenZurueck()
    {
        QFETCH(QString, schluss);
        t->plan->Zug(QStringLiteral("Z1"), QStringLiteral("RE"), 4711);
        Plan(RoutenPlan);
        clsWeicheninfo* w1 = t->plan->Weiche(QStringLiteral("W1"));
        Gespeichert(QStringLiteral("MA1"), QStringLiteral("Gerade"), {{"W1", 0}});
        (*t->app)->setModus(3);
        Makros()->EditMakro(QStringLiteral("MA1"));
        QVERIFY(!w1->Stellung()); // shown straight
        if (schluss == QLatin1String("OK"))
            Editor()->cmdOK->click();
        else if (schluss == QLatin1String("Abbrechen"))
            Editor()->cmdCancel->click();
        else if (schluss == QLatin1String("Schließfeld"))
            Editor()->close();
        else
            (*t->app)->setModus(0);
        if (Makros()->EditorAktiv())
            Makros()->Editor()->Abbrechen();
        Aufraeumen();
        QVERIFY(w1->Stellung());

        (*t->app)->setModus(11);
        t->app->Weichen()->Stellungen.clear();
        QVERIFY(!(*t->app)->Fahrstrassen()->Fahrstrasse(t->plan->Element(QStringLiteral("S1")), 0, 0, 0, QString())
                     .isEmpty());
        QVERIFY(t->app->Weichen()->Stellungen.contains(QStringLiteral("12,0,0,0")));
    }

    // The windows going first and then the program, each with an editor
    // open: the positions go back, nothing is left behind.
    void offenBeimEnde()
    {
        Plan(MakroPlan);
        clsWeicheninfo* w2 = t->plan->Weiche(QStringLiteral("W2"));
        Gespeichert(QStringLiteral("MA1"), QStringLiteral("Gerade"), {{"W2", 0}});
        (*t->app)->setModus(3);
        Makros()->EditMakro(QStringLiteral("MA1"));
        Klick(1, 0);
        QVERIFY(!w2->Stellung());
        QPointer<clsWeicheninfo> weiche(w2);
        t->haupt.reset();
        Makros()->HideEditor();
        QVERIFY(weiche->Stellung());
        QVERIFY(!Makros()->EditorAktiv());
        // Without windows the editor still records.
        Makros()->NewMakro();
        Makros()->Schritt(m_gb, t->plan->Element(QStringLiteral("W2")), false);
        QCOMPARE(Makros()->Editor()->cMakro()->MSchritte()->Count(), 1);
        t->plan.reset();
        t->app.reset();
        QVERIFY(!weiche);
    }

    // A right click takes the switched position; the turnout stays there.
    void rechtsklickBleibt()
    {
        Plan(MakroPlan);
        clsWeicheninfo* w2 = t->plan->Weiche(QStringLiteral("W2"));
        Gespeichert(QStringLiteral("MA1"), QStringLiteral("Gerade"), {{"W2", 0}});
        (*t->app)->setModus(3);
        Makros()->EditMakro(QStringLiteral("MA1"));
        QVERIFY(!w2->Stellung());
        Klick(3, 0, Qt::RightButton);
        QVERIFY(w2->Stellung());
        QCOMPARE(Zeilen(Editor()->lvwSchritte), QStringList{"Nord|3|0|Abzweigen"});
        Klick(3, 0, Qt::RightButton);
        QVERIFY(!w2->Stellung());
        Editor()->cmdCancel->click();
        Aufraeumen();
        // Switched for real: it stays straight.
        QVERIFY(!w2->Stellung());
    }
};

RALVENTO_TEST_MAIN(tst_Makrofenster)
#include "tst_Makrofenster.moc"
