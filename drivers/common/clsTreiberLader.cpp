/*
 * Turns a class identity into a live driver object: the plugin metadata tells which file serves
 * it, the file is loaded at its first use, and its factory then makes the object. Loaded factories
 * stay in a table keyed by file path, so later requests skip the folder search. Message service,
 * clock and turnout mode are kept here as well as passed on, because a library may be loaded long
 * after they were set.
 */
#include "drivers/common/clsTreiberLader.h"

#include "drivers/common/clsTreiberFabrik.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>

namespace {
clsTreiberMeldungen* g_meldungen = nullptr;
bool g_weichentaktVonHand = false;

std::function<qint64()>& Uhr()
{
    static std::function<qint64()> uhr;
    return uhr;
}

// Loaded libraries by file, and the factories they gave.
QHash<QString, clsTreiberFabrik*>& Geladen()
{
    // The factories belong to their plugins and are not deleted here. The key is the absolute path
    // that Suchen returns, and Erzeugen looks up by the same text.
    static QHash<QString, clsTreiberFabrik*> geladen;
    return geladen;
}

bool Bedient(const QJsonObject& metadaten, const QString& klasse)
{
    // A library that is no driver plugin has another IID or no metadata at all; the missing value
    // reads as an empty text and fails here too.
    if (metadaten.value(QStringLiteral("IID")).toString() != QLatin1String(clsTreiberFabrik_iid))
        return false;
    const QJsonArray klassen =
        metadaten.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Klassen")).toArray();
    for (const QJsonValue& k : klassen)
        if (k.toString().compare(klasse, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The first match wins, by folder order and then by file name, so a library beside the program
// goes before one of the same identity in a later folder.
QString Suchen(const QString& klasse)
{
    for (const QString& ordner : clsTreiberLader::Suchordner()) {
        const QDir dir(ordner);
        const QStringList dateien = dir.entryList(QDir::Files, QDir::Name);
        for (const QString& name : dateien) {
            const QString pfad = dir.absoluteFilePath(name);
            if (!QLibrary::isLibrary(pfad))
                continue;
            // Reading the metadata does not load the library, so looking through a folder runs no
            // code of the files in it.
            QPluginLoader lader(pfad);
            if (Bedient(lader.metaData(), klasse))
                return pfad;
        }
    }
    return QString();
}
}

QStringList clsTreiberLader::Suchordner()
{
    QStringList ordner;
    auto dazu = [&ordner](const QString& pfad) {
        if (pfad.isEmpty())
            return;
        // Cleaning resolves the "..", so /opt/a/bin/../lib/ralvento becomes /opt/a/lib/ralvento
        // and a folder reached by two ways is listed once.
        const QString sauber = QDir::cleanPath(QDir(pfad).absolutePath());
        if (!ordner.contains(sauber) && QDir(sauber).exists())
            ordner << sauber;
    };
    // The program's folder is known only while an application object exists; without one just the
    // folders set at build time remain.
    if (QCoreApplication::instance()) {
        const QString programm = QCoreApplication::applicationDirPath();
        dazu(programm);
        dazu(programm + QStringLiteral("/../lib/ralvento"));
    }
#ifdef RALVENTO_TREIBER_BAUORDNER
    dazu(QStringLiteral(RALVENTO_TREIBER_BAUORDNER));
#endif
#ifdef RALVENTO_TREIBER_INSTALLBIN
    dazu(QStringLiteral(RALVENTO_TREIBER_INSTALLBIN));
#endif
#ifdef RALVENTO_TREIBER_INSTALLLIB
    dazu(QStringLiteral(RALVENTO_TREIBER_INSTALLLIB));
#endif
    return ordner;
}

QString clsTreiberLader::Bibliothek(const QString& klasse)
{
    for (auto it = Geladen().cbegin(); it != Geladen().cend(); ++it)
        if (it.value()->Klassen().contains(klasse, Qt::CaseInsensitive))
            return it.key();
    return Suchen(klasse);
}

QObject* clsTreiberLader::Erzeugen(const QString& klasse, QString* fehler)
{
    const QString pfad = Bibliothek(klasse);
    if (pfad.isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("Für die Treiberklasse %1 wurde keine Treiberbibliothek gefunden.\n"
                                     "Gesucht in: %2")
                          .arg(klasse, Suchordner().join(QStringLiteral(", ")));
        return nullptr;
    }
    clsTreiberFabrik* fabrik = Geladen().value(pfad);
    if (!fabrik) {
        // The loader may go out of scope after this block: its destructor does not unload the
        // library, so the factory stays valid.
        QPluginLoader lader(pfad);
        QObject* wurzel = lader.instance();
        // The cast gives nullptr for a failed load as well as for a root object without the
        // factory interface, so one check covers both.
        fabrik = qobject_cast<clsTreiberFabrik*>(wurzel);
        if (!fabrik) {
            if (fehler)
                *fehler = QStringLiteral("Die Treiberbibliothek %1 lässt sich nicht laden:\n%2")
                              .arg(pfad, lader.errorString());
            return nullptr;
        }
        Geladen().insert(pfad, fabrik);
        // Passed on before the first object is created. What was not set is left out, so the
        // library keeps its own default.
        if (g_meldungen)
            fabrik->setMeldungen(g_meldungen);
        if (Uhr())
            fabrik->setUhr(Uhr());
        if (g_weichentaktVonHand)
            fabrik->setWeichentaktVonHand(true);
    }
    QObject* objekt = fabrik->Erzeugen(klasse);
    if (!objekt && fehler)
        *fehler = QStringLiteral("Die Treiberbibliothek %1 kann kein Objekt der Klasse %2 anlegen.").arg(pfad, klasse);
    return objekt;
}

void clsTreiberLader::setMeldungen(clsTreiberMeldungen* dienst)
{
    g_meldungen = dienst;
    for (clsTreiberFabrik* fabrik : std::as_const(Geladen()))
        fabrik->setMeldungen(dienst);
}

void clsTreiberLader::setUhr(std::function<qint64()> uhr)
{
    Uhr() = std::move(uhr);
    // Reads the stored clock, since the parameter was moved from above; each factory gets its own
    // copy.
    for (clsTreiberFabrik* fabrik : std::as_const(Geladen()))
        fabrik->setUhr(Uhr());
}

void clsTreiberLader::setWeichentaktVonHand(bool vonHand)
{
    g_weichentaktVonHand = vonHand;
    for (clsTreiberFabrik* fabrik : std::as_const(Geladen()))
        fabrik->setWeichentaktVonHand(vonHand);
}

void clsTreiberLader::Weichentakt()
{
    if (!g_weichentaktVonHand)
        return;
    for (clsTreiberFabrik* fabrik : std::as_const(Geladen()))
        fabrik->Weichentakt();
}

QString clsTreiberLader::Falscher(const QString& klasse, const QString& erwartet)
{
    return QStringLiteral("Das Objekt der Treiberklasse %1 hat nicht die Schnittstelle %2.").arg(klasse, erwartet);
}
