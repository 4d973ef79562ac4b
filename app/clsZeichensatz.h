#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the character set of every data file.
class clsZeichensatz
{
public:
    static QString Dekodieren(const QByteArray& bytes);
    // Characters outside Windows-1252 become '?'.
    static QByteArray Kodieren(const QString& text);
    static bool Darstellbar(QChar zeichen);

private:
    clsZeichensatz() = delete;
};
