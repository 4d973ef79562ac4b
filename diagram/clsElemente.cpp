/*
 * Holds one element of a track diagram: symbol number, position and state, plus optional records
 * for turnouts, signals, links, train boxes, texts, stations and contacts. The symbol number
 * decides which records belong to it; setTyp creates them blank, Laden reads them and Speichern
 * writes them, so the number ranges and the record order in these three must stay in step.
 * Eintragen and Austragen tie the element to the router, station list and partners or release it,
 * without destroying its records. A counter shared by all elements is raised when track data
 * changes.
 */
#include "diagram/clsElemente.h"

#include "app/modBereich.h"
#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "comm/clsSenden.h"
#include "diagram/clsZellindex.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsTextfeld.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "interlocking/clsWeichensteuerung.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBahnhof.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "trains/clsZug.h"

namespace {
using modBereich::Zwischen;
bool IstSignal(int typ)
{
    // Two separate blocks of four; 132 to 135 are not signals. SignalkontaktNeu must have a case
    // for each of these eight numbers.
    return Zwischen(typ, 128, 131) || Zwischen(typ, 136, 139);
}
bool IstBox(int typ)
{
    return typ == 114 || typ == 124;
}
bool IstGeschwindigkeit(int typ)
{
    return typ == 115 || typ == 119 || typ == 123 || typ == 127;
}
::Bahnhoefe* Stationsliste()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung ? anwendung->Bahnhofsverwaltung()->Bahnhoefe() : nullptr;
}
}

namespace {
// One counter for all elements. It only goes up, so whoever remembers a value can tell by
// comparison whether track data has changed since.
quint64 g_gleisstand = 1;
}

quint64 clsElemente::Gleisstand()
{
    return g_gleisstand;
}

void clsElemente::GleisGeaendert()
{
    ++g_gleisstand;
}

clsElemente::clsElemente(QObject* parent) : QObject(parent)
{
    GleisGeaendert();
}

clsElemente::~clsElemente()
{
    GleisGeaendert();
    if (!m_saetze)
        return;
    // The records go one at a time while the element is still whole, because the contact needs its
    // element to unregister. The station leaves the list before it is destroyed, as the list was
    // given a plain pointer to it.
    m_saetze->kontakt.reset();
    m_saetze->zugBox.reset();
    m_saetze->verkuepfen.reset();
    m_saetze->signalinfo.reset();
    m_saetze->weicheninfo1.reset();
    m_saetze->weicheninfo2.reset();
    m_saetze->textfeld.reset();
    BahnhofAustragen();
    m_saetze->bahnhof.reset();
}

// Defined here because the unique_ptr members can only delete their records where those types are
// complete.
clsElemente::Datensaetze::~Datensaetze() = default;

clsElemente::Datensaetze& clsElemente::Saetze()
{
    // Made on first use, so an element without records carries just an empty pointer.
    if (!m_saetze)
        m_saetze = std::make_unique<Datensaetze>();
    return *m_saetze;
}

void clsElemente::setDWegFSKey(const QString& key)
{
    // Clearing a value that was never set must not create the record block; the setters for the
    // owned records below follow the same rule.
    if (m_saetze || !key.isEmpty())
        Saetze().dWegFSKey = key;
}

QString clsElemente::VollerKey() const
{
    // Made in its length: registries keep it as their key.
    const QString gleisbild = m_parent ? m_parent->Key() : QString();
    QString key;
    key.reserve(gleisbild.size() + m_key.size());
    key += gleisbild;
    key += m_key;
    return key;
}

clsGleisbild* clsElemente::ParentGBild() const
{
    return m_parent.data();
}

void clsElemente::setParentGBild(clsGleisbild* gleisbild)
{
    m_parent = gleisbild;
    GleisGeaendert();
}

void clsElemente::setx(qint16 x)
{
    m_x = x;
    GleisGeaendert();
}

void clsElemente::sety(qint16 y)
{
    m_y = y;
    GleisGeaendert();
}

void clsElemente::setUeGrenze(qint16 wert)
{
    m_ueGrenze = wert;
    GleisGeaendert();
}

void clsElemente::setZugBox(std::unique_ptr<clsZugbox> box)
{
    if (m_saetze || box)
        Saetze().zugBox = std::move(box);
}

void clsElemente::setKontakt(std::unique_ptr<clsKontakt> kontakt)
{
    // The flag m_mitKontakt is not touched here. Speichern writes a contact only when both the
    // flag and the record are present.
    if (m_saetze || kontakt)
        Saetze().kontakt = std::move(kontakt);
    GleisGeaendert();
}

void clsElemente::setTextfeld(std::unique_ptr<clsTextfeld> textfeld)
{
    if (m_saetze || textfeld)
        Saetze().textfeld = std::move(textfeld);
}

void clsElemente::setWeicheninfo1(std::unique_ptr<clsWeicheninfo> info)
{
    clsZellindex::NameGeaendert();
    if (m_saetze || info)
        Saetze().weicheninfo1 = std::move(info);
}

void clsElemente::setWeicheninfo2(std::unique_ptr<clsWeicheninfo> info)
{
    if (m_saetze || info)
        Saetze().weicheninfo2 = std::move(info);
}

void clsElemente::setSignalinfo(std::unique_ptr<clsSignalinfo> info)
{
    clsZellindex::NameGeaendert();
    if (m_saetze || info)
        Saetze().signalinfo = std::move(info);
}

void clsElemente::setVerkuepfen(std::unique_ptr<clsVerkuepfen> link)
{
    if (m_saetze || link)
        Saetze().verkuepfen = std::move(link);
    GleisGeaendert();
}

void clsElemente::setBahnhof(std::unique_ptr<clsBahnhof> bahnhof)
{
    clsZellindex::NameGeaendert();
    // Setting null where there is no station also ends here, so no record block is made for it.
    if (Bahnhof() == bahnhof.get())
        return;
    // The old station must be off the list before the assignment destroys it. The new one is not
    // listed here; that takes a call of BahnhofEintragen.
    BahnhofAustragen();
    Saetze().bahnhof = std::move(bahnhof);
}

void clsElemente::BahnhofEintragen()
{
    ::Bahnhoefe* liste = Stationsliste();
    clsBahnhof* bahnhof = Bahnhof();
    if (!liste || !bahnhof)
        return;
    const QString key = bahnhof->Key();
    // A station read or drawn again under its key takes the place of the
    // one it replaces.
    if (liste->Exists(key) && liste->Item(key) != bahnhof)
        liste->Remove(key);
    // A second call finds this same station under its key and changes nothing.
    if (!liste->Exists(key))
        liste->Add(key, bahnhof);
}

void clsElemente::BahnhofAustragen()
{
    ::Bahnhoefe* liste = Stationsliste();
    clsBahnhof* bahnhof = Bahnhof();
    if (!liste || !bahnhof)
        return;
    const QString key = bahnhof->Key();
    // Another station may hold the same key, for example after a duplicate was read from a file;
    // that one must stay listed.
    if (liste->Exists(key) && liste->Item(key) == bahnhof)
        liste->Remove(key);
}

void clsElemente::KontaktNeu()
{
    // Replaces any contact already there, which the assignment destroys, so its settings are lost.
    Saetze().kontakt = std::make_unique<clsKontakt>();
    m_saetze->kontakt->setPClass(this);
}

void clsElemente::setMitKontakt(bool mitKontakt)
{
    // An unchanged flag keeps the present contact and its settings. Callers that need a blank
    // contact, such as SignalkontaktNeu and Laden, set m_mitKontakt to false first.
    if (mitKontakt == m_mitKontakt)
        return;
    m_mitKontakt = mitKontakt;
    GleisGeaendert();
    if (mitKontakt) {
        KontaktNeu();
    } else {
        // The contact still knows its element while it goes, so it can
        // unregister.
        if (m_saetze)
            m_saetze->kontakt.reset();
    }
}

void clsElemente::SignalkontaktNeu()
{
    // Lowering the flag makes the next call see a change and build a new contact even if one
    // exists.
    m_mitKontakt = false;
    setMitKontakt(true);
    clsKontakt* kontakt = Kontakt();
    // Numbers 128 to 131 use the value 111 and 136 to 139 use 112; the position within the block
    // picks the side. Number 138, for example, sets the LO function to 112, and 139 the RU
    // function to 112.
    switch (m_typ) {
    case 129:
    case 130:
        kontakt->setFunktionLO(111);
        break;
    case 128:
    case 131:
        kontakt->setFunktionRU(111);
        break;
    case 137:
    case 138:
        kontakt->setFunktionLO(112);
        break;
    case 136:
    case 139:
        kontakt->setFunktionRU(112);
        break;
    default:
        break;
    }
}

void clsElemente::setTyp(qint16 typ, bool bahnhofEintragen)
{
    // Set before the branches because SignalkontaktNeu reads m_typ to choose the contact's
    // function.
    m_typ = typ;
    GleisGeaendert();
    if (Zwischen(typ, 0, 3)) {
        Datensaetze& d = Saetze();
        d.weicheninfo1 = std::make_unique<clsWeicheninfo>();
        d.weicheninfo1->setPClass(this);
        d.weicheninfo2 = std::make_unique<clsWeicheninfo>();
        d.weicheninfo2->setPClass(this);
    } else if (Zwischen(typ, 4, 23)) {
        Datensaetze& d = Saetze();
        d.weicheninfo1 = std::make_unique<clsWeicheninfo>();
        d.weicheninfo1->setPClass(this);
    } else if (Zwischen(typ, 36, 39)) {
        Datensaetze& d = Saetze();
        d.verkuepfen = std::make_unique<clsVerkuepfen>();
        d.verkuepfen->setPClass(this);
    } else if (IstSignal(typ)) {
        Datensaetze& d = Saetze();
        d.signalinfo = std::make_unique<clsSignalinfo>();
        d.signalinfo->setPClass(this);
        SignalkontaktNeu();
    } else if (IstGeschwindigkeit(typ)) {
        // Unlike the signal branch, this keeps a contact that already exists, since setMitKontakt
        // ignores an unchanged flag.
        setMitKontakt(true);
    } else if (IstBox(typ)) {
        Datensaetze& d = Saetze();
        d.zugBox = std::make_unique<clsZugbox>();
        d.zugBox->setPClass(this);
        setMitKontakt(true);
    } else if (typ == 328) {
        Datensaetze& d = Saetze();
        d.textfeld = std::make_unique<clsTextfeld>();
        d.textfeld->setPClass(this);
    } else if (typ == 332) {
        Datensaetze& d = Saetze();
        d.bahnhof = std::make_unique<clsBahnhof>();
        d.bahnhof->setParentClass(this);
        // The station list files the station under this key, so it is set before the entry. It is
        // built from the diagram's key and the element's own, so both must be in place before
        // setTyp is called with 332.
        d.bahnhof->setKey(VollerKey());
        if (bahnhofEintragen)
            BahnhofEintragen();
    }
}

void clsElemente::Stellen()
{
    // Draws only if the visible diagram still holds this very object under its key; an element
    // that was removed or replaced must not paint over its successor.
    if (!m_parent || !m_parent->Visible() || m_parent->Elemente()->Item(m_key) != this)
        return;
    if (clsGleisbildAnzeige* fenster = m_parent->FormVorhanden())
        fenster->ElementZeichnen(this);
}

void clsElemente::AdressenEintragen()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!m_saetze || !anwendung || !anwendung->Senden())
        return;
    // The third argument tells apart the addresses of one element: 1 and 2 for the turnout
    // records, 3 and 4 for the two signal addresses. AdressenAustragen has to use the same
    // numbers. An address of 0 or less counts as none.
    clsWeichensteuerung* steuerung = anwendung->Senden()->Weichensteuerung();
    clsWeicheninfo* w1 = Weicheninfo1();
    clsWeicheninfo* w2 = Weicheninfo2();
    clsSignalinfo* signal = Signalinfo();
    // The records' device numbers stay as read.
    if (w1 && w1->Adresse() > 0) {
        qint16 nr = w1->InterfaceNr();
        steuerung->Eintragen(w1->Adresse(), this, 1, nr);
    }
    if (w2 && w2->Adresse() > 0) {
        qint16 nr = w2->InterfaceNr();
        steuerung->Eintragen(w2->Adresse(), this, 2, nr);
    }
    if (signal && signal->Adresse1() > 0) {
        qint16 nr = signal->InterfaceNr();
        steuerung->Eintragen(signal->Adresse1(), this, 3, nr);
    }
    if (signal && signal->Adresse2() > 0) {
        qint16 nr = signal->InterfaceNr();
        steuerung->Eintragen(signal->Adresse2(), this, 4, nr);
    }
}

void clsElemente::AdressenAustragen()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!m_saetze || !anwendung || !anwendung->Senden())
        return;
    clsWeichensteuerung* steuerung = anwendung->Senden()->Weichensteuerung();
    clsWeicheninfo* w1 = Weicheninfo1();
    clsWeicheninfo* w2 = Weicheninfo2();
    clsSignalinfo* signal = Signalinfo();
    // Address, place number and device number are taken from the records as they are now, so this
    // has to run before any of them is changed; otherwise the old registration would not be
    // matched.
    if (w1 && w1->Adresse() > 0)
        steuerung->Austragen(w1->Adresse(), this, 1, w1->InterfaceNr());
    if (w2 && w2->Adresse() > 0)
        steuerung->Austragen(w2->Adresse(), this, 2, w2->InterfaceNr());
    if (signal && signal->Adresse1() > 0)
        steuerung->Austragen(signal->Adresse1(), this, 3, signal->InterfaceNr());
    if (signal && signal->Adresse2() > 0)
        steuerung->Austragen(signal->Adresse2(), this, 4, signal->InterfaceNr());
}

void clsElemente::AdressenVerlassen()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!m_saetze || !anwendung || !anwendung->Senden())
        return;
    clsWeichensteuerung* steuerung = anwendung->Senden()->Weichensteuerung();
    // Only the turnout records are covered; signal addresses are left alone.
    for (const clsWeicheninfo* w : {Weicheninfo1(), Weicheninfo2()}) {
        if (w && w->Adresse() > 0)
            steuerung->Verlassen(this, w->Adresse());
    }
}

void clsElemente::Austragen()
{
    AdressenAustragen();
    if (clsKontakt* kontakt = Kontakt())
        kontakt->RueckmelderAustragen();
    BahnhofAustragen();
    if (clsSignalinfo* signal = Signalinfo()) {
        // The partner keeps its flag and finds this signal again when it
        // comes back; meanwhile neither draws the other.
        if (clsSignalinfo* partner = signal->HVParnter()) {
            // The partner is released only if it points back here; by now it may be paired with
            // another signal.
            if (partner->HVParnter() == signal)
                partner->setHVParnter(nullptr);
            signal->setHVParnter(nullptr);
        }
    }
    if (clsZugbox* box = ZugBox()) {
        clsZug* zug = box->Zug();
        // Only the train's pointer is cleared. The box keeps its train, which lets Eintragen join
        // the two again.
        if (zug && zug->ZugBox() == box)
            zug->setZugBox(nullptr);
    }
    if (clsTextfeld* textfeld = Textfeld())
        textfeld->LabelEntladen();
}

void clsElemente::Eintragen()
{
    AdressenEintragen();
    if (clsKontakt* kontakt = Kontakt())
        kontakt->RueckmelderEintragen();
    BahnhofEintragen();
    if (clsSignalinfo* signal = Signalinfo(); signal && signal->HVKombination())
        signal->setHVKombination(true);
    if (clsZugbox* box = ZugBox()) {
        if (clsZug* zug = box->Zug()) {
            // A train stands in one box at a time. If it has found another box while this element
            // was out, that box keeps it and this one lets go.
            if (!zug->ZugBox())
                zug->setZugBox(box);
            else if (zug->ZugBox() != box)
                box->setZug(nullptr);
        }
    }
    if (clsTextfeld* textfeld = Textfeld(); textfeld && m_parent && m_parent->FormVorhanden())
        textfeld->TextAusgabe(true);
}

bool clsElemente::Schreibbar(const QString& key)
{
    // Two keys are refused: the empty one and "#FALSE#". The look at the first character merely
    // spares most keys the full comparison; "#12" gets past it but differs from the mark and is
    // accepted.
    return !key.isEmpty() && (key.front() != u'#' || key != QLatin1String("#FALSE#"));
}

clsElemente::Ladeergebnis clsElemente::Laden(clsDateiLeser& datei, const QString& version)
{
    // Only this version has the extra field at the end of the element's line; for others
    // m_ueGrenze keeps its value.
    const bool neu = version == QStringLiteral("Version 1.1");
    if (datei.AmEnde())
        return Ladeergebnis::Keins;
    // Taken before reading moves on, because the check and the notes below refer to the line the
    // element started on.
    const int zeile = datei.Zeile();
    bool mitKontakt = false;
    bool blockiert = false;
    // The contact flag is read into a local, since m_mitKontakt has to change through
    // setMitKontakt for the contact to be created.
    datei.Satz(m_key, m_typ, m_x, m_y, blockiert, m_status, mitKontakt);
    if (neu)
        datei.Lesen(m_ueGrenze);
    GleisGeaendert();
    if (!datei.ZeilePruefen(zeile))
        return Ladeergebnis::Keins;
    // A cell is locked only while a route holds it, and no route is saved:
    // a lock in the file is not taken over, and the line does not come back
    // as it was read.
    m_blockiert = false;
    if (blockiert)
        datei.Vermerken(zeile, QStringLiteral("Das Element %1 ist als gesperrt gespeichert; gesperrt ist eine Zelle "
                                              "nur, solange eine Fahrstraße sie hält, und so wird es nicht gesperrt "
                                              "geladen.")
                                   .arg(m_key));
    // An element that the writer would skip is read to keep the file's
    // order, but it registers nothing: it does not stay in the grid.
    const bool schreibbar = Schreibbar(m_key);

    if (m_parent) {
        m_parent->setmaxX(m_x);
        m_parent->setmaxY(m_y);
    }

    // Every record of the symbol is read, a turnout at cell 0,0 and the
    // three-way turnout 0 included.
    bool ganz = true;
    // Once a record fails, ganz stays false and no further record is read, because the reader no
    // longer stands at the start of the next one.
    if (Zwischen(m_typ, 0, 23)) {
        auto w1 = std::make_unique<clsWeicheninfo>();
        ganz = w1->Laden(datei, version);
        w1->setPClass(this);
        Saetze().weicheninfo1 = std::move(w1);
        // Numbers 0 to 3 have two turnout records in a row: number 2 reads both, number 4 only the
        // first.
        if (ganz && Zwischen(m_typ, 0, 3)) {
            auto w2 = std::make_unique<clsWeicheninfo>();
            ganz = w2->Laden(datei, version);
            w2->setPClass(this);
            m_saetze->weicheninfo2 = std::move(w2);
        }
    } else if (Zwischen(m_typ, 36, 39)) {
        auto link = std::make_unique<clsVerkuepfen>();
        ganz = link->Laden(datei, version);
        link->setPClass(this);
        Saetze().verkuepfen = std::move(link);
    } else if (IstSignal(m_typ)) {
        clsSignalinfo* signal = (Saetze().signalinfo = std::make_unique<clsSignalinfo>()).get();
        signal->setPClass(this);
        ganz = signal->Laden(datei, version);
    } else if (IstBox(m_typ)) {
        auto box = std::make_unique<clsZugbox>();
        ganz = box->Laden(datei, version);
        box->setPClass(this);
        Saetze().zugBox = std::move(box);
    } else if (m_typ == 328) {
        clsTextfeld* textfeld = (Saetze().textfeld = std::make_unique<clsTextfeld>()).get();
        textfeld->setPClass(this);
        ganz = textfeld->Laden(datei, version);
    } else if (m_typ == 332) {
        clsBahnhof* bahnhof = (Saetze().bahnhof = std::make_unique<clsBahnhof>()).get();
        bahnhof->setParentClass(this);
        ganz = bahnhof->Laden(datei);
        // A station read under a key that another station holds stays with
        // its element, but the station list keeps the first.
        ::Bahnhoefe* liste = Stationsliste();
        clsBahnhof* vorhanden = liste ? liste->Item(bahnhof->Key()) : nullptr;
        // BahnhofEintragen would push the other station off the list, so it is called only when
        // the key is free.
        if (schreibbar && vorhanden && vorhanden != bahnhof)
            datei.Vermerken(zeile, QStringLiteral("Ein Bahnhof mit dem Schlüssel %1 ist schon vorhanden; der "
                                                  "Bahnhof \"%2\" wird nicht verwaltet.")
                                       .arg(bahnhof->Key(), bahnhof->Bezeichnung()));
        else if (schreibbar)
            BahnhofEintragen();
    }

    if (ganz && mitKontakt) {
        // Lowered first so that setMitKontakt builds a blank contact even if the element already
        // had one.
        m_mitKontakt = false;
        setMitKontakt(true);
        // Detached before its data is read, in keeping with the rule that such an element
        // registers nothing.
        if (!schreibbar)
            Kontakt()->setPClass(nullptr);
        ganz = Kontakt()->Laden(datei, version);
    }

    // Also runs after a partial read, so addresses that did arrive are registered.
    if (schreibbar)
        AdressenEintragen();

    // A signal always has its contact.
    if (Signalinfo() && !Kontakt())
        SignalkontaktNeu();
    return ganz ? Ladeergebnis::Ganz : Ladeergebnis::Teilweise;
}

void clsElemente::Speichern(clsDateiSchreiber& datei) const
{
    clsKontakt* kontakt = Kontakt();
    // Laden reads a contact record exactly when this field is true, so the value written must
    // agree with the test at the end of this method.
    const bool mitKontakt = m_mitKontakt && kontakt;
    // The lock is written as false, matching Laden, which does not take one over. The last field
    // is read back only under "Version 1.1".
    datei.Schreiben(m_key, m_typ, m_x, m_y, false, m_status, mitKontakt, m_ueGrenze);

    // A record the symbol needs but the element lacks is written with its
    // initial values, so the file keeps its form.
    if (Zwischen(m_typ, 0, 23)) {
        clsWeicheninfo* w1 = Weicheninfo1();
        w1 ? w1->Speichern(datei) : clsWeicheninfo().Speichern(datei);
        if (Zwischen(m_typ, 0, 3)) {
            clsWeicheninfo* w2 = Weicheninfo2();
            w2 ? w2->Speichern(datei) : clsWeicheninfo().Speichern(datei);
        }
    } else if (Zwischen(m_typ, 36, 39)) {
        clsVerkuepfen* link = Verkuepfen();
        link ? link->Speichern(datei) : clsVerkuepfen().Speichern(datei);
    } else if (IstSignal(m_typ)) {
        clsSignalinfo* signal = Signalinfo();
        signal ? signal->Speichern(datei) : clsSignalinfo().Speichern(datei);
    } else if (IstBox(m_typ)) {
        clsZugbox* box = ZugBox();
        box ? box->Speichern(datei) : clsZugbox().Speichern(datei);
    } else if (m_typ == 328) {
        clsTextfeld* textfeld = Textfeld();
        textfeld ? textfeld->Speichern(datei) : clsTextfeld().Speichern(datei);
    } else if (m_typ == 332) {
        if (clsBahnhof* bahnhof = Bahnhof()) {
            bahnhof->Speichern(datei);
        } else {
            clsBahnhof leer;
            // The blank station gets the same key that setTyp would give it, so the record still
            // belongs to this element when read back.
            leer.setKey(VollerKey());
            leer.Speichern(datei);
        }
    }

    // The contact follows the symbol's own records, which is where Laden expects it.
    if (mitKontakt)
        kontakt->Speichern(datei);
}
