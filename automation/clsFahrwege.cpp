/*
 * Drives the window in which a train number box gets its exit rules and occupancy conditions, and
 * evaluates those rules when a train is to leave a box. Eintragen receives a clicked element:
 * normally it becomes the current box, but during a rule edit it becomes that rule's target. One
 * edit runs at a time, held in m_edit, m_editBox, m_neu and m_schluessel; RegelOeffnen or
 * BedingungOeffnen begins it, HideEdit or fResSper_FormClose writes or drops it. Ausfahren needs
 * none of the windows: it takes the fitting rule from RegelFinden, asks the route engine for a
 * route and may run a second time for the rule's alternative.
 */
#include "automation/clsFahrwege.h"

#include "app/clsDialoge.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsAlternativAnzeige.h"
#include "automation/clsAusFahrweg.h"
#include "automation/clsAusfahrtRegelAnzeige.h"
#include "automation/clsBelegungsAnzeige.h"
#include "automation/clsEntscheiden.h"
#include "automation/clsFahrwegeAnzeige.h"
#include "automation/clsFunktion.h"
#include "automation/clsZugbox.h"
#include "automation/colAusFahrwege.h"
#include "automation/colEinfahrwuensche.h"
#include "automation/colFunktionen.h"
#include "automation/colSperrliste.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/colElemente.h"
#include "interlocking/clsFahrstrassen.h"
#include "trains/clsZug.h"
#include "trains/clsZugGattung.h"
#include "trains/clsZugTyp.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugGatttungen.h"
#include "trains/colZugTypen.h"

namespace {

// The makers live in a function-local static, so they exist from the first call on, whichever code
// asks first. The reference lets setFensterFabrik assign through it.
clsFahrwege::FensterFabrik& FahrwegeFabrik()
{
    static clsFahrwege::FensterFabrik fabrik;
    return fabrik;
}

// The message without a current box.
void FahrwegeOhneBox()
{
    clsDialoge::Dienst().Meldung(QStringLiteral("Bitte zuerst eine Zugnummernbox wählen!"));
}

// Accepts null. Callers dereference ZugBox() after a true result, so the test for the attached box
// object must stay part of it.
bool FahrwegeIstBox(const clsElemente* element)
{
    return element && (element->Typ() == 114 || element->Typ() == 124) && element->ZugBox();
}

// The cells a box covers: three wide, or three high for 114.
QRect FahrwegeBoxZellen(const clsElemente* element)
{
    // A box of type 114 at (5, 7) covers column 5, rows 7 to 9; one of type 124 covers columns 5
    // to 7 in row 7.
    return element->Typ() == 114 ? QRect(element->x(), element->y(), 1, 3) : QRect(element->x(), element->y(), 3, 1);
}

// Looks the number up in the function catalogue of the decisions manager. Without an application
// or a manager the result is null, so callers have to cope with a missing function.
clsFunktion* FahrwegeFunktion(qint32 id)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsEntscheiden* entscheiden = anwendung ? anwendung->Entscheiden() : nullptr;
    return entscheiden ? entscheiden->Funktionen()->Item(clsFunktion::Schluessel(id)) : nullptr;
}

// The text a category or type criterion is shown by; "" when it names
// none (deleted since).
QString FahrwegeKriteriumText(qint16 art, const QString& kriterium)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsZugverwaltung* zv = anwendung ? anwendung->Zugverwaltung() : nullptr;
    // A number is its own text and needs no train administration, hence the test before the one
    // for zv.
    if (art == 2)
        return kriterium;
    if (!zv)
        return QString();
    if (art == 0) {
        const clsZugGattung* gattung = zv->ZugGattungen()->Item(kriterium);
        return gattung ? gattung->Gattungsname() : QString();
    }
    // Kinds other than 0, 1 and 2 end here with an empty text.
    const clsZugTyp* typ = art == 1 ? zv->ZugTypen()->Item(kriterium) : nullptr;
    return typ ? typ->Kuerzel() : QString();
}

}

clsFahrwege::clsFahrwege(QObject* parent) : QObject(parent) {}

// Going through HideForm cancels an edit still open and takes frame and window away with it.
clsFahrwege::~clsFahrwege()
{
    if (m_sichtbar)
        HideForm();
}

// Replaces all makers at once. A maker left empty means that its window is not created, and the
// code carries on without it.
void clsFahrwege::setFensterFabrik(FensterFabrik fabrik)
{
    FahrwegeFabrik() = std::move(fabrik);
}

// The interface pointer is handed out only while its companion object pointer is set, because a
// window can go away by itself. A window that is not a QObject fails the cast in ShowForm and
// therefore counts as absent. The three dialogs below follow the same pattern; use these accessors
// instead of the raw members.
clsFahrwegeAnzeige* clsFahrwege::Fenster() const
{
    return m_fWegeObjekt ? m_fWege : nullptr;
}

clsAusfahrtRegelAnzeige* clsFahrwege::Regeldialog() const
{
    return m_fRegelnObjekt ? m_fRegeln : nullptr;
}

clsAlternativAnzeige* clsFahrwege::Alternativdialog() const
{
    return m_fAlternativeObjekt ? m_fAlternative : nullptr;
}

clsBelegungsAnzeige* clsFahrwege::Belegungsdialog() const
{
    return m_fResSperObjekt ? m_fResSper : nullptr;
}

clsElemente* clsFahrwege::Zugbox() const
{
    return m_zugbox.data();
}

clsElemente* clsFahrwege::AktuellesZiel() const
{
    return m_ziel.data();
}

clsElemente* clsFahrwege::ZielElement2() const
{
    return m_ziel2.data();
}

void clsFahrwege::setZielElement2(clsElemente* element)
{
    m_ziel2 = element;
}

clsFunktion* clsFahrwege::Funktion2() const
{
    return m_funktion2.data();
}

void clsFahrwege::setFunktion2(clsFunktion* funktion)
{
    m_funktion2 = funktion;
}

// The box under edit is kept apart from m_zugbox, since another box can be chosen while a
// condition is being edited.
clsZugbox* clsFahrwege::EditBox() const
{
    return m_editBox ? m_editBox->ZugBox() : nullptr;
}

// --- the window ---------------------------------------------------------------

void clsFahrwege::ShowForm()
{
    // A window still present is reused; the maker runs only when there is none.
    if (!Fenster() && FahrwegeFabrik().fahrwege) {
        m_fWege = FahrwegeFabrik().fahrwege(this);
        m_fWegeObjekt = dynamic_cast<QObject*>(m_fWege);
    }
    m_sichtbar = true;
    // "LO" is the fallback for running without a window; an existing window overrides it with the
    // area it shows.
    m_bereich = QStringLiteral("LO");
    if (clsFahrwegeAnzeige* f = Fenster()) {
        f->Zeigen();
        m_bereich = f->Bereich();
    }
    FormularFuellen();
}

// Ends the edit first, while the window and the current box still exist, because ending it may
// refill the form.
void clsFahrwege::HideForm()
{
    // An edit nobody sees any more ends as cancelled.
    if (m_edit == Edit::Regel)
        HideEdit(false);
    else if (m_edit == Edit::Belegung)
        fResSper_FormClose(false);
    RahmenZeigen(false);
    m_zugbox = nullptr;
    m_gleisbild = nullptr;
    m_sichtbar = false;
    m_bereich = QStringLiteral("LO");
    if (clsFahrwegeAnzeige* f = Fenster()) {
        // The members are cleared before the unload, so Fenster() reports no window to anything
        // that runs during it.
        m_fWege = nullptr;
        m_fWegeObjekt = nullptr;
        f->Entladen();
    }
}

// Called when the window closed by itself. The pointers are dropped first so that HideForm does
// not unload it a second time. In mode 4, and if this is the application's own manager, closing
// becomes a switch to mode 0; otherwise HideForm cleans up directly.
void clsFahrwege::fWege_Geschlossen()
{
    m_fWege = nullptr;
    m_fWegeObjekt = nullptr;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (anwendung && anwendung->Modus() == 4 && anwendung->Fahrwege() == this)
        anwendung->setModus(0);
    else
        HideForm();
}

// Rebuilds the whole form from the current box, so it is called after each change of box, area or
// list. Without a valid box all fields and lists are emptied.
void clsFahrwege::FormularFuellen()
{
    clsFahrwegeAnzeige* f = Fenster();
    if (!f)
        return;
    clsElemente* box = m_zugbox;
    if (!FahrwegeIstBox(box)) {
        f->setBox(QString(), QString(), QString(), QString());
        f->RegelnLeeren();
        f->setBelegung(0);
        f->ZuglisteLeeren();
        return;
    }
    f->setBox(box->ParentGBild() ? box->ParentGBild()->Caption() : QString(), modVantrel::ElementOrt(box),
              QString::number(box->x()), QString::number(box->y()));
    if (box->Typ() == 114)
        f->setSeiten(QStringLiteral("AF Oben"), QStringLiteral("AF Unten"));
    else
        f->setSeiten(QStringLiteral("AF Links"), QStringLiteral("AF Rechts"));

    // HideEdit stores rules under side 1 or 2. Side 3, used for the area "Belegung", matches
    // neither, so the rule list stays empty there.
    const qint16 seite = m_bereich == QStringLiteral("LO") ? 1 : m_bereich == QStringLiteral("RU") ? 2 : 3;
    f->RegelnLeeren();
    // The target element takes precedence over the function; a rule with neither is listed with an
    // empty target.
    for (clsAusFahrweg* regel : *box->ZugBox()->AusFahrwege()) {
        if (regel->Richtung() != seite)
            continue;
        QString ziel;
        if (clsElemente* element = regel->ZielElement())
            ziel = modVantrel::ElementOrt(element);
        else if (regel->Funktion())
            ziel = regel->Funktion()->Beschreibung();
        // The key begins with the digit of the side, which the row leaves out: "1Ansonsten" is
        // shown as "Ansonsten".
        f->RegelHinzu(regel->Key(), regel->Key().mid(1), ziel);
    }

    clsZugbox* zugbox = box->ZugBox();
    f->setBelegung(zugbox->ResSperr());
    f->ZuglisteLeeren();
    for (clsSperrZug* eintrag : *zugbox->Sperrliste())
        f->ZuglisteHinzu(eintrag->Key(), FahrwegeKriteriumText(eintrag->Bedingung(), eintrag->Kriterium()));
}

// One and the same call draws and removes the frame, so removal must use exactly the picture and
// rectangle of the drawing. Both are remembered for that, which also keeps it independent of a box
// that has since changed.
void clsFahrwege::RahmenZeigen(bool zeigen)
{
    if (m_rahmenGleisbild) {
        m_rahmenGleisbild->RahmenUmschalten(m_rahmen);
        m_rahmenGleisbild = nullptr;
    }
    if (zeigen && FahrwegeIstBox(m_zugbox) && m_gleisbild) {
        m_rahmenGleisbild = m_gleisbild;
        m_rahmen = FahrwegeBoxZellen(m_zugbox);
        m_rahmenGleisbild->RahmenUmschalten(m_rahmen);
    }
}

// Moves the target marker, with null removing it. The picture that shows the marker is remembered,
// because the new target may lie in another one whose form has its own marker.
void clsFahrwege::setAktuellesZiel(clsElemente* element)
{
    if (m_markeGleisbild) {
        if (clsGleisbildAnzeige* form = m_markeGleisbild->FormVorhanden())
            form->MarkeSichtbar(false);
        m_markeGleisbild = nullptr;
    }
    m_ziel = element;
    clsGleisbild* gleisbild = element ? element->ParentGBild() : nullptr;
    if (clsGleisbildAnzeige* form = gleisbild ? gleisbild->Form() : nullptr) {
        // Cells are converted to pixels, with 21 as cell size when no grid is set. A box of type
        // 124 at (2, 3) then gives a rectangle at (42, 63), 63 wide and 21 high.
        const int c = modVantrel::RasterX > 0 ? modVantrel::RasterX : 21;
        const QRect zellen = FahrwegeBoxZellen(element);
        form->setMarkeRechteck(QRect(zellen.x() * c, zellen.y() * c, zellen.width() * c, zellen.height() * c));
        form->MarkeSichtbar(true);
        m_markeGleisbild = gleisbild;
    }
}

// --- choosing a box -------------------------------------------------------------

void clsFahrwege::Eintragen(clsGleisbild* gleisbild, clsElemente* element)
{
    if (element && !gleisbild)
        gleisbild = element->ParentGBild();
    // A companion cell stands for the cell before it, until the box.
    int dx = 0, dy = 0;
    // ZweiteZelle supplies the offset to the preceding cell in dx and dy. The walk ends at the
    // first element that is no companion, or at an empty place, and then the click is ignored.
    while (element && gleisbild && clsGleisbild::ZweiteZelle(element->Typ(), dx, dy))
        element = gleisbild->Elemente()->Item(colElemente::Schluessel(element->x() + dx, element->y() + dy));
    if (!FahrwegeIstBox(element))
        return;

    // While a rule is edited the click picks a target and leaves the current box alone. The same
    // path serves the alternative dialog, since ShowAlternative puts its target into m_ziel.
    if (m_edit == Edit::Regel) {
        setAktuellesZiel(element);
        ZielPruefen();
        return;
    }
    RahmenZeigen(false);
    m_zugbox = element;
    m_gleisbild = gleisbild;
    FormularFuellen();
    // Drawn last, because the frame is worked out from the box and picture set above.
    RahmenZeigen(true);
}

void clsFahrwege::ZielPruefen()
{
    // The alternative dialog lies over the rule dialog, so its target type decides while it is
    // open.
    clsAlternativAnzeige* alternative = m_alternative ? Alternativdialog() : nullptr;
    clsAusfahrtRegelAnzeige* regel = Regeldialog();
    const qint16 zieltyp = alternative ? alternative->Zieltyp() : regel ? regel->Zieltyp() : 0;
    clsElemente* ziel = m_ziel;
    clsElemente* start = m_editBox;
    if (zieltyp != 1 || !ziel || !start)
        return;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsFahrstrassen* engine = anwendung ? anwendung->Fahrstrassen() : nullptr;
    qint16 richtung = 0;
    // The direction found is not used here; only whether a route is possible counts. Without an
    // engine the target is treated as unreachable.
    const bool weg = engine && engine->StartZiel(start->ParentGBild(), start, ziel->ParentGBild(), ziel, richtung);
    QString text;
    if (!weg) {
        const QString zeile = QStringLiteral("\r\n");
        clsDialoge::Dienst().Meldung(QStringLiteral("Von der Startbox ") + zeile + modVantrel::ElementOrt(start) + zeile
                                         + QStringLiteral("kann die Zielbox") + zeile + modVantrel::ElementOrt(ziel)
                                         + zeile + QStringLiteral("nicht erreicht werden!"),
                                     clsDialoge::NurOk, clsDialoge::Information);
    } else {
        // For an unreachable target the text stays empty although m_ziel keeps pointing to it.
        // RegelOK and HideAlternative recognise a refused target by this empty text.
        text = modVantrel::ElementOrt(ziel);
    }
    // The dialog may have gone while the message was shown.
    if (m_alternative && Alternativdialog())
        Alternativdialog()->setZielbox(text);
    else if (!m_alternative && Regeldialog())
        Regeldialog()->setZielbox(text);
}

// --- the window's buttons -----------------------------------------------------------

void clsFahrwege::fWege_Bereichswechsel(const QString& key)
{
    m_bereich = key;
    if (clsFahrwegeAnzeige* f = Fenster())
        f->BereichZeigen(key);
    FormularFuellen();
}

bool clsFahrwege::BoxGewaehlt() const
{
    if (FahrwegeIstBox(m_zugbox))
        return true;
    FahrwegeOhneBox();
    return false;
}

void clsFahrwege::fWege_NewItme()
{
    if (!BoxGewaehlt())
        return;
    const bool belegung = m_bereich == QStringLiteral("Belegung");
    // With occupancy kind 0 the box neither reserves nor locks, so there is no condition to add.
    if (belegung && m_zugbox->ZugBox()->ResSperr() == 0)
        return;
    if (m_edit != Edit::Keine) {
        // One edit at a time: the open one comes forward.
        if (m_edit == Edit::Regel && Regeldialog() && !m_alternative)
            Regeldialog()->Zeigen();
        else if (m_edit == Edit::Regel && Alternativdialog())
            Alternativdialog()->Zeigen();
        else if (Belegungsdialog())
            Belegungsdialog()->Zeigen();
        return;
    }
    // An empty key together with m_neu tells the closing code that there is no old entry to
    // replace.
    m_neu = true;
    m_schluessel.clear();
    if (belegung) {
        BedingungOeffnen();
        if (clsBelegungsAnzeige* d = Belegungsdialog())
            d->Zeigen();
        return;
    }
    // The alternative lives in members, not in the dialog, so one left from an earlier edit has to
    // be cleared or it would end up in the new rule.
    m_ziel2 = nullptr;
    m_funktion2 = nullptr;
    RegelOeffnen();
    if (clsAusfahrtRegelAnzeige* d = Regeldialog())
        d->Zeigen();
}

// Fixes box and side at the start, so that a later change of area in the window does not move the
// rule to the other side. The edit state is set even if no dialog can be made; the result only
// tells whether there is one to fill.
bool clsFahrwege::RegelOeffnen()
{
    m_edit = Edit::Regel;
    m_editBox = m_zugbox;
    m_editSeite = m_bereich == QStringLiteral("RU") ? 2 : 1;
    if (!Regeldialog() && FahrwegeFabrik().regel) {
        m_fRegeln = FahrwegeFabrik().regel(this);
        m_fRegelnObjekt = dynamic_cast<QObject*>(m_fRegeln);
    }
    return Regeldialog() != nullptr;
}

bool clsFahrwege::BedingungOeffnen()
{
    m_edit = Edit::Belegung;
    m_editBox = m_zugbox;
    if (!Belegungsdialog() && FahrwegeFabrik().belegung) {
        m_fResSper = FahrwegeFabrik().belegung(this);
        m_fResSperObjekt = dynamic_cast<QObject*>(m_fResSper);
    }
    // Kind -1 reserves the box for the listed trains; any other kind that gets here locks it for
    // them.
    if (clsBelegungsAnzeige* d = Belegungsdialog())
        d->setModus(EditBox()->ResSperr() == -1 ? QStringLiteral("Reservieren für:") : QStringLiteral("Gesperrt für:"));
    return Belegungsdialog() != nullptr;
}

// The key passed in is ignored; the selected row is asked from the window, so without a window
// nothing is edited.
void clsFahrwege::fWege_EditItem(const QString&)
{
    if (!BoxGewaehlt())
        return;
    if (m_edit != Edit::Keine) {
        // With an edit open, fWege_NewItme does no more than bring its dialog forward, which is
        // what is wanted here.
        fWege_NewItme();
        return;
    }
    clsZugbox* box = m_zugbox->ZugBox();
    clsFahrwegeAnzeige* f = Fenster();
    if (m_bereich == QStringLiteral("Belegung")) {
        clsSperrZug* eintrag = f && box->ResSperr() != 0 ? box->Sperrliste()->Item(f->GewaehlterZug()) : nullptr;
        if (!eintrag)
            return;
        m_neu = false;
        m_schluessel = eintrag->Key();
        const qint16 art = eintrag->Bedingung();
        const QString kriterium = eintrag->Kriterium();
        if (BedingungOeffnen()) {
            clsBelegungsAnzeige* d = Belegungsdialog();
            d->setBedingung(art);
            if (art == 2)
                d->setNummer(kriterium);
            else
                d->KriteriumWaehlen(kriterium);
            d->Zeigen();
        }
        return;
    }

    clsAusFahrweg* regel = f ? box->AusFahrwege()->Item(f->GewaehlteRegel()) : nullptr;
    if (!regel)
        return;
    m_neu = false;
    m_schluessel = regel->Key();
    m_ziel2 = nullptr;
    m_funktion2 = nullptr;
    if (!RegelOeffnen())
        return;
    clsAusfahrtRegelAnzeige* d = Regeldialog();
    d->setBedingung(regel->Bedingung());
    // Kind 3, "Ansonsten", has no criterion, so nothing is filled in for it.
    if (regel->Bedingung() == 2)
        d->setNummer(regel->Kriterium());
    else if (regel->Bedingung() < 2)
        d->KriteriumWaehlen(regel->Kriterium());
    if (clsElemente* ziel = regel->ZielElement()) {
        d->setZielbox(modVantrel::ElementOrt(ziel));
        d->setZieltyp(1);
        // Besides showing the marker this sets m_ziel, from which HideEdit takes the target;
        // without it an unchanged rule could not be confirmed.
        setAktuellesZiel(ziel);
    } else {
        d->setZieltyp(0);
        d->FunktionWaehlen(regel->Funktion() ? regel->Funktion()->FunktionID() : -1, 1);
    }
    // The alternative is kept in m_ziel2 or m_funktion2, at most one of them set, so that it
    // survives an edit in which the alternative dialog is never opened.
    if (clsElemente* ziel2 = regel->ZielElmentZwei()) {
        d->setAlternative(true);
        d->setAlternativText(QStringLiteral("Zugbox: ") + modVantrel::ElementOrt(ziel2));
        m_ziel2 = ziel2;
    } else if (clsFunktion* funktion2 = regel->FunktionZwei()) {
        d->setAlternative(true);
        d->setAlternativText(QStringLiteral("Funktion: ") + funktion2->Beschreibung());
        m_funktion2 = funktion2;
    }
    d->Zeigen();
}

// Works on the list of the area shown: conditions for "Belegung", exit rules otherwise.
void clsFahrwege::fWege_DeleteItem(const QString& key)
{
    clsZugbox* box = FahrwegeIstBox(m_zugbox) ? m_zugbox->ZugBox() : nullptr;
    if (!box || key.isEmpty())
        return;
    if (m_bereich == QStringLiteral("Belegung"))
        box->Sperrliste()->Remove(key);
    else
        box->AusFahrwege()->Remove(key);
    FormularFuellen();
}

void clsFahrwege::fWege_Regeltyp(qint16 wert)
{
    clsZugbox* box = FahrwegeIstBox(m_zugbox) ? m_zugbox->ZugBox() : nullptr;
    // Choosing the current kind again must stop here, as the code below would empty the list.
    if (!box || box->ResSperr() == wert)
        return;
    // A condition being written for the old list would land in the new one.
    if (m_edit == Edit::Belegung && m_editBox == m_zugbox)
        fResSper_FormClose(false);
    // Conditions entered for one kind are not carried over to another: a list of trains to reserve
    // for would otherwise turn into a list of locked ones.
    box->Sperrliste()->Clear();
    box->setResSperr(wert);
    FormularFuellen();
}

// --- the rule dialog --------------------------------------------------------------------

bool clsFahrwege::BedingungGueltig(qint16 art, const QString& key, const QString& nummer) const
{
    // Category and type (0 and 1) need a chosen key, a number (2) needs more than blanks, and
    // other kinds such as "Ansonsten" pass without a criterion.
    if ((art == 0 || art == 1) && key.isEmpty()) {
        clsDialoge::Dienst().Meldung(QStringLiteral("Bitte Bedigung auswählen!"), clsDialoge::NurOk,
                                     clsDialoge::Information);
        return false;
    }
    if (art == 2 && nummer.trimmed().isEmpty()) {
        clsDialoge::Dienst().Meldung(QStringLiteral("Bitte Zugnummer eintragen!"), clsDialoge::NurOk,
                                     clsDialoge::Information);
        return false;
    }
    return true;
}

void clsFahrwege::RegelOK()
{
    clsAusfahrtRegelAnzeige* d = Regeldialog();
    if (m_edit != Edit::Regel || !d)
        return;
    if (!BedingungGueltig(d->Bedingung(), d->KriteriumKey(), d->Nummer()))
        return;
    // Both tests are needed: the text is empty when ZielPruefen refused the target, while m_ziel
    // is null when no element was chosen or it has gone.
    if (d->Zieltyp() == 1 && (d->Zielbox().isEmpty() || !m_ziel)) {
        clsDialoge::Dienst().Meldung(
            QStringLiteral("Bitte Zugbox auswäheln!\r\n\r\n(Auswahl durch anklicken des gewünschten Ziel!"),
            clsDialoge::NurOk, clsDialoge::Information);
        return;
    }
    HideEdit(true);
}

bool clsFahrwege::Ersetzen(const QString& text) const
{
    // "No" is the default button, and any answer but Ja keeps the existing rule.
    return clsDialoge::Dienst().Meldung(QStringLiteral("Es ist schon eine Regelung für\r\n\r\n      '") + text
                                            + QStringLiteral("'\r\n\r\nfestgelegt. Soll diese ersetzt werden?"),
                                        clsDialoge::JaNeinVorgabeNein, clsDialoge::Frage)
           == clsDialoge::Ja;
}

// Ends the rule edit; with ok the dialog's contents are stored first. Declining to replace an
// existing rule is the one case in which the edit goes on with its dialog shown again.
void clsFahrwege::HideEdit(bool ok)
{
    if (m_edit != Edit::Regel)
        return;
    // Must come before anything reads m_ziel: while the alternative dialog is open, m_ziel holds
    // the alternative's target, and closing it brings the parked main target back.
    if (m_alternative)
        HideAlternative(false);
    clsAusfahrtRegelAnzeige* d = Regeldialog();
    clsZugbox* box = EditBox();
    if (d)
        d->Verbergen();
    if (ok && d && box) {
        const qint16 art = d->Bedingung();
        const QString text =
            art == 0 || art == 1 ? d->KriteriumText() : art == 2 ? d->Nummer() : QStringLiteral("Ansonsten");
        // The key joins side and criterion text, so a box has one rule per side and criterion:
        // side 2 with "Ansonsten" gives "2Ansonsten", beside a separate "1Ansonsten".
        const QString key = QString::number(m_editSeite) + text;
        colAusFahrwege* regeln = box->AusFahrwege();
        // An edited rule whose key is unchanged apart from upper and lower case is the same rule
        // and must not raise the question about replacing it.
        const bool gleich = !m_neu && m_schluessel.compare(key, Qt::CaseInsensitive) == 0;
        if (!gleich && regeln->Exists(key)) {
            if (!Ersetzen(text)) {
                // The edit stays open, in sight.
                if (Regeldialog())
                    Regeldialog()->Zeigen();
                return;
            }
            // Dialog, edit or box may have gone while the question was open, so all three are
            // checked again before d and the box's rules are used.
            if (!Regeldialog() || m_edit != Edit::Regel || !EditBox())
                return;
            regeln->Remove(key);
        }
        // A changed criterion means a changed key; the rule under the old key has to go, or both
        // would remain.
        if (!gleich && !m_neu)
            regeln->Remove(m_schluessel);
        // With an unchanged key the existing rule is updated in place; otherwise a new one is
        // added.
        clsAusFahrweg* regel = regeln->Item(key);
        if (!regel)
            regel = regeln->Add(key);

        regel->setRichtung(m_editSeite);
        regel->setBedingung(art);
        regel->setKriterium(art == 0 || art == 1 ? d->KriteriumKey() : d->Nummer());
        if (d->Zieltyp() == 1) {
            regel->setZielElement(m_ziel);
            regel->setFunktion(nullptr);
        } else {
            // Target and function exclude each other. The stored keys are cleared with the
            // element, so that no reference to a former target remains in the rule.
            regel->setZielElement(nullptr);
            regel->setGBKey(QString());
            regel->setElementKEy(QString());
            regel->setFunktion(FahrwegeFunktion(d->FunktionID()));
        }
        if (!d->Alternative()) {
            // An alternative taken back is no longer used.
            regel->setZielElmentZwei(nullptr);
            regel->setGBKey2(QString());
            regel->setElementKey2(QString());
            regel->setFunktionZwei(nullptr);
        } else if (m_ziel2) {
            regel->setZielElmentZwei(m_ziel2);
            regel->setFunktionZwei(nullptr);
        } else if (m_funktion2) {
            regel->setZielElmentZwei(nullptr);
            regel->setGBKey2(QString());
            regel->setElementKey2(QString());
            regel->setFunktionZwei(m_funktion2);
        }
    }

    if (clsAusfahrtRegelAnzeige* dialog = Regeldialog()) {
        m_fRegeln = nullptr;
        m_fRegelnObjekt = nullptr;
        dialog->Entladen();
    }
    // Has to be worked out before m_editBox is cleared. The form is refilled only if it still
    // shows the edited box.
    const bool hier = m_editBox && m_editBox == m_zugbox;
    m_edit = Edit::Keine;
    m_neu = false;
    m_editBox = nullptr;
    m_editSeite = 0;
    setAktuellesZiel(nullptr);
    m_schluessel.clear();
    if (hier)
        FormularFuellen();
}

// Opens the alternative dialog over the rule dialog, which is made inactive meanwhile. Nothing
// happens without a rule edit or when the alternative is open already.
void clsFahrwege::ShowAlternative()
{
    if (m_edit != Edit::Regel || m_alternative)
        return;
    if (clsAusfahrtRegelAnzeige* d = Regeldialog())
        d->setAktiv(false);
    if (!Alternativdialog() && FahrwegeFabrik().alternative) {
        m_fAlternative = FahrwegeFabrik().alternative(this);
        m_fAlternativeObjekt = dynamic_cast<QObject*>(m_fAlternative);
    }
    // Clicks in the picture write to m_ziel for both dialogs, so the main target is parked here
    // and HideAlternative puts it back.
    m_geparkt = m_ziel;
    setAktuellesZiel(m_ziel2);
    if (clsAlternativAnzeige* a = Alternativdialog()) {
        if (m_funktion2) {
            a->setZieltyp(0);
            a->FunktionWaehlen(m_funktion2->FunktionID());
            a->setZielbox(m_funktion2->Beschreibung());
        } else if (m_ziel2) {
            a->setZieltyp(1);
            a->setZielbox(modVantrel::ElementOrt(m_ziel2));
        }
        a->Zeigen();
    }
    m_alternative = true;
}

void clsFahrwege::HideAlternative(bool ok)
{
    if (!m_alternative)
        return;
    // Cleared first, so that a repeated call during the closing returns at once.
    m_alternative = false;
    clsAlternativAnzeige* a = Alternativdialog();
    if (ok && a) {
        QString text;
        if (a->Zieltyp() == 1) {
            m_funktion2 = nullptr;
            // An empty text means no target or a refused one. After an unreachable box was
            // clicked, m_ziel is set but the text is empty, so m_ziel2 becomes null.
            m_ziel2 = a->Zielbox().isEmpty() ? nullptr : m_ziel.data();
            text = m_ziel2 ? QStringLiteral("Zugbox: ") + modVantrel::ElementOrt(m_ziel2) : QString();
        } else {
            m_funktion2 = FahrwegeFunktion(a->FunktionID());
            m_ziel2 = nullptr;
            text = QStringLiteral("Funktion: ") + (m_funktion2 ? m_funktion2->Beschreibung() : QString());
        }
        if (clsAusfahrtRegelAnzeige* d = Regeldialog())
            d->setAlternativText(text);
    }
    // Runs with OK and with cancel alike, and only after m_ziel has been read as the alternative's
    // target above.
    setAktuellesZiel(m_geparkt);
    m_geparkt = nullptr;
    if (a) {
        m_fAlternative = nullptr;
        m_fAlternativeObjekt = nullptr;
        a->Entladen();
    }
    if (clsAusfahrtRegelAnzeige* d = Regeldialog())
        d->setAktiv(true);
}

// --- the condition dialog -------------------------------------------------------------------

void clsFahrwege::BedingungOK()
{
    clsBelegungsAnzeige* d = Belegungsdialog();
    if (m_edit != Edit::Belegung || !d)
        return;
    if (BedingungGueltig(d->Bedingung(), d->KriteriumKey(), d->Nummer()))
        fResSper_FormClose(true);
}

// Ends the condition edit, storing the entry if ok is set. Unlike HideEdit it replaces an entry
// with the same text without asking.
void clsFahrwege::fResSper_FormClose(bool ok)
{
    if (m_edit != Edit::Belegung)
        return;
    clsBelegungsAnzeige* d = Belegungsdialog();
    clsZugbox* box = EditBox();
    if (ok && d && box) {
        const qint16 art = d->Bedingung();
        const QString text = art == 2 ? d->Nummer() : d->KriteriumText();
        colSperrliste* liste = box->Sperrliste();
        // An edited entry with a new text leaves its old key behind, which is removed here. The
        // entry under the new text is removed next, so the Add below starts from a free key.
        if (!m_neu && m_schluessel != text)
            liste->Remove(m_schluessel);
        liste->Remove(text);
        if (clsSperrZug* eintrag = liste->Add(text)) {
            eintrag->setKriterium(art == 2 ? d->Nummer() : d->KriteriumKey());
            eintrag->setBedingung(art);
        }
    }
    BelegungBeenden();
}

// Common end for stored and cancelled conditions: unloads the dialog and resets the edit state,
// after which a new edit can begin.
void clsFahrwege::BelegungBeenden()
{
    if (clsBelegungsAnzeige* dialog = Belegungsdialog()) {
        m_fResSper = nullptr;
        m_fResSperObjekt = nullptr;
        dialog->Entladen();
    }
    const bool hier = m_editBox && m_editBox == m_zugbox;
    m_edit = Edit::Keine;
    m_neu = false;
    m_editBox = nullptr;
    m_schluessel.clear();
    if (hier)
        FormularFuellen();
}

// Finds the rule of one side that fits the train, the most specific first; null when none fits or
// there is no train. If a train matches both a number rule and a category rule, the number rule
// wins even when it stands later in the list.
clsAusFahrweg* clsFahrwege::RegelFinden(qint16 seite, clsZugbox* box, clsZug* zug) const
{
    // Without a given train, the one standing in the box counts.
    if (!zug)
        zug = box->Zug();
    if (!zug)
        return nullptr;
    const clsZugTyp* typ = zug->Typ();
    // Number, then type, then category, whatever the order of the list; the
    // three kinds of criterion differ in form, so the kind is not read.
    // A number is matched in either form, the displayed and the bare one.
    for (clsAusFahrweg* regel : *box->AusFahrwege()) {
        if (regel->Richtung() == seite && zug->NummerPasst(regel->Kriterium()))
            return regel;
    }
    // The order of this array is the order of precedence, type before category. A train without a
    // type leaves both texts empty and goes straight on to "Ansonsten".
    const QString gesucht[2] = {typ ? typ->Key() : QString(), typ ? typ->Gattung() : QString()};
    for (const QString& kriterium : gesucht) {
        if (kriterium.isEmpty())
            continue;
        for (clsAusFahrweg* regel : *box->AusFahrwege()) {
            if (regel->Richtung() == seite && regel->Kriterium() == kriterium)
                return regel;
        }
    }
    // Kind 3 is the catch-all and must be tried last, or it would hide the more specific rules.
    for (clsAusFahrweg* regel : *box->AusFahrwege()) {
        if (regel->Richtung() == seite && regel->Bedingung() == 3)
            return regel;
    }
    return nullptr;
}

// Carries out a function as an exit. 202 first needs a free track, 201 asks for the route
// directly, and other numbers give no route. It relies on the checks in Ausfahren that application
// and engine exist and that the box has its element and picture.
QString clsFahrwege::NachFunktion(qint16 id, clsZugbox* box, qint16& richtung, qint16 wiederholen,
                                  clsZug* zug) const
{
    clsFahrstrassen* engine = modVantrel::Anwendung()->Fahrstrassen();
    clsElemente* start = box->PClass();
    if (id == 202 && !engine->FreiesGleis(start->ParentGBild(), start, richtung, zug))
        return QString();
    if (id != 201 && id != 202)
        return QString();
    return engine->Fahrstrasse(start, richtung, 0, wiederholen, QString());
}

// Returns the key of the route, or an empty text if there is none. The direction is passed by
// reference on to the engine, so it may differ after the call. The call repeats itself at most
// once, with alternative set, and that second pass does not recurse again.
QString clsFahrwege::Ausfahren(clsZugbox* box, qint16& richtung, qint16 wiederholen, clsZug* zug,
                               bool alternative)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsElemente* start = box ? box->PClass() : nullptr;
    if (!start || !start->ParentGBild() || !anwendung || !anwendung->Fahrstrassen())
        return QString();
    // Directions 1 and 4 use the rules of side 2 (area "RU"), the others those of side 1. A
    // direction of 4 therefore looks only at keys beginning with 2.
    const qint16 seite = richtung == 1 || richtung == 4 ? 2 : 1;
    clsAusFahrweg* regel = RegelFinden(seite, box, zug);
    if (!regel)
        return QString();
    clsFahrstrassen* engine = anwendung->Fahrstrassen();
    clsGleisbild* startGB = start->ParentGBild();

    if (!alternative) {
        if (clsElemente* ziel = regel->ZielElement()) {
            // A refused target ends the attempt with a waiting entry and without the alternative.
            // The alternative is tried only when the target was accepted but no route came about.
            if (!engine->StartZiel(startGB, start, ziel->ParentGBild(), ziel, richtung)) {
                // The target cannot take the train now: the box waits there
                // (once; a second request of the box is ignored).
                ziel->ZugBox()->Einfahrwuensche()->Add(startGB->Key() + start->Key(), box, 0);
                return QString();
            }
            const QString key = engine->Fahrstrasse(start, richtung, 0, wiederholen, QString());
            return key.isEmpty() ? Ausfahren(box, richtung, wiederholen, zug, true) : key;
        }
        // A rule with neither target nor function is treated as 201. Only 201 falls through to the
        // alternative; with 202 or another number an empty result is final.
        const qint16 id = regel->Funktion() ? regel->Funktion()->FunktionID() : 201;
        const QString key = NachFunktion(id, box, richtung, wiederholen, zug);
        return key.isEmpty() && id == 201 ? Ausfahren(box, richtung, wiederholen, zug, true) : key;
    }

    // On the second pass a refused target simply gives no route; no waiting entry is made for it.
    if (clsElemente* ziel = regel->ZielElmentZwei()) {
        if (!engine->StartZiel(startGB, start, ziel->ParentGBild(), ziel, richtung))
            return QString();
        return engine->Fahrstrasse(start, richtung, 0, wiederholen, QString());
    }
    // A rule without any alternative ends up here too and is tried as 201.
    return NachFunktion(regel->FunktionZwei() ? regel->FunktionZwei()->FunktionID() : 201, box, richtung,
                        wiederholen, zug);
}
