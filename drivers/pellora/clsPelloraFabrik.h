/*
 * A Qt plugin object that hands out Pellora drivers by class name and lends its own message
 * service to the shared message layer for as long as it lives.
 */
#pragma once

#include "drivers/common/clsTreiberFabrik.h"
#include "drivers/common/ui/clsTreiberMeldungenQt.h"

#include <QObject>

// Entry of the Pellora library: creates its driver objects by class identity.
class clsPelloraFabrik : public QObject, public clsTreiberFabrik
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID clsTreiberFabrik_iid FILE "pellora.json")
    Q_INTERFACES(clsTreiberFabrik)

public:
    clsPelloraFabrik();
    ~clsPelloraFabrik() override;

    QStringList Klassen() const override;
    // Ignores case; an unknown class gives nullptr, and a new driver has no parent.
    QObject* Erzeugen(const QString& klasse) override;
    void setMeldungen(clsTreiberMeldungen* dienst) override;
    void setUhr(std::function<qint64()> uhr) override;
    void setWeichentaktVonHand(bool vonHand) override;
    void Weichentakt() override;

private:
    clsTreiberMeldungenQt m_eigeneMeldungen;
};
