/*
 * Lists contact registrations in a table that the router fills through keys and reads or changes
 * through row numbers counted from 1. Each row carries its key as hidden data, and a double-click
 * uses it to look up the registration and send its number back into the router. The window can be
 * closed from the program through Schliessen or by the user through closeEvent; m_geschlossen
 * makes sure that only a close by the user is reported to the router.
 */
#include "comm/ui/frmKontakte.h"

#include "app/clsHauptfenster.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/colRueckmeldungen.h"
#include "comm/clsSenden.h"
#include "interlocking/clsHandeingabe.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The key is stored under this role in column 0, apart from the visible text, so setText can
// change a cell without losing the row's identity.
constexpr int KontaktRolle = Qt::UserRole;

}

frmKontakte::frmKontakte(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmKontakte"));
    setWindowTitle(QStringLiteral("Kontaktwächter"));

    lvwKontakte = new QTreeWidget(this);
    lvwKontakte->setObjectName(QStringLiteral("lvwKontakte"));
    lvwKontakte->setRootIsDecorated(false);
    lvwKontakte->setUniformRowHeights(true);
    lvwKontakte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwKontakte->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwKontakte->setHeaderLabels({QStringLiteral("Gleisbild"), QStringLiteral("X"), QStringLiteral("Y"),
                                  QStringLiteral("Nr"), QStringLiteral("Box"), QStringLiteral("Zug"),
                                  QStringLiteral("AF"), QStringLiteral("EK")});
    // Widths of the columns (15 twips to a pixel) and their alignment.
    const int breiten[Spaltenzahl] = {80, 24, 24, 28, 70, 66, 26, 26};
    for (int i = 0; i < Spaltenzahl; ++i)
        lvwKontakte->setColumnWidth(i, breiten[i]);
    for (int i : {int(X), int(Y), int(Nr)})
        lvwKontakte->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(lvwKontakte);
    resize(360, 200);

    connect(lvwKontakte, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* zeile) { ZeileAusloesen(zeile); });
}

void frmKontakte::Zeigen()
{
    show();
    raise();
}

void frmKontakte::Schliessen()
{
    // Set at once because deleteLater leaves the window alive until the event loop runs; a close
    // event in between must neither report to the router nor ask for deletion again.
    m_geschlossen = true;
    hide();
    deleteLater();
}

void frmKontakte::closeEvent(QCloseEvent* ereignis)
{
    ereignis->accept();
    if (!m_geschlossen) {
        // Closed by the user: the router no longer shows it.
        m_geschlossen = true;
        if (clsSenden* router = modVantrel::Senden())
            router->KontaktMonitorGeschlossen(this);
        deleteLater();
    }
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
        fenster->Fokus();
}

void frmKontakte::keyPressEvent(QKeyEvent* ereignis)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    const QString text = ereignis->text();
    // Keys that give no single character, such as the arrow keys with their empty text, go on to
    // the base class, as does every key while Modus() is 10 or less.
    if (anwendung && anwendung->Modus() > 10 && anwendung->Handeingabe() && text.size() == 1) {
        anwendung->Handeingabe()->KeyEreignisse(qint16(text.at(0).unicode()));
        return;
    }
    QWidget::keyPressEvent(ereignis);
}

void frmKontakte::ZeileHinzu(const QString& key, const QStringList& spalten)
{
    // A key already listed is ignored and its row keeps its texts. Zeile compares without regard
    // to case, so "ab" and "AB" are the same key.
    if (key.isEmpty() || Zeile(key))
        return;
    auto* zeile = new QTreeWidgetItem(spalten);
    zeile->setData(0, KontaktRolle, key);
    for (int i : {int(X), int(Y), int(Nr)})
        zeile->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    lvwKontakte->addTopLevelItem(zeile);
}

void frmKontakte::ZeileEntfernen(const QString& key)
{
    // Deleting the item also takes it out of the tree; for an unknown key the pointer is null and
    // nothing happens.
    delete Zeile(key);
}

QTreeWidgetItem* frmKontakte::Zeile(const QString& key) const
{
    for (int i = 0; i < lvwKontakte->topLevelItemCount(); ++i) {
        QTreeWidgetItem* zeile = lvwKontakte->topLevelItem(i);
        if (zeile->data(0, KontaktRolle).toString().compare(key, Qt::CaseInsensitive) == 0)
            return zeile;
    }
    return nullptr;
}

int frmKontakte::Zeilenzahl() const
{
    return lvwKontakte->topLevelItemCount();
}

QString frmKontakte::Text(int zeile, Spalte spalte) const
{
    // Row 1 is item 0. A number outside the table gives a null item and thus an empty text, and
    // setText does nothing for it.
    QTreeWidgetItem* z = lvwKontakte->topLevelItem(zeile - 1);
    return z ? z->text(spalte) : QString();
}

void frmKontakte::setText(int zeile, Spalte spalte, const QString& text)
{
    if (QTreeWidgetItem* z = lvwKontakte->topLevelItem(zeile - 1))
        z->setText(spalte, text);
}

void frmKontakte::ZeileAusloesen(QTreeWidgetItem* zeile)
{
    clsSenden* router = modVantrel::Senden();
    if (!zeile || !router)
        return;
    // The registration is looked up afresh by key instead of being kept in the row, so a row whose
    // registration has gone does nothing.
    clsRueckmeldung* r = router->Rueckmeldungen()->Item(zeile->data(0, KontaktRolle).toString());
    if (!r)
        return;
    const qint32 nummer = r->Nummer();
    // Clamped before narrowing: 40000 is sent as 32767, whereas a plain cast would wrap it to
    // -25536.
    router->Rueckmeldung(qint16(qBound<qint32>(-32768, nummer, 32767)));
}
