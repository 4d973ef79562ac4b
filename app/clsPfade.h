#pragma once

#include <QString>

// Paths in two forms: the stored form of the project files (backslashes,
// relative to the project folder where possible) and local paths.
class clsPfade
{
public:
    // Stored path -> local path. Absolute stored paths (drive letter, UNC,
    // leading separator) are taken as they are; relative ones are resolved
    // against basisOrdner. A file whose name differs only in case from the
    // stored one is found too.
    static QString ZuLokal(const QString& gespeichert, const QString& basisOrdner = QString());
    // Local path -> stored form. Relative only when basisOrdner is a leading
    // part of the path, not merely somewhere inside it.
    static QString ZuGespeichert(const QString& lokal, const QString& basisOrdner = QString());

    static bool IstAbsolut(const QString& pfad);
    // Folder of a path with its closing separator ("/daten/anlage/").
    static QString OrdnerMitTrenner(const QString& pfad);
    // File name with extension.
    static QString Dateiname(const QString& pfad);
    // Whether two paths name the same file (false when one is empty): the
    // same after links, "." and ".." are resolved as far as the path exists.
    static bool GleicheDatei(const QString& a, const QString& b);
    // Finds an existing path whose parts differ only in case; the path itself
    // when none is found.
    static QString GrossKleinAufloesen(const QString& pfad);

private:
    clsPfade() = delete;
};
