#include "app/clsKelmEdit.h"

#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "automation/clsEntscheiden.h"
#include "comm/clsSenden.h"
#include "diagram/clsSymbol.h"
#include "diagram/colGleisbilder.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "trains/clsZugverwaltung.h"

clsKelmEdit::clsKelmEdit(QObject* parent)
    : QObject(parent),
      m_settings(std::make_unique<clsSettings>()),
      m_symbol(std::make_unique<clsSymbol>(m_settings.get())),
      m_senden(std::make_unique<clsSenden>()),
      m_zugverwaltung(std::make_unique<clsZugverwaltung>()),
      m_entscheiden(std::make_unique<clsEntscheiden>()),
      m_bahnhofsverwaltung(std::make_unique<clsBahnhofsverwaltung>())
{
}

clsKelmEdit::~clsKelmEdit()
{
    // The elements unregister from the router's registries and the station
    // list and let go of trains and functions: they go first.
    if (m_gleisbilder)
        m_gleisbilder->Clear();
    m_gleisbilder.reset();
    m_bahnhofsverwaltung.reset();
    m_entscheiden.reset();
    m_zugverwaltung.reset();
    m_senden.reset();
    m_symbol.reset();
    m_settings.reset();
    if (modVantrel::Anwendung() == this)
        modVantrel::setAnwendung(nullptr);
}

colGleisbilder* clsKelmEdit::Gleisbilder()
{
    if (!m_gleisbilder)
        m_gleisbilder = std::make_unique<colGleisbilder>();
    return m_gleisbilder.get();
}
