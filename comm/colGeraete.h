#pragma once

#include "app/colSammlung.h"
#include "comm/clsGeraet.h"

#include <QPointer>

#include <functional>

class clsSenden;

// The configured devices in list order, keyed "GN" followed by the device
// number.
class colGeraete : public colSammlung<clsGeraet>
{
public:
    explicit colGeraete(clsSenden* senden = nullptr);

    using colSammlung<clsGeraet>::Add;
    // A new device under the key, offline, at the end of the list. A key
    // that is taken adds nothing and gives nullptr.
    clsGeraet* Add(const QString& key);

    // "GN" followed by the number.
    static QString SchluesselVon(qint32 nummer) { return QStringLiteral("GN") + QString::number(nummer); }
    // A device number for a new device, drawn at random from 2 to 998 and
    // drawn again until no device of the list has it as its number or in
    // its key (nor auchBelegt claims it); 0 when every number is taken.
    qint32 NeueNummer(const std::function<bool(qint32)>& auchBelegt = {}) const;
    // Whether a device of the list has the number as its Index or its key.
    bool NummerBelegt(qint32 nummer) const;

private:
    QPointer<clsSenden> m_senden;
};
