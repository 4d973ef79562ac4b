#include "app/clsDatendatei.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsDialoge.h"
#include "app/clsPfade.h"
#include "app/modVantrel.h"

QString clsDatendatei::Datei() const
{
    return clsPfade::Dateiname(m_pfad);
}

bool clsDatendatei::Unvollstaendig() const
{
    return clsPfade::GleicheDatei(m_pfad, m_unvollstaendig);
}

bool clsDatendatei::Oeffnen(clsDateiLeser& datei, const QString& pfad)
{
    QString ziel = pfad.isEmpty() ? m_pfad : pfad;
    if (ziel.isEmpty()) {
        ziel = modVantrel::DateiDialog(true, m_art.endung, QString(), m_art.filter, 0, QStringLiteral("Datei öffnen"));
        if (ziel.isEmpty())
            return false;
    }
    m_pfad = ziel;
    m_hinweise.clear();
    m_abgebrochen = false;
    if (datei.Oeffnen(ziel))
        return true;
    if (datei.Fehlerart() == clsDateiLeser::Oeffnungsfehler::OrdnerFehlt) {
        clsDialoge::Dienst().Meldung(QStringLiteral("Die Datei kann am angegebenen Ort nicht gefunden werden!\n\nPfad: ")
                                         + pfad
                                         + QStringLiteral("\n\nBitte die gewünschte Datei von über Datei|Laden ... "
                                                          "einfügen!"),
                                     clsDialoge::NurOk, clsDialoge::Information);
    }
    return false;
}

qint32 clsDatendatei::Kopf(clsDateiLeser& datei)
{
    const int zeile = datei.Zeile();
    QString version;
    qint32 anzahl = 0;
    datei.Satz(version, anzahl);
    if (datei.ZeilePruefen(zeile))
        return anzahl;
    Abgebrochen(datei);
    return 0;
}

void clsDatendatei::Abgebrochen(const clsDateiLeser& datei)
{
    if (m_abgebrochen)
        return;
    m_abgebrochen = true;
    const int zeile = datei.Fehlerzeile() > 0 ? datei.Fehlerzeile() : datei.Zeile();
    m_hinweise << (datei.Fehlgeschlagen() ? QStringLiteral("Die Datei endet vor Zeile %1.").arg(zeile)
                                          : QStringLiteral("Zeile %1 kann nicht gelesen werden.").arg(zeile));
}

void clsDatendatei::Verworfen(int zeile, const QString& text)
{
    m_hinweise << QStringLiteral("Zeile %1: %2").arg(zeile).arg(text);
}

bool clsDatendatei::LadenBeenden(const clsDateiLeser& datei)
{
    if (!m_abgebrochen && !datei.AmEnde())
        m_hinweise << QStringLiteral("Ab Zeile %1 folgen Zeilen nach den gezählten Einträgen; sie werden nicht "
                                     "gelesen.")
                          .arg(datei.Zeile());
    if (m_hinweise.isEmpty()) {
        if (clsPfade::GleicheDatei(datei.Pfad(), m_unvollstaendig))
            m_unvollstaendig.clear();
        return true;
    }

    m_unvollstaendig = datei.Pfad();
    constexpr int Hoechstens = 10;
    QStringList liste = m_hinweise.mid(0, Hoechstens);
    if (m_hinweise.size() > Hoechstens)
        liste << QStringLiteral("und %1 weitere").arg(m_hinweise.size() - Hoechstens);
    m_hinweise.clear();
    m_abgebrochen = false;
    clsDialoge::Dienst().Meldung(
        QStringLiteral("Die %1 \"%2\" wurde nicht vollständig gelesen:\n\n%3\n\nWas gelesen wurde, ist geladen. Die "
                       "Datei wird nicht ohne Rückfrage überschrieben, denn was nicht gelesen wurde, ginge dabei "
                       "verloren.")
            .arg(m_art.name, datei.Pfad(), liste.join(QLatin1Char('\n'))),
        clsDialoge::NurOk, clsDialoge::Warnung);
    return false;
}

QString clsDatendatei::SpeicherPfad(const QString& pfad, bool speichernUnter) const
{
    if (!speichernUnter && !pfad.isEmpty())
        return pfad;
    if (!speichernUnter && !m_pfad.isEmpty())
        return m_pfad;
    return modVantrel::DateiDialog(false, m_art.endung, QString(), m_art.filter, 0, QString());
}

bool clsDatendatei::Schreiben(const QString& ziel, const std::function<void(clsDateiSchreiber&)>& inhalt)
{
    if (ziel.isEmpty())
        return false;
    if (clsPfade::GleicheDatei(ziel, m_unvollstaendig)) {
        const QString frage = QStringLiteral("Die %1 \"%2\" wurde nicht vollständig gelesen.\n\nSoll sie trotzdem "
                                             "überschrieben werden? Was beim Laden nicht gelesen wurde, geht dabei "
                                             "verloren.")
                                  .arg(m_art.name, ziel);
        if (clsDialoge::Dienst().Meldung(frage, clsDialoge::JaNein, clsDialoge::Warnung) != clsDialoge::Ja)
            return false;
    }
    clsDateiSchreiber datei;
    if (datei.Oeffnen(ziel))
        inhalt(datei);
    if (!datei.Schliessen()) {
        clsDialoge::Dienst().Meldung(
            QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\n\n%2").arg(ziel, datei.Fehlertext()),
            clsDialoge::NurOk, clsDialoge::Kritisch);
        return false;
    }
    m_pfad = ziel;
    if (clsPfade::GleicheDatei(ziel, m_unvollstaendig))
        m_unvollstaendig.clear();
    return true;
}

void clsDatendatei::Vergessen()
{
    m_pfad.clear();
    m_unvollstaendig.clear();
    m_hinweise.clear();
    m_abgebrochen = false;
}
