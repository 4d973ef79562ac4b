#include "automation/ui/frmAlternativZiel.h"

#include "app/ui/modFenster.h"
#include "automation/clsFahrwege.h"
#include "automation/ui/modFahrwegeFenster.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using modFenster::Benannt;

frmAlternativZiel::frmAlternativZiel(clsFahrwege* editor, QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmAlternativZiel"));
    setWindowTitle(QStringLiteral("Alternativziel"));

    lblModus = Benannt(new QLabel(QStringLiteral("Alternative festlegen"), this), QStringLiteral("lblModus"));
    lblModus->setStyleSheet(QStringLiteral("font-weight: bold; background: white; padding: 4px;"));
    cmbTyp = Benannt(new QComboBox(this), QStringLiteral("cmbTyp"));
    cmbTyp->setToolTip(QStringLiteral("Konsequenztyp"));
    cmbTun = Benannt(new QComboBox(this), QStringLiteral("cmbTun"));
    cmbTun->setToolTip(QStringLiteral("Konsequenzen"));
    lblZielbox = Benannt(new QLabel(this), QStringLiteral("lblZielbox"));
    lblZielbox->setStyleSheet(QStringLiteral("background: white;"));
    lblZielbox->setMinimumWidth(140);
    cmdOK = Benannt(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Übernehmen der Einstellungen"));
    cmdCancel = Benannt(new QPushButton(QStringLiteral("Abbrechen"), this), QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Abbrechen des Dialog"));

    auto* zeile = new QHBoxLayout;
    zeile->addWidget(cmbTyp);
    zeile->addWidget(cmbTun);
    zeile->addWidget(lblZielbox);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdCancel);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(lblModus);
    spalte->addLayout(zeile);
    spalte->addLayout(knoepfe);

    connect(cmbTyp, &QComboBox::currentIndexChanged, this, &frmAlternativZiel::TypGewaehlt);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Q_EMIT OK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Q_EMIT Abbrechen(); });

    cmbTyp->addItem(QStringLiteral("Funktion"), 1);
    cmbTyp->addItem(QStringLiteral("Zielbox"), 2);
    cmbTyp->setCurrentIndex(1);
    modFahrwegeFenster::FahrwegeFunktionenFuellen(cmbTun);
    cmbTun->setCurrentIndex(2);
    TypGewaehlt(cmbTyp->currentIndex());

    if (editor) {
        connect(this, &frmAlternativZiel::OK, editor, [editor] { editor->HideAlternative(true); });
        connect(this, &frmAlternativZiel::Abbrechen, editor, [editor] { editor->HideAlternative(false); });
    }
}

void frmAlternativZiel::TypGewaehlt(int index)
{
    cmbTun->setVisible(index == 0);
    lblZielbox->setVisible(index == 1);
}

void frmAlternativZiel::Zeigen()
{
    show();
    raise();
    activateWindow();
}

void frmAlternativZiel::Entladen()
{
    m_entladen = true;
    hide();
    deleteLater();
}

void frmAlternativZiel::closeEvent(QCloseEvent* ereignis)
{
    ereignis->accept();
    if (!m_entladen)
        Q_EMIT Abbrechen();
}

qint16 frmAlternativZiel::Zieltyp() const
{
    return qint16(cmbTyp->currentIndex());
}

void frmAlternativZiel::setZieltyp(qint16 typ)
{
    cmbTyp->setCurrentIndex(typ);
    TypGewaehlt(typ);
}

qint16 frmAlternativZiel::FunktionID() const
{
    return qint16(cmbTun->currentData().toInt());
}

void frmAlternativZiel::FunktionWaehlen(qint16 id)
{
    modFahrwegeFenster::FahrwegeFunktionWaehlen(cmbTun, id);
}

QString frmAlternativZiel::Zielbox() const
{
    return lblZielbox->text();
}

void frmAlternativZiel::setZielbox(const QString& text)
{
    lblZielbox->setText(text);
}
