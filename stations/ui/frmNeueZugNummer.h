#pragma once

#include "stations/clsNeueNummerAnzeige.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class clsSchluesselCombo;

// "Neue Nummer": the new number and train type of a station rule's number
// change; modal.
class frmNeueZugNummer : public QDialog, public clsNeueNummerAnzeige
{
    Q_OBJECT

public:
    explicit frmNeueZugNummer(QWidget* parent = nullptr);

    bool Waehlen(QString& typKey, QString& typText, qint32& nummer) override;

    QLineEdit* txtNummer = nullptr;
    clsSchluesselCombo* icbGattung = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void OKGeklickt();
    qint32 m_nummer = 0;
};
