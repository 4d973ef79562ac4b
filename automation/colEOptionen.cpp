/*
 * Fills a decision tree's option list from a given option or a line of a file, and finds unused
 * keys by trying numbers against the same list.
 */
#include "automation/colEOptionen.h"

#include "app/modVantrel.h"

clsEOption* colEOptionen::Add(QString& key, std::unique_ptr<clsEOption> option, clsDateiLeser* datei)
{
    if (key == QStringLiteral("LOAD")) {
        option = std::make_unique<clsEOption>();
        if (!datei || !option->Laden(*datei))
            return nullptr;
        // The key read replaces "LOAD" before the duplicate test, so the test below sees the real
        // key.
        key = option->Key();
    } else if (!option) {
        option = std::make_unique<clsEOption>();
    }
    if (Exists(key))
        return nullptr;
    option->setKey(key);
    return colSammlung<clsEOption>::Add(std::move(option), key);
}

QString colEOptionen::NeuerKey() const
{
    const qint32 nummer = modVantrel::ZeitNummerFrei(
        [this](qint32 n) { return Exists(QStringLiteral("EO") + QString::number(n)); });
    return QStringLiteral("EO") + QString::number(nummer);
}
