/*
 * Asks for a number and a train type in a modal dialog. Waehlen presets the fields and runs the
 * dialog, OKGeklickt checks the number and keeps it in m_nummer, and Waehlen then copies the
 * result to the caller's variables. A dialog object serves for one call, as Waehlen ends by
 * deleting it.
 */
#include "stations/ui/frmNeueZugNummer.h"

#include "app/clsDialoge.h"
#include "app/ui/clsSchluesselCombo.h"
#include "app/ui/modFenster.h"
#include "automation/ui/modFahrwegeFenster.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using modFenster::Benannt;

frmNeueZugNummer::frmNeueZugNummer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNeueZugNummer"));
    setWindowTitle(QStringLiteral("Neue Nummer"));
    setModal(true);
    txtNummer = Benannt(new QLineEdit(this), QStringLiteral("txtNummer"));
    icbGattung = Benannt(new clsSchluesselCombo(this), QStringLiteral("icbGattung"));
    QPushButton* ok = nullptr;
    QPushButton* abbrechen = nullptr;
    QHBoxLayout* knoepfe = modFahrwegeFenster::FahrwegeKnoepfe(this, ok, abbrechen);
    cmdOK = ok;
    cmdCancel = abbrechen;
    cmdOK->setAutoDefault(false);
    auto* felder = new QFormLayout;
    felder->addRow(QStringLiteral("Nummer"), txtNummer);
    felder->addRow(QStringLiteral("Gattung"), icbGattung);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(felder);
    spalte->addLayout(knoepfe);
    connect(cmdOK, &QPushButton::clicked, this, &frmNeueZugNummer::OKGeklickt);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Despite its label the list holds the train types.
    modFahrwegeFenster::FahrwegeKriterienFuellen(icbGattung, 1);
}

void frmNeueZugNummer::OKGeklickt()
{
    bool zahl = false;
    const double wert = txtNummer->text().trimmed().toDouble(&zahl);
    if (!zahl || !std::isfinite(wert) || wert < -2147483648.5 || wert >= 2147483647.5) {
        clsDialoge::Dienst().Meldung(QStringLiteral("Bitte eine Nummer angeben!"), clsDialoge::NurOk,
                                     clsDialoge::Information);
        return;
    }
    // Fractions are rounded: "12.5" gives 13.
    m_nummer = qint32(qRound64(wert));
    accept();
}

// The arguments are presets on entry and results on return; they change just when the user
// accepts.
bool frmNeueZugNummer::Waehlen(QString& typKey, QString& typText, qint32& nummer)
{
    if (!typKey.isEmpty())
        icbGattung->Waehlen(typKey);
    if (nummer > 0)
        txtNummer->setText(QString::number(nummer));
    // exec() runs its own event loop, in which the dialog can be destroyed. The pointer then turns
    // null, and no member may be touched any more.
    QPointer<frmNeueZugNummer> halt(this);
    const int ergebnis = exec();
    if (!halt)
        return false;
    const bool ok = ergebnis == QDialog::Accepted;
    if (ok) {
        typKey = icbGattung->Schluessel();
        typText = icbGattung->currentText();
        nummer = m_nummer;
    }
    // The dialog has to be created with new because of this.
    deleteLater();
    return ok;
}
