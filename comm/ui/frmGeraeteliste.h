#pragma once

#include "app/clsDialoge.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// "Alternatives Gerät wählen": the device that takes the place of a device
// number that names no installed device. The entry last chosen is the
// result; there is no cancel.
class frmGeraeteliste : public QDialog
{
    Q_OBJECT

public:
    explicit frmGeraeteliste(QWidget* parent = nullptr);

    // Fills the list (cleared first) and selects the first entry.
    void Fuellen(const QList<clsDialoge::Listeneintrag>& eintraege);

    // Device number of the entry last chosen (0 for "Defaultgerät").
    qint32 GewaehltesGeraet = 0;

    QLabel* lblText = nullptr;
    QListWidget* lstGeraete = nullptr;
    QPushButton* cmdOK = nullptr;
};
