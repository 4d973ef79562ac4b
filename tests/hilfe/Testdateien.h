#pragma once

// Files of the tests: the sample data files in tests/daten, reading and
// writing a file's bytes as they are, and records as the program writes
// them.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace Testdateien {

// Path of a sample file in tests/daten.
inline QString Beispiel(const char* name)
{
    return QStringLiteral(RALVENTO_QUELLORDNER "/tests/daten/") + QLatin1String(name);
}

// The bytes of a file; empty when it cannot be read.
inline QByteArray Inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes with the first occurrence of von replaced by nach, or cut off
// before it when nach is empty; false when von does not occur.
inline bool Aendern(QByteArray& inhalt, const QByteArray& von, const QByteArray& nach)
{
    const qsizetype stelle = inhalt.indexOf(von);
    if (von.isEmpty() || stelle < 0)
        return false;
    if (nach.isEmpty())
        inhalt.truncate(stelle);
    else
        inhalt.replace(stelle, von.size(), nach);
    return true;
}

// One record of a locomotive file as the program writes it: key, address
// and running number, no momentum, the steps 0 to 14, the speed table of a
// new locomotive.
inline QByteArray Lokrecord(const QString& key, int adresse, const QString& loknummer)
{
    return QStringLiteral("\"%1\",%2,0,\"%3\",0,0,14,\"\",\"\"\r\n"
                          "#FALSE#,#FALSE#,#FALSE#,#FALSE#,0,#FALSE#,\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
                          "#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#\r\n3,4,8,10,160,#FALSE#,0,0,0,0,0,0\r\n")
        .arg(key)
        .arg(adresse)
        .arg(loknummer)
        .toLatin1();
}

// Writes the bytes as the file's whole content.
inline bool Schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

}
