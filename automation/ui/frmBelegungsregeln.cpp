/*
 * Lets the user enter one train condition for a lock or reservation list. The constructor leaves
 * the heading blank, so setModus has to supply it, and the kind must be set before the criterion,
 * because a new kind refills the list. Accepting leads to BedingungOK in the editor, cancelling to
 * fResSper_FormClose. Nothing is checked or stored here.
 */
#include "automation/ui/frmBelegungsregeln.h"

#include "app/ui/clsSchluesselCombo.h"
#include "app/ui/modFenster.h"
#include "automation/ui/clsBedingungsfelder.h"
#include "automation/clsFahrwege.h"
#include "automation/ui/modFahrwegeFenster.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmBelegungsregeln::frmBelegungsregeln(clsFahrwege* editor, QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmBelegungsregeln"));
    setWindowTitle(QStringLiteral("Regeln"));

    lblModus = modFahrwegeFenster::FahrwegeKopf(this, QString());
    // Kinds 0 to 2; unlike an exit rule, such a condition has no "Ansonsten".
    m_bedingung = std::make_unique<clsBedingungsfelder>(
        this, QStringList{QStringLiteral("Gattung"), QStringLiteral("Typ"), QStringLiteral("Nummer")});
    cmbWenn = m_bedingung->cmbWenn;
    icbBedingung = m_bedingung->icbBedingung;
    txtBedingung = m_bedingung->txtBedingung;
    QHBoxLayout* knoepfe = modFahrwegeFenster::FahrwegeKnoepfe(this, cmdOK, cmdCancel);

    auto* zeile = new QHBoxLayout;
    zeile->addWidget(cmbWenn);
    zeile->addWidget(icbBedingung);
    zeile->addWidget(txtBedingung);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(lblModus);
    spalte->addLayout(zeile);
    spalte->addLayout(knoepfe);

    connect(cmdOK, &QPushButton::clicked, this, [this] { Q_EMIT OK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Q_EMIT FormClose(false); });

    if (editor) {
        connect(this, &frmBelegungsregeln::OK, editor, &clsFahrwege::BedingungOK);
        // The signal's value is passed on unchanged. This window sends false, as accepting has a
        // signal of its own.
        connect(this, &frmBelegungsregeln::FormClose, editor, &clsFahrwege::fResSper_FormClose);
    }
}

frmBelegungsregeln::~frmBelegungsregeln() = default;

void frmBelegungsregeln::Zeigen()
{
    // Brings the window up with whatever the fields hold; it does not reset them.
    modFenster::Vorholen(this);
}

void frmBelegungsregeln::Entladen()
{
    modFenster::Entladen(this, m_entladen);
}

void frmBelegungsregeln::closeEvent(QCloseEvent* ereignis)
{
    // The close box cancels the edit.
    ereignis->accept();
    // Emitted for a close by the user, not for one that comes with the unloading flag set.
    if (!m_entladen)
        Q_EMIT FormClose(false);
}

void frmBelegungsregeln::setModus(const QString& text)
{
    lblModus->setText(text);
}

qint16 frmBelegungsregeln::Bedingung() const
{
    return m_bedingung->Bedingung();
}

void frmBelegungsregeln::setBedingung(qint16 art)
{
    m_bedingung->setBedingung(art);
}

QString frmBelegungsregeln::KriteriumKey() const
{
    // Meaningful for kinds 0 and 1. Choosing "Nummer" hides the list without clearing it, so a key
    // can still come back then; look at Bedingung first.
    return m_bedingung->KriteriumKey();
}

QString frmBelegungsregeln::KriteriumText() const
{
    return m_bedingung->KriteriumText();
}

void frmBelegungsregeln::KriteriumWaehlen(const QString& key)
{
    m_bedingung->KriteriumWaehlen(key);
}

QString frmBelegungsregeln::Nummer() const
{
    // The text as typed, without any check that it is a number.
    return m_bedingung->Nummer();
}

void frmBelegungsregeln::setNummer(const QString& text)
{
    m_bedingung->setNummer(text);
}
