/*
 * Builds a whole clsKelmEdit for one test, swaps recording registries into its router and installs
 * it through modVantrel. The router owns the registries; raw pointers kept here let a test read
 * them. The helpers then add diagrams, train types and trains to the root's own collections and
 * hand back borrowed pointers.
 */
#include "clsTestAnwendung.h"

#include "app/modVantrel.h"
#include "comm/clsSenden.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colGleisbilder.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugTypen.h"
#include "trains/colZuege.h"

clsTestAnwendung::clsTestAnwendung() : m_anwendung(std::make_unique<clsKelmEdit>())
{
    // The raw pointer has to be taken before std::move, which leaves the unique_ptr empty. It
    // stays good while the router keeps this object.
    auto weichen = std::make_unique<clsTestWeichensteuerung>();
    m_weichen = weichen.get();
    m_anwendung->Senden()->setWeichensteuerung(std::move(weichen));
    auto rueckmelder = std::make_unique<clsTestRueckmelden>();
    m_rueckmelder = rueckmelder.get();
    m_anwendung->Senden()->setRueckmelder(std::move(rueckmelder));
    auto loks = std::make_unique<clsTestLoksteuerung>();
    m_loks = loks.get();
    m_anwendung->Senden()->setLokSteuerung(std::move(loks));
    modVantrel::setAnwendung(m_anwendung.get());
}

clsTestAnwendung::~clsTestAnwendung()
{
    // The root is torn down while modVantrel still points at it; the pointer is cleared only
    // afterwards.
    m_anwendung.reset();
    modVantrel::setAnwendung(nullptr);
}

clsGleisbild* clsTestAnwendung::NeuesGleisbild(qint32 id, const QString& caption)
{
    auto gb = std::make_unique<clsGleisbild>();
    gb->setIDNummer(id);
    gb->setKey(QStringLiteral("GB") + QString::number(id));
    gb->setCaption(caption);
    QString key;
    return m_anwendung->Gleisbilder()->Add(key, false, std::move(gb));
}

clsZugTyp* clsTestAnwendung::NeuerZugTyp(const QString& kuerzel)
{
    auto typ = std::make_unique<clsZugTyp>();
    typ->setKuerzel(kuerzel);
    typ->setKey(QStringLiteral("Z") + kuerzel);
    // Read before the move empties typ. "P" gives the key "ZP".
    const QString key = typ->Key();
    return m_anwendung->Zugverwaltung()->ZugTypen()->Add(std::move(typ), key);
}

clsZug* clsTestAnwendung::NeuerZug(const QString& key, clsZugTyp* typ, qint32 nummer)
{
    auto zug = std::make_unique<clsZug>();
    zug->setKey(key);
    zug->setTyp(typ);
    zug->setNummer(nummer);
    return m_anwendung->Zugverwaltung()->Zuege()->Add(std::move(zug), key);
}
