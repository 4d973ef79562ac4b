/*
 * Creates devices tied to the router and draws unused numbers for new ones.
 */
#include "comm/colGeraete.h"

#include "comm/clsSenden.h"

#include <QRandomGenerator>

#include <cmath>

colGeraete::colGeraete(clsSenden* senden) : m_senden(senden) {}

clsGeraet* colGeraete::Add(const QString& key)
{
    if (key.isEmpty() || Exists(key))
        return nullptr;
    auto geraet = std::make_unique<clsGeraet>();
    geraet->setKey(key);
    geraet->setParentClass(m_senden);
    return colSammlung<clsGeraet>::Add(std::move(geraet), key);
}

bool colGeraete::NummerBelegt(qint32 nummer) const
{
    if (Exists(SchluesselVon(nummer)))
        return true;
    // Add sets the key but not the Index, so a number that is missing among the keys may still be
    // in use here.
    for (const clsGeraet* g : *this) {
        if (g->Index() == nummer)
            return true;
    }
    return false;
}

qint32 colGeraete::NeueNummer(const std::function<bool(qint32)>& auchBelegt) const
{
    const auto belegt = [this, &auchBelegt](qint32 n) { return NummerBelegt(n) || (auchBelegt && auchBelegt(n)); };
    // 996 * r + 2, rounded to the nearest number (ties to even): 2 to 998.
    for (int versuch = 0; versuch < 2000; ++versuch) {
        const double r = QRandomGenerator::global()->generateDouble();
        // r = 0.5 gives 500. The ends 2 and 998 come up about half as often as the numbers between
        // them.
        const qint32 nummer = qint32(std::nearbyint(996.0 * r + 2.0));
        if (!belegt(nummer))
            return nummer;
    }
    // Nearly every number is taken: the first free one.
    for (qint32 nummer = 2; nummer <= 998; ++nummer) {
        if (!belegt(nummer))
            return nummer;
    }
    // 0 lies outside the drawn range, so a caller can tell it from a number.
    return 0;
}
