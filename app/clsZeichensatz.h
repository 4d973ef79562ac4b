#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows-1252, the character set of every data file.
class clsZeichensatz
{
public:
    static QString Dekodieren(QByteArrayView bytes);
    // Characters outside Windows-1252 become '?'.
    static QByteArray Kodieren(const QString& text);
    // One character as its byte; '?' for a character outside Windows-1252.
    static char Byte(QChar zeichen);
    static bool Darstellbar(QChar zeichen);
    // The characters of a text that Windows-1252 does not hold, each once in
    // the order of the text, each in German quotes and separated by commas
    // ("„Ł“, „Ω“"); "" when the text holds none.
    static QString Fremde(const QString& text);
    // Why a text cannot be taken into a file ("" when it can): names the
    // field (was: "Die Beschreibung") and the characters.
    static QString Ablehnung(const QString& was, const QString& text);

private:
    clsZeichensatz() = delete;
};
