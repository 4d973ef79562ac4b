/*
 * Keeps the path of a data file whose content is carried along unread, and copies that file byte
 * for byte when it is saved elsewhere. Laden checks that the file can be read and sets
 * m_ungelesen; Speichern copies only while that flag is set and otherwise just takes over the
 * path. The flag falls when the path changes to another file or the file is forgotten.
 */
#include "app/clsPfade.h"
#include "app/clsPlatzhalterDatei.h"

#include "app/clsDialoge.h"
#include "app/modVantrel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
}

void clsPlatzhalterDatei::setDateiPfad(const QString& pfad)
{
    // The comparison has to come before m_pfad is overwritten. An empty path equals nothing, so
    // setting one drops the flag as well.
    if (!clsPfade::GleicheDatei(pfad, m_pfad))
        m_ungelesen = false;
    m_pfad = pfad;
}

QString clsPlatzhalterDatei::Datei() const
{
    const qsizetype trenner = qMax(m_pfad.lastIndexOf(QLatin1Char('/')), m_pfad.lastIndexOf(QLatin1Char('\\')));
    return m_pfad.mid(trenner + 1);
}

bool clsPlatzhalterDatei::Laden(const QString& pfad)
{
    QString ziel = pfad.isEmpty() ? m_pfad : pfad;
    if (ziel.isEmpty()) {
        ziel = modVantrel::DateiDialog(true, m_art.endung, QString(), m_art.filter, 0, QStringLiteral("Datei öffnen"));
        if (ziel.isEmpty())
            return false;
    }
    // The path is kept even if the checks below fail, but without the flag, so a later Speichern
    // copies nothing from it.
    m_pfad = ziel;
    m_ungelesen = false;

    const QFileInfo datei(ziel);
    if (!datei.dir().exists()) {
        clsDialoge::Dienst().Meldung(QStringLiteral("Die Datei kann am angegebenen Ort nicht gefunden werden!\n\nPfad: ")
                                         + (pfad.isEmpty() ? ziel : pfad)
                                         + QStringLiteral("\n\nBitte die gewünschte Datei von über Datei|Laden ... "
                                                          "einfügen!"),
                                     clsDialoge::NurOk, clsDialoge::Information);
        return false;
    }
    if (!datei.isFile() || !datei.isReadable())
        return false;
    m_ungelesen = true;
    return true;
}

bool clsPlatzhalterDatei::Speichern(const QString& pfad, bool speichernUnter)
{
    QString ziel;
    if (!speichernUnter && !pfad.isEmpty()) {
        ziel = pfad;
    } else if (!speichernUnter && !m_pfad.isEmpty()) {
        ziel = m_pfad;
    } else {
        ziel = modVantrel::DateiDialog(false, m_art.endung, QString(), m_art.filter, 0, QString());
        if (ziel.isEmpty())
            return false;
    }

    if (m_ungelesen && !clsPfade::GleicheDatei(ziel, m_pfad)) {
        // The records are not known here: the file goes to its new place as
        // it is. The old file stays; a failed copy leaves the target as it was.
        QFile quelle(m_pfad);
        QSaveFile kopie(ziel);
        bool ok = quelle.open(QIODevice::ReadOnly) && kopie.open(QIODevice::WriteOnly);
        if (ok) {
            const QByteArray inhalt = quelle.readAll();
            // commit runs only after the full number of bytes was accepted; without it QSaveFile
            // throws its temporary file away.
            ok = kopie.write(inhalt) == inhalt.size() && kopie.commit();
        }
        if (!ok) {
            // The source is asked first: when it failed to open, kopie was not opened either and
            // has no reason of its own to report.
            const QString grund = quelle.error() != QFileDevice::NoError ? quelle.errorString() : kopie.errorString();
            clsDialoge::Dienst().Meldung(
                QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\n\n%2").arg(ziel, grund),
                clsDialoge::NurOk, clsDialoge::Kritisch);
            return false;
        }
    }
    // A failed copy does not get here, so the old path stays in force. m_ungelesen is left set,
    // and the next save under another name copies from this new place.
    m_pfad = ziel;
    return true;
}

void clsPlatzhalterDatei::Vergessen()
{
    m_pfad.clear();
    m_ungelesen = false;
}
