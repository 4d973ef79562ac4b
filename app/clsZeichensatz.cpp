/*
 * Converts between QString and the single bytes of Windows-1252, and names the characters that
 * have no byte there. Both directions rest on one table for 0x80 to 0x9F, which Rueckweg inverts;
 * the other bytes equal their code points. Encoding replaces what does not fit by '?', so Fremde
 * or Ablehnung has to be asked beforehand if nothing may be lost.
 */
#include "app/clsZeichensatz.h"

#include <QHash>

#include <array>

namespace {
// Code points of the bytes 0x80 to 0x9F. The five unassigned bytes keep their
// C1 control code point, so every byte survives a round trip.
const char16_t k_oben[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const QHash<char16_t, char>& Rueckweg()
{
    static const QHash<char16_t, char> tabelle = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 32; ++i)
            t.insert(k_oben[i], char(0x80 + i));
        return t;
    }();
    return tabelle;
}

// The texts of one character below 0x80.
const std::array<QString, 0x80>& Einzeichen()
{
    // QString shares its data between copies, so handing out one of these allocates nothing.
    static const std::array<QString, 0x80> texte = [] {
        std::array<QString, 0x80> t;
        for (char16_t c = 0; c < 0x80; ++c)
            t[c] = QString(QChar(c));
        return t;
    }();
    return texte;
}

// Returns false and leaves byte untouched if c has no byte. U+20AC gives 0x80 through the table,
// while U+0080 itself is refused, since that place belongs to the euro sign.
bool ZeichenKodieren(char16_t c, char& byte)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        byte = char(c);
        return true;
    }
    const auto it = Rueckweg().constFind(c);
    if (it == Rueckweg().constEnd())
        return false;
    byte = it.value();
    return true;
}
}

QString clsZeichensatz::Dekodieren(QByteArrayView bytes)
{
    // A text of one plain character (a reserved field mostly holds "0")
    // shares one copy instead of taking a block of its own.
    if (bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) < 0x80)
        return Einzeichen()[static_cast<unsigned char>(bytes[0])];
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* ziel = text.data();
    for (char b : bytes) {
        // char may be signed; without the cast, bytes from 0x80 up could be negative and miss the
        // table.
        const unsigned char u = static_cast<unsigned char>(b);
        *ziel++ = QChar(u >= 0x80 && u < 0xA0 ? k_oben[u - 0x80] : char16_t(u));
    }
    return text;
}

QByteArray clsZeichensatz::Kodieren(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* ziel = bytes.data();
    for (QChar z : text) {
        char b;
        *ziel++ = ZeichenKodieren(z.unicode(), b) ? b : '?';
    }
    return bytes;
}

char clsZeichensatz::Byte(QChar zeichen)
{
    char b;
    return ZeichenKodieren(zeichen.unicode(), b) ? b : '?';
}

bool clsZeichensatz::Darstellbar(QChar zeichen)
{
    char b;
    return ZeichenKodieren(zeichen.unicode(), b);
}

// Lists each unsuitable character once, in quotes and in order of appearance: "Ωα Ω" gives „Ω“,
// „α“. A surrogate without its partner is listed by itself.
QString clsZeichensatz::Fremde(const QString& text)
{
    QString fremde;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar z = text.at(i);
        QString zeichen(z);
        // A character beyond the first 65536 comes as a pair.
        if (z.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            zeichen += text.at(++i);
        else if (Darstellbar(z))
            continue;
        const QString zitiert = QStringLiteral("\u201E%1\u201C").arg(zeichen);
        if (fremde.contains(zitiert))
            continue;
        if (!fremde.isEmpty())
            fremde += QStringLiteral(", ");
        fremde += zitiert;
    }
    return fremde;
}

// An empty result means that the text can be stored.
QString clsZeichensatz::Ablehnung(const QString& was, const QString& text)
{
    const QString fremde = Fremde(text);
    if (fremde.isEmpty())
        return QString();
    // All three texts are filled in by one arg call, so a "%3" inside the user's text stays as
    // typed.
    return QStringLiteral("%1 \u201E%2\u201C enthält Zeichen, die die Dateien des Programms nicht "
                          "aufnehmen können: %3.\n\nSie speichern nur Zeichen des Zeichensatzes "
                          "Windows-1252 (Buchstaben mit Akzenten und Umlaute westeuropäischer Sprachen); "
                          "bitte diese Zeichen ersetzen.")
        .arg(was, text, fremde);
}
