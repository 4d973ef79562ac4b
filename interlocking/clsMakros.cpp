/*
 * Connects the collection of route macros with its file, the overview window and at most one open
 * editor. NewMakro and EditMakro hand a detached macro to EditorOeffnen, and HideEditor puts it
 * into the collection if it was confirmed. Laden appends the macros of a file to those already
 * held, and Speichern writes them all through Inhalt. The windows come from maker functions shared
 * by all objects of the class; without a maker the same steps run with no window, so a window
 * pointer is checked before use.
 */
#include "interlocking/clsMakros.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsDialoge.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "interlocking/clsMakroEditor.h"
#include "interlocking/clsMakroEditorAnzeige.h"
#include "interlocking/clsMakrouebersichtAnzeige.h"
#include "interlocking/colMSchritte.h"
#include "interlocking/colMakros.h"

#include <QStringList>

namespace {
// Written by Inhalt as the file header. clsSchritt::Laden compares the version it is given with
// its own literal of the same text to decide on the sixth field, so the two must change together.
const QString MakrodateiVersion = QStringLiteral("Version 1.1");

// The maker lives in a function-local static, which exists from the first call on, whatever the
// order of static initialisation. The reference lets the setter replace it in place.
clsMakros::UebersichtFabrik& Uebersichtfabrik()
{
    static clsMakros::UebersichtFabrik fabrik;
    return fabrik;
}

clsMakros::EditorFabrik& Editorfabrik()
{
    static clsMakros::EditorFabrik fabrik;
    return fabrik;
}
}

clsMakros::clsMakros(QObject* parent)
    : QObject(parent),
      m_datei({QStringLiteral("Kelm-Fahrweg *.rfx|*.rfx"), QStringLiteral("rfx"), QStringLiteral("Fahrwegdatei")})
{
}

clsMakros::~clsMakros()
{
    // An open editor closes as cancelled: its markers go and the positions
    // it showed go back before the macros do.
    if (m_editor) {
        // Must come before HideEditor, which would otherwise store a macro already marked as
        // confirmed.
        m_editor->setBestaetigt(false);
        HideEditor();
    }
    HideMakrouebersicht();
}

void clsMakros::setUebersichtFabrik(UebersichtFabrik fabrik)
{
    Uebersichtfabrik() = std::move(fabrik);
}

void clsMakros::setEditorFabrik(EditorFabrik fabrik)
{
    Editorfabrik() = std::move(fabrik);
}

clsMakroEditorAnzeige* clsMakros::EditorFenster(clsMakroEditor* editor)
{
    return Editorfabrik() ? Editorfabrik()(editor) : nullptr;
}

// The interface is no QObject, so the plain pointer cannot tell when the window is destroyed. The
// QPointer to the same window can, and the plain pointer is handed out only while that one is set.
clsMakrouebersichtAnzeige* clsMakros::Uebersicht() const
{
    return m_uebersichtObjekt ? m_uebersicht : nullptr;
}

void clsMakros::ShowMakrouebersicht()
{
    // Set before the maker is checked, so the overview counts as open even when no window can be
    // made.
    m_sichtbar = true;
    if (Uebersicht() || !Uebersichtfabrik())
        return;
    m_uebersicht = Uebersichtfabrik()(this);
    // A cast across to the window's QObject side. A window that is none leaves the QPointer empty
    // and is treated as no window.
    m_uebersichtObjekt = dynamic_cast<QObject*>(m_uebersicht);
    if (!Uebersicht())
        return;
    for (int i = 1; i <= Makros()->Count(); ++i)
        m_uebersicht->ZeileHinzu(Makros()->Key(i), Makros()->Item(i)->Namen());
    m_uebersicht->Zeigen();
}

void clsMakros::HideMakrouebersicht()
{
    m_sichtbar = false;
    if (clsMakrouebersichtAnzeige* fenster = Uebersicht()) {
        // Both pointers are cleared before the window closes. Should closing lead back into
        // UebersichtGeschlossen, the comparison there fails and the mode stays as it is.
        m_uebersicht = nullptr;
        m_uebersichtObjekt = nullptr;
        fenster->Entladen();
    }
}

void clsMakros::UebersichtGeschlossen(clsMakrouebersichtAnzeige* fenster)
{
    // A report from a window that is no longer the current one changes nothing.
    if (!fenster || fenster != Uebersicht())
        return;
    m_uebersicht = nullptr;
    m_uebersichtObjekt = nullptr;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    // In mode 3 the close becomes a change to mode 0 and m_sichtbar is not touched here; in the
    // other cases the flag is cleared directly.
    if (anwendung && anwendung->Makros() == this && anwendung->Modus() == 3)
        anwendung->setModus(0);
    else
        m_sichtbar = false;
}

void clsMakros::NewMakro()
{
    if (m_editor) {
        if (clsMakroEditorAnzeige* fenster = m_editor->Fenster())
            fenster->Zeigen();
        return;
    }
    auto makro = std::make_unique<clsMakro>();
    // The predicate reports a number as taken when a stored macro already has the key "MA" plus
    // that number.
    const qint32 nummer = modVantrel::ZeitNummerFrei(
        [this](qint32 n) { return Makros()->Exists(QStringLiteral("MA") + QString::number(n)); });
    makro->setKey(QStringLiteral("MA") + QString::number(nummer));
    // The name is a suggestion and need not be unique; the key identifies the macro. With three
    // macros stored it is "Fahrweg4"; if one is then deleted before the next is made, "Fahrweg3"
    // is suggested again.
    makro->setNamen(QStringLiteral("Fahrweg") + QString::number(Makros()->Count() + 1));
    EditorOeffnen(std::move(makro), true);
}

void clsMakros::EditMakro(const QString& key)
{
    if (m_editor) {
        if (clsMakroEditorAnzeige* fenster = m_editor->Fenster())
            fenster->Zeigen();
        return;
    }
    clsMakro* gespeichert = Makros()->Item(key);
    if (!gespeichert)
        return;
    // The editor works on a copy; the copies' steps start without a marker.
    auto kopie = std::make_unique<clsMakro>();
    // The copy keeps the key of the stored macro, by which HideEditor finds and replaces the
    // original.
    kopie->setKey(gespeichert->Key());
    kopie->setNamen(gespeichert->Namen());
    kopie->setBeschreibung(gespeichert->Beschreibung());
    for (const clsSchritt* schritt : *gespeichert->MSchritte()) {
        clsSchritt* neu = kopie->MSchritte()->Add(schritt->Key(), schritt->Gleisbild(), schritt->Element(),
                                                  schritt->Stellung(), schritt->Adresse(), schritt->Schutzweiche());
        // A step whose diagram or element was not found keeps the keys it
        // was read with.
        if (neu)
            neu->KeysUebernehmen(*schritt);
    }
    EditorOeffnen(std::move(kopie), false);
}

void clsMakros::EditorOeffnen(std::unique_ptr<clsMakro> makro, bool neu)
{
    auto* editor = new clsMakroEditor(this, this);
    // Set before the macro is handed over and the window shown, so that calls coming back in the
    // meantime already find the editor open.
    m_editor = editor;
    m_neuAngelegt = neu;
    editor->setcMakro(std::move(makro));
    if (clsMakroEditorAnzeige* fenster = editor->Fenster())
        fenster->Zeigen();
}

void clsMakros::DeleteMakro()
{
    clsMakrouebersichtAnzeige* fenster = Uebersicht();
    const QString key = fenster ? fenster->GewaehlterKey() : QString();
    const clsMakro* makro = Makros()->Item(key);
    if (!makro)
        return;
    const QString frage = QStringLiteral("Sind Sie sicher, dass Sie die Fahrstraße\n'%1'\nlöschen wollen?")
                              .arg(makro->Namen());
    if (clsDialoge::Dienst().Meldung(frage, clsDialoge::JaNeinVorgabeNein, clsDialoge::Frage) != clsDialoge::Ja)
        return;
    // After the question the macro is addressed by its key and the window is fetched anew, because
    // either may have gone while the dialog was open.
    Makros()->Remove(key);
    if (clsMakrouebersichtAnzeige* f = Uebersicht())
        f->ZeileEntfernen(key);
}

void clsMakros::HideEditor()
{
    // A local guarded pointer, since the member is cleared before the work on the editor begins.
    QPointer<clsMakroEditor> editor = m_editor;
    if (!editor)
        return;
    const bool neu = m_neuAngelegt;
    // From here on a nested call returns at once, and Schritt passes no more clicked cells to the
    // closing editor.
    m_editor = nullptr;
    m_neuAngelegt = false;

    editor->Verbergen();
    // Markers and shown positions are undone while the editor still owns the macro; MakroNehmen
    // below takes it away.
    editor->MarkenEntladen();
    editor->StellungenZurueck();
    if (editor->Bestaetigt()) {
        std::unique_ptr<clsMakro> makro = editor->MakroNehmen();
        // Key and name are copied out first, because the macro pointer is empty after the move
        // into Add.
        const QString key = makro->Key();
        const QString namen = makro->Namen();
        // The old macro goes first so that its key is free for the edited one. The overview row is
        // then addressed by the key Add reports in vergeben.
        if (!neu)
            Makros()->Remove(key);
        QString vergeben;
        Makros()->Add(std::move(makro), key, &vergeben);
        if (clsMakrouebersichtAnzeige* fenster = Uebersicht()) {
            if (neu)
                fenster->ZeileHinzu(vergeben, namen);
            else
                fenster->setZeilentext(vergeben, namen);
        }
    }
    editor->Entladen();
    // The editor may be in the call chain that closes it (its buttons).
    editor->deleteLater();
}

void clsMakros::Schritt(clsGleisbild* gleisbild, clsElemente* element, bool geschaltet)
{
    if (m_editor)
        m_editor->Schritt(gleisbild, element, geschaltet);
}

colMakros* clsMakros::Makros()
{
    if (!m_makros)
        m_makros = std::make_unique<colMakros>();
    return m_makros.get();
}

// Setting a null pointer is allowed: the next call of Makros creates an empty collection.
void clsMakros::setMakros(std::unique_ptr<colMakros> makros)
{
    m_makros = std::move(makros);
}

bool clsMakros::Laden(const QString& pfad)
{
    clsDateiLeser datei;
    if (!m_datei.Oeffnen(datei, pfad))
        return false;

    // The line is noted before reading, so that an error can be tied to the header record.
    const int kopf = datei.Zeile();
    QString version;
    qint32 anzahl = 0;
    datei.Satz(version, clsDateiLeser::Anzahl{anzahl});
    // The version tells how many fields a step has: with any other, every
    // record after the header would be misread.
    if (version != QStringLiteral("Version 1.0") && version != MakrodateiVersion)
        datei.FehlerAn(kopf);
    if (!datei.ZeilePruefen(kopf) || datei.Fehlerzeile() == kopf) {
        // With the count at 0 the loop reads nothing, but the closing steps below still run and
        // report the failure.
        m_datei.Abgebrochen(datei);
        anzahl = 0;
    }

    // Separates the macros already held from those read now. With 3 before and 5 after, 2 are
    // reported as loaded and the check for foreign steps starts at position 4.
    const int vorher = Makros()->Count();
    for (qint32 i = 0; i < anzahl; ++i) {
        QString key;
        QList<int> doppelt;
        const clsMakro* makro = Makros()->Add(key, datei, version, &doppelt);
        // Runs before the check for a failed macro, so that discarded duplicate steps are reported
        // in that case too.
        for (int zeile : std::as_const(doppelt))
            m_datei.Verworfen(zeile, QStringLiteral("Ein Schritt mit diesem Schlüssel steht schon in dem Fahrweg; er "
                                                    "wird nicht übernommen."));
        // Reading stops at the first macro that fails; those added before it stay.
        if (!makro) {
            m_datei.Abgebrochen(datei);
            break;
        }
    }
    const bool ganz = m_datei.LadenBeenden(
        datei, clsLadeschutz::Geladen(Makros()->Count() - vorher, QStringLiteral("Fahrweg"), QStringLiteral("Fahrwege")));
    FremdeSchritteMelden(vorher + 1);
    if (Makros()->Count() > 0)
        modVantrel::ProjektKnoten(QStringLiteral("Zusätze"), Datei(), Datei(), false);
    return ganz;
}

void clsMakros::FremdeSchritteMelden(int ab) const
{
    QStringList schritte;
    // Reads m_makros directly, as the method is const and cannot create the collection. Laden has
    // called Makros() before it gets here.
    for (int i = ab; i <= m_makros->Count(); ++i) {
        clsMakro* makro = m_makros->Item(i);
        for (const clsSchritt* schritt : *makro->MSchritte()) {
            // Passed over are steps without a key, steps that are not saved, and steps that were
            // resolved. An address-only step needs just its diagram for that, any other step its
            // element as well.
            if (schritt->Key().isEmpty() || !schritt->Schreibbar()
                || (schritt->Gleisbild() && (schritt->Adressschritt() || schritt->Element())))
                continue;
            schritte << QStringLiteral("Fahrweg \"%1\", Schritt %2: Gleisbild %3, Element %4")
                            .arg(makro->Namen(), schritt->Key(), schritt->GleisbildKey(), schritt->ElementKey());
        }
    }
    if (schritte.isEmpty())
        return;
    constexpr int Hoechstens = 10;
    QStringList liste = schritte.mid(0, Hoechstens);
    // With 12 such steps, ten are listed, followed by "und 2 weitere".
    if (schritte.size() > Hoechstens)
        liste << QStringLiteral("und %1 weitere").arg(schritte.size() - Hoechstens);
    clsDialoge::Dienst().Meldung(
        QStringLiteral("In der Fahrwegdatei \"%1\" stehen Schritte, deren Gleisbild oder Element es im Projekt nicht "
                       "gibt:\n\n%2\n\nDiese Schritte bleiben im Fahrweg und werden mit ihm gespeichert; beim "
                       "Ausführen des Fahrwegs werden sie übergangen.")
            .arg(DateiPfad(), liste.join(QLatin1Char('\n'))),
        clsDialoge::NurOk, clsDialoge::Warnung);
}

bool clsMakros::Speichern(const QString& pfad)
{
    const QString ziel = m_datei.SpeicherPfad(pfad, false);
    return m_datei.Schreiben(ziel, [this](clsDateiSchreiber& datei) { Inhalt(datei); });
}

void clsMakros::Inhalt(clsDateiSchreiber& datei)
{
    // The count precedes the macros because Laden takes from it how many to read; the cast gives
    // it the type Laden reads.
    datei.Schreiben(MakrodateiVersion, qint32(Makros()->Count()));
    for (const clsMakro* makro : *Makros())
        makro->Speichern(datei);
}
