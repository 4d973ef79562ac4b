/*
 * Shows a small tool window whose label follows the Status signal of one driver object at a time.
 * setIB exchanges the driver and brings the window to the front; a null pointer only detaches the
 * old driver and leaves the window as it is.
 */
#include "comm/ui/frmIBConnect.h"

#include "drivers/common/Intellibox.h"

#include <QLabel>
#include <QVBoxLayout>

frmIBConnect::frmIBConnect(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmIBConnect"));
    setWindowTitle(QStringLiteral("Intellibox verbinden"));
    auto* spalte = new QVBoxLayout(this);
    auto* bitte = new QLabel(QStringLiteral("Bitte gedulden Sie sich etwas!"), this);
    QFont fett = bitte->font();
    fett.setBold(true);
    bitte->setFont(fett);
    spalte->addWidget(bitte);
    spalte->addWidget(new QLabel(QStringLiteral("Die Verbindung zur Intellibox wird eingerichtet."), this));
    spalte->addWidget(new QLabel(QStringLiteral("Status"), this));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setFrameShape(QFrame::Panel);
    lblStatus->setFrameShadow(QFrame::Sunken);
    lblStatus->setMinimumWidth(260);
    spalte->addWidget(lblStatus);
}

frmIBConnect::~frmIBConnect()
{
    disconnect(m_verbindung);
}

::Intellibox* frmIBConnect::IB() const
{
    // Null once the driver has been destroyed, since QPointer clears itself.
    return m_ib.data();
}

void frmIBConnect::setIB(::Intellibox* ib)
{
    // The old connection goes first; otherwise a former driver would still write into the label,
    // and setting the same driver twice would handle each text twice.
    disconnect(m_verbindung);
    m_ib = ib;
    if (!ib)
        return;
    m_verbindung = connect(ib, &::Intellibox::Status, this, [this](const QString& text) {
        lblStatus->setText(text);
        // The driver is busy: the text shows at once.
        repaint();
    });
    show();
    raise();
    repaint();
}
