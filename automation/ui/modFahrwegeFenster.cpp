#include "automation/ui/modFahrwegeFenster.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "app/ui/clsSchluesselCombo.h"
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
#include <QPointer>

namespace modFahrwegeFenster {

void FahrwegeEinrichten(QWidget* hauptfenster)
{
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
        if (funktion->Typ() == 0 || funktion->Typ() == 2)
            liste->addItem(funktion->Beschreibung(), int(funktion->FunktionID()));
    }
}

bool FahrwegeFunktionWaehlen(QComboBox* liste, qint16 id)
{
    const int stelle = liste->findData(int(id));
    if (stelle < 0)
        return false;
    liste->setCurrentIndex(stelle);
    return true;
}

}
