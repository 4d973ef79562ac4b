#include "app/clsKelmEdit.h"

#include "app/clsAufgaben.h"
#include "app/clsHauptfenster.h"
#include "app/clsProjektbaum.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "automation/clsEntscheiden.h"
#include "automation/clsFahrwege.h"
#include "automation/clsFahrwuensche.h"
#include "comm/clsSenden.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/clsSymbol.h"
#include "diagram/colGleisbilder.h"
#include "editor/clsEigenEdit.h"
#include "editor/clsPastCopy.h"
#include "editor/clsUndoFunktionen.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsHandeingabe.h"
#include "interlocking/clsMakros.h"
#include "interlocking/clsStartZielZuodnung.h"
#include "interlocking/colFahrstrassenliste.h"
#include "locos/clsLokomotiven.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "trains/clsZugverwaltung.h"

namespace {

clsKelmEdit::Werkzeugkasten& Kasten()
{
    static clsKelmEdit::Werkzeugkasten kasten;
    return kasten;
}

QString Statustext(qint16 modus)
{
    switch (modus) {
    case 1:
        return QStringLiteral("Zeichnen");
    case 2:
        return QStringLiteral("Eigenschaften");
    case 3:
    case 4:
        return QStringLiteral("Fahrwege");
    case 6:
        return QStringLiteral("Entscheide");
    case 8:
        return QStringLiteral("Bahnhöfe");
    case 10:
        return QStringLiteral("Direkt");
    case 11:
        return QStringLiteral("Handbetrieb");
    case 12:
        return QStringLiteral("Halbautomatik");
    case 13:
        return QStringLiteral("Vollautomatik");
    default:
        return QString();
    }
}

const QString MenueModus = QStringLiteral("mnuModus");

}

clsKelmEdit::clsKelmEdit(QObject* parent) : QObject(parent)
{
    m_settings = std::make_unique<clsSettings>();
    if (Kasten().laden)
        Kasten().laden(*m_settings);

    m_symbol = std::make_unique<clsSymbol>(m_settings.get());
    m_senden = std::make_unique<clsSenden>();
    m_eigenEdit = std::make_unique<clsEigenEdit>();
    m_fahrstrassen = std::make_unique<clsFahrstrassen>();
    m_zugverwaltung = std::make_unique<clsZugverwaltung>();
    m_makros = std::make_unique<clsMakros>();
    m_entscheiden = std::make_unique<clsEntscheiden>();
    m_lokomotiven = std::make_unique<clsLokomotiven>();
    m_fahrwuensche = std::make_unique<clsFahrwuensche>();
    m_undoFunktionen = std::make_unique<clsUndoFunktionen>();
    m_pastCopy = std::make_unique<clsPastCopy>();
    m_startZielZuodnung = std::make_unique<clsStartZielZuodnung>();
    m_handeingabe = std::make_unique<clsHandeingabe>();
    m_fahrwege = std::make_unique<clsFahrwege>();
    m_bahnhofsverwaltung = std::make_unique<clsBahnhofsverwaltung>();
    m_aufgaben = std::make_unique<clsAufgaben>();
}

clsKelmEdit::~clsKelmEdit()
{
    if (m_senden)
        m_senden->SettingSave();

    // The elements unregister from the router's registries and the station
    // list and let go of trains and functions: the diagrams go first.
    if (m_gleisbilder)
        m_gleisbilder->Clear();

    m_aufgaben.reset();
    m_bahnhofsverwaltung.reset();
    m_fahrwege.reset();
    m_handeingabe.reset();
    m_startZielZuodnung.reset();
    m_pastCopy.reset();
    m_undoFunktionen.reset();
    m_settings.reset();
    m_fahrwuensche.reset();
    m_lokomotiven.reset();
    m_entscheiden.reset();
    m_eigenEdit.reset();
    m_makros.reset();
    m_zugverwaltung.reset();
    m_fahrstrassen.reset();
    m_senden.reset();
    m_symbol.reset();
    m_gleisbilder.reset();
    m_zeigerFe = nullptr;

    WerkzeugkastenEntladen();
    if (modVantrel::Anwendung() == this)
        modVantrel::setAnwendung(nullptr);
}

void clsKelmEdit::setWerkzeugkasten(Werkzeugkasten werkzeugkasten)
{
    Kasten() = std::move(werkzeugkasten);
}

void clsKelmEdit::WerkzeugkastenEntladen()
{
    if (Kasten().entladen)
        Kasten().entladen();
}

void clsKelmEdit::setSettings(std::unique_ptr<clsSettings> settings)
{
    m_settings = std::move(settings);
}

void clsKelmEdit::setSymbol(std::unique_ptr<clsSymbol> symbol)
{
    m_symbol = std::move(symbol);
}

void clsKelmEdit::setSenden(std::unique_ptr<clsSenden> senden)
{
    m_senden = std::move(senden);
}

void clsKelmEdit::setEigenEdit(std::unique_ptr<clsEigenEdit> eigenEdit)
{
    m_eigenEdit = std::move(eigenEdit);
}

void clsKelmEdit::setFahrstrassen(std::unique_ptr<clsFahrstrassen> fahrstrassen)
{
    m_fahrstrassen = std::move(fahrstrassen);
}

void clsKelmEdit::setZugverwaltung(std::unique_ptr<clsZugverwaltung> zugverwaltung)
{
    m_zugverwaltung = std::move(zugverwaltung);
}

void clsKelmEdit::setMakros(std::unique_ptr<clsMakros> makros)
{
    m_makros = std::move(makros);
}

void clsKelmEdit::setEntscheiden(std::unique_ptr<clsEntscheiden> entscheiden)
{
    m_entscheiden = std::move(entscheiden);
}

void clsKelmEdit::setLokomotiven(std::unique_ptr<clsLokomotiven> lokomotiven)
{
    m_lokomotiven = std::move(lokomotiven);
}

void clsKelmEdit::setFahrwuensche(std::unique_ptr<clsFahrwuensche> fahrwuensche)
{
    m_fahrwuensche = std::move(fahrwuensche);
}

void clsKelmEdit::setUndoFunktionen(std::unique_ptr<clsUndoFunktionen> undoFunktionen)
{
    m_undoFunktionen = std::move(undoFunktionen);
}

void clsKelmEdit::setPastCopy(std::unique_ptr<clsPastCopy> pastCopy)
{
    m_pastCopy = std::move(pastCopy);
}

void clsKelmEdit::setStartZielZuodnung(std::unique_ptr<clsStartZielZuodnung> startZielZuodnung)
{
    m_startZielZuodnung = std::move(startZielZuodnung);
}

void clsKelmEdit::setHandeingabe(std::unique_ptr<clsHandeingabe> handeingabe)
{
    m_handeingabe = std::move(handeingabe);
}

void clsKelmEdit::setFahrwege(std::unique_ptr<clsFahrwege> fahrwege)
{
    m_fahrwege = std::move(fahrwege);
}

void clsKelmEdit::setBahnhofsverwaltung(std::unique_ptr<clsBahnhofsverwaltung> bahnhofsverwaltung)
{
    m_bahnhofsverwaltung = std::move(bahnhofsverwaltung);
}

void clsKelmEdit::setAufgaben(std::unique_ptr<clsAufgaben> aufgaben)
{
    m_aufgaben = std::move(aufgaben);
}

colGleisbilder* clsKelmEdit::Gleisbilder()
{
    if (!m_gleisbilder)
        m_gleisbilder = std::make_unique<colGleisbilder>();
    return m_gleisbilder.get();
}

void clsKelmEdit::setGleisbilder(std::unique_ptr<colGleisbilder> gleisbilder)
{
    m_gleisbilder = std::move(gleisbilder);
}

void clsKelmEdit::setRastermass(qint16 rastermass)
{
    m_rastermass = rastermass;
    if (m_symbol)
        m_symbol->setSymbolgroesse(rastermass);
    if (m_startUp)
        return;
    for (clsGleisbild* gb : Gleisbilder()->Schnappschuss()) {
        if (gb && gb->Visible())
            gb->Anzeigen();
    }
}

void clsKelmEdit::setModus(qint16 modus)
{
    if (modus == m_modus || modus < 0 || modus > 13)
        return;
    clsHauptfenster* fenster = modVantrel::Hauptfenster();

    // Leave the current mode.
    switch (m_modus) {
    case 1:
        if (m_symbol)
            m_symbol->setToolbox(false);
        if (m_pastCopy && m_pastCopy->MarkierungVorhanden())
            m_pastCopy->Markieren(false, 0, 0, 0, 0, nullptr);
        break;
    case 2:
        if (m_eigenEdit)
            m_eigenEdit->HideForm();
        break;
    case 3:
        if (m_makros)
            m_makros->HideMakrouebersicht();
        break;
    case 4:
        if (m_fahrwege)
            m_fahrwege->HideForm();
        break;
    case 6:
        if (m_entscheiden)
            m_entscheiden->HideUebersicht();
        break;
    case 8:
        if (m_bahnhofsverwaltung)
            m_bahnhofsverwaltung->setVisibleBfEigen(false);
        break;
    default:
        break;
    }
    if (m_modus > 0 && fenster)
        fenster->MenueHaken(MenueModus, m_modus, false);

    m_modus = modus;

    // Enter the new one.
    switch (modus) {
    case 0:
        if (fenster)
            fenster->Fokus();
        break;
    case 1:
        if (m_symbol)
            m_symbol->setToolbox(true);
        break;
    case 2:
        if (m_eigenEdit)
            m_eigenEdit->ShowForm(false);
        break;
    case 3:
        if (m_makros)
            m_makros->ShowMakrouebersicht();
        break;
    case 4:
        if (m_fahrwege)
            m_fahrwege->ShowForm();
        break;
    case 6:
        if (m_entscheiden)
            m_entscheiden->ShowUebersicht();
        break;
    case 8:
        if (m_bahnhofsverwaltung)
            m_bahnhofsverwaltung->setVisibleBfEigen(true);
        break;
    default:
        break;
    }
    if (modus > 0) {
        if (fenster)
            fenster->MenueHaken(MenueModus, modus, true);
        if (m_settings)
            m_settings->setLastMode(modus);
    }

    // Routes and occupancy: editing modes and direct switching show the
    // routes with the editing flags and no occupancy, operation shows both.
    colFahrstrassenliste* routen = m_fahrstrassen ? m_fahrstrassen->Fahrstrassenliste() : nullptr;
    if (modus < 11 && routen) {
        for (clsFarhrstasse* fs : routen->Schnappschuss())
            if (fs)
                fs->Eintragen(true, true);
    }
    for (clsGleisbild* gb : Gleisbilder()->Schnappschuss())
        if (gb)
            gb->Belegungausleuchten(modus < 11);
    if (modus > 10 && routen) {
        for (clsFarhrstasse* fs : routen->Schnappschuss())
            if (fs)
                fs->Eintragen(false, true);
    }

    if (fenster)
        fenster->Statustext(QStringLiteral("Modus"), Statustext(modus));
}

clsGleisbild* clsKelmEdit::ZeigerFe() const
{
    return m_zeigerFe;
}

void clsKelmEdit::setZeigerFe(clsGleisbild* gleisbild)
{
    if (m_zeigerFe) {
        if (clsGleisbildAnzeige* form = m_zeigerFe->FormVorhanden())
            form->MarkeSichtbar(false);
    }
    m_zeigerFe = gleisbild;
    m_zeigerZeit = clsUhr::JetztGenau().addSecs(3);
}

void clsKelmEdit::Zeigerkontrolle()
{
    if (!m_zeigerFe)
        return;
    const QDateTime jetzt = clsUhr::JetztGenau();
    clsGleisbildAnzeige* form = m_zeigerFe->FormVorhanden();
    if (jetzt > m_zeigerZeit) {
        if (form) {
            form->MarkeSichtbar(false);
            form->MarkeRahmenbreite(1);
            form->MarkeRahmenfarbe(0);
        }
        m_zeigerFe = nullptr;
        return;
    }
    if (!form)
        return;
    if (jetzt > m_zeigerZeit.addSecs(-1))
        form->MarkeRahmenbreite(1);
    else if (jetzt > m_zeigerZeit.addSecs(-2))
        form->MarkeRahmenbreite(2);
    else if (jetzt > m_zeigerZeit.addSecs(-3))
        form->MarkeRahmenbreite(3);
    else if (jetzt > m_zeigerZeit.addSecs(-4))
        form->MarkeRahmenbreite(4);
}

void clsKelmEdit::AktivesFenster(const QString& key)
{
    if (clsProjektbaum* baum = modVantrel::ProjektBaum())
        baum->KnotenWaehlen(key);
}

void clsKelmEdit::Laden(const QString& pfad)
{
    // The project file is not read yet: the project opens empty.
}

void clsKelmEdit::Speichern(const QString& pfad)
{
    // The project file is not written yet.
}

void clsKelmEdit::HauptfensterStarten()
{
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster()) {
        fenster->setParentClass(this);
        fenster->Zeigen();
    }
    if (!m_settings)
        return;
    if (m_settings->AutoLastMode())
        setModus(m_settings->LastMode());
    if (m_settings->AutoConnect() && m_senden)
        m_senden->setOnline(true);
    if (m_handeingabe)
        m_handeingabe->setVisible(m_settings->HandEgVisible());
}
