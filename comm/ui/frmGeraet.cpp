/*
 * Edits the settings of one device in a dialog whose fields follow two choices: the kind of device
 * decides which fields are shown, the port decides which device file and CTS setting are loaded.
 * The constructor builds the widgets and fills the lists before it connects the signals, so it
 * calls the handlers itself. Numbers behind the list texts are kept as item data, which Waehlen
 * and Wert translate to and from the selection. OK stores only the port's settings; the other
 * values stay in the widgets, and Bestaetigt tells OK from Abbrechen.
 */
#include "comm/ui/frmGeraet.h"

#include "app/clsDialoge.h"
#include "comm/clsGeraet.h"
#include "drivers/common/clsSerielleSchnittstelle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QSpinBox>

namespace {
// The parent owns the label and deletes it; the object name lets it be found with findChild.
QLabel* Beschriftung(const QString& text, QWidget* eltern, const QString& name)
{
    auto* l = new QLabel(text, eltern);
    l->setObjectName(name);
    return l;
}
}

frmGeraet::frmGeraet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGeraet"));
    setWindowTitle(QStringLiteral("Gerät"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lblNamen = Beschriftung(QStringLiteral("Namen:"), this, QStringLiteral("lblNamen"));
    txtNamen = new QLineEdit(this);
    txtNamen->setObjectName(QStringLiteral("txtNamen"));
    lblGeraete = Beschriftung(QStringLiteral("Gerät:"), this, QStringLiteral("lblGeraete"));
    cmbGeraete = new QComboBox(this);
    cmbGeraete->setObjectName(QStringLiteral("cmbGeraete"));
    lblPort = Beschriftung(QStringLiteral("Anschluß:"), this, QStringLiteral("lblPort"));
    cmbPort = new QComboBox(this);
    cmbPort->setObjectName(QStringLiteral("cmbPort"));
    lblPfad = Beschriftung(QStringLiteral("Gerätedatei:"), this, QStringLiteral("lblPfad"));
    cmbPfad = new QComboBox(this);
    cmbPfad->setObjectName(QStringLiteral("cmbPfad"));
    // Editable, because the wanted device file need not be among the ports present now, for
    // example while an adapter is unplugged.
    cmbPfad->setEditable(true);
    // Keeps Enter from adding the typed text to the list; OK reads the text from the edit field.
    cmbPfad->setInsertPolicy(QComboBox::NoInsert);
    chkOhneCTS = new QCheckBox(QStringLiteral("Ohne CTS-Prüfung"), this);
    chkOhneCTS->setObjectName(QStringLiteral("chkOhneCTS"));
    chkOhneCTS->setToolTip(QStringLiteral("Für Anschlüsse ohne CTS-Leitung (viele USB-Adapter)"));
    lblTCPIP = Beschriftung(QStringLiteral("TCP/IP:"), this, QStringLiteral("lblTCPIP"));
    txtTCPIP = new QLineEdit(this);
    txtTCPIP->setObjectName(QStringLiteral("txtTCPIP"));
    lblProtokoll = Beschriftung(QStringLiteral("Protokoll:"), this, QStringLiteral("lblProtokoll"));
    cmbProtokoll = new QComboBox(this);
    cmbProtokoll->setObjectName(QStringLiteral("cmbProtokoll"));
    lblBaud = Beschriftung(QStringLiteral("Baudrate:"), this, QStringLiteral("lblBaud"));
    cmbBaud = new QComboBox(this);
    cmbBaud->setObjectName(QStringLiteral("cmbBaud"));

    // One container for label, number and range, so that GeraetGewaehlt can show or hide them
    // together.
    picS88Daten = new QWidget(this);
    picS88Daten->setObjectName(QStringLiteral("picS88Daten"));
    auto* s88 = new QHBoxLayout(picS88Daten);
    s88->setContentsMargins(0, 0, 0, 0);
    txtS88 = new QSpinBox(picS88Daten);
    txtS88->setObjectName(QStringLiteral("txtS88"));
    txtS88->setRange(0, 31);
    txtS88->setValue(0);
    s88->addWidget(Beschriftung(QStringLiteral("S88-Module:"), picS88Daten, QStringLiteral("lblS88")));
    s88->addWidget(txtS88);
    s88->addWidget(Beschriftung(QStringLiteral("(0 - 31)"), picS88Daten, QStringLiteral("lblS88Bereich")));
    s88->addStretch(1);

    chkLok = new QCheckBox(QStringLiteral("Loksteuerung"), this);
    chkLok->setObjectName(QStringLiteral("chkLok"));
    chkLok->setToolTip(QStringLiteral("Wird nur gespeichert: Fahr-, Weichen- und Signalbefehle gehen immer an das "
                                      "Standartgerät"));
    chkDefault = new QCheckBox(QStringLiteral("Standartgerät"), this);
    chkDefault->setObjectName(QStringLiteral("chkDefault"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* raster = new QGridLayout(this);
    // Raised by the last widget of each row, so a label and its field get the same row: lblNamen
    // and txtNamen both stand in row 0, and zeile is 1 afterwards.
    int zeile = 0;
    raster->addWidget(lblNamen, zeile, 0);
    raster->addWidget(txtNamen, zeile++, 1);
    raster->addWidget(lblGeraete, zeile, 0);
    raster->addWidget(cmbGeraete, zeile++, 1);
    raster->addWidget(lblPort, zeile, 0);
    raster->addWidget(cmbPort, zeile++, 1);
    raster->addWidget(lblPfad, zeile, 0);
    raster->addWidget(cmbPfad, zeile++, 1);
    raster->addWidget(chkOhneCTS, zeile++, 1);
    raster->addWidget(lblTCPIP, zeile, 0);
    raster->addWidget(txtTCPIP, zeile++, 1);
    raster->addWidget(lblProtokoll, zeile, 0);
    raster->addWidget(cmbProtokoll, zeile++, 1);
    raster->addWidget(lblBaud, zeile, 0);
    raster->addWidget(cmbBaud, zeile++, 1);
    // Spans both columns, as the container brings its own label.
    raster->addWidget(picS88Daten, zeile++, 0, 1, 2);
    raster->addWidget(chkLok, zeile++, 1);
    raster->addWidget(chkDefault, zeile++, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdCancel);
    raster->addLayout(knoepfe, zeile, 0, 1, 2);
    raster->setColumnStretch(1, 1);
    // Ties the dialog to the size its layout asks for, so it grows and shrinks as fields are shown
    // and hidden, and the user cannot resize it.
    raster->setSizeConstraint(QLayout::SetFixedSize);

    // Loading: the ports, the kinds with "[kein Gerät]" selected (which
    // hides every field of a kind), the rates with none selected.
    PortsFuellen();
    // This entry must stay at index 0, since OK takes that index for no choice.
    cmbGeraete->addItem(QStringLiteral("[kein Gerät]"), int(clsGeraet::KeinGeraet));
    cmbGeraete->addItem(QStringLiteral("Virtuelles Interface"), int(clsGeraet::VirtuellesInterface));
    cmbGeraete->addItem(QStringLiteral("Märklin Interface"), int(clsGeraet::MaerklinInterface));
    cmbGeraete->addItem(QStringLiteral("Uhlenbrock Intellibox"), int(clsGeraet::IntelliboxGeraet));
    cmbGeraete->setCurrentIndex(0);
    // Called directly, as no signal is connected yet; it also hides the port fields that
    // PortsFuellen has just shown.
    GeraetGewaehlt();
    for (int rate : {2400, 4800, 9600, 19200, 38400})
        cmbBaud->addItem(QString::number(rate), rate);
    // Adding the first entry to an empty list selects it, so the selection is cleared after
    // filling.
    cmbBaud->setCurrentIndex(-1);

    // Connected last, so that filling the lists above does not run the handlers.
    connect(cmbGeraete, &QComboBox::currentIndexChanged, this, [this] { GeraetGewaehlt(); });
    connect(cmbPort, &QComboBox::currentIndexChanged, this, [this] { PortGewaehlt(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        Bestaetigt = false;
        reject();
    });
}

// Selects the entry whose item data equals wert; when there is none, the selection stays and the
// result is false. In the rate list 9600 selects index 2, while 1200 gives false.
bool frmGeraet::Waehlen(QComboBox* liste, int wert)
{
    const int i = liste->findData(wert);
    if (i < 0)
        return false;
    liste->setCurrentIndex(i);
    return true;
}

// Gives -1 for no selection. An empty QVariant would read as 0, which in the protocol list is a
// real entry.
int frmGeraet::Wert(const QComboBox* liste)
{
    return liste->currentIndex() < 0 ? -1 : liste->currentData().toInt();
}

void frmGeraet::PortsFuellen()
{
    // Refilling starts again at the first port, so that the device file of
    // a port can be entered at once.
    const QSignalBlocker sperre(cmbPort);
    cmbPort->clear();
    cmbPort->addItem(QStringLiteral("Comm 1"), 1);
    cmbPort->addItem(QStringLiteral("Comm 2"), 2);
    cmbPort->setCurrentIndex(0);
    // Shown here because GeraetGewaehlt hides the port fields first and names them in neither of
    // its lists of fields to show.
    cmbPort->show();
    lblPort->show();
    // Stands in for the signal held back by the blocker; without it the device file and CTS switch
    // would still be those of the port chosen before.
    PortGewaehlt();
}

void frmGeraet::PortGewaehlt()
{
    // The device file and the CTS switch of the chosen port.
    const int port = Wert(cmbPort);
    const bool gewaehlt = port >= 1;
    // Text typed for the previous port is dropped here, as it is stored only by OK.
    cmbPfad->clear();
    if (gewaehlt) {
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            cmbPfad->addItem(info.systemLocation());
        // Set after the list is filled, because the first entry added puts its own text into the
        // edit field.
        cmbPfad->setEditText(clsSerielleSchnittstelle::Geraetepfad(port));
        chkOhneCTS->setChecked(clsSerielleSchnittstelle::OhneCTSEingestellt(port));
    } else {
        cmbPfad->setEditText(QString());
        chkOhneCTS->setChecked(false);
    }
    // Without a port there is nothing the two values could be stored under.
    cmbPfad->setEnabled(gewaehlt);
    chkOhneCTS->setEnabled(gewaehlt);
}

// Hides every field that depends on the kind, then shows those of the chosen one, so nothing of
// the previous kind stays. A kind without a case of its own, such as the virtual interface, leaves
// only name, kind and the buttons.
void frmGeraet::GeraetGewaehlt()
{
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QWidget* w : {static_cast<QWidget*>(lblPort), static_cast<QWidget*>(lblTCPIP),
                       static_cast<QWidget*>(lblProtokoll), static_cast<QWidget*>(lblBaud),
                       static_cast<QWidget*>(cmbPort), static_cast<QWidget*>(cmbProtokoll),
                       static_cast<QWidget*>(cmbBaud), static_cast<QWidget*>(txtTCPIP), picS88Daten,
                       static_cast<QWidget*>(chkDefault), static_cast<QWidget*>(chkLok),
                       static_cast<QWidget*>(lblPfad), static_cast<QWidget*>(cmbPfad),
                       static_cast<QWidget*>(chkOhneCTS)})
        w->hide();
    switch (Wert(cmbGeraete)) {
    case clsGeraet::MaerklinInterface:
        // Goes back to the first port, so a kind has to be selected before a port is.
        PortsFuellen();
        for (QWidget* w : {static_cast<QWidget*>(lblPfad), static_cast<QWidget*>(cmbPfad),
                           static_cast<QWidget*>(chkOhneCTS), picS88Daten, static_cast<QWidget*>(chkDefault),
                           static_cast<QWidget*>(chkLok)})
            w->show();
        break;
    case clsGeraet::IntelliboxGeraet:
        PortsFuellen();
        cmbProtokoll->clear();
        cmbProtokoll->addItem(QStringLiteral("Märklin"), 0);
        cmbProtokoll->addItem(QStringLiteral("IB - erweitert"), 1);
        // Undoes the selection made by adding the first entry. As the list is rebuilt here, a
        // protocol too can be selected only after the kind.
        cmbProtokoll->setCurrentIndex(-1);
        for (QWidget* w : {static_cast<QWidget*>(lblPfad), static_cast<QWidget*>(cmbPfad),
                           static_cast<QWidget*>(chkOhneCTS), static_cast<QWidget*>(cmbProtokoll),
                           static_cast<QWidget*>(lblProtokoll), static_cast<QWidget*>(lblBaud),
                           static_cast<QWidget*>(cmbBaud), static_cast<QWidget*>(chkDefault),
                           static_cast<QWidget*>(chkLok)})
            w->show();
        break;
    default:
        break;
    }
}

void frmGeraet::OK()
{
    // Covers index 0, "[kein Gerät]", and -1 for no selection; the dialog stays open in both
    // cases.
    if (cmbGeraete->currentIndex() <= 0) {
        clsDialoge::Dienst().Meldung(QStringLiteral("Sie müssen einen Gerätetyp festlegen!"), clsDialoge::NurOk,
                                     clsDialoge::Information);
        cmbGeraete->setFocus();
        return;
    }
    // The device file of the chosen port is kept for every device on it.
    const int typ = Wert(cmbGeraete);
    const int port = Wert(cmbPort);
    // The port list keeps its selection while hidden, so the kind is checked too; otherwise a
    // virtual device would overwrite the settings of the first port.
    if ((typ == clsGeraet::MaerklinInterface || typ == clsGeraet::IntelliboxGeraet) && port >= 1) {
        clsSerielleSchnittstelle::setGeraetepfad(port, cmbPfad->currentText().trimmed());
        clsSerielleSchnittstelle::setOhneCTSEingestellt(port, chkOhneCTS->isChecked());
    }
    // Set before accept, so that it already holds when code connected to the dialog's closing
    // signals runs.
    Bestaetigt = true;
    accept();
}
