#include "automation/clsAusFahrweg.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsEntscheiden.h"
#include "automation/clsFunktion.h"
#include "automation/colFunktionen.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"

namespace {
clsElemente* Suchen(const QString& gbKey, const QString& elementKey)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung)
        return nullptr;
    clsGleisbild* gb = anwendung->Gleisbilder()->Item(gbKey);
    return gb ? gb->Elemente()->Item(elementKey) : nullptr;
}

clsFunktion* FunktionSuchen(const QString& key)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung ? anwendung->Entscheiden()->Funktionen()->Item(key) : nullptr;
}

// Diagram key and element key of a target: of the element when one is set,
// else the keys the rule keeps.
void ZielKeys(const clsElemente* ziel, const QString& gbKey, const QString& elementKey, QString& gb, QString& el)
{
    if (ziel) {
        gb = ziel->ParentGBild() ? ziel->ParentGBild()->Key() : QString();
        el = ziel->Key();
    } else {
        gb = gbKey;
        el = elementKey;
    }
}
}

clsAusFahrweg::clsAusFahrweg(QObject* parent) : QObject(parent) {}

clsAusFahrweg::~clsAusFahrweg() = default;

clsFunktion* clsAusFahrweg::Funktion() const
{
    return m_funktion.data();
}

void clsAusFahrweg::setFunktion(clsFunktion* funktion)
{
    m_funktion = funktion;
}

clsFunktion* clsAusFahrweg::FunktionZwei() const
{
    return m_funktionZwei.data();
}

void clsAusFahrweg::setFunktionZwei(clsFunktion* funktion)
{
    m_funktionZwei = funktion;
}

clsElemente* clsAusFahrweg::ZielElement()
{
    if (!m_ziel && (!m_gbKey.isEmpty() || !m_elementKey.isEmpty())) {
        m_ziel = Suchen(m_gbKey, m_elementKey);
        if (m_ziel && !m_ziel->ZugBox())
            m_ziel = nullptr;
    }
    return m_ziel.data();
}

void clsAusFahrweg::setZielElement(clsElemente* element)
{
    m_ziel = element;
}

clsElemente* clsAusFahrweg::ZielElmentZwei()
{
    if (!m_zielZwei && (!m_gbKey2.isEmpty() || !m_elementKey2.isEmpty()))
        m_zielZwei = Suchen(m_gbKey2, m_elementKey2);
    return m_zielZwei.data();
}

void clsAusFahrweg::setZielElmentZwei(clsElemente* element)
{
    m_zielZwei = element;
}

void clsAusFahrweg::Speichern(clsDateiSchreiber& datei) const
{
    QString gb, el, gb2, el2;
    ZielKeys(m_ziel.data(), m_gbKey, m_elementKey, gb, el);
    if (gb.isEmpty())
        el = m_funktion ? m_funktion->Key() : QString();
    ZielKeys(m_zielZwei.data(), m_gbKey2, m_elementKey2, gb2, el2);
    if (gb2.isEmpty())
        el2 = m_funktionZwei ? m_funktionZwei->Key() : QString();
    datei.Schreiben(m_key, m_bedingung, m_kriterium, m_richtung, gb, el, gb2, el2, qint16(0));
}

bool clsAusFahrweg::Laden(clsDateiLeser& datei, int startzeile)
{
    QString gb, el, gb2, el2;
    qint16 frei = 0;
    datei.Satz(m_bedingung, m_kriterium, m_richtung, gb, el, gb2, el2, frei);
    if (!gb.isEmpty()) {
        m_elementKey = el;
        m_gbKey = gb;
    } else if (!el.isEmpty()) {
        m_funktion = FunktionSuchen(el);
    }
    if (!gb2.isEmpty()) {
        m_elementKey2 = el2;
        m_gbKey2 = gb2;
    } else if (!el2.isEmpty()) {
        m_funktionZwei = FunktionSuchen(el2);
    }
    return datei.ZeilePruefen(startzeile);
}
