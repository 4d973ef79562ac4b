/*
 * Lets the user pick a picture file and holds the path until the caller fetches it. A browsed path
 * is stored only after the file could be read. OK and Abbrechen both just hide the dialog, which
 * ends exec(), and m_uebernommen alone tells them apart. The static functions for choosing,
 * reading, reporting and previewing need no dialog object; the locomotive editor uses them
 * directly, so both windows treat a file alike.
 */
#include "locos/ui/frmLokbilder.h"

#include "app/clsDialoge.h"
#include "app/modVantrel.h"
#include "app/ui/modFenster.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
using modFenster::Benannt;

// Stored as data of the tab and compared in TabWaehlen, so a page is found by its key and not by
// its position or caption.
const QString LokbilderDateiSeite = QStringLiteral("DAT");
}

frmLokbilder::frmLokbilder(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLokbilder"));
    setWindowTitle(QStringLiteral("Lokabbildung festlegen"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Loading: the one tab and its page.
    tabModus = Benannt(new QTabBar(this), QStringLiteral("tabModus"));
    tabModus->setDrawBase(true);
    const int tab = tabModus->addTab(QStringLiteral("Aus Datei"));
    tabModus->setTabData(tab, LokbilderDateiSeite);
    m_seite = LokbilderDateiSeite;

    picDatei = Benannt(new QWidget(this), QStringLiteral("picDatei"));
    txtDateipfad = Benannt(new QLineEdit(picDatei), QStringLiteral("txtDateipfad"));
    // The path changes only through setBildPfad and Durchsuchen, so the text can't drift away from
    // the previewed file.
    txtDateipfad->setReadOnly(true);
    picDateiRahmen = Benannt(new QFrame(picDatei), QStringLiteral("picDateiRahmen"));
    picDateiRahmen->setFrameShape(QFrame::Panel);
    picDateiRahmen->setFrameShadow(QFrame::Sunken);
    picDateiRahmen->setFixedSize(242, 162);
    picDateiLok = Benannt(new QLabel(picDateiRahmen), QStringLiteral("picDateiLok"));
    picDateiLok->setAlignment(Qt::AlignCenter);
    // Leaves one pixel for the frame on each side: 240 + 2 = 242 and 160 + 2 = 162. Vorschau fits
    // pictures into this label size.
    picDateiLok->setGeometry(1, 1, 240, 160);
    cmdSuchen = Benannt(new QPushButton(QStringLiteral("Durchsuchen"), picDatei), QStringLiteral("cmdSuchen"));

    auto* seite = new QVBoxLayout(picDatei);
    seite->addWidget(picDateiRahmen, 0, Qt::AlignHCenter);
    auto* pfadzeile = new QHBoxLayout;
    pfadzeile->addWidget(txtDateipfad, 1);
    pfadzeile->addWidget(cmdSuchen);
    seite->addLayout(pfadzeile);

    cmdOK = Benannt(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = Benannt(new QPushButton(QStringLiteral("Abbrechen"), this), QStringLiteral("cmdCancel"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdCancel);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(tabModus);
    spalte->addWidget(picDatei, 1);
    spalte->addLayout(knoepfe);

    connect(tabModus, &QTabBar::tabBarClicked, this, [this](int index) {
        // A click beside the tabs reports index -1.
        if (index >= 0)
            TabWaehlen(tabModus->tabData(index).toString());
    });
    connect(cmdSuchen, &QPushButton::clicked, this, [this] { Durchsuchen(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        m_uebernommen = true;
        hide();
    });
    // The flag stays false, but m_bildPfad may already hold a file browsed in the meantime. A
    // caller has to ask Uebernommen() before it uses the path.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { hide(); });
}

void frmLokbilder::setBildPfad(const QString& pfad)
{
    m_bildPfad = pfad;
    if (pfad.isEmpty())
        return;
    QPixmap bild;
    // The result is not needed: after a failure the picture is null and the preview is emptied,
    // while the path is still shown and kept.
    Lesen(pfad, bild);
    Vorschau(picDateiLok, bild);
    txtDateipfad->setText(pfad);
}

// Compares the key with the data of each tab and stops at the first match. An unknown key leaves
// the tab, the page and m_seite unchanged.
void frmLokbilder::TabWaehlen(const QString& key)
{
    // One page so far: the page of the tab goes to the front.
    for (int i = 0; i < tabModus->count(); ++i) {
        if (tabModus->tabData(i).toString() == key) {
            tabModus->setCurrentIndex(i);
            picDatei->setVisible(key == LokbilderDateiSeite);
            picDatei->raise();
            m_seite = key;
            return;
        }
    }
}

void frmLokbilder::Durchsuchen()
{
    const QString pfad = DateiWaehlen();
    if (pfad.isEmpty())
        return;
    // Reads into a local picture first; path, text and preview change together only after that has
    // worked.
    QPixmap bild;
    if (!Lesen(pfad, bild)) {
        NichtLesbar(pfad);
        return;
    }
    Vorschau(picDateiLok, bild);
    m_bildPfad = pfad;
    txtDateipfad->setText(pfad);
}

QString frmLokbilder::DateiWaehlen()
{
    return modVantrel::DateiDialog(true, QStringLiteral("bmp"), QString(), QStringLiteral("Bilddateien |*.bmp"), 0,
                                   QString());
}

bool frmLokbilder::Lesen(const QString& pfad, QPixmap& bild)
{
    // Emptied before anything can fail, so the caller never goes on with a picture from an earlier
    // call.
    bild = QPixmap();
    if (pfad.isEmpty())
        return false;
    // Read by content: the name's case or extension decides nothing.
    QImageReader leser(pfad);
    // A PNG file named "lok.bmp", for example, is recognised as PNG.
    leser.setDecideFormatFromContent(true);
    const QImage inhalt = leser.read();
    if (inhalt.isNull())
        return false;
    bild = QPixmap::fromImage(inhalt);
    return !bild.isNull();
}

// The message promises that the choice stays. That holds because Suchen and Durchsuchen return
// right after it, before they store anything.
void frmLokbilder::NichtLesbar(const QString& pfad)
{
    clsDialoge::Dienst().Meldung(QStringLiteral("Die Datei \"%1\" kann nicht als Bild gelesen werden.\n"
                                                "Die bisherige Auswahl bleibt bestehen.")
                                     .arg(pfad),
                                 clsDialoge::NurOk, clsDialoge::Information, QString());
}

void frmLokbilder::Vorschau(QLabel* vorschau, const QPixmap& bild)
{
    if (bild.isNull()) {
        vorschau->clear();
        return;
    }
    const QSize platz = vorschau->size();
    // Only shrinks, never enlarges. A picture of 320 x 100 in a label of 160 x 80 is scaled by the
    // smaller factor, 0.5 and not 0.8, and becomes 160 x 50. One of 100 x 60 keeps its size and is
    // centred by the label's alignment.
    if (bild.width() > platz.width() || bild.height() > platz.height())
        vorschau->setPixmap(bild.scaled(platz, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        vorschau->setPixmap(bild);
}
