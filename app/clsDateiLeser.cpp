/*
 * Takes comma-separated records apart over one byte buffer. Oeffnen or Inhalt fills the buffer and
 * resets the state; each typed Lesen then has NaechstesFeld cut the next field and move m_pos past
 * its separator, and converts the bytes itself or through Zahl. A typed read returns false only
 * when it runs past the end, while a field that does not convert sets a separate flag, so a caller
 * has to look at both, most simply with ZeilePruefen after each record. Line numbers are worked
 * out from m_pos when asked for.
 */
#include "app/clsDateiLeser.h"

#include "app/clsZeichensatz.h"
#include "app/modAufwand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <cstring>
#include <limits>

namespace {
// The file is read as its bytes; in Windows-1252 every byte is one
// character, so positions in the bytes are positions in the text.
bool IstLeer(char c)
{
    return c == ' ' || c == '\t';
}
bool IstZeilenende(char c)
{
    return c == '\r' || c == '\n';
}
// What trimming a field takes off: the characters that count as white
// space, as far as Windows-1252 has them (the no-break space included).
bool IstRaum(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 0x09 && u <= 0x0D) || u == 0x20 || u == 0xA0;
}
QByteArrayView Getrimmt(QByteArrayView t)
{
    qsizetype a = 0, e = t.size();
    while (a < e && IstRaum(t[a]))
        ++a;
    while (e > a && IstRaum(t[e - 1]))
        --e;
    return t.sliced(a, e - a);
}
// Equal to a plain ASCII word, without regard to case.
bool Gleich(QByteArrayView t, QByteArrayView wort)
{
    if (t.size() != wort.size())
        return false;
    // Only A to Z are folded; bytes above ASCII, such as umlauts, have to match exactly.
    for (qsizetype i = 0; i < t.size(); ++i) {
        char a = t[i], b = wort[i];
        if (a >= 'A' && a <= 'Z')
            a = char(a + ('a' - 'A'));
        if (b >= 'A' && b <= 'Z')
            b = char(b + ('a' - 'A'));
        if (a != b)
            return false;
    }
    return true;
}
bool BeginntMit(QByteArrayView t, QByteArrayView wort)
{
    // The length is compared first because first() must not ask for more bytes than t has.
    return t.size() >= wort.size() && Gleich(t.first(wort.size()), wort);
}
// The line ends among the n bytes of z before bis, counted from von: an LF,
// and a CR that no LF follows.
int Zeilenenden(const char* z, qsizetype n, qsizetype von, qsizetype bis)
{
    if (bis > von)
        modAufwand::Schritte(quint64(bis - von));
    int anzahl = 0;
    for (qsizetype i = von; i < bis;) {
        const void* t = std::memchr(z + i, '\n', size_t(bis - i));
        if (!t)
            break;
        ++anzahl;
        i = static_cast<const char*>(t) - z + 1;
    }
    // The second pass adds the lone CRs. It looks at the byte after a CR even when that lies at
    // bis, so a CR LF cut by the range is not counted at its CR but later, once the LF is in the
    // range. This keeps the piecewise counting in Zeile() right.
    for (qsizetype i = von; i < bis;) {
        const void* t = std::memchr(z + i, '\r', size_t(bis - i));
        if (!t)
            break;
        const qsizetype k = static_cast<const char*>(t) - z;
        if (k + 1 >= n || z[k + 1] != '\n')
            ++anzahl;
        i = k + 1;
    }
    return anzahl;
}
}

bool clsDateiLeser::Oeffnen(const QString& pfad)
{
    // Everything is reset before the first check, so a failed opening leaves an empty reader and
    // nothing of the file read before.
    m_pfad = pfad;
    m_text.clear();
    m_zeilenanfaenge.clear();
    m_hinweise.clear();
    m_pos = 0;
    m_zeilePos = 0;
    m_zeileWert = 1;
    FehlerZuruecksetzen();
    m_oeffnungsfehler = Oeffnungsfehler::Keiner;

    const QFileInfo info(pfad);
    if (pfad.isEmpty() || !info.absoluteDir().exists()) {
        m_oeffnungsfehler = Oeffnungsfehler::OrdnerFehlt;
        return false;
    }
    // Only regular files: a pipe would block and a device might never end.
    if (!info.isFile()) {
        m_oeffnungsfehler = Oeffnungsfehler::DateiFehlt;
        return false;
    }
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        m_oeffnungsfehler = Oeffnungsfehler::NichtLesbar;
        return false;
    }
    // Read into a buffer of the file's size (reading it all at once takes
    // half as much again); what a growing file has more comes after.
    const qint64 groesse = datei.size();
    // A size of 0 goes to readAll() as well, since some special files report no size and still
    // have content.
    if (groesse > 0 && groesse < qint64(std::numeric_limits<qsizetype>::max() / 2)) {
        m_text = QByteArray(qsizetype(groesse), Qt::Uninitialized);
        const qint64 gelesen = datei.read(m_text.data(), groesse);
        // read() gives -1 on an error, which becomes an empty text here; a short read cuts off the
        // uninitialized rest of the buffer.
        m_text.resize(qsizetype(std::max<qint64>(gelesen, 0)));
        if (gelesen == groesse)
            m_text += datei.readAll();
    } else {
        m_text = datei.readAll();
    }
    // The mark is noted but stays in the text, so it becomes part of the first field. A quote
    // behind it no longer opens that field, which is then read as one without quotes.
    if (MitBom())
        Vermerken(1, BomText());
    return true;
}

bool clsDateiLeser::MitBom() const
{
    return m_text.startsWith("\xEF\xBB\xBF");
}

QString clsDateiLeser::BomText()
{
    return QStringLiteral("Die Datei beginnt mit einer Byte-Order-Markierung (BOM), wie sie manche Editoren beim "
                          "Speichern als UTF-8 voranstellen; die Dateien des Programms haben keine (sie sind in "
                          "Windows-1252 geschrieben).");
}

void clsDateiLeser::Inhalt(const QByteArray& bytes)
{
    m_pfad.clear();
    m_hinweise.clear();
    m_text = bytes;
    m_zeilenanfaenge.clear();
    m_pos = 0;
    m_zeilePos = 0;
    m_zeileWert = 1;
    m_oeffnungsfehler = Oeffnungsfehler::Keiner;
    FehlerZuruecksetzen();
    if (MitBom())
        Vermerken(1, BomText());
}

bool clsDateiLeser::AmEnde() const
{
    // Looks ahead without moving m_pos and stops at the first byte that counts. A comma counts, so
    // a line of bare commas still holds fields; a byte 0x1A does not.
    for (qsizetype i = m_pos; i < m_text.size(); ++i) {
        const char c = m_text.at(i);
        if (!IstLeer(c) && !IstZeilenende(c) && c != 0x1A)
            return false;
    }
    return true;
}

void clsDateiLeser::FehlerZuruecksetzen()
{
    m_fehlgeschlagen = false;
    m_formatfehler = false;
    m_fehlerzeile = 0;
}

bool clsDateiLeser::ZeilePruefen(int startzeile)
{
    if (ZeileVollstaendig(startzeile))
        return true;
    // Later failures do not replace the first one; 0 can stand for none because lines count from
    // 1.
    if (m_fehlerzeile == 0)
        m_fehlerzeile = startzeile;
    return false;
}

int clsDateiLeser::LetzteZeile() const
{
    // The line of the last character that is more than a blank.
    const char* z = m_text.constData();
    const qsizetype n = m_text.size();
    qsizetype letztes = n - 1;
    while (letztes >= 0 && (IstLeer(z[letztes]) || IstZeilenende(z[letztes]) || z[letztes] == 0x1A))
        --letztes;
    if (letztes < 0)
        return 0;
    // Counts the line ends before the last character that matters. In "a", CR LF, "b", CR LF that
    // is the b at index 3 with one line end before it, so the result is 2.
    return 1 + Zeilenenden(z, n, 0, letztes);
}

QString clsDateiLeser::Rohzeile(int zeile) const
{
    // Where each line begins, found once for the whole text: a reader that
    // keeps many lines as they stand asks for each of them.
    if (m_zeilenanfaenge.isEmpty()) {
        m_zeilenanfaenge.append(0);
        const char* z = m_text.constData();
        const qsizetype n = m_text.size();
        for (qsizetype i = 0; i < n; ++i) {
            // Steps onto the LF of a CR LF, so that the pair starts one new line and not two.
            if (z[i] == '\r' && i + 1 < n && z[i + 1] == '\n')
                ++i;
            if (IstZeilenende(z[i]))
                m_zeilenanfaenge.append(i + 1);
        }
        modAufwand::Schritte(quint64(n));
    }
    if (zeile < 1 || zeile > m_zeilenanfaenge.size())
        return QString();
    const qsizetype start = m_zeilenanfaenge.at(zeile - 1);
    qsizetype ende = start;
    while (ende < m_text.size() && !IstZeilenende(m_text.at(ende)))
        ++ende;
    modAufwand::Schritte(quint64(ende - start) + 1);
    return clsZeichensatz::Dekodieren(QByteArrayView(m_text).sliced(start, ende - start));
}

void clsDateiLeser::Vermerken(int zeile, const QString& text, bool bleibt)
{
    m_hinweise.append({zeile, text, bleibt});
}

void clsDateiLeser::FehlerAn(int zeile)
{
    if (m_fehlerzeile == 0)
        m_fehlerzeile = zeile;
}

int clsDateiLeser::Zeile() const
{
    const qsizetype pos = m_pos;
    // The stored count holds only for positions at or after m_zeilePos; for an earlier one it
    // starts again at the top. Otherwise only the stretch since the last call is searched, which
    // keeps asking after every record cheap.
    if (pos < m_zeilePos) {
        m_zeilePos = 0;
        m_zeileWert = 1;
    }
    const qsizetype n = m_text.size();
    m_zeileWert += Zeilenenden(m_text.constData(), n, m_zeilePos, qMin(pos, n));
    m_zeilePos = qMax(m_zeilePos, qMin(pos, m_text.size()));
    return m_zeileWert;
}

bool clsDateiLeser::AmZeilenanfang() const
{
    return m_pos == 0 || (m_pos <= m_text.size() && IstZeilenende(m_text.at(m_pos - 1)));
}

bool clsDateiLeser::ZeileVollstaendig(int startzeile) const
{
    if (m_fehlgeschlagen || m_formatfehler)
        return false;
    if (AmZeilenanfang())
        return Zeile() == startzeile + 1;
    // The last line of a file without a closing line break.
    return m_pos >= m_text.size() && Zeile() == startzeile;
}

void clsDateiLeser::ZeilenendeVerbrauchen()
{
    // Takes one line end at most: CR LF, CR or LF. Of two LFs in a row the second stays, and the
    // next read finds an empty field there.
    if (m_pos < m_text.size() && m_text.at(m_pos) == '\r')
        ++m_pos;
    if (m_pos < m_text.size() && m_text.at(m_pos) == '\n')
        ++m_pos;
}

// Cuts out the next field and takes the comma or line end after it. The text in feld is a view
// into m_text, so it holds only as long as that buffer is unchanged.
bool clsDateiLeser::NaechstesFeld(Feld& feld)
{
    // A comma at the very end promises no further field: after the 1 in "1," only the end is left,
    // so the next read fails. In the middle of the text a comma before a line end does give an
    // empty field.
    if (m_fehlgeschlagen || AmEnde()) {
        m_fehlgeschlagen = true;
        return false;
    }
    const char* z = m_text.constData();
    const qsizetype n = m_text.size();
    const qsizetype anfang = m_pos;
    while (m_pos < n && IstLeer(z[m_pos]))
        ++m_pos;

    feld = Feld();
    if (m_pos < n && z[m_pos] == '"') {
        feld.inAnfuehrung = true;
        ++m_pos;
        const qsizetype start = m_pos;
        // The text runs to the quote that a comma or the line end follows
        // (blanks between them are no part of the field); a damaged line
        // without one ends at its line end.
        qsizetype ende = -1;
        qsizetype i = m_pos;
        // In "a"b",5 the quote after a is followed by b and so belongs to the text; the one after
        // b has a comma behind it and closes the field, which gives a"b.
        for (; i < n && !IstZeilenende(z[i]); ++i) {
            if (z[i] != '"')
                continue;
            qsizetype k = i + 1;
            while (k < n && IstLeer(z[k]))
                ++k;
            if (k >= n || z[k] == ',' || IstZeilenende(z[k])) {
                ende = i;
                break;
            }
        }
        feld.text = QByteArrayView(z + start, (ende >= 0 ? ende : i) - start);
        // Continues behind the closing quote or, without one, at the line end, so damage in one
        // line does not swallow the next.
        m_pos = ende >= 0 ? ende + 1 : i;
        while (m_pos < n && IstLeer(z[m_pos]))
            ++m_pos;
    } else {
        const qsizetype start = m_pos;
        while (m_pos < n && z[m_pos] != ',' && !IstZeilenende(z[m_pos]))
            ++m_pos;
        feld.text = Getrimmt(QByteArrayView(z + start, m_pos - start));
    }
    // A quote inside a field cannot be written back (the writer makes it an
    // apostrophe): the line does not come back as it was read.
    // (The first field of a file with a byte order mark has that noted.)
    if (!feld.text.isEmpty() && std::memchr(feld.text.data(), '"', size_t(feld.text.size()))
        && !(feld.text.data() == m_text.constData() && MitBom()))
        Vermerken(Zeile(), QStringLiteral("Im Feld \"%1\" steht ein Anführungszeichen; so kann es nicht wieder "
                                          "gespeichert werden (es würde ein Apostroph).")
                               .arg(clsZeichensatz::Dekodieren(feld.text)));
    // The separator is taken together with its field. That is what lets AmZeilenanfang() tell,
    // right after a read, whether the field was the last of its line.
    if (m_pos < n) {
        if (z[m_pos] == ',')
            ++m_pos;
        else
            ZeilenendeVerbrauchen();
    }
    modAufwand::Schritte(quint64(m_pos - anfang) + 1);
    return true;
}

// Converts a field to a finite number. An empty field is 0 without an error; one that cannot be
// read is 0 too, but sets the format error and returns false.
bool clsDateiLeser::Zahl(const Feld& feld, double& wert)
{
    // A field outside quotes comes trimmed already.
    const QByteArrayView t = feld.inAnfuehrung ? Getrimmt(feld.text) : feld.text;
    if (t.isEmpty()) {
        wert = 0;
        return true;
    }
    if (t[0] == '#' && Gleich(t, "#TRUE#")) {
        wert = -1;
        return true;
    }
    if (t[0] == '#' && (Gleich(t, "#FALSE#") || Gleich(t, "#NULL#"))) {
        wert = 0;
        return true;
    }
    // A plain whole number, the most frequent field, is read digit by digit:
    // up to 15 digits it is exact in a double, as the general reading gives.
    if (t.size() <= 15) {
        // The 15 characters include the sign. A lone "-" has no digits, so it falls through to the
        // general reading and fails there; so does any text with another character, whose
        // half-built v is not used.
        const bool minus = t[0] == '-';
        qsizetype i = minus ? 1 : 0;
        qint64 v = 0;
        bool ziffern = i < t.size();
        for (; ziffern && i < t.size(); ++i) {
            const char c = t[i];
            ziffern = c >= '0' && c <= '9';
            v = v * 10 + (c - '0');
        }
        if (ziffern) {
            wert = minus ? -double(v) : double(v);
            return true;
        }
    }
    bool ok = false;
    const QString text = clsZeichensatz::Dekodieren(t);
    // Hexadecimal and octal whole numbers: &H1F gives 31 and &O17 gives 15.
    if (BeginntMit(t, "&H")) {
        const qint64 v = text.mid(2).toLongLong(&ok, 16);
        wert = double(v);
    } else if (BeginntMit(t, "&O")) {
        const qint64 v = text.mid(2).toLongLong(&ok, 8);
        wert = double(v);
    } else {
        // The C locale takes the point as decimal sign whatever the system is set to.
        wert = QLocale::c().toDouble(text, &ok);
    }
    if (!ok || !std::isfinite(wert)) {
        wert = 0;
        m_formatfehler = true;
        return false;
    }
    return true;
}

template <class T>
bool clsDateiLeser::Ganzzahl(T& wert)
{
    Feld feld;
    if (!NaechstesFeld(feld))
        return false;
    double d = 0;
    // The result is not needed: a malformed field has set d to 0 and the format error, and the
    // field still counts as read.
    Zahl(feld, d);
    // Whole numbers round half to even, as the files' writers did; a
    // fraction does not come back as it was read, so it is told.
    if (d != std::nearbyint(d) && std::isfinite(d)) {
        // The separator is already taken, so after the last field of a line Zeile() gives the next
        // line and has to go back by one.
        const int zeile = AmZeilenanfang() ? Zeile() - 1 : Zeile();
        Vermerken(zeile, QStringLiteral("Die Zahl \"%1\" ist keine ganze Zahl; sie wird als %2 gelesen.")
                             .arg(clsZeichensatz::Dekodieren(Getrimmt(feld.text)))
                             .arg(std::nearbyint(d), 0, 'f', 0));
    }
    // Halves go to the even neighbour under the default rounding mode: 2.5 becomes 2 and 3.5
    // becomes 4.
    d = std::nearbyint(d);
    // A value outside the target type is set to the nearest limit and marked: 40000 read as qint16
    // gives 32767 and a format error.
    if (d < double(std::numeric_limits<T>::min())) {
        d = double(std::numeric_limits<T>::min());
        m_formatfehler = true;
    } else if (d > double(std::numeric_limits<T>::max())) {
        d = double(std::numeric_limits<T>::max());
        m_formatfehler = true;
    }
    wert = T(d);
    return true;
}

bool clsDateiLeser::Lesen(QString& wert)
{
    Feld feld;
    if (!NaechstesFeld(feld))
        return false;
    // The marks have a meaning only outside quotes; a quoted "#TRUE#" stays the text it is.
    if (!feld.inAnfuehrung) {
        if (Gleich(feld.text, "#TRUE#")) {
            wert = QStringLiteral("True");
            return true;
        }
        if (Gleich(feld.text, "#FALSE#")) {
            wert = QStringLiteral("False");
            return true;
        }
        if (Gleich(feld.text, "#NULL#")) {
            wert.clear();
            return true;
        }
    }
    wert = clsZeichensatz::Dekodieren(feld.text);
    return true;
}

bool clsDateiLeser::Lesen(qint16& wert) { return Ganzzahl(wert); }
bool clsDateiLeser::Lesen(qint32& wert) { return Ganzzahl(wert); }
bool clsDateiLeser::Lesen(qint64& wert) { return Ganzzahl(wert); }

bool clsDateiLeser::Lesen(double& wert)
{
    Feld feld;
    if (!NaechstesFeld(feld))
        return false;
    // Still true for a malformed number: the field was taken and wert is 0, so only Formatfehler()
    // shows it.
    Zahl(feld, wert);
    return true;
}

bool clsDateiLeser::Lesen(float& wert)
{
    double d = 0;
    if (!Lesen(d))
        return false;
    // Checked before the narrowing, since converting a double beyond the range of float is
    // undefined. 1e39 becomes the largest float and sets the format error.
    if (std::fabs(d) > double(std::numeric_limits<float>::max())) {
        m_formatfehler = true;
        d = d < 0 ? -double(std::numeric_limits<float>::max()) : double(std::numeric_limits<float>::max());
    }
    wert = float(d);
    return true;
}

bool clsDateiLeser::Lesen(bool& wert)
{
    Feld feld;
    if (!NaechstesFeld(feld))
        return false;
    const QByteArrayView t = feld.inAnfuehrung ? Getrimmt(feld.text) : feld.text;
    if (Gleich(t, "#TRUE#") || Gleich(t, "True")) {
        wert = true;
    } else if (Gleich(t, "#FALSE#") || Gleich(t, "False")) {
        wert = false;
    } else {
        // Neither of the words, so it is read as a number: -1 and 2 are true, 0 and an empty field
        // false. Other text is false as well, with the format error set by Zahl.
        double d = 0;
        Zahl(feld, d);
        wert = d != 0;
    }
    return true;
}

bool clsDateiLeser::Lesen(QDateTime& wert)
{
    Feld feld;
    if (!NaechstesFeld(feld))
        return false;
    QString t = clsZeichensatz::Dekodieren(Getrimmt(feld.text));
    // A lone # is its own start and end; the length check keeps it from being stripped to an empty
    // text, so it ends as a format error and not as an empty date.
    if (t.startsWith(QLatin1Char('#')) && t.endsWith(QLatin1Char('#')) && t.size() >= 2)
        t = t.mid(1, t.size() - 2).trimmed();
    // An empty field and #NULL#, whose signs are gone by now, give an invalid QDateTime without a
    // format error.
    if (t.isEmpty() || t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
        wert = QDateTime();
        return true;
    }
    // The patterns are tried in this order and the first that fits wins. A date without a time
    // comes out at midnight: #2024-05-01# is 1 May 2024, 00:00:00.
    for (const char* muster : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "HH:mm:ss", "dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(muster));
        if (d.isValid()) {
            wert = d;
            return true;
        }
        const QTime z = QTime::fromString(t, QLatin1String(muster));
        if (z.isValid() && QLatin1String(muster) == QLatin1String("HH:mm:ss")) {
            wert = QDateTime(QDate(1899, 12, 30), z);
            return true;
        }
        const QDate tag = QDate::fromString(t, QLatin1String(muster));
        if (tag.isValid()) {
            wert = QDateTime(tag, QTime(0, 0));
            return true;
        }
    }
    m_formatfehler = true;
    return true;
}

bool clsDateiLeser::Lesen(clsRohfeld& wert)
{
    Feld feld;
    if (!NaechstesFeld(feld))
        return false;
    // The number itself is dropped. Zahl is called for its side effect, the format error when a
    // field meant as a number is none; the text is kept as written either way.
    if (wert.zahl) {
        double zahl = 0;
        Zahl(feld, zahl);
    }
    wert.text = clsZeichensatz::Dekodieren(feld.text);
    wert.inAnfuehrung = feld.inAnfuehrung;
    return true;
}

QString clsDateiLeser::LeseString()
{
    QString w;
    Lesen(w);
    return w;
}

qint16 clsDateiLeser::LeseInteger()
{
    // Set beforehand because a read past the end leaves its target untouched; the other reads of
    // this kind rely on the same. The caller cannot tell such a 0 from one in the file without
    // Fehlgeschlagen().
    qint16 w = 0;
    Lesen(w);
    return w;
}

qint32 clsDateiLeser::LeseLong()
{
    qint32 w = 0;
    Lesen(w);
    return w;
}

float clsDateiLeser::LeseSingle()
{
    float w = 0;
    Lesen(w);
    return w;
}

bool clsDateiLeser::LeseBoolean()
{
    bool w = false;
    Lesen(w);
    return w;
}

bool clsDateiLeser::ZeileLesen(QString& zeile)
{
    // Compares the position instead of asking AmEnde(), so blank lines at the end of the text are
    // still delivered, as empty or blank strings.
    if (m_fehlgeschlagen || m_pos >= m_text.size()) {
        m_fehlgeschlagen = true;
        return false;
    }
    // Starts at m_pos, so after a field that ended its line this is the whole next line, and after
    // a comma only what follows it. Quotes and commas stay in the text.
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && !IstZeilenende(m_text.at(m_pos)))
        ++m_pos;
    zeile = clsZeichensatz::Dekodieren(QByteArrayView(m_text).sliced(start, m_pos - start));
    ZeilenendeVerbrauchen();
    return true;
}

bool clsDateiLeser::Ueberspringen(int anzahl)
{
    Feld feld;
    for (int i = 0; i < anzahl; ++i) {
        // Skipped fields are cut out but not converted, so they cannot cause a format error. The
        // fields are counted across line ends.
        if (!NaechstesFeld(feld))
            return false;
    }
    return true;
}
