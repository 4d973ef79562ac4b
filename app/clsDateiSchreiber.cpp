#include "app/clsDateiSchreiber.h"

#include "app/clsZeichensatz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <charconv>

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
}

clsDateiSchreiber::clsDateiSchreiber() = default;

clsDateiSchreiber::~clsDateiSchreiber() = default;

bool clsDateiSchreiber::Oeffnen(const QString& pfad)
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

void clsDateiSchreiber::TextAnhaengen(const QString& text)
{
    const std::size_t anfang = m_text.size();
    m_text.resize(anfang + std::size_t(text.size()));
    char* ziel = m_text.data() + anfang;
    for (QChar z : text)
        *ziel++ = z.unicode() < 0x80 ? char(z.unicode()) : clsZeichensatz::Byte(z);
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
    if (!m_schreibfehler) {
        if (!m_datei) {
            m_datei = std::make_unique<QSaveFile>(m_pfad);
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
    if (m_abgleich)
        ZeileAbgleichen(anfang);
    if (m_text.size() >= Blockgroesse)
        BlockAbschliessen();
}

void clsDateiSchreiber::Abgleichen()
{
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
    // Without commit the temporary file goes with the writer.
    const std::unique_ptr<QSaveFile> datei = std::move(m_datei);
    if (m_schreibfehler)
        return false;
    errno = 0;
    if (!datei->commit()) {
        m_fehler = Grund(errno, *datei);
        return false;
    }
    return true;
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
