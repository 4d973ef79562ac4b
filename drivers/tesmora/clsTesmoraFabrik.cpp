/*
 * Creates the two driver classes by name and keeps its own message service installed as the
 * substitute while the factory exists. The static host class receives the turnout timing controls.
 */
#include "drivers/tesmora/clsTesmoraFabrik.h"

#include "drivers/common/clsTreiberKlassen.h"
#include "drivers/tesmora/clsIntellibox.h"
#include "drivers/tesmora/clsMaerklin.h"
#include "drivers/tesmora/frmContainer.h"

clsTesmoraFabrik::clsTesmoraFabrik()
    : m_eigeneMeldungen(QStringLiteral("Tesmora"))
{
    clsTreiberMeldungen::setErsatz(&m_eigeneMeldungen);
}

clsTesmoraFabrik::~clsTesmoraFabrik()
{
    // The substitute is withdrawn here because the member it points to is destroyed right after
    // this body.
    clsTreiberMeldungen::setErsatz(nullptr);
}

QStringList clsTesmoraFabrik::Klassen() const
{
    return { clsTreiberKlassen::clsMaerklin(), clsTreiberKlassen::clsIntellibox() };
}

QObject* clsTesmoraFabrik::Erzeugen(const QString& klasse)
{
    // Names match regardless of case; an unknown name gives nullptr. The new object has no parent,
    // so the caller must delete it.
    if (klasse.compare(clsTreiberKlassen::clsMaerklin(), Qt::CaseInsensitive) == 0)
        return new Tesmora::clsMaerklin();
    if (klasse.compare(clsTreiberKlassen::clsIntellibox(), Qt::CaseInsensitive) == 0)
        return new Tesmora::clsIntellibox();
    return nullptr;
}

void clsTesmoraFabrik::setMeldungen(clsTreiberMeldungen* dienst)
{
    clsTreiberMeldungen::Setzen(dienst);
}

void clsTesmoraFabrik::setWeichentaktVonHand(bool vonHand)
{
    Tesmora::frmContainer::setWeichentaktVonHand(vonHand);
}

void clsTesmoraFabrik::Weichentakt()
{
    Tesmora::frmContainer::Weichentakte();
}

void clsTesmoraFabrik::setUhr(std::function<qint64()> uhr)
{
    Tesmora::frmContainer::setUhr(std::move(uhr));
}
