/*
 * Declares the entry window for one condition, at once a QWidget and the clsBelegungsAnzeige
 * through which it is driven. Access to the condition is passed to a helper object, and the
 * outcome is announced by signals.
 */
#pragma once

#include "automation/clsBelegungsAnzeige.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class clsBedingungsfelder;
class clsFahrwege;
class clsSchluesselCombo;

// "Regeln": one train condition of a box's lock or reservation list.
class frmBelegungsregeln : public QWidget, public clsBelegungsAnzeige
{
    Q_OBJECT

public:
    frmBelegungsregeln(clsFahrwege* editor, QWidget* parent = nullptr);
    // Must stay out of line: clsBedingungsfelder is incomplete in this header, and unique_ptr
    // needs the full type to delete it.
    ~frmBelegungsregeln() override;

    void Zeigen() override;
    void Entladen() override;
    void setModus(const QString& text) override;
    qint16 Bedingung() const override;
    void setBedingung(qint16 art) override;
    QString KriteriumKey() const override;
    QString KriteriumText() const override;
    void KriteriumWaehlen(const QString& key) override;
    QString Nummer() const override;
    void setNummer(const QString& text) override;

    QLabel* lblModus = nullptr;
    QComboBox* cmbWenn = nullptr;
    clsSchluesselCombo* icbBedingung = nullptr;
    QLineEdit* txtBedingung = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

Q_SIGNALS:
    // "OK" (the editor checks, then stores) and "Abbrechen".
    void OK();
    // False means cancelled, by the button or by the close box.
    void FormClose(bool ok);

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    std::unique_ptr<clsBedingungsfelder> m_bedingung;
    // Keeps closeEvent from announcing a cancel once unloading has begun.
    bool m_entladen = false;
};
