#include "app/clsDateiSchreiber.h"

#include "app/clsZeichensatz.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <charconv>

clsDateiSchreiber::clsDateiSchreiber() = default;

clsDateiSchreiber::~clsDateiSchreiber() = default;

bool clsDateiSchreiber::Oeffnen(const QString& pfad)
{
    m_pfad = pfad;
    m_text.clear();
    m_fehler.clear();
    m_offen = false;
    const QFileInfo info(pfad);
    if (pfad.isEmpty() || !info.absoluteDir().exists()) {
        m_fehler = QStringLiteral("Der Ordner von %1 existiert nicht.").arg(pfad);
        return false;
    }
    if (info.isDir()) {
        m_fehler = QStringLiteral("%1 ist ein Ordner.").arg(pfad);
        return false;
    }
    m_offen = true;
    return true;
}

void clsDateiSchreiber::ZeileAnhaengen(const QString& zeile)
{
    if (!m_offen)
        return;
    m_text += zeile;
    m_text += QStringLiteral("\r\n");
}

void clsDateiSchreiber::Drucken(const QString& zeile)
{
    QString t = zeile;
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    ZeileAnhaengen(t);
}

bool clsDateiSchreiber::Schliessen()
{
    if (!m_offen)
        return false;
    m_offen = false;
    QSaveFile datei(m_pfad);
    if (!datei.open(QIODevice::WriteOnly)) {
        m_fehler = datei.errorString();
        return false;
    }
    const QByteArray bytes = clsZeichensatz::Kodieren(m_text);
    if (datei.write(bytes) != bytes.size()) {
        m_fehler = datei.errorString();
        datei.cancelWriting();
        return false;
    }
    if (!datei.commit()) {
        m_fehler = datei.errorString();
        return false;
    }
    return true;
}

void clsDateiSchreiber::Verwerfen()
{
    m_offen = false;
    m_text.clear();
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
