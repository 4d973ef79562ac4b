/*
 * Holds an exit rule's two targets, each either a diagram element or a function, and moves the
 * rule to and from a record of the project file. An element target is kept as a pair of keys and
 * looked up anew on each request, while a function target is kept as a pointer. Saving and loading
 * tell the two kinds apart by the diagram key alone: if it is empty, the field after it names a
 * function. Functions are resolved during loading, so they must exist before the rules are read.
 */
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
}

clsAusFahrweg::clsAusFahrweg(QObject* parent) : QObject(parent) {}

clsAusFahrweg::~clsAusFahrweg() = default;

clsFunktion* clsAusFahrweg::Funktion() const
{
    return m_funktion.data();
}

// Drops the key kept from loading; otherwise Speichern would write that old key again once the
// function is set to nullptr.
void clsAusFahrweg::setFunktion(clsFunktion* funktion)
{
    m_funktion = funktion;
    m_funktionGelesen.clear();
}

clsFunktion* clsAusFahrweg::FunktionZwei() const
{
    return m_funktionZwei.data();
}

void clsAusFahrweg::setFunktionZwei(clsFunktion* funktion)
{
    m_funktionZwei = funktion;
    m_funktionZweiGelesen.clear();
}

clsElemente* clsAusFahrweg::ZielElement()
{
    clsElemente* ziel = m_ziel.data();
    // Once a key is set, the lookup alone decides: if it finds nothing, the result is nullptr,
    // even if m_ziel still points to an element.
    if (!m_gbKey.isEmpty() || !m_elementKey.isEmpty())
        ziel = Suchen(m_gbKey, m_elementKey);
    // An element without a ZugBox does not count as a first target; the second target has no such
    // condition.
    return ziel && ziel->ZugBox() ? ziel : nullptr;
}

void clsAusFahrweg::setZielElement(clsElemente* element)
{
    m_ziel = element;
    if (element && element->ParentGBild()) {
        m_gbKey = element->ParentGBild()->Key();
        m_elementKey = element->Key();
    }
}

clsElemente* clsAusFahrweg::ZielElmentZwei()
{
    if (!m_gbKey2.isEmpty() || !m_elementKey2.isEmpty())
        return Suchen(m_gbKey2, m_elementKey2);
    return m_zielZwei.data();
}

void clsAusFahrweg::setZielElmentZwei(clsElemente* element)
{
    m_zielZwei = element;
    if (element && element->ParentGBild()) {
        m_gbKey2 = element->ParentGBild()->Key();
        m_elementKey2 = element->Key();
    }
}

void clsAusFahrweg::Speichern(clsDateiSchreiber& datei) const
{
    // A target is written by its keys, a function target by the function's key.
    const QString el = m_gbKey.isEmpty() ? (m_funktion ? m_funktion->Key() : m_funktionGelesen) : m_elementKey;
    const QString el2 =
        m_gbKey2.isEmpty() ? (m_funktionZwei ? m_funktionZwei->Key() : m_funktionZweiGelesen) : m_elementKey2;
    // The order after m_key must match the Satz call in Laden.
    datei.Schreiben(m_key, m_bedingung, m_kriterium, m_richtung, m_gbKey, el, m_gbKey2, el2, m_frei);
}

bool clsAusFahrweg::Laden(clsDateiLeser& datei, int startzeile)
{
    QString gb, el, gb2, el2;
    datei.Satz(m_bedingung, m_kriterium, m_richtung, gb, el, gb2, el2, m_frei);
    // A function key that names no function is kept as it was read (the
    // rule then acts as one without a function) and told.
    const auto funktion = [&](const QString& key, QString& gelesen) -> clsFunktion* {
        // Without an application every lookup gives nullptr, so the key is kept but no note is
        // made.
        clsFunktion* f = FunktionSuchen(key);
        if (!f) {
            gelesen = key;
            if (modVantrel::Anwendung())
                datei.Vermerken(startzeile, QStringLiteral("Die Ausfahrregel %1 nennt die Funktion %2, die es nicht "
                                                           "gibt.")
                                                .arg(m_key, key),
                                true);
        }
        return f;
    };
    // Only the keys are stored; ZielElement looks the element up later, so its diagram need not be
    // loaded yet.
    if (!gb.isEmpty()) {
        m_elementKey = el;
        m_gbKey = gb;
    } else if (!el.isEmpty()) {
        m_funktion = funktion(el, m_funktionGelesen);
    }
    if (!gb2.isEmpty()) {
        m_elementKey2 = el2;
        m_gbKey2 = gb2;
    } else if (!el2.isEmpty()) {
        m_funktionZwei = funktion(el2, m_funktionZweiGelesen);
    }
    return datei.ZeilePruefen(startzeile);
}
