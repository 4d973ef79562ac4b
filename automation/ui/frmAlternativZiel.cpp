/*
 * Shows the small dialog for the alternative of an exit rule and reports how it ended. Buttons and
 * close box emit signals, which the constructor ties to the editor's HideAlternative, with true
 * for OK and false for cancel. The fields are read and set through plain accessors; the dialog
 * itself checks and stores nothing.
 */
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

frmAlternativZiel::frmAlternativZiel(clsFahrwege* editor, QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmAlternativZiel"));
    setWindowTitle(QStringLiteral("Alternativziel"));

    lblModus = modFahrwegeFenster::FahrwegeKopf(this, QStringLiteral("Alternative festlegen"));
    modFahrwegeFenster::FahrwegeZielfelder(this, cmbTyp, cmbTun, lblZielbox);
    QHBoxLayout* knoepfe = modFahrwegeFenster::FahrwegeKnoepfe(this, cmdOK, cmdCancel);

    auto* zeile = new QHBoxLayout;
    zeile->addWidget(cmbTyp);
    zeile->addWidget(cmbTun);
    zeile->addWidget(lblZielbox);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(lblModus);
    spalte->addLayout(zeile);
    spalte->addLayout(knoepfe);

    connect(cmdOK, &QPushButton::clicked, this, [this] { Q_EMIT OK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Q_EMIT Abbrechen(); });

    // Without an editor the signals have no receiver from here. The editor is also the context
    // object, so Qt drops the connections when it is destroyed.
    if (editor) {
        connect(this, &frmAlternativZiel::OK, editor, [editor] { editor->HideAlternative(true); });
        connect(this, &frmAlternativZiel::Abbrechen, editor, [editor] { editor->HideAlternative(false); });
    }
}

void frmAlternativZiel::Zeigen()
{
    modFenster::Vorholen(this);
}

void frmAlternativZiel::Entladen()
{
    modFenster::Entladen(this, m_entladen);
}

void frmAlternativZiel::closeEvent(QCloseEvent* ereignis)
{
    ereignis->accept();
    // The close box counts as "Abbrechen", but once the unloading flag is set a close reports
    // nothing.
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
}

qint16 frmAlternativZiel::FunktionID() const
{
    // The number is the entry's data, not its position; with no entry selected the result is 0.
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
