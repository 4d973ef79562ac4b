/*
 * Runs the editing of stations and the regular check of their waiting trains. An editor window, a
 * rule dialog and a dependency dialog stack on each other, each held as an interface pointer
 * beside a weak object pointer. Changes to names and tracks reach the current station at once. A
 * rule is edited apart: its dependencies are copied into the working list m_kzInArbeit, the
 * dependency dialog writes only there, and fBFahr_FormClose moves the list into the rule on OK or
 * drops it. Closing goes from the inside out, dependency dialog before rule dialog before window.
 */
#include "stations/clsBahnhofsverwaltung.h"

#include "app/clsDialoge.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBahnhof.h"
#include "stations/colBFZuege.h"
#include "stations/colBahnhofsgleise.h"
#include "stations/clsBFZug.h"
#include "stations/clsBahnhofAnzeige.h"
#include "stations/clsNeueNummerAnzeige.h"
#include "stations/clsZugAusschlussAnzeige.h"
#include "stations/clsZugBeinAnzeige.h"
#include "stations/colKZuege.h"
#include "app/clsSettings.h"
#include "automation/clsSperrZug.h"
#include "trains/clsZugGattung.h"
#include "trains/clsZugTyp.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugGatttungen.h"
#include "trains/colZugTypen.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// One factory shared by all managers, built on first use, so setFensterFabrik can fill it at any
// time. An entry that was not set is empty, and callers test it before they call it.
clsBahnhofsverwaltung::FensterFabrik& BahnhofFabrik()
{
    static clsBahnhofsverwaltung::FensterFabrik fabrik;
    return fabrik;
}

// Null while there is no application object; callers then show blank names instead of looking
// types up.
clsZugverwaltung* BahnhofZugverwaltung()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung ? anwendung->Zugverwaltung() : nullptr;
}

// The location text of a box's element; "" without a box.
QString BahnhofBoxOrt(const clsZugbox* box)
{
    return box && box->PClass() ? modVantrel::ElementOrt(box->PClass()) : QString();
}

// The key a box is listed under among a station's tracks.
QString BahnhofBoxKey(const clsZugbox* box)
{
    return box && box->PClass() ? box->PClass()->VollerKey() : QString();
}

// The choice "Alle" means no particular box and gives null, and so does a key that the list no
// longer holds.
clsZugbox* BahnhofGleisBox(colBahnhofsgleise* gleise, const QString& key)
{
    clsBahnhofsgleis* gleis = gleise && key != QStringLiteral("Alle") ? gleise->Item(key) : nullptr;
    return gleis ? gleis->ZugBox() : nullptr;
}

// Pairs of key and shown text for the dialogs' choices. A track whose box is gone keeps its place
// with an empty text, so it can still be chosen by key.
QList<QPair<QString, QString>> BahnhofGleisEintraege(colBahnhofsgleise* gleise)
{
    QList<QPair<QString, QString>> eintraege;
    if (gleise) {
        for (clsBahnhofsgleis* gleis : *gleise)
            eintraege.append({gleis->Key(), BahnhofBoxOrt(gleis->ZugBox())});
    }
    return eintraege;
}

// The number a text begins with (0 when it begins with none).
double BahnhofZahlAmAnfang(const QString& text)
{
    // Takes a sign, digits and a decimal point, but no comma or exponent: "12.5 sec" gives 12.5,
    // "1,5" gives 1 and "abc" gives 0.
    static const QRegularExpression zahl(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch treffer = zahl.match(text);
    return treffer.hasMatch() ? treffer.captured(0).trimmed().toDouble() : 0.0;
}

// A whole text that is a whole number within [min, max].
bool BahnhofGanzeZahl(const QString& text, double min, double max, qint64& wert)
{
    bool ok = false;
    // Works on the value, not the spelling, so "10.0" counts as 10 while "10 x" fails. The range
    // is tested before the cast, because casting a double that does not fit into qint64 is
    // undefined. On false, wert keeps what the caller put in.
    const double zahl = text.trimmed().toDouble(&ok);
    if (!ok || zahl != std::trunc(zahl) || zahl < min || zahl > max)
        return false;
    wert = qint64(zahl);
    return true;
}

}

clsBahnhofsverwaltung::clsBahnhofsverwaltung(QObject* parent) : QObject(parent) {}

clsBahnhofsverwaltung::~clsBahnhofsverwaltung()
{
    // Uses the ordinary way of hiding, so that open dialogs, the frame in the diagram and the
    // window go while the members they need still exist.
    if (m_bfEigen)
        setVisibleBfEigen(false);
}

void clsBahnhofsverwaltung::setFensterFabrik(FensterFabrik fabrik)
{
    // Applies to windows made from now on; those already open stay as they are.
    BahnhofFabrik() = std::move(fabrik);
}

clsBahnhofAnzeige* clsBahnhofsverwaltung::Fenster() const
{
    // The raw pointer is given out only while the weak pointer still sees the object. A window
    // that was destroyed by itself therefore reads as null here and not as a dangling pointer; the
    // two dialogs below work the same way.
    return m_fBHFObjekt ? m_fBHF : nullptr;
}

clsZugBeinAnzeige* clsBahnhofsverwaltung::Regeldialog() const
{
    return m_fBFahrObjekt ? m_fBFahr : nullptr;
}

clsZugAusschlussAnzeige* clsBahnhofsverwaltung::Abhaengigkeitsdialog() const
{
    return m_fAZugObjekt ? m_fAZug : nullptr;
}

bool clsBahnhofsverwaltung::RegelOffen() const
{
    // The working list marks a rule as being edited: it is made in BfZugBearbeiten and gone after
    // fBFahr_FormClose.
    return m_kzInArbeit != nullptr;
}

bool clsBahnhofsverwaltung::AbhaengigkeitOffen() const
{
    return Abhaengigkeitsdialog() != nullptr;
}

clsBahnhof* clsBahnhofsverwaltung::RegelBahnhof() const
{
    // This can differ from the current station, since another station may be entered while the
    // rule dialog is open.
    return m_kzInArbeit ? m_regelBahnhof.data() : nullptr;
}

void clsBahnhofsverwaltung::Abfahrtkontrolle()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    // The member is tested directly, because Bahnhoefe() would create the list. Outside the two
    // modes waiting trains are left alone.
    if (!m_bahnhoefe || !anwendung || (anwendung->Modus() != 12 && anwendung->Modus() != 13))
        return;
    // Goes over a copy of weak pointers: letting trains leave can have effects elsewhere, and a
    // station deleted meanwhile is skipped instead of breaking the loop.
    for (const QPointer<clsBahnhof>& bahnhof : m_bahnhoefe->Schnappschuss()) {
        if (bahnhof)
            bahnhof->ZugAnkunft();
    }
}

void clsBahnhofsverwaltung::setVisibleBfEigen(bool sichtbar)
{
    m_bfEigen = sichtbar;
    if (sichtbar) {
        // A window that is still there is shown again instead of making a second one. The cast
        // goes sideways from the interface to QObject, so the window class must derive from both;
        // otherwise Fenster() gives null.
        if (!Fenster() && BahnhofFabrik().editor) {
            m_fBHF = BahnhofFabrik().editor(this);
            m_fBHFObjekt = dynamic_cast<QObject*>(m_fBHF);
        }
        clsKelmEdit* anwendung = modVantrel::Anwendung();
        clsSettings* settings = anwendung ? anwendung->Settings() : nullptr;
        if (clsBahnhofAnzeige* f = Fenster())
            f->Zeigen(settings ? settings->BfX() : 0.0f, settings ? settings->BfY() : 0.0f);
        return;
    }
    // The dialogs go with the window they belong to.
    if (RegelOffen())
        fBFahr_FormClose(false);
    // The frame is switched off with the diagram and rectangle it was drawn with, which
    // BahnhofRahmen keeps for itself.
    BahnhofRahmen(false);
    // Only element and diagram are dropped; m_aktuellerBahnhof stays set.
    m_aktuellesElement = nullptr;
    m_aktuellesGleisbild = nullptr;
    // Both pointers are cleared before Entladen, so whoever asks for the window while it goes gets
    // null and cannot unload it twice.
    if (clsBahnhofAnzeige* f = Fenster()) {
        m_fBHF = nullptr;
        m_fBHFObjekt = nullptr;
        f->Entladen();
    }
}

void clsBahnhofsverwaltung::fBHF_Geschlossen()
{
    // The window is closing by itself, so it is forgotten first; the clean-up that follows then
    // finds no window and does not call Entladen on it.
    m_fBHF = nullptr;
    m_fBHFObjekt = nullptr;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    // In mode 8, with this manager in use by the application, the end of editing goes through the
    // change to mode 0. In other cases the manager clears up directly.
    if (anwendung && anwendung->Modus() == 8 && anwendung->Bahnhofsverwaltung() == this)
        anwendung->setModus(0);
    else
        setVisibleBfEigen(false);
}

void clsBahnhofsverwaltung::BahnhofRahmen(bool zeigen)
{
    // The same call draws and removes the frame, so removal has to repeat the stored rectangle on
    // the stored diagram. Computing it anew from the current element would miss the old frame once
    // another station is current, and leave it standing.
    if (m_rahmenGleisbild) {
        m_rahmenGleisbild->RahmenUmschalten(m_rahmen);
        m_rahmenGleisbild = nullptr;
    }
    if (zeigen && m_aktuellesElement && m_aktuellesGleisbild) {
        m_rahmenGleisbild = m_aktuellesGleisbild;
        // Three cells wide and one high, from the first cell of the symbol: an element at x 5, y 2
        // gives the cells 5 to 7 in row 2.
        m_rahmen = QRect(m_aktuellesElement->x(), m_aktuellesElement->y(), 3, 1);
        m_rahmenGleisbild->RahmenUmschalten(m_rahmen);
    }
}

::Bahnhoefe* clsBahnhofsverwaltung::Bahnhoefe()
{
    // Made on first request and owned here. The leading colons name the list class, since this
    // method has the same name and hides it.
    if (!m_bahnhoefe)
        m_bahnhoefe = std::make_unique<::Bahnhoefe>();
    return m_bahnhoefe.get();
}

void clsBahnhofsverwaltung::BahnhofEintragen(clsGleisbild* gleisbild, clsElemente* element)
{
    if (!element)
        return;
    // The second and third cells of the symbol stand for its first.
    if (element->Typ() == 333 || element->Typ() == 334) {
        // Steps one cell to the left and tries again: from type 334 at x 7 to 333 at x 6 to 332 at
        // x 5. The element's own diagram is preferred for the search, and a missing neighbour ends
        // it at the null test above.
        clsGleisbild* gb = element->ParentGBild() ? element->ParentGBild() : gleisbild;
        if (gb)
            BahnhofEintragen(gleisbild, gb->Elemente()->Item(colElemente::Schluessel(qint16(element->x() - 1),
                                                                                       element->y())));
        return;
    }
    // Anything but a first cell that carries a station leaves the current station and the window
    // unchanged.
    if (element->Typ() != 332 || !element->Bahnhof())
        return;
    clsBahnhof* bahnhof = element->Bahnhof();
    // Must be set before GleiseFuellen, which finds its list through the current station.
    m_aktuellerBahnhof = bahnhof;
    if (clsBahnhofAnzeige* f = Fenster()) {
        f->BahnhofZeigen(bahnhof->Bezeichnung(), bahnhof->Kuerzel());
        GleiseFuellen();
        f->ZuegeLeeren();
        for (const QPointer<clsBFZug>& regel : bahnhof->BFZuege()->Schnappschuss()) {
            if (regel)
                BfZugAnzeigen(regel);
        }
    }
    // Both are set before BahnhofRahmen, which takes diagram and position from them. It removes
    // the previous station's frame by its own stored values, so overwriting these does no harm.
    m_aktuellesGleisbild = gleisbild;
    m_aktuellesElement = element;
    // The frame is shown only with the window.
    BahnhofRahmen(m_bfEigen);
    // Sent last, so that receivers find station, element, diagram and frame already changed.
    Q_EMIT BahnhofGeladen();
}

clsElemente* clsBahnhofsverwaltung::NewBoxDD() const
{
    return m_newBoxDD.data();
}

void clsBahnhofsverwaltung::setNewBoxDD(clsElemente* element)
{
    // Kept for fBhf_NewGleis, which takes the box from it. The pointer is weak, so an element
    // deleted before then adds no track.
    m_newBoxDD = element;
}

clsBahnhof* clsBahnhofsverwaltung::AktuellerBahnhof() const
{
    return m_aktuellerBahnhof.data();
}

clsElemente* clsBahnhofsverwaltung::AktuellesElement() const
{
    return m_aktuellesElement.data();
}

clsGleisbild* clsBahnhofsverwaltung::AktuellesGleisbild() const
{
    return m_aktuellesGleisbild.data();
}

colBahnhofsgleise* clsBahnhofsverwaltung::Gleise(clsBahnhof* bahnhof, const QString& bereich) const
{
    // Any text other than the two names below, also an empty one, selects the station tracks.
    if (!bahnhof)
        return nullptr;
    if (bereich == QStringLiteral("Einfahrgleise"))
        return bahnhof->EinfahrGleise();
    if (bereich == QStringLiteral("Ausfahrgleise"))
        return bahnhof->AusfahrGleise();
    return bahnhof->Bahnhofsgleise();
}

colBahnhofsgleise* clsBahnhofsverwaltung::Gleisliste() const
{
    return Gleise(m_aktuellerBahnhof.data(), m_gleisbereich);
}

void clsBahnhofsverwaltung::fBHF_Bereichswechsel(const QString& bereich)
{
    // Remembered beyond the refill, because adding and deleting tracks also go by the chosen tab.
    m_gleisbereich = bereich;
    GleiseFuellen();
}

void clsBahnhofsverwaltung::GleiseFuellen()
{
    // Without a window or a current station nothing is cleared, so the shown list stays.
    clsBahnhofAnzeige* f = Fenster();
    colBahnhofsgleise* gleise = Gleisliste();
    if (!f || !gleise)
        return;
    f->GleiseLeeren();
    for (clsBahnhofsgleis* gleis : *gleise)
        f->GleisHinzu(gleis->Key(), BahnhofBoxOrt(gleis->ZugBox()));
}

// Adds the remembered box to the track list of the chosen tab and returns the new track, or null
// when none was added. A box may be an entry or exit track of several stations, but it holds one
// station only as a station track, hence the question in the second branch.
clsBahnhofsgleis* clsBahnhofsverwaltung::fBhf_NewGleis()
{
    clsBahnhof* bahnhof = m_aktuellerBahnhof.data();
    clsElemente* element = m_newBoxDD.data();
    clsZugbox* box = element ? element->ZugBox() : nullptr;
    if (!bahnhof || !box)
        return nullptr;
    // The full key includes the diagram, so boxes of different diagrams can stand in one list; the
    // short element key is stored separately below.
    const QString key = element->VollerKey();
    clsBahnhofsgleis* gleis = nullptr;
    if (m_gleisbereich == QStringLiteral("Einfahrgleise") || m_gleisbereich == QStringLiteral("Ausfahrgleise")) {
        const bool einfahrt = m_gleisbereich == QStringLiteral("Einfahrgleise");
        // When Add gives no track, the method ends before anything is registered with the box.
        gleis = (einfahrt ? bahnhof->EinfahrGleise() : bahnhof->AusfahrGleise())->Add(key);
        if (!gleis)
            return nullptr;
        // Registered with the box at once: it leads into (or out of) the
        // station from now on, not only after the project is loaded again.
        ::Bahnhoefe* liste = einfahrt ? box->EinfahrgleisVon() : box->AusfahrgleisVon();
        // The box may know this station already, for instance from an earlier link; it is then not
        // entered again.
        if (!liste->Exists(bahnhof->Key()))
            liste->Add(bahnhof->Key(), bahnhof);
    } else {
        clsBahnhof* bisher = box->Bahnhof();
        // Already a station track of this station: no second entry and no question.
        if (bisher == bahnhof)
            return nullptr;
        if (bisher) {
            const QString text =
                QStringLiteral("Die Zugbox '") + modVantrel::ElementOrt(element)
                + QStringLiteral("' ist bereits Teil des Bahnhofes") + QStringLiteral("'") + bisher->Bezeichnung()
                + QStringLiteral("'") + QStringLiteral("\r\n\r\n")
                + QStringLiteral("Soll diese Zugbox vom bisherigen Bahnhof entfernt werden und dem Bahnhof ")
                + QStringLiteral("\r\n") + QStringLiteral("'") + bahnhof->Bezeichnung()
                + QStringLiteral("' angefügt werden?");
            QPointer<clsElemente> halt = element;
            QPointer<clsBahnhof> bahnhofHalt = bahnhof;
            const clsDialoge::Antwort antwort =
                clsDialoge::Dienst().Meldung(text, clsDialoge::JaNeinVorgabeNein, clsDialoge::Frage);
            // The question lets the event loop run.
            if (antwort != clsDialoge::Ja || !halt || !bahnhofHalt || !halt->ZugBox())
                return nullptr;
            // The box is fetched again from the element, because the one read before the question
            // may have been replaced while the event loop ran.
            box = halt->ZugBox();
            // The previous station is asked for afresh too, and may be none by now. Its track goes
            // before the new one is added, so the box does not stay listed under two stations.
            if (clsBahnhof* alt = box->Bahnhof())
                alt->Bahnhofsgleise()->Remove(key);
        }
        gleis = bahnhof->Bahnhofsgleise()->Add(key);
        if (!gleis)
            return nullptr;
        box->setBahnhof(bahnhof);
        gleis->setBinBfGleis(true);
    }
    // The link serves while the box lives; the two keys below let the track still name its box in
    // the station record when the link is gone.
    gleis->setZugBox(box);
    gleis->setpBahnhof(bahnhof);
    gleis->setGleisBildKey(element->ParentGBild() ? element->ParentGBild()->Key() : QString());
    gleis->setZugBoxKey(element->Key());
    if (clsBahnhofAnzeige* f = Fenster())
        f->GleisHinzu(gleis->Key(), modVantrel::ElementOrt(element));
    return gleis;
}

// Undoes fBhf_NewGleis in the chosen tab: first the box's link to the station, then the track,
// then the row in the window.
void clsBahnhofsverwaltung::fBHF_DeleteGleis(const QString& key)
{
    clsBahnhof* bahnhof = m_aktuellerBahnhof.data();
    colBahnhofsgleise* liste = Gleisliste();
    clsBahnhofsgleis* gleis = liste ? liste->Item(key) : nullptr;
    if (!gleis)
        return;
    if (clsZugbox* box = gleis->ZugBox()) {
        // Only a station track of this station ends the box's station link:
        // the box may be a station track elsewhere and an entry track here.
        if (m_gleisbereich == QStringLiteral("Einfahrgleise")) {
            box->EinfahrgleisVon()->Remove(bahnhof->Key());
        } else if (m_gleisbereich == QStringLiteral("Ausfahrgleise")) {
            box->AusfahrgleisVon()->Remove(bahnhof->Key());
        } else if (box->Bahnhof() == bahnhof) {
            box->setBahnhof(nullptr);
        }
    }
    // Comes after the box was unlinked, since the box is found only through this track.
    liste->Remove(key);
    if (clsBahnhofAnzeige* f = Fenster())
        f->GleisEntfernen(key);
}

void clsBahnhofsverwaltung::fBhf_NameChange(const QString& name, const QString& kuerzel)
{
    // Written straight into the station with no confirmation step; without a current station the
    // texts are dropped.
    if (clsBahnhof* bahnhof = m_aktuellerBahnhof.data()) {
        bahnhof->setBezeichnung(name);
        bahnhof->setKuerzel(kuerzel);
    }
}

void clsBahnhofsverwaltung::fBHF_DeleteZug(const QString& key)
{
    if (clsBahnhof* bahnhof = m_aktuellerBahnhof.data()) {
        bahnhof->BFZuege()->Remove(key);
        // A train that waited under the rule is looked at again at once
        // (in automatic operation; else when it resumes).
        bahnhof->ZugAnkunft();
    }
    if (clsBahnhofAnzeige* f = Fenster())
        f->ZugEntfernen(key);
}

// --- the editor window -----------------------------------------------------------

void clsBahnhofsverwaltung::fBHF_NewGleis()
{
    // The two names differ only in case: this one serves the window and drops the returned track.
    fBhf_NewGleis();
}

void clsBahnhofsverwaltung::fBHF_GleisLoeschen(const QString& key)
{
    fBHF_DeleteGleis(key);
}

void clsBahnhofsverwaltung::fBHF_ZugLoeschen(const QString& key)
{
    fBHF_DeleteZug(key);
}

void clsBahnhofsverwaltung::fBHF_Bereich(const QString& bereich)
{
    fBHF_Bereichswechsel(bereich);
}

void clsBahnhofsverwaltung::fBHF_Name(const QString& name, const QString& kuerzel)
{
    fBhf_NameChange(name, kuerzel);
}

void clsBahnhofsverwaltung::fBHF_NewZug()
{
    // An empty key asks for a new rule; a filled one names the rule to edit.
    BfZugBearbeiten(QString());
}

void clsBahnhofsverwaltung::fBHF_EditZug(const QString& key)
{
    BfZugBearbeiten(key);
}

void clsBahnhofsverwaltung::fBHF_FormClose(bool)
{
    // Every change took effect when it was made; the window stays open.
}

// Builds the seven columns of a rule's row in a fixed order. Each switch adds an empty text for a
// value it does not know, because a skipped column would shift those after it.
QStringList clsBahnhofsverwaltung::RegelSpalten(const clsBFZug* regel)
{
    QStringList spalten;
    switch (regel->Kriterium()) {
    // With criterion 0 the condition is a type key, shown here without its first character.
    case 0: spalten << regel->Bedingung().mid(1); break;
    case 1: spalten << regel->Bedingung(); break;
    case 2: spalten << QStringLiteral("Alle Züge"); break;
    default: spalten << QString(); break;
    }
    switch (regel->ZugFunktion()) {
    case 0: spalten << QStringLiteral("DF"); break;
    case 1: spalten << QStringLiteral("AUF"); break;
    case 2: spalten << QStringLiteral("RW    "); break;
    case 3: spalten << QStringLiteral("AB"); break;
    default: spalten << QString(); break;
    }
    // A dwell of 0 or less is shown as an empty column.
    spalten << (regel->Auftenthaltszeit() > 0 ? QString::number(regel->Auftenthaltszeit()) : QString());
    // KZuege() cannot be called on a const rule, hence the cast; only the count is read.
    const int abhaengig = const_cast<clsBFZug*>(regel)->KZuege()->Count();
    spalten << (abhaengig >= 1 ? QString::number(abhaengig) : QStringLiteral("--"));
    switch (regel->ZugnummerAendern()) {
    case 0: spalten << QStringLiteral("Gleich"); break;
    case 1: spalten << QStringLiteral("+1 (0-9)"); break;
    case 2: {
        clsZugverwaltung* zv = BahnhofZugverwaltung();
        // The type is looked up by key each time. With short name "IC" and number 512 the column
        // reads "IC 512"; when the type is gone, the number stands alone after the space.
        const clsZugTyp* typ = zv ? zv->ZugTypen()->Item(regel->NeuZugTypKey()) : nullptr;
        spalten << (typ ? typ->Kuerzel() : QString()) + QLatin1Char(' ') + QString::number(regel->NeuZugNummer());
        break;
    }
    default: spalten << QString(); break;
    }
    // A rule without a box applies to all of them, so null is shown as "Alle" here and in the next
    // column.
    spalten << (regel->Einfahrzugbox() ? BahnhofBoxOrt(regel->Einfahrzugbox()) : QStringLiteral("Alle"));
    spalten << (regel->BhfZugbox() ? BahnhofBoxOrt(regel->BhfZugbox()) : QStringLiteral("Alle"));
    return spalten;
}

void clsBahnhofsverwaltung::BfZugAnzeigen(const clsBFZug* regel)
{
    if (clsBahnhofAnzeige* f = Fenster())
        f->ZugZeile(regel->Key(), RegelSpalten(regel));
}

// --- the rule dialog ---------------------------------------------------------------

void clsBahnhofsverwaltung::BfZugBearbeiten(const QString& key)
{
    // One rule is edited at a time: a further request brings the open dialog forward and ignores
    // the key it came with.
    if (RegelOffen()) {
        if (clsZugBeinAnzeige* d = Regeldialog())
            d->Zeigen();
        return;
    }
    clsBahnhof* bahnhof = m_aktuellerBahnhof.data();
    if (!bahnhof || !BahnhofFabrik().regel)
        return;
    // A key the station no longer holds opens nothing, instead of turning into a new rule.
    clsBFZug* regel = key.isEmpty() ? nullptr : bahnhof->BFZuege()->Item(key);
    if (!key.isEmpty() && !regel)
        return;
    m_fBFahr = BahnhofFabrik().regel(this, m_fBHFObjekt.data());
    m_fBFahrObjekt = dynamic_cast<QObject*>(m_fBFahr);
    // Read back through the accessor, so a factory that gave nothing usable ends the call before
    // the working list exists and RegelOffen() turns true.
    clsZugBeinAnzeige* d = Regeldialog();
    if (!d)
        return;
    m_regelBahnhof = bahnhof;
    // The dependencies are edited in this list and not in the rule, so cancelling only has to
    // discard it.
    m_kzInArbeit = std::make_unique<colKZuege>();
    m_neuTyp = nullptr;
    m_neuNummer = 0;
    // The choices come before setWerte, whose entry and track keys refer to them.
    d->setGleise(BahnhofGleisEintraege(bahnhof->EinfahrGleise()), BahnhofGleisEintraege(bahnhof->Bahnhofsgleise()));
    if (!regel) {
        // A key no rule of the station holds, also for two rules made
        // within one second.
        colBFZuege* regeln = bahnhof->BFZuege();
        // The callback answers whether a number is taken: with a rule "Z500" present it gives true
        // for 500, and another number is needed.
        m_regelKey = QStringLiteral("Z") + QString::number(modVantrel::ZeitNummerFrei([regeln](qint32 n) {
                         return regeln->Item(QStringLiteral("Z") + QString::number(n)) != nullptr;
                     }));
    } else {
        m_regelKey = regel->Key();
        // Copied field by field, including the reserved fields, which would otherwise be lost from
        // the file on the next save. The copies still name the old parent; fBFahr_FormClose sets
        // it to the stored rule.
        for (clsSperrZug* abh : *regel->KZuege()) {
            clsSperrZug* kopie = m_kzInArbeit->Add(abh->Key());
            kopie->setBedingung(abh->Bedingung());
            kopie->setFunktion(abh->Funktion());
            kopie->setKriterium(abh->Kriterium());
            kopie->setRichtung(abh->Richtung());
            kopie->setSchonImBf(abh->SchonImBf());
            kopie->setWarteZeit(abh->WarteZeit());
            kopie->setReserviert(abh->Reserviert());
            kopie->setParentClass(abh->ParentClass());
        }
        clsZugBeinAnzeige::Felder felder;
        felder.kriterium = regel->Kriterium();
        // The condition goes into one of two fields: a type key for criterion 0, else the text of
        // the number field.
        if (regel->Kriterium() == 0)
            felder.typKey = regel->Bedingung();
        else
            felder.nummer = regel->Bedingung();
        m_neuTyp = regel->NeuZugTyp();
        m_neuNummer = regel->NeuZugNummer();
        felder.funktion = regel->ZugFunktion();
        if (regel->ZugnummerAendern() == 2) {
            clsZugverwaltung* zv = BahnhofZugverwaltung();
            // With the type gone the text stays empty, and that is what the test after Zeigen
            // looks for.
            if (const clsZugTyp* typ = zv ? zv->ZugTypen()->Item(regel->NeuZugTypKey()) : nullptr)
                felder.zugnummerText = typ->Kuerzel() + QLatin1Char(' ') + QString::number(regel->NeuZugNummer());
        }
        felder.zugnummer = regel->ZugnummerAendern();
        if (regel->Einfahrzugbox())
            felder.einfahrt = BahnhofBoxKey(regel->Einfahrzugbox());
        if (regel->BhfZugbox())
            felder.gleis = BahnhofBoxKey(regel->BhfZugbox());
        felder.aufenthalt = QString::number(regel->Auftenthaltszeit());
        d->setWerte(felder);
    }
    // Filled from the working copies, so the rows carry the keys that editing and deleting in the
    // dialog refer to.
    for (clsSperrZug* abh : *m_kzInArbeit)
        d->AbhZeile(abh->Key(), AbhaengigkeitSpalten(abh, bahnhof));
    d->Zeigen();
    // A rule whose new number names a type that is gone asks for one now.
    if (regel && regel->ZugnummerAendern() == 2 && d->Werte().zugnummerText.isEmpty())
        fBFahr_NeueNummer();
}

void clsBahnhofsverwaltung::fBFahr_NeueNummer()
{
    clsZugBeinAnzeige* d = Regeldialog();
    if (!d || !BahnhofFabrik().nummer)
        return;
    clsNeueNummerAnzeige* dialog = BahnhofFabrik().nummer(m_fBFahrObjekt.data());
    if (!dialog)
        return;
    // Key and number go in as the preset and come back as the user's choice; without a type the
    // key starts empty.
    QString typKey = m_neuTyp ? m_neuTyp->Key() : QString();
    QString typText;
    qint32 nummer = m_neuNummer;
    const bool ok = dialog->Waehlen(typKey, typText, nummer);
    // The modal dialog let the event loop run: the rule dialog may be gone.
    if (!ok || !Regeldialog())
        return;
    clsZugverwaltung* zv = BahnhofZugverwaltung();
    // Held in the manager until the rule dialog closes: OK writes both into the rule, cancelling
    // forgets them.
    m_neuNummer = nummer;
    m_neuTyp = zv ? zv->ZugTypen()->Item(typKey) : nullptr;
    Regeldialog()->setZugnummerText(typText + QLatin1Char(' ') + QString::number(nummer));
}

// Checks the dwell and closes with OK only when it passes. Each refusal returns early, so the
// dialog stays open with the user's other entries.
void clsBahnhofsverwaltung::fBFahr_OK()
{
    clsZugBeinAnzeige* d = Regeldialog();
    if (!d)
        return;
    clsZugBeinAnzeige::Felder felder = d->Werte();
    // A dwell with a fraction ("1,5", "1.5") is not rounded: refused as the
    // property editor refuses it, and the value shown before comes back.
    if (felder.funktion == 1 || felder.funktion == 2) {
        QString zahl = felder.aufenthalt.trimmed();
        // The comma becomes a point just for this test, so that "1,5" is recognised as a number
        // and refused as not whole. "10 x" is no number at all and goes on to the more lenient
        // reading below.
        zahl.replace(QLatin1Char(','), QLatin1Char('.'));
        bool istZahl = false;
        zahl.toDouble(&istZahl);
        qint64 ganz = 0;
        if (istZahl && !modVantrel::GanzeZahl(felder.aufenthalt, ganz)) {
            // Falls back to the dwell stored in the rule, or to "10" for a rule not stored yet.
            const clsBFZug* alt = m_regelBahnhof ? m_regelBahnhof->BFZuege()->Item(m_regelKey) : nullptr;
            felder.aufenthalt = alt ? QString::number(alt->Auftenthaltszeit()) : QStringLiteral("10");
            d->setWerte(felder);
            clsDialoge::Dienst().Meldung(modVantrel::GanzzahlBitte(0, 32767), clsDialoge::NurOk,
                                         clsDialoge::Warnung);
            return;
        }
    }
    // Reads the number at the start of the text: "9 sec" gives 9 and is refused, "10 x" gives 10
    // and passes, and a text without a number counts as 0.
    if (felder.funktion == 2 && BahnhofZahlAmAnfang(felder.aufenthalt) < 10) {
        clsDialoge::Dienst().Meldung(
            QStringLiteral("Die Mindestaufenthaltzeit bei Fahrtrichtungswechsel beträgt 10 sec!"), clsDialoge::NurOk,
            clsDialoge::Information);
        return;
    }
    fBFahr_FormClose(true);
}

// Ends the editing of a rule, storing it when ok is true. Without a dialog or station nothing is
// stored, but the working state is cleared all the same.
void clsBahnhofsverwaltung::fBFahr_FormClose(bool ok)
{
    // Also catches a second call, since the working list is gone after the first.
    if (!RegelOffen())
        return;
    // The dependency dialog writes into the working list that goes now.
    if (AbhaengigkeitOffen())
        fAZug_FormClose(false);
    clsZugBeinAnzeige* d = Regeldialog();
    clsBahnhof* bahnhof = m_regelBahnhof.data();
    if (ok && d && bahnhof) {
        const clsZugBeinAnzeige::Felder felder = d->Werte();
        const clsBFZug* alt = bahnhof->BFZuege()->Item(m_regelKey);
        // Copied by value before Add is called with the same key, so nothing depends on the old
        // rule afterwards. A new rule gets default fields.
        const clsRohfelder<7> reserviert = alt ? alt->Reserviert() : clsRohfelder<7>();
        clsBFZug* regel = bahnhof->BFZuege()->Add(m_regelKey);
        regel->setReserviert(reserviert);
        regel->setParentClass(bahnhof);
        regel->setKriterium(felder.kriterium);
        regel->setBedingung(felder.kriterium == 0 ? felder.typKey : felder.nummer);
        // The dwell is the number the check above read: "10 x" keeps its
        // 10 s, a text without a number gives 0.
        qint64 zeit = 0;
        // The fallback rounds and limits what the strict reading rejects: "10.5 s" gives 11 and
        // "99999" gives 32767. The limits are those of qint16, so the cast below cannot overflow.
        if (!BahnhofGanzeZahl(felder.aufenthalt, -32768, 32767, zeit))
            zeit = qRound64(std::clamp(BahnhofZahlAmAnfang(felder.aufenthalt), -32768.0, 32767.0));
        regel->setAuftenthaltszeit(qint16(zeit));
        regel->setZugFunktion(felder.funktion);
        regel->setZugnummerAendern(felder.zugnummer);
        // Number and type belong to choice 2 only; for the others they are reset, so that an
        // earlier selection does not linger in the rule.
        regel->setNeuZugNummer(felder.zugnummer == 2 ? m_neuNummer : 0);
        regel->setNeuZugTyp(felder.zugnummer == 2 ? m_neuTyp.data() : nullptr);
        // The chosen keys become boxes only now. "Alle", or a track deleted while the dialog was
        // open, gives null and so no restriction to one box.
        regel->setEinfahrzugbox(BahnhofGleisBox(bahnhof->EinfahrGleise(), felder.einfahrt));
        regel->setBhfZugbox(BahnhofGleisBox(bahnhof->Bahnhofsgleise(), felder.gleis));
        // Has to run before the move below, which leaves m_kzInArbeit null and nothing to loop
        // over.
        for (clsSperrZug* abh : *m_kzInArbeit)
            abh->setParentClass(regel);
        // The rule takes over the working list as a whole, in place of its former dependencies.
        regel->setKZuege(std::move(m_kzInArbeit));
        // The editor lists the rules of the station it shows.
        if (bahnhof == m_aktuellerBahnhof)
            BfZugAnzeigen(regel);
    }
    // On cancel this destroys the copies. All editing state is cleared before Entladen, so a close
    // reported during unloading returns at the first test.
    m_kzInArbeit.reset();
    m_regelBahnhof = nullptr;
    m_regelKey.clear();
    m_neuTyp = nullptr;
    m_neuNummer = 0;
    m_fBFahr = nullptr;
    m_fBFahrObjekt = nullptr;
    if (d)
        d->Entladen();
    if (clsBahnhofAnzeige* f = Fenster())
        f->Aktivieren();
}

void clsBahnhofsverwaltung::fBFahr_NewZug()
{
    AbhaengigkeitBearbeiten(QString());
}

void clsBahnhofsverwaltung::fBFahr_EditZug(const QString& key)
{
    AbhaengigkeitBearbeiten(key);
}

void clsBahnhofsverwaltung::fBFahr_DeleteZug(const QString& key)
{
    if (!m_kzInArbeit)
        return;
    // Removed from the working list only; the stored rule keeps the entry until OK.
    m_kzInArbeit->Remove(key);
    if (clsZugBeinAnzeige* d = Regeldialog())
        d->AbhEntfernen(key);
}

QStringList clsBahnhofsverwaltung::AbhaengigkeitSpalten(const clsSperrZug* abh, clsBahnhof* bahnhof)
{
    clsZugverwaltung* zv = BahnhofZugverwaltung();
    QString zug;
    // The condition decides how the criterion is read: as a category key, a type key or the train
    // number itself. A category or type that no longer exists leaves the column empty.
    switch (abh->Bedingung()) {
    case 0:
        if (const clsZugGattung* gattung = zv ? zv->ZugGattungen()->Item(abh->Kriterium()) : nullptr)
            zug = gattung->Gattungsname();
        break;
    case 1:
        if (const clsZugTyp* typ = zv ? zv->ZugTypen()->Item(abh->Kriterium()) : nullptr)
            zug = typ->Kuerzel();
        break;
    case 2: zug = abh->Kriterium(); break;
    case 3: zug = QStringLiteral("Alle Züge"); break;
    default: break;
    }
    QString richtung;
    // All directions are stored as "ALLE" in capitals; any other text that is not empty is the key
    // of an entry track, shown by its box's location.
    if (abh->Richtung() == QStringLiteral("ALLE"))
        richtung = QStringLiteral("Alle");
    else if (!abh->Richtung().isEmpty() && bahnhof)
        richtung = BahnhofBoxOrt(BahnhofGleisBox(bahnhof->EinfahrGleise(), abh->Richtung()));
    return {zug, abh->Funktion() != 0 ? QStringLiteral("ÜBEH") : QStringLiteral("ANKF"), richtung,
            QString::number(abh->WarteZeit())};
}

// --- the dependency dialog ------------------------------------------------------------

void clsBahnhofsverwaltung::AbhaengigkeitBearbeiten(const QString& key)
{
    // As with the rule dialog, a second request only brings the open one forward.
    if (clsZugAusschlussAnzeige* offen = Abhaengigkeitsdialog()) {
        offen->Zeigen();
        return;
    }
    clsBahnhof* bahnhof = m_regelBahnhof.data();
    // A dependency exists only within the rule being edited, so without the working list, the rule
    // dialog and the station there is nothing to open.
    if (!RegelOffen() || !Regeldialog() || !bahnhof || !BahnhofFabrik().abhaengigkeit)
        return;
    clsSperrZug* abh = key.isEmpty() ? nullptr : m_kzInArbeit->Item(key);
    if (!key.isEmpty() && !abh)
        return;
    m_fAZug = BahnhofFabrik().abhaengigkeit(this, m_fBFahrObjekt.data());
    m_fAZugObjekt = dynamic_cast<QObject*>(m_fAZug);
    clsZugAusschlussAnzeige* d = Abhaengigkeitsdialog();
    if (!d)
        return;
    d->setRichtungen(BahnhofGleisEintraege(bahnhof->EinfahrGleise()));
    if (!abh) {
        colKZuege* liste = m_kzInArbeit.get();
        // Holds the text that fAZug_OK puts back after a refused waiting time; a new entry starts
        // with none.
        m_abhZeit.clear();
        // The key has to be free in this rule's working list only; other rules may use the same
        // one.
        m_abhKey = QStringLiteral("Z") + QString::number(modVantrel::ZeitNummerFrei([liste](qint32 n) {
                       return liste->Item(QStringLiteral("Z") + QString::number(n)) != nullptr;
                   }));
    } else {
        m_abhKey = abh->Key();
        clsZugAusschlussAnzeige::Felder felder;
        felder.schonDa = abh->SchonImBf();
        felder.funktion = abh->Funktion();
        felder.bedingung = abh->Bedingung();
        felder.zeit = QString::number(abh->WarteZeit());
        m_abhZeit = felder.zeit;
        // Condition 2 fills the number field; for the others the criterion is passed on as a key.
        if (abh->Bedingung() == 2)
            felder.nummer = abh->Kriterium();
        else
            felder.kriteriumKey = abh->Kriterium();
        felder.richtung = abh->Richtung();
        d->setWerte(felder);
    }
    d->Zeigen();
}

// Refuses incomplete or unreadable input and leaves the dialog open; fAZug_FormClose then reads
// the same fields again to store them.
void clsBahnhofsverwaltung::fAZug_OK()
{
    clsZugAusschlussAnzeige* d = Abhaengigkeitsdialog();
    if (!d)
        return;
    const clsZugAusschlussAnzeige::Felder felder = d->Werte();
    if ((felder.bedingung == 0 || felder.bedingung == 1) && felder.kriteriumKey.isEmpty()) {
        clsDialoge::Dienst().Meldung(QStringLiteral("Bitte Bedigung auswählen!"), clsDialoge::NurOk,
                                     clsDialoge::Information);
        return;
    }
    if (felder.bedingung == 2 && felder.nummer.trimmed().isEmpty()) {
        clsDialoge::Dienst().Meldung(QStringLiteral("Bitte Zugnummer eintragen!"), clsDialoge::NurOk,
                                     clsDialoge::Information);
        return;
    }
    // The waiting time is whole seconds, 0 (or nothing) for no limit: other
    // text is refused, and the value shown before comes back.
    qint64 zeit = 0;
    // Stricter than the dwell of a rule: "30" and "30.0" pass, while "-1", "1.5" and "10 x" are
    // refused. Empty text skips the test and means 0.
    if (!felder.zeit.trimmed().isEmpty() && !BahnhofGanzeZahl(felder.zeit, 0, 2147483647.0, zeit)) {
        d->setZeit(m_abhZeit);
        clsDialoge::Dienst().Meldung(modVantrel::GanzzahlBitte(0, 2147483647), clsDialoge::NurOk,
                                     clsDialoge::Warnung);
        return;
    }
    fAZug_FormClose(true);
}

void clsBahnhofsverwaltung::fAZug_FormClose(bool ok)
{
    clsZugAusschlussAnzeige* d = Abhaengigkeitsdialog();
    // Without a dialog there is nothing to read or close, which also covers a second call.
    if (!d)
        return;
    if (ok && m_kzInArbeit) {
        const clsZugAusschlussAnzeige::Felder felder = d->Werte();
        // What the file held in the reserved fields of an edited entry stays.
        const clsSperrZug* alt = m_kzInArbeit->Item(m_abhKey);
        // Taken by value before Add with the same key, as for the rule, so the old entry is not
        // needed afterwards.
        const clsRohfelder<4> reserviert = alt ? alt->Reserviert() : clsRohfelder<4>();
        clsSperrZug* abh = m_kzInArbeit->Add(m_abhKey);
        abh->setReserviert(reserviert);
        abh->setBedingung(felder.bedingung);
        // Condition 3 stands for all trains and needs no criterion, so none is written.
        if (felder.bedingung == 0 || felder.bedingung == 1)
            abh->setKriterium(felder.kriteriumKey);
        else if (felder.bedingung == 2)
            abh->setKriterium(felder.nummer);
        abh->setFunktion(felder.funktion);
        qint64 zeit = 0;
        // Empty text fails the reading and gives 0. The upper limit is the largest qint32, so the
        // cast keeps the value.
        abh->setWarteZeit(BahnhofGanzeZahl(felder.zeit, 0, 2147483647.0, zeit) ? qint32(zeit) : 0);
        abh->setRichtung(felder.richtung);
        abh->setSchonImBf(felder.schonDa);
        // The row appears in the rule dialog at once, though the stored rule changes only when
        // that dialog is confirmed.
        if (clsZugBeinAnzeige* regel = Regeldialog())
            regel->AbhZeile(abh->Key(), AbhaengigkeitSpalten(abh, m_regelBahnhof.data()));
    }
    m_abhKey.clear();
    // Forgotten before Entladen, so a close reported while the dialog goes finds none and does
    // nothing.
    m_fAZug = nullptr;
    m_fAZugObjekt = nullptr;
    d->Entladen();
}
