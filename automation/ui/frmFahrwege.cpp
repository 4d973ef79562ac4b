/*
 * Builds a tool window with two tabs for exit rules and one for occupancy, and passes what the
 * user does on to an editor. The editor fills the window through the setters and the Leeren and
 * Hinzu methods; clicks go back as signals, so no rule is changed here. Rows keep their key in
 * item data and tabs keep theirs in tab data, which leaves the visible texts free to change.
 * closeEvent() and Entladen() share m_entladen as the mark that the window is on its way out.
 */
#include "automation/ui/frmFahrwege.h"

#include "app/clsHauptfenster.h"
#include "app/modVantrel.h"
#include "app/ui/modFenster.h"
#include "automation/clsFahrwege.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using modFenster::Benannt;

namespace {
constexpr int FahrwegeSchluessel = Qt::UserRole;

// Returns the key of the current row, or of the first row when none is current. The result is
// empty if the list has no rows, so callers that need a real key check the row count first, as
// Loeschen() does.
QString FahrwegeZeile(const QTreeWidget* liste)
{
    const QTreeWidgetItem* zeile = liste->currentItem();
    if (!zeile && liste->topLevelItemCount() > 0)
        zeile = liste->topLevelItem(0);
    return zeile ? zeile->data(0, FahrwegeSchluessel).toString() : QString();
}
}

frmFahrwege::frmFahrwege(clsFahrwege* editor, QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmFahrwege"));
    setWindowTitle(QStringLiteral("Erweiterte Zugboxeingenschaften"));
    // Qt must not delete the window on close, because closeEvent() schedules the deletion itself
    // with deleteLater().
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* kopf = new QGridLayout;
    const char* bezeichnungen[4] = {"Gleisbild:", "Zugbox:", "X:", "Y:"};
    // Holds the addresses of the label members, so the loop below can create each value label and
    // store it in its member. The three arrays must stay in the same order.
    QLabel** werte[4] = {&lblGleisbild, &lblZugbox, &lblX, &lblY};
    const char* namen[4] = {"lblGleisbild", "lblZugbox", "lblX", "lblY"};
    for (int i = 0; i < 4; ++i) {
        kopf->addWidget(new QLabel(QString::fromUtf8(bezeichnungen[i]), this), i, 0);
        *werte[i] = Benannt(new QLabel(this), QString::fromUtf8(namen[i]));
        kopf->addWidget(*werte[i], i, 1);
    }

    tabRichtung = Benannt(new QTabBar(this), QStringLiteral("tabRichtung"));
    const char* tabs[3][2] = {{"LO", "AF Links"}, {"RU", "AF Rechts"}, {"Belegung", "Belegung"}};
    for (const auto& tab : tabs) {
        const int i = tabRichtung->addTab(QString::fromUtf8(tab[1]));
        // The key in the tab data is what Bereichswechsel and Bereich() report; setSeiten() may
        // replace the caption without touching it.
        tabRichtung->setTabData(i, QString::fromUtf8(tab[0]));
    }

    lvwOptionen = modFenster::Zeilenliste(this, QStringLiteral("lvwOptionen"));
    lvwOptionen->setHeaderLabels({QStringLiteral("Zugangaben"), QStringLiteral("Fahrziel")});
    // 1620 and 2220 twips, 15 to a pixel.
    lvwOptionen->header()->setStretchLastSection(false);
    lvwOptionen->setColumnWidth(0, 108);
    lvwOptionen->setColumnWidth(1, 148);

    fraBelegungsRegeln = Benannt(new QGroupBox(QStringLiteral("Belgegungsregeln"), this),
                                 QStringLiteral("fraBelegungsRegeln"));
    m_optionen = new QButtonGroup(this);
    auto* rahmen = new QVBoxLayout(fraBelegungsRegeln);
    const char* optionen[3] = {"Keine spezielle Regelung", "Gleis gesperrt für:", "Gleis reserviert für:"};
    for (int i = 0; i < 3; ++i) {
        optBelegung[i] = Benannt(new QRadioButton(QString::fromUtf8(optionen[i]), fraBelegungsRegeln),
                                 QStringLiteral("optBelegung%1").arg(i));
        // The button id equals the array index, and OptionGeklickt() relies on this when it turns
        // the id into a rule value.
        m_optionen->addButton(optBelegung[i], i);
        rahmen->addWidget(optBelegung[i]);
    }
    lvwZugliste = modFenster::Zeilenliste(fraBelegungsRegeln, QStringLiteral("lvwZugliste"));
    lvwZugliste->setHeaderHidden(true);
    lvwZugliste->setColumnCount(1);
    rahmen->addWidget(lvwZugliste);
    // The first tab added becomes the current one, and its key is LO, so the frame starts hidden
    // just as BereichZeigen() would leave it.
    fraBelegungsRegeln->hide();

    auto knopf = [this](const QString& name, const QString& tipp, QStyle::StandardPixmap bild) {
        auto* k = Benannt(new QToolButton(this), name);
        k->setToolTip(tipp);
        k->setIcon(style()->standardIcon(bild));
        return k;
    };
    cmdNew = knopf(QStringLiteral("cmdNew"), QStringLiteral("Neue Option"), QStyle::SP_FileIcon);
    cmdEdit = knopf(QStringLiteral("cmdEdit"), QStringLiteral("Option bearbeiten"), QStyle::SP_FileDialogDetailedView);
    cmdLoeschen = knopf(QStringLiteral("cmdLoeschen"), QStringLiteral("Option löschen"), QStyle::SP_TrashIcon);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdNew);
    knoepfe->addWidget(cmdEdit);
    knoepfe->addWidget(cmdLoeschen);
    knoepfe->addStretch();

    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(kopf);
    spalte->addWidget(tabRichtung);
    spalte->addWidget(lvwOptionen);
    spalte->addWidget(fraBelegungsRegeln);
    spalte->addLayout(knoepfe);
    resize(300, 340);

    // Connected after the tabs exist: adding the first tab already emits currentChanged, at a
    // moment when its key is not yet set. Index -1 means that no tab is current and is not passed
    // on.
    connect(tabRichtung, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0)
            Q_EMIT Bereichswechsel(tabRichtung->tabData(i).toString());
    });
    connect(cmdNew, &QToolButton::clicked, this, [this] { Q_EMIT NewItme(); });
    // The edit request names no row; the chosen one can be read through GewaehlteRegel() or
    // GewaehlterZug().
    connect(cmdEdit, &QToolButton::clicked, this, [this] { Q_EMIT EditItem(QString()); });
    connect(cmdLoeschen, &QToolButton::clicked, this, &frmFahrwege::Loeschen);
    // idClicked reports clicks by the user but not setChecked(), so setBelegung() can select a
    // button without sending Regeltyp back to the editor.
    connect(m_optionen, &QButtonGroup::idClicked, this, &frmFahrwege::OptionGeklickt);

    // Without an editor the window still works as a widget, but its signals are not connected
    // here.
    if (editor) {
        connect(this, &frmFahrwege::Bereichswechsel, editor, &clsFahrwege::fWege_Bereichswechsel);
        connect(this, &frmFahrwege::NewItme, editor, &clsFahrwege::fWege_NewItme);
        connect(this, &frmFahrwege::EditItem, editor, &clsFahrwege::fWege_EditItem);
        connect(this, &frmFahrwege::DeleteItem, editor, &clsFahrwege::fWege_DeleteItem);
        connect(this, &frmFahrwege::Regeltyp, editor, &clsFahrwege::fWege_Regeltyp);
        connect(this, &frmFahrwege::Geschlossen, editor, &clsFahrwege::fWege_Geschlossen);
    }
}

void frmFahrwege::Zeigen()
{
    show();
    raise();
}

void frmFahrwege::Entladen()
{
    modFenster::Entladen(this, m_entladen);
}

// The flag is set before the signal goes out, so a second close event during the slot or before
// the deletion does not announce the closing again. deleteLater() keeps the object alive while the
// Geschlossen slot runs.
void frmFahrwege::closeEvent(QCloseEvent* ereignis)
{
    ereignis->accept();
    if (!m_entladen) {
        m_entladen = true;
        deleteLater();
        Q_EMIT Geschlossen();
    }
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
        fenster->Fokus();
}

void frmFahrwege::setBox(const QString& gleisbild, const QString& zugbox, const QString& x, const QString& y)
{
    lblGleisbild->setText(gleisbild);
    lblZugbox->setText(zugbox);
    lblX->setText(x);
    lblY->setText(y);
}

// Relies on the tab order of the constructor: index 0 is LO and index 1 is RU.
void frmFahrwege::setSeiten(const QString& lo, const QString& ru)
{
    tabRichtung->setTabText(0, lo);
    tabRichtung->setTabText(1, ru);
}

QString frmFahrwege::Bereich() const
{
    return tabRichtung->tabData(tabRichtung->currentIndex()).toString();
}

// Switches the visible area but does not select a tab. Each key other than "Belegung" shows the
// list of exit rules.
void frmFahrwege::BereichZeigen(const QString& key)
{
    const bool belegung = key == QStringLiteral("Belegung");
    lvwOptionen->setVisible(!belegung);
    fraBelegungsRegeln->setVisible(belegung);
}

void frmFahrwege::RegelnLeeren()
{
    lvwOptionen->clear();
}

void frmFahrwege::RegelHinzu(const QString& key, const QString& text, const QString& ziel)
{
    auto* zeile = new QTreeWidgetItem(QStringList{text, ziel});
    zeile->setData(0, FahrwegeSchluessel, key);
    lvwOptionen->addTopLevelItem(zeile);
}

QString frmFahrwege::GewaehlteRegel() const
{
    return FahrwegeZeile(lvwOptionen);
}

// Maps the rule value to a button: 0 to button 0, 1 to button 1 and -1 to button 2. For -1 the
// "reserviert" button is checked and the train list appears; for 0 the list is hidden, as there is
// nothing to list.
void frmFahrwege::setBelegung(qint16 wert)
{
    const int index = wert == -1 ? 2 : wert == 1 ? 1 : 0;
    optBelegung[index]->setChecked(true);
    lvwZugliste->setVisible(wert != 0);
}

void frmFahrwege::ZuglisteLeeren()
{
    lvwZugliste->clear();
}

void frmFahrwege::ZuglisteHinzu(const QString& key, const QString& text)
{
    auto* zeile = new QTreeWidgetItem(QStringList{text});
    zeile->setData(0, FahrwegeSchluessel, key);
    lvwZugliste->addTopLevelItem(zeile);
}

QString frmFahrwege::GewaehlterZug() const
{
    return FahrwegeZeile(lvwZugliste);
}

void frmFahrwege::Loeschen()
{
    if (Bereich() == QStringLiteral("Belegung")) {
        // isHidden() tests the list's own hide state, which is set when no special rule applies.
        // Trains may still be in the hidden list then, and they must not be deleted unseen.
        if (!lvwZugliste->isHidden() && lvwZugliste->topLevelItemCount() > 0)
            Q_EMIT DeleteItem(GewaehlterZug());
    } else if (lvwOptionen->topLevelItemCount() > 0) {
        Q_EMIT DeleteItem(GewaehlteRegel());
    }
}

// Reverses the mapping in setBelegung(): a click on button 2 sends -1, while 0 and 1 go out
// unchanged.
void frmFahrwege::OptionGeklickt(int index)
{
    const qint16 wert = index == 2 ? -1 : qint16(index);
    lvwZugliste->setVisible(wert != 0);
    Q_EMIT Regeltyp(wert);
}
