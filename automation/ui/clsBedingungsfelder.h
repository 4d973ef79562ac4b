#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QWidget;
class clsSchluesselCombo;

// The condition fields of the rule dialogs: the kind (cmbWenn, list index
// = kind: 0 category, 1 type, 2 number, 3 otherwise where offered), the
// criterion list (icbBedingung, categories or types) and the number field
// (txtBedingung) in its place. Choosing a kind fills the list and selects
// its first entry, or shows the number field. The widgets belong to the
// dialog, which lays them out.
class clsBedingungsfelder
{
public:
    clsBedingungsfelder(QWidget* dialog, const QStringList& arten);

    qint16 Bedingung() const;
    void setBedingung(qint16 art);
    QString KriteriumKey() const;
    QString KriteriumText() const;
    void KriteriumWaehlen(const QString& key);
    QString Nummer() const;
    void setNummer(const QString& text);

    QComboBox* cmbWenn = nullptr;
    clsSchluesselCombo* icbBedingung = nullptr;
    QLineEdit* txtBedingung = nullptr;

private:
    void WennGewaehlt(int index);
};
