#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

// "Schritthandeingabe": the address and position of an address-only step
// of a route macro. "OK" takes only an address whose leading number is not
// 0.
class frmHandschritt : public QDialog
{
    Q_OBJECT

public:
    explicit frmHandschritt(QWidget* parent = nullptr);
    ~frmHandschritt() override;

    // True after a valid "OK".
    bool Bestaetigt() const { return m_bestaetigt; }

    // What the button "OK" does.
    void cmdOK_Click();

    QLineEdit* txtAdresse = nullptr;
    QRadioButton* optGerade = nullptr;    // optStellung(1)
    QRadioButton* optAbzweigen = nullptr; // optStellung(0)
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    bool m_bestaetigt = false;
};
