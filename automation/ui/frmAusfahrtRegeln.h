/*
 * Declares the window for one exit rule as a QWidget that also fulfils clsAusfahrtRegelAnzeige, so
 * a rule can be read and written without touching widgets. What the user does comes back as
 * signals, and the condition calls are passed on to a helper object.
 */
#pragma once

#include "automation/clsAusfahrtRegelAnzeige.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class clsBedingungsfelder;
class clsFahrwege;
class clsSchluesselCombo;

// "Ausfahrt regeln": one exit rule of a box, as one line "Wenn" condition
// "=" criterion "->" "Dann" function or target box, and its alternative.
class frmAusfahrtRegeln : public QWidget, public clsAusfahrtRegelAnzeige
{
    Q_OBJECT

public:
    frmAusfahrtRegeln(clsFahrwege* editor, QWidget* parent = nullptr);
    ~frmAusfahrtRegeln() override;

    void Zeigen() override;
    void Verbergen() override;
    void Entladen() override;
    void setAktiv(bool aktiv) override;
    qint16 Bedingung() const override;
    void setBedingung(qint16 art) override;
    QString KriteriumKey() const override;
    QString KriteriumText() const override;
    void KriteriumWaehlen(const QString& key) override;
    QString Nummer() const override;
    void setNummer(const QString& text) override;
    qint16 Zieltyp() const override;
    void setZieltyp(qint16 typ) override;
    qint16 FunktionID() const override;
    // sonstPosition is a list position, not a function number; it is the fallback when id cannot
    // be selected and is ignored past the end of the list.
    void FunktionWaehlen(qint16 id, int sonstPosition) override;
    QString Zielbox() const override;
    void setZielbox(const QString& text) override;
    bool Alternative() const override;
    void setAlternative(bool an) override;
    void setAlternativText(const QString& text) override;

    QLabel* lblModus = nullptr;
    // This and the next two are created by m_bedingung; the pointers are copies for the layout and
    // for direct access.
    QComboBox* cmbWenn = nullptr;
    clsSchluesselCombo* icbBedingung = nullptr;
    QLineEdit* txtBedingung = nullptr;
    QComboBox* cmbTyp = nullptr;
    QComboBox* cmbTun = nullptr;
    QLabel* lblZielbox = nullptr;
    QCheckBox* chkAlternative = nullptr;
    QWidget* picAlternative = nullptr;
    QLabel* lblAlternative = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

Q_SIGNALS:
    void OK();
    void Abbrechen();
    void Bearbeiten();

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    // Owns the helper object but not its widgets, which have the window as their Qt parent.
    std::unique_ptr<clsBedingungsfelder> m_bedingung;
    // Set for unloading, so that closeEvent can tell it from a close by the user.
    bool m_entladen = false;
};
