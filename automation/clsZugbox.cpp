#include "automation/clsZugbox.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsBlockpruefung.h"
#include "automation/colAusFahrwege.h"
#include "automation/colEinfahrwuensche.h"
#include "automation/colLeuchtSchritte.h"
#include "automation/colSperrliste.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "automation/clsFahrwege.h"
#include "automation/clsFahrwuensche.h"
#include "automation/colAusfahrten.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/colFahrstrassenliste.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBahnhof.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZuege.h"

#include <cstdlib>

clsZugbox::clsZugbox(QObject* parent) : QObject(parent) {}

clsZugbox::~clsZugbox()
{
    m_blockRU.reset();
    m_blockLO.reset();
    m_sperrliste.reset();
    m_ausFahrwege.reset();
    m_einfahrwuensche.reset();
}

QString clsZugbox::ZugKeyGelesen() const
{
    return m_zug ? QString() : m_zugKeyGelesen;
}

clsElemente* clsZugbox::PClass() const
{
    return m_pclass.data();
}

void clsZugbox::setPClass(clsElemente* element)
{
    m_pclass = element;
}

clsZugbox* clsZugbox::StartBox() const
{
    return m_startBox.data();
}

clsZugbox* clsZugbox::Zielbox() const
{
    return m_zielbox.data();
}

void clsZugbox::setZielbox(clsZugbox* box)
{
    m_zielbox = box;
}

void clsZugbox::setStartBox(clsZugbox* box)
{
    // The next move of the expected train is decided by automatic
    // operation, which is not part of the program yet.
    m_startBox = box;
}

void clsZugbox::setSignalStellung(qint16 stellung)
{
    m_signalStellung = stellung;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (stellung <= 0 || m_fsKey.isEmpty() || !anwendung || !anwendung->Fahrstrassen())
        return;
    if (clsFarhrstasse* route = anwendung->Fahrstrassen()->Fahrstrassenliste()->Item(m_fsKey))
        route->setSignalstellungEnde(stellung);
}

colEinfahrwuensche* clsZugbox::Einfahrwuensche()
{
    if (!m_einfahrwuensche)
        m_einfahrwuensche = std::make_unique<colEinfahrwuensche>();
    return m_einfahrwuensche.get();
}

colAusFahrwege* clsZugbox::AusFahrwege()
{
    if (!m_ausFahrwege)
        m_ausFahrwege = std::make_unique<colAusFahrwege>();
    return m_ausFahrwege.get();
}

void clsZugbox::setAusFahrwege(std::unique_ptr<colAusFahrwege> regeln)
{
    m_ausFahrwege = std::move(regeln);
}

bool clsZugbox::HatRegeln(qint16 seite) const
{
    if (!m_ausFahrwege)
        return false;
    for (const clsAusFahrweg* regel : *m_ausFahrwege) {
        if (regel->Richtung() == seite)
            return true;
    }
    return false;
}

QString clsZugbox::AusfahrtKey() const
{
    clsElemente* element = m_pclass.data();
    if (!element)
        return QString();
    return element->Key() + (element->ParentGBild() ? element->ParentGBild()->Key() : QString());
}

bool clsZugbox::Ausfahren(bool ausliste, clsZug* zug)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsZug* t = zug ? zug : m_zug.data();
    QString key;
    if (t && anwendung && m_pclass && anwendung->Fahrstrassen()
        && (anwendung->Modus() == 13 || (anwendung->Modus() == 12 && m_automatikmodus == 0))) {
        // The stations' say over the exit comes with the stations.
        const qint16 wiederholen = ausliste ? -1 : 0;
        bool erweitert = false;
        qint16 regel = 0;
        if (m_fahrRichtung == 2 || m_fahrRichtung == 3) {
            erweitert = AusFwLO();
            regel = m_ausfahrtLO;
        } else if (m_fahrRichtung == 1 || m_fahrRichtung == 4) {
            erweitert = AusFwRu();
            regel = m_ausfahrtRU;
        }
        clsFahrstrassen* engine = anwendung->Fahrstrassen();
        if (erweitert) {
            if (anwendung->Fahrwege())
                key = anwendung->Fahrwege()->Ausfahren(this, m_fahrRichtung, wiederholen, t, false);
        } else if (regel == 201
                   || (regel == 202 && engine->FreiesGleis(m_pclass->ParentGBild(), m_pclass, m_fahrRichtung, t))) {
            key = engine->Fahrstrasse(m_pclass, m_fahrRichtung, 0, wiederholen, QString());
        }
    }
    if (key.isEmpty()) {
        // A prepared exit that failed is tried again from the central timer;
        // a box that has one already keeps it as it is.
        if (m_fahrRichtung > 0 && !ausliste && m_zug && anwendung && anwendung->Fahrwuensche())
            anwendung->Fahrwuensche()->Ausfahrten()->Add(AusfahrtKey(), clsUhr::Jetzt(), this);
        return false;
    }
    if (ausliste && m_zielbox)
        m_fsKey = m_zielbox->FSKey();
    return true;
}

colSperrliste* clsZugbox::Sperrliste()
{
    if (!m_sperrliste)
        m_sperrliste = std::make_unique<colSperrliste>();
    return m_sperrliste.get();
}

void clsZugbox::setSperrliste(std::unique_ptr<colSperrliste> liste)
{
    m_sperrliste = std::move(liste);
}

Bahnhoefe* clsZugbox::EinfahrgleisVon()
{
    if (!m_einfahrgleisVon)
        m_einfahrgleisVon = std::make_unique<Bahnhoefe>();
    return m_einfahrgleisVon.get();
}

Bahnhoefe* clsZugbox::AusfahrgleisVon()
{
    if (!m_ausfahrgleisVon)
        m_ausfahrgleisVon = std::make_unique<Bahnhoefe>();
    return m_ausfahrgleisVon.get();
}

clsBahnhof* clsZugbox::Bahnhof() const
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (m_bahnhofKey.isEmpty() || !anwendung)
        return nullptr;
    return anwendung->Bahnhofsverwaltung()->Bahnhoefe()->Item(m_bahnhofKey);
}

void clsZugbox::setBahnhof(clsBahnhof* bahnhof)
{
    m_bahnhofKey = bahnhof ? bahnhof->Key() : QString();
}

clsZug* clsZugbox::Zug() const
{
    return m_zug.data();
}

void clsZugbox::setZug(clsZug* zug)
{
    // The key stays when the train leaves the list without the box being
    // emptied (its file is replaced): the box names it as before.
    m_zugKeyGelesen = zug ? zug->Key() : QString();
    if (zug) {
        m_zug = zug;
        zug->setZugBox(this);
        ZugnummerEintragen(false);
    } else {
        m_zug = nullptr;
        BoxZeichnen(false);
    }
    BlockAusleuchten(false);
}

void clsZugbox::BoxZeichnen(bool erzwingen)
{
    clsElemente* element = m_pclass.data();
    clsGleisbild* gb = element ? element->ParentGBild() : nullptr;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!gb || !anwendung || !anwendung->Symbol() || !(gb->Visible() || erzwingen))
        return;
    clsGleisbildAnzeige* fenster = gb->FormVorhanden();
    clsZeichenflaeche* bild = fenster ? fenster->picGleise() : nullptr;
    if (!bild)
        return;
    const qint16 x = element->x(), y = element->y();
    const bool waagerecht = element->Typ() == 124;
    for (int i = 0; i < 3; ++i) {
        const qint16 zx = waagerecht ? qint16(x + i) : x;
        const qint16 zy = waagerecht ? y : qint16(y + i);
        clsElemente* zelle = i == 0 ? element : gb->Elemente()->Item(colElemente::Schluessel(zx, zy));
        if (zelle)
            anwendung->Symbol()->SymbolZeichnen(bild, zx, zy, zelle->Typ(), zelle, false);
    }
    bild->Refresh();
}

void clsZugbox::ZugnummerEintragen(bool erzwingen)
{
    clsElemente* element = m_pclass.data();
    clsGleisbild* gb = element ? element->ParentGBild() : nullptr;
    if (!gb || !(gb->Visible() || erzwingen))
        return;
    BoxZeichnen(erzwingen);
    if (!m_zug)
        return;
    clsGleisbildAnzeige* fenster = gb->FormVorhanden();
    clsZeichenflaeche* bild = fenster ? fenster->picGleise() : nullptr;
    if (!bild)
        return;
    const int c = modVantrel::RasterX;
    const int x = element->x() * c, y = element->y() * c;
    const int rand = c == 21 ? 5 : 7;
    if (element->Typ() == 124)
        bild->Text(x + rand, y + rand, m_zug->Zugnummer(), 0, false);
    else
        bild->Text(x + rand, y + (c == 21 ? 55 : 73), m_zug->Zugnummer(), 0, true);
    bild->Refresh();
}

clsBlockpruefung* clsZugbox::BlockLO()
{
    if (!m_blockLO)
        m_blockLO = std::make_unique<clsBlockpruefung>();
    return m_blockLO.get();
}

void clsZugbox::setBlockLO(std::unique_ptr<clsBlockpruefung> block)
{
    m_blockLO = std::move(block);
}

clsBlockpruefung* clsZugbox::BlockRU()
{
    if (!m_blockRU)
        m_blockRU = std::make_unique<clsBlockpruefung>();
    return m_blockRU.get();
}

void clsZugbox::setBlockRU(std::unique_ptr<clsBlockpruefung> block)
{
    m_blockRU = std::move(block);
}

void clsZugbox::RichtungsChek(bool aufloesen)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (anwendung && anwendung->Fahrstrassen() && m_pclass)
        anwendung->Fahrstrassen()->RichtungsKontrolle(m_pclass.data());
    BlockAusleuchten(aufloesen);
}

void clsZugbox::BlockAusleuchten(bool loeschen)
{
    clsElemente* element = m_pclass.data();
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!element || !anwendung || !anwendung->Symbol() || !anwendung->Settings())
        return;
    qint32 farbe = m_zug ? anwendung->Settings()->FarbeBelegt() : anwendung->Settings()->FarbeUeberwachung();
    if (loeschen)
        farbe = 0xFFFFFF;
    clsGleisbild* gb = element->ParentGBild();
    if (!gb || !gb->Visible())
        return;
    clsSymbol* symbol = anwendung->Symbol();
    const qint16 x = element->x(), y = element->y();
    const qint16 g = element->UeGrenze();
    const auto seite = [&](clsBlockpruefung* block, int maske, qint16 zx, qint16 zy) {
        if (!block->RichungOK())
            return;
        symbol->Ausleuchten(element, maske, farbe, zx, zy, 0);
        for (clsLeuchtSchritt* schritt : block->LeuchtSchritte()->Objekte()) {
            if (clsElemente* e = schritt->Element())
                symbol->Ausleuchten(e, schritt->Symbol(), farbe, e->x(), e->y(), 0);
        }
    };
    if (element->Typ() == 114) {
        if (g == 0 || g == 1)
            seite(BlockLO(), 8, x, y);
        if (g == 0 || g == 2)
            seite(BlockRU(), 2, x, qint16(y + 2));
    } else if (element->Typ() == 124) {
        if (g == 0 || g == 1)
            seite(BlockLO(), 1, x, y);
        if (g == 0 || g == 2)
            seite(BlockRU(), 4, qint16(x + 2), y);
    }
    if (!m_zug)
        symbol->Ausleuchten(element, 16, farbe, x, y, 0);
}

void clsZugbox::Speichern(clsDateiSchreiber& datei) const
{
    const qint32 regeln = m_ausFahrwege ? m_ausFahrwege->Count() : 0;
    const qint32 sperren = m_sperrliste ? m_sperrliste->Count() : 0;
    const qint16 sperrwert = qint16(qBound(-32768, m_resSperr * sperren, 32767));
    datei.Schreiben(m_einfahrt, m_ausfahrtLO, m_ausLOEntscheid, m_ausfahrtRU, m_ausRUEntscheid, m_namen,
                    m_automatikmodus, m_gleislaenge, m_zug ? m_zug->Key() : m_zugKeyGelesen, regeln, sperrwert);
    if (m_ausFahrwege) {
        for (const clsAusFahrweg* regel : *m_ausFahrwege)
            regel->Speichern(datei);
    }
    if (sperrwert != 0) {
        for (const clsSperrZug* eintrag : *m_sperrliste)
            datei.Schreiben(eintrag->Key(), eintrag->Bedingung(), eintrag->Kriterium());
    }
}

bool clsZugbox::Laden(clsDateiLeser& datei, const QString& version)
{
    const bool neu = version == QStringLiteral("Version 1.1");
    int zeile = datei.Zeile();
    QString zugKey;
    qint32 regeln = 0;
    qint16 sperrwert = 0;
    datei.Satz(m_einfahrt, m_ausfahrtLO, m_ausLOEntscheid, m_ausfahrtRU, m_ausRUEntscheid, m_namen,
               m_automatikmodus, m_gleislaenge, zugKey);
    if (neu)
        datei.Satz(regeln, sperrwert);
    if (!datei.ZeilePruefen(zeile))
        return false;

    clsKelmEdit* anwendung = modVantrel::Anwendung();
    // While the trains are not loaded (or not this one) the box keeps the
    // key, and the file keeps naming the train.
    m_zugKeyGelesen = zugKey;
    if (!zugKey.isEmpty()) {
        if (clsZug* zug = anwendung ? anwendung->Zugverwaltung()->Zuege()->Item(zugKey) : nullptr) {
            m_zug = zug;
            zug->setZugBox(this);
        }
    }
    if (!neu)
        return true;

    for (qint32 i = 0; i < regeln; ++i) {
        zeile = datei.Zeile();
        QString key;
        datei.Lesen(key);
        // A key that is present already reads its line and is dropped.
        clsAusFahrweg dummy;
        clsAusFahrweg* regel = AusFahrwege()->Add(key);
        if (!(regel ? regel : &dummy)->Laden(datei, zeile))
            return false;
    }

    const int sperren = std::abs(int(sperrwert));
    for (int i = 0; i < sperren; ++i) {
        zeile = datei.Zeile();
        QString key, kriterium;
        qint16 bedingung = 0;
        datei.Satz(key, bedingung, kriterium);
        if (!datei.ZeilePruefen(zeile))
            return false;
        if (clsSperrZug* eintrag = Sperrliste()->Add(key)) {
            eintrag->setBedingung(bedingung);
            eintrag->setKriterium(kriterium);
        }
    }
    if (sperrwert > 0)
        m_resSperr = 1;
    else if (sperrwert < 0)
        m_resSperr = -1;
    return true;
}
