/*
 * Lets the user choose what to print, the margins and the printer; it prints nothing itself. The
 * caller fills it with Gleisbilder() and setDruckername(), runs it with Zeigen() and, when that
 * returns true, reads the choices with Angekreuzt() and Rand(). OK() lets the dialog close only
 * when all four margins can be read, and records the confirmation in Bestaetigt, while cancelling
 * merely hides the window.
 */
#include "app/ui/modFenster.h"
#include "app/ui/frmDrucken.h"

#include "app/clsDialoge.h"
#include "app/modDrucken.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
using modFenster::Benannt;
// Serves both as the tab's caption and as its data; the code recognises the tab by the data.
const QString TabGleisbilder = QStringLiteral("Gleisbilder");
}

frmDrucken::frmDrucken(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDrucken"));
    setWindowTitle(QStringLiteral("Drucken"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Margins, each starting at 2 cm.
    fraRaender = Benannt(new QGroupBox(QStringLiteral("Ränder"), this), QStringLiteral("fraRaender"));
    auto* r = new QGridLayout(fraRaender);
    // Holds the addresses of the member pointers, so the loop can store each new field in its
    // member. The object names in namen run parallel and must keep the same order.
    const QList<std::pair<QString, QLineEdit**>> raender = {{QStringLiteral("Oben:"), &txtROben},
                                                            {QStringLiteral("Unten:"), &txtRUnten},
                                                            {QStringLiteral("Links:"), &txtRLinks},
                                                            {QStringLiteral("Rechts:"), &txtRRechts}};
    const QStringList namen{QStringLiteral("txtROben"), QStringLiteral("txtRUnten"), QStringLiteral("txtRLinks"),
                            QStringLiteral("txtRRechts")};
    for (int i = 0; i < raender.size(); ++i) {
        QLineEdit* feld = Benannt(new QLineEdit(QStringLiteral("2"), fraRaender), namen.at(i));
        feld->setFixedWidth(50);
        *raender.at(i).second = feld;
        auto* beschriftung = new QLabel(raender.at(i).first, fraRaender);
        beschriftung->setBuddy(feld);
        r->addWidget(beschriftung, i, 0);
        r->addWidget(feld, i, 1);
        r->addWidget(new QLabel(QStringLiteral("cm"), fraRaender), i, 2);
    }

    // Documents: one tab, its list with check boxes.
    fraDokumente = Benannt(new QGroupBox(QStringLiteral("Dokumente"), this), QStringLiteral("fraDokumente"));
    auto* d = new QVBoxLayout(fraDokumente);
    tabTyp = Benannt(new QTabBar(fraDokumente), QStringLiteral("tabTyp"));
    lvwDokumente = Benannt(new QTreeWidget(fraDokumente), QStringLiteral("lvwDokumente"));
    lvwDokumente->setColumnCount(1);
    lvwDokumente->setHeaderLabels({QStringLiteral("Gleisbild")});
    lvwDokumente->setColumnWidth(0, 200); // 3000 twips
    lvwDokumente->setRootIsDecorated(false);
    d->addWidget(tabTyp);
    d->addWidget(lvwDokumente);

    // The printer.
    fraDrucker = Benannt(new QGroupBox(QStringLiteral("Drucker"), this), QStringLiteral("fraDrucker"));
    auto* p = new QGridLayout(fraDrucker);
    txtDrucker = Benannt(new QLineEdit(fraDrucker), QStringLiteral("txtDrucker"));
    txtDrucker->setReadOnly(true);
    cmdDrucker = Benannt(new QPushButton(QStringLiteral("Einrichten ..."), fraDrucker), QStringLiteral("cmdDrucker"));
    auto* lblDrucker = new QLabel(QStringLiteral("Aktuelles Gerät:"), fraDrucker);
    lblDrucker->setBuddy(txtDrucker);
    p->addWidget(lblDrucker, 0, 0);
    p->addWidget(txtDrucker, 0, 1);
    p->addWidget(cmdDrucker, 0, 2);
    p->setColumnStretch(1, 1);

    cmdOK = Benannt(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = Benannt(new QPushButton(QStringLiteral("Abbrechen"), this), QStringLiteral("cmdCancel"));

    auto* oben = new QHBoxLayout;
    oben->addWidget(fraDokumente, 1);
    oben->addWidget(fraRaender);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben, 1);
    layout->addWidget(fraDrucker);
    layout->addLayout(knoepfe);
    resize(480, 360);

    // Loading: the one tab "Gleisbilder".
    {
        const QSignalBlocker sperre(tabTyp);
        while (tabTyp->count() > 0)
            tabTyp->removeTab(0);
        // addTab() returns the index of the new tab, under which the data is stored. TabGeklickt()
        // and Angekreuzt() treat a tab without this data as having no documents.
        tabTyp->setTabData(tabTyp->addTab(TabGleisbilder), TabGleisbilder);
    }

    // Connected only now that the tab exists, so building the dialog does not fill the list;
    // Gleisbilder() does that.
    connect(tabTyp, &QTabBar::currentChanged, this, [this] { TabGeklickt(); });
    connect(cmdDrucker, &QPushButton::clicked, this, [this] {
        // The setup may have switched to another printer or to a PDF file, so the name is fetched
        // again afterwards.
        clsDialoge::Dienst().DruckerEinrichten();
        setDruckername(clsDialoge::Dienst().Druckername());
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { OK(); });
    // Hiding a dialog ends its exec(), so Zeigen() returns without Bestaetigt having been set
    // here.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { hide(); });
}

void frmDrucken::setDruckername(const QString& text)
{
    txtDrucker->setText(text);
    // Shows the start of a name too long for the field rather than its end.
    txtDrucker->setCursorPosition(0);
}

void frmDrucken::Gleisbilder(const QList<QPair<QString, QString>>& zeilen)
{
    // Kept as a member because TabGeklickt() rebuilds the list from it on every tab change.
    m_gleisbilder = zeilen;
    TabGeklickt();
}

void frmDrucken::TabGeklickt()
{
    // Rebuilding drops the ticks: every row comes back unchecked.
    lvwDokumente->clear();
    if (tabTyp->tabData(tabTyp->currentIndex()).toString() != TabGleisbilder)
        return;
    for (const auto& [key, caption] : std::as_const(m_gleisbilder)) {
        auto* zeile = new QTreeWidgetItem(lvwDokumente, {caption});
        // The key travels with the row, since the caption is only for display; Angekreuzt() reads
        // it back from the same role.
        zeile->setData(0, Qt::UserRole, key);
        zeile->setFlags(zeile->flags() | Qt::ItemIsUserCheckable);
        // Setting a state is also what makes the check box appear; the flag alone shows none.
        zeile->setCheckState(0, Qt::Unchecked);
    }
}

QStringList frmDrucken::Angekreuzt() const
{
    QStringList keys;
    if (tabTyp->tabData(tabTyp->currentIndex()).toString() != TabGleisbilder)
        return keys;
    // Keys come back in the order of the list, not in the order of ticking.
    for (int i = 0; i < lvwDokumente->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* zeile = lvwDokumente->topLevelItem(i);
        if (zeile->checkState(0) == Qt::Checked)
            keys << zeile->data(0, Qt::UserRole).toString();
    }
    return keys;
}

// Gives the text as typed, not a number; turning it into centimetres is left to
// modDrucken::RandLesen(), which OK() uses for its check.
QString frmDrucken::Rand(Seite seite) const
{
    switch (seite) {
    case Oben:
        return txtROben->text();
    case Unten:
        return txtRUnten->text();
    case Links:
        return txtRLinks->text();
    case Rechts:
        return txtRRechts->text();
    }
    return QString();
}

void frmDrucken::OK()
{
    // A margin that cannot be read keeps the dialog open.
    const QList<std::pair<QLineEdit*, QString>> felder = {{txtROben, QStringLiteral("Oben")},
                                                         {txtRUnten, QStringLiteral("Unten")},
                                                         {txtRLinks, QStringLiteral("Links")},
                                                         {txtRRechts, QStringLiteral("Rechts")}};
    // Stops at the first margin that fails: with Unten and Rechts both unreadable, the message
    // names Unten. The value in cm is needed only for the call and is then dropped.
    for (const auto& [feld, name] : felder) {
        double cm = 0;
        if (!modDrucken::RandLesen(feld->text(), cm)) {
            clsDialoge::Dienst().Meldung(modDrucken::RandFehler(name, feld->text()), clsDialoge::NurOk,
                                         clsDialoge::Information);
            // With the whole text selected, the next key typed replaces the wrong entry.
            feld->setFocus();
            feld->selectAll();
            return;
        }
    }
    Bestaetigt = true;
    hide();
}

bool frmDrucken::Zeigen()
{
    // The result of exec() is ignored because OK() closes with hide() instead of accept();
    // Bestaetigt alone carries the answer.
    exec();
    return Bestaetigt;
}
