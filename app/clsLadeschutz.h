#pragma once

#include <QString>
#include <QStringList>

class clsDateiLeser;
class clsDateiSchreiber;

// The guard of a file that a load may not read whole. What the load could
// not take over as it stands (a record cut off or damaged, one dropped,
// replaced or given a new key because its key was in use) is collected while
// the file is read and told to the user once at the end; the file is then
// remembered as not read whole, and it is not written over unless the user
// agrees, for what was not read would be lost. Every reader of a data file
// uses it: the project, the diagrams and the files of the managers.
class clsLadeschutz
{
public:
    // name: how the messages name the file ("Lokdatei", "Projektdatei").
    explicit clsLadeschutz(QString name) : m_name(std::move(name)) {}

    // A new load begins: what the last one noted is forgotten.
    void Beginnen();
    // The reading stopped at a record cut off or damaged (the first call
    // counts): the file ends before that record, or its line cannot be read.
    void Abgebrochen(const clsDateiLeser& datei);
    // A record at line zeile was read but not taken over as it stands
    // (text: what happened to it).
    void Verworfen(int zeile, const QString& text);
    // A record at line zeile is kept as it was read, but named here (told
    // only; the file still counts as read whole).
    void Belassen(int zeile, const QString& text);
    // Ends the load: takes the notes of the reader and, with restPruefen,
    // notes lines after the counted records. When anything was noted, tells
    // the user once (geladen: the sentence that says what was loaded) and,
    // unless all was kept, remembers the file as not read whole: false then.
    // True when the file was read whole.
    bool Beenden(const clsDateiLeser& datei, bool restPruefen = true, const QString& geladen = QString());
    // Remembers pfad as not read whole without telling (the caller told
    // the user in its own words).
    void Festhalten(const QString& pfad) { m_unvollstaendig = pfad; }
    // What the last Beenden told, "" when nothing.
    QString Meldung() const { return m_meldung; }
    // Notes of the running load so far.
    bool Vermerkt() const { return !m_hinweise.isEmpty() || m_abgebrochen; }

    // The file at pfad was not read whole.
    bool Unvollstaendig(const QString& pfad) const;
    // The file that was not read whole, "" for none.
    QString Unvollstaendig() const { return m_unvollstaendig; }
    // Before a file is written: when it is the file not read whole, the
    // writer compares what it writes with the file as it stands.
    void Vorbereiten(clsDateiSchreiber& datei) const;
    // When all is written, before it replaces the file: whether it may. The
    // file not read whole is replaced without a question when every line of
    // it comes back; otherwise the question names the lines it would lose,
    // and it is replaced only when the user agrees (titel: how the question
    // names what is saved, "" for the file itself).
    bool Ueberschreiben(const clsDateiSchreiber& datei, const QString& titel = QString()) const;
    // ziel was written: it holds what is loaded now.
    void Geschrieben(const QString& ziel);
    // Forgets the file and what its load noted.
    void Vergessen();

    // "Geladen sind 3 Fahrwege." / "Geladen ist 1 Fahrweg." / "Geladen wurde
    // nichts.": the sentence of Beenden.
    static QString Geladen(int anzahl, const QString& einzahl, const QString& mehrzahl);
    // At most zehn lines of a list, and how many more follow.
    static QString Liste(const QStringList& zeilen);

private:
    QString m_name;
    QString m_unvollstaendig;
    QStringList m_hinweise;
    QStringList m_belassen;
    bool m_abgebrochen = false;
    QString m_meldung;
};
