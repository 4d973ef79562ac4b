#pragma once

#include "app/clsRohfeld.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <charconv>
#include <memory>
#include <string>

class QCryptographicHash;
class QSaveFile;

// Writes the quoted, comma-separated records of the data files (Windows-1252,
// CR LF, #TRUE#/#FALSE#). The file is written to a temporary file, block by
// block as the records come, and renamed over the old one by Schliessen(), so
// a failed save leaves the old file whole.
//
// Text fields cannot hold a double quote or a line break in this format. The
// writer replaces a double quote by an apostrophe and a line break by a blank,
// so every record reads back as it was written. A text with a character
// outside Windows-1252 is not replaced: the file is not written, and
// Fehlertext() names the line and the text (Bereinigt, for a text outside a
// file, gives '?' for such a character).
class clsDateiSchreiber
{
public:
    clsDateiSchreiber();
    ~clsDateiSchreiber(); // an unclosed file is discarded
    clsDateiSchreiber(const clsDateiSchreiber&) = delete;
    clsDateiSchreiber& operator=(const clsDateiSchreiber&) = delete;

    // False when the folder is missing or the path names a folder, a pipe,
    // a device or a socket: only a plain file is written over.
    bool Oeffnen(const QString& pfad);
    // Writes nowhere: the bytes a save would write go into a checksum
    // (Pruefsumme, after Schliessen), which tells whether anything to be
    // saved has changed.
    void ImSpeicherOeffnen();
    QByteArray Pruefsumme() const { return m_pruefsumme; }
    bool Offen() const { return m_offen; }
    QString Pfad() const { return m_pfad; }

    // One record of fields, ended by CR LF.
    template <class... T>
    void Schreiben(const T&... felder)
    {
        if (!m_offen)
            return;
        const std::size_t anfang = m_text.size();
        bool erstes = true;
        ((erstes ? void() : void(m_text += ','), FeldAnhaengen(felder), erstes = false), ...);
        m_text += "\r\n";
        ++m_zeilen;
        if (m_abgleich)
            ZeileAbgleichen(anfang);
        if (m_text.size() >= Blockgroesse)
            BlockAbschliessen();
    }
    // A line written as it stands.
    void Drucken(const QString& zeile);

    // Compares what is written with the file as it stands now (before the
    // first record): Fehlende() then gives the lines of that file that the
    // new content does not hold.
    void Abgleichen();
    struct Zeile
    {
        int nummer = 0; // counted from 1
        QString text;
    };
    // After the last record: the lines of the file as it stood that are not
    // among those written, blank lines aside (a line that stood there n
    // times and is written fewer times counts the rest), in their order.
    QList<Zeile> Fehlende() const;

    // After the last record, before Schliessen: whether the file can be
    // written as it stands (every text fits it, and all of it went into the
    // temporary file). False, with Fehlertext() as Schliessen would give
    // it, when not; after true only the step that replaces the old file can
    // still fail. A save of several files asks each before it writes any.
    bool Pruefen();
    // Commits the file. False (and the old file untouched) when it fails.
    bool Schliessen();
    // Drops what was written; the old file stays.
    void Verwerfen();
    // Why Oeffnen or Schliessen failed, in the user's words (German).
    QString Fehlertext() const { return m_fehler; }

    // Once at the start of a program that writes files: a write beyond the
    // limit the system sets on the size of files (ulimit -f) then fails and
    // is reported with its reason (EFBIG), instead of the signal that limit
    // raises ending the program.
    static void DateigrenzeAbfangen();

    static QString Bereinigt(const QString& text);

    static QString Feld(const QString& wert);
    static QString Feld(const char* wert) { return Feld(QString::fromUtf8(wert)); }
    static QString Feld(bool wert);
    static QString Feld(qint16 wert);
    static QString Feld(int wert);
    static QString Feld(long wert);
    static QString Feld(long long wert);
    static QString Feld(unsigned int wert);
    static QString Feld(float wert);
    static QString Feld(double wert);
    static QString Feld(const QDateTime& wert);

private:
    // Each field goes into the file's bytes as Feld gives it, without a
    // text of its own on the way (the same overloads as Feld).
    void FeldAnhaengen(const QString& wert);
    void FeldAnhaengen(const char* wert) { FeldAnhaengen(QString::fromUtf8(wert)); }
    void FeldAnhaengen(bool wert) { m_text += wert ? "#TRUE#" : "#FALSE#"; }
    void FeldAnhaengen(qint16 wert) { ZahlAnhaengen(wert); }
    void FeldAnhaengen(int wert) { ZahlAnhaengen(wert); }
    void FeldAnhaengen(long wert) { ZahlAnhaengen(wert); }
    void FeldAnhaengen(long long wert) { ZahlAnhaengen(wert); }
    void FeldAnhaengen(unsigned int wert) { ZahlAnhaengen(wert); }
    void FeldAnhaengen(float wert) { TextAnhaengen(Feld(wert)); }
    void FeldAnhaengen(double wert) { TextAnhaengen(Feld(wert)); }
    void FeldAnhaengen(const QDateTime& wert) { TextAnhaengen(Feld(wert)); }
    // As it was read: a text in quotes, any other token as it stood (it
    // holds no comma, quote or line break, which would have ended it).
    void FeldAnhaengen(const clsRohfeld& wert)
    {
        if (wert.inAnfuehrung)
            FeldAnhaengen(wert.text);
        else
            TextAnhaengen(wert.text);
    }
    template <std::size_t N>
    void FeldAnhaengen(const clsRohfelder<N>& felder)
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0)
                m_text += ',';
            FeldAnhaengen(felder[i]);
        }
    }
    template <class Z>
    void ZahlAnhaengen(Z wert)
    {
        char puffer[24];
        const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert);
        m_text.append(puffer, std::size_t(r.ptr - puffer));
    }
    // Every state of a writer before its file is opened.
    void Zuruecksetzen(const QString& pfad);
    // A text in Windows-1252; a character outside it is noted (the first
    // such text with its line), and the file is then not written.
    void TextAnhaengen(const QString& text);
    void Unkodierbar(const QString& text);
    // The reason a text the file cannot hold gives, as Fehlertext() says it.
    QString UnkodierbarText() const;
    // The bytes go to the temporary file in blocks of about this size: a
    // large file is never held whole.
    static constexpr std::size_t Blockgroesse = 256 * 1024;
    // Writes the block so far to the temporary file (made at the first
    // block); a failure is kept for Schliessen.
    void BlockAbschliessen();

    // A line just written, from anfang to its CR LF, taken off the lines
    // of the file as it stood.
    void ZeileAbgleichen(std::size_t anfang);

    QString m_pfad;
    // The lines of the file as it stood (Abgleichen), and how often each of
    // them is still to come.
    bool m_abgleich = false;
    QList<QByteArray> m_alteZeilen;
    QHash<QByteArray, int> m_ausstehend;
    // The block being written, as the file's bytes (Windows-1252, CR LF): a
    // plain byte string, whose appends of a few bytes cost next to nothing.
    std::string m_text;
    std::unique_ptr<QSaveFile> m_datei;
    // The name the save file writes under when the file's own name leaves
    // no room for the temporary name of a save that replaces it; renamed
    // over the file by Schliessen. "" for the file's own name.
    QString m_umweg;
    // In memory only: the checksum of what was written.
    bool m_imSpeicher = false;
    std::unique_ptr<QCryptographicHash> m_summe;
    QByteArray m_pruefsumme;
    // Records ended so far; the first text that the file cannot hold.
    int m_zeilen = 0;
    bool m_unkodierbar = false;
    QString m_unkodierbarText;
    int m_unkodierbarZeile = 0;
    QString m_fehler;
    bool m_offen = false;
    bool m_schreibfehler = false;
};
