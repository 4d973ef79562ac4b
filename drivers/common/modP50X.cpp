/*
 * Translates between driver values and the bytes of the P50X conversation, without any port access
 * or state of its own. The encoders do not report bad values; they leave them in the list, and
 * Gueltig must be asked before sending.
 */
#include "drivers/common/modP50X.h"

namespace modP50X {

QList<int> LokBytes(int adresse, int geschwindigkeit, int richtung, int licht, int f14)
{
    int flags = 0xC0;
    if (richtung & 1)
        flags += 0x20;
    if (licht & 1)
        flags += 0x10;
    flags += f14 & 0x0F;
    // Address 300 becomes 44 and 1; with direction 1, light 0 and f14 5 the flags are 0xE5.
    return { XLok, adresse & 255, adresse / 256, geschwindigkeit, flags };
}

QList<int> WeicheBytes(int adresse, bool gruen, bool sperren, bool freigeben, bool ausgangEin)
{
    // Turnout addresses have eleven bits; a larger one would run into the
    // flag bits. Such a command is left invalid, so it is refused whole.
    if (adresse < 0 || adresse > 2047)
        return { XTrnt, adresse, adresse / 256 };
    // Address 300, green with the output on, gives 44 and 0xC1: the address uses bits 0 to 2, the
    // flags bits 4 to 7.
    int hoch = adresse / 256;
    if (ausgangEin)
        hoch |= 0x40;
    if (gruen)
        hoch |= 0x80;
    if (sperren)
        hoch |= 0x20;
    if (freigeben)
        hoch |= 0x10;
    return { XTrnt, adresse & 255, hoch };
}

bool Gueltig(const QList<int>& bytes)
{
    for (int b : bytes)
        if (b < 0 || b > 255)
            return false;
    return true;
}

const QList<Alarm>& Alarme()
{
    static const QList<Alarm> alarme = {
        { 1, 3, IBEvents::PowerOff, QStringLiteral("Stoptaste wurde gedrückt") },
        { 2, 0, IBEvents::ShortExBooster, QStringLiteral("Kurzschluß an einem externen Booster") },
        { 2, 1, IBEvents::ShortLokmaus, QStringLiteral("Kurzschluß im Lokmaus-Bus") },
        { 2, 2, IBEvents::ShortIB, QStringLiteral("Kurzschluß am internen Booster") },
        { 2, 3, IBEvents::ShortPT, QStringLiteral("Kurzschluß oder Überlast am Programmiergleis") },
        { 2, 4, IBEvents::IllegalContactPT, QStringLiteral("Illegaler elektrischer Kontakt am Progrmmeirgleis") },
        { 2, 5, IBEvents::IBOverhaetet, QStringLiteral("Intellibox überlastet/überhitzt") },
        { 3, 1, IBEvents::RS232overflow, QStringLiteral("Schnittstellenüberlauf") },
    };
    return alarme;
}

QString UeberhitztText()
{
    return QStringLiteral("Intellibox überhitzt");
}

LokMeldung LokDekodieren(int b0, int b1, int b2, int b3, int b4)
{
    LokMeldung m;
    // Bits 6 and 7 of b3 are flags and masked out: b3 0x81 with b2 44 gives address 300, and the
    // set bit 7 makes richtung false.
    m.adresse = qint16((b3 & 0x3F) * 256 + b2);
    m.richtung = (b3 & 0x80) == 0;
    m.funktion = (b3 & 0x40) != 0;
    m.xF = qint16(b1);
    m.geschwindigkeit = qint16(b0);
    m.absGeschw = qint16(b4);
    return m;
}

WeichenMeldung WeicheDekodieren(int low, int high)
{
    WeichenMeldung m;
    // Three high bits match the limit of 2047 in WeicheBytes.
    m.adresse = qint16((high & 7) * 256 + low);
    m.stellung = (high & 0x80) != 0;
    return m;
}

}
