/*
 * Shows one exit rule for editing: a train condition, its consequence and an optional alternative.
 * The condition part is delegated to clsBedingungsfelder, while target and alternative are read
 * from the window's own controls. User actions leave as the signals OK, Abbrechen and Bearbeiten,
 * which the constructor connects to the route editor; the window stores no rule itself. The kind
 * of condition must be set before its criterion, because setting the kind refills the criterion
 * list.
 */
#include "automation/ui/frmAusfahrtRegeln.h"

#include "app/ui/clsSchluesselCombo.h"
#include "app/ui/modFenster.h"
#include "automation/ui/clsBedingungsfelder.h"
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

    lblModus = modFahrwegeFenster::FahrwegeKopf(this, QStringLiteral("Fahrweg festlegen"));
    // Index 3, "Ansonsten", shows neither the criterion list nor the number field.
    m_bedingung = std::make_unique<clsBedingungsfelder>(
        this, QStringList{QStringLiteral("Gattung"), QStringLiteral("Typ"), QStringLiteral("Nummer"),
                          QStringLiteral("Ansonsten")});
    // These point at the same widgets the helper created, so that they can be laid out here.
    cmbWenn = m_bedingung->cmbWenn;
    icbBedingung = m_bedingung->icbBedingung;
    txtBedingung = m_bedingung->txtBedingung;
    modFahrwegeFenster::FahrwegeZielfelder(this, cmbTyp, cmbTun, lblZielbox);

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
    // Matches the unchecked box at the start; from then on its toggled signal drives the
    // visibility.
    picAlternative->hide();

    QHBoxLayout* knoepfe = modFahrwegeFenster::FahrwegeKnoepfe(this, cmdOK, cmdCancel);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(lblModus);
    spalte->addLayout(zeile);
    spalte->addWidget(chkAlternative);
    spalte->addWidget(picAlternative);
    spalte->addLayout(knoepfe);

    connect(chkAlternative, &QCheckBox::toggled, picAlternative, &QWidget::setVisible);
    connect(cmdEdit, &QPushButton::clicked, this, [this] { Q_EMIT Bearbeiten(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { Q_EMIT OK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Q_EMIT Abbrechen(); });

    // Accepting goes to RegelOK, while button and close box both cancel through HideEdit(false).
    // "Bearbeiten" leaves this window open and asks the editor for the alternative. Without an
    // editor the signals have no receiver from here.
    if (editor) {
        connect(this, &frmAusfahrtRegeln::OK, editor, &clsFahrwege::RegelOK);
        connect(this, &frmAusfahrtRegeln::Abbrechen, editor, [editor] { editor->HideEdit(false); });
        connect(this, &frmAusfahrtRegeln::Bearbeiten, editor, &clsFahrwege::ShowAlternative);
    }
}

// Defined here, where clsBedingungsfelder is a complete type; the unique_ptr could not delete it
// in the header, which merely declares the class.
frmAusfahrtRegeln::~frmAusfahrtRegeln() = default;

void frmAusfahrtRegeln::Zeigen()
{
    modFenster::Vorholen(this);
}

void frmAusfahrtRegeln::Verbergen()
{
    // Hiding sends no close event, so no Abbrechen is emitted and the fields keep their contents.
    hide();
}

void frmAusfahrtRegeln::Entladen()
{
    modFenster::Entladen(this, m_entladen);
}

void frmAusfahrtRegeln::closeEvent(QCloseEvent* ereignis)
{
    // The close box cancels the edit.
    ereignis->accept();
    // With the unloading flag set, the close is not the user's decision and must not reach the
    // editor as a cancel.
    if (!m_entladen)
        Q_EMIT Abbrechen();
}

void frmAusfahrtRegeln::setAktiv(bool aktiv)
{
    // Disabling the window disables its child widgets too, the buttons included.
    setEnabled(aktiv);
}

qint16 frmAusfahrtRegeln::Bedingung() const
{
    return m_bedingung->Bedingung();
}

void frmAusfahrtRegeln::setBedingung(qint16 art)
{
    m_bedingung->setBedingung(art);
}

QString frmAusfahrtRegeln::KriteriumKey() const
{
    return m_bedingung->KriteriumKey();
}

QString frmAusfahrtRegeln::KriteriumText() const
{
    return m_bedingung->KriteriumText();
}

void frmAusfahrtRegeln::KriteriumWaehlen(const QString& key)
{
    m_bedingung->KriteriumWaehlen(key);
}

QString frmAusfahrtRegeln::Nummer() const
{
    return m_bedingung->Nummer();
}

void frmAusfahrtRegeln::setNummer(const QString& text)
{
    m_bedingung->setNummer(text);
}

qint16 frmAusfahrtRegeln::Zieltyp() const
{
    // The list position serves as the type; it is -1 when nothing is selected.
    return qint16(cmbTyp->currentIndex());
}

void frmAusfahrtRegeln::setZieltyp(qint16 typ)
{
    cmbTyp->setCurrentIndex(typ);
}

qint16 frmAusfahrtRegeln::FunktionID() const
{
    // The function number is kept as item data, so the order of the list does not matter. Without
    // a selection the result is 0.
    return qint16(cmbTun->currentData().toInt());
}

void frmAusfahrtRegeln::FunktionWaehlen(qint16 id, int sonstPosition)
{
    // The position is used when the helper could not select the number. With 3 entries, position 2
    // is taken, while 3 leaves the selection as the helper left it.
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
    // The box sends toggled only on a change, so the panel is set here as well; otherwise an
    // unchanged state could leave it with the wrong visibility.
    picAlternative->setVisible(an);
}

void frmAusfahrtRegeln::setAlternativText(const QString& text)
{
    lblAlternative->setText(text);
}
