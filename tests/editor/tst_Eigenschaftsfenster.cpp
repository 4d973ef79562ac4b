// The property window "Eigenschaften" as a real tool window of the main
// window (offscreen): its place and close box, the diagram of the active
// window, the grid's editors (a list pick commits the entry's item data,
// colours go through the dialog service, the short name takes 4
// characters and a longer stored one is not cut), values set by the
// program raising nothing, F1, the mark on the diagram window, and the
// window's life beside the main window and the editor.
// Testmarke: asan
#include "Testumgebung.h"

#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "app/ui/frmHilfe.h"
#include "app/ui/mdiKelm.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsTextfeld.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "diagram/ui/frmGleisbild.h"
#include "editor/clsEigenBox.h"
#include "editor/clsEigenEdit.h"
#include "editor/clsEigenZelle.h"
#include "editor/colEigenZellen.h"
#include "editor/ui/clsEigenGitter.h"
#include "editor/ui/frmProperty.h"
#include "stations/clsBahnhof.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

class tst_Eigenschaftsfenster : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<clsSkriptDialoge> m_dialoge;
    std::unique_ptr<mdiKelm> m_haupt;
    clsGleisbild* m_gb = nullptr;

    clsKelmEdit* App() const { return m_app->Anwendung(); }
    clsEigenBox* Box() const { return App()->EigenEdit()->prbEigen(); }
    frmProperty* Fenster() const { return m_haupt ? m_haupt->findChild<frmProperty*>() : nullptr; }
    clsEigenGitter* Gitter() const { return Fenster()->prbEigen; }
    clsElemente* Setzen(clsGleisbild* gb, qint16 typ, qint16 x, qint16 y) const
    {
        QString key = colElemente::Schluessel(x, y);
        return gb->Elemente()->Add(key, typ, x, y, gb);
    }
    // A left click on a cell, and the rows once the grid has shown it.
    void Klick(int x, int y, int knopf = 1, clsGleisbild* gb = nullptr) const
    {
        (gb ? gb : m_gb)->Click(qint16(x), qint16(y), 0, qint16(knopf));
        QCoreApplication::processEvents();
    }
    QTreeWidgetItem* Zeile(const QString& key) const { return Gitter()->Zeile(key); }
    // Every row as "caption: value", headings as "[heading]".
    QStringList Zeilen() const
    {
        QStringList zeilen;
        for (int i = 0; i < Gitter()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* kopf = Gitter()->topLevelItem(i);
            zeilen << QStringLiteral("[%1]").arg(kopf->text(0));
            for (int k = 0; k < kopf->childCount(); ++k)
                zeilen << kopf->child(k)->text(0) + QStringLiteral(": ") + kopf->child(k)->text(1);
        }
        return zeilen;
    }
    // Opens the editor of a cell's value as the user would.
    QWidget* Bearbeiten(const QString& key) const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Gitter()->setCurrentItem(Zeile(key), 1);
        Gitter()->editItem(Zeile(key), 1);
        return OffenerEditor();
    }

    // A double-click on a cell's value, as the user opens it.
    void Doppelklick(const QString& key) const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QRect feld = Gitter()->visualRect(Gitter()->indexFromItem(Zeile(key), 1));
        // As the platform sends it: press, release, double-click, release.
        QWidget* flaeche = Gitter()->viewport();
        const QPointF punkt = feld.center();
        for (const QEvent::Type art : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                       QEvent::MouseButtonRelease}) {
            const bool gedrueckt = art != QEvent::MouseButtonRelease;
            QMouseEvent e(art, punkt, flaeche->mapToGlobal(punkt), Qt::LeftButton,
                          gedrueckt ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(flaeche, &e);
        }
    }
    QWidget* OffenerEditor() const
    {
        for (QWidget* editor : Gitter()->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (editor->objectName() == QStringLiteral("txtWert") || editor->objectName() == QStringLiteral("cboWert"))
                return editor;
        }
        return nullptr;
    }

private Q_SLOTS:
    void init()
    {
        modVantrel::RasterX = modVantrel::RasterY = 21;
        m_app = std::make_unique<clsTestAnwendung>();
        m_dialoge = std::make_unique<clsSkriptDialoge>();
        m_haupt = std::make_unique<mdiKelm>();
        m_haupt->setParentClass(App());
        m_gb = m_app->NeuesGleisbild(1215304012, QStringLiteral("Nord"));
    }
    void cleanup()
    {
        m_haupt.reset();
        m_app.reset();
        m_dialoge.reset();
        m_gb = nullptr;
    }

    // The window opens at its stored place with the active diagram; its
    // close box leaves mode 2 and keeps the place; mode 2 again shows the
    // same window there; leaving the mode keeps the place too.
    void oeffnenUndSchliessen()
    {
        clsSettings* st = App()->Settings();
        st->setPropEditX(1500);
        st->setPropEditY(3000);
        Setzen(m_gb, 24, 1, 1);
        m_gb->Anzeigen();
        App()->setModus(2);
        QCoreApplication::processEvents();
        frmProperty* fenster = Fenster();
        QVERIFY(fenster);
        QVERIFY(fenster->isVisible());
        QCOMPARE(fenster->parentWidget(), m_haupt.get());
        QVERIFY(fenster->windowFlags().testFlag(Qt::Tool));
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Eigenschaften"));
        QCOMPARE(fenster->pos(), QPoint(100, 200));
        QCOMPARE(Zeilen(), (QStringList{"[Stammdaten]", "Typ: Gleisbild", "Key: 1215304012", "Elemente: 1",
                                        "[Eigenschaften]", "Namen: Nord"}));

        fenster->move(50, 60);
        QVERIFY(fenster->close());
        QCOMPARE(App()->Modus(), qint16(0));
        QVERIFY(!fenster->isVisible());
        QVERIFY(!App()->EigenEdit()->FormSichtbar());
        QCOMPARE(st->PropEditX(), 750.0f);
        QCOMPARE(st->PropEditY(), 900.0f);

        App()->setModus(2);
        QCOMPARE(Fenster(), fenster);
        QVERIFY(fenster->isVisible());
        QCOMPARE(fenster->pos(), QPoint(50, 60));
        fenster->move(70, 80);
        App()->setModus(1);
        QVERIFY(!fenster->isVisible());
        QCOMPARE(st->PropEditX(), 1050.0f);
        QCOMPARE(st->PropEditY(), 1200.0f);
    }

    // Without a diagram window the grid stays empty until the first click.
    void ohneGleisbildfenster()
    {
        Setzen(m_gb, 5, 2, 2);
        App()->setModus(2);
        QCoreApplication::processEvents();
        QCOMPARE(Gitter()->topLevelItemCount(), 0);
        Klick(2, 2);
        QCOMPARE(Zeilen().mid(0, 2), (QStringList{"[Stammdaten]", "Typ: Weiche"}));
        // The address has the focus.
        QCOMPARE(Gitter()->currentItem(), Zeile(QStringLiteral("Adresse")));
    }

    // A pick from a list commits the entry's item data; the row shows the
    // entry. A read-only cell opens no editor.
    void listenwahl()
    {
        Setzen(m_gb, 128, 2, 2);
        Setzen(m_gb, 36, 4, 4);
        App()->setModus(2);
        Klick(2, 2);
        QSignalSpy aenderungen(Box(), &clsEigenBox::Change);
        auto* auswahl = qobject_cast<QComboBox*>(Bearbeiten(QStringLiteral("Stellung")));
        QVERIFY(auswahl);
        QCOMPARE(auswahl->count(), 2);
        QCOMPARE(auswahl->itemText(1), QStringLiteral("Fahr (HP1)"));
        QCOMPARE(auswahl->currentIndex(), 0);
        auswahl->setCurrentIndex(1);
        QTest::keyClick(auswahl, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(aenderungen.size(), 1);
        QCOMPARE(aenderungen.at(0).at(0).toString(), QStringLiteral("Stellung"));
        QCOMPARE(aenderungen.at(0).at(1), QVariant(1));
        QCOMPARE(Zeile(QStringLiteral("Stellung"))->text(1), QStringLiteral("Fahr (HP1)"));

        Klick(4, 4);
        Doppelklick(QStringLiteral("GegenGBild"));
        QVERIFY(!OffenerEditor());
        QCOMPARE(aenderungen.size(), 1);
    }

    // A colour cell asks the dialog service for a colour, starting from
    // its own; a cancelled dialog changes nothing.
    void farbe()
    {
        clsTextfeld* text = Setzen(m_gb, 328, 3, 3)->Textfeld();
        text->setTextfarbe(0x0000FF);
        App()->setModus(2);
        Klick(3, 3);
        QSignalSpy aenderungen(Box(), &clsEigenBox::Change);
        m_dialoge->AntworteFarbe(0x00FF00);
        Doppelklick(QStringLiteral("TextFarbe"));
        QVERIFY(!OffenerEditor());
        QCOMPARE(m_dialoge->Anfragen.size(), 1);
        QCOMPARE(m_dialoge->Anfragen.at(0).art, QStringLiteral("Farbe"));
        QCOMPARE(m_dialoge->Anfragen.at(0).farbe, 0x0000FF);
        QVERIFY(m_dialoge->Anfragen.at(0).vorbelegt);
        QCOMPARE(aenderungen.size(), 1);
        QCOMPARE(aenderungen.at(0).at(0).toString(), QStringLiteral("TextFarbe"));
        QCOMPARE(aenderungen.at(0).at(1).toInt(), 0x00FF00);
        QCOMPARE(Zeile(QStringLiteral("TextFarbe"))->text(1), QStringLiteral("#00FF00"));

        Doppelklick(QStringLiteral("HintergrundFarbe"));
        QCOMPARE(m_dialoge->Anfragen.size(), 2);
        QCOMPARE(aenderungen.size(), 1);
    }

    // What the program sets shows at once and raises nothing; a tick by the
    // user is a change.
    void programmwerte()
    {
        clsGleisbild* sued = m_app->NeuesGleisbild(1215304099, QStringLiteral("Süd"));
        Setzen(m_gb, 36, 2, 2);
        Setzen(sued, 38, 5, 6);
        Setzen(m_gb, 5, 4, 4);
        App()->setModus(2);
        Klick(2, 2);
        QSignalSpy aenderungen(Box(), &clsEigenBox::Change);
        QCOMPARE(Zeile(QStringLiteral("GegenGBild"))->text(1), QStringLiteral("[keines]"));
        Klick(5, 6, 2, sued);
        QCOMPARE(Zeile(QStringLiteral("GegenGBild"))->text(1), QStringLiteral("Süd"));
        QCOMPARE(Zeile(QStringLiteral("GegenX"))->text(1), QStringLiteral("5"));

        Klick(4, 4);
        Box()->Cells()->Item(QStringLiteral("Tausche"))->setValue(true);
        QCOMPARE(Zeile(QStringLiteral("Tausche"))->checkState(1), Qt::Checked);
        QVERIFY(aenderungen.isEmpty());
        Zeile(QStringLiteral("Tausche"))->setCheckState(1, Qt::Unchecked);
        QCOMPARE(aenderungen.size(), 1);
        QCOMPARE(aenderungen.at(0).at(0).toString(), QStringLiteral("Tausche"));
        QCOMPARE(aenderungen.at(0).at(1), QVariant(false));
    }

    // The station's short name takes 4 characters; a longer stored one is
    // shown whole, and leaving it as it is commits nothing.
    void bahnhofskuerzel()
    {
        clsBahnhof* bf = Setzen(m_gb, 332, 2, 2)->Bahnhof();
        bf->setKuerzel(QStringLiteral("NH"));
        App()->setModus(2);
        Klick(2, 2);
        QSignalSpy aenderungen(Box(), &clsEigenBox::Change);
        auto* text = qobject_cast<QLineEdit*>(Bearbeiten(QStringLiteral("BfKürzel")));
        QVERIFY(text);
        QCOMPARE(text->maxLength(), 4);
        text->selectAll();
        QTest::keyClicks(text, QStringLiteral("ABCDEF"));
        QTest::keyClick(text, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(aenderungen.size(), 1);
        QCOMPARE(aenderungen.at(0).at(1).toString(), QStringLiteral("ABCD"));

        bf->setKuerzel(QStringLiteral("NORDHEIM"));
        Klick(2, 2);
        text = qobject_cast<QLineEdit*>(Bearbeiten(QStringLiteral("BfKürzel")));
        QVERIFY(text);
        QCOMPARE(text->text(), QStringLiteral("NORDHEIM"));
        QTest::keyClick(text, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(aenderungen.size(), 1);
        QCOMPARE(Zeile(QStringLiteral("BfKürzel"))->text(1), QStringLiteral("NORDHEIM"));
        QCOMPARE(bf->Kuerzel(), QStringLiteral("NORDHEIM"));
    }

    // Typed values reach the record; one the field cannot take brings the
    // message and the row shows the stored value again. Ticking and
    // unticking the contact adds and removes its rows while the grid is
    // shown.
    void werteUebernehmen()
    {
        clsElemente* weiche = Setzen(m_gb, 5, 2, 2);
        weiche->Weicheninfo1()->setAdresse(7);
        clsElemente* gleis = Setzen(m_gb, 24, 4, 2);
        App()->setModus(2);
        Klick(2, 2);
        auto* text = qobject_cast<QLineEdit*>(Bearbeiten(QStringLiteral("Adresse")));
        QVERIFY(text);
        text->selectAll();
        QTest::keyClicks(text, QStringLiteral("abc"));
        QTest::keyClick(text, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(m_dialoge->Meldungen(), QStringList{QStringLiteral("Bitte eine ganze Zahl von 0 bis 32767 eingeben!")});
        QCOMPARE(weiche->Weicheninfo1()->Adresse(), qint16(7));
        QCOMPARE(Zeile(QStringLiteral("Adresse"))->text(1), QStringLiteral("7"));
        text = qobject_cast<QLineEdit*>(Bearbeiten(QStringLiteral("Adresse")));
        QVERIFY(text);
        text->selectAll();
        QTest::keyClicks(text, QStringLiteral("12"));
        QTest::keyClick(text, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(weiche->Weicheninfo1()->Adresse(), qint16(12));

        Klick(4, 2);
        Zeile(QStringLiteral("MitRückmelder"))->setCheckState(1, Qt::Checked);
        QCoreApplication::processEvents();
        QVERIFY(gleis->Kontakt());
        QVERIFY(Zeilen().contains(QStringLiteral("Zug Funkt. von links: [keine Regelung]")));
        Zeile(QStringLiteral("MitRückmelder"))->setCheckState(1, Qt::Unchecked);
        QCoreApplication::processEvents();
        QVERIFY(!gleis->Kontakt());
        QCOMPARE(Zeilen().last(), QStringLiteral("[Kontaktdaten]"));
    }

    // Typed into the window's cells: a converted value shows what was
    // stored, a value that is not a whole number is refused and the old one
    // stays, the station's symbol width and the contact's numbers have
    // their ranges (0 takes a contact's input away), a signal or box name
    // that another signal or box has is kept with one warning naming that
    // element.
    void eingabenUmgewandelt_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("gespeichert"); // as the record holds it
        QTest::addColumn<QString>("meldung");
        const QString breite = QStringLiteral("Bitte eine ganze Zahl von 1 bis 999 eingeben!");
        const QString doppelt = QStringLiteral("Den Namen „%1“ hat schon %2 im Gleisbild „Süd“ (X 8, Y 2).\n\n"
                                               "Der Name wird trotzdem übernommen.");
        // A value that is not a whole number is refused; the old one stays.
        const QString adresse = QStringLiteral("Bitte eine ganze Zahl von 0 bis 32767 eingeben!");
        QTest::newRow("Adresse 12,7") << 5 << "Adresse" << "12,7" << "0" << adresse;
        QTest::newRow("Adresse 12,0") << 5 << "Adresse" << "12,0" << "12" << "";
        QTest::newRow("Adresse 1e3") << 5 << "Adresse" << "1e3" << "1000" << "";
        QTest::newRow("Signaladresse 12,5") << 130 << "Adresse" << "12,5" << "0" << adresse;
        QTest::newRow("Symbolbreite 4") << 332 << "BfLänge" << "4" << "4" << "";
        QTest::newRow("Symbolbreite 0") << 332 << "BfLänge" << "0" << "3" << breite;
        QTest::newRow("Symbolbreite -4") << 332 << "BfLänge" << "-4" << "3" << breite;
        QTest::newRow("Symbolbreite 30000") << 332 << "BfLänge" << "30000" << "3" << breite;
        QTest::newRow("Symbolbreite 999") << 332 << "BfLänge" << "999" << "999" << "";
        QTest::newRow("Modul 0") << 124 << "KontaktModul" << "0" << "0" << "";
        QTest::newRow("Kontakt 0") << 124 << "KontaktNummer" << "0" << "0" << "";
        QTest::newRow("Kontakt 2,2") << 115 << "KontaktNummer" << "2,2" << "5"
                                     << QStringLiteral("Bitte eine ganze Zahl von 0 bis 16 eingeben!");
        QTest::newRow("Signalname doppelt") << 130 << "Namen" << "A" << "A" << doppelt.arg("A", "das Signal");
        QTest::newRow("Signalname frei") << 130 << "Namen" << "B" << "B" << "";
        QTest::newRow("Weichenname wie ein Signal") << 5 << "Namen" << "A" << "A" << "";
        QTest::newRow("Boxname doppelt") << 114 << "GleisName" << "Gleis1" << "Gleis1"
                                         << doppelt.arg("Gleis1", "die Zugnummernbox");
    }
    void eingabenUmgewandelt()
    {
        QFETCH(int, typ);
        QFETCH(QString, key);
        QFETCH(QString, eingabe);
        QFETCH(QString, gespeichert);
        QFETCH(QString, meldung);
        // The other diagram holds a signal A, or a box Gleis1, at 8,2.
        clsGleisbild* sued = m_app->NeuesGleisbild(1215304013, QStringLiteral("Süd"));
        if (key == QStringLiteral("GleisName"))
            Setzen(sued, 124, 8, 2)->ZugBox()->setNamen(QStringLiteral("Gleis1"));
        else
            Setzen(sued, 128, 8, 2)->Signalinfo()->setNamen(QStringLiteral("A"));
        clsElemente* e = Setzen(m_gb, qint16(typ), 2, 2);
        if (clsKontakt* k = e->Kontakt()) {
            k->setModul(2);
            k->setKontaktNr(5);
        }
        App()->setModus(2);
        Klick(2, 2);
        auto* text = qobject_cast<QLineEdit*>(Bearbeiten(key));
        QVERIFY(text);
        text->selectAll();
        QTest::keyClicks(text, eingabe);
        QTest::keyClick(text, Qt::Key_Return);
        QCoreApplication::processEvents();

        QCOMPARE(m_dialoge->Meldungen(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
        // The row shows what the record holds, now and shown afresh.
        QCOMPARE(Zeile(key)->text(1), gespeichert);
        Klick(9, 9);
        Klick(2, 2);
        QCOMPARE(Zeile(key)->text(1), gespeichert);
        // A contact without an input is bound to no feedback number.
        if (key.startsWith(QStringLiteral("Kontakt")) && gespeichert == QStringLiteral("0")) {
            QCOMPARE(e->Kontakt()->Rueckmeldenummer(), qint16(key == QStringLiteral("KontaktModul") ? 5 : 0));
            QVERIFY(m_app->Rueckmelder()->Gebunden(21).isEmpty());
        }
    }

    // F1 opens the help at the topic of the element shown; the diagram's
    // own cells keep the topic.
    void hilfe()
    {
        modVantrel::HilfeOrdner = QStringLiteral(RALVENTO_QUELLORDNER "/help");
        Setzen(m_gb, 5, 2, 2);
        Setzen(m_gb, 136, 4, 4);
        App()->setModus(2);
        Klick(2, 2);
        QTest::keyClick(Gitter(), Qt::Key_F1);
        QVERIFY(m_haupt->Hilfefenster() && m_haupt->Hilfefenster()->isVisible());
        QCOMPARE(m_haupt->Hilfefenster()->AktuelleSeite(), QStringLiteral("eigenschaften.html"));
        Klick(4, 4);
        QTest::keyClick(Fenster(), Qt::Key_F1);
        QCOMPARE(m_haupt->Hilfefenster()->AktuelleSeite(), QStringLiteral("index.html"));
        Klick(2, 2);
        Klick(9, 9);
        QTest::keyClick(Gitter(), Qt::Key_F1);
        QCOMPARE(m_haupt->Hilfefenster()->AktuelleSeite(), QStringLiteral("eigenschaften.html"));
    }

    // The mark shows inverted on the diagram window and goes with the mode.
    void markeImGleisbildfenster()
    {
        Setzen(m_gb, 124, 2, 3);
        m_gb->Anzeigen();
        auto* gbFenster = dynamic_cast<frmGleisbild*>(m_gb->FormVorhanden());
        QVERIFY(gbFenster);
        const QImage ohne = gbFenster->Leinwand()->grab().toImage();
        App()->setModus(2);
        Klick(2, 3);
        const QImage mit = gbFenster->Leinwand()->grab().toImage();
        QCOMPARE(mit.pixel(42, 63), ohne.pixel(42, 63) ^ 0xFFFFFF);
        QCOMPARE(mit.pixel(104, 83), ohne.pixel(104, 83) ^ 0xFFFFFF);
        QCOMPARE(mit.pixel(105, 83), ohne.pixel(105, 83));
        App()->setModus(0);
        QCOMPARE(gbFenster->Leinwand()->grab().toImage(), ohne);
    }

    // The main window goes while the property window is there: the editor
    // goes on without a window. An editor that goes unloads its window.
    void lebensdauer()
    {
        App()->setModus(2);
        QVERIFY(Fenster());
        QVERIFY(App()->EigenEdit()->Form());
        m_haupt.reset();
        QVERIFY(!App()->EigenEdit()->Form());
        Setzen(m_gb, 24, 1, 1);
        Klick(1, 1);
        App()->setModus(0);
        App()->setModus(2);
        QVERIFY(App()->EigenEdit()->FormSichtbar());
        QVERIFY(!App()->EigenEdit()->Form());

        m_haupt = std::make_unique<mdiKelm>();
        m_haupt->setParentClass(App());
        App()->setModus(0);
        App()->setModus(2);
        QPointer<frmProperty> fenster = Fenster();
        QVERIFY(fenster);
        App()->setEigenEdit(std::make_unique<clsEigenEdit>());
        QVERIFY(fenster && !fenster->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!fenster);
    }
};

RALVENTO_TEST_MAIN(tst_Eigenschaftsfenster)
#include "tst_Eigenschaftsfenster.moc"
