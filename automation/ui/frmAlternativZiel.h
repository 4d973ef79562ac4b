/*
 * Declares a dialog that is both a Qt window and an implementation of clsAlternativAnzeige, so it
 * can be driven through that interface without knowledge of the widgets.
 */
#pragma once

#include "automation/clsAlternativAnzeige.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class clsFahrwege;

// "Alternativziel": the alternative of an exit rule, a function or a target
// box picked on the diagram.
class frmAlternativZiel : public QWidget, public clsAlternativAnzeige
{
    Q_OBJECT

public:
    frmAlternativZiel(clsFahrwege* editor, QWidget* parent = nullptr);

    void Zeigen() override;
    void Entladen() override;
    qint16 Zieltyp() const override;
    void setZieltyp(qint16 typ) override;
    qint16 FunktionID() const override;
    void FunktionWaehlen(qint16 id) override;
    QString Zielbox() const override;
    void setZielbox(const QString& text) override;

    // The constructor puts these into the window's layout, which makes them its children; the
    // window deletes them.
    QLabel* lblModus = nullptr;
    QComboBox* cmbTyp = nullptr;
    QComboBox* cmbTun = nullptr;
    QLabel* lblZielbox = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

Q_SIGNALS:
    void OK();
    void Abbrechen();

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    // Handed to modFenster::Entladen; while true, closeEvent emits no Abbrechen.
    bool m_entladen = false;
};
