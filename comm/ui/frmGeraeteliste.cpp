/*
 * Offers a list of entries supplied by the caller and hands back the number stored with the chosen
 * one. Fuellen loads the rows, each change of the current row copies that row's number into
 * GewaehltesGeraet, and OK or a double-click merely closes the dialog. The caller therefore calls
 * Fuellen first and reads the member after the dialog has closed.
 */
#include "comm/ui/frmGeraeteliste.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmGeraeteliste::frmGeraeteliste(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGeraeteliste"));
    setWindowTitle(QStringLiteral("Alternatives Gerät wählen"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lblText = new QLabel(
        QStringLiteral("Das einer Schaltadresse zugeordnete Gerät ist nicht mehr an diesem Computer installiert. "
                       "Bitte legen Sie fest, welchem der zur Verfügung stehenden Geräte dieser Schaltadresse "
                       "zugeordnet werden sollen."),
        this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setWordWrap(true);
    lstGeraete = new QListWidget(this);
    lstGeraete->setObjectName(QStringLiteral("lstGeraete"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(lblText);
    spalte->addWidget(lstGeraete, 1);
    spalte->addWidget(cmdOK, 0, Qt::AlignRight);
    resize(320, 280);

    // Row -1, meaning no current row, yields a null item, so the last number is kept.
    connect(lstGeraete, &QListWidget::currentRowChanged, this, [this](int zeile) {
        if (QListWidgetItem* eintrag = lstGeraete->item(zeile))
            GewaehltesGeraet = eintrag->data(Qt::UserRole).toInt();
    });
    connect(lstGeraete, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { accept(); });
}

void frmGeraeteliste::Fuellen(const QList<clsDialoge::Listeneintrag>& eintraege)
{
    lstGeraete->clear();
    GewaehltesGeraet = 0;
    for (const clsDialoge::Listeneintrag& e : eintraege) {
        auto* eintrag = new QListWidgetItem(e.text, lstGeraete);
        eintrag->setData(Qt::UserRole, e.wert);
    }
    // Making row 0 current fires currentRowChanged, which stores the first entry's number; OK
    // without a click therefore returns that entry. An empty list leaves the 0 set above.
    if (lstGeraete->count() > 0)
        lstGeraete->setCurrentRow(0);
}
