#include "automation/ui/frmBelegungsregeln.h"

#include "app/ui/clsSchluesselCombo.h"
#include "app/ui/modFenster.h"
#include "automation/clsFahrwege.h"
#include "automation/ui/modFahrwegeFenster.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using modFenster::Benannt;

frmBelegungsregeln::frmBelegungsregeln(clsFahrwege* editor, QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmBelegungsregeln"));
    setWindowTitle(QStringLiteral("Regeln"));

    lblModus = Benannt(new QLabel(this), QStringLiteral("lblModus"));
    lblModus->setStyleSheet(QStringLiteral("font-weight: bold; background: white; padding: 4px;"));
    cmbWenn = Benannt(new QComboBox(this), QStringLiteral("cmbWenn"));
    cmbWenn->setToolTip(QStringLiteral("Bedingung festlegen"));
    icbBedingung = Benannt(new clsSchluesselCombo(this), QStringLiteral("icbBedingung"));
    txtBedingung = Benannt(new QLineEdit(this), QStringLiteral("txtBedingung"));
    cmdOK = Benannt(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Übernehmen der Einstellungen"));
    cmdCancel = Benannt(new QPushButton(QStringLiteral("Abbrechen"), this), QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Abbrechen des Dialog"));

    auto* zeile = new QHBoxLayout;
    zeile->addWidget(cmbWenn);
    zeile->addWidget(icbBedingung);
    zeile->addWidget(txtBedingung);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdCancel);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(lblModus);
    spalte->addLayout(zeile);
    spalte->addLayout(knoepfe);

    connect(cmbWenn, &QComboBox::currentIndexChanged, this, &frmBelegungsregeln::WennGewaehlt);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Q_EMIT OK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Q_EMIT FormClose(false); });
    cmbWenn->addItems({QStringLiteral("Gattung"), QStringLiteral("Typ"), QStringLiteral("Nummer")});

    if (editor) {
        connect(this, &frmBelegungsregeln::OK, editor, &clsFahrwege::BedingungOK);
        connect(this, &frmBelegungsregeln::FormClose, editor, &clsFahrwege::fResSper_FormClose);
    }
}

void frmBelegungsregeln::WennGewaehlt(int index)
{
    txtBedingung->hide();
    icbBedingung->hide();
    if (index == 0 || index == 1) {
        modFahrwegeFenster::FahrwegeKriterienFuellen(icbBedingung, qint16(index));
        icbBedingung->show();
    } else if (index == 2) {
        txtBedingung->show();
    }
}

void frmBelegungsregeln::Zeigen()
{
    show();
    raise();
    activateWindow();
}

void frmBelegungsregeln::Entladen()
{
    m_entladen = true;
    hide();
    deleteLater();
}

void frmBelegungsregeln::closeEvent(QCloseEvent* ereignis)
{
    // The close box cancels the edit.
    ereignis->accept();
    if (!m_entladen)
        Q_EMIT FormClose(false);
}

void frmBelegungsregeln::setModus(const QString& text)
{
    lblModus->setText(text);
}

qint16 frmBelegungsregeln::Bedingung() const
{
    return qint16(cmbWenn->currentIndex());
}

void frmBelegungsregeln::setBedingung(qint16 art)
{
    if (cmbWenn->currentIndex() == art)
        WennGewaehlt(art);
    else
        cmbWenn->setCurrentIndex(art);
}

QString frmBelegungsregeln::KriteriumKey() const
{
    return icbBedingung->Schluessel();
}

QString frmBelegungsregeln::KriteriumText() const
{
    return icbBedingung->currentIndex() < 0 ? QString() : icbBedingung->currentText();
}

void frmBelegungsregeln::KriteriumWaehlen(const QString& key)
{
    icbBedingung->Waehlen(key);
}

QString frmBelegungsregeln::Nummer() const
{
    return txtBedingung->text();
}

void frmBelegungsregeln::setNummer(const QString& text)
{
    txtBedingung->setText(text);
}
