/*
 * Ties a diagram element to a feedback number and acts on the train that passes it. Every change
 * of module, input or device takes the contact off the registry under the old values and enters it
 * under the new ones. A route sets direction, expected train and line clear beforehand; Ausloesen
 * then picks the function, lets ZugBeeinflussen turn it into speed commands, and releases the
 * route if the contact is marked for that. Commands may run the event loop, so both methods watch
 * through a QPointer whether the contact still exists.
 */
#include "automation/clsKontakt.h"


#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "automation/clsEBaum.h"
#include "automation/clsEntscheiden.h"
#include "automation/clsRueckmeldung.h"
#include "automation/clsZugbox.h"
#include "automation/colEBaeume.h"
#include "automation/colRueckmeldungen.h"
#include "comm/clsRueckmelden.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsSymbol.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "stations/clsBahnhof.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"

#include <algorithm>
#include <initializer_list>

clsKontakt::clsKontakt(QObject* parent) : QObject(parent)
{
    clsElemente::GleisGeaendert();
}

clsKontakt::~clsKontakt()
{
    clsElemente::GleisGeaendert();
    RueckmelderAustragen();
    // A route that registered the contact must not keep a registration
    // that fires nothing: the element could get a new contact, and the
    // route's registration under the element's key would stand in its way.
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung || !anwendung->Senden())
        return;
    colRueckmeldungen* liste = anwendung->Senden()->Rueckmeldungen();
    // Remove is called inside the loop, so the walk goes over a snapshot instead of the list
    // itself; an entry deleted meanwhile reads as null and is passed over.
    for (const QPointer<clsRueckmeldung>& r : liste->Schnappschuss()) {
        if (r && r->Kontakt() == this)
            liste->Remove(r->Key());
    }
}

clsElemente* clsKontakt::PClass() const
{
    return m_pclass.data();
}

// Stores the element and registers nothing. The registration needs the element, so an address set
// before it is entered only by a later RueckmelderEintragen or address change.
void clsKontakt::setPClass(clsElemente* element)
{
    m_pclass = element;
}

qint16 clsKontakt::Rueckmeldenummer() const
{
    // Input 0 is none, on any module: the contact is not assigned.
    if (m_kontaktNr < 1)
        return 0;
    // Module 3, input 5 gives 16 * 2 + 5 = 37. Module 1 gives 0 and module 0 gives -16, so both
    // leave the input number as it is.
    const int produkt = 16 * (int(m_modul) - 1);
    const int nummer = produkt > 0 ? m_kontaktNr + produkt : m_kontaktNr;
    // The bound keeps a large module from wrapping in the cast: module 2049, input 1 would be
    // 32769 and becomes 32767.
    return qint16(qBound(-32768, nummer, 32767));
}

void clsKontakt::setModul(qint16 modul)
{
    // Taken off before the field changes: the number is worked out from the fields at each call,
    // so afterwards the old registration could no longer be named.
    RueckmelderAustragen();
    m_modul = modul;
    RueckmelderEintragen();
    clsElemente::GleisGeaendert();
}

void clsKontakt::setKontaktNr(qint16 nummer)
{
    RueckmelderAustragen();
    m_kontaktNr = nummer;
    RueckmelderEintragen();
    clsElemente::GleisGeaendert();
}

void clsKontakt::setKontaktTyp(qint16 typ)
{
    m_kontaktTyp = typ;
    clsElemente::GleisGeaendert();
}

void clsKontakt::setInterfaceNr(qint16 nummer)
{
    // The device is part of the registration although it is not part of the number, so it moves in
    // the same order: off, change, on.
    RueckmelderAustragen();
    m_interfaceNr = nummer;
    RueckmelderEintragen();
}

void clsKontakt::RueckmelderEintragen()
{
    qint16 nummer = Rueckmeldenummer();
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (nummer < 1 || !m_pclass || !anwendung || !anwendung->Senden() || !anwendung->Senden()->Rueckmelder())
        return;
    anwendung->Senden()->Rueckmelder()->Eintragen(nummer, m_pclass, m_interfaceNr);
}

void clsKontakt::RueckmelderAustragen()
{
    qint16 nummer = Rueckmeldenummer();
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (nummer < 1 || !m_pclass || !anwendung || !anwendung->Senden() || !anwendung->Senden()->Rueckmelder())
        return;
    anwendung->Senden()->Rueckmelder()->Austragen(nummer, m_pclass, m_interfaceNr);
}

void clsKontakt::Speichern(clsDateiSchreiber& datei) const
{
    // Laden reads the fields in this same order. The last two stand at the end because files
    // before "Version 1.1" lack them.
    datei.Schreiben(m_modul, m_kontaktNr, m_kontaktTyp, m_funktionLO, m_entscheidLO, m_funktionRU, m_entscheidRU,
                    m_rangierfunktion, m_interfaceNr, m_speedLO, m_speedRU, m_automatikmodus, m_frei);
}

bool clsKontakt::Laden(clsDateiLeser& datei, const QString& version)
{
    // The line is noted before the first field is read, so that ZeilePruefen can compare against
    // the start of the record.
    const int zeile = datei.Zeile();
    datei.Satz(m_modul, m_kontaktNr, m_kontaktTyp, m_funktionLO, m_entscheidLO, m_funktionRU, m_entscheidRU,
               m_rangierfunktion, m_interfaceNr, m_speedLO, m_speedRU);
    // For any other version these two fields keep the values they had.
    if (version == QStringLiteral("Version 1.1")) {
        datei.Satz(m_automatikmodus, m_frei);
    }
    const bool ganz = datei.ZeilePruefen(zeile);
    // The fields were filled directly, not through the setters, so the contact is registered once
    // here with its complete address. This happens even when the line was not whole.
    RueckmelderEintragen();
    clsElemente::GleisGeaendert();
    return ganz;
}

void clsKontakt::setBelegt(bool belegt)
{
    if (belegt != m_belegt)
        clsElemente::GleisGeaendert();
    m_belegt = belegt;
    // Set by the first free report and not taken back here, so BelegtSeitAnfang stays false from
    // then on, even when the section is occupied again.
    if (!belegt)
        m_freiGemeldet = true;
    Belegungausleuchten(false);
}

void clsKontakt::Belegungausleuchten(bool loeschen)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (m_kontaktTyp <= 0 || !Angeschlossen() || !m_pclass || !anwendung || !anwendung->Symbol())
        return;
    // White stands both for clearing and for the case that there are no settings to take a colour
    // from.
    qint32 farbe = 0xFFFFFF;
    if (!loeschen && anwendung->Settings())
        farbe = m_belegt ? anwendung->Settings()->FarbeBelegt() : anwendung->Settings()->FarbeUeberwachung();
    int bereiche = 16;
    switch (m_pclass->Typ()) {
    case 28:
    case 31:
        bereiche = 1;
        break;
    case 29:
    case 30:
        bereiche = 4;
        break;
    case 114:
    case 124:
        bereiche = 0;
        break;
    default:
        break;
    }
    anwendung->Symbol()->Ausleuchten(m_pclass.data(), bereiche, farbe, m_pclass->x(), m_pclass->y(), 0);
}

// Functions 111 and 112 send their command only while this is false, so it has to be set before
// the contact fires to let the train run through.
void clsKontakt::setFahrtFrei(bool wert)
{
    m_fahrtFrei = wert;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (anwendung && anwendung->Senden())
        anwendung->Senden()->KontaktZugRefresh(m_pclass.data(), m_zug.data());
}

clsZug* clsKontakt::Zug() const
{
    return m_zug.data();
}

void clsKontakt::setZug(clsZug* zug)
{
    m_zug = zug;
    // Only taking the train away resets the flags. Giving the contact another train directly
    // leaves them, and one that has fired stays silent until Ausgeloest is reset.
    if (!zug) {
        m_ausgeloest = false;
        m_fahrtFrei = false;
        m_haltVorSignal = false;
    }
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (anwendung && anwendung->Senden())
        anwendung->Senden()->KontaktZugRefresh(m_pclass.data(), m_zug.data());
}

// Each direction lists the symbols a train can enter that way, and the list that matches gives the
// side. Symbol 28 is met in direction 1 on the LO side and in direction 4 on the RU side;
// directions 2 and 3 find nothing there. Without an element the type is -1, which is in no list.
bool clsKontakt::InRichtung(qint16 richtung, qint16& seite) const
{
    const qint16 d = richtung == 0 ? m_richtung : richtung;
    const int typ = m_pclass ? m_pclass->Typ() : -1;
    const auto eines = [typ](std::initializer_list<int> typen) {
        return std::find(typen.begin(), typen.end(), typ) != typen.end();
    };
    qint16 gefunden = 0;
    switch (d) {
    case 1:
        if (eines({24, 28, 31, 124, 130, 131, 138, 139}))
            gefunden = 1;
        break;
    case 2:
        if (eines({26, 29, 31, 114, 128, 129, 136, 137}))
            gefunden = 2;
        break;
    case 3:
        if (eines({29}))
            gefunden = 1;
        else if (eines({24, 30, 124, 130, 131, 138, 139}))
            gefunden = 2;
        break;
    case 4:
        if (eines({26, 30, 114, 128, 129, 136, 137}))
            gefunden = 1;
        else if (eines({28}))
            gefunden = 2;
        break;
    default:
        break;
    }
    // A side with function 0 counts as no action, while -1 (decision tree) counts as one.
    if (gefunden == 0 || (gefunden == 1 ? m_funktionLO : m_funktionRU) == 0)
        return false;
    seite = gefunden;
    return true;
}

void clsKontakt::Ausloesen()
{
    if (m_ausgeloest)
        return;
    qint32 funktion = 0;
    qint16 seite = 0;
    if (InRichtung(0, seite))
        funktion = seite == 1 ? m_funktionLO : m_funktionRU;
    // Marked before any command goes out: a second report of the number
    // while they are sent finds the contact fired.
    m_ausgeloest = true;

    QPointer<clsKontakt> selbst(this);
    // A station looks at the train passing its track (its rule's owner is
    // set); the choice itself is not used here.
    clsZugbox* eigeneBox = m_pclass ? m_pclass->ZugBox() : nullptr;
    if (clsBahnhof* bahnhof = eigeneBox && m_zug ? eigeneBox->Bahnhof() : nullptr) {
        clsBFZug* regel = nullptr;
        bahnhof->ZugPruefen(m_zug.data(), regel, nullptr, nullptr);
    }
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    const bool zugHalt = anwendung && anwendung->Settings() && anwendung->Settings()->SoftwareZugHalt();
    if (zugHalt && m_zug && !m_zug->Handgesteuert()) {
        // Remembered so that only a stop made by this call is reported, not one already in force.
        const bool schonAngehalten = m_haltVorSignal;
        // The result replaces the function found above, so a 120 chosen by a decision tree also
        // reaches the box below.
        funktion = ZugBeeinflussen(m_richtung == 1 || m_richtung == 4 ? m_funktionLO : m_funktionRU);
        // A command may end in a message box that lets the event loop run,
        // and the element with its contact may be gone when it returns.
        if (!selbst)
            return;
        // Stopped short of the route's end, the train holds its route: the
        // user learns which contact stopped it before which signal, and
        // what it waits for.
        anwendung = modVantrel::Anwendung();
        if (m_haltVorSignal && !schonAngehalten && !m_fsAuloesung && m_zug && anwendung && anwendung->Fahrstrassen()) {
            if (clsFarhrstasse* route = anwendung->Fahrstrassen()->Fahrstrassenliste()->Item(m_fsKey)) {
                // Said while the train waits there for that.
                const QString grund = route->Haltgrund();
                modVantrel::Statusmeldung(QStringLiteral("%1: %2").arg(m_zug->Zugnummer(), grund),
                                          [r = QPointer<clsFarhrstasse>(route), grund] {
                                              return r && !r->Aufgeloest() && r->Haltgrund() == grund;
                                          });
            }
        }
    }
    if (funktion == 120 && m_pclass && m_pclass->ZugBox()) {
        clsZugbox* box = m_pclass->ZugBox();
        const qint16 richtung = box->FahrRichtung();
        // Turns to the opposite direction: 1 becomes 3, 4 becomes 2. Other values are left alone.
        // This step also runs for a train driven by hand.
        if (richtung >= 1 && richtung <= 4)
            box->setFahrRichtung(qint16(richtung <= 2 ? richtung + 2 : richtung - 2));
    }
    // Fetched again, since the commands above may have let the event loop run.
    anwendung = modVantrel::Anwendung();
    if (m_fsAuloesung && anwendung && anwendung->Fahrstrassen())
        anwendung->Fahrstrassen()->Fahrstrassenliste()->Remove(m_fsKey, qint16(0));
}

// Works in two steps: -1 is first resolved through the decision tree, then the function is
// translated into commands. The function is returned even if it sends no command, such as 111 with
// the line clear.
qint32 clsKontakt::ZugBeeinflussen(qint32 funktion)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung)
        return funktion;
    if (funktion == -1) {
        QString key;
        if (m_richtung == 1 || m_richtung == 4)
            key = m_entscheidLO;
        else if (m_richtung == 2 || m_richtung == 3)
            key = m_entscheidRU;
        const clsEBaum* baum = key.isEmpty() || !anwendung->Entscheiden()
                                   ? nullptr
                                   : anwendung->Entscheiden()->EBaeume()->Item(key);
        qint16 art = 0;
        QString befehl;
        // Only a train function acts on a passing train; a route macro or
        // another tree chosen here does nothing.
        if (!baum || !baum->Entscheiden(m_zug.data(), art, befehl) || art != 1)
            return funktion;
        bool zahl = false;
        // A tree's command " 102 " gives 102; text that is no number leaves the function at -1. A
        // tree that answers -1 is not asked again, and the switch below sends nothing for it.
        const qint32 gewaehlt = befehl.trimmed().toInt(&zahl);
        if (!zahl)
            return funktion;
        funktion = gewaehlt;
    }

    const QPointer<clsZugverwaltung> zuege = anwendung->Zugverwaltung();
    const bool zugHalt = anwendung->Settings() && anwendung->Settings()->SoftwareZugHalt();
    if (!zugHalt || !m_zug || m_zug->Handgesteuert() || !zuege)
        return funktion;
    QList<qint32> befehle;
    switch (funktion) {
    case 101:
    case 215:
    case 230:
    case 260:
        befehle = {clsZugverwaltung::Halt};
        break;
    case 102:
        befehle = {clsZugverwaltung::Schleichen};
        break;
    case 103:
        befehle = {clsZugverwaltung::Fahren};
        break;
    case 104:
        befehle = {clsZugverwaltung::Schleichen2};
        break;
    case 111:
        if (!m_fahrtFrei) {
            befehle = {clsZugverwaltung::Halt};
            // Set before the command goes out, so whatever runs during the command already sees
            // the train as held by the signal.
            m_haltVorSignal = true;
        }
        break;
    case 112:
        if (!m_fahrtFrei)
            befehle = {clsZugverwaltung::Schleichen};
        break;
    case 120:
        // The order matters: the train is stopped first and reversed only then.
        befehle = {clsZugverwaltung::Halt, clsZugverwaltung::Umkehren};
        break;
    default:
        break;
    }
    // A command may let the event loop run: a train or a contact gone
    // meanwhile ends the commands.
    QPointer<clsKontakt> selbst(this);
    const QPointer<clsZug> zug = m_zug;
    for (qint32 befehl : befehle) {
        if (!selbst || !zug || !zuege)
            break;
        zuege->ZugGeschwindigkeit(zug.data(), befehl, 0);
    }
    return funktion;
}
