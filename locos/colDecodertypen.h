#pragma once

#include "app/colSammlung.h"
#include "locos/clsDecoder.h"

class clsDateiLeser;

// The decoder catalogue, keyed "D" followed by the decoder number, in the
// order the types were added.
class colDecodertypen : public colSammlung<clsDecoder>
{
public:
    using colSammlung<clsDecoder>::Add;

    // Marker of Add: the type reads its line from the file.
    static const QString Laden;

    // A new type with that short name and number, keyed "D" and the number;
    // nullptr when the key is taken.
    clsDecoder* Add(const QString& kuerzel, qint32 decoderID);
    // With the marker "LOAD": a type read from the file, keyed "D" and the
    // number read. nullptr when its key is taken (the line is read and the
    // type dropped: the one in the catalogue stays as it is) or the line was
    // not read whole (vollstaendig tells which, when given).
    clsDecoder* Add(const QString& kuerzel, clsDateiLeser& datei, bool* vollstaendig = nullptr);
    // The type with that key; the type "Keiner" (D0) for a key that is not
    // in the catalogue, so a locomotive whose type went shows "Keiner".
    clsDecoder* ItemOderKeiner(const QString& key) const;

    static QString Schluessel(qint32 decoderID) { return QStringLiteral("D") + QString::number(decoderID); }
};
