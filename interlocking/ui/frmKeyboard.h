#pragma once

#include "interlocking/clsKeyboardAnzeige.h"
#include "interlocking/clsTastenfeld.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QSpinBox;
class clsWeichensteuerung;

// "Keybord": the turnout keyboard. Sixteen switching addresses per keyboard
// number, each with a key and a lamp for either output; a key switches its
// address for the device chosen above, whether or not a diagram uses the
// address. The dispatcher opens and closes it and lights its lamps.
class frmKeyboard : public QWidget, public clsKeyboardAnzeige
{
    Q_OBJECT

public:
    explicit frmKeyboard(clsWeichensteuerung* steuerung, QWidget* parent = nullptr);
    ~frmKeyboard() override;

    // clsKeyboardAnzeige
    void Oeffnen(qint16 nummer) override;
    void Entladen() override;
    void StellungAnzeigen(qint16 adresse, bool stellung) override;

    // The key field and its images (2 x 3 cells: lamp dark, lamp lit, False
    // key released and pressed, True key released and pressed).
    clsTastenfeld* Tastenfeld() { return &m_feld; }
    static QPixmap Tastenbilder();
    // The device number the keys pass: the chosen device's, or 0 (the
    // default device) when none is chosen.
    qint16 GeraeteNr() const;

    QComboBox* cmbGeraet = nullptr;
    QLabel* lblNummer = nullptr;
    QSpinBox* updNummer = nullptr;
    QWidget* picTastatur = nullptr;
    QPixmap pccTasten;

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void GeraeteFuellen();
    void NummerGeaendert(int nummer);

    QPointer<clsWeichensteuerung> m_steuerung;
    clsTastenfeld m_feld;
    bool m_entladen = false;
};
