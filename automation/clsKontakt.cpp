#include "automation/clsKontakt.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "comm/clsRueckmelden.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"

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
    if (nummer < 1 || !m_pclass || !anwendung || !anwendung->Senden())
        return;
    anwendung->Senden()->Rueckmelder()->Eintragen(nummer, m_pclass, m_interfaceNr);
}

void clsKontakt::RueckmelderAustragen()
{
    qint16 nummer = Rueckmeldenummer();
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (nummer < 1 || !m_pclass || !anwendung || !anwendung->Senden())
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
