// The print command: the print dialog, and the ticked diagrams printed into
// a PDF file that pdftoppm turns into pictures: the margins, the row between
// two diagrams, a new page for a diagram that does not fit, a diagram too
// large for the page, a diagram without a window, and the failures.

#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestBildAnzeige.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modDrucken.h"
#include "app/modVantrel.h"
#include "app/ui/frmDrucken.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {
// The pages are turned into pictures at the screen's 96 pixels to the inch,
// so a diagram pixel is a picture pixel and 1 cm is 96 / 2.54 pixels.
constexpr int Aufloesung = 96;
double Pixel(double cm, int aufloesung = Aufloesung)
{
    return cm / 2.54 * aufloesung;
}
constexpr int Zelle = 21;

// A measured length on the page within a few pixels of the expected one.
#define NAHE(ist, soll, toleranz)                                                                              \
    QVERIFY2(qAbs(double(ist) - double(soll)) <= (toleranz),                                                   \
             qPrintable(QStringLiteral("%1 ist %2, erwartet %3").arg(QStringLiteral(#ist)).arg(ist).arg(soll)))

// The box around every pixel that is not near white; empty for a blank page.
QRect Tinte(const QImage& bild)
{
    QRect r;
    for (int y = 0; y < bild.height(); ++y) {
        const QRgb* zeile = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = zeile[x];
            if (qRed(p) < 200 || qGreen(p) < 200 || qBlue(p) < 200)
                r |= QRect(x, y, 1, 1);
        }
    }
    return r;
}

// The rows of a page that hold ink, from the row given on.
int ErsteTintenzeile(const QImage& bild, int ab)
{
    for (int y = ab; y < bild.height(); ++y) {
        const QRgb* zeile = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = zeile[x];
            if (qRed(p) < 200 || qGreen(p) < 200 || qBlue(p) < 200)
                return y;
        }
    }
    return -1;
}
}

class tst_Drucken : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<clsSkriptDialoge> dialoge;
    std::unique_ptr<clsTestAnwendung> app;
    std::unique_ptr<QPrinter> drucker;
    QPointer<frmDrucken> dialog;
    QString pdf;

    clsGleisbild* Gleisbild(qint32 id, const QString& caption, const QList<QPoint>& zellen)
    {
        clsGleisbild* gb = app->NeuesGleisbild(id, caption);
        for (const QPoint& p : zellen) {
            QString key = colElemente::Schluessel(qint16(p.x()), qint16(p.y()));
            gb->Elemente()->Add(key, qint16(24), qint16(p.x()), qint16(p.y()), gb);
        }
        return gb;
    }

    // Runs the print command; schritt works the dialog while it is open, and
    // a dialog it leaves open is cancelled.
    void Drucken(const std::function<void(frmDrucken*)>& schritt)
    {
        QTimer::singleShot(0, this, [this, schritt] {
            QVERIFY(dialog);
            QVERIFY(dialog->isVisible());
            schritt(dialog);
            if (dialog && dialog->isVisible())
                dialog->cmdCancel->click();
        });
        (*app)->Drucken();
        QVERIFY(!dialog); // unloaded at the end of the command
    }

    // Ticks the rows of the keys and closes with OK.
    void Ankreuzen(frmDrucken* d, const QStringList& keys)
    {
        for (int i = 0; i < d->lvwDokumente->topLevelItemCount(); ++i) {
            QTreeWidgetItem* zeile = d->lvwDokumente->topLevelItem(i);
            if (keys.contains(zeile->data(0, Qt::UserRole).toString()))
                zeile->setCheckState(0, Qt::Checked);
        }
    }

    // The pages of the PDF file as pictures.
    QList<QImage> Seiten(int aufloesung = Aufloesung)
    {
        QList<QImage> seiten;
        const QString programm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (programm.isEmpty()) {
            qWarning("pdftoppm fehlt: tools/deps.sh installiert es (poppler-utils)");
            return seiten;
        }
        const QString praefix = ordner->filePath(QStringLiteral("seite"));
        QProcess p;
        p.start(programm, {QStringLiteral("-r"), QString::number(aufloesung), QStringLiteral("-png"), pdf, praefix});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            qWarning("pdftoppm: %s", p.readAllStandardError().constData());
            return seiten;
        }
        QStringList dateien = QDir(ordner->path()).entryList({QStringLiteral("seite-*.png")}, QDir::Files, QDir::Name);
        for (const QString& datei : std::as_const(dateien))
            seiten << QImage(ordner->filePath(datei)).convertToFormat(QImage::Format_RGB32);
        return seiten;
    }

private Q_SLOTS:
    void init()
    {
        modVantrel::RasterX = modVantrel::RasterY = 21;
        ordner = std::make_unique<QTemporaryDir>();
        pdf = ordner->filePath(QStringLiteral("druck.pdf"));
        dialoge = std::make_unique<clsSkriptDialoge>();
        drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
        drucker->setOutputFormat(QPrinter::PdfFormat);
        drucker->setOutputFileName(pdf);
        drucker->setPageSize(QPageSize(QPageSize::A4));
        drucker->setPageOrientation(QPageLayout::Portrait);
        dialoge->DruckGeraet = drucker.get();
        dialoge->DruckerText = QStringLiteral("PDF-Datei an ") + pdf;
        app = std::make_unique<clsTestAnwendung>();
        clsKelmEdit::setDruckdialogFabrik([this] {
            auto d = std::make_unique<frmDrucken>();
            dialog = d.get();
            return std::unique_ptr<clsDruckdialog>(std::move(d));
        });
    }

    void cleanup()
    {
        clsKelmEdit::setDruckdialogFabrik(nullptr);
        app.reset();
        drucker.reset();
        dialoge.reset();
        ordner.reset();
    }

    void derDialog()
    {
        {
            auto system = std::make_unique<clsGleisbild>();
            system->setKey(QStringLiteral("System"));
            QString key = QStringLiteral("System");
            (*app)->Gleisbilder()->Add(key, false, std::move(system));
        }
        Gleisbild(11, QStringLiteral("Bahnhof"), {{0, 0}});
        Gleisbild(12, QStringLiteral("Strecke"), {{0, 0}});
        dialoge->Einrichten = [this] { dialoge->DruckerText = QStringLiteral("Laserdrucker an Büro"); };
        Drucken([this](frmDrucken* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Drucken"));
            QCOMPARE(d->tabTyp->count(), 1);
            QCOMPARE(d->tabTyp->tabText(0), QStringLiteral("Gleisbilder"));
            QCOMPARE(d->lvwDokumente->headerItem()->text(0), QStringLiteral("Gleisbild"));
            // Every diagram but the hidden one, unticked.
            QCOMPARE(d->lvwDokumente->topLevelItemCount(), 2);
            QCOMPARE(d->lvwDokumente->topLevelItem(0)->text(0), QStringLiteral("Bahnhof"));
            QCOMPARE(d->lvwDokumente->topLevelItem(1)->data(0, Qt::UserRole).toString(), QStringLiteral("GB12"));
            QCOMPARE(d->lvwDokumente->topLevelItem(1)->checkState(0), Qt::Unchecked);
            for (QLineEdit* rand : {d->txtROben, d->txtRUnten, d->txtRLinks, d->txtRRechts})
                QCOMPARE(rand->text(), QStringLiteral("2"));
            QCOMPARE(d->txtDrucker->text(), QStringLiteral("PDF-Datei an ") + pdf);
            d->cmdDrucker->click();
            QCOMPARE(dialoge->Anfragen.last().art, QStringLiteral("Drucker"));
            QCOMPARE(d->txtDrucker->text(), QStringLiteral("Laserdrucker an Büro"));
            Ankreuzen(d, {QStringLiteral("GB11")});
            d->cmdCancel->click();
        });
        // Cancelled: nothing printed.
        QVERIFY(!QFile::exists(pdf));

        // OK without a ticked diagram prints nothing either.
        Drucken([](frmDrucken* d) { d->cmdOK->click(); });
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(dialoge->Meldungen().isEmpty());
    }

    void raenderWerdenGeprueft_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("kein Wert") << "txtROben" << "zwei" << "Oben";
        QTest::newRow("negativ") << "txtRUnten" << "-1" << "Unten";
        QTest::newRow("zu groß") << "txtRLinks" << "1e9" << "Links";
        QTest::newRow("leer") << "txtRRechts" << "" << "Rechts";
    }
    void raenderWerdenGeprueft()
    {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(QString, name);
        Gleisbild(11, QStringLiteral("Bahnhof"), {{0, 0}});
        Drucken([&](frmDrucken* d) {
            Ankreuzen(d, {QStringLiteral("GB11")});
            auto* rand = d->findChild<QLineEdit*>(feld);
            rand->setText(text);
            d->cmdOK->click();
            QCOMPARE(dialoge->Meldungen(),
                     QStringList{QStringLiteral("„%1“ ist kein gültiger Rand für „%2“.\n"
                                                "Bitte eine Zahl von 0 bis 100 (Zentimeter) eingeben.")
                                     .arg(text, name)});
            QVERIFY(d->isVisible());
            QCOMPARE(d->focusWidget(), rand);
            rand->setText(QStringLiteral("1,5"));
            d->cmdOK->click();
            QVERIFY(!d->isVisible());
        });
        QCOMPARE(dialoge->Meldungen().size(), 1);
        QVERIFY(QFile::exists(pdf));
    }

    void zweiGleisbilderAufEinerSeite()
    {
        // The first diagram has rows 0 to 9; the second starts eleven rows
        // below its top. Neither has a window, and none is made.
        clsGleisbild* erstes = Gleisbild(11, QStringLiteral("Bahnhof"), {{0, 0}, {4, 9}});
        clsGleisbild* zweites = Gleisbild(12, QStringLiteral("Strecke"), {{0, 0}, {2, 2}});
        Drucken([this](frmDrucken* d) {
            Ankreuzen(d, {QStringLiteral("GB11"), QStringLiteral("GB12")});
            d->cmdOK->click();
        });
        QVERIFY(dialoge->Meldungen().isEmpty());
        for (const clsGleisbild* gb : {erstes, zweites}) {
            QVERIFY(!gb->Visible());
            QVERIFY(!gb->FormVorhanden());
        }

        const QList<QImage> seiten = Seiten();
        QCOMPARE(seiten.size(), 1);
        const QImage& seite = seiten.first();
        QCOMPARE(seite.width(), qRound(Pixel(21.0)));
        const QRect tinte = Tinte(seite);
        QVERIFY2(!tinte.isEmpty(), "leere Seite");
        NAHE(tinte.left(), Pixel(2), 2);
        NAHE(tinte.top(), Pixel(2), 2);
        NAHE(tinte.right(), (Pixel(2) + 5 * Zelle), 2);
        // The empty row between them, then the second diagram.
        const int unterhalb = qRound(Pixel(2) + 10 * Zelle) + 3;
        const int zweiter = ErsteTintenzeile(seite, unterhalb);
        NAHE(zweiter, Pixel(2) + 11 * Zelle, 2);
        // The track of the last row lies in the middle of its cell.
        QVERIFY(tinte.bottom() > Pixel(2) + 13 * Zelle && tinte.bottom() < Pixel(2) + 14 * Zelle);
    }

    void raenderNachWahl()
    {
        Gleisbild(11, QStringLiteral("Bahnhof"), {{0, 0}, {3, 3}});
        Drucken([this](frmDrucken* d) {
            d->txtROben->setText(QStringLiteral("1"));
            d->txtRLinks->setText(QStringLiteral("3,5"));
            Ankreuzen(d, {QStringLiteral("GB11")});
            d->cmdOK->click();
        });
        const QList<QImage> seiten = Seiten();
        QCOMPARE(seiten.size(), 1);
        const QRect tinte = Tinte(seiten.first());
        NAHE(tinte.left(), Pixel(3.5), 2);
        NAHE(tinte.top(), Pixel(1), 2);
        NAHE(tinte.width(), 4 * Zelle, 3);
    }

    void neueSeiteWennEsNichtPasst()
    {
        // 41 rows each: one fits within the margins of an A4 page, two do not.
        Gleisbild(11, QStringLiteral("Nord"), {{0, 0}, {2, 40}});
        Gleisbild(12, QStringLiteral("Süd"), {{0, 0}, {3, 40}});
        Gleisbild(13, QStringLiteral("Klein"), {{0, 0}, {1, 1}});
        Drucken([this](frmDrucken* d) {
            Ankreuzen(d, {QStringLiteral("GB11"), QStringLiteral("GB12"), QStringLiteral("GB13")});
            d->cmdOK->click();
        });
        const QList<QImage> seiten = Seiten();
        QCOMPARE(seiten.size(), 2);
        const QRect erste = Tinte(seiten.at(0));
        const QRect zweite = Tinte(seiten.at(1));
        // Each page starts at the top margin and stays above the bottom one.
        for (const QRect& t : {erste, zweite}) {
            QVERIFY(!t.isEmpty());
            NAHE(t.top(), Pixel(2), 2);
            NAHE(t.left(), Pixel(2), 2);
            QVERIFY(t.bottom() <= seiten.first().height() - Pixel(2));
        }
        QVERIFY(erste.height() > 40 * Zelle && erste.height() <= 41 * Zelle);
        // The small one follows the second on its page.
        QVERIFY(zweite.bottom() > Pixel(2) + 43 * Zelle && zweite.bottom() < Pixel(2) + 44 * Zelle);
    }

    void zuGrossWirdVerkleinert()
    {
        // 121 columns are wider than the page between the margins.
        Gleisbild(11, QStringLiteral("Lang"), {{0, 0}, {120, 5}});
        Drucken([this](frmDrucken* d) {
            d->txtRRechts->setText(QStringLiteral("5"));
            Ankreuzen(d, {QStringLiteral("GB11")});
            d->cmdOK->click();
        });
        // Fine enough that a reduced diagram pixel still shows.
        const int aufloesung = 400;
        const QList<QImage> seiten = Seiten(aufloesung);
        QCOMPARE(seiten.size(), 1);
        const QRect tinte = Tinte(seiten.first());
        NAHE(tinte.left(), Pixel(2, aufloesung), 3);
        NAHE(tinte.right(), seiten.first().width() - Pixel(5, aufloesung), 4);
        // Reduced in both directions alike: 121 columns take the width, six
        // rows the height in the same measure.
        const double zelle = (Pixel(21 - 2 - 5, aufloesung)) / 121.0;
        QVERIFY(tinte.height() > 5 * zelle && tinte.height() <= 6 * zelle + 2);
    }

    void gezeigtesGleisbildDruecktSeinFensterbild()
    {
        // A shown diagram prints its window's picture as it is, with what
        // operation painted on it.
        clsTestBildAnzeige::Fabrik fenster;
        clsGleisbild* gb = Gleisbild(11, QStringLiteral("Bahnhof"), {{0, 0}, {3, 3}});
        gb->Anzeigen();
        QVERIFY(gb->Visible());
        clsZeichenflaeche& bild = clsTestBildAnzeige::Fabrik::Letzte->Flaeche;
        QVERIFY(bild.Breite() > 4 * Zelle);
        for (int x = Zelle; x < 2 * Zelle; ++x)
            for (int y = Zelle; y < 2 * Zelle; ++y)
                bild.PSet(x, y, 0x0000FF); // red
        Drucken([this](frmDrucken* d) {
            Ankreuzen(d, {QStringLiteral("GB11")});
            d->cmdOK->click();
        });
        const QList<QImage> seiten = Seiten();
        QCOMPARE(seiten.size(), 1);
        const QImage& seite = seiten.first();
        const QColor rot = seite.pixelColor(qRound(Pixel(2) + 1.5 * Zelle), qRound(Pixel(2) + 1.5 * Zelle));
        QVERIFY2(rot.red() > 200 && rot.green() < 60 && rot.blue() < 60, qPrintable(rot.name()));
        // Only the used cells, not the rest of the window's picture.
        NAHE(Tinte(seite).width(), 4 * Zelle, 3);
    }

    void fehlschlaege()
    {
        Gleisbild(11, QStringLiteral("Bahnhof"), {{0, 0}});
        const auto drucken = [this](const QString& links) {
            Drucken([links, this](frmDrucken* d) {
                d->txtRLinks->setText(links);
                Ankreuzen(d, {QStringLiteral("GB11")});
                d->cmdOK->click();
            });
        };
        // Margins that leave no room on the page.
        drucken(QStringLiteral("19,5"));
        QCOMPARE(dialoge->Meldungen(),
                 QStringList{QStringLiteral("Die Ränder lassen auf der Seite keinen Platz zum Drucken.")});
        QVERIFY(!QFile::exists(pdf));

        // A printer that cannot start.
        drucker->setOutputFileName(QString());
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        drucken(QStringLiteral("2"));
        QCOMPARE(dialoge->Meldungen().last(),
                 QStringLiteral("Der Drucker kann nicht drucken.\nBitte unter „Drucker einrichten“ einen Drucker "
                                "oder eine Ausgabedatei wählen."));

        // No printer at all.
        dialoge->DruckGeraet = nullptr;
        drucken(QStringLiteral("2"));
        QCOMPARE(dialoge->Meldungen().last(), QStringLiteral("Es ist kein Drucker eingerichtet."));
        QCOMPARE(dialoge->Meldungen().size(), 3);
    }

    void ohneDialogGeschiehtNichts()
    {
        clsKelmEdit::setDruckdialogFabrik(nullptr);
        Gleisbild(11, QStringLiteral("Bahnhof"), {{0, 0}});
        (*app)->Drucken();
        QVERIFY(!QFile::exists(pdf));
    }
};

RALVENTO_TEST_MAIN(tst_Drucken)
#include "tst_Drucken.moc"
