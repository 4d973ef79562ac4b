/*
 * Turns clicks on turnouts and typed addresses into steps of the macro in work, and mirrors each
 * step as a row in the window, a marker on the diagram and a shown turnout position. Changes to
 * the window's list pass through SchrittAnzeigen, so list, markers and macro stay in step. Shown
 * positions are logged in m_gezeigt as they are set, which lets closing undo them without reading
 * the macro. The window may vanish at any time, so each use asks Fenster() first and the macro
 * work goes on without it. On closing, markers must be unloaded while the macro is still held
 * here.
 */
#include "interlocking/clsMakroEditor.h"

#include "app/clsDialoge.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colGleisbilder.h"
#include "interlocking/clsMakro.h"
#include "interlocking/clsMakroEditorAnzeige.h"
#include "interlocking/clsMakros.h"
#include "interlocking/clsSchritt.h"
#include "interlocking/colMSchritte.h"

#include <QRect>

namespace {
// Every step marker is this wide and high, at every cell size.
constexpr int Markengroesse = 23;
}

clsMakroEditor::clsMakroEditor(clsMakros* manager, QObject* parent) : QObject(parent), m_manager(manager)
{
    m_fenster = clsMakros::EditorFenster(this);
    // The window interface is no QObject itself, so its QObject side is watched instead: the
    // QPointer turns null when the window is destroyed, and Fenster() then stops giving out
    // m_fenster. A window that is not a QObject would count as none from the start.
    m_fensterObjekt = dynamic_cast<QObject*>(m_fenster);
}

clsMakroEditor::~clsMakroEditor()
{
    Entladen();
}

clsMakroEditorAnzeige* clsMakroEditor::Fenster() const
{
    return m_fensterObjekt ? m_fenster : nullptr;
}

void clsMakroEditor::setcMakro(std::unique_ptr<clsMakro> makro)
{
    // A macro held before is destroyed here; null just leaves the editor empty, and clicks are
    // then ignored.
    m_makro = std::move(makro);
    if (!m_makro)
        return;
    if (clsMakroEditorAnzeige* fenster = Fenster())
        fenster->setTexte(m_makro->Namen(), m_makro->Beschreibung());
    for (const QPointer<clsSchritt>& schritt : m_makro->MSchritte()->Schnappschuss()) {
        if (schritt)
            SchrittAnzeigen(schritt, Hinzu);
    }
}

std::unique_ptr<clsMakro> clsMakroEditor::MakroNehmen()
{
    // Leaves m_makro null, after which MarkenEntladen finds no steps, so the markers have to be
    // unloaded before the macro is taken.
    return std::move(m_makro);
}

void clsMakroEditor::setNamen(const QString& text)
{
    if (m_makro)
        m_makro->setNamen(text);
}

void clsMakroEditor::setBeschreibung(const QString& text)
{
    if (m_makro)
        m_makro->setBeschreibung(text);
}

qint16 clsMakroEditor::ElementStellung(const clsElemente* element)
{
    // The second drive has the last word: it gives 2 whatever the first one shows, the first alone
    // gives -1, neither gives 0. The value 1 never comes from here.
    qint16 stellung = element->Weicheninfo1() && element->Weicheninfo1()->Stellung() ? -1 : 0;
    if (element->Weicheninfo2() && element->Weicheninfo2()->Stellung())
        stellung = 2;
    return stellung;
}

void clsMakroEditor::Schritt(clsGleisbild* gleisbild, clsElemente* element, bool geschaltet)
{
    if (!m_makro || !gleisbild || !element)
        return;
    // Diagram 5, x 12 and y 7 give "S5012007". The same cell yields the same key each time, which
    // is how a later click finds the step already recorded.
    const QString key = QStringLiteral("S%1%2%3")
                            .arg(gleisbild->IDNummer())
                            .arg(element->x(), 3, 10, QLatin1Char('0'))
                            .arg(element->y(), 3, 10, QLatin1Char('0'));
    if (geschaltet) {
        // The turnout was switched for real: what it shows now is where it
        // lies, nothing to put back.
        GezeigteVergessen(element);
        clsSchritt* schritt = m_makro->MSchritte()->Item(key);
        if (!schritt)
            return;
        schritt->setStellung(ElementStellung(element));
        SchrittAnzeigen(schritt, Auffrischen);
        return;
    }
    // Only an element of a type below 24 whose first drive has an address above 0 can become a
    // step; a click on anything else changes nothing.
    if (element->Typ() >= 24 || !element->Weicheninfo1() || element->Weicheninfo1()->Adresse() <= 0)
        return;
    // A second click on a recorded turnout takes its step out again. The position shown for it
    // stays in m_gezeigt and is put back only by StellungenZurueck.
    if (clsSchritt* schritt = m_makro->MSchritte()->Item(key)) {
        SchrittAnzeigen(schritt, Entfernen);
        m_makro->MSchritte()->Remove(key);
        return;
    }
    clsSchritt* schritt = m_makro->MSchritte()->Add(key, gleisbild, element, 0, 0, false);
    if (!schritt)
        return;
    // The step takes the position the diagram shows at the click; the 0 passed to Add is only a
    // placeholder until this line.
    schritt->setStellung(ElementStellung(element));
    SchrittAnzeigen(schritt, Hinzu);
}

void clsMakroEditor::SchrittLoeschen()
{
    clsMakroEditorAnzeige* fenster = Fenster();
    if (!m_makro || !fenster)
        return;
    if (clsSchritt* schritt = m_makro->MSchritte()->Item(fenster->GewaehlterKey()))
        SchrittAnzeigen(schritt, Loeschen);
}

void clsMakroEditor::NeuerHandschritt()
{
    clsMakroEditorAnzeige* fenster = Fenster();
    QString adresse;
    bool abzweigen = false;
    if (fenster && fenster->Handschritt(adresse, abzweigen))
        Handschritt(adresse, abzweigen);
}

bool clsMakroEditor::Handschritt(const QString& adresse, bool abzweigen)
{
    qint16 wert = 0;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsGleisbild* system = anwendung ? anwendung->Gleisbilder()->Item(QStringLiteral("System")) : nullptr;
    if (!m_makro || !system || !Adresswert(adresse, wert))
        return false;
    // Two steps entered within one second would get the same key: the
    // next free number is taken.
    colMSchritte* schritte = m_makro->MSchritte();
    const qint32 nummer = modVantrel::ZeitNummerFrei(
        [schritte](qint32 n) { return schritte->Exists(QStringLiteral("S") + QString::number(n)); });
    // The step belongs to the diagram "System" and has no element. It needs a diagram because
    // clsMakro::Ausfuehren passes over steps without one.
    clsSchritt* schritt =
        schritte->Add(QStringLiteral("S") + QString::number(nummer), system, nullptr, abzweigen ? -1 : 0, wert, false);
    if (!schritt)
        return false;
    SchrittAnzeigen(schritt, Hinzu);
    return true;
}

// Hinzu and Auffrischen run on to the position text at the end, Auffrischen doing nothing else;
// the two removing actions return early. Entfernen leaves the step in the macro for the caller to
// remove, while Loeschen removes it itself.
void clsMakroEditor::SchrittAnzeigen(clsSchritt* schritt, Aktion aktion)
{
    clsMakroEditorAnzeige* fenster = Fenster();
    const QString key = schritt->Key();
    switch (aktion) {
    case Entfernen:
        if (fenster)
            fenster->ZeileEntfernen(key);
        MarkeEntladen(schritt);
        return;
    case Loeschen:
        if (fenster)
            fenster->ZeileEntfernen(key);
        // The marker goes first, since its number and diagram are read from the step that the next
        // line drops from the macro.
        MarkeEntladen(schritt);
        m_makro->MSchritte()->Remove(key);
        return;
    case Hinzu:
        if (schritt->Adressschritt()) {
            if (fenster)
                fenster->ZeileHinzu(key, QStringLiteral("System"), QStringLiteral("Adr"),
                                    QString::number(schritt->Adresse()));
            break;
        }
        if (!schritt->Gleisbild()) {
            if (fenster)
                fenster->ZeileHinzu(key, QStringLiteral("Unbekanntes Gleisbild"), QString(), QString());
            return;
        }
        if (clsElemente* element = schritt->LebendesElement()) {
            if (fenster)
                fenster->ZeileHinzu(key, schritt->Gleisbild()->Caption(), QString::number(element->x()),
                                    QString::number(element->y()));
            schritt->setMarkierungsID(MarkeLaden(schritt->Gleisbild(), element));
            clsWeicheninfo* eins = element->Weicheninfo1();
            clsWeicheninfo* zwei = element->Weicheninfo2();
            if (eins && !zwei) {
                StellungZeigen(eins, schritt->Stellung() != 0);
            } else if (eins && zwei) {
                // The drive that is to lie straight is set before the other is thrown, so these
                // calls don't show both branches at once on the way.
                if (schritt->Stellung() == -1) {
                    StellungZeigen(zwei, false);
                    StellungZeigen(eins, true);
                } else if (schritt->Stellung() == 2) {
                    StellungZeigen(eins, false);
                    StellungZeigen(zwei, true);
                } else if (schritt->Stellung() == 0) {
                    StellungZeigen(eins, false);
                    StellungZeigen(zwei, false);
                }
            }
        } else if (fenster) {
            // The cell holds no element now: its place from the key.
            const QString e = schritt->ElementKey();
            // Characters 1 to 3 of the element key are X and 4 to 6 are Y: "012007" after the
            // first character gives 12 and 7, toInt dropping the zeros.
            fenster->ZeileHinzu(key, schritt->Gleisbild()->Caption(), QString::number(e.mid(1, 3).toInt()),
                                QString::number(e.mid(4, 3).toInt()));
        }
        break;
    case Auffrischen:
        break;
    }
    const QString text = Stellungstext(schritt->Stellung());
    if (fenster)
        fenster->ZeileStellung(key, text);
}

qint32 clsMakroEditor::MarkeLaden(clsGleisbild* gleisbild, clsElemente* element)
{
    // Numbers start at 1 and are not reused by this editor, so 0 can mean "no marker". One is used
    // up even when the diagram has no window and nothing is drawn.
    const qint32 index = ++m_marken;
    if (clsGleisbildAnzeige* anzeige = gleisbild->FormVorhanden()) {
        const int raster = modVantrel::RasterX > 0 ? modVantrel::RasterX : 21;
        // The marker starts one pixel left of and above the cell. With a raster of 21, cell 3, 2
        // begins at 63, 42 and its marker at 62, 41; 23 pixels then overlap the cell by one on
        // every side.
        anzeige->SchrittmarkeLaden(qint16(index), QRect(element->x() * raster - 1, element->y() * raster - 1,
                                                        Markengroesse, Markengroesse));
    }
    return index;
}

void clsMakroEditor::MarkeEntladen(clsSchritt* schritt)
{
    if (schritt->MarkierungsID() <= 0)
        return;
    if (clsGleisbild* gleisbild = schritt->Gleisbild()) {
        if (clsGleisbildAnzeige* anzeige = gleisbild->FormVorhanden())
            anzeige->SchrittmarkeEntladen(qint16(schritt->MarkierungsID()));
    }
    // With the number back at 0, a second unloading of the same step does nothing.
    schritt->setMarkierungsID(0);
}

void clsMakroEditor::StellungZeigen(clsWeicheninfo* weiche, bool stellung)
{
    bool bekannt = false;
    for (Gezeigt& g : m_gezeigt) {
        if (g.weiche == weiche) {
            g.gezeigt = stellung;
            bekannt = true;
        }
    }
    // The position replaced is noted only the first time and before setStellung overwrites it;
    // later calls change just g.gezeigt. A drive lying straight, shown thrown and then straight
    // again, still has straight as the position to go back to.
    if (!bekannt)
        m_gezeigt.append(Gezeigt{weiche, weiche->Stellung(), stellung});
    weiche->setStellung(stellung);
}

void clsMakroEditor::GezeigteVergessen(clsElemente* element)
{
    // Drops the entries of both drives of the element, and along the way those whose drive no
    // longer exists.
    m_gezeigt.removeIf([element](const Gezeigt& g) { return !g.weiche || g.weiche->PClass() == element; });
}

void clsMakroEditor::StellungenZurueck()
{
    // Backwards, so a drive shown twice ends where it was at first. A
    // drive that shows something else now was switched or reported since.
    const QList<Gezeigt> liste = m_gezeigt;
    // Emptied before anything is put back, so a further call finds nothing left to undo.
    m_gezeigt.clear();
    for (auto it = liste.crbegin(); it != liste.crend(); ++it) {
        if (it->weiche && it->weiche->Stellung() == it->gezeigt)
            it->weiche->setStellung(it->vorher);
    }
}

void clsMakroEditor::MarkenEntladen()
{
    if (!m_makro)
        return;
    for (const QPointer<clsSchritt>& schritt : m_makro->MSchritte()->Schnappschuss()) {
        if (schritt && !schritt->Adressschritt())
            MarkeEntladen(schritt);
    }
}

void clsMakroEditor::OK()
{
    // Set before HideEditor, which reads it to decide whether the macro is taken over. Nothing may
    // follow that call, as the manager closes this editor in it.
    m_bestaetigt = true;
    if (m_manager)
        m_manager->HideEditor();
}

void clsMakroEditor::Abbrechen()
{
    m_bestaetigt = false;
    if (m_manager)
        m_manager->HideEditor();
}

void clsMakroEditor::Geschlossen()
{
    // The window is gone already.
    m_fenster = nullptr;
    m_fensterObjekt = nullptr;
    m_bestaetigt = false;
    // Asks for closing only while the manager still holds this editor, so a late report from a
    // window cannot close a different one.
    if (m_manager && m_manager->Editor() == this)
        m_manager->HideEditor();
}

void clsMakroEditor::Verbergen()
{
    if (clsMakroEditorAnzeige* fenster = Fenster())
        fenster->Verbergen();
}

void clsMakroEditor::Entladen()
{
    if (clsMakroEditorAnzeige* fenster = Fenster()) {
        // Both pointers are cleared before the window is told to close; a call of Entladen from
        // then on, such as the destructor's, finds no window and does not close it twice.
        m_fenster = nullptr;
        m_fensterObjekt = nullptr;
        fenster->Entladen();
    }
}

bool clsMakroEditor::Adresswert(const QString& text, qint16& adresse)
{
    // Reads blanks, one sign, then digits, and ignores whatever follows: " 12a" gives 12, "3.7"
    // gives 3, while "-" or "a5" has no digits in place and fails. On failure adresse keeps its
    // old value.
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const int anfang = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    const int ziffern = i;
    while (i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'))
        ++i;
    if (i == ziffern)
        return false;
    bool ok = false;
    const qlonglong wert = text.mid(anfang, i - anfang).toLongLong(&ok);
    // ok is false for a number too long even for 64 bits; the range test then keeps the cast to
    // qint16 from changing the value, so 32768 is refused rather than wrapped.
    if (!ok || wert == 0 || wert < -32768 || wert > 32767)
        return false;
    adresse = qint16(wert);
    return true;
}

QString clsMakroEditor::Stellungstext(qint16 stellung)
{
    switch (stellung) {
    case -1:
        return QStringLiteral("Abzweigen");
    case 0:
        return QStringLiteral("Gerade");
    case 1:
        return QStringLiteral("Rechts");
    case 2:
        return QStringLiteral("Links");
    default:
        return QString();
    }
}
