#include "automation/ui/frmAusfahrtRegeln.h"

#include "app/ui/clsSchluesselCombo.h"
#include "app/ui/modFenster.h"
#include "automation/clsFahrwege.h"
#include "automation/ui/modFahrwegeFenster.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using modFenster::Benannt;

frmAusfahrtRegeln::frmAusfahrtRegeln(clsFahrwege* editor, QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmAusfahrtRegeln"));
    setWindowTitle(QStringLiteral("Ausfahrt regeln"));

    lblModus = Benannt(new QLabel(QStringLiteral("Fahrweg festlegen"), this), QStringLiteral("lblModus"));
    lblModus->setStyleSheet(QStringLiteral("font-weight: bold; background: white; padding: 4px;"));

    cmbWenn = Benannt(new QComboBox(this), QStringLiteral("cmbWenn"));
    cmbWenn->setToolTip(QStringLiteral("Bedingung festlegen"));
    icbBedingung = Benannt(new clsSchluesselCombo(this), QStringLiteral("icbBedingung"));
    txtBedingung = Benannt(new QLineEdit(this), QStringLiteral("txtBedingung"));
    cmbTyp = Benannt(new QComboBox(this), QStringLiteral("cmbTyp"));
    cmbTyp->setToolTip(QStringLiteral("Konsequenztyp"));
    cmbTun = Benannt(new QComboBox(this), QStringLiteral("cmbTun"));
    cmbTun->setToolTip(QStringLiteral("Konsequenzen"));
    lblZielbox = Benannt(new QLabel(this), QStringLiteral("lblZielbox"));
    lblZielbox->setStyleSheet(QStringLiteral("background: white;"));
    lblZielbox->setMinimumWidth(140);

    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Wenn"), this));
    zeile->addWidget(cmbWenn);
    zeile->addWidget(new QLabel(QStringLiteral("="), this));
    zeile->addWidget(icbBedingung);
    zeile->addWidget(txtBedingung);
    zeile->addWidget(new QLabel(QStringLiteral("->"), this));
    zeile->addWidget(new QLabel(QStringLiteral("Dann"), this));
    zeile->addWidget(cmbTyp);
    zeile->addWidget(cmbTun);
    zeile->addWidget(lblZielbox);

    chkAlternative = Benannt(new QCheckBox(QStringLiteral("Alternative bei Belegung"), this),
                             QStringLiteral("chkAlternative"));
    picAlternative = Benannt(new QWidget(this), QStringLiteral("picAlternative"));
    lblAlternative = Benannt(new QLabel(picAlternative), QStringLiteral("lblAlternative"));
    cmdEdit = Benannt(new QPushButton(QStringLiteral("Bearbeiten"), picAlternative), QStringLiteral("cmdEdit"));
    auto* alternative = new QHBoxLayout(picAlternative);
    alternative->setContentsMargins(0, 0, 0, 0);
    alternative->addWidget(lblAlternative, 1);
    alternative->addWidget(cmdEdit);
    picAlternative->hide();

    cmdOK = Benannt(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Übernehmen der Einstellungen"));
    cmdCancel = Benannt(new QPushButton(QStringLiteral("Abbrechen"), this), QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Abbrechen des Dialog"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdCancel);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(lblModus);
    spalte->addLayout(zeile);
    spalte->addWidget(chkAlternative);
    spalte->addWidget(picAlternative);
    spalte->addLayout(knoepfe);

    connect(cmbWenn, &QComboBox::currentIndexChanged, this, &frmAusfahrtRegeln::WennGewaehlt);
    connect(cmbTyp, &QComboBox::currentIndexChanged, this, &frmAusfahrtRegeln::TypGewaehlt);
    connect(chkAlternative, &QCheckBox::toggled, picAlternative, &QWidget::setVisible);
    connect(cmdEdit, &QPushButton::clicked, this, [this] { Q_EMIT Bearbeiten(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { Q_EMIT OK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Q_EMIT Abbrechen(); });

    // The defaults every edit starts from.
    cmbWenn->addItems({QStringLiteral("Gattung"), QStringLiteral("Typ"), QStringLiteral("Nummer"),
                       QStringLiteral("Ansonsten")});
    cmbTyp->addItem(QStringLiteral("Funktion"), 1);
    cmbTyp->addItem(QStringLiteral("Zielbox"), 2);
    cmbTyp->setCurrentIndex(1);
    modFahrwegeFenster::FahrwegeFunktionenFuellen(cmbTun);
    cmbTun->setCurrentIndex(2);
    TypGewaehlt(cmbTyp->currentIndex());

    if (editor) {
        connect(this, &frmAusfahrtRegeln::OK, editor, &clsFahrwege::RegelOK);
        connect(this, &frmAusfahrtRegeln::Abbrechen, editor, [editor] { editor->HideEdit(false); });
        connect(this, &frmAusfahrtRegeln::Bearbeiten, editor, &clsFahrwege::ShowAlternative);
    }
}

void frmAusfahrtRegeln::WennGewaehlt(int index)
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

void frmAusfahrtRegeln::TypGewaehlt(int index)
{
    cmbTun->setVisible(index == 0);
    lblZielbox->setVisible(index == 1);
}

void frmAusfahrtRegeln::Zeigen()
{
    show();
    raise();
    activateWindow();
}

void frmAusfahrtRegeln::Verbergen()
{
    hide();
}

void frmAusfahrtRegeln::Entladen()
{
    m_entladen = true;
    hide();
    deleteLater();
}

void frmAusfahrtRegeln::closeEvent(QCloseEvent* ereignis)
{
    // The close box cancels the edit.
    ereignis->accept();
    if (!m_entladen)
        Q_EMIT Abbrechen();
}

void frmAusfahrtRegeln::setAktiv(bool aktiv)
{
    setEnabled(aktiv);
}

qint16 frmAusfahrtRegeln::Bedingung() const
{
    return qint16(cmbWenn->currentIndex());
}

void frmAusfahrtRegeln::setBedingung(qint16 art)
{
    if (cmbWenn->currentIndex() == art)
        WennGewaehlt(art);
    else
        cmbWenn->setCurrentIndex(art);
}

QString frmAusfahrtRegeln::KriteriumKey() const
{
    return icbBedingung->Schluessel();
}

QString frmAusfahrtRegeln::KriteriumText() const
{
    return icbBedingung->currentIndex() < 0 ? QString() : icbBedingung->currentText();
}

void frmAusfahrtRegeln::KriteriumWaehlen(const QString& key)
{
    icbBedingung->Waehlen(key);
}

QString frmAusfahrtRegeln::Nummer() const
{
    return txtBedingung->text();
}

void frmAusfahrtRegeln::setNummer(const QString& text)
{
    txtBedingung->setText(text);
}

qint16 frmAusfahrtRegeln::Zieltyp() const
{
    return qint16(cmbTyp->currentIndex());
}

void frmAusfahrtRegeln::setZieltyp(qint16 typ)
{
    cmbTyp->setCurrentIndex(typ);
    TypGewaehlt(typ);
}

qint16 frmAusfahrtRegeln::FunktionID() const
{
    return qint16(cmbTun->currentData().toInt());
}

void frmAusfahrtRegeln::FunktionWaehlen(qint16 id, int sonstPosition)
{
    if (!modFahrwegeFenster::FahrwegeFunktionWaehlen(cmbTun, id) && sonstPosition < cmbTun->count())
        cmbTun->setCurrentIndex(sonstPosition);
}

QString frmAusfahrtRegeln::Zielbox() const
{
    return lblZielbox->text();
}

void frmAusfahrtRegeln::setZielbox(const QString& text)
{
    lblZielbox->setText(text);
}

bool frmAusfahrtRegeln::Alternative() const
{
    return chkAlternative->isChecked();
}

void frmAusfahrtRegeln::setAlternative(bool an)
{
    chkAlternative->setChecked(an);
    picAlternative->setVisible(an);
}

void frmAusfahrtRegeln::setAlternativText(const QString& text)
{
    lblAlternative->setText(text);
}
