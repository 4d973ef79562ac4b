/*
 * Ties the station editor's logic to its Qt windows and gives those windows shared list helpers.
 * The logic receives functions that create a window when called and return it as an abstract
 * display. The list helpers rest on one convention: a row's key lies in Qt::UserRole of column 0,
 * where it is written, searched and read.
 */
#include "stations/ui/modBahnhofFenster.h"

#include "app/ui/modFenster.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "stations/ui/frmBahnhofsverwaltung.h"
#include "stations/ui/frmNeueZugNummer.h"
#include "stations/ui/frmZugAusschluss.h"
#include "stations/ui/frmZugBein.h"

#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

namespace modBahnhofFenster {

void BahnhofEinrichten(QWidget* hauptfenster)
{
    // Each lambda copies this QPointer, which turns null once the main window is destroyed; a late
    // call then passes a null parent, not a dangling one.
    const QPointer<QWidget> eigner(hauptfenster);
    clsBahnhofsverwaltung::FensterFabrik fabrik;
    fabrik.editor = [eigner](clsBahnhofsverwaltung* v) -> clsBahnhofAnzeige* {
        return new frmBahnhofsverwaltung(v, eigner);
    };
    fabrik.regel = [eigner](clsBahnhofsverwaltung* v, QObject* von) -> clsZugBeinAnzeige* {
        // The cast gives null for a null or non-widget opener, and the main window becomes the
        // parent.
        auto* eltern = qobject_cast<QWidget*>(von);
        return new frmZugBein(v, eltern ? eltern : eigner.data());
    };
    fabrik.abhaengigkeit = [eigner](clsBahnhofsverwaltung* v, QObject* von) -> clsZugAusschlussAnzeige* {
        auto* eltern = qobject_cast<QWidget*>(von);
        return new frmZugAusschluss(v, eltern ? eltern : eigner.data());
    };
    fabrik.nummer = [eigner](QObject*) -> clsNeueNummerAnzeige* { return new frmNeueZugNummer(eigner); };
    clsBahnhofsverwaltung::setFensterFabrik(std::move(fabrik));
}

void BahnhofAbbauen()
{
    clsBahnhofsverwaltung::setFensterFabrik({});
}

void BahnhofZeileEntfernen(QTreeWidget* liste, const QString& key)
{
    // Runs backwards because taking a row shifts the later ones up. With keys A, K, K, B it takes
    // index 2, then 1, and skips none.
    for (int i = liste->topLevelItemCount() - 1; i >= 0; --i) {
        if (liste->topLevelItem(i)->data(0, Qt::UserRole).toString() == key)
            delete liste->takeTopLevelItem(i);
    }
}

void BahnhofZeile(QTreeWidget* liste, const QString& key, const QStringList& spalten)
{
    // Removing first keeps keys unique but moves a rewritten row to the end: A, B, C becomes A, C,
    // B after writing B.
    BahnhofZeileEntfernen(liste, key);
    auto* zeile = new QTreeWidgetItem(spalten);
    zeile->setData(0, Qt::UserRole, key);
    liste->addTopLevelItem(zeile);
    liste->setCurrentItem(zeile);
}

QString BahnhofGewaehlt(const QTreeWidget* liste)
{
    const QTreeWidgetItem* zeile = liste->currentItem();
    return zeile ? zeile->data(0, Qt::UserRole).toString() : QString();
}

QStringList BahnhofSchluessel(const QTreeWidget* liste)
{
    QStringList keys;
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        keys << liste->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return keys;
}

void BahnhofMitZeile(QToolButton* knopf, QTreeWidget* liste, QObject* kontext,
                     const std::function<void(const QString&)>& tun)
{
    // The key is read at click time. The connection ends with kontext, but liste is a raw pointer
    // and must live as long.
    QObject::connect(knopf, &QToolButton::clicked, kontext, [liste, tun] {
        const QString key = BahnhofGewaehlt(liste);
        if (liste->topLevelItemCount() > 0 && !key.isEmpty())
            tun(key);
    });
}

QToolButton* BahnhofKnopf(QWidget* eltern, const QString& name, const QString& tipp, int bild)
{
    auto* knopf = modFenster::Benannt(new QToolButton(eltern), name);
    knopf->setToolTip(tipp);
    knopf->setIcon(eltern->style()->standardIcon(QStyle::StandardPixmap(bild)));
    return knopf;
}

}
