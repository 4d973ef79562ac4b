/*
 * Connects the route editor to its windows and supplies the parts that rule dialogs are built
 * from. FahrwegeEinrichten() registers a factory through which clsFahrwege can open windows
 * without knowing their classes, and FahrwegeAbbauen() replaces it with an empty one. The other
 * functions fill combo boxes from the application's data or create labelled controls, which become
 * children of the dialog passed in.
 */
#include "automation/ui/modFahrwegeFenster.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "app/ui/clsSchluesselCombo.h"
#include "app/ui/modFenster.h"
#include "automation/clsEntscheiden.h"
#include "automation/clsFahrwege.h"
#include "automation/clsFunktion.h"
#include "automation/colFunktionen.h"
#include "automation/ui/frmAlternativZiel.h"
#include "automation/ui/frmAusfahrtRegeln.h"
#include "automation/ui/frmBelegungsregeln.h"
#include "automation/ui/frmFahrwege.h"
#include "trains/clsZugGattung.h"
#include "trains/clsZugTyp.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugGatttungen.h"
#include "trains/colZugTypen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace modFahrwegeFenster {

void FahrwegeEinrichten(QWidget* hauptfenster)
{
    // The lambdas outlive this call, so they hold a guarded pointer. Once the main window is gone
    // it reads as null, and a window created then simply has no parent.
    const QPointer<QWidget> eigner(hauptfenster);
    clsFahrwege::FensterFabrik fabrik;
    fabrik.fahrwege = [eigner](clsFahrwege* editor) -> clsFahrwegeAnzeige* { return new frmFahrwege(editor, eigner); };
    fabrik.regel = [eigner](clsFahrwege* editor) -> clsAusfahrtRegelAnzeige* {
        return new frmAusfahrtRegeln(editor, eigner);
    };
    fabrik.alternative = [eigner](clsFahrwege* editor) -> clsAlternativAnzeige* {
        return new frmAlternativZiel(editor, eigner);
    };
    fabrik.belegung = [eigner](clsFahrwege* editor) -> clsBelegungsAnzeige* {
        return new frmBelegungsregeln(editor, eigner);
    };
    clsFahrwege::setFensterFabrik(std::move(fabrik));
}

void FahrwegeAbbauen()
{
    clsFahrwege::setFensterFabrik({});
}

// Fills the list with train categories for art 0 and with train types for art 1; other values
// leave it empty, as does a missing train administration. The first entry is selected if there is
// one.
void FahrwegeKriterienFuellen(clsSchluesselCombo* liste, qint16 art)
{
    liste->clear();
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsZugverwaltung* zv = anwendung ? anwendung->Zugverwaltung() : nullptr;
    if (!zv)
        return;
    if (art == 0) {
        for (clsZugGattung* gattung : *zv->ZugGattungen())
            liste->Hinzu(gattung->Key(), gattung->Gattungsname());
    } else if (art == 1) {
        for (clsZugTyp* typ : *zv->ZugTypen())
            liste->Hinzu(typ->Key(), typ->Kuerzel());
    }
    if (liste->count() > 0)
        liste->setCurrentIndex(0);
}

void FahrwegeFunktionenFuellen(QComboBox* liste)
{
    liste->clear();
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsEntscheiden* entscheiden = anwendung ? anwendung->Entscheiden() : nullptr;
    if (!entscheiden)
        return;
    for (clsFunktion* funktion : *entscheiden->Funktionen()) {
        // Offers functions of type 0 or 2 and leaves out the rest. The ID is stored as int item
        // data, which FahrwegeFunktionWaehlen() searches for.
        if (funktion->Typ() == 0 || funktion->Typ() == 2)
            liste->addItem(funktion->Beschreibung(), int(funktion->FunktionID()));
    }
}

// Call after the list has been filled. If the ID is not in it, for instance because its type was
// filtered out, the selection stays as it was and the result is false.
bool FahrwegeFunktionWaehlen(QComboBox* liste, qint16 id)
{
    const int stelle = liste->findData(int(id));
    if (stelle < 0)
        return false;
    liste->setCurrentIndex(stelle);
    return true;
}

QLabel* FahrwegeKopf(QWidget* dialog, const QString& text)
{
    auto* kopf = modFenster::Benannt(new QLabel(text, dialog), QStringLiteral("lblModus"));
    kopf->setStyleSheet(QStringLiteral("font-weight: bold; background: white; padding: 4px;"));
    return kopf;
}

// Returns a layout without a parent, so the caller must insert it into the dialog's own layout.
// The buttons come back through the reference parameters and are not connected yet.
QHBoxLayout* FahrwegeKnoepfe(QWidget* dialog, QPushButton*& ok, QPushButton*& abbrechen)
{
    ok = modFenster::Benannt(new QPushButton(QStringLiteral("OK"), dialog), QStringLiteral("cmdOK"));
    ok->setToolTip(QStringLiteral("Übernehmen der Einstellungen"));
    abbrechen = modFenster::Benannt(new QPushButton(QStringLiteral("Abbrechen"), dialog), QStringLiteral("cmdCancel"));
    abbrechen->setToolTip(QStringLiteral("Abbrechen des Dialog"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    return knoepfe;
}

void FahrwegeZielfelder(QWidget* dialog, QComboBox*& typ, QComboBox*& tun, QLabel*& zielbox)
{
    typ = modFenster::Benannt(new QComboBox(dialog), QStringLiteral("cmbTyp"));
    typ->setToolTip(QStringLiteral("Konsequenztyp"));
    tun = modFenster::Benannt(new QComboBox(dialog), QStringLiteral("cmbTun"));
    tun->setToolTip(QStringLiteral("Konsequenzen"));
    zielbox = modFenster::Benannt(new QLabel(dialog), QStringLiteral("lblZielbox"));
    zielbox->setStyleSheet(QStringLiteral("background: white;"));
    zielbox->setMinimumWidth(140);
    // Connected before the entries are added, so the first addItem(), which makes index 0 current,
    // already runs this slot. Both fields must exist by then, since the lambda copies their
    // pointers.
    QObject::connect(typ, &QComboBox::currentIndexChanged, dialog, [tun, zielbox](int i) {
        tun->setVisible(i == 0);
        zielbox->setVisible(i == 1);
    });
    // The item data are 1 and 2, while the slot above works with the positions 0 and 1; keep the
    // two apart when adding a type.
    typ->addItem(QStringLiteral("Funktion"), 1);
    typ->addItem(QStringLiteral("Zielbox"), 2);
    // Moves from position 0 to 1, so the slot hides the function list and shows the target box
    // label as the starting state.
    typ->setCurrentIndex(1);
    FahrwegeFunktionenFuellen(tun);
    tun->setCurrentIndex(2);
}

}
