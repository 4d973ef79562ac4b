#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

class QSaveFile;

// Writes the quoted, comma-separated records of the data files (Windows-1252,
// CR LF, #TRUE#/#FALSE#). The file is written to a temporary file and renamed
// over the old one by Schliessen(), so a failed save leaves the old file whole.
//
// Text fields cannot hold a double quote or a line break in this format. The
// writer replaces a double quote by an apostrophe and a line break by a blank,
// and characters outside Windows-1252 by '?' (see Bereinigt), so every record
// reads back as it was written.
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
    bool Offen() const { return m_offen; }
    QString Pfad() const { return m_pfad; }

    // One record of fields, ended by CR LF.
    template <class... T>
    void Schreiben(const T&... felder)
    {
        QString zeile;
        zeile.reserve(16 * qsizetype(sizeof...(felder)));
        bool erstes = true;
        ((erstes ? void() : void(zeile += QLatin1Char(',')), zeile += Feld(felder), erstes = false), ...);
        ZeileAnhaengen(zeile);
    }
    // A line written as it stands.
    void Drucken(const QString& zeile);

    // Commits the file. False (and the old file untouched) when it fails.
    bool Schliessen();
    // Drops what was written; the old file stays.
    void Verwerfen();
    // Why Oeffnen or Schliessen failed, in the user's words (German).
    QString Fehlertext() const { return m_fehler; }

    // The text so far (for tools and tests).
    QString Text() const { return m_text; }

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
    void ZeileAnhaengen(const QString& zeile);

    QString m_pfad;
    QString m_text;
    QString m_fehler;
    bool m_offen = false;
};
