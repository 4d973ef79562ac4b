/*
 * Ties the locomotive, throttle and decoder classes to their windows without those classes having
 * to know the window types. Einrichten hands each class a maker function that builds a window on
 * demand, and Abbauen replaces the makers with nullptr. The remaining functions help with lists
 * whose rows carry a key in column 0 and work on top-level rows only.
 */
#include "locos/ui/modLokFenster.h"

#include "locos/clsDecoderVerwaltung.h"
#include "locos/clsFahrpult.h"
#include "locos/clsLokomotiven.h"
#include "locos/ui/frmDecoder.h"
#include "locos/ui/frmDecoderEigenschaften.h"
#include "locos/ui/frmFahrpult.h"
#include "locos/ui/frmLokEditor.h"
#include "locos/ui/frmLokverwaltung.h"

#include <QMdiArea>
#include <QPalette>
#include <QPointer>
#include <QTreeWidget>

namespace modLokFenster {

void Einrichten(QWidget* hauptfenster, QMdiArea* arbeitsbereich)
{
    // The makers outlive this call, so they hold the main window weakly. Once it is destroyed,
    // eigner reads as nullptr instead of dangling.
    const QPointer<QWidget> eigner(hauptfenster);
    clsFahrpult::setFensterFabrik([bereich = QPointer<QMdiArea>(arbeitsbereich)]() -> clsFahrpultAnzeige* {
        if (!bereich)
            return nullptr;
        // Made without a parent, because addSubWindow puts it into a subwindow of the area, which
        // then owns it.
        auto* fenster = new frmFahrpult;
        bereich->addSubWindow(fenster);
        return fenster;
    });
    clsLokomotiven::setLokVWFabrik(
        [eigner]() -> clsLokVWAnzeige* { return new frmLokverwaltung(eigner); });
    clsLokomotiven::setEditorFabrik([eigner]() -> clsLokEditorAnzeige* { return new frmLokEditor(eigner); });
    clsDecoderVerwaltung::setListenFabrik([eigner]() -> clsDecoderAnzeige* { return new frmDecoder(eigner); });
    clsDecoderVerwaltung::setDefinitionFabrik(
        [eigner]() -> clsDecoderEigenschaftenAnzeige* { return new frmDecoderEigenschaften(eigner); });
}

void Abbauen()
{
    clsFahrpult::setFensterFabrik(nullptr);
    clsLokomotiven::setLokVWFabrik(nullptr);
    clsLokomotiven::setEditorFabrik(nullptr);
    clsDecoderVerwaltung::setListenFabrik(nullptr);
    clsDecoderVerwaltung::setDefinitionFabrik(nullptr);
}

QTreeWidgetItem* ListenZeile(const QTreeWidget* liste, const QString& key)
{
    for (int i = 0; i < liste->topLevelItemCount(); ++i) {
        QTreeWidgetItem* zeile = liste->topLevelItem(i);
        if (zeile->data(0, Qt::UserRole).toString() == key)
            return zeile;
    }
    return nullptr;
}

QStringList ListenSchluessel(const QTreeWidget* liste)
{
    QStringList keys;
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        keys << liste->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return keys;
}

QString GewaehlterListenSchluessel(const QTreeWidget* liste)
{
    const QList<QTreeWidgetItem*> gewaehlt = liste->selectedItems();
    return gewaehlt.isEmpty() ? QString() : gewaehlt.constFirst()->data(0, Qt::UserRole).toString();
}

void AuswahlSichtbar(QAbstractItemView* liste)
{
    QPalette farben = liste->palette();
    // Qt paints a list without focus in the Inactive colours, so these take over the Active ones.
    farben.setColor(QPalette::Inactive, QPalette::Highlight, farben.color(QPalette::Active, QPalette::Highlight));
    farben.setColor(QPalette::Inactive, QPalette::HighlightedText,
                    farben.color(QPalette::Active, QPalette::HighlightedText));
    liste->setPalette(farben);
}

}
