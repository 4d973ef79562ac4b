// The picture of a locomotive in the editor and the picture chooser
// "Lokabbildung festlegen" (offscreen, bitmaps written by the test into a
// temporary folder): "kein Bild", "Suchen", the chooser with OK and
// Abbrechen, afresh at every opening, a file that is no picture, a missing
// file, and the file dialog's filter, which shows *.BMP as well.

#include "Testumgebung.h"
#include "tests/locos/LokFensterTestbett.h"

#include "app/clsPfade.h"
#include "app/modVantrel.h"
#include "app/ui/clsQtDialoge.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QScopeGuard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>

using Bilder = clsLokFensterTestbett;

class tst_Lokbilder : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsLokFensterTestbett> t;
    std::unique_ptr<QTemporaryDir> ordner;
    clsLok* m_lok = nullptr;

    // A bitmap of that size in the folder.
    QString Bitmap(const QString& name, int breite = 40, int hoehe = 20)
    {
        QImage bild(breite, hoehe, QImage::Format_RGB32);
        bild.fill(QColor(200, 30, 30));
        const QString pfad = ordner->filePath(name);
        bild.save(pfad, "BMP");
        return pfad;
    }
    QString Textdatei(const QString& name)
    {
        const QString pfad = ordner->filePath(name);
        QFile datei(pfad);
        datei.open(QIODevice::WriteOnly);
        datei.write("Das ist kein Bild.\r\n");
        return pfad;
    }
    static bool ZeigtBild(const QLabel* vorschau) { return !vorschau->pixmap().isNull(); }
    // Opens the editor of the locomotive and runs tat in it.
    void Bearbeiten(std::function<void(frmLokEditor*)> tat)
    {
        Bilder::Waehrend<frmLokEditor>(std::move(tat));
        t->Verwaltung()->EditLok(m_lok->Key());
    }
    // Runs tat in the chooser that the editor's "Bild festlegen" opens.
    static void Waehler(frmLokEditor* e, std::function<void(frmLokbilder*)> tat)
    {
        Bilder::Waehrend<frmLokbilder>(std::move(tat));
        e->cmdRes->click();
    }
    QString Gespeichert(const QString& pfad) const { return clsPfade::ZuGespeichert(pfad); }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<clsLokFensterTestbett>();
        ordner = std::make_unique<QTemporaryDir>();
        m_lok = t->Lok(QStringLiteral("L1"), 5);
    }
    void cleanup()
    {
        m_lok = nullptr;
        t.reset();
        ordner.reset();
    }

    // "kein Bild" ticked drops the picture and stores an empty path;
    // unticking it brings nothing back. A new locomotive starts with it.
    void keinBild()
    {
        m_lok->setBildPfad(Bitmap(QStringLiteral("lok.bmp")));
        Bearbeiten([](frmLokEditor* e) {
            QVERIFY(!e->chkKeinBild->isChecked());
            QVERIFY(ZeigtBild(e->picLokbild));
            e->chkKeinBild->click();
            QVERIFY(!ZeigtBild(e->picLokbild));
            QVERIFY(e->BildPfad().isEmpty());
            e->chkKeinBild->click();
            QVERIFY(!e->chkKeinBild->isChecked());
            QVERIFY(e->BildPfad().isEmpty());
            QVERIFY(!ZeigtBild(e->picLokbild));
            e->cmdOK->click();
        });
        QVERIFY(m_lok->BildPfadGespeichert().isEmpty());
    }

    // "Suchen": the file dialog for bitmaps (open, "bmp", no name, the
    // filter, the default title); a file with the extension in capitals is
    // taken: the preview shows it, "kein Bild" is unticked, OK stores the
    // path. A cancelled dialog changes nothing.
    void suchen()
    {
        const QString pfad = Bitmap(QStringLiteral("LOK.BMP"));
        Bearbeiten([this, pfad](frmLokEditor* e) {
            QVERIFY(e->chkKeinBild->isChecked());
            e->cmdSuchen->click();
            QVERIFY(e->chkKeinBild->isChecked());
            QVERIFY(e->BildPfad().isEmpty());
            t->dialoge->AntworteDatei(pfad);
            e->cmdSuchen->click();
            QCOMPARE(e->BildPfad(), pfad);
            QVERIFY(ZeigtBild(e->picLokbild));
            QVERIFY(!e->chkKeinBild->isChecked());
            e->cmdOK->click();
        });
        QCOMPARE(t->dialoge->Anfragen.size(), 2);
        for (const clsSkriptDialoge::Anfrage& a : t->dialoge->Anfragen) {
            QCOMPARE(a.art, QStringLiteral("Datei"));
            QVERIFY(a.datei.oeffnen);
            QCOMPARE(a.datei.endung, QStringLiteral("bmp"));
            QCOMPARE(a.datei.filter, QStringLiteral("Bilddateien |*.bmp"));
            QCOMPARE(a.datei.filterIndex, 0);
            QCOMPARE(a.datei.titel, QStringLiteral("Datei öffnen"));
            QVERIFY(a.datei.dateiname.isEmpty());
        }
        QCOMPARE(m_lok->BildPfadGespeichert(), Gespeichert(pfad));
        QCOMPARE(m_lok->BildPfad(), pfad);
    }

    // The chooser with a picture chosen opens with its path and preview on
    // the one tab "Aus Datei"; Abbrechen leaves the editor's picture, OK
    // without browsing keeps the same path, a file browsed for and OK is
    // taken. Every opening starts afresh.
    void waehler()
    {
        const QString erstes = Bitmap(QStringLiteral("erstes.bmp"));
        const QString zweites = Bitmap(QStringLiteral("zweites.bmp"), 30, 30);
        m_lok->setBildPfad(erstes);
        Bearbeiten([this, erstes, zweites](frmLokEditor* e) {
            Waehler(e, [erstes](frmLokbilder* w) {
                QCOMPARE(w->windowTitle(), QStringLiteral("Lokabbildung festlegen"));
                QCOMPARE(w->tabModus->count(), 1);
                QCOMPARE(w->tabModus->tabText(0), QStringLiteral("Aus Datei"));
                QCOMPARE(w->tabModus->tabData(0).toString(), QStringLiteral("DAT"));
                QCOMPARE(w->Seite(), QStringLiteral("DAT"));
                QVERIFY(!w->picDatei->isHidden());
                QVERIFY(!w->Uebernommen());
                QCOMPARE(w->BildPfad(), erstes);
                QCOMPARE(w->txtDateipfad->text(), erstes);
                QVERIFY(ZeigtBild(w->picDateiLok));
                QCOMPARE(w->cmdSuchen->text(), QStringLiteral("Durchsuchen"));
                QCOMPARE(w->cmdOK->text(), QStringLiteral("OK"));
                QCOMPARE(w->cmdCancel->text(), QStringLiteral("Abbrechen"));
                w->cmdCancel->click();
            });
            QCOMPARE(e->BildPfad(), erstes);

            Waehler(e, [](frmLokbilder* w) { w->cmdOK->click(); });
            QCOMPARE(e->BildPfad(), erstes);
            QVERIFY(ZeigtBild(e->picLokbild));

            // Browsed, then cancelled: the editor keeps its picture.
            t->dialoge->AntworteDatei(zweites);
            Waehler(e, [zweites](frmLokbilder* w) {
                w->cmdSuchen->click();
                QCOMPARE(w->BildPfad(), zweites);
                QCOMPARE(w->txtDateipfad->text(), zweites);
                w->cmdCancel->click();
            });
            QCOMPARE(e->BildPfad(), erstes);

            t->dialoge->AntworteDatei(zweites);
            Waehler(e, [zweites](frmLokbilder* w) {
                QVERIFY(!w->Uebernommen());
                w->cmdSuchen->click();
                w->cmdOK->click();
            });
            QCOMPARE(e->BildPfad(), zweites);
            QCOMPARE(e->picLokbild->pixmap().size(), QSize(30, 30));
            QVERIFY(!e->chkKeinBild->isChecked());

            // Opened again after the choice and cancelled: nothing changes.
            Waehler(e, [zweites](frmLokbilder* w) {
                QVERIFY(!w->Uebernommen());
                QCOMPARE(w->BildPfad(), zweites);
                w->close();
            });
            QCOMPARE(e->BildPfad(), zweites);
            e->cmdOK->click();
        });
        QCOMPARE(m_lok->BildPfadGespeichert(), Gespeichert(zweites));
    }

    // Without a picture: the chooser opens empty, and OK without browsing
    // leaves the editor without a picture but "kein Bild" unticked; the
    // locomotive stores an empty path.
    void waehlerOhneBild()
    {
        Bearbeiten([](frmLokEditor* e) {
            QVERIFY(e->chkKeinBild->isChecked());
            Waehler(e, [](frmLokbilder* w) {
                QVERIFY(w->BildPfad().isEmpty());
                QVERIFY(w->txtDateipfad->text().isEmpty());
                QVERIFY(!ZeigtBild(w->picDateiLok));
                w->cmdOK->click();
            });
            QVERIFY(e->BildPfad().isEmpty());
            QVERIFY(!ZeigtBild(e->picLokbild));
            QVERIFY(!e->chkKeinBild->isChecked());
            e->cmdOK->click();
        });
        QVERIFY(m_lok->BildPfadGespeichert().isEmpty());
    }

    // A text file named .bmp: "Suchen" and "Durchsuchen" say so and keep
    // the choice they had; a locomotive whose picture is such a file opens
    // with "Unerwarteter Fehler" and keeps its path when stored.
    void keinBildformat()
    {
        const QString bild = Bitmap(QStringLiteral("lok.bmp"));
        const QString text = Textdatei(QStringLiteral("text.bmp"));
        const QString hinweis = QStringLiteral("Die Datei \"%1\" kann nicht als Bild gelesen werden.\n"
                                               "Die bisherige Auswahl bleibt bestehen.")
                                    .arg(text);
        m_lok->setBildPfad(bild);
        Bearbeiten([this, bild, text](frmLokEditor* e) {
            t->dialoge->AntworteDatei(text);
            e->cmdSuchen->click();
            QCOMPARE(e->BildPfad(), bild);
            QVERIFY(ZeigtBild(e->picLokbild));
            t->dialoge->AntworteDatei(text);
            Waehler(e, [bild](frmLokbilder* w) {
                w->cmdSuchen->click();
                QCOMPARE(w->BildPfad(), bild);
                QCOMPARE(w->txtDateipfad->text(), bild);
                QVERIFY(ZeigtBild(w->picDateiLok));
                w->cmdOK->click();
            });
            QCOMPARE(e->BildPfad(), bild);
            e->cmdCancel->click();
        });
        QCOMPARE(t->dialoge->Meldungen(), (QStringList{hinweis, hinweis}));
        QCOMPARE(t->dialoge->Anfragen.at(1).symbol, clsDialoge::Information);

        t->dialoge->Anfragen.clear();
        m_lok->setBildPfad(text);
        Bearbeiten([text](frmLokEditor* e) {
            QCOMPARE(e->BildPfad(), text);
            QVERIFY(!e->chkKeinBild->isChecked());
            QVERIFY(!ZeigtBild(e->picLokbild));
            e->cmdOK->click();
        });
        QCOMPARE(t->dialoge->Meldungen(), QStringList{"Unerwarteter Fehler\n481"});
        QCOMPARE(m_lok->BildPfadGespeichert(), Gespeichert(text));
    }

    // A picture file gone since it was chosen: the record says so, the
    // editor shows "kein Bild".
    void bildFehlt()
    {
        m_lok->setBildPfad(ordner->filePath(QStringLiteral("weg.bmp")));
        Bearbeiten([](frmLokEditor* e) {
            QVERIFY(e->chkKeinBild->isChecked());
            QVERIFY(e->BildPfad().isEmpty());
            e->cmdCancel->click();
        });
        QCOMPARE(t->dialoge->Meldungen(),
                 QStringList{"Das gesünschte Lokbild ist am angegebenen Speicherplatz nicht verfügbar!"});
    }

    // The program's own file dialog with the picture filter lists bitmaps
    // whatever the case of their extension, and nothing else.
    void filterZeigtGrossbuchstaben()
    {
        Bitmap(QStringLiteral("LOK.BMP"));
        Bitmap(QStringLiteral("klein.bmp"));
        Textdatei(QStringLiteral("notiz.txt"));
        clsQtDialoge qt;
        clsDialoge::Setzen(&qt);
        modVantrel::LetztesVerzeichnis = ordner->path();
        QStringList gezeigt;
        QTimer::singleShot(0, [this, &gezeigt] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                QFAIL("Kein Dateidialog offen.");
                return;
            }
            // Closed whatever the checks find.
            const auto zu = qScopeGuard([dialog] { dialog->reject(); });
            auto* sicht = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
            QTRY_COMPARE(sicht->model()->rowCount(sicht->rootIndex()), 2);
            for (int i = 0; i < sicht->model()->rowCount(sicht->rootIndex()); ++i)
                gezeigt << sicht->model()->index(i, 0, sicht->rootIndex()).data().toString();
        });
        QVERIFY(frmLokbilder::DateiWaehlen().isEmpty());
        clsDialoge::Setzen(t->dialoge.get());
        gezeigt.sort();
        QCOMPARE(gezeigt, (QStringList{"LOK.BMP", "klein.bmp"}));
    }
};

RALVENTO_TEST_MAIN(tst_Lokbilder)
#include "tst_Lokbilder.moc"
