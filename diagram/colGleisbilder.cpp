/*
 * Takes a diagram into the project's collection, either one handed in or a new one made and
 * numbered here. Both ways then join: the tree node comes first, then the display if wanted, and
 * the storing last. A diagram whose key is already stored is turned away before any of that
 * happens.
 */
#include "diagram/colGleisbilder.h"

#include "diagram/clsElemente.h"

#include "app/clsDialoge.h"
#include "app/modVantrel.h"

clsGleisbild* colGleisbilder::Add(QString& key, bool zeigen, std::unique_ptr<clsGleisbild> gleisbild)
{
    // Level links find their partner diagrams by key.
    clsElemente::GleisGeaendert();
    if (!gleisbild) {
        gleisbild = std::make_unique<clsGleisbild>();
        if (key.isEmpty()) {
            ++m_zaehler;
            key = QStringLiteral("GB") + QString::number(m_zaehler);
        }
        gleisbild->setCaption(QStringLiteral("Gleisbild") + QString::number(m_zaehler));
        // Two diagrams made within one second get different numbers.
        const qint32 id = modVantrel::ZeitNummerFrei(
            [this](qint32 n) { return Exists(QStringLiteral("GB") + QString::number(n)); });
        // The key the diagram is stored under comes from this identity number, not from the
        // running number written to key.
        gleisbild->setIDNummer(id);
        gleisbild->setKey(QStringLiteral("GB") + QString::number(id));
    } else if (Exists(gleisbild->Key())) {
        clsDialoge::Dienst().Meldung(QStringLiteral("Sie haben dieses Gleisbild bereits geladen!"));
        return nullptr;
    }

    if (key != QStringLiteral("System") && gleisbild->Key() != QStringLiteral("System"))
        modVantrel::ProjektKnoten(QStringLiteral("Gleisbild"), gleisbild->Caption(), gleisbild->Key(), false);
    if (zeigen)
        gleisbild->Anzeigen();
    // Copied beforehand, because the diagram is moved away in the next call.
    const QString eigenerKey = gleisbild->Key();
    return colSammlung<clsGleisbild>::Add(std::move(gleisbild), eigenerKey);
}
