/*
 * Drives the locomotives of one active train together and mirrors the train list into a window
 * that may be missing at any time. Zugeintragen resolves a key to a train; setAktiverZug and
 * setLok then move the signal connections over, so the number label, speed step and function
 * indicator follow whichever train and leading locomotive are current. Changes in the train list
 * arrive through Zugliste as codes 1 to 4 (added, removed, changed, moved), and ListeNeu rebuilds
 * everything after a reload. The window pointer is fetched through Fenster(), and most work on the
 * active train goes on without a window.
 */
#include "trains/clsZugsteuerung.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "automation/clsZugbox.h"
#include "comm/clsSenden.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/clsLoksteuerung.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colZuege.h"

namespace {
clsZugsteuerung::FensterFabrik& ZugsteuerungFensterfabrik()
{
    // One maker serves all throttles. Being a function-local static it is built on first use, so
    // installing it does not depend on the initialisation order of other statics; until then it is
    // an empty std::function, which tests false.
    static clsZugsteuerung::FensterFabrik fabrik;
    return fabrik;
}
}

clsZugsteuerung::clsZugsteuerung(QObject* parent) : QObject(parent) {}

clsZugsteuerung::~clsZugsteuerung()
{
    // The window disposes of itself and may outlive this object, so it is cut off from the
    // throttle before it is unloaded. Clearing both pointers first makes Fenster() report none
    // while that runs.
    if (clsZugsteuerungAnzeige* fenster = Fenster()) {
        m_form = nullptr;
        m_formObjekt = nullptr;
        fenster->setParentClass(nullptr);
        fenster->Entladen();
    }
}

void clsZugsteuerung::setFensterFabrik(FensterFabrik fabrik)
{
    ZugsteuerungFensterfabrik() = std::move(fabrik);
}

void clsZugsteuerung::setParentClass(clsZugverwaltung* verwaltung)
{
    // Dropping the old connection first keeps a repeated call from handling each list change
    // twice. With nullptr the throttle ends up connected to no manager.
    disconnect(m_listeVerbindung);
    m_pClass = verwaltung;
    if (verwaltung)
        m_listeVerbindung = connect(verwaltung, &clsZugverwaltung::Zugliste, this,
                                    [this](qint32 code, const QString& key) { Zugliste(code, key); });
}

clsZugsteuerungAnzeige* clsZugsteuerung::Fenster() const
{
    // m_form is a raw pointer and does not notice when the window is destroyed; m_formObjekt
    // guards the same object and turns null then. A window that is not a QObject therefore counts
    // as none.
    return m_formObjekt ? m_form : nullptr;
}

clsZug* clsZugsteuerung::AktiverZug() const
{
    return m_aktiverZug.data();
}

clsLok* clsZugsteuerung::Lok() const
{
    return m_lok.data();
}

void clsZugsteuerung::setAktiverZug(clsZug* zug)
{
    // Only the active train may update the number label, so the previous train's connection goes
    // before the new one is made.
    disconnect(m_zugVerbindung);
    m_aktiverZug = zug;
    if (zug)
        m_zugVerbindung = connect(zug, &clsZug::Nummernwechsel, this, [this] { ZugnummerAnzeigen(); });
}

void clsZugsteuerung::setLok(clsLok* lok)
{
    for (const QMetaObject::Connection& v : std::as_const(m_lokVerbindungen))
        disconnect(v);
    // The list must be emptied along with the disconnects, or dead connections would pile up with
    // every change of locomotive.
    m_lokVerbindungen.clear();
    m_lok = lok;
    if (!lok)
        return;
    m_lokVerbindungen << connect(lok, &clsLok::Geschwindigkeit, this, [this](qint16 soll, qint16) {
        // The window is looked up at each signal instead of being captured, because it can close
        // and reopen while the same locomotive stays connected.
        if (clsZugsteuerungAnzeige* fenster = Fenster())
            fenster->setFahrstufe(soll);
    });
    m_lokVerbindungen << connect(lok, &clsLok::StatusFunktion, this, [this](bool an) {
        if (clsZugsteuerungAnzeige* fenster = Fenster())
            fenster->setFunktion(an);
    });
}

QStringList clsZugsteuerung::Loknummern(clsZug* zug)
{
    // A locomotive without running number shows its address, a place whose
    // locomotive is not loaded the key it keeps.
    QStringList loks;
    // Places count from 1, and the window has four locomotive columns, so a fifth place is not
    // listed. A null train gives an empty list.
    for (int i = 1; zug && i <= 4 && i <= zug->ZugLoks()->Count(); ++i) {
        const clsZugLok* platz = zug->ZugLoks()->Item(i);
        const clsLok* lok = platz->Lok();
        loks << (lok ? lok->Anzeigename() : platz->Key());
    }
    return loks;
}

QString clsZugsteuerung::Blockname(const clsZug* zug)
{
    // A box without name is named by its place in its diagram.
    const clsZugbox* box = zug ? zug->ZugBox() : nullptr;
    if (!box)
        return QString();
    return box->PClass() ? modVantrel::ElementOrt(box->PClass()) : box->Namen();
}

void clsZugsteuerung::FahrpultAufbauen()
{
    const FensterFabrik& fabrik = ZugsteuerungFensterfabrik();
    clsZugsteuerungAnzeige* fenster = fabrik ? fabrik() : nullptr;
    if (!fenster)
        return;
    m_form = fenster;
    // Both members must be set before the calls below: Fenster() relies on this cast, and Zeigen
    // may already lead back into the throttle.
    m_formObjekt = dynamic_cast<QObject*>(fenster);
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsSettings* einstellungen = anwendung ? anwendung->Settings() : nullptr;
    // Without settings the window goes to 1000, 1000 twips; otherwise to the place HideFahrpult
    // stored.
    fenster->Platzieren(einstellungen ? einstellungen->ZugVWX() : 1000, einstellungen ? einstellungen->ZugVWY() : 1000);
    fenster->setParentClass(this);
    ZeilenAufbauen(fenster);
    fenster->Zeigen();
    // Fenster() is asked again because the window may have gone while it was being shown.
    if (Fenster() && fenster->Zeilen() > 0)
        fenster->ZeileWaehlen(fenster->ZeilenKey(0));
}

void clsZugsteuerung::ZeilenAufbauen(clsZugsteuerungAnzeige* fenster)
{
    if (colZuege* zuege = m_pClass ? m_pClass->Zuege() : nullptr) {
        for (const QPointer<clsZug>& zug : zuege->Schnappschuss())
            if (zug)
                fenster->ZeileHinzu(zug->Key(), zug->Zugnummer(), Blockname(zug), Loknummern(zug));
    }
}

void clsZugsteuerung::ListeNeu()
{
    colZuege* zuege = m_pClass ? m_pClass->Zuege() : nullptr;
    // Looked up by key, not by m_aktiverZug: after a reload the same key can belong to a new train
    // object.
    clsZug* aktiv = zuege && !m_zugkey.isEmpty() ? zuege->Item(m_zugkey) : nullptr;
    clsZugsteuerungAnzeige* fenster = Fenster();
    if (fenster) {
        while (fenster->Zeilen() > 0)
            fenster->ZeileEntfernen(fenster->ZeilenKey(0));
        ZeilenAufbauen(fenster);
        fenster->setSteuerungSichtbar(fenster->Zeilen() > 0);
        // The remembered train is gone, so the first row takes over. With no rows left the code
        // runs on to the end, where active train, key and locomotive are all cleared.
        if (!aktiv && fenster->Zeilen() > 0) {
            Zugeintragen(fenster->ZeilenKey(0));
            return;
        }
    }
    if (aktiv && fenster) {
        Zugeintragen(aktiv->Key());
        return;
    }
    // Without window nothing opens: the train and its leading locomotive
    // are taken again.
    setAktiverZug(aktiv);
    if (!aktiv)
        m_zugkey.clear();
    LoksAnzeigen();
}

void clsZugsteuerung::Zugeintragen(const QString& zugKey)
{
    colZuege* zuege = m_pClass ? m_pClass->Zuege() : nullptr;
    m_zugkey = zugKey;
    if (!Fenster())
        FahrpultAufbauen();
    if (zugKey.isEmpty()) {
        if (clsZugsteuerungAnzeige* fenster = Fenster()) {
            if (fenster->Zeilen() > 0) {
                // The call repeats itself once with a real key: the selected row's, or the first
                // row's when nothing is selected. An empty list ends here.
                QString key = fenster->GewaehlteZeile();
                Zugeintragen(key.isEmpty() ? fenster->ZeilenKey(0) : key);
            }
            return;
        }
        // Without window: the first train, as the list would select it.
        clsZug* erster = zuege ? zuege->Item(1) : nullptr;
        if (!erster)
            return;
        m_zugkey = erster->Key();
    }
    // A key that names no train leaves none active, yet m_zugkey keeps it, so ListeNeu can find
    // the train should it appear later.
    setAktiverZug(zuege ? zuege->Item(m_zugkey) : nullptr);
    ZugnummerAnzeigen();
    LoksAnzeigen();
    if (clsZugsteuerungAnzeige* fenster = Fenster(); fenster && m_aktiverZug)
        fenster->ZeileWaehlen(m_aktiverZug->Key());
}

void clsZugsteuerung::LoksAnzeigen()
{
    clsZug* zug = m_aktiverZug.data();
    const int n = zug ? zug->ZugLoks()->Count() : 0;
    // Set before the window check, so the leading locomotive is also right without a window.
    setLok(zug ? zug->ZugLoks()->FuehrendeLok() : nullptr);
    clsZugsteuerungAnzeige* fenster = Fenster();
    if (!fenster)
        return;
    int maximum = 0;
    int wert = 0;
    if (n >= 3) {
        // Two slots show two neighbouring places, so the chooser needs n - 2 steps beyond 0. With
        // 4 locomotives it runs from 0 to 2, and value 2 shows places 3 and 4. The old choice is
        // clamped in case the train got shorter.
        maximum = n - 2;
        wert = qBound(0, fenster->Lokwahl(), maximum);
    }
    fenster->setLokwahl(n >= 3, maximum, wert);
    for (int s = 0; s < 2; ++s) {
        // A place whose locomotive is not loaded gives null, and its slot is hidden just like one
        // beyond the train's end.
        const clsLok* lok = s < n ? zug->ZugLoks()->Lok(s + 1 + wert) : nullptr;
        if (lok)
            fenster->setSlot(s, true, lok->Loknummer(), lok->BildPfad());
        else
            fenster->setSlot(s, false, QString(), QString());
    }
    if (m_lok) {
        fenster->setFahrstufe(m_lok->SollSpeed());
        fenster->setFunktion(m_lok->Funktion());
    }
}

void clsZugsteuerung::ZugnummerAnzeigen()
{
    clsZugsteuerungAnzeige* fenster = Fenster();
    const clsZug* zug = m_aktiverZug.data();
    if (!fenster || !zug || !zug->Typ())
        return;
    const qint32 grund = clsZugTyp::Farbwert(zug->Typ()->Hintergrundfarbe());
    const qint32 schrift = clsZugTyp::Farbwert(zug->Typ()->Textfarbe());
    // A negative value for either colour leaves both the label and the row text as they were.
    if (grund < 0 || schrift < 0)
        return;
    fenster->setZugnummer(zug->Zugnummer(), grund, schrift);
    fenster->setZeilentext(zug->Key(), zug->Zugnummer());
}

void clsZugsteuerung::Zugliste(qint32 code, const QString& zugKey)
{
    // DeleteZug removes the train before it announces code 2, so the guarded pointer may be null
    // already; the remembered key then still tells that it was the active one.
    const bool aktiv = m_aktiverZug ? m_aktiverZug->Key() == zugKey : m_zugkey == zugKey;
    if (code == 2 && aktiv) {
        // The train is gone: the throttle lets go of it and drives nothing.
        setAktiverZug(nullptr);
        m_zugkey.clear();
        LoksAnzeigen();
    }
    clsZugsteuerungAnzeige* fenster = Fenster();
    // The active train may have lost or changed its locomotives: slots and
    // leading locomotive follow it.
    if (code == 3 && aktiv && m_aktiverZug)
        LoksAnzeigen();
    if (!fenster)
        return;
    clsZug* zug = m_pClass && m_pClass->Zuege() ? m_pClass->Zuege()->Item(zugKey) : nullptr;
    switch (code) {
    case 1:
        if (!zug)
            return;
        fenster->setSteuerungSichtbar(true);
        // The block cell starts empty; code 4 fills it when the train moves.
        fenster->ZeileHinzu(zug->Key(), zug->Zugnummer(), QString(), Loknummern(zug));
        zug->NummerAendern(zug->Nummer(), nullptr);
        break;
    case 2: {
        if (fenster->GewaehlteZeile() == zugKey) {
            const int zeilen = fenster->Zeilen();
            int platz = 0;
            while (platz < zeilen && fenster->ZeilenKey(platz) != zugKey)
                ++platz;
            if (zeilen <= 1) {
                fenster->setSteuerungSichtbar(false);
            } else {
                // The row above takes over, or the one below when the first row goes: of A, B, C,
                // removing B selects A and removing A selects B. This happens while the old row
                // still exists, since its place determines the neighbour.
                const QString nachbar = fenster->ZeilenKey(platz == 0 ? 1 : platz - 1);
                fenster->ZeileWaehlen(nachbar);
                Zugeintragen(nachbar);
            }
        }
        // Zugeintragen above may have run window code, so the window is checked once more before
        // its row is removed.
        if (Fenster())
            fenster->ZeileEntfernen(zugKey);
        break;
    }
    case 3:
        if (!zug)
            return;
        fenster->setZeilentext(zug->Key(), zug->Zugnummer());
        fenster->setLoks(zug->Key(), Loknummern(zug));
        zug->NummerAendern(zug->Nummer(), nullptr);
        break;
    case 4:
        if (zug)
            fenster->setBlock(zug->Key(), Blockname(zug));
        break;
    default:
        break;
    }
}

void clsZugsteuerung::HideFahrpult()
{
    clsZugsteuerungAnzeige* fenster = Fenster();
    m_form = nullptr;
    m_formObjekt = nullptr;
    if (!fenster)
        return;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (clsSettings* einstellungen = anwendung ? anwendung->Settings() : nullptr) {
        float links = 0;
        float oben = 0;
        // The place has to be read before Entladen, after which the window may no longer be used.
        fenster->Position(links, oben);
        einstellungen->setZugVWX(links);
        einstellungen->setZugVWY(oben);
    }
    fenster->setParentClass(nullptr);
    fenster->Entladen();
}

void clsZugsteuerung::ZugSteuern(const QString& befehl, qint16 wert)
{
    if (!m_aktiverZug)
        return;
    // Worked out once before the loop, so all locomotives get the same state even if the leading
    // one changes on the way: leading on and second off gives off for both. Without a loaded
    // locomotive it is false.
    const bool funktion = m_lok ? !m_lok->Funktion() : false;
    clsSenden* senden = modVantrel::Senden();
    clsLoksteuerung* register_ = senden ? senden->LokSteuerung() : nullptr;
    for (const QPointer<clsLok>& lok : m_aktiverZug->ZugLoks()->Loks()) {
        if (!lok)
            continue;
        if (befehl == QStringLiteral("Speed")) {
            // The user drives the train from here.
            lok->setProgrammFahrt(false);
            // Comes after the program flag is cleared, so the step is already set as a hand-driven
            // one. ZugGeschwindigkeit sets that flag again when the program takes over.
            lok->setSollSpeed(wert);
        } else if (befehl == QStringLiteral("Funktion")) {
            // The command carries the locomotive's whole state, so actual speed, direction and F1
            // to F4 are passed on as they are and only the main function changes.
            if (register_)
                register_->Steuern(lok->Adresse(), lok->IstSpeed(), lok->Richtung(), funktion, lok->F1(), lok->F2(),
                                   lok->F3(), lok->F4(), false);
        } else if (befehl == QStringLiteral("Nothalt")) {
            lok->Nothalt();
        } else if (befehl == QStringLiteral("Umschalten")) {
            lok->setSollRichtungWechseln(true);
        } else {
            // The text is the same for each locomotive, so an unknown command can stop at the
            // first one.
            return;
        }
    }
}

void clsZugsteuerung::LokfahrpultZeigen(qint16 position)
{
    // Null when no train is active or the place has no loaded locomotive; then no throttle opens.
    clsLok* lok = m_aktiverZug ? m_aktiverZug->ZugLoks()->Lok(position) : nullptr;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (lok && anwendung && anwendung->Lokomotiven())
        anwendung->Lokomotiven()->LokSteuern(lok->Key());
}
