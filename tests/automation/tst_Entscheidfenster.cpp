// The decision windows of mode 6, offscreen with the scripted dialogs: the
// tree manager "Entscheide verwalten" with its two areas, and the tree
// editor "Entscheiden" with its option edit area: what it offers in each
// area, loading an option from its row, storing, refusing a second
// "otherwise" option and an empty name, cancelling without a trace, two
// options within one second, and the decisions file written from what the
// windows made.

#include "BaumZeilen.h"
#include "Testdateien.h"
#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestProjektbaum.h"

#include "app/clsDateiSchreiber.h"
#include "app/clsKelmEdit.h"
#include "app/clsUhr.h"
#include "app/ui/clsSchluesselCombo.h"
#include "app/ui/mdiKelm.h"
#include "automation/clsEBaum.h"
#include "automation/clsEOption.h"
#include "automation/clsEntscheiden.h"
#include "automation/colEBaeume.h"
#include "automation/colEOptionen.h"
#include "automation/ui/frmEntscheidVW.h"
#include "automation/ui/frmEntscheide.h"
#include "interlocking/clsMakro.h"
#include "interlocking/clsMakros.h"
#include "interlocking/colMakros.h"
#include "trains/clsZugTyp.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugTypen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

class tst_Entscheidfenster : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_ordner;
    std::unique_ptr<clsSkriptDialoge> m_dialoge;
    std::unique_ptr<clsTestProjektbaum> m_baum;
    std::unique_ptr<clsTestAnwendung> m_app;

    clsEntscheiden* E() const { return (*m_app)->Entscheiden(); }
    colEBaeume* Baeume() const { return E()->EBaeume(); }
    QString Pfad(const QString& name) const { return m_ordner->filePath(name); }
    frmEntscheidVW* VW() const { return dynamic_cast<frmEntscheidVW*>(E()->Uebersicht()); }
    frmEntscheide* Ed() const { return dynamic_cast<frmEntscheide*>(E()->Editor()); }
    static void Aufraeumen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QStringList Zeilen(const QListWidget* liste) const
    {
        QStringList texte;
        for (int i = 0; i < liste->count(); ++i)
            texte << liste->item(i)->data(Qt::UserRole).toString() + QLatin1Char(' ') + liste->item(i)->text();
        return texte;
    }
    static QStringList Eintraege(const QComboBox* combo)
    {
        QStringList texte;
        for (int i = 0; i < combo->count(); ++i)
            texte << combo->itemText(i);
        return texte;
    }
    static QStringList Zeile(const QTreeWidgetItem* zeile)
    {
        QStringList texte;
        for (int i = 0; i < 4; ++i)
            texte << zeile->text(i);
        return texte;
    }
    QTreeWidgetItem* OptionZeile(const QString& key) const
    {
        for (int i = 0; i < Ed()->lvwOptionen->topLevelItemCount(); ++i) {
            QTreeWidgetItem* zeile = Ed()->lvwOptionen->topLevelItem(i);
            if (zeile->data(0, Qt::UserRole).toString() == key)
                return zeile;
        }
        return nullptr;
    }
    void Klicken(const QString& key)
    {
        QTreeWidgetItem* zeile = OptionZeile(key);
        QVERIFY(zeile);
        Ed()->lvwOptionen->setCurrentItem(zeile);
        Q_EMIT Ed()->lvwOptionen->itemClicked(zeile, 0);
    }
    // A tree with its options as it stands in the decisions file.
    QString Text(const clsEBaum* baum) const { return BaumZeilen(baum, Pfad(QStringLiteral("zeilen.rex"))); }
    // Opens mode 6 on an area, with the sample trees loaded.
    void Oeffnen(qint16 bereich)
    {
        QVERIFY(E()->Laden(Testdateien::Beispiel("entscheide.rex")));
        E()->setBereich(bereich);
        (*m_app)->setModus(6);
        QVERIFY(VW() && VW()->isVisible());
    }

private Q_SLOTS:
    void init()
    {
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 17), QTime(10, 4, 7)));
        m_ordner = std::make_unique<QTemporaryDir>();
        m_dialoge = std::make_unique<clsSkriptDialoge>();
        m_baum = std::make_unique<clsTestProjektbaum>();
        m_baum->Grundknoten();
        m_app = std::make_unique<clsTestAnwendung>();
        clsEntscheiden::setUebersichtFabrik([] { return static_cast<clsEntscheidVWAnzeige*>(new frmEntscheidVW); });
        clsEntscheiden::setEditorFabrik([](clsEntscheidVWAnzeige* besitzer) {
            return static_cast<clsEntscheideAnzeige*>(new frmEntscheide(dynamic_cast<QWidget*>(besitzer)));
        });
        clsZugverwaltung* z = (*m_app)->Zugverwaltung();
        z->ZugTypen()->Add(QStringLiteral("IC"), QStringLiteral("T1"));
        z->ZugTypen()->Add(QStringLiteral("RB"), QStringLiteral("T3"));
    }
    void cleanup()
    {
        m_app.reset();
        Aufraeumen();
        clsEntscheiden::setUebersichtFabrik(nullptr);
        clsEntscheiden::setEditorFabrik(nullptr);
        m_baum.reset();
        m_dialoge.reset();
        m_ordner.reset();
        clsUhr::Freigeben();
    }

    // The manager lists the trees of its area; the tabs switch the area;
    // "Löschen" asks nothing; the close box ends mode 6.
    void verwaltung()
    {
        Oeffnen(0);
        QCOMPARE(VW()->windowTitle(), QStringLiteral("Entscheide verwalten"));
        QCOMPARE(VW()->tasBereich->tabText(0), QStringLiteral("Fahrwege"));
        QCOMPARE(VW()->tasBereich->tabData(1).toString(), QStringLiteral("Zugbeeinflussen"));
        QCOMPARE(Zeilen(VW()->lvwEntscheide), QStringList{"EB5171010 Fahrwege Süd"});
        VW()->tasBereich->setCurrentIndex(1);
        QCOMPARE(E()->Bereich(), qint16(1));
        QCOMPARE(Zeilen(VW()->lvwEntscheide), (QStringList{"EB5171004 Einfahrt Nord", "EB5171020 Leer"}));

        VW()->lvwEntscheide->setCurrentRow(1);
        VW()->cmdLoeschen->click();
        QCOMPARE(Zeilen(VW()->lvwEntscheide), QStringList{"EB5171004 Einfahrt Nord"});
        QCOMPARE(Baeume()->Schluessel(), (QStringList{"EB5171004", "EB5171010"}));
        QVERIFY(m_dialoge->Anfragen.isEmpty());

        // The first row is selected; once the list is empty, "Bearbeiten"
        // and "Löschen" do nothing.
        VW()->tasBereich->setCurrentIndex(0);
        VW()->cmdLoeschen->click();
        QCOMPARE(VW()->lvwEntscheide->count(), 0);
        VW()->cmdBearbeiten->click();
        VW()->cmdLoeschen->click();
        QVERIFY(!Ed());
        QCOMPARE(Baeume()->Count(), 1);

        QPointer<frmEntscheidVW> fenster = VW();
        fenster->close();
        QCOMPARE((*m_app)->Modus(), qint16(0));
        QVERIFY(!E()->Uebersicht());
        Aufraeumen();
        QVERIFY(!fenster);
    }

    // The main window installs the makers: mode 6 opens the manager as its
    // window, the editor belongs to the manager; both go with the main
    // window, and the mode then ends without them.
    void hauptfenster()
    {
        QVERIFY(E()->Laden(Testdateien::Beispiel("entscheide.rex")));
        auto haupt = std::make_unique<mdiKelm>();
        haupt->setParentClass(m_app->Anwendung());
        (*m_app)->setModus(6);
        QPointer<frmEntscheidVW> vw = VW();
        QVERIFY(vw && vw->isVisible());
        QCOMPARE(vw->parentWidget(), haupt.get());
        vw->cmdBearbeiten->click();
        QPointer<frmEntscheide> editor = Ed();
        QVERIFY(editor);
        QCOMPARE(editor->parentWidget(), vw.data());

        haupt.reset();
        QVERIFY(!vw && !editor);
        QVERIFY(!E()->Uebersicht() && !E()->Editor());
        (*m_app)->setModus(0);
        QVERIFY(!E()->EBaum() && !E()->UebersichtSichtbar());
        QCOMPARE(Baeume()->Count(), 3);
    }

    // What the editor offers in each area: the heading, the kinds, the
    // functions of the area's groups starting with "[keine Regelung]", no
    // macros as a disabled "-keine-", and only the other trees of the
    // same area.
    void bereiche_data()
    {
        QTest::addColumn<int>("bereich");
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<QStringList>("arten");
        QTest::addColumn<QStringList>("funktionen");
        QTest::addColumn<QStringList>("baeume");

        QTest::newRow("Fahrwege") << 0 << "Fahrweg festlegen" << QStringList{"Funktion", "Fahrweg", "Entscheid"}
                                  << QStringList{"[keine Regelung]", "Bestehender Fahrweg", "Freies Gleis"}
                                  << QStringList{"Fahrwege Süd"};
        QTest::newRow("Zugbeeinflussung")
            << 1 << "Zugbeeinflussung regeln" << QStringList{"Funktion", "Entscheid"}
            << QStringList{"[keine Regelung]", "Halt bei HP0", "Verzögern bei Halt", "Zughalt", "Reisegeschwindigkeit",
                           "Richtungswechsel", "Aufenthalt 15", "Aufenthalt 30", "Aufenthalt 60"}
            << QStringList{"Einfahrt Nord", "Leer"};
    }
    void bereiche()
    {
        QFETCH(int, bereich);
        QFETCH(QString, kopf);
        QFETCH(QStringList, arten);
        QFETCH(QStringList, funktionen);
        QFETCH(QStringList, baeume);
        Oeffnen(qint16(bereich));
        VW()->cmdNeu->click();
        QVERIFY(Ed() && Ed()->isVisible());
        QCOMPARE(Ed()->parentWidget(), VW());
        QCOMPARE(Ed()->windowTitle(), QStringLiteral("Entscheiden"));
        QCOMPARE(Ed()->lblModus->text(), kopf);
        QCOMPARE(Ed()->txtNamen->text(), QStringLiteral("EBaum4"));
        QVERIFY(Ed()->picEditArea->isHidden());
        QCOMPARE(Eintraege(Ed()->cmbWenn), (QStringList{"Gattung", "Typ", "Nummer", "Ansonsten"}));
        QCOMPARE(Eintraege(Ed()->cmbTyp), arten);
        QCOMPARE(Eintraege(Ed()->cmbTun), funktionen);
        QCOMPARE(Ed()->cmbTun->currentText(), QStringLiteral("[keine Regelung]"));
        QCOMPARE(Eintraege(Ed()->icbBedingung).size(), 6);

        // The trees of the area; the one edited is not offered.
        Ed()->cmbTyp->setCurrentIndex(Ed()->cmbTyp->findData(3));
        QCOMPARE(Eintraege(Ed()->cmbTun), baeume);
        QVERIFY(Ed()->cmdEintragen->isEnabled());
        E()->HideEntscheide(false);
        Aufraeumen();
        VW()->lvwEntscheide->setCurrentRow(0);
        VW()->cmdBearbeiten->click();
        Ed()->cmbTyp->setCurrentIndex(Ed()->cmbTyp->findData(3));
        baeume.removeAll(VW()->lvwEntscheide->item(0)->text());
        QCOMPARE(Eintraege(Ed()->cmbTun), baeume.isEmpty() ? QStringList{"-keine-"} : baeume);
        QCOMPARE(Ed()->cmbTun->isEnabled(), !baeume.isEmpty());

        if (bereich == 0) {
            // No macros: a disabled "-keine-", and nothing can be stored
            // until another kind is chosen; with a macro it is offered.
            Ed()->cmbTyp->setCurrentIndex(1);
            QCOMPARE(Eintraege(Ed()->cmbTun), QStringList{"-keine-"});
            QVERIFY(!Ed()->cmbTun->isEnabled() && !Ed()->cmdEintragen->isEnabled());
            Ed()->cmbTyp->setCurrentIndex(0);
            QVERIFY(Ed()->cmbTun->isEnabled() && Ed()->cmdEintragen->isEnabled());
            QString key = QStringLiteral("MA12");
            auto makro = std::make_unique<clsMakro>();
            makro->setNamen(QStringLiteral("Nordkopf"));
            (*m_app)->Makros()->Makros()->Add(std::move(makro), key);
            Ed()->cmbTyp->setCurrentIndex(1);
            QCOMPARE(Eintraege(Ed()->cmbTun), QStringList{"Nordkopf"});
            QCOMPARE(Ed()->cmbTun->currentData().toInt(), 12);
        }
    }

    // A click on an option row restores its test, value, kind and
    // consequence in the edit area, and the row shows them in words.
    void zeileKlicken_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("zeile");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("tun");

        QTest::newRow("Nummer") << "EO5171005" << QStringList{"Zugnummer", "IC 4711", "Funktion", "Halt bei HP0"}
                                << "IC 4711" << "Halt bei HP0";
        QTest::newRow("Typ") << "EO5171006" << QStringList{"Typ", "IC", "Funktion", "Reisegeschwindigkeit"} << "ZIC"
                             << "Reisegeschwindigkeit";
        QTest::newRow("Gattung") << "EO5171007" << QStringList{"Gattung", "Güterfernverkehr", "Funktion", "Zughalt"}
                                 << "T4" << "Zughalt";
        QTest::newRow("Ansonsten") << "EO5171008" << QStringList{"Ansonsten", "---", "Funktion", "Richtungswechsel"}
                                   << "" << "Richtungswechsel";
    }
    void zeileKlicken()
    {
        QFETCH(QString, option);
        QFETCH(QStringList, zeile);
        QFETCH(QString, wert);
        QFETCH(QString, tun);
        Oeffnen(1);
        VW()->cmdBearbeiten->click();
        QVERIFY(Ed());
        QCOMPARE(Ed()->lvwOptionen->topLevelItemCount(), 4);
        QCOMPARE(Zeile(OptionZeile(option)), zeile);
        // Another row first, so that every field has to change.
        Klicken(option == QStringLiteral("EO5171007") ? QStringLiteral("EO5171005") : QStringLiteral("EO5171007"));
        Klicken(option);
        QVERIFY(!Ed()->picEditArea->isHidden());
        QVERIFY(!Ed()->NeueOption());
        const int wenn = Ed()->cmbWenn->currentIndex();
        QCOMPARE(Ed()->cmbWenn->currentText(),
                 zeile.at(0) == QStringLiteral("Zugnummer") ? QStringLiteral("Nummer") : zeile.at(0));
        if (wenn == 2)
            QCOMPARE(Ed()->txtBedingung->text(), wert);
        if (wenn == 0 || wenn == 1)
            QCOMPARE(Ed()->icbBedingung->Schluessel(), wert);
        QCOMPARE(Ed()->icbBedingung->isHidden(), wenn > 1);
        QCOMPARE(Ed()->txtBedingung->isHidden(), wenn != 2);
        QCOMPARE(Ed()->cmbTyp->currentText(), zeile.at(2));
        QCOMPARE(Ed()->cmbTun->currentText(), tun);

        // Stored unchanged, the option keeps its values and its row.
        const QString vorher = Text(E()->EBaum());
        Ed()->cmdEintragen->click();
        QVERIFY(Ed()->picEditArea->isHidden());
        QCOMPARE(Text(E()->EBaum()), vorher);
        QCOMPARE(Zeile(OptionZeile(option)), zeile);
    }

    // An option whose consequence no longer stands in the lists shows the
    // first entry (here none can be offered: nothing can be stored).
    void fehlendeKonsequenz()
    {
        Oeffnen(0);
        VW()->cmdBearbeiten->click();
        QCOMPARE(Zeile(OptionZeile(QStringLiteral("EO5171011"))),
                 (QStringList{"Gattung", "Fernverkehr", "Fahrweg", ""}));
        QCOMPARE(Zeile(OptionZeile(QStringLiteral("EO5171012"))),
                 (QStringList{"Ansonsten", "---", "Entscheid", "Einfahrt Nord"}));
        Klicken(QStringLiteral("EO5171011"));
        QCOMPARE(Ed()->icbBedingung->Schluessel(), QStringLiteral("T1"));
        QCOMPARE(Ed()->cmbTyp->currentText(), QStringLiteral("Fahrweg"));
        QCOMPARE(Eintraege(Ed()->cmbTun), QStringList{"-keine-"});
        QVERIFY(!Ed()->cmdEintragen->isEnabled());
        Klicken(QStringLiteral("EO5171012"));
        QCOMPARE(Ed()->cmbTyp->currentText(), QStringLiteral("Entscheid"));
        QCOMPARE(Eintraege(Ed()->cmbTun), QStringList{"-keine-"});

        // A macro of another number: the first one is shown.
        for (const char* key : {"MA3", "MA4"}) {
            QString k = QString::fromUtf8(key);
            auto makro = std::make_unique<clsMakro>();
            makro->setNamen(k);
            (*m_app)->Makros()->Makros()->Add(std::move(makro), k);
        }
        Klicken(QStringLiteral("EO5171011"));
        QCOMPARE(Eintraege(Ed()->cmbTun), (QStringList{"MA3", "MA4"}));
        QCOMPARE(Ed()->cmbTun->currentText(), QStringLiteral("MA3"));
        QVERIFY(Ed()->cmdEintragen->isEnabled());
    }

    // A second new "otherwise" option is refused with the message; an
    // existing option changed to "otherwise" is accepted.
    void ansonsten()
    {
        Oeffnen(1);
        VW()->cmdBearbeiten->click();
        Ed()->cmdAdd->click();
        QVERIFY(Ed()->NeueOption() && !Ed()->picEditArea->isHidden());
        Ed()->cmbWenn->setCurrentIndex(3);
        Ed()->cmdEintragen->click();
        QCOMPARE(m_dialoge->Meldungen(), QStringList{"Sie können nur eine 'Ansonsten'-Optionen anlegen"});
        QCOMPARE(m_dialoge->Anfragen.at(0).knoepfe, clsDialoge::NurOk);
        QVERIFY(!Ed()->NeueOption() && Ed()->picEditArea->isHidden());
        QCOMPARE(E()->EBaum()->EOptionen()->Count(), 4);

        Klicken(QStringLiteral("EO5171005"));
        Ed()->cmbWenn->setCurrentIndex(3);
        Ed()->cmdEintragen->click();
        QCOMPARE(m_dialoge->Meldungen().size(), 1);
        const clsEOption* o = E()->EBaum()->EOptionen()->Item(QStringLiteral("EO5171005"));
        QCOMPARE(o->EntscheidenNach(), 3);
        QCOMPARE(o->Kriterium(), QStringLiteral("IC 4711"));
        QCOMPARE(Zeile(OptionZeile(QStringLiteral("EO5171005"))),
                 (QStringList{"Ansonsten", "---", "Funktion", "Halt bei HP0"}));
    }

    // "OK" with an empty name keeps the editor open with the name field
    // selected; a name typed just before "OK" is kept, and the new tree
    // gets its row.
    void leererName()
    {
        Oeffnen(0);
        VW()->cmdNeu->click();
        const QString key = E()->EBaum()->Key();
        Ed()->txtNamen->setText(QStringLiteral("abc"));
        Ed()->txtNamen->clear();
        Ed()->cmdOK->click();
        QCOMPARE(m_dialoge->Meldungen(), QStringList{"Bitte geben Sie dem Entscheid einen Namen"});
        QVERIFY(Ed() && Ed()->isVisible());
        QVERIFY(!Baeume()->Item(key));

        Ed()->txtNamen->setText(QStringLiteral("Westkopf"));
        Ed()->txtBeschreibung->setText(QStringLiteral("nach Gleis 3"));
        Ed()->cmdOK->click();
        QVERIFY(!Ed());
        QCOMPARE(Baeume()->Item(key)->Namen(), QStringLiteral("Westkopf"));
        QCOMPARE(Baeume()->Item(key)->Beschreibung(), QStringLiteral("nach Gleis 3"));
        QCOMPARE(Zeilen(VW()->lvwEntscheide), (QStringList{"EB5171010 Fahrwege Süd", key + " Westkopf"}));

        // Editing it again: OK replaces it, in its row.
        VW()->lvwEntscheide->setCurrentRow(1);
        VW()->cmdBearbeiten->click();
        QCOMPARE(Ed()->txtNamen->text(), QStringLiteral("Westkopf"));
        Ed()->txtNamen->setText(QStringLiteral("Westkopf 2"));
        Ed()->cmdOK->click();
        QCOMPARE(Zeilen(VW()->lvwEntscheide), (QStringList{"EB5171010 Fahrwege Süd", key + " Westkopf 2"}));
        QCOMPARE(Baeume()->Count(), 4);
    }

    // Changing, deleting and adding options and the name, then "Abbrechen"
    // (or the close box, or Escape): the stored tree is as it was.
    void abbrechen_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("Abbrechen") << "Abbrechen";
        QTest::newRow("Schließfeld") << "Schließfeld";
        QTest::newRow("Escape") << "Escape";
    }
    void abbrechen()
    {
        QFETCH(QString, weg);
        Oeffnen(1);
        const clsEBaum* gespeichert = Baeume()->Item(QStringLiteral("EB5171004"));
        const QString vorher = Text(gespeichert);
        VW()->cmdBearbeiten->click();
        Ed()->txtNamen->setText(QStringLiteral("Umbenannt"));
        Q_EMIT Ed()->txtNamen->editingFinished();
        Klicken(QStringLiteral("EO5171005"));
        Ed()->txtBedingung->setText(QStringLiteral("IC 815"));
        Ed()->cmbTun->setCurrentIndex(3);
        Ed()->cmdEintragen->click();
        Klicken(QStringLiteral("EO5171007"));
        Ed()->icbBedingung->Waehlen(QStringLiteral("T6"));
        Ed()->cmdEintragen->click();
        Klicken(QStringLiteral("EO5171006"));
        Ed()->cmdDelete->click();
        Ed()->cmdAdd->click();
        Ed()->cmbWenn->setCurrentIndex(1);
        Ed()->cmdEintragen->click();
        QCOMPARE(E()->EBaum()->EOptionen()->Count(), 4);
        QVERIFY(Text(E()->EBaum()) != vorher);
        QCOMPARE(Text(gespeichert), vorher);

        QPointer<frmEntscheide> editor = Ed();
        if (weg == QStringLiteral("Abbrechen"))
            editor->cmdCancel->click();
        else if (weg == QStringLiteral("Escape"))
            QTest::keyClick(editor, Qt::Key_Escape);
        else
            editor->close();
        QVERIFY(!E()->Editor() && !E()->EBaum());
        Aufraeumen();
        QVERIFY(!editor);
        QCOMPARE(Baeume()->Item(QStringLiteral("EB5171004")), gespeichert);
        QCOMPARE(Text(gespeichert), vorher);
        QCOMPARE(Zeilen(VW()->lvwEntscheide), (QStringList{"EB5171004 Einfahrt Nord", "EB5171020 Leer"}));
        QVERIFY(m_dialoge->Anfragen.isEmpty());
    }

    // Two options and two trees made within one second of the clock all
    // keep keys of their own; the decisions file written afterwards reads
    // back line for line.
    void imSelbenSchlag()
    {
        Oeffnen(1);
        QStringList baumKeys;
        for (const char* name : {"Erster", "Zweiter"}) {
            VW()->cmdNeu->click();
            baumKeys << E()->EBaum()->Key();
            for (int wenn : {2, 1}) {
                Ed()->cmdAdd->click();
                Ed()->cmbWenn->setCurrentIndex(wenn);
                Ed()->txtBedingung->setText(QStringLiteral("4711"));
                Ed()->icbBedingung->Waehlen(QStringLiteral("ZRB"));
                Ed()->cmbTyp->setCurrentIndex(Ed()->cmbTyp->findData(3));
                Ed()->cmdEintragen->click();
            }
            QCOMPARE(Ed()->lvwOptionen->topLevelItemCount(), 2);
            Ed()->txtNamen->setText(QString::fromUtf8(name));
            Ed()->cmdOK->click();
            Aufraeumen();
        }
        QCOMPARE(baumKeys.size(), 2);
        QVERIFY(baumKeys.at(0) != baumKeys.at(1));
        for (const QString& key : baumKeys) {
            clsEBaum* baum = Baeume()->Item(key);
            QVERIFY(baum);
            QCOMPARE(baum->EOptionen()->Count(), 2);
            QVERIFY(baum->EOptionen()->Key(1) != baum->EOptionen()->Key(2));
            QCOMPARE(baum->EOptionen()->Item(1)->Kriterium(), QStringLiteral("4711"));
            QCOMPARE(baum->EOptionen()->Item(2)->Kriterium(), QStringLiteral("ZRB"));
            QCOMPARE(baum->EOptionen()->Item(1)->Befehl(), QStringLiteral("5171004"));
        }

        QVERIFY(E()->Speichern(Pfad(QStringLiteral("neu.rex"))));
        const QByteArray geschrieben = Testdateien::Inhalt(Pfad(QStringLiteral("neu.rex")));
        QStringList vorher;
        for (const clsEBaum* baum : *Baeume())
            vorher << Text(baum);
        (*m_app)->setModus(0);
        E()->setEBaeume(nullptr);
        QVERIFY(E()->Laden(Pfad(QStringLiteral("neu.rex"))));
        QStringList nachher;
        for (const clsEBaum* baum : *Baeume())
            nachher << Text(baum);
        QCOMPARE(nachher, vorher);
        QVERIFY(E()->Speichern(Pfad(QStringLiteral("wieder.rex"))));
        QCOMPARE(Testdateien::Inhalt(Pfad(QStringLiteral("wieder.rex"))), geschrieben);
    }
};

RALVENTO_TEST_MAIN(tst_Entscheidfenster)
#include "tst_Entscheidfenster.moc"
