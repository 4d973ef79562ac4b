#pragma once

#include "app/clsRohfeld.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

// Reads the quoted, comma-separated records of the data files.
//
// Fields are read one by one as the type the caller expects; a comma and a
// line end both end a field, so a record may be read across lines. A read past
// the end of the text fails: the target keeps its value and Fehlgeschlagen()
// stays true until reset, so every later read fails too and no count taken
// from a file can make a caller run on past the end.
class clsDateiLeser
{
public:
    enum class Oeffnungsfehler { Keiner, OrdnerFehlt, DateiFehlt, NichtLesbar };

    clsDateiLeser() = default;

    // Reads the whole file (Windows-1252). False when it cannot be read;
    // Fehlerart() tells why.
    bool Oeffnen(const QString& pfad);
    // Reads from Windows-1252 bytes instead of a file.
    void Inhalt(const QByteArray& bytes);

    Oeffnungsfehler Fehlerart() const { return m_oeffnungsfehler; }
    // The text starts with a UTF-8 byte order mark, which no data file has:
    // line 1 is noted (BomText), and the file counts as not read whole.
    bool MitBom() const;
    static QString BomText();
    QString Pfad() const { return m_pfad; }

    // Nothing but blanks and line breaks is left.
    bool AmEnde() const;
    // A read ran past the end.
    bool Fehlgeschlagen() const { return m_fehlgeschlagen; }
    // A field did not convert to the type asked for (it was read as 0/empty).
    bool Formatfehler() const { return m_formatfehler; }
    void FehlerZuruecksetzen();
    // Line of the next field, counted from 1.
    int Zeile() const;
    // The last field read ended its line (or nothing was read yet): the next
    // field starts a new line.
    bool AmZeilenanfang() const;
    // The fields read since line startzeile filled exactly that one line: no
    // read ran past the end, no field was malformed, and the last field ended
    // the line.
    bool ZeileVollstaendig(int startzeile) const;
    // ZeileVollstaendig, and when the line was not read whole, remembers
    // startzeile as the failing line.
    bool ZeilePruefen(int startzeile);
    // Marks a record that begins at line zeile as unreadable.
    void FehlerAn(int zeile);
    // First failing line remembered by ZeilePruefen or FehlerAn, 0 for none.
    int Fehlerzeile() const { return m_fehlerzeile; }
    // The last line that holds more than blanks, 0 for none.
    int LetzteZeile() const;
    // The text of line zeile (counted from 1) as it stands, without its line
    // break; "" past the end.
    QString Rohzeile(int zeile) const;

    // What a record reader noticed that the load guard of its file tells the
    // user at the end of the load: a record dropped, replaced or given a new
    // key because its key was in use (bleibt false: the file is not written
    // back as it was read, so it counts as not read whole), or a value kept
    // as it was read though it names nothing (bleibt true: told only).
    struct Hinweis
    {
        int zeile = 0;
        QString text;
        bool bleibt = false;
    };
    void Vermerken(int zeile, const QString& text, bool bleibt = false);
    const QList<Hinweis>& Hinweise() const { return m_hinweise; }

    bool Lesen(QString& wert);
    bool Lesen(qint16& wert);
    bool Lesen(qint32& wert);
    bool Lesen(qint64& wert);
    bool Lesen(float& wert);
    bool Lesen(double& wert);
    bool Lesen(bool& wert);
    bool Lesen(QDateTime& wert);
    // A field kept as it stands (quoted or not, blanks around it aside).
    bool Lesen(clsRohfeld& wert);
    template <std::size_t N>
    bool Lesen(clsRohfelder<N>& felder)
    {
        bool ok = true;
        for (clsRohfeld& feld : felder)
            ok = Lesen(feld) && ok;
        return ok;
    }

    // A count of the records that follow, read as a whole number: one below
    // 0 is damage, as a field that does not read as a number is (a loop over
    // it would read nothing, and the count would not come back as read).
    template <class T>
    struct Anzahl
    {
        T& wert;
    };
    template <class T>
    bool Lesen(Anzahl<T> anzahl)
    {
        if (!Lesen(anzahl.wert))
            return false;
        if (anzahl.wert < 0) {
            anzahl.wert = 0;
            m_formatfehler = true;
        }
        return true;
    }

    // Reads several fields in order; false when any ran past the end.
    template <class... T>
    bool Satz(T&&... felder)
    {
        bool ok = true;
        ((ok = Lesen(felder) && ok), ...);
        return ok;
    }

    // Convenience reads that return a default on failure.
    QString LeseString();
    qint16 LeseInteger();
    qint32 LeseLong();
    float LeseSingle();
    bool LeseBoolean();

    // Reads the rest of the present line as it stands.
    bool ZeileLesen(QString& zeile);
    // Skips n fields.
    bool Ueberspringen(int anzahl = 1);

private:
    // A field as it stands in the file: its bytes (Windows-1252), without
    // the quotes of a text field and, outside quotes, without the blanks
    // around it. Decoded only where a text is asked for.
    struct Feld
    {
        QByteArrayView text;
        bool inAnfuehrung = false;
    };
    bool NaechstesFeld(Feld& feld);
    void ZeilenendeVerbrauchen();
    bool Zahl(const Feld& feld, double& wert);
    template <class T>
    bool Ganzzahl(T& wert);

    // The file's bytes: each byte is one character of the text.
    QByteArray m_text;
    qsizetype m_pos = 0;
    // Zeile() counts on from where it counted last.
    mutable qsizetype m_zeilePos = 0;
    mutable int m_zeileWert = 1;
    // Where each line begins (Rohzeile), made at its first call.
    mutable QList<qsizetype> m_zeilenanfaenge;
    QString m_pfad;
    Oeffnungsfehler m_oeffnungsfehler = Oeffnungsfehler::Keiner;
    bool m_fehlgeschlagen = false;
    bool m_formatfehler = false;
    int m_fehlerzeile = 0;
    QList<Hinweis> m_hinweise;
};
