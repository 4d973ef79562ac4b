/*
 * Builds the about window completely in its constructor: picture, title, version, description and
 * disclaimer in a grid, with the two buttons at the right. OK closes the dialog; the other button
 * goes through StartSysInfo(), which keeps a single system information window and shows it again
 * on later calls.
 */
#include "app/ui/frmAbout.h"

#include "app/clsDialoge.h"
#include "app/ui/clsBilder.h"
#include "app/ui/frmSplash.h"
#include "app/ui/frmSystemInfo.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Info zu ") + clsDialoge::Programmtitel());
    setWindowIcon(clsBilder::Programmsymbol());
    setModal(true);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(clsBilder::Programmbild(48));
    picIcon->setAlignment(Qt::AlignTop);

    lblTitle = new QLabel(clsDialoge::Programmtitel(), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titel = lblTitle->font();
    // Scaled from the label's own font, so the title follows the system's setting: 10 points
    // become 16.
    titel.setPointSizeF(titel.pointSizeF() * 1.6);
    titel.setBold(true);
    lblTitle->setFont(titel);

    lblVersion = new QLabel(frmSplash::Versionstext(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));

    Label1 = new QLabel(QStringLiteral("Planen und Steuern einer Modellbahnanlage: Gleisbilder, Weichen und "
                                       "Signale, Fahrstraßen, Lokomotiven und Züge."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    auto* linie = new QFrame(this);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);

    lblDisclaimer = new QLabel(QStringLiteral("Achtung: Dieses Programm steuert eine reale Anlage. Es wird ohne "
                                              "jede Gewähr geliefert; für Schäden an Fahrzeugen und Anlage haftet "
                                              "der Betreiber. © Ralvento-Entwickler."),
                               this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setWordWrap(true);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&Systeminfo..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });

    auto* raster = new QGridLayout(this);
    // The picture spans the three rows of title, version and description, and the line all three
    // columns. The disclaimer spans rows 4 and 5, so that both buttons fit beside it in column 2.
    raster->addWidget(picIcon, 0, 0, 3, 1);
    raster->addWidget(lblTitle, 0, 1);
    raster->addWidget(lblVersion, 1, 1);
    raster->addWidget(Label1, 2, 1);
    raster->addWidget(linie, 3, 0, 1, 3);
    raster->addWidget(lblDisclaimer, 4, 0, 2, 2);
    raster->addWidget(cmdOK, 4, 2);
    raster->addWidget(cmdSysInfo, 5, 2, Qt::AlignTop);
    // Extra width goes to the text column; the picture and the buttons keep theirs.
    raster->setColumnStretch(1, 1);
    resize(440, 240);
}

frmAbout::~frmAbout() = default;

frmSystemInfo* frmAbout::StartSysInfo()
{
    // Null before the first call and again if the window has been destroyed; then a new one is
    // made. As its parent, this dialog deletes it.
    if (!m_sysInfo)
        m_sysInfo = new frmSystemInfo(this);
    // open() returns at once, unlike exec(), so the caller gets the window while it is showing.
    m_sysInfo->open();
    m_sysInfo->raise();
    return m_sysInfo;
}
