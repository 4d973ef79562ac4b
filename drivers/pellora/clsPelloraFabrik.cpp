#include "drivers/pellora/clsPelloraFabrik.h"

#include "drivers/common/clsTreiberKlassen.h"
#include "drivers/pellora/Intellibox.h"

clsPelloraFabrik::clsPelloraFabrik()
    : m_eigeneMeldungen(QStringLiteral("Pellora"))
{
    clsTreiberMeldungen::setErsatz(&m_eigeneMeldungen);
}

clsPelloraFabrik::~clsPelloraFabrik()
{
    clsTreiberMeldungen::setErsatz(nullptr);
}

QStringList clsPelloraFabrik::Klassen() const
{
    return { clsTreiberKlassen::Intellibox() };
}

QObject* clsPelloraFabrik::Erzeugen(const QString& klasse)
{
    if (klasse.compare(clsTreiberKlassen::Intellibox(), Qt::CaseInsensitive) == 0)
        return new Pellora::Intellibox();
    return nullptr;
}

void clsPelloraFabrik::setMeldungen(clsTreiberMeldungen* dienst)
{
    clsTreiberMeldungen::Setzen(dienst);
}

// Pellora drives the Intellibox only, which paces its turnouts by the clock
// of setUhr: there is no Märklin interface step to take by hand.
void clsPelloraFabrik::setWeichentaktVonHand(bool) {}

void clsPelloraFabrik::Weichentakt() {}

void clsPelloraFabrik::setUhr(std::function<qint64()> uhr)
{
    Pellora::Intellibox::setUhr(std::move(uhr));
}
