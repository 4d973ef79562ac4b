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

private:
    clsZeichensatz() = delete;
};
