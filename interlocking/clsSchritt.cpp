/*
 * Holds a step's diagram and element twice: as guarded pointers that empty themselves when the
 * object is destroyed, and as keys that outlast it. The setters and Laden fill both. Speichern
 * works from the keys alone, so a step that could not be resolved is still written.
 */
#include "interlocking/clsSchritt.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"

namespace {
const QString SystemGleisbild = QStringLiteral("System");
}

clsSchritt::clsSchritt(QObject* parent) : QObject(parent) {}

clsSchritt::~clsSchritt() = default;

clsElemente* clsSchritt::Element() const
{
    return m_element.data();
}

void clsSchritt::setElement(clsElemente* element)
{
    // A null element empties the pointer but leaves the key, so the step can still be saved and
    // looked up.
    m_element = element;
    if (element)
        m_elementKey = element->Key();
}

clsGleisbild* clsSchritt::Gleisbild() const
{
    return m_gleisbild.data();
}

void clsSchritt::setGleisbild(clsGleisbild* gleisbild)
{
    m_gleisbild = gleisbild;
    if (gleisbild)
        m_gleisbildKey = gleisbild->Key();
}

bool clsSchritt::Adressschritt() const
{
    return m_gleisbildKey == SystemGleisbild;
}

// Unlike Element(), this also finds an element that has since taken the cell under the same key,
// because it searches by key each time.
clsElemente* clsSchritt::LebendesElement() const
{
    if (!m_gleisbild || Adressschritt())
        return nullptr;
    return m_gleisbild->Elemente()->Item(m_elementKey);
}

void clsSchritt::Speichern(clsDateiSchreiber& datei) const
{
    if (!Schreibbar())
        return;
    // An address-only step made in the editor is keyed by its address; one
    // read from the file keeps the key it was read with.
    const QString element =
        Adressschritt() && !m_elementKeyGelesen ? QStringLiteral("E") + QString::number(m_adresse) : m_elementKey;
    // The order of the fields must match the one Laden reads. A step made in the editor for
    // address 12 writes "E12" as its element.
    datei.Schreiben(m_key, m_gleisbildKey, element, m_stellung, m_adresse, m_schutzweiche);
}

bool clsSchritt::Laden(clsDateiLeser& datei, const QString& version)
{
    const int zeile = datei.Zeile();
    QString gleisbild;
    QString element;
    // Key, position and address go straight into the members, the other two keys only after the
    // check. A step that failed to load is therefore partly filled.
    datei.Satz(m_key, gleisbild, element, m_stellung, m_adresse);
    // Version 1.0 records lack this field, so it needs a defined value.
    m_schutzweiche = false;
    if (version == QStringLiteral("Version 1.1"))
        datei.Lesen(m_schutzweiche);
    if (!datei.ZeilePruefen(zeile))
        return false;

    m_gleisbildKey = gleisbild;
    m_elementKey = element;
    m_elementKeyGelesen = true;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    // An unresolved step still counts as read.
    if (m_key.isEmpty() || !anwendung)
        return true;
    m_gleisbild = anwendung->Gleisbilder()->Item(gleisbild);
    // Adressschritt tests m_gleisbildKey, which therefore has to be set before this.
    if (m_gleisbild && !Adressschritt())
        m_element = m_gleisbild->Elemente()->Item(element);
    return true;
}
