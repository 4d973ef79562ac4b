/*
 * Builds the dialog that asks for an address and one of two positions, and decides whether OK may
 * close it. The constructor creates the controls, lays them out and wires the buttons: OK runs
 * cmdOK_Click, which closes the dialog only when clsMakroEditor::Adresswert accepts the text,
 * while the other button goes straight to reject. The result stays in the controls, so a caller
 * reads the text and the checked radio button there and asks Bestaetigt() how the dialog ended.
 */
#include "interlocking/ui/frmHandschritt.h"

#include "app/clsDialoge.h"
#include "interlocking/clsMakroEditor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmHandschritt::frmHandschritt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHandschritt"));
    setWindowTitle(QStringLiteral("Schritthandeingabe"));

    auto* lblAdresse = new QLabel(QStringLiteral("&Adresse:"), this);
    txtAdresse = new QLineEdit(this);
    txtAdresse->setObjectName(QStringLiteral("txtAdresse"));
    lblAdresse->setBuddy(txtAdresse);
    auto* fraStellung = new QGroupBox(QStringLiteral("&Stellung"), this);
    // Both radio buttons have the group box as parent, which makes them exclude each other;
    // checking optGerade below means one is chosen from the start.
    optGerade = new QRadioButton(QStringLiteral("&Grün / Gerade"), fraStellung);
    optGerade->setObjectName(QStringLiteral("optStellung_1"));
    optAbzweigen = new QRadioButton(QStringLiteral("&Rot / Abzweigen"), fraStellung);
    optAbzweigen->setObjectName(QStringLiteral("optStellung_0"));
    optGerade->setChecked(true);
    auto* stellung = new QVBoxLayout(fraStellung);
    stellung->addWidget(optGerade);
    stellung->addWidget(optAbzweigen);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* adresse = new QHBoxLayout;
    adresse->addWidget(lblAdresse);
    adresse->addWidget(txtAdresse);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdCancel);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addLayout(adresse);
    aufbau->addWidget(fraStellung);
    aufbau->addLayout(knoepfe);

    connect(cmdOK, &QPushButton::clicked, this, &frmHandschritt::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmHandschritt::~frmHandschritt() = default;

void frmHandschritt::cmdOK_Click()
{
    // Adresswert needs somewhere to put the number, but only its verdict counts here; the value is
    // dropped.
    qint16 adresse = 0;
    if (clsMakroEditor::Adresswert(txtAdresse->text(), adresse)) {
        // Set before accept(), so that code reacting to the end of the dialog already finds the
        // flag true.
        m_bestaetigt = true;
        accept();
        return;
    }
    clsDialoge::Dienst().Meldung(QStringLiteral("Bitte eine Adresse Eintragen"), clsDialoge::NurOk);
    txtAdresse->setFocus();
}
