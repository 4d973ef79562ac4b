#include "diagram/clsElemente.h"

#include "app/modBereich.h"
#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "comm/clsSenden.h"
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

clsElemente::clsElemente(QObject* parent) : QObject(parent) {}

clsElemente::~clsElemente()
{
    m_kontakt.reset();
    m_zugBox.reset();
    m_verkuepfen.reset();
    m_signalinfo.reset();
    m_weicheninfo1.reset();
    m_weicheninfo2.reset();
    m_textfeld.reset();
    BahnhofAustragen();
    m_bahnhof.reset();
}

QString clsElemente::VollerKey() const
{
    return (m_parent ? m_parent->Key() : QString()) + m_key;
}

clsGleisbild* clsElemente::ParentGBild() const
{
    return m_parent.data();
}

void clsElemente::setParentGBild(clsGleisbild* gleisbild)
{
    m_parent = gleisbild;
}

void clsElemente::setZugBox(std::unique_ptr<clsZugbox> box)
{
    m_zugBox = std::move(box);
}

void clsElemente::setKontakt(std::unique_ptr<clsKontakt> kontakt)
{
    m_kontakt = std::move(kontakt);
}

void clsElemente::setTextfeld(std::unique_ptr<clsTextfeld> textfeld)
{
    m_textfeld = std::move(textfeld);
}

void clsElemente::setWeicheninfo1(std::unique_ptr<clsWeicheninfo> info)
{
    m_weicheninfo1 = std::move(info);
}

void clsElemente::setWeicheninfo2(std::unique_ptr<clsWeicheninfo> info)
{
    m_weicheninfo2 = std::move(info);
}

void clsElemente::setSignalinfo(std::unique_ptr<clsSignalinfo> info)
{
    m_signalinfo = std::move(info);
}

void clsElemente::setVerkuepfen(std::unique_ptr<clsVerkuepfen> link)
{
    m_verkuepfen = std::move(link);
}

void clsElemente::setBahnhof(std::unique_ptr<clsBahnhof> bahnhof)
{
    if (m_bahnhof.get() == bahnhof.get())
        return;
    BahnhofAustragen();
    m_bahnhof = std::move(bahnhof);
}

void clsElemente::BahnhofEintragen()
{
    ::Bahnhoefe* liste = Stationsliste();
    if (!liste || !m_bahnhof)
        return;
    const QString key = m_bahnhof->Key();
    // A station read or drawn again under its key takes the place of the
    // one it replaces.
    if (liste->Exists(key) && liste->Item(key) != m_bahnhof.get())
        liste->Remove(key);
    if (!liste->Exists(key))
        liste->Add(key, m_bahnhof.get());
}

void clsElemente::BahnhofAustragen()
{
    ::Bahnhoefe* liste = Stationsliste();
    if (!liste || !m_bahnhof)
        return;
    const QString key = m_bahnhof->Key();
    if (liste->Exists(key) && liste->Item(key) == m_bahnhof.get())
        liste->Remove(key);
}

void clsElemente::KontaktNeu()
{
    m_kontakt = std::make_unique<clsKontakt>();
    m_kontakt->setPClass(this);
}

void clsElemente::setMitKontakt(bool mitKontakt)
{
    if (mitKontakt == m_mitKontakt)
        return;
    m_mitKontakt = mitKontakt;
    if (mitKontakt) {
        KontaktNeu();
    } else {
        // The contact still knows its element while it goes, so it can
        // unregister.
        m_kontakt.reset();
    }
}

void clsElemente::SignalkontaktNeu()
{
    m_mitKontakt = false;
    setMitKontakt(true);
    switch (m_typ) {
    case 129:
    case 130:
        m_kontakt->setFunktionLO(111);
        break;
    case 128:
    case 131:
        m_kontakt->setFunktionRU(111);
        break;
    case 137:
    case 138:
        m_kontakt->setFunktionLO(112);
        break;
    case 136:
    case 139:
        m_kontakt->setFunktionRU(112);
        break;
    default:
        break;
    }
}

void clsElemente::setTyp(qint16 typ, bool bahnhofEintragen)
{
    m_typ = typ;
    if (Zwischen(typ, 0, 3)) {
        m_weicheninfo1 = std::make_unique<clsWeicheninfo>();
        m_weicheninfo1->setPClass(this);
        m_weicheninfo2 = std::make_unique<clsWeicheninfo>();
        m_weicheninfo2->setPClass(this);
    } else if (Zwischen(typ, 4, 23)) {
        m_weicheninfo1 = std::make_unique<clsWeicheninfo>();
        m_weicheninfo1->setPClass(this);
    } else if (Zwischen(typ, 36, 39)) {
        m_verkuepfen = std::make_unique<clsVerkuepfen>();
        m_verkuepfen->setPClass(this);
    } else if (IstSignal(typ)) {
        m_signalinfo = std::make_unique<clsSignalinfo>();
        m_signalinfo->setPClass(this);
        SignalkontaktNeu();
    } else if (IstGeschwindigkeit(typ)) {
        setMitKontakt(true);
    } else if (IstBox(typ)) {
        m_zugBox = std::make_unique<clsZugbox>();
        m_zugBox->setPClass(this);
        setMitKontakt(true);
    } else if (typ == 328) {
        m_textfeld = std::make_unique<clsTextfeld>();
        m_textfeld->setPClass(this);
    } else if (typ == 332) {
        m_bahnhof = std::make_unique<clsBahnhof>();
        m_bahnhof->setParentClass(this);
        m_bahnhof->setKey(VollerKey());
        if (bahnhofEintragen)
            BahnhofEintragen();
    }
}

void clsElemente::Stellen()
{
    if (!m_parent || !m_parent->Visible() || m_parent->Elemente()->Item(m_key) != this)
        return;
    if (clsGleisbildAnzeige* fenster = m_parent->FormVorhanden())
        fenster->ElementZeichnen(this);
}

void clsElemente::AdressenEintragen()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung || !anwendung->Senden())
        return;
    clsWeichensteuerung* steuerung = anwendung->Senden()->Weichensteuerung();
    // The records' device numbers stay as read.
    if (m_weicheninfo1 && m_weicheninfo1->Adresse() > 0) {
        qint16 nr = m_weicheninfo1->InterfaceNr();
        steuerung->Eintragen(m_weicheninfo1->Adresse(), this, 1, nr);
    }
    if (m_weicheninfo2 && m_weicheninfo2->Adresse() > 0) {
        qint16 nr = m_weicheninfo2->InterfaceNr();
        steuerung->Eintragen(m_weicheninfo2->Adresse(), this, 2, nr);
    }
    if (m_signalinfo && m_signalinfo->Adresse1() > 0) {
        qint16 nr = m_signalinfo->InterfaceNr();
        steuerung->Eintragen(m_signalinfo->Adresse1(), this, 3, nr);
    }
    if (m_signalinfo && m_signalinfo->Adresse2() > 0) {
        qint16 nr = m_signalinfo->InterfaceNr();
        steuerung->Eintragen(m_signalinfo->Adresse2(), this, 4, nr);
    }
}

void clsElemente::AdressenAustragen()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung || !anwendung->Senden())
        return;
    clsWeichensteuerung* steuerung = anwendung->Senden()->Weichensteuerung();
    if (m_weicheninfo1 && m_weicheninfo1->Adresse() > 0)
        steuerung->Austragen(m_weicheninfo1->Adresse(), this, 1, m_weicheninfo1->InterfaceNr());
    if (m_weicheninfo2 && m_weicheninfo2->Adresse() > 0)
        steuerung->Austragen(m_weicheninfo2->Adresse(), this, 2, m_weicheninfo2->InterfaceNr());
    if (m_signalinfo && m_signalinfo->Adresse1() > 0)
        steuerung->Austragen(m_signalinfo->Adresse1(), this, 3, m_signalinfo->InterfaceNr());
    if (m_signalinfo && m_signalinfo->Adresse2() > 0)
        steuerung->Austragen(m_signalinfo->Adresse2(), this, 4, m_signalinfo->InterfaceNr());
}

void clsElemente::Austragen()
{
    AdressenAustragen();
    if (m_kontakt)
        m_kontakt->RueckmelderAustragen();
    BahnhofAustragen();
    if (m_signalinfo) {
        // The partner keeps its flag and finds this signal again when it
        // comes back; meanwhile neither draws the other.
        if (clsSignalinfo* partner = m_signalinfo->HVParnter()) {
            if (partner->HVParnter() == m_signalinfo.get())
                partner->setHVParnter(nullptr);
            m_signalinfo->setHVParnter(nullptr);
        }
    }
    if (m_zugBox) {
        clsZug* zug = m_zugBox->Zug();
        if (zug && zug->ZugBox() == m_zugBox.get())
            zug->setZugBox(nullptr);
    }
    if (m_textfeld)
        m_textfeld->LabelEntladen();
}

void clsElemente::Eintragen()
{
    AdressenEintragen();
    if (m_kontakt)
        m_kontakt->RueckmelderEintragen();
    BahnhofEintragen();
    if (m_signalinfo && m_signalinfo->HVKombination())
        m_signalinfo->setHVKombination(true);
    if (m_zugBox) {
        if (clsZug* zug = m_zugBox->Zug()) {
            if (!zug->ZugBox())
                zug->setZugBox(m_zugBox.get());
            else if (zug->ZugBox() != m_zugBox.get())
                m_zugBox->setZug(nullptr);
        }
    }
    if (m_textfeld && m_parent && m_parent->FormVorhanden())
        m_textfeld->TextAusgabe(true);
}

bool clsElemente::Schreibbar(const QString& key)
{
    return !key.isEmpty() && key != QStringLiteral("#FALSE#");
}

clsElemente::Ladeergebnis clsElemente::Laden(clsDateiLeser& datei, const QString& version)
{
    const bool neu = version == QStringLiteral("Version 1.1");
    if (datei.AmEnde())
        return Ladeergebnis::Keins;
    const int zeile = datei.Zeile();
    bool mitKontakt = false;
    datei.Satz(m_key, m_typ, m_x, m_y, m_blockiert, m_status, mitKontakt);
    if (neu)
        datei.Lesen(m_ueGrenze);
    if (!datei.ZeilePruefen(zeile))
        return Ladeergebnis::Keins;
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
    if (Zwischen(m_typ, 0, 23)) {
        auto w1 = std::make_unique<clsWeicheninfo>();
        ganz = w1->Laden(datei, version);
        w1->setPClass(this);
        m_weicheninfo1 = std::move(w1);
        if (ganz && Zwischen(m_typ, 0, 3)) {
            auto w2 = std::make_unique<clsWeicheninfo>();
            ganz = w2->Laden(datei, version);
            w2->setPClass(this);
            m_weicheninfo2 = std::move(w2);
        }
    } else if (Zwischen(m_typ, 36, 39)) {
        auto link = std::make_unique<clsVerkuepfen>();
        ganz = link->Laden(datei, version);
        link->setPClass(this);
        m_verkuepfen = std::move(link);
    } else if (IstSignal(m_typ)) {
        m_signalinfo = std::make_unique<clsSignalinfo>();
        m_signalinfo->setPClass(this);
        ganz = m_signalinfo->Laden(datei, version);
    } else if (IstBox(m_typ)) {
        auto box = std::make_unique<clsZugbox>();
        ganz = box->Laden(datei, version);
        box->setPClass(this);
        m_zugBox = std::move(box);
    } else if (m_typ == 328) {
        m_textfeld = std::make_unique<clsTextfeld>();
        m_textfeld->setPClass(this);
        ganz = m_textfeld->Laden(datei, version);
    } else if (m_typ == 332) {
        m_bahnhof = std::make_unique<clsBahnhof>();
        m_bahnhof->setParentClass(this);
        ganz = m_bahnhof->Laden(datei);
        // A station read under a key that another station holds stays with
        // its element, but the station list keeps the first.
        ::Bahnhoefe* liste = Stationsliste();
        clsBahnhof* vorhanden = liste ? liste->Item(m_bahnhof->Key()) : nullptr;
        if (schreibbar && vorhanden && vorhanden != m_bahnhof.get())
            datei.Vermerken(zeile, QStringLiteral("Ein Bahnhof mit dem Schlüssel %1 ist schon vorhanden; der "
                                                  "Bahnhof \"%2\" wird nicht verwaltet.")
                                       .arg(m_bahnhof->Key(), m_bahnhof->Bezeichnung()));
        else if (schreibbar)
            BahnhofEintragen();
    }

    if (ganz && mitKontakt) {
        m_mitKontakt = false;
        setMitKontakt(true);
        if (!schreibbar)
            m_kontakt->setPClass(nullptr);
        ganz = m_kontakt->Laden(datei, version);
    }

    if (schreibbar)
        AdressenEintragen();

    // A signal always has its contact.
    if (m_signalinfo && !m_kontakt)
        SignalkontaktNeu();
    return ganz ? Ladeergebnis::Ganz : Ladeergebnis::Teilweise;
}

void clsElemente::Speichern(clsDateiSchreiber& datei) const
{
    const bool mitKontakt = m_mitKontakt && m_kontakt;
    datei.Schreiben(m_key, m_typ, m_x, m_y, false, m_status, mitKontakt, m_ueGrenze);

    // A record the symbol needs but the element lacks is written with its
    // initial values, so the file keeps its form.
    if (Zwischen(m_typ, 0, 23)) {
        m_weicheninfo1 ? m_weicheninfo1->Speichern(datei) : clsWeicheninfo().Speichern(datei);
        if (Zwischen(m_typ, 0, 3))
            m_weicheninfo2 ? m_weicheninfo2->Speichern(datei) : clsWeicheninfo().Speichern(datei);
    } else if (Zwischen(m_typ, 36, 39)) {
        m_verkuepfen ? m_verkuepfen->Speichern(datei) : clsVerkuepfen().Speichern(datei);
    } else if (IstSignal(m_typ)) {
        m_signalinfo ? m_signalinfo->Speichern(datei) : clsSignalinfo().Speichern(datei);
    } else if (IstBox(m_typ)) {
        m_zugBox ? m_zugBox->Speichern(datei) : clsZugbox().Speichern(datei);
    } else if (m_typ == 328) {
        m_textfeld ? m_textfeld->Speichern(datei) : clsTextfeld().Speichern(datei);
    } else if (m_typ == 332) {
        if (m_bahnhof) {
            m_bahnhof->Speichern(datei);
        } else {
            clsBahnhof leer;
            leer.setKey(VollerKey());
            leer.Speichern(datei);
        }
    }

    if (mitKontakt)
        m_kontakt->Speichern(datei);
}
