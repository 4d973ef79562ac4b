/*
 * Fills the property grid for the selected diagram or element and writes the user's commits back
 * into its records. Eintragen picks the element, ElementZellen or GleisbildZellen builds the
 * cells, and a commit returns through the box's Change signal to Aenderungen. The cell key links
 * the two directions: EigenFeldFuer maps it to a getter, a setter, a range and follow-up steps,
 * while a few keys have handlers of their own. Commits go to m_element, so it must be set before
 * ElementZellen runs. The selection mark is a toggle whose state is kept in m_markeGezeigt.
 */
#include "editor/clsEigenEdit.h"

#include "app/clsDialoge.h"
#include "app/clsHauptfenster.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modBereich.h"
#include "app/modVantrel.h"
#include "automation/clsAusFahrweg.h"
#include "automation/clsEntscheiden.h"
#include "automation/clsFunktion.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "automation/colAusFahrwege.h"
#include "automation/colFunktionen.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsTextfeld.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "editor/clsEigenAnzeige.h"
#include "editor/clsEigenBox.h"
#include "editor/colEigenGruppen.h"
#include "editor/colEigenZellen.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBahnhof.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

using modBereich::Zwischen;

// One factory shared by all editor objects, created on the first call, so setAnzeigeFabrik can be
// called before an editor exists. While it is empty, ShowForm opens no window and only fills the
// grid.
clsEigenEdit::AnzeigeFabrik& Eigenfabrik()
{
    static clsEigenEdit::AnzeigeFabrik fabrik;
    return fabrik;
}

// The kind of a symbol as the "Typ" cell names it, and its help topic.
QString EigenArt(int typ, int& thema)
{
    struct Art
    {
        int von;
        int bis;
        const char* text;
        int thema;
    };
    // The ranges do not overlap, so the order of the entries does not matter. A single number is
    // given as a range with equal bounds, such as 114 to 114. Some texts hold umlauts, hence
    // fromUtf8 below.
    static const Art arten[] = {
        {0, 3, "3-Weg-Weiche", 3220},
        {4, 11, "Weiche", 3210},
        {12, 15, "Y-Weiche", 3210},
        {16, 16, "Doppel Kreuzweiche", 3210},
        {18, 20, "Doppel Kreuzweiche", 3210},
        {24, 24, "Gerades Gleis", 3250},
        {26, 26, "Gerades Gleis", 3250},
        {25, 25, "Niveau Kruezung", 3200},
        {27, 27, "Niveau Kruezung", 3200},
        {105, 106, "Niveau Kruezung", 3200},
        {116, 116, "Niveau Kruezung", 3200},
        {120, 120, "Niveau Kruezung", 3200},
        {28, 31, "Gleis", 3250},
        {100, 101, "Gleis", 3200},
        {32, 35, "Prellbock", 3200},
        {36, 39, "Ebenenverknüpfen", 3260},
        {114, 114, "Zugnummernbox", 3240},
        {124, 124, "Zugnummernbox", 3240},
        {104, 104, "Kreuzung", 3200},
        {112, 112, "Kreuzung", 3200},
        {128, 131, "Signal", 3230},
        {132, 135, "Rangierende", 3280},
        {136, 139, "Vorsignal", 0},
        {115, 115, "Geschwindigkeitszeichen", 0},
        {119, 119, "Geschwindigkeitszeichen", 0},
        {123, 123, "Geschwindigkeitszeichen", 0},
        {127, 127, "Geschwindigkeitszeichen", 0},
        {328, 328, "Textfeld", 0},
        {330, 330, "Blockstelle", 0},
        {332, 332, "Bahnhof", 0},
    };
    for (const Art& art : arten) {
        if (Zwischen(typ, art.von, art.bis)) {
            thema = art.thema;
            return QString::fromUtf8(art.text);
        }
    }
    // A number in none of the ranges, such as 17 or 329, gets an empty name and topic 0, so thema
    // is set on both ways out.
    thema = 0;
    return QString();
}

// A companion cell of a multi-cell symbol, and the way to the cell that
// stands before it: the diagram's second cells, and the second cell of a
// text field, a block post or a station.
bool EigenBegleitzelle(int typ, int& dx, int& dy)
{
    if (clsGleisbild::ZweiteZelle(typ, dx, dy))
        return true;
    if (typ != 329 && typ != 333 && typ != 334)
        return false;
    dx = -1;
    dy = 0;
    return true;
}

bool EigenVerknuepfung(const clsElemente* element)
{
    return element && Zwischen(element->Typ(), 36, 39);
}

clsSettings* EigenEinstellungen()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung ? anwendung->Settings() : nullptr;
}

// A cell shown as text that the user cannot change.
void EigenNurLesen(clsEigenZelle* zelle)
{
    if (zelle) {
        zelle->setStyle(0);
        zelle->setEnabled(false);
    }
}

void EigenTextstil(clsEigenZelle* zelle)
{
    if (zelle)
        zelle->setStyle(0);
}

void EigenEintraege(clsEigenZelle* zelle, const std::vector<std::pair<const char*, qint32>>& eintraege)
{
    if (!zelle)
        return;
    for (const auto& [text, daten] : eintraege)
        zelle->ListitemAdd(QString::fromUtf8(text), daten);
}

// How a cell's value is written into its field.
enum class EigenWertart { Text, Zahl16, Zahl32, Flag };

// What follows the write of a field.
enum EigenDanach {
    // The steps are bits, so a field can ask for several at once: EigenNeuZeichnen | EigenMarke is
    // 1 + 8 = 9. Aenderungen tests them one by one in a fixed order, with the mark last.
    EigenNichts = 0,
    EigenNeuZeichnen = 1,     // the element in its current state
    EigenElementZeichnen = 2, // the element's symbol
    EigenCaptionNeu = 4,      // the text field shows itself again
    EigenMarke = 8,           // the selection mark again
    EigenAuffrischen = 16     // the grid shows its cells anew
};

// The field a cell key writes: its kind and range, how it is read and
// written. Without a writer the element has no such field.
struct EigenFeld
{
    // The default limits are those of a 16-bit number, which suits Zahl16 fields as they are;
    // Zahl32 fields and narrower ones replace them. Text and Flag values are not checked against
    // them.
    EigenWertart art = EigenWertart::Text;
    qint64 kleinste = std::numeric_limits<qint16>::min();
    qint64 groesste = std::numeric_limits<qint16>::max();
    std::function<QVariant()> lesen;
    std::function<void(const QVariant&)> schreiben;
    int danach = EigenNichts;
};

template <class T>
QVariant EigenAlsWert(const T& wert)
{
    // Flags and texts keep their type. Numbers, among them qint16, become qint32, so the cells are
    // given one kind of whole number whatever width the record uses.
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, QString>)
        return QVariant(wert);
    else
        return QVariant(qint32(wert));
}

// Ties a getter and a setter of one record into a field. The getter's result G and the setter's
// parameter S are separate template types because a setter may take a const reference where the
// getter returns a value; decay_t strips that reference before the QVariant is read. The lambdas
// hold the bare pointer satz, so a field must be used while its record still exists and must not
// be kept.
template <class R, class G, class S>
EigenFeld EigenFeldVon(R* satz, EigenWertart art, G (R::*lesen)() const, void (R::*schreiben)(S),
                       int danach = EigenNichts)
{
    EigenFeld feld;
    // A missing record yields the empty field without a writer, so EigenFeldFuer can pass on
    // whatever the element returns without testing it first.
    if (!satz)
        return feld;
    feld.art = art;
    if (art == EigenWertart::Zahl32) {
        feld.kleinste = std::numeric_limits<qint32>::min();
        feld.groesste = std::numeric_limits<qint32>::max();
    }
    feld.lesen = [satz, lesen] { return EigenAlsWert((satz->*lesen)()); };
    feld.schreiben = [satz, schreiben](const QVariant& wert) { (satz->*schreiben)(wert.value<std::decay_t<S>>()); };
    feld.danach = danach;
    return feld;
}

// The same field with a narrower range.
EigenFeld EigenBereich(EigenFeld feld, qint64 kleinste, qint64 groesste)
{
    feld.kleinste = kleinste;
    feld.groesste = groesste;
    return feld;
}

// The field that a cell key writes on an element (none: the key is not
// applied to it). A turnout's record comes before a signal's.
EigenFeld EigenFeldFuer(const QString& key, clsElemente* e)
{
    using A = EigenWertart;
    // Records the element lacks are null here. Which ones exist decides what a key means: Adresse
    // goes to the first turnout drive if there is one, otherwise to the signal.
    clsWeicheninfo* w1 = e->Weicheninfo1();
    clsWeicheninfo* w2 = e->Weicheninfo2();
    clsSignalinfo* s = e->Signalinfo();
    clsKontakt* k = e->Kontakt();
    clsZugbox* b = e->ZugBox();
    clsTextfeld* t = e->Textfeld();
    clsVerkuepfen* v = e->Verkuepfen();
    clsBahnhof* bf = e->Bahnhof();
    // The keys are read as UTF-8, as some contain umlauts (BfKürzel, Rückinterface). They must
    // match the keys given to the cells in ElementZellen, KontaktZellen and the two interface
    // methods letter for letter, or a commit is dropped without a message.
    const auto ist = [&key](const char* name) { return key == QString::fromUtf8(name); };
    // Switching addresses are 0 (none) or more; the feedback number of a
    // module must fit its 16 bits: (2047 - 1) * 16 + 16.
    constexpr qint64 hoechste = std::numeric_limits<qint16>::max();
    if (ist("BfName"))
        return EigenFeldVon(bf, A::Text, &clsBahnhof::Bezeichnung, &clsBahnhof::setBezeichnung);
    if (ist("BfKürzel"))
        return EigenFeldVon(bf, A::Text, &clsBahnhof::Kuerzel, &clsBahnhof::setKuerzel);
    // The station's symbol is a number of cells of the grid wide, and a
    // diagram has 1000 columns.
    if (ist("BfLänge"))
        return EigenBereich(EigenFeldVon(bf, A::Zahl16, &clsBahnhof::Laenge, &clsBahnhof::setLaenge), 1, 999);
    if (ist("Stellinterface"))
        return w1 ? EigenFeldVon(w1, A::Zahl16, &clsWeicheninfo::InterfaceNr, &clsWeicheninfo::setInterfaceNr)
                  : EigenFeldVon(s, A::Zahl16, &clsSignalinfo::InterfaceNr, &clsSignalinfo::setInterfaceNr);
    if (ist("Rückinterface"))
        return EigenFeldVon(k, A::Zahl16, &clsKontakt::InterfaceNr, &clsKontakt::setInterfaceNr);
    // The lower limit 0 replaces the 16-bit minimum, so -5 is refused and the old address is put
    // back in the cell.
    if (ist("Adresse"))
        return EigenBereich(w1 ? EigenFeldVon(w1, A::Zahl16, &clsWeicheninfo::Adresse, &clsWeicheninfo::setAdresse)
                               : EigenFeldVon(s, A::Zahl16, &clsSignalinfo::Adresse1, &clsSignalinfo::setAdresse1),
                            0, hoechste);
    if (ist("Adresse2"))
        return EigenBereich(w2 ? EigenFeldVon(w2, A::Zahl16, &clsWeicheninfo::Adresse, &clsWeicheninfo::setAdresse)
                               : EigenFeldVon(s, A::Zahl16, &clsSignalinfo::Adresse2, &clsSignalinfo::setAdresse2),
                            0, hoechste);
    if (ist("Tausche"))
        return w1 ? EigenFeldVon(w1, A::Flag, &clsWeicheninfo::Tausche, &clsWeicheninfo::setTausche)
                  : EigenFeldVon(s, A::Flag, &clsSignalinfo::Tausche1, &clsSignalinfo::setTausche1);
    if (ist("Tausche2"))
        return w2 ? EigenFeldVon(w2, A::Flag, &clsWeicheninfo::Tausche, &clsWeicheninfo::setTausche)
                  : EigenFeldVon(s, A::Flag, &clsSignalinfo::Tausche2, &clsSignalinfo::setTausche2);
    if (ist("Schaltdauer"))
        return w1 ? EigenFeldVon(w1, A::Zahl16, &clsWeicheninfo::Schaltdauer, &clsWeicheninfo::setSchaltdauer)
                  : EigenFeldVon(s, A::Zahl16, &clsSignalinfo::Schaltdauer, &clsSignalinfo::setSchaltdauer);
    if (ist("Schaltdauer2"))
        return EigenFeldVon(w2, A::Zahl16, &clsWeicheninfo::Schaltdauer, &clsWeicheninfo::setSchaltdauer);
    if (ist("Signalart"))
        return EigenFeldVon(s, A::Zahl16, &clsSignalinfo::SignalArt, &clsSignalinfo::setSignalArt,
                            EigenNeuZeichnen | EigenMarke);
    if (ist("Kontakttyp"))
        return EigenFeldVon(k, A::Zahl16, &clsKontakt::KontaktTyp, &clsKontakt::setKontaktTyp);
    // 0 leaves the contact without an input, as a new contact is.
    if (ist("KontaktNummer"))
        return EigenBereich(EigenFeldVon(k, A::Zahl16, &clsKontakt::KontaktNr, &clsKontakt::setKontaktNr), 0, 16);
    // Module 2047 gives feedback numbers up to 2046 * 16 + 16 = 32752, which fits a signed 16-bit
    // number; module 2048 would reach 32768, one more than the limit of 32767.
    if (ist("KontaktModul"))
        return EigenBereich(EigenFeldVon(k, A::Zahl16, &clsKontakt::Modul, &clsKontakt::setModul), 0, 2047);
    if (ist("KontaktFunctionLO"))
        return EigenFeldVon(k, A::Zahl32, &clsKontakt::FunktionLO, &clsKontakt::setFunktionLO);
    if (ist("KontaktFunctionRU"))
        return EigenFeldVon(k, A::Zahl32, &clsKontakt::FunktionRU, &clsKontakt::setFunktionRU);
    if (ist("ZBEinfahrt"))
        return EigenFeldVon(b, A::Zahl16, &clsZugbox::Einfahrt, &clsZugbox::setEinfahrt);
    if (ist("ZBAusfahrtLO"))
        return EigenFeldVon(b, A::Zahl16, &clsZugbox::AusfahrtLO, &clsZugbox::setAusfahrtLO, EigenAuffrischen);
    if (ist("ZBAusfahrtRU"))
        return EigenFeldVon(b, A::Zahl16, &clsZugbox::AusfahrtRU, &clsZugbox::setAusfahrtRU, EigenAuffrischen);
    if (ist("GleisName"))
        return EigenFeldVon(b, A::Text, &clsZugbox::Namen, &clsZugbox::setNamen);
    // A length is 0 or more.
    if (ist("GleisLänge"))
        return EigenBereich(EigenFeldVon(b, A::Zahl16, &clsZugbox::Gleislaenge, &clsZugbox::setGleislaenge), 0,
                            hoechste);
    // The box keeps its mode in 16 bits.
    if (ist("AutoMode"))
        return EigenBereich(EigenFeldVon(b, A::Zahl32, &clsZugbox::Automatikmodus, &clsZugbox::setAutomatikmodus),
                            std::numeric_limits<qint16>::min(), hoechste);
    if (ist("Namen"))
        return w1 ? EigenFeldVon(w1, A::Text, &clsWeicheninfo::Namen, &clsWeicheninfo::setNamen,
                                 EigenNeuZeichnen | EigenMarke)
                  : EigenFeldVon(s, A::Text, &clsSignalinfo::Namen, &clsSignalinfo::setNamen,
                                 EigenNeuZeichnen | EigenMarke);
    if (ist("HV"))
        return EigenFeldVon(s, A::Flag, &clsSignalinfo::HVKombination, &clsSignalinfo::setHVKombination,
                            EigenNeuZeichnen | EigenMarke);
    if (ist("SollStellung"))
        return EigenFeldVon(w1, A::Zahl16, &clsWeicheninfo::NachAufloesenStellung,
                            &clsWeicheninfo::setNachAufloesenStellung);
    // No follow-up is needed here: the writer is setCaption, the very call that EigenCaptionNeu
    // repeats after the frame or a colour has changed.
    if (ist("Text"))
        return EigenFeldVon(t, A::Text, &clsTextfeld::Caption, &clsTextfeld::setCaption);
    if (ist("TextRahmen"))
        return EigenFeldVon(t, A::Flag, &clsTextfeld::Rahmen, &clsTextfeld::setRahmen, EigenCaptionNeu | EigenMarke);
    if (ist("TextFarbe"))
        return EigenFeldVon(t, A::Zahl32, &clsTextfeld::Textfarbe, &clsTextfeld::setTextfarbe, EigenCaptionNeu);
    if (ist("HintergrundFarbe"))
        return EigenFeldVon(t, A::Zahl32, &clsTextfeld::Hintergrundfarbe, &clsTextfeld::setHintergrundfarbe,
                            EigenCaptionNeu);
    if (ist("Gegensperre"))
        return EigenFeldVon(s, A::Flag, &clsSignalinfo::GgenRiSperre, &clsSignalinfo::setGgenRiSperre);
    if (ist("VKRichtung"))
        return EigenFeldVon(v, A::Zahl16, &clsVerkuepfen::Richtung, &clsVerkuepfen::setRichtung,
                            EigenElementZeichnen | EigenMarke);
    // This field sits on the element itself, not on a record, so the key finds a writer whatever
    // the element's type. It is the same UeGrenze that the yes/no cell of plain track sets to -1
    // or 0; a train number box picks 0 to 3.
    if (ist("ZbÜBereich"))
        return EigenFeldVon(e, A::Zahl16, &clsElemente::UeGrenze, &clsElemente::setUeGrenze);
    if (ist("DWeg"))
        return EigenFeldVon(s, A::Zahl16, &clsSignalinfo::DWeg, &clsSignalinfo::setDWeg);
    return {};
}

// A cell's value as a whole number: a number, or text that reads as one (a
// comma counting as the decimal point), that has no fraction; a flag as -1
// or 0. False for anything else: "12,7" is no address.
bool EigenGanzzahl(const QVariant& wert, qint64& zahl)
{
    double d = 0;
    bool ok = false;
    switch (wert.typeId()) {
    case QMetaType::Bool:
        zahl = wert.toBool() ? -1 : 0;
        return true;
    case QMetaType::QString:
        return modVantrel::GanzeZahl(wert.toString(), zahl);
    default:
        if (wert.isValid() && wert.canConvert<double>())
            d = wert.toDouble(&ok);
        break;
    }
    // NaN, infinities and fractions are turned away: 12.0 equals its truncated value and passes,
    // 12.7 is cut to 12 and does not. The limit of 1e15 lies below 2^53, so a double still holds
    // whole numbers exactly and the conversion to qint64 cannot overflow.
    if (!ok || !std::isfinite(d) || std::fabs(d) > 1e15 || d != std::trunc(d))
        return false;
    zahl = qint64(d);
    return true;
}

// The value as the field takes it; false when it cannot be converted or
// lies outside the field's range.
bool EigenUmwandeln(const QVariant& wert, const EigenFeld& feld, QVariant& neu)
{
    // The range is tested before the number is narrowed: it is compared as qint64, so 70000 in a
    // 16-bit field is refused instead of turning into 4464. Text always succeeds, and a flag takes
    // any whole number, with 0 as false and the rest as true. neu is written only on success.
    qint64 zahl = 0;
    switch (feld.art) {
    case EigenWertart::Text:
        neu = wert.toString();
        return true;
    case EigenWertart::Flag:
        if (!EigenGanzzahl(wert, zahl))
            return false;
        neu = zahl != 0;
        return true;
    case EigenWertart::Zahl16:
    case EigenWertart::Zahl32:
        if (!EigenGanzzahl(wert, zahl) || zahl < feld.kleinste || zahl > feld.groesste)
            return false;
        neu = qint32(zahl);
        return true;
    }
    return false;
}

// The caption of a contact's function cell by the side a train comes from,
// for the element's symbol; "" keeps "Zugbeeinflussung".
QString EigenSeite(int typ, bool lo)
{
    // Track symbols 28 to 31 join two neighbouring sides, so their captions mix: 28 has left and
    // above, 29 right and below, 30 above and right, 31 left and below. The other listed symbols
    // have left and right, or above and below. A symbol that is not listed gets an empty text.
    const auto in = [typ](std::initializer_list<int> liste) { return std::find(liste.begin(), liste.end(), typ) != liste.end(); };
    if (lo) {
        if (in({24, 28, 31, 123, 124, 127, 130, 131, 138, 139}))
            return QStringLiteral("Zug Funkt. von links");
        if (in({26, 30, 114, 115, 119, 128, 129, 136, 137}))
            return QStringLiteral("Zug Funkt. von oben");
        if (typ == 29)
            return QStringLiteral("Zug Funkt. von rechts");
        return QString();
    }
    if (in({24, 30, 123, 124, 127, 130, 131, 138, 139}))
        return QStringLiteral("Zug Funkt. von rechts");
    if (in({26, 29, 31, 114, 115, 119, 128, 129, 136, 137}))
        return QStringLiteral("Zug Funkt. von unten");
    if (typ == 28)
        return QStringLiteral("Zug Funkt. von oben");
    return QString();
}

// Entries of the train functions whose group the filter lets through.
void EigenFunktionen(clsEigenZelle* zelle, const std::function<bool(int)>& gruppe)
{
    // Without the application or its Entscheiden object the list stays empty. Each entry carries
    // the FunktionID, the number meant for the function fields of contact and box. The filter sees
    // the function's Typ, so each caller decides which groups can be chosen.
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!zelle || !anwendung || !anwendung->Entscheiden())
        return;
    for (const clsFunktion* f : *anwendung->Entscheiden()->Funktionen()) {
        if (f && gruppe(f->Typ()))
            zelle->ListitemAdd(f->Beschreibung(), f->FunktionID());
    }
}

colGeraete* EigenGeraete()
{
    // Null without an application or a sender; the interface cells are then left out, just as with
    // a single device.
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung && anwendung->Senden() ? anwendung->Senden()->Geraete() : nullptr;
}

QString EigenFrage(const char* auf)
{
    return QStringLiteral("Es kann für eine Element entweder die Eigenschaft \r\n"
                          "'Rückmeldekontakt'  oder  'Überwachungsgreneze'\r\n"
                          "festgelegt werden!\r\n\r\n"
                          "Wollen Sie jetzt auf '%1' festlegen?")
        .arg(QString::fromUtf8(auf));
}

}

clsEigenEdit::clsEigenEdit(QObject* parent) : QObject(parent), m_box(std::make_unique<clsEigenBox>())
{
    connect(m_box.get(), &clsEigenBox::Change, this, &clsEigenEdit::Aenderungen);
}

clsEigenEdit::~clsEigenEdit()
{
    // The mark has to come off while its diagram is still known, or it would remain on the picture
    // after the editor is gone.
    if (m_markeGezeigt)
        RahmenZeichnen();
    // Both pointers are cleared before the window is told to close, so that a call back from it
    // finds Form() already null.
    if (clsEigenAnzeige* f = Form()) {
        m_form = nullptr;
        m_formObjekt = nullptr;
        f->Entladen();
    }
}

void clsEigenEdit::setAnzeigeFabrik(AnzeigeFabrik fabrik)
{
    Eigenfabrik() = std::move(fabrik);
}

clsEigenAnzeige* clsEigenEdit::Form() const
{
    // The window class must also derive from QObject: ShowForm fills m_formObjekt with a
    // dynamic_cast, and if that gives null, Form() reports no window although m_form is set.
    return m_formObjekt ? m_form : nullptr;
}

clsGleisbild* clsEigenEdit::Gleisbild() const
{
    return m_gleisbild.data();
}

clsElemente* clsEigenEdit::Element() const
{
    return m_element.data();
}

// --- the window -------------------------------------------------------------

void clsEigenEdit::ShowForm(bool wert)
{
    // With true the editor is only put to rest: mark off, element dropped, m_sichtbar false. The
    // window is not told to hide here; HideForm does that.
    if (wert) {
        Entladen();
        return;
    }
    m_sichtbar = true;
    if (!Form() && Eigenfabrik()) {
        m_form = Eigenfabrik()(this);
        m_formObjekt = dynamic_cast<QObject*>(m_form);
    }
    // The window starts with an empty grid and no element.
    if (m_markeGezeigt)
        RahmenZeichnen();
    // Dropping the old element before the new cells come in means that a commit arriving from now
    // on cannot reach what was edited before.
    m_element = nullptr;
    m_gleisbild = nullptr;
    m_box->Clear();
    m_hilfethema = 0;
    m_box->setHelpContextID(0);
    const clsSettings* einstellungen = EigenEinstellungen();
    if (clsEigenAnzeige* f = Form())
        f->Zeigen(einstellungen ? einstellungen->PropEditX() : 1000, einstellungen ? einstellungen->PropEditY() : 1000);
    clsHauptfenster* haupt = modVantrel::Hauptfenster();
    if (clsGleisbild* gleisbild = haupt ? haupt->AktivesGleisbild() : nullptr) {
        GleisbildZellen(gleisbild);
        m_gleisbild = gleisbild;
    }
    m_box->Refresh();
}

void clsEigenEdit::HideForm()
{
    if (clsEigenAnzeige* f = Form()) {
        float links = 0, oben = 0;
        f->Verbergen(links, oben);
        PlatzMerken(links, oben);
    }
    Entladen();
}

void clsEigenEdit::FormGeschlossen(float links, float oben)
{
    // The place is stored first, on both ways out. If the application is in mode 2 and this is its
    // editor, leaving goes through setModus(0) and Entladen is not called here; otherwise the
    // editor is put to rest directly.
    PlatzMerken(links, oben);
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (anwendung && anwendung->Modus() == 2 && anwendung->EigenEdit() == this) {
        anwendung->setModus(0);
        return;
    }
    Entladen();
}

void clsEigenEdit::Entladen()
{
    // The window object and m_gleisbild are kept and only the element is dropped, so a later
    // commit can reach at most the diagram's caption.
    if (m_markeGezeigt)
        RahmenZeichnen();
    m_element = nullptr;
    m_sichtbar = false;
}

void clsEigenEdit::PlatzMerken(float links, float oben)
{
    if (clsSettings* einstellungen = EigenEinstellungen()) {
        einstellungen->setPropEditX(links);
        einstellungen->setPropEditY(oben);
    }
}

// --- selecting ------------------------------------------------------------------

void clsEigenEdit::Eintragen(clsGleisbild* gleisbild, clsElemente* element)
{
    if (!gleisbild && element)
        gleisbild = element->ParentGBild();
    // A companion cell stands for the cell before it, until the main cell.
    int dx = 0, dy = 0;
    // The offsets are relative to the cell just reached, so a wide symbol is walked step by step.
    // A cell of type 329 at (8, 3) has the offset -1, 0 and leads to the cell at (7, 3). If the
    // lookup gives null, the loop ends and the diagram's own cells are shown instead.
    while (element && gleisbild && EigenBegleitzelle(element->Typ(), dx, dy))
        element = gleisbild->Elemente()->Item(colElemente::Schluessel(element->x() + dx, element->y() + dy));

    if (m_markeGezeigt)
        RahmenZeichnen();
    // The cells apply what they take on at once (a contact's default
    // device) to the element shown.
    m_gleisbild = gleisbild;
    m_element = element;
    if (element)
        ElementZellen(element);
    else
        GleisbildZellen(gleisbild);
    // RahmenZeichnen toggles, so this relies on no mark being shown at this point: the old one
    // came off above, and storing a default device during ElementZellen does not touch the mark.
    // The comparison leaves the mark out if the selection changed or went away meanwhile.
    if (element && m_element == element)
        RahmenZeichnen();
}

// Joins two link symbols, the one being edited and the one picked as its partner. Each is given
// the other's position and, where known, its diagram number, so the link can be followed from both
// ends. With any other pair of elements nothing happens.
void clsEigenEdit::Secundaer(clsGleisbild* gleisbild, clsElemente* element)
{
    clsElemente* bearbeitet = m_element;
    if (!EigenVerknuepfung(element) || !EigenVerknuepfung(bearbeitet))
        return;
    if (clsVerkuepfen* link = bearbeitet->Verkuepfen()) {
        if (gleisbild)
            link->setGegenID(gleisbild->IDNummer());
        link->setx(element->x());
        link->sety(element->y());
    }
    if (clsVerkuepfen* link = element->Verkuepfen()) {
        link->setx(bearbeitet->x());
        link->sety(bearbeitet->y());
        if (m_gleisbild)
            link->setGegenID(m_gleisbild->IDNummer());
    }
    colEigenZellen* zellen = m_box->Cells();
    if (clsEigenZelle* zelle = zellen->Item(QStringLiteral("GegenGBild")); zelle && gleisbild)
        zelle->setValue(gleisbild->Caption());
    if (clsEigenZelle* zelle = zellen->Item(QStringLiteral("GegenX")))
        zelle->setValue(element->x());
    if (clsEigenZelle* zelle = zellen->Item(QStringLiteral("GegenY")))
        zelle->setValue(element->y());
}

// Takes one commit from the grid and stores it. Stellung, Signaltyp, MitRückmelder and ÜGrenze
// have handlers of their own, as they touch more than one field or cell; other keys go through
// EigenFeldFuer, EigenUmwandeln, the setter and then the follow-up steps.
void clsEigenEdit::Aenderungen(const QString& key, const QVariant& wert)
{
    if (key.isEmpty())
        return;
    clsElemente* element = m_element;
    if (!element) {
        if (key == QStringLiteral("FormCaption") && m_gleisbild)
            m_gleisbild->setCaption(wert.toString());
        return;
    }
    if (key == QStringLiteral("Stellung")) {
        Stellung(element, key, wert);
        return;
    }
    if (key == QStringLiteral("Signaltyp")) {
        Signaltyp(element, wert);
        return;
    }
    if (key == QStringLiteral("MitRückmelder") || key == QStringLiteral("ÜGrenze")) {
        KontaktOderGrenze(element, key, wert);
        return;
    }

    const EigenFeld feld = EigenFeldFuer(key, element);
    if (!feld.schreiben)
        return;
    QVariant neu;
    if (!EigenUmwandeln(wert, feld, neu)) {
        // The stored value is read as an argument, before Ablehnen opens its message, so the
        // record is not needed once the message is up. The cell shows that value again, and the
        // field has not been touched.
        Ablehnen(key, feld.kleinste, feld.groesste, feld.lesen());
        return;
    }
    feld.schreiben(neu);
    // A converted value shows as it was stored ("12,0" as 12).
    if (feld.art != EigenWertart::Text) {
        if (clsEigenZelle* zelle = m_box->Cells()->Item(key))
            zelle->setValue(feld.lesen());
    }
    // The check comes after the write because it only warns and does not refuse the name.
    if (key == QStringLiteral("Namen") || key == QStringLiteral("GleisName"))
        NamenPruefen(element, neu.toString());

    // Giving a signal the position it already has is the way to draw it again; an element without
    // a signal goes through Stellen.
    if (feld.danach & EigenNeuZeichnen) {
        if (clsSignalinfo* signal = element->Signalinfo())
            signal->setStellung(signal->Stellung());
        else
            element->Stellen();
    }
    if (feld.danach & EigenElementZeichnen)
        element->Stellen();
    if (feld.danach & EigenCaptionNeu) {
        if (clsTextfeld* text = element->Textfeld())
            text->setCaption(text->Caption());
    }
    if (feld.danach & EigenAuffrischen)
        m_box->Refresh();
    if (feld.danach & EigenMarke)
        MarkeZeigen();
}

// Looks through the diagrams for another element of the same kind with the same name and warns
// about the first one found. Signals are compared with signals and boxes with boxes, so a box and
// a signal may share a name without a message. An empty name, or an element that is neither, ends
// the check at once.
void clsEigenEdit::NamenPruefen(clsElemente* element, const QString& namen)
{
    // The names of signals and of boxes: a typed route finds a signal by
    // its name, so each names one element.
    const bool signal = element->Signalinfo() && !element->Weicheninfo1();
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (namen.isEmpty() || (!signal && !element->ZugBox()) || !anwendung)
        return;
    for (clsGleisbild* gleisbild : *anwendung->Gleisbilder()) {
        if (gleisbild->Key() == QStringLiteral("System"))
            continue;
        for (const clsElemente* anderes : *gleisbild->Elemente()) {
            if (anderes == element)
                continue;
            // A turnout's name lies in its turnout record, so an element with such a record is not
            // taken as a signal, even if it also holds a signal record.
            const bool gleich = signal ? anderes->Signalinfo() && !anderes->Weicheninfo1()
                                             && anderes->Signalinfo()->Namen() == namen
                                       : anderes->ZugBox() && anderes->ZugBox()->Namen() == namen;
            if (!gleich)
                continue;
            clsDialoge::Dienst().Meldung(
                QStringLiteral("Den Namen „%1“ hat schon %2 im Gleisbild „%3“ (X %4, Y %5).\n\n"
                               "Der Name wird trotzdem übernommen.")
                    .arg(namen, signal ? QStringLiteral("das Signal") : QStringLiteral("die Zugnummernbox"),
                         gleisbild->Caption())
                    .arg(anderes->x())
                    .arg(anderes->y()),
                clsDialoge::NurOk, clsDialoge::Warnung);
            return;
        }
    }
}

// Puts the old value back into the cell and then names the allowed range to the user. The field
// itself is unchanged, since callers come here before writing.
void clsEigenEdit::Ablehnen(const QString& key, qint64 kleinste, qint64 groesste, const QVariant& alt)
{
    if (clsEigenZelle* zelle = m_box->Cells()->Item(key))
        zelle->setValue(alt);
    clsDialoge::Dienst().Meldung(modVantrel::GanzzahlBitte(kleinste, groesste), clsDialoge::NurOk,
                                 clsDialoge::Warnung);
}

// The position of a three-way turnout is spread over two drives: 0 leaves both straight, 1 sets
// the first, 2 the second. A turnout with one drive takes 0 as straight and any other number as
// branching, and a signal stores the number itself.
void clsEigenEdit::Stellung(clsElemente* element, const QString& key, const QVariant& wert)
{
    clsWeicheninfo* antrieb1 = element->Weicheninfo1();
    clsWeicheninfo* antrieb2 = element->Weicheninfo2();
    clsSignalinfo* signal = element->Signalinfo();
    if (!antrieb1 && !signal)
        return;
    qint64 zahl = 0;
    if (!EigenGanzzahl(wert, zahl) || zahl < std::numeric_limits<qint16>::min()
        || zahl > std::numeric_limits<qint16>::max()) {
        // The old position is put together the way ElementZellen does it, so that the cell shows
        // what it had: first drive set gives 1, second drive 2, neither 0.
        QVariant alt;
        if (antrieb1 && antrieb2)
            alt = antrieb1->Stellung() ? 1 : antrieb2->Stellung() ? 2 : 0;
        else if (antrieb1)
            alt = antrieb1->Stellung();
        else
            alt = qint32(signal->Stellung());
        Ablehnen(key, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), alt);
        return;
    }
    // The position is only stored and shown; nothing is switched.
    if (antrieb1 && antrieb2) {
        if (zahl < 0 || zahl > 2)
            return;
        const bool links = zahl == 1;
        const bool rechts = zahl == 2;
        // With 2 the first drive is set to false and the second to true. Stellung and SollStellung
        // are set together, so that the two agree after the edit although nothing was switched.
        antrieb2->setStellung(rechts);
        antrieb1->setStellung(links);
        antrieb1->setSollStellung(links);
        antrieb2->setSollStellung(rechts);
    } else if (antrieb1) {
        antrieb1->setStellung(zahl != 0);
        antrieb1->setSollStellung(zahl != 0);
    } else {
        signal->setStellung(qint16(zahl));
    }
    MarkeZeigen();
}

// Besides storing the type, this refills the position list, since the same number means different
// things: 1 is HP1 for type 0 but HP2 for type 1, and for type 2 HP2 is number 2.
void clsEigenEdit::Signaltyp(clsElemente* element, const QVariant& wert)
{
    clsSignalinfo* signal = element->Signalinfo();
    if (!signal)
        return;
    qint64 typ = 0;
    if (!EigenGanzzahl(wert, typ) || typ < std::numeric_limits<qint16>::min()
        || typ > std::numeric_limits<qint16>::max()) {
        Ablehnen(QStringLiteral("Signaltyp"), std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(),
                 qint32(signal->Signaltyp()));
        return;
    }
    signal->setSignaltyp(qint16(typ));
    if (clsEigenZelle* zelle = m_box->Cells()->Item(QStringLiteral("Stellung"))) {
        zelle->ListitemsClear();
        using Eintraege = std::vector<std::pair<const char*, qint32>>;
        static const Eintraege hauptsignal[] = {
            {{"HP0 Zughalt", 0}, {"HP1 Fahrt", 1}},
            {{"HP0 Zughalt", 0}, {"HP2 Langsamfahrt", 1}},
            {{"HP0 Zughalt", 0}, {"HP1 Fahrt", 1}, {"HP2 Langsamfahrt", 2}},
            {{"HP00 Zughalt", 0}, {"HP1 Fahrt", 1}, {"HP2 Langsamfahrt", 2}, {"HP0 SH1 Rangierfahrt", 3}},
            {{"Sh0 Fahrverbot", 0}, {"Sh1 Fahrverbot aufgehoben", 1}},
        };
        static const Eintraege vorsignal[] = {
            {{"VR0 Zughalt erwarten", 0}, {"VR1 Fahrt erwarten", 1}},
            {{"VR0 Zughalt erwarten", 0}, {"VR2 Langsamfahrt erwarten", 1}},
            {{"VR0 Zughalt erwarten", 0}, {"VR1 Fahrt erwarten", 1}, {"VR2 Langsamfahrt erwarten", 2}},
        };
        // The symbol decides the table: below 132 the five lists for main signals, from 132 the
        // three for distant signals. A type beyond the table's end, say 3 for a distant signal,
        // leaves the position list empty.
        if (element->Typ() < 132 && typ >= 0 && typ < qint64(std::size(hauptsignal)))
            EigenEintraege(zelle, hauptsignal[typ]);
        else if (element->Typ() >= 132 && typ >= 0 && typ < qint64(std::size(vorsignal)))
            EigenEintraege(zelle, vorsignal[typ]);
    }
    signal->setStellung(signal->Stellung());
    MarkeZeigen();
}

// Switches the contact or the monitoring limit of a plain track symbol on or off. As the two
// exclude each other, switching one on while the other exists asks the user first, removes the
// other and then goes on to the common part at the end. Switching off does not ask.
void clsEigenEdit::KontaktOderGrenze(clsElemente* element, const QString& key, const QVariant& wert)
{
    qint64 zahl = 0;
    if (!EigenGanzzahl(wert, zahl)) {
        if (clsEigenZelle* zelle = m_box->Cells()->Item(key))
            zelle->setValue(key == QStringLiteral("ÜGrenze") ? QVariant(element->UeGrenze() != 0)
                                                              : QVariant(element->MitKontakt()));
        return;
    }
    const bool ein = zahl != 0;
    const bool kontakt = key == QStringLiteral("MitRückmelder");
    // An element carries either a contact or a monitoring limit.
    const bool fragen = ein && (kontakt ? element->UeGrenze() != 0 : element->Kontakt() != nullptr);
    // While the message waits for its answer, the element may be deleted or another one selected.
    // After it, work goes on only if the same element still exists and is still the selected one.
    QPointer<clsElemente> wacht = element;
    if (fragen) {
        const auto antwort = clsDialoge::Dienst().Meldung(
            EigenFrage(kontakt ? "Rückmeldekontakt" : "Überwachungsgreneze"), clsDialoge::JaNein, clsDialoge::Frage);
        if (!wacht || wacht != m_element)
            return;
        if (antwort != clsDialoge::Ja) {
            if (clsEigenZelle* zelle = m_box->Cells()->Item(key))
                zelle->setValue(false);
            return;
        }
        if (kontakt) {
            if (clsEigenZelle* zelle = m_box->Cells()->Item(QStringLiteral("ÜGrenze")))
                zelle->setValue(false);
            element->setUeGrenze(0);
        } else {
            if (clsEigenZelle* zelle = m_box->Cells()->Item(QStringLiteral("MitRückmelder")))
                zelle->setValue(false);
            KontaktZellen(false, nullptr);
            // The contact takes itself off the feedback registry as it goes.
            element->setMitKontakt(false);
            element->setKontakt(nullptr);
        }
    }
    if (kontakt) {
        // setMitKontakt runs before KontaktZellen because the cells are filled from
        // element->Kontakt(). When switching off, the cells are removed by key and no element is
        // needed.
        element->setMitKontakt(ein);
        KontaktZellen(ein, ein ? element : nullptr);
    } else {
        // Plain track stores on as -1 and off as 0. In a train number box the same field is a
        // choice from 0 to 3, where 0 means both directions.
        element->setUeGrenze(ein ? -1 : 0);
    }
    element->Stellen();
    MarkeZeigen();
}

// RahmenZeichnen is a toggle: if a mark is shown, the first call takes it off and the second puts
// it on again, measured afresh; if none is shown, only the second call runs. Either way the mark
// ends up shown, provided an element and its diagram are there.
void clsEigenEdit::MarkeZeigen()
{
    if (m_markeGezeigt)
        RahmenZeichnen();
    RahmenZeichnen();
}

// --- the cells ------------------------------------------------------------------

void clsEigenEdit::GleisbildZellen(clsGleisbild* gleisbild)
{
    // A null diagram leaves the grid empty. Of the four cells only the caption has a key,
    // FormCaption, so it is the only one whose commit Aenderungen can store.
    m_box->Clear();
    if (gleisbild) {
        colEigenZellen* zellen = m_box->Cells();
        m_box->Groups()->Add(QStringLiteral("Stammdaten"), QString());
        EigenNurLesen(zellen->Add(0, QString(), QStringLiteral("Typ"), QStringLiteral("Gleisbild")));
        EigenNurLesen(zellen->Add(0, QString(), QStringLiteral("Key"), gleisbild->IDNummer()));
        EigenNurLesen(zellen->Add(0, QString(), QStringLiteral("Elemente"), gleisbild->Elemente()->Count()));
        m_box->Groups()->Add(QStringLiteral("Eigenschaften"), QString());
        zellen->Add(0, QStringLiteral("FormCaption"), QStringLiteral("Namen"), gleisbild->Caption());
    }
    m_box->Refresh();
}

// Builds the grid for one element by its type number. Each editable cell's key must be one that
// Aenderungen knows, and symbols share keys: Adresse is the first drive's address for a turnout
// and Adresse1 for a signal. The records are tested for null, so a turnout symbol without a drive
// shows little more than its headings and position.
void clsEigenEdit::ElementZellen(clsElemente* element)
{
    const int typ = element->Typ();
    int thema = 0;
    const QString art = EigenArt(typ, thema);
    m_hilfethema = thema;
    m_box->setHelpContextID(thema);

    m_box->Clear();
    colEigenZellen* zellen = m_box->Cells();
    colEigenGruppen* gruppen = m_box->Groups();
    const QString stamm = QStringLiteral("Stammdaten");
    gruppen->Add(stamm, QString());
    EigenNurLesen(zellen->Add(0, QString(), QStringLiteral("Typ"), art, clsEigenZelle::Eingabe, stamm));
    EigenNurLesen(zellen->Add(0, QString(), QStringLiteral("X-Pos"), element->x(), clsEigenZelle::Eingabe, stamm));
    EigenNurLesen(zellen->Add(0, QString(), QStringLiteral("Y-Pos"), element->y(), clsEigenZelle::Eingabe, stamm));
    m_box->Refresh();

    // Cells made by this helper name no heading, so they fall under the one added last; gruppe
    // must be called before the cells that belong to it.
    const auto zelle = [zellen](const char* key, const char* caption, const QVariant& wert,
                                int vorlage = clsEigenZelle::Eingabe) {
        return zellen->Add(0, QString::fromUtf8(key), QString::fromUtf8(caption), wert, vorlage);
    };
    const auto gruppe = [gruppen](const char* key) { gruppen->Add(QString::fromUtf8(key), QString()); };
    const auto fokus = [zellen] {
        if (clsEigenZelle* adresse = zellen->Item(QStringLiteral("Adresse")))
            adresse->SetFocus();
    };
    constexpr int Liste = clsEigenZelle::Liste;
    constexpr int JaNein = clsEigenZelle::JaNein;
    constexpr int Farbe = clsEigenZelle::Farbe;

    if (typ == 330) {
        gruppe("Blockstelle");
    } else if (typ == 332) {
        gruppe("Bahnhof");
        if (clsBahnhof* bahnhof = element->Bahnhof()) {
            EigenTextstil(zelle("BfName", "Bahnhofsname", bahnhof->Bezeichnung()));
            // The station editor takes short names of up to 4 characters.
            if (clsEigenZelle* kuerzel = zelle("BfKürzel", "Bahnhofkürzel", bahnhof->Kuerzel())) {
                kuerzel->setStyle(0);
                kuerzel->setMaxLength(4);
            }
            EigenTextstil(zelle("BfLänge", "Symbolbreite", bahnhof->Laenge()));
        }
    } else if (Zwischen(typ, 0, 3)) {
        gruppe("Weichendaten");
        clsWeicheninfo* antrieb1 = element->Weicheninfo1();
        clsWeicheninfo* antrieb2 = element->Weicheninfo2();
        if (antrieb1 && antrieb2) {
            // The two drives are folded into one number for the list: first drive set gives 1,
            // only the second gives 2, neither gives 0. The Stellung method takes the number apart
            // again.
            const qint16 stellung = antrieb1->Stellung() ? 1 : antrieb2->Stellung() ? 2 : 0;
            EigenEintraege(zelle("Stellung", "Stellung", stellung, Liste), {{"gerade", 0}, {"links", 1}, {"rechts", 2}});
        }
        if (antrieb1) {
            EigenTextstil(zelle("Adresse", "Adresse1", antrieb1->Adresse()));
            zelle("Tausche", "Tausche1", antrieb1->Tausche(), JaNein);
            EigenTextstil(zelle("Schaltdauer", "Schaltdauer", antrieb1->Schaltdauer()));
        }
        if (antrieb2) {
            EigenTextstil(zelle("Adresse2", "Adresse2", antrieb2->Adresse()));
            zelle("Tausche2", "Tausche2", antrieb2->Tausche(), JaNein);
            zelle("Schaltdauer2", "Schaltdauer2", antrieb2->Schaltdauer());
        }
        StellinterfaceZelle(element);
        EigenTextstil(zellen->Item(QStringLiteral("Schaltdauer2")));
        fokus();
    } else if (Zwischen(typ, 4, 16) || Zwischen(typ, 18, 20)) {
        gruppe("Weichendaten");
        if (clsWeicheninfo* antrieb = element->Weicheninfo1()) {
            // A single drive is shown with 0 and -1, unlike the 0, 1 and 2 of the three-way
            // turnout; the Stellung method tells the cases apart by whether a second drive exists.
            EigenEintraege(zelle("Stellung", "Stellung", antrieb->Stellung(), Liste), {{"gerade", 0}, {"abzweigen", -1}});
            EigenTextstil(zelle("Adresse", "Adresse", antrieb->Adresse()));
            zelle("Tausche", "Tausche", antrieb->Tausche(), JaNein);
            zelle("Schaltdauer", "Schaltdauer", antrieb->Schaltdauer());
            StellinterfaceZelle(element);
            EigenTextstil(zellen->Item(QStringLiteral("Schaltdauer")));
            // A double slip has no number of its own.
            if (typ < 16)
                zelle("Namen", "Weichennummer", antrieb->Namen());
            // Here abzweigen is 1, not -1 as in the position list, because -1 already stands for
            // undeffiniert.
            EigenEintraege(zelle("SollStellung", "Sollstellung", antrieb->NachAufloesenStellung(), Liste),
                           {{"undeffiniert", -1}, {"gerade", 0}, {"abzweigen", 1}});
            fokus();
        }
    } else if (Zwischen(typ, 36, 39)) {
        gruppe("Verknüpfungsdaten");
        if (clsVerkuepfen* link = element->Verkuepfen()) {
            // The link is shown as it is stored: one that leads to a diagram
            // not loaded now keeps its target.
            QString gegen = QStringLiteral("[keines]");
            clsKelmEdit* anwendung = modVantrel::Anwendung();
            // Diagrams are looked up by the key GB followed by the number, so GegenID 7 is GB7. A
            // number below 1 points to no diagram and leaves the text [keines], as does a diagram
            // that is not found.
            if (link->GegenID() >= 1 && anwendung) {
                if (clsGleisbild* ziel = anwendung->Gleisbilder()->Item(QStringLiteral("GB%1").arg(link->GegenID())))
                    gegen = ziel->Caption();
            }
            EigenNurLesen(zelle("GegenGBild", "GegenDatei", gegen));
            EigenNurLesen(zelle("GegenX", "Gegen X", link->x()));
            EigenNurLesen(zelle("GegenY", "Gegen Y", link->y()));
            EigenEintraege(zelle("VKRichtung", "Richtung", link->Richtung(), Liste),
                           {{"beide", 0}, {"hinein", 1}, {"heraus", 2}});
        }
    } else if (typ == 24 || typ == 26 || Zwischen(typ, 28, 31)) {
        gruppe("Zusatzangaben");
        zelle("ÜGrenze", "Überwachungsgrenze", element->UeGrenze(), JaNein);
        zelle("MitRückmelder", "Rückmeldekontakt", element->MitKontakt(), JaNein);
        if (element->Kontakt())
            KontaktZellen(true, element);
    } else if (typ == 114 || typ == 124) {
        KontaktZellen(true, element);
        if (clsZugbox* box = element->ZugBox()) {
            zelle("GleisLänge", "GleisLänge", box->Gleislaenge());
            zelle("GleisName", "GleisName", box->Namen());
            clsBahnhof* bahnhof = box->Bahnhof();
            Bahnhoefe* einfahrt = box->EinfahrgleisVon();
            Bahnhoefe* ausfahrt = box->AusfahrgleisVon();
            // The heading is added only if at least one of the three has something to show, so a
            // box outside a station gets no empty section.
            if (bahnhof || einfahrt->Count() >= 1 || ausfahrt->Count() >= 1) {
                gruppe("Bahnhofsdaten (nur lesen)");
                if (bahnhof)
                    EigenNurLesen(zellen->Add(0, QString(), QStringLiteral("Bahnhofsgleis von"), bahnhof->Bezeichnung()));
                const auto liste = [zellen](const QString& caption, Bahnhoefe* bahnhoefe) {
                    if (bahnhoefe->Count() < 1)
                        return;
                    clsEigenZelle* z = zellen->Add(0, QString(), caption, 0, clsEigenZelle::Liste);
                    qint32 nummer = 0;
                    for (clsBahnhof* b : *bahnhoefe) {
                        if (b)
                            z->ListitemAdd(b->Bezeichnung(), nummer++);
                    }
                    z->setEnabled(false);
                };
                liste(QStringLiteral("Einfahrgleis von"), einfahrt);
                liste(QStringLiteral("Ausfahrgleis von"), ausfahrt);
            }
        }
    } else if (typ == 115 || typ == 119 || typ == 123 || typ == 127) {
        gruppe("Zeichendaten");
        KontaktZellen(true, element);
    } else if (Zwischen(typ, 128, 131) || Zwischen(typ, 136, 139)) {
        const bool vorsignal = typ >= 136;
        gruppe("Singnaldaten");
        if (clsSignalinfo* signal = element->Signalinfo()) {
            if (clsEigenZelle* z = zelle("Signaltyp", "Signaltyp", signal->Signaltyp(), Liste)) {
                if (vorsignal)
                    EigenEintraege(z, {{"Blocksignal VR0/VR1", 0}, {"Blocksignal VR0/VR2", 1},
                                       {"Einfahrsignal VR0/VR1/VR2", 2}});
                else
                    EigenEintraege(z, {{"Blocksignal HP0/HP1", 0}, {"Blocksignal HP0/HP2", 1},
                                       {"Einfahrsignal HP0/HP1/HP2", 2}, {"Ausfahrsignal HP00/SH1", 3},
                                       {"Sperrsignal Sh0/Sh1", 4}});
                // Type numbers start at 0 and the index passed is one higher, so type 2 selects
                // index 3.
                z->setListIndex(signal->Signaltyp() + 1);
                z->setStyle(1);
            }
            if (clsEigenZelle* z = zelle("Signalart", "Signalart", signal->SignalArt(), Liste)) {
                EigenEintraege(z, {{"Lichtsignal", 0}, {"Flügelsignal", 1}});
                z->setListIndex(signal->SignalArt() + 1);
                z->setStyle(1);
            }
            if (vorsignal)
                EigenEintraege(zelle("Stellung", "Stellung", signal->Stellung(), Liste),
                               {{"Halt erwarten (VR0)", 0}, {"Fahr erwarten (VR1)", 1}});
            else
                EigenEintraege(zelle("Stellung", "Stellung", signal->Stellung(), Liste),
                               {{"Halt (HP0)", 0}, {"Fahr (HP1)", 1}});
            EigenTextstil(zelle("Adresse", "Adresse1", signal->Adresse1()));
            EigenTextstil(zelle("Adresse2", "Adresse2", signal->Adresse2()));
            zelle("Tausche", "Tausche1", signal->Tausche1(), JaNein);
            zelle("Tausche2", "Tausche2", signal->Tausche2(), JaNein);
            StellinterfaceZelle(element);
            if (!vorsignal)
                zelle("Namen", "Signalnummer", signal->Namen());
            EigenTextstil(zelle("Schaltdauer", "Schaltdauer", signal->Schaltdauer()));
            zelle("HV", "H/V-Kombination", signal->HVKombination(), JaNein);
            if (!vorsignal) {
                zelle("Gegensperre", "Gegenrichtungssperre", signal->GgenRiSperre(), JaNein);
                EigenTextstil(zelle("DWeg", "D-Weg Länge", signal->DWeg()));
            }
            fokus();
        }
        KontaktZellen(true, element);
    } else if (typ == 328) {
        gruppe("Textangaben");
        if (clsTextfeld* text = element->Textfeld()) {
            zelle("Text", "Text", text->Caption());
            zelle("TextRahmen", "Rahmen", text->Rahmen(), JaNein);
            zelle("TextFarbe", "Farbe", text->Textfarbe(), Farbe);
            zelle("HintergrundFarbe", "Hintergrund", text->Hintergrundfarbe(), Farbe);
        }
    }
    m_box->Refresh();
}

// Adds or removes the cells of a feedback contact, and for a train number box also adds those of
// its routes. With zeigen false the element may be null, since cells are removed by key; with true
// a null element adds nothing.
void clsEigenEdit::KontaktZellen(bool zeigen, clsElemente* element)
{
    colEigenZellen* zellen = m_box->Cells();
    if (!zeigen) {
        // Removal goes by a fixed list of keys, so a contact cell with a new key has to be entered
        // here too, or it stays behind when the contact is switched off.
        for (const char* key : {"Kontakttyp", "KontaktNummer", "KontaktModul", "KontaktFunctionLO",
                                "KontaktEntscheidLO", "KontaktFunctionRU", "KontaktEntscheidRU", "Rückinterface"})
            zellen->Remove(QString::fromUtf8(key));
        m_box->Refresh();
        return;
    }
    if (!element)
        return;
    const QString kontaktdaten = QStringLiteral("Kontaktdaten");
    m_box->Groups()->Add(kontaktdaten, kontaktdaten);
    const int typ = element->Typ();
    clsKontakt* kontakt = element->Kontakt();
    // Cells added again after they were removed go under their heading,
    // also when the box's heading came after it.
    const auto zelle = [&](const char* key, const char* caption, const QVariant& wert, int vorlage) {
        return zellen->Add(0, QString::fromUtf8(key), QString::fromUtf8(caption), wert, vorlage, kontaktdaten);
    };
    // Without a contact this gives an invalid QVariant, and the cells are added without a value. A
    // commit to one of them then has no effect, as EigenFeldFuer finds no contact record.
    const auto wert = [kontakt](auto lesen) { return kontakt ? QVariant(qint32((kontakt->*lesen)())) : QVariant(); };
    constexpr int Liste = clsEigenZelle::Liste;
    constexpr int Eingabe = clsEigenZelle::Eingabe;
    EigenEintraege(zelle("Kontakttyp", "Kontakttyp", wert(&clsKontakt::KontaktTyp), Liste),
                   {{"Momentkontakt", 0}, {"Kontaktstrecke", 1}});
    zelle("KontaktModul", "Modul", wert(&clsKontakt::Modul), Eingabe);
    zelle("KontaktNummer", "Kontakt", wert(&clsKontakt::KontaktNr), Eingabe);
    RueckinterfaceZelle(element);
    const auto funktion = [&](const char* key, qint32 (clsKontakt::*lesen)() const, bool lo) {
        clsEigenZelle* z = zelle(key, "Zugbeeinflussung", wert(lesen), Liste);
        if (!z)
            return;
        const QString seite = EigenSeite(typ, lo);
        if (!seite.isEmpty())
            z->setCaption(seite);
        EigenFunktionen(z, [](int gruppe) { return gruppe != 2 && gruppe != 3; });
    };
    funktion("KontaktFunctionLO", &clsKontakt::FunktionLO, true);
    funktion("KontaktFunctionRU", &clsKontakt::FunktionRU, false);

    if (clsZugbox* box = element->ZugBox()) {
        // An exit rule with Richtung 1 belongs to the left or upper side, one with 2 to the right
        // or lower side. One rule is enough to mark its side as individual.
        bool individuellLO = false, individuellRU = false;
        for (const clsAusFahrweg* regel : *box->AusFahrwege()) {
            if (!regel)
                continue;
            individuellLO = individuellLO || regel->Richtung() == 1;
            individuellRU = individuellRU || regel->Richtung() == 2;
        }
        // Symbol 114 stands upright and 124 lies flat, which is also why RahmenZeichnen marks
        // three cells down or across. The stored numbers are the same for both; only the captions
        // differ.
        const bool senkrecht = typ == 114;
        if (clsEigenZelle* z = zellen->Add(0, QStringLiteral("ZbÜBereich"), QStringLiteral("Überwachungsbereich"),
                                           qint32(element->UeGrenze()), Liste, kontaktdaten)) {
            if (senkrecht)
                EigenEintraege(z, {{"Zelle, beide Richtungen", 0}, {"Zelle und nach oben", 1},
                                   {"Zelle und nach unten", 2}, {"nur Zelle", 3}});
            else
                EigenEintraege(z, {{"Zelle, beide Richtungen", 0}, {"Zelle und nach links", 1},
                                   {"Zelle und nach rechts", 2}, {"nur Zelle", 3}});
        }
        m_box->Groups()->Add(QStringLiteral("Zugboxdaten (Fahrwege)"), QString());
        EigenFunktionen(zellen->Add(0, QStringLiteral("ZBEinfahrt"), QStringLiteral("Einfahrt"),
                                    qint32(box->Einfahrt()), Liste),
                        [](int gruppe) { return gruppe == 3; });
        const auto ausfahrt = [&](const char* key, const char* oben, const char* links, qint16 wert,
                                  bool individuell) {
            clsEigenZelle* z = zellen->Add(0, QString::fromUtf8(key), QString::fromUtf8(senkrecht ? oben : links),
                                           qint32(wert), Liste);
            if (!z)
                return;
            // The text takes the place of the function number, so the cell becomes a disabled text
            // cell; the number stored in the box is not changed by this.
            if (individuell) {
                // The side leaves by its own exit rules.
                z->setStyle(0);
                z->setValue(QStringLiteral("[individuell]"));
                z->setEnabled(false);
                return;
            }
            EigenFunktionen(z, [](int gruppe) { return gruppe != 1 && gruppe != 3 && gruppe != -1; });
        };
        ausfahrt("ZBAusfahrtLO", "Ausfahrt nach oben", "Ausfahrt nach links", box->AusfahrtLO(), individuellLO);
        ausfahrt("ZBAusfahrtRU", "Ausfahrt nach unten", "Ausfahrt nach rechts", box->AusfahrtRU(), individuellRU);
        EigenEintraege(zellen->Add(0, QStringLiteral("AutoMode"), QStringLiteral("Automtikmodus"),
                                   qint32(box->Automatikmodus()), Liste),
                       {{"Vollautomatik", 0}, {"Teilautomatik", 1}});
    }
    m_box->Refresh();
}

void clsEigenEdit::StellinterfaceZelle(clsElemente* element)
{
    colGeraete* geraete = EigenGeraete();
    // With one device or none there is nothing to choose, so the cell is left out.
    if (!geraete || geraete->Count() <= 1)
        return;
    clsEigenZelle* zelle = nullptr;
    colEigenZellen* zellen = m_box->Cells();
    if (clsSignalinfo* signal = element->Signalinfo())
        zelle = zellen->Add(0, QStringLiteral("Stellinterface"), QStringLiteral("Interface"),
                            qint32(signal->InterfaceNr()), clsEigenZelle::Liste);
    if (clsWeicheninfo* antrieb = element->Weicheninfo1())
        zelle = zellen->Add(0, QStringLiteral("Stellinterface"), QStringLiteral("Interface"),
                            qint32(antrieb->InterfaceNr()), clsEigenZelle::Liste);
    if (!zelle)
        return;
    // Number 0 stands for the default device and is offered first; the other entries carry the
    // device's own Index.
    zelle->ListitemAdd(QStringLiteral("[Standartgerät]"), 0);
    for (const clsGeraet* geraet : *geraete) {
        if (geraet)
            zelle->ListitemAdd(geraet->Bezeichnung(), geraet->Index());
    }
}

// Unlike the switching interface, this list has no entry 0: a contact still at 0 is moved to the
// default device as soon as its cells are shown. Merely selecting an element can therefore change
// its contact.
void clsEigenEdit::RueckinterfaceZelle(clsElemente* element)
{
    colGeraete* geraete = EigenGeraete();
    clsKontakt* kontakt = element->Kontakt();
    if (!geraete || geraete->Count() <= 1 || !kontakt)
        return;
    clsEigenZelle* zelle =
        m_box->Cells()->Add(0, QStringLiteral("Rückinterface"), QStringLiteral("Interface"),
                            qint32(kontakt->InterfaceNr()), clsEigenZelle::Liste, QStringLiteral("Kontaktdaten"));
    if (!zelle)
        return;
    // The devices are remembered through QPointer, as storing a value below runs other code before
    // the loop comes to the next device. wacht guards the cell in the same way.
    QList<QPointer<clsGeraet>> liste;
    for (clsGeraet* geraet : *geraete) {
        if (geraet) {
            zelle->ListitemAdd(geraet->Bezeichnung(), geraet->Index());
            liste << geraet;
        }
    }
    if (kontakt->InterfaceNr() != 0)
        return;
    // A contact without a device takes the default device at once.
    QPointer<clsEigenZelle> wacht = zelle;
    for (const QPointer<clsGeraet>& geraet : liste) {
        if (!geraet || !geraet->Defaultgeraet() || !wacht)
            continue;
        wacht->setValue(geraet->Index());
        // Writes to m_element, not to the element passed in, so the caller must have made it the
        // current one first, as Eintragen does. The field has no redraw step, so the mark is not
        // touched from here.
        Aenderungen(QStringLiteral("Rückinterface"), geraet->Index());
    }
}

// --- the selection mark ---------------------------------------------------------

void clsEigenEdit::RahmenZeichnen()
{
    // A mark on the picture comes off exactly as it was put on, also when
    // the cell size or the symbol's width has changed since.
    if (m_markeGezeigt) {
        m_markeGezeigt = false;
        if (m_markeGleisbild)
            m_markeGleisbild->RahmenUmschaltenPixel(m_marke);
        m_markeGleisbild = nullptr;
        m_marke = QRect();
        return;
    }
    clsElemente* element = m_element;
    clsGleisbild* gleisbild = m_gleisbild;
    if (!element || !gleisbild)
        return;
    // Without a usable cell size, 21 pixels are taken. At that size an element at (4, 2) starts at
    // pixel 84, 42.
    const int c = modVantrel::RasterX > 0 ? modVantrel::RasterX : 21;
    const int x1 = element->x() * c;
    const int y1 = element->y() * c;
    // One cell's mark is 21 pixels square at every cell size.
    int x2 = x1 + 20;
    int y2 = y1 + 20;
    switch (element->Typ()) {
    case 16:
    case 20:
    case 112:
    case 116:
    case 120:
        // The last pixel belongs to the mark, hence the - 1: at 21 pixels per cell and x1 = 84,
        // two cells end at 84 + 42 - 1 = 125 and three at 146.
        x2 = x1 + 2 * c - 1;
        break;
    case 124:
        x2 = x1 + 3 * c - 1;
        break;
    case 18:
    case 19:
    case 104:
    case 105:
    case 106:
        y2 = y1 + 2 * c - 1;
        break;
    case 114:
        y2 = y1 + 3 * c - 1;
        break;
    case 332:
        // A station is as wide as its Laenge: 5 cells of 21 pixels from 84 end at 188. Without a
        // station record the mark stays one cell wide.
        if (const clsBahnhof* bahnhof = element->Bahnhof())
            x2 = x1 + bahnhof->Laenge() * c - 1;
        break;
    default:
        break;
    }
    // A QRect built from two corners includes both, so 84 to 104 is 21 pixels wide. Rectangle and
    // diagram are stored because the next call must undo exactly this drawing, even if the
    // selection has moved on by then.
    m_marke = QRect(QPoint(x1, y1), QPoint(x2, y2));
    m_markeGleisbild = gleisbild;
    m_markeGezeigt = true;
    gleisbild->RahmenUmschaltenPixel(m_marke);
}
