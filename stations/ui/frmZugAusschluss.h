/*
 * Declares the window for one awaited train, driven through clsZugAusschlussAnzeige and answering
 * with two signals.
 */
#pragma once

#include "stations/clsZugAusschlussAnzeige.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class clsBahnhofsverwaltung;
class clsSchluesselCombo;

// "Anschluss": one train a station rule waits for.
class frmZugAusschluss : public QWidget, public clsZugAusschlussAnzeige
{
    Q_OBJECT

public:
    frmZugAusschluss(clsBahnhofsverwaltung* verwaltung, QWidget* parent = nullptr);

    void Zeigen() override;
    void Entladen() override;
    // Call this before setWerte, which selects among the directions set here.
    void setRichtungen(const Eintraege& einfahrten) override;
    Felder Werte() const override;
    // Values outside the offered choices are ignored.
    void setWerte(const Felder& felder) override;
    void setZeit(const QString& zeit) override;

    QLabel* lblModus = nullptr;
    QComboBox* cmbWenn = nullptr;
    clsSchluesselCombo* icbBedingung = nullptr;
    QLineEdit* txtBedingung = nullptr;
    QComboBox* cmbFunktion = nullptr;
    QLabel* lblBez = nullptr;
    clsSchluesselCombo* icbRichtung = nullptr;
    QCheckBox* chkSchonDa = nullptr;
    QLineEdit* txtZeit = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

Q_SIGNALS:
    // Carries no data; the receiver fetches the entries with Werte.
    void OK();
    // Sent by the cancel button and by the close box.
    void Abbrechen();

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    // While false, closing the window counts as a cancel.
    bool m_entladen = false;
};
