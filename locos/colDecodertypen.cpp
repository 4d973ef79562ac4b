/*
 * Adds decoder types to the catalogue, built from a short name and number or read from a file, and
 * looks them up with D0 as fallback.
 */
#include "locos/colDecodertypen.h"

#include "app/clsDateiLeser.h"

const QString colDecodertypen::Laden = QStringLiteral("LOAD");

clsDecoder* colDecodertypen::Add(const QString& kuerzel, qint32 decoderID)
{
    const QString key = Schluessel(decoderID);
    if (Exists(key))
        return nullptr;
    auto typ = std::make_unique<clsDecoder>();
    typ->setKey(key);
    typ->setDecoderID(decoderID);
    typ->setKuerzel(kuerzel);
    return Add(std::move(typ), key);
}

clsDecoder* colDecodertypen::Add(const QString& kuerzel, clsDateiLeser& datei, bool* vollstaendig)
{
    if (vollstaendig)
        *vollstaendig = true;
    if (kuerzel != Laden)
        return nullptr;
    auto typ = std::make_unique<clsDecoder>();
    // The key comes from the number in the line, so a duplicate can only be found after reading.
    const bool ganz = typ->Laden(datei);
    if (vollstaendig)
        *vollstaendig = ganz;
    if (!ganz)
        return nullptr;
    const QString key = Schluessel(typ->DecoderID());
    if (Exists(key))
        return nullptr;
    typ->setKey(key);
    return Add(std::move(typ), key);
}

clsDecoder* colDecodertypen::ItemOderKeiner(const QString& key) const
{
    // The result is still null when the catalogue holds no D0 either.
    clsDecoder* typ = Item(key);
    return typ ? typ : Item(Schluessel(0));
}
