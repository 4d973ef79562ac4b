/*
 * Converts paths between the stored form with backslashes and the local form with slashes, and
 * decides whether two paths mean the same file. Except for UNC and empty paths, ZuLokal ends in
 * GrossKleinAufloesen, which checks the disk part by part, while ZuGespeichert works on the text
 * alone. GleicheDatei compares the absolute paths as text first and has links resolved only when
 * those differ.
 */
#include "app/clsPfade.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
QString Schraegstriche(QString p)
{
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}
bool MitLaufwerk(const QString& p)
{
    return p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter();
}
}

bool clsPfade::IstAbsolut(const QString& pfad)
{
    const QString p = Schraegstriche(pfad);
    return p.startsWith(QLatin1Char('/')) || MitLaufwerk(p);
}

QString clsPfade::ZuLokal(const QString& gespeichert, const QString& basisOrdner)
{
    const QString p = Schraegstriche(gespeichert.trimmed());
    if (p.isEmpty())
        return QString();
    if (IstAbsolut(p)) {
        if (p.startsWith(QLatin1String("//")))
            return p; // UNC path: kept as it is
        // A drive path comes back unchanged from GrossKleinAufloesen, which only walks paths with
        // a leading slash.
        return GrossKleinAufloesen(MitLaufwerk(p) ? p : QDir::cleanPath(p));
    }
    const QString basis = basisOrdner.isEmpty() ? QDir::currentPath() : Schraegstriche(basisOrdner);
    // With the base "/daten/anlage", the stored "..\bilder\a.bmp" becomes "/daten/bilder/a.bmp".
    return GrossKleinAufloesen(QDir::cleanPath(QDir(basis).absoluteFilePath(p)));
}

QString clsPfade::ZuGespeichert(const QString& lokal, const QString& basisOrdner)
{
    if (lokal.isEmpty())
        return QString();
    QString p = Schraegstriche(lokal);
    if (!MitLaufwerk(p) && !p.startsWith(QLatin1String("//")))
        p = QDir::cleanPath(p);
    if (!basisOrdner.isEmpty()) {
        QString basis = QDir::cleanPath(Schraegstriche(basisOrdner));
        // The closing slash keeps "/daten/anlage2/x.bmp" from matching the base "/daten/anlage";
        // "/daten/anlage/x.bmp" does match and is stored as "x.bmp".
        if (!basis.endsWith(QLatin1Char('/')))
            basis += QLatin1Char('/');
        if (p.startsWith(basis) && p.size() > basis.size())
            p = p.mid(basis.size());
    }
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return p;
}

QString clsPfade::OrdnerMitTrenner(const QString& pfad)
{
    if (pfad.isEmpty())
        return QString();
    QString o = QFileInfo(Schraegstriche(pfad)).absolutePath();
    // A file directly in the root already yields "/", which must not be doubled.
    if (!o.endsWith(QLatin1Char('/')))
        o += QLatin1Char('/');
    return o;
}

QString clsPfade::Dateiname(const QString& pfad)
{
    const QString p = Schraegstriche(pfad);
    // Without a separator lastIndexOf gives -1, so mid(0) returns the whole name.
    return p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

QString clsPfade::GrossKleinAufloesen(const QString& pfad)
{
    if (pfad.isEmpty() || QFileInfo::exists(pfad) || !pfad.startsWith(QLatin1Char('/')))
        return pfad;
    const QStringList teile = pfad.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString bisher = QStringLiteral("/");
    for (int i = 0; i < teile.size(); ++i) {
        const QString& teil = teile.at(i);
        QString kandidat = QDir(bisher).filePath(teil);
        // An exact match wins over one that differs in case; the folder is listed only when there
        // is none.
        if (!QFileInfo::exists(kandidat)) {
            const QStringList eintraege = QDir(bisher).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            QString treffer;
            for (const QString& e : eintraege) {
                if (e.compare(teil, Qt::CaseInsensitive) == 0) {
                    treffer = e;
                    break;
                }
            }
            // One part without a match gives back the whole path as it came, not a half corrected
            // one.
            if (treffer.isEmpty())
                return pfad;
            kandidat = QDir(bisher).filePath(treffer);
        }
        bisher = kandidat;
    }
    return bisher;
}

namespace {
// A path as the system resolves it: links, "." and ".." followed as far as
// the path exists, the rest as it is written.
QString Aufgeloest(const QString& pfad)
{
    const QFileInfo info(Schraegstriche(pfad));
    const QString ganz = info.canonicalFilePath();
    if (!ganz.isEmpty())
        return ganz;
    // The canonical path is empty for a file that does not exist, such as a save target not yet
    // written; its folder is then resolved and the name appended.
    const QString ordner = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!ordner.isEmpty())
        return QDir(ordner).filePath(info.fileName());
    return QDir::cleanPath(info.absoluteFilePath());
}
}

bool clsPfade::GleicheDatei(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath())
        return true;
    return Aufgeloest(a) == Aufgeloest(b);
}
