#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

// "Gerät": defines a new configured device or edits one. It offers only the
// fields that fit the chosen kind and refuses OK while no kind is chosen.
// Choosing a kind selects the first port.
// The caller fills the fields, shows the dialog modally and, when
// Bestaetigt, reads the fields back. Beside the port it shows the device
// file the port number stands for and whether the CTS check is skipped on
// it; OK writes both for the chosen port.
class frmGeraet : public QDialog
{
    Q_OBJECT

public:
    explicit frmGeraet(QWidget* parent = nullptr);

    // True when the dialog was closed with OK.
    bool Bestaetigt = false;

    // Selects the entry of a list whose item value is wert; false when there
    // is none (the selection is left).
    static bool Waehlen(QComboBox* liste, int wert);
    // Item value of the selected entry, or -1 when none is selected.
    static int Wert(const QComboBox* liste);

    QLabel* lblNamen = nullptr;
    QLineEdit* txtNamen = nullptr;
    QLabel* lblGeraete = nullptr;
    QComboBox* cmbGeraete = nullptr;
    QLabel* lblPort = nullptr;
    QComboBox* cmbPort = nullptr;
    QLabel* lblPfad = nullptr;
    QComboBox* cmbPfad = nullptr;
    QCheckBox* chkOhneCTS = nullptr;
    QLabel* lblTCPIP = nullptr;
    QLineEdit* txtTCPIP = nullptr;
    QLabel* lblProtokoll = nullptr;
    QComboBox* cmbProtokoll = nullptr;
    QLabel* lblBaud = nullptr;
    QComboBox* cmbBaud = nullptr;
    QWidget* picS88Daten = nullptr;
    // The module count with its up-down buttons.
    QSpinBox* txtS88 = nullptr;
    QCheckBox* chkLok = nullptr;
    QCheckBox* chkDefault = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void PortsFuellen();
    void GeraetGewaehlt();
    void PortGewaehlt();
    void OK();
};
