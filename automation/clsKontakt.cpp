#include "automation/clsKontakt.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "comm/clsRueckmelden.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsSymbol.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/colFahrstrassenliste.h"
#include "trains/clsZug.h"

#include <algorithm>
#include <initializer_list>

clsKontakt::clsKontakt(QObject* parent) : QObject(parent) {}

clsKontakt::~clsKontakt()
{
    RueckmelderAustragen();
}

clsElemente* clsKontakt::PClass() const
{
    return m_pclass.data();
}

void clsKontakt::setPClass(clsElemente* element)
{
    m_pclass = element;
}

qint16 clsKontakt::Rueckmeldenummer() const
{
    const int produkt = 16 * (int(m_modul) - 1);
    const int nummer = produkt > 0 ? m_kontaktNr + produkt : m_kontaktNr;
    return qint16(qBound(-32768, nummer, 32767));
}

void clsKontakt::setModul(qint16 modul)
{
    RueckmelderAustragen();
    m_modul = modul;
    RueckmelderEintragen();
}

void clsKontakt::setKontaktNr(qint16 nummer)
{
    RueckmelderAustragen();
    m_kontaktNr = nummer;
    RueckmelderEintragen();
}

void clsKontakt::setInterfaceNr(qint16 nummer)
{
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
    datei.Schreiben(m_modul, m_kontaktNr, m_kontaktTyp, m_funktionLO, m_entscheidLO, m_funktionRU, m_entscheidRU,
                    m_rangierfunktion, m_interfaceNr, m_speedLO, m_speedRU, m_automatikmodus, qint16(0));
}

bool clsKontakt::Laden(clsDateiLeser& datei, const QString& version)
{
    const int zeile = datei.Zeile();
    datei.Satz(m_modul, m_kontaktNr, m_kontaktTyp, m_funktionLO, m_entscheidLO, m_funktionRU, m_entscheidRU,
               m_rangierfunktion, m_interfaceNr, m_speedLO, m_speedRU);
    if (version == QStringLiteral("Version 1.1")) {
        qint16 frei = 0;
        datei.Satz(m_automatikmodus, frei);
    }
    const bool ganz = datei.ZeilePruefen(zeile);
    RueckmelderEintragen();
    return ganz;
}

void clsKontakt::setBelegt(bool belegt)
{
    m_belegt = belegt;
    Belegungausleuchten(false);
}

void clsKontakt::Belegungausleuchten(bool loeschen)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (m_kontaktTyp <= 0 || int(m_modul) * int(m_kontaktNr) <= 0 || !m_pclass || !anwendung || !anwendung->Symbol())
        return;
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
    if (!zug) {
        m_ausgeloest = false;
        m_fahrtFrei = false;
    }
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (anwendung && anwendung->Senden())
        anwendung->Senden()->KontaktZugRefresh(m_pclass.data(), m_zug.data());
}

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
    if (gefunden == 0 || (gefunden == 1 ? m_funktionLO : m_funktionRU) == 0)
        return false;
    seite = gefunden;
    return true;
}

void clsKontakt::Ausloesen()
{
    if (m_ausgeloest)
        return;
    m_ausgeloest = true;
    // The action on the passing train comes with automatic operation; the
    // release of the route is here.
    if (!m_fsAuloesung)
        return;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (anwendung && anwendung->Fahrstrassen())
        anwendung->Fahrstrassen()->Fahrstrassenliste()->Remove(m_fsKey, qint16(0));
}
