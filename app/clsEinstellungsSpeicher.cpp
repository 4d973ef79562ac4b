/*
 * Keeps settings as text in one INI file per application, in the user's scope, and converts that
 * text to and from values. Each access goes through a Speicher, which uses the QSettings a Stapel
 * holds open for that application or else opens one for the single call. The conversions don't
 * touch the store; those from text take a default for what they cannot read.
 */
#include "app/clsEinstellungsSpeicher.h"

#include "app/clsDateiSchreiber.h"

#include <QLocale>
#include <QSettings>

#include <cmath>
#include <limits>

const char* const clsEinstellungsSpeicher::Organisation = "Ralvento";

#include <map>

#include <memory>

namespace {
QString Pfad(const QString& abschnitt, const QString& schluessel)
{
    return abschnitt + QLatin1Char('/') + schluessel;
}

// The store and the number of Stapel objects now holding it; the last one to go closes it.
struct OffenerSpeicher
{
    std::unique_ptr<QSettings> einstellungen;
    int tiefe = 0;
};

std::map<QString, OffenerSpeicher>& Offen()
{
    static std::map<QString, OffenerSpeicher> offen;
    return offen;
}

// The store of an application: the one a Stapel holds open, or a new one.
class Speicher
{
public:
    explicit Speicher(const QString& anwendung)
    {
        auto it = Offen().find(anwendung);
        // Looked up with find, since the index operator would leave an empty entry behind for
        // every application asked about. The borrowed pointer is valid only while the Stapel
        // lives.
        if (it != Offen().end() && it->second.einstellungen) {
            m_s = it->second.einstellungen.get();
        } else {
            m_eigen = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                  QString::fromLatin1(clsEinstellungsSpeicher::Organisation),
                                                  anwendung);
            m_s = m_eigen.get();
        }
    }
    QSettings* operator->() const { return m_s; }
    QSettings& operator*() const { return *m_s; }

private:
    std::unique_ptr<QSettings> m_eigen;
    QSettings* m_s = nullptr;
};
}

clsEinstellungsSpeicher::Stapel::Stapel(const QString& anwendung)
{
    OffenerSpeicher& o = Offen()[anwendung];
    // Two nested Stapel of one application share a store: the depth goes 1, 2, then 1, 0, and only
    // the first step opens it and only the last closes it.
    if (o.tiefe++ == 0)
        o.einstellungen = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                      QString::fromLatin1(Organisation), anwendung);
    m_anwendung = anwendung;
}

clsEinstellungsSpeicher::Stapel::~Stapel()
{
    auto it = Offen().find(m_anwendung);
    if (it == Offen().end())
        return;
    if (--it->second.tiefe <= 0)
        Offen().erase(it); // the store writes itself when it goes
}

QString clsEinstellungsSpeicher::Datei(const QString& anwendung)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(Organisation), anwendung);
    return s.fileName();
}

QString clsEinstellungsSpeicher::Lesen(const QString& anwendung, const QString& abschnitt,
                                       const QString& schluessel, const QString& vorgabe)
{
    Speicher s(anwendung);
    const QVariant v = s->value(Pfad(abschnitt, schluessel));
    // Only a missing key gives the default; a key stored with an empty text gives that empty text.
    if (!v.isValid())
        return vorgabe;
    // QSettings reads an unquoted a,b in an INI file as a list of two, and toString on such a list
    // gives an empty text, so the parts are joined again.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void clsEinstellungsSpeicher::Schreiben(const QString& anwendung, const QString& abschnitt,
                                        const QString& schluessel, const QString& wert)
{
    Speicher s(anwendung);
    s->setValue(Pfad(abschnitt, schluessel), wert);
}

void clsEinstellungsSpeicher::Loeschen(const QString& anwendung, const QString& abschnitt, const QString& schluessel)
{
    Speicher s(anwendung);
    // Without a key the whole section goes. With the section empty too, QSettings removes every
    // key of the application.
    s->remove(schluessel.isEmpty() ? abschnitt : Pfad(abschnitt, schluessel));
}

QStringList clsEinstellungsSpeicher::Abschnitte(const QString& anwendung)
{
    Speicher s(anwendung);
    return s->childGroups();
}

QStringList clsEinstellungsSpeicher::Schluessel(const QString& anwendung, const QString& abschnitt)
{
    Speicher s(anwendung);
    s->beginGroup(abschnitt);
    const QStringList keys = s->childKeys();
    // Under a Stapel the same QSettings serves later calls, so a group left open would put their
    // paths inside this section.
    s->endGroup();
    return keys;
}

QString clsEinstellungsSpeicher::AusBool(bool wert)
{
    return wert ? QStringLiteral("True") : QStringLiteral("False");
}

bool clsEinstellungsSpeicher::ZuBool(const QString& text, bool vorgabe)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    // Any number but zero counts as true: "-1" is true, "0" is false, and "ja" gives the default.
    return ok ? d != 0 : vorgabe;
}

qint32 clsEinstellungsSpeicher::ZuLong(const QString& text, qint32 vorgabe)
{
    bool ok = false;
    const double d = QLocale::c().toDouble(text.trimmed(), &ok);
    // The range is tested before the conversion, because converting a double that doesn't fit an
    // integer type is undefined.
    if (!ok || !std::isfinite(d) || d < std::numeric_limits<qint32>::min() || d > std::numeric_limits<qint32>::max())
        return vorgabe;
    // Halves go to the even neighbour in the default rounding mode: "2.5" gives 2 and "3.5" gives
    // 4.
    return qint32(std::nearbyint(d));
}

// The range is tested after ZuLong has rounded: "32767.4" gives 32767, while "32767.5" becomes
// 32768 and so gives the default. When ZuLong itself fails, it returns the default, which passes
// the test.
qint16 clsEinstellungsSpeicher::ZuInteger(const QString& text, qint16 vorgabe)
{
    const qint32 v = ZuLong(text, vorgabe);
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return vorgabe;
    return qint16(v);
}

float clsEinstellungsSpeicher::ZuSingle(const QString& text, float vorgabe)
{
    bool ok = false;
    const double d = QLocale::c().toDouble(text.trimmed(), &ok);
    // Tested as a double, since a value beyond the float range must not reach the conversion
    // below.
    if (!ok || !std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        return vorgabe;
    return float(d);
}

// Gives a number the same text as a field in the data files.
QString clsEinstellungsSpeicher::AusSingle(float wert)
{
    return clsDateiSchreiber::Feld(wert);
}
