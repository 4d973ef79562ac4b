#pragma once

#include "app/clsDruckdialog.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTreeWidget;

// "Drucken": the diagrams to print, ticked in a list, the page margins in
// centimetres and the printer with its setup. OK takes only margins that
// can be read.
class frmDrucken : public QDialog, public clsDruckdialog
{
    Q_OBJECT

public:
    explicit frmDrucken(QWidget* parent = nullptr);

    // clsDruckdialog
    void setDruckername(const QString& text) override;
    void Gleisbilder(const QList<QPair<QString, QString>>& zeilen) override;
    bool Zeigen() override;
    QStringList Angekreuzt() const override;
    QString Rand(Seite seite) const override;

    // True when the dialog was closed with OK.
    bool Bestaetigt = false;

    QGroupBox* fraRaender = nullptr;
    QLineEdit* txtROben = nullptr;
    QLineEdit* txtRUnten = nullptr;
    QLineEdit* txtRLinks = nullptr;
    QLineEdit* txtRRechts = nullptr;
    QGroupBox* fraDokumente = nullptr;
    QTabBar* tabTyp = nullptr;
    QTreeWidget* lvwDokumente = nullptr;
    QGroupBox* fraDrucker = nullptr;
    QLineEdit* txtDrucker = nullptr;
    QPushButton* cmdDrucker = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void TabGeklickt();
    void OK();

    QList<QPair<QString, QString>> m_gleisbilder;
};
