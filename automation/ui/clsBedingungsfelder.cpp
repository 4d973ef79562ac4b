/*
 * Creates the condition widgets for a rule dialog and keeps them matched to the chosen kind. A
 * change of cmbWenn, by the user or through setBedingung, ends in WennGewaehlt, which refills the
 * list for kinds 0 and 1. The kind therefore has to be set before the criterion is selected.
 */
#include "automation/ui/clsBedingungsfelder.h"

#include "app/ui/clsSchluesselCombo.h"
#include "app/ui/modFenster.h"
#include "automation/ui/modFahrwegeFenster.h"

#include <QComboBox>
#include <QLineEdit>

clsBedingungsfelder::clsBedingungsfelder(QWidget* dialog, const QStringList& arten)
{
    using modFenster::Benannt;
    cmbWenn = Benannt(new QComboBox(dialog), QStringLiteral("cmbWenn"));
    cmbWenn->setToolTip(QStringLiteral("Bedingung festlegen"));
    icbBedingung = Benannt(new clsSchluesselCombo(dialog), QStringLiteral("icbBedingung"));
    txtBedingung = Benannt(new QLineEdit(dialog), QStringLiteral("txtBedingung"));
    // Connected before the items are added: the first item moves the index from -1 to 0, and that
    // signal already fills the list and hides the number field.
    QObject::connect(cmbWenn, &QComboBox::currentIndexChanged, cmbWenn, [this](int i) { WennGewaehlt(i); });
    cmbWenn->addItems(arten);
}

void clsBedingungsfelder::WennGewaehlt(int index)
{
    // Both are hidden first, so index 3 or -1 leaves neither visible.
    txtBedingung->hide();
    icbBedingung->hide();
    if (index == 0 || index == 1) {
        modFahrwegeFenster::FahrwegeKriterienFuellen(icbBedingung, qint16(index));
        icbBedingung->show();
    } else if (index == 2) {
        txtBedingung->show();
    }
}

qint16 clsBedingungsfelder::Bedingung() const
{
    return qint16(cmbWenn->currentIndex());
}

void clsBedingungsfelder::setBedingung(qint16 art)
{
    // An unchanged index sends no signal, so the refill is called directly.
    if (cmbWenn->currentIndex() == art)
        WennGewaehlt(art);
    else
        cmbWenn->setCurrentIndex(art);
}

QString clsBedingungsfelder::KriteriumKey() const
{
    return icbBedingung->Schluessel();
}

QString clsBedingungsfelder::KriteriumText() const
{
    return icbBedingung->currentIndex() < 0 ? QString() : icbBedingung->currentText();
}

void clsBedingungsfelder::KriteriumWaehlen(const QString& key)
{
    icbBedingung->Waehlen(key);
}

QString clsBedingungsfelder::Nummer() const
{
    return txtBedingung->text();
}

void clsBedingungsfelder::setNummer(const QString& text)
{
    txtBedingung->setText(text);
}
