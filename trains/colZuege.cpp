/*
 * Builds trains, either new with a clock-based key or read from a file record, and passes
 * ownership to the base collection once the key is settled, so a refused train is destroyed with
 * its unique_ptr.
 */
#include "trains/colZuege.h"

#include "app/clsDateiLeser.h"
#include "app/modVantrel.h"

const QString colZuege::Laden = QStringLiteral("LOAD");

clsZug* colZuege::Add(clsZugTyp* typ, qint32 nummer)
{
    const qint32 zahl = modVantrel::ZeitNummerFrei(
        [this](qint32 n) { return Exists(QStringLiteral("ZN") + QString::number(n)); });
    auto zug = std::make_unique<clsZug>();
    zug->setKey(QStringLiteral("ZN") + QString::number(zahl));
    zug->setNummer(nummer);
    zug->setTyp(typ);
    // The key is copied first because the move in the next call gives the train away.
    const QString key = zug->Key();
    return Add(std::move(zug), key);
}

clsZug* colZuege::Add(const QString& marke, clsDateiLeser& datei, const QString& version, bool* vollstaendig,
                      bool* verworfen)
{
    if (vollstaendig)
        *vollstaendig = true;
    if (verworfen)
        *verworfen = false;
    if (marke != Laden)
        return nullptr;
    auto zug = std::make_unique<clsZug>();
    const bool ganz = zug->Laden(datei, version);
    if (vollstaendig)
        *vollstaendig = ganz;
    // verworfen stays false here, which lets the caller tell a broken record from a duplicate.
    if (!ganz)
        return nullptr;
    const QString key = zug->Key();
    if (key.isEmpty() || Exists(key)) {
        if (verworfen)
            *verworfen = true;
        return nullptr;
    }
    return Add(std::move(zug), key);
}
