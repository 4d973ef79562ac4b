// The decoder list "Decoder" and the dialog "Decoderdefinition" as real
// windows of the main window (offscreen): the list of every type but
// "Keiner", opened from the menu, again while open without rows twice; a new
// type and its line in the decoder file; editing a built-in type in memory
// only; a new type right after an edit; deleting after the question; the
// buttons without a selection; a type deleted while its dialog is open.

#include "Testdateien.h"
#include "Testumgebung.h"
#include "tests/locos/LokFensterTestbett.h"

#include "app/modVantrel.h"
#include "locos/colDecodertypen.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

class tst_Decoderfenster : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsLokFensterTestbett> t;

    frmDecoder* Liste() const { return t->DecoderListe(); }
    frmDecoderEigenschaften* Dialog() const { return t->Definition(); }
    colDecodertypen* Typen() const { return t->Decoder()->Decodertypen(); }
    void Waehlen(const QString& key) const
    {
        QTreeWidgetItem* zeile = Liste()->Zeilenelement(key);
        Liste()->lvwDecoder->setCurrentItem(zeile);
        zeile->setSelected(true);
    }
    // The texts of the rows, top to bottom.
    QStringList Texte() const
    {
        QStringList texte;
        for (int i = 0; i < Liste()->lvwDecoder->topLevelItemCount(); ++i)
            texte << Liste()->lvwDecoder->topLevelItem(i)->text(0);
        return texte;
    }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<clsLokFensterTestbett>();
        t->haupt->Menueeintrag(QStringLiteral("mnuAnsicht"), 26)->trigger();
    }
    void cleanup() { t.reset(); }

    // From "&Decoder verwalten": eight rows in catalogue order, keyed by
    // the types' keys, one column without header; the buttons. A second
    // call while the list is open adds no row twice.
    void liste()
    {
        frmDecoder* liste = Liste();
        QVERIFY(liste);
        QCOMPARE(liste->windowTitle(), QStringLiteral("Decoder"));
        QCOMPARE(liste->parentWidget(), t->haupt.get());
        QVERIFY(liste->windowFlags() & Qt::Tool);
        QVERIFY(liste->lvwDecoder->isHeaderHidden());
        QCOMPARE(liste->lvwDecoder->columnCount(), 1);
        QCOMPARE(liste->lvwDecoder->columnWidth(0), 140);
        QCOMPARE(liste->lvwDecoder->selectionBehavior(), QAbstractItemView::SelectRows);
        const QStringList schluessel = {"D3", "D4", "D9", "D7", "D8", "D10", "D11", "D12"};
        QCOMPARE(liste->Reihenfolge(), schluessel);
        QCOMPARE(Texte().constLast(), QStringLiteral("Uhlenbrock 755"));
        QCOMPARE(liste->cmdNew->text(), QStringLiteral("Neuer Decoder"));
        QCOMPARE(liste->cmdEdit->text(), QStringLiteral("Decodereigenschaften"));
        QCOMPARE(liste->cmdLoeschen->text(), QStringLiteral("Decoder Löschen"));
        QCOMPARE(liste->cmdClose->text(), QStringLiteral("Schließen"));

        NeuerTyp(QStringLiteral("Eigener"), QStringLiteral("E1"));
        t->haupt->Menueeintrag(QStringLiteral("mnuAnsicht"), 26)->trigger();
        QCOMPARE(Liste(), liste);
        QCOMPARE(liste->Zeilen(), 9);
        QCOMPARE(t->Anzahl<frmDecoder>(), 1);

        // "Schließen" closes it for good; the next call makes a new one.
        liste->cmdClose->click();
        QVERIFY(!Liste());
        QCOMPARE(t->Anzahl<frmDecoder>(), 0);
        QVERIFY(!t->Decoder()->Verwaltung());
        t->Decoder()->ShowVerwaltung();
        QCOMPARE(Liste()->Zeilen(), 9);
        QVERIFY(Liste()->close());
        QVERIFY(!t->Decoder()->Verwaltung());
    }

    // A new type with "Funktion" ticked: a number above 10000 from the
    // clock, the key "D" and the number, the last row; the decoder file
    // then holds it alone, flags in file order, empty protocol, four zeros.
    void neuerTyp()
    {
        Liste()->cmdNew->click();
        frmDecoderEigenschaften* d = Dialog();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Decoderdefinition"));
        QVERIFY(!d->isModal());
        QCOMPARE(d->parentWidget(), t->haupt.get());
        QCOMPARE(d->fraUnterstuetzt->title(), QStringLiteral("Decoder unterstützt"));
        QCOMPARE(d->chkProgrammierbar->text(), QStringLiteral("Progrmmierbar"));
        QCOMPARE(d->DecoderID(), 0);
        d->txtBeschreibung->setText(QStringLiteral("Mein Decoder"));
        d->txtKuerzel->setText(QStringLiteral("MD"));
        d->chkFunktion->setChecked(true);
        d->cmdOK->click();
        QVERIFY(!Dialog());
        QCOMPARE(t->Anzahl<frmDecoderEigenschaften>(), 0);

        const qint32 nummer = modVantrel::ZeitNummer();
        QVERIFY(nummer > 10000);
        const QString key = QStringLiteral("D") + QString::number(nummer);
        const clsDecoder* typ = Typen()->Item(key);
        QVERIFY(typ);
        QCOMPARE(typ->DecoderID(), nummer);
        QCOMPARE(typ->Kuerzel(), QStringLiteral("MD"));
        QVERIFY(typ->Funktion());
        QVERIFY(!typ->Zusatzfunktionen() && !typ->Programmierbar());
        QCOMPARE(Liste()->Reihenfolge().constLast(), key);
        QCOMPARE(Texte().constLast(), QStringLiteral("Mein Decoder"));

        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("decoder.rcx"));
        QVERIFY(t->Decoder()->Speichern(pfad, false));
        QCOMPARE(Testdateien::Inhalt(pfad),
                 QStringLiteral("\"Version 1.0\",1\r\n\"Mein Decoder\",\"MD\",%1,#TRUE#,#FALSE#,#FALSE#,#FALSE#,"
                                "#FALSE#,#FALSE#,\"\",0,0,0,0\r\n")
                     .arg(nummer)
                     .toLatin1());
    }

    // Editing a built-in type: the dialog shows it, OK changes it in memory
    // and its row; the decoder file does not hold it. "Neuer Decoder" right
    // after starts empty and makes a new type; the edited one stays.
    void bearbeitenUndNeu()
    {
        Liste()->cmdEdit->click();
        QVERIFY(!Dialog());

        Waehlen(QStringLiteral("D9"));
        Liste()->cmdEdit->click();
        frmDecoderEigenschaften* d = Dialog();
        QVERIFY(d);
        QCOMPARE(d->DecoderID(), 9);
        QCOMPARE(d->txtKuerzel->text(), QStringLiteral("fX"));
        QCOMPARE(d->txtBeschreibung->text(), Typen()->Item(QStringLiteral("D9"))->Beschreibung());
        struct Haken
        {
            QCheckBox* box;
            bool an;
        };
        for (const Haken& h : {Haken{d->chkFunktion, true}, Haken{d->chkZusatzF, true}, Haken{d->chkAbsoluteFR, true},
                               Haken{d->chkRegelung, true}, Haken{d->chk256Adressen, false},
                               Haken{d->chkProgrammierbar, false}})
            QCOMPARE(h.box->isChecked(), h.an);
        d->txtBeschreibung->setText(QStringLiteral("fX neu"));
        d->chk256Adressen->setChecked(true);
        d->chkRegelung->setChecked(false);
        d->cmdOK->click();
        const clsDecoder* fx = Typen()->Item(QStringLiteral("D9"));
        QCOMPARE(fx->Beschreibung(), QStringLiteral("fX neu"));
        QVERIFY(fx->Bis256Adressen());
        QVERIFY(!fx->Geregelt());
        QCOMPARE(Liste()->Zeilenelement(QStringLiteral("D9"))->text(0), QStringLiteral("fX neu"));
        QCOMPARE(Liste()->Zeilen(), 8);

        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("decoder.rcx"));
        QVERIFY(t->Decoder()->Speichern(pfad, false));
        QCOMPARE(Testdateien::Inhalt(pfad), QByteArray("\"Version 1.0\",0\r\n"));

        // Edited and then "Neuer Decoder" while the dialog is open.
        const QString c80 = Typen()->Item(QStringLiteral("D3"))->Beschreibung();
        Waehlen(QStringLiteral("D3"));
        Liste()->cmdEdit->click();
        Dialog()->txtBeschreibung->setText(QStringLiteral("nicht übernommen"));
        Liste()->cmdNew->click();
        d = Dialog();
        QCOMPARE(t->Anzahl<frmDecoderEigenschaften>(), 1);
        QCOMPARE(d->DecoderID(), 0);
        QVERIFY(d->txtBeschreibung->text().isEmpty());
        QVERIFY(d->txtKuerzel->text().isEmpty());
        for (QCheckBox* box : d->fraUnterstuetzt->findChildren<QCheckBox*>())
            QVERIFY(!box->isChecked());
        d->txtBeschreibung->setText(QStringLiteral("Zweiter"));
        d->cmdOK->click();
        QCOMPARE(Typen()->Item(QStringLiteral("D3"))->Beschreibung(), c80);
        QCOMPARE(Typen()->Count(), 10);
        QCOMPARE(Texte().constLast(), QStringLiteral("Zweiter"));
    }

    // Abbrechen and the close box store nothing.
    void abbrechen()
    {
        Waehlen(QStringLiteral("D7"));
        const QString vorher = Typen()->Item(QStringLiteral("D7"))->Beschreibung();
        for (int weg = 0; weg < 2; ++weg) {
            Liste()->cmdEdit->click();
            Dialog()->txtBeschreibung->setText(QStringLiteral("anders"));
            if (weg == 0)
                Dialog()->cmdCancel->click();
            else
                QVERIFY(Dialog()->close());
            QVERIFY(!Dialog());
            QCOMPARE(Typen()->Item(QStringLiteral("D7"))->Beschreibung(), vorher);
        }
        Liste()->cmdNew->click();
        Dialog()->cmdCancel->click();
        QCOMPARE(Typen()->Count(), 9);
        QCOMPARE(t->Anzahl<frmDecoderEigenschaften>(), 0);
    }

    // Deleting asks first; No changes nothing, Yes removes the type and its
    // row; a locomotive of that type then reads it as "Keiner". Without a
    // selection nothing is asked.
    void loeschen()
    {
        Liste()->cmdLoeschen->click();
        QVERIFY(t->dialoge->Anfragen.isEmpty());

        Waehlen(QStringLiteral("D11"));
        t->dialoge->Antworte(clsDialoge::Nein);
        Liste()->cmdLoeschen->click();
        QCOMPARE(t->dialoge->Meldungen(),
                 QStringList{"Sind Sie sicher, daß sie den Decoder\nUhlenbrock 750\nlöschen wollen?"});
        const clsSkriptDialoge::Anfrage a = t->dialoge->Anfragen.constFirst();
        QCOMPARE(a.knoepfe, clsDialoge::JaNein);
        QVERIFY(a.titel.isEmpty());
        QVERIFY(Typen()->Item(QStringLiteral("D11")));
        QCOMPARE(Liste()->Zeilen(), 8);

        t->dialoge->Antworte(clsDialoge::Ja);
        Liste()->cmdLoeschen->click();
        QVERIFY(!Typen()->Item(QStringLiteral("D11")));
        QVERIFY(!Liste()->Zeilenelement(QStringLiteral("D11")));
        QCOMPARE(Liste()->Zeilen(), 7);
        QCOMPARE(Typen()->ItemOderKeiner(QStringLiteral("D11"))->Kuerzel(), QStringLiteral("Keiner"));
    }

    // A type deleted while its dialog is open: OK stores nothing and makes
    // no new type.
    void geloeschtWaehrendOffen()
    {
        Waehlen(QStringLiteral("D8"));
        Liste()->cmdEdit->click();
        t->dialoge->Antworte(clsDialoge::Ja);
        Liste()->cmdLoeschen->click();
        QVERIFY(!Typen()->Item(QStringLiteral("D8")));
        Dialog()->txtBeschreibung->setText(QStringLiteral("wieder da?"));
        Dialog()->cmdOK->click();
        QVERIFY(!Dialog());
        QCOMPARE(Typen()->Count(), 8);
        QVERIFY(!Texte().contains(QStringLiteral("wieder da?")));
    }

    // The windows go with the program's objects while they are open.
    void offenBeimEnde()
    {
        Waehlen(QStringLiteral("D8"));
        Liste()->cmdEdit->click();
        QVERIFY(Dialog());
        t->Neustart();
        QCOMPARE(t->Anzahl<frmDecoder>(), 0);
        QCOMPARE(t->Anzahl<frmDecoderEigenschaften>(), 0);
        t->Decoder()->ShowVerwaltung();
        QCOMPARE(Liste()->Zeilen(), 8);
    }

private:
    void NeuerTyp(const QString& beschreibung, const QString& kuerzel)
    {
        Liste()->cmdNew->click();
        Dialog()->txtBeschreibung->setText(beschreibung);
        Dialog()->txtKuerzel->setText(kuerzel);
        Dialog()->cmdOK->click();
    }
};

RALVENTO_TEST_MAIN(tst_Decoderfenster)
#include "tst_Decoderfenster.moc"
