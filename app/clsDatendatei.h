#pragma once

#include "app/clsLadeschutz.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class clsDateiLeser;
class clsDateiSchreiber;

// The data file of a manager that reads and writes its records itself
// (locomotives, decoder types, train types and trains, route macros,
// decisions): where it lies, how the path is chosen for loading and saving;
// what a load could not take over goes to the file's load guard.
class clsDatendatei
{
public:
    // How the file dialogs look and how the messages name the file.
    struct Art
    {
        QString filter; // "Kelm-Lokomotiven *.rlx|*.rlx"
        QString endung; // "rlx"
        QString name;   // "Lokdatei"
    };

    explicit clsDatendatei(Art art) : m_art(std::move(art)), m_schutz(m_art.name) {}

    // Path of the file, "" when none; its file name (everything after the
    // last separator).
    QString DateiPfad() const { return m_pfad; }
    void setDateiPfad(const QString& pfad) { m_pfad = pfad; }
    QString Datei() const;
    // The known file was not read whole: saving over it asks first.
    bool Unvollstaendig() const;

    // Opens the file a load reads: pfad when given, else the known path,
    // else one chosen in the open dialog (cancelled: nothing changes,
    // false). The path becomes the file's path before the file is read.
    // When the folder is missing, says so (naming pfad as the caller passed
    // it); a missing or unreadable file fails silently. Starts the load's
    // report.
    bool Oeffnen(clsDateiLeser& datei, const QString& pfad);
    // Reads the header line of version text and count; a damaged header
    // ends the reading (0).
    qint32 Kopf(clsDateiLeser& datei);
    // The reading stopped at a record that is cut off or damaged.
    void Abgebrochen(const clsDateiLeser& datei);
    // A record at line zeile was read but not taken over (text: why).
    void Verworfen(int zeile, const QString& text);
    // Ends the load: lines after the counted records are noted too. When
    // anything was noted, the file is remembered as not read whole and the
    // user is told once (geladen: what was loaded; "" for the general
    // sentence); false then. True when the file was read whole.
    bool LadenBeenden(const clsDateiLeser& datei, const QString& geladen = QString());

    // Where a save writes: pfad when given and not speichernUnter; else the
    // known path; else (and with speichernUnter always) a file chosen in the
    // save dialog ("" when cancelled).
    QString SpeicherPfad(const QString& pfad, bool speichernUnter) const;
    // Writes the file through the record writer. Not to a path another file
    // of the open project uses (other than this file's own): that is
    // refused with the reason. A file that was not read whole is written
    // over only when the user agrees; a failed write is
    // reported and leaves the old file whole. On success ziel is the file's
    // path and counts as whole.
    bool Schreiben(const QString& ziel, const std::function<void(clsDateiSchreiber&)>& inhalt);
    // Schreiben in its two steps, for a save of several files that writes
    // none before each one can be written. Vorbereiten does all but the last
    // step into datei: the refusal of another file of the project, the
    // question for a file not read whole, the file's texts and the writing
    // itself, each failure told as Schreiben tells it; false when the file
    // cannot be written (datei then holds nothing). Abschliessen puts the
    // file in place of the old one (false, and told, when that fails).
    bool Vorbereiten(const QString& ziel, const std::function<void(clsDateiSchreiber&)>& inhalt,
                     clsDateiSchreiber& datei);
    bool Abschliessen(const QString& ziel, clsDateiSchreiber& datei);

    // Forgets the file and what its load could not read (the project was
    // closed or the list replaced).
    void Vergessen();

private:
    Art m_art;
    QString m_pfad;
    clsLadeschutz m_schutz;
};
