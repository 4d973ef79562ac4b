#include "app/clsDateiSchreiber.h"

#include "app/clsZeichensatz.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <charconv>
#include <cstdio>
#include <unistd.h>

namespace {
// Why a save failed, in the user's words: from the system's error number
// where it tells more than the file's error kind.
QString Grund(int fehlernummer, const QFileDevice& datei)
{
    switch (fehlernummer) {
    case ENOSPC:
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("Der Speicherplatz, der Ihnen auf dem Datenträger zusteht, ist aufgebraucht.");
#endif
    case EFBIG:
        return QStringLiteral("Die Datei würde größer, als das System erlaubt.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Es fehlt die Berechtigung, in diesen Ordner oder diese Datei zu schreiben.");
    case EROFS:
        return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case EIO:
        return QStringLiteral("Der Datenträger meldet einen Fehler beim Schreiben.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Den Ordner der Datei gibt es nicht.");
    case ENAMETOOLONG:
        return QStringLiteral("Der Pfad ist zu lang.");
    default:
        break;
    }
    switch (datei.error()) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("Es fehlt die Berechtigung, in diesen Ordner oder diese Datei zu schreiben.");
    case QFileDevice::ResourceError:
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
    case QFileDevice::OpenError:
        return QStringLiteral("Die Datei kann nicht zum Schreiben angelegt werden.");
    case QFileDevice::RenameError:
        return QStringLiteral("Die neue Datei kann nicht an die Stelle der alten treten.");
    default:
        return QStringLiteral("Die Datei kann nicht geschrieben werden.");
    }
}

// A save that replaces a file writes a temporary file beside it whose name
// is the file's own and 7 characters more: a name that leaves no room for
// them is written under a short name of the folder, which then takes the
// file's place. "" when the name has room.
QString Umweg(const QString& pfad)
{
    const QFileInfo info(pfad);
    const QByteArray ordner = QFile::encodeName(info.absolutePath());
    long laenge = ::pathconf(ordner.constData(), _PC_NAME_MAX);
    if (laenge <= 0)
        laenge = 255;
    if (QFile::encodeName(info.fileName()).size() + 7 <= laenge)
        return QString();
    // A name in the folder that nothing uses.
    for (int versuch = 0; versuch < 64; ++versuch) {
        const QString name = QStringLiteral("%1/.ralvento-%2-%3.tmp")
                                 .arg(info.absolutePath())
                                 .arg(::getpid())
                                 .arg(QString::number(QRandomGenerator::global()->generate(), 16));
        if (!QFileInfo::exists(name))
            return name;
    }
    return QString();
}
}

clsDateiSchreiber::clsDateiSchreiber() = default;

clsDateiSchreiber::~clsDateiSchreiber() = default;

void clsDateiSchreiber::Zuruecksetzen(const QString& pfad)
{
    m_pfad = pfad;
    m_datei.reset();
    m_text.clear();
    m_fehler.clear();
    m_offen = false;
    m_schreibfehler = false;
    m_abgleich = false;
    m_alteZeilen.clear();
    m_ausstehend.clear();
    m_umweg.clear();
    m_imSpeicher = false;
    m_summe.reset();
    m_pruefsumme.clear();
    m_zeilen = 0;
    m_unkodierbar = false;
    m_unkodierbarText.clear();
    m_unkodierbarZeile = 0;
}

bool clsDateiSchreiber::Oeffnen(const QString& pfad)
{
    Zuruecksetzen(pfad);
    const QFileInfo info(pfad);
    if (pfad.isEmpty() || !info.absoluteDir().exists()) {
        m_fehler = QStringLiteral("Der Ordner von %1 existiert nicht.").arg(pfad);
        return false;
    }
    if (info.isDir()) {
        m_fehler = QStringLiteral("%1 ist ein Ordner.").arg(pfad);
        return false;
    }
    // A pipe, a device or a socket would be replaced by a plain file (or a
    // write to it would block or vanish): only a plain file is written over.
    if (info.exists() && !info.isFile()) {
        m_fehler = QStringLiteral("%1 ist keine gewöhnliche Datei (ein Gerät, eine Pipe oder ein Socket); sie wird "
                                  "nicht überschrieben.")
                       .arg(pfad);
        return false;
    }
    m_offen = true;
    m_text.reserve(Blockgroesse + Blockgroesse / 16);
    return true;
}

void clsDateiSchreiber::ImSpeicherOeffnen()
{
    Zuruecksetzen(QString());
    m_offen = true;
    m_imSpeicher = true;
    m_summe = std::make_unique<QCryptographicHash>(QCryptographicHash::Md5);
    m_text.reserve(Blockgroesse + Blockgroesse / 16);
}

void clsDateiSchreiber::TextAnhaengen(const QString& text)
{
    const std::size_t anfang = m_text.size();
    m_text.resize(anfang + std::size_t(text.size()));
    char* ziel = m_text.data() + anfang;
    bool fremd = false;
    for (QChar z : text) {
        if (z.unicode() < 0x80) {
            *ziel++ = char(z.unicode());
        } else {
            *ziel++ = clsZeichensatz::Byte(z);
            fremd = fremd || !clsZeichensatz::Darstellbar(z);
        }
    }
    if (fremd)
        Unkodierbar(text);
}

void clsDateiSchreiber::Unkodierbar(const QString& text)
{
    // The first such text is named; the file is not written.
    if (m_unkodierbar)
        return;
    m_unkodierbar = true;
    m_unkodierbarText = text;
    m_unkodierbarZeile = m_zeilen + 1;
}

void clsDateiSchreiber::FeldAnhaengen(const QString& wert)
{
    // As Feld: in quotes, a quote as an apostrophe, a line break as a blank.
    m_text += '"';
    const std::size_t anfang = m_text.size();
    TextAnhaengen(wert);
    for (char* z = m_text.data() + anfang; z != m_text.data() + m_text.size(); ++z) {
        if (*z == '"')
            *z = '\'';
        else if (*z == '\r' || *z == '\n')
            *z = ' ';
    }
    m_text += '"';
}

void clsDateiSchreiber::BlockAbschliessen()
{
    if (m_imSpeicher) {
        m_summe->addData(QByteArrayView(m_text.data(), qsizetype(m_text.size())));
        m_text.resize(0);
        return;
    }
    // A text the file cannot hold ends the writing: nothing more goes to
    // the temporary file, which goes without taking the file's place.
    if (m_unkodierbar)
        m_schreibfehler = true;
    if (!m_schreibfehler) {
        if (!m_datei) {
            m_umweg = Umweg(m_pfad);
            m_datei = std::make_unique<QSaveFile>(m_umweg.isEmpty() ? m_pfad : m_umweg);
            errno = 0;
            // Unbuffered: a write the system takes only in part (a limit on
            // the size of files) is seen here, and the old file stays.
            if (!m_datei->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
                m_fehler = Grund(errno, *m_datei);
                m_schreibfehler = true;
            }
        }
        if (!m_schreibfehler) {
            errno = 0;
            if (m_datei->write(m_text.data(), qint64(m_text.size())) != qint64(m_text.size())) {
                m_fehler = Grund(errno, *m_datei);
                m_datei->cancelWriting();
                m_schreibfehler = true;
            }
        }
    }
    m_text.resize(0);
}

void clsDateiSchreiber::Drucken(const QString& zeile)
{
    if (!m_offen)
        return;
    const std::size_t anfang = m_text.size();
    TextAnhaengen(zeile);
    for (char* z = m_text.data() + anfang; z != m_text.data() + m_text.size(); ++z) {
        if (*z == '\r' || *z == '\n')
            *z = ' ';
    }
    m_text += "\r\n";
    ++m_zeilen;
    if (m_abgleich)
        ZeileAbgleichen(anfang);
    if (m_text.size() >= Blockgroesse)
        BlockAbschliessen();
}

void clsDateiSchreiber::Abgleichen()
{
    if (m_imSpeicher)
        return;
    m_abgleich = true;
    m_alteZeilen.clear();
    m_ausstehend.clear();
    QFile alt(m_pfad);
    if (!QFileInfo(m_pfad).isFile() || !alt.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = alt.readAll();
    // Lines end as the reader ends them: CR LF, CR or LF alone.
    qsizetype anfang = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != '\r' && text.at(i) != '\n')
            continue;
        m_alteZeilen.append(text.mid(anfang, i - anfang));
        if (i < text.size() && text.at(i) == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n')
            ++i;
        anfang = i + 1;
    }
    for (const QByteArray& zeile : std::as_const(m_alteZeilen))
        ++m_ausstehend[zeile];
}

void clsDateiSchreiber::ZeileAbgleichen(std::size_t anfang)
{
    const QByteArray zeile(m_text.data() + anfang, qsizetype(m_text.size() - anfang - 2));
    const auto it = m_ausstehend.find(zeile);
    if (it != m_ausstehend.end() && it.value() > 0)
        --it.value();
}

QList<clsDateiSchreiber::Zeile> clsDateiSchreiber::Fehlende() const
{
    QList<Zeile> fehlende;
    QHash<QByteArray, int> rest = m_ausstehend;
    // Of a line that stood there more often than it is written, the last
    // ones count as missing.
    for (qsizetype i = m_alteZeilen.size() - 1; i >= 0; --i) {
        const QByteArray& zeile = m_alteZeilen.at(i);
        int& anzahl = rest[zeile];
        if (anzahl <= 0 || zeile.trimmed().isEmpty())
            continue;
        --anzahl;
        fehlende.append({int(i) + 1, clsZeichensatz::Dekodieren(zeile)});
    }
    std::reverse(fehlende.begin(), fehlende.end());
    return fehlende;
}

bool clsDateiSchreiber::Schliessen()
{
    if (!m_offen)
        return false;
    m_offen = false;
    BlockAbschliessen();
    if (m_imSpeicher) {
        m_pruefsumme = m_summe->result();
        return true;
    }
    // Without commit the temporary file goes with the writer.
    const std::unique_ptr<QSaveFile> datei = std::move(m_datei);
    if (m_unkodierbar) {
        m_fehler = UnkodierbarText();
        return false;
    }
    if (m_schreibfehler)
        return false;
    errno = 0;
    if (!datei->commit()) {
        m_fehler = Grund(errno, *datei);
        return false;
    }
    if (!m_umweg.isEmpty()) {
        // The file's permissions stay; then the new file takes its place at
        // once, as a save under the file's own name would.
        if (QFileInfo::exists(m_pfad))
            QFile::setPermissions(m_umweg, QFile::permissions(m_pfad));
        errno = 0;
        if (std::rename(QFile::encodeName(m_umweg).constData(), QFile::encodeName(m_pfad).constData()) != 0) {
            const int fehlernummer = errno;
            QFile::remove(m_umweg);
            QFile weg(m_pfad);
            m_fehler = fehlernummer == ENAMETOOLONG ? Grund(fehlernummer, weg)
                                                    : QStringLiteral("Die neue Datei kann nicht an die Stelle der "
                                                                     "alten treten.");
            return false;
        }
    }
    return true;
}

bool clsDateiSchreiber::Pruefen()
{
    if (!m_offen)
        return false;
    if (m_imSpeicher)
        return true;
    BlockAbschliessen();
    if (m_unkodierbar) {
        m_fehler = UnkodierbarText();
        return false;
    }
    return !m_schreibfehler;
}

QString clsDateiSchreiber::UnkodierbarText() const
{
    return QStringLiteral("Zeile %1: Der Text \u201E%2\u201C enthält Zeichen, die diese Datei nicht aufnehmen kann: "
                          "%3. Sie speichert nur Zeichen des Zeichensatzes Windows-1252; die Datei wurde nicht "
                          "geschrieben, sie bleibt, wie sie war.")
        .arg(m_unkodierbarZeile)
        .arg(m_unkodierbarText, clsZeichensatz::Fremde(m_unkodierbarText));
}

void clsDateiSchreiber::Verwerfen()
{
    m_offen = false;
    m_datei.reset();
    m_text.clear();
}

void clsDateiSchreiber::DateigrenzeAbfangen()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

QString clsDateiSchreiber::Bereinigt(const QString& text)
{
    QString t;
    t.reserve(text.size());
    for (QChar z : text) {
        if (z == QLatin1Char('"'))
            t += QLatin1Char('\'');
        else if (z == QLatin1Char('\r') || z == QLatin1Char('\n'))
            t += QLatin1Char(' ');
        else if (!clsZeichensatz::Darstellbar(z))
            t += QLatin1Char('?');
        else
            t += z;
    }
    return t;
}

QString clsDateiSchreiber::Feld(const QString& wert)
{
    return QLatin1Char('"') + Bereinigt(wert) + QLatin1Char('"');
}

QString clsDateiSchreiber::Feld(bool wert)
{
    return wert ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
}

QString clsDateiSchreiber::Feld(qint16 wert) { return QString::number(wert); }
QString clsDateiSchreiber::Feld(int wert) { return QString::number(wert); }
QString clsDateiSchreiber::Feld(long wert) { return QString::number(wert); }
QString clsDateiSchreiber::Feld(long long wert) { return QString::number(wert); }
QString clsDateiSchreiber::Feld(unsigned int wert) { return QString::number(wert); }

QString clsDateiSchreiber::Feld(float wert)
{
    // Shortest text that reads back as the same Single.
    char puffer[64];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert);
    return QString::fromLatin1(puffer, r.ptr - puffer);
}

QString clsDateiSchreiber::Feld(double wert)
{
    char puffer[64];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert);
    return QString::fromLatin1(puffer, r.ptr - puffer);
}

QString clsDateiSchreiber::Feld(const QDateTime& wert)
{
    if (!wert.isValid())
        return QStringLiteral("#NULL#");
    return QLatin1Char('#') + wert.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('#');
}
