/*
 * Takes one data file through loading and saving, with m_pfad and the load guard m_schutz as the
 * state both share. A load runs Oeffnen, Kopf, then Abgebrochen or Verworfen where records give
 * trouble, and LadenBeenden. A save takes its path from SpeicherPfad and goes through Schreiben,
 * or through Vorbereiten and Abschliessen with the same writer. A load sets m_pfad before the file
 * is opened, a save only once the new file is in place.
 */
#include "app/clsDatendatei.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsDialoge.h"
#include "app/clsKelmEdit.h"
#include "app/clsPfade.h"
#include "app/modVantrel.h"

QString clsDatendatei::Datei() const
{
    return clsPfade::Dateiname(m_pfad);
}

bool clsDatendatei::Unvollstaendig() const
{
    return m_schutz.Unvollstaendig(m_pfad);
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
    m_schutz.Beginnen();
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

// The line number is taken before Satz moves on, so that ZeilePruefen judges the header line
// itself. The version text is read only to get past it. A damaged header gives 0, as does a header
// that counts no records; the guard is told of the damage.
qint32 clsDatendatei::Kopf(clsDateiLeser& datei)
{
    const int zeile = datei.Zeile();
    QString version;
    qint32 anzahl = 0;
    datei.Satz(version, clsDateiLeser::Anzahl{anzahl});
    if (datei.ZeilePruefen(zeile))
        return anzahl;
    Abgebrochen(datei);
    return 0;
}

void clsDatendatei::Abgebrochen(const clsDateiLeser& datei)
{
    m_schutz.Abgebrochen(datei);
}

void clsDatendatei::Verworfen(int zeile, const QString& text)
{
    m_schutz.Verworfen(zeile, text);
}

bool clsDatendatei::LadenBeenden(const clsDateiLeser& datei, const QString& geladen)
{
    return m_schutz.Beenden(datei, true, geladen);
}

// The chosen path is only returned: m_pfad keeps its value until Abschliessen succeeds, so a
// cancelled or failed "save as" changes nothing.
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
    clsDateiSchreiber datei;
    return Vorbereiten(ziel, inhalt, datei) && Abschliessen(ziel, datei);
}

bool clsDatendatei::Vorbereiten(const QString& ziel, const std::function<void(clsDateiSchreiber&)>& inhalt,
                                clsDateiSchreiber& datei)
{
    // An empty path, as from a cancelled dialog, ends the save without a message.
    if (ziel.isEmpty())
        return false;
    // Not over another file of the open project: it would lose what it
    // holds, and the project would list one file twice.
    if (clsKelmEdit* anwendung = modVantrel::Anwendung(); anwendung && !clsPfade::GleicheDatei(ziel, m_pfad)) {
        const QString belegt = anwendung->DateiImProjekt(ziel);
        if (!belegt.isEmpty()) {
            clsDialoge::Dienst().Meldung(QStringLiteral("Die %1 kann nicht unter \"%2\" gespeichert werden: diese Datei "
                                                        "gehört schon zum Projekt, als %3. Sie bleibt, wie sie ist; "
                                                        "bitte einen anderen Namen wählen.")
                                             .arg(m_art.name, ziel, belegt),
                                         clsDialoge::NurOk, clsDialoge::Warnung);
            return false;
        }
    }
    if (datei.Oeffnen(ziel)) {
        // The guard sees the writer before the first record and again after the last, the order
        // that Abgleichen and Fehlende of the writer require.
        m_schutz.Vorbereiten(datei);
        inhalt(datei);
        if (!m_schutz.Ueberschreiben(datei)) {
            datei.Verwerfen();
            return false;
        }
        // On true the writer stays open with the finished temporary file; the old file is still in
        // place until Abschliessen.
        if (datei.Pruefen())
            return true;
    }
    // Reached when opening fails and when the check fails. Fehlertext is read after Verwerfen, so
    // discarding has to keep the reason.
    datei.Verwerfen();
    clsDialoge::Dienst().Meldung(
        QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\n\n%2").arg(ziel, datei.Fehlertext()),
        clsDialoge::NurOk, clsDialoge::Kritisch);
    return false;
}

bool clsDatendatei::Abschliessen(const QString& ziel, clsDateiSchreiber& datei)
{
    if (!datei.Schliessen()) {
        clsDialoge::Dienst().Meldung(
            QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\n\n%2").arg(ziel, datei.Fehlertext()),
            clsDialoge::NurOk, clsDialoge::Kritisch);
        return false;
    }
    // Path and guard change only after the commit, so a failed save leaves both as they were.
    m_pfad = ziel;
    m_schutz.Geschrieben(ziel);
    return true;
}

void clsDatendatei::Vergessen()
{
    m_pfad.clear();
    m_schutz.Vergessen();
}
