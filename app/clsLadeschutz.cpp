/*
 * Collects notes on what a load could not take over, turns them into one message at the end, and
 * remembers the path of a file that was not read whole. A load runs from Beginnen through the
 * noting calls to Beenden, which empties the note lists again and leaves m_unvollstaendig as the
 * state that outlives the load. Saving then relies on that path: Vorbereiten before writing,
 * Ueberschreiben before the old file is replaced, Geschrieben once the new one is in place.
 */
#include "app/clsLadeschutz.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsDialoge.h"
#include "app/clsPfade.h"

void clsLadeschutz::Beginnen()
{
    // m_unvollstaendig is not cleared here: the mark has to survive the start of a new load until
    // a whole read, a write or Vergessen removes it.
    m_hinweise.clear();
    m_belassen.clear();
    m_abgebrochen = false;
    m_meldung.clear();
}

void clsLadeschutz::Abgebrochen(const clsDateiLeser& datei)
{
    if (m_abgebrochen)
        return;
    m_abgebrochen = true;
    const int zeile = datei.Fehlerzeile() > 0 ? datei.Fehlerzeile() : datei.Zeile();
    // A record that ran past the end, but began on a line that has others
    // after it, was cut short by its own line: that line is named.
    const bool amEnde = datei.Fehlgeschlagen() && zeile >= datei.LetzteZeile();
    m_hinweise << (amEnde ? QStringLiteral("Die Datei endet vor Zeile %1.").arg(zeile)
                          : QStringLiteral("Zeile %1 kann nicht gelesen werden.").arg(zeile));
}

void clsLadeschutz::Verworfen(int zeile, const QString& text)
{
    // The text is filled in last, so a percent sign followed by a digit inside it is not taken for
    // a place marker.
    m_hinweise << QStringLiteral("Zeile %1: %2").arg(zeile).arg(text);
}

void clsLadeschutz::Belassen(int zeile, const QString& text)
{
    m_belassen << QStringLiteral("Zeile %1: %2").arg(zeile).arg(text);
}

bool clsLadeschutz::Beenden(const clsDateiLeser& datei, bool restPruefen, const QString& geladen)
{
    for (const clsDateiLeser::Hinweis& h : datei.Hinweise()) {
        if (h.bleibt)
            Belassen(h.zeile, h.text);
        else
            Verworfen(h.zeile, h.text);
    }
    // After a break the remaining lines are unread anyway, and the note made by Abgebrochen
    // already covers them.
    if (restPruefen && !m_abgebrochen && !datei.AmEnde())
        m_hinweise << QStringLiteral("Ab Zeile %1 folgen Zeilen nach den gezählten Einträgen; sie werden nicht "
                                     "gelesen.")
                          .arg(datei.Zeile());
    const QString satz = geladen.isEmpty() ? QStringLiteral("Was gelesen wurde, ist geladen.") : geladen;
    m_meldung.clear();
    if (m_hinweise.isEmpty()) {
        // A whole read lifts the mark only from the same file; a mark on another path stays.
        if (clsPfade::GleicheDatei(datei.Pfad(), m_unvollstaendig))
            m_unvollstaendig.clear();
        if (!m_belassen.isEmpty()) {
            m_meldung = QStringLiteral("In der %1 \"%2\" steht, was es im Projekt nicht gibt:\n\n%3\n\nEs bleibt so "
                                       "in der Datei stehen und wird beim Speichern wieder geschrieben.")
                            .arg(m_name, datei.Pfad(), Liste(m_belassen));
            clsDialoge::Dienst().Meldung(m_meldung, clsDialoge::NurOk, clsDialoge::Information);
        }
        Beginnen();
        return true;
    }

    m_unvollstaendig = datei.Pfad();
    // The hints come before the kept records, so they fill the ten places of Liste first: 8 hints
    // and 5 kept records show all 8, then 2, then "und 3 weitere".
    m_meldung = QStringLiteral("Die %1 \"%2\" wurde nicht vollständig gelesen:\n\n%3\n\n%4 Die Datei wird nicht ohne "
                               "Rückfrage überschrieben, denn was nicht gelesen wurde, ginge dabei verloren.")
                    .arg(m_name, datei.Pfad(), Liste(m_hinweise + m_belassen), satz);
    // Beginnen empties m_meldung too, so the text is set aside and put back for Meldung().
    const QString meldung = m_meldung;
    Beginnen();
    m_meldung = meldung;
    clsDialoge::Dienst().Meldung(m_meldung, clsDialoge::NurOk, clsDialoge::Warnung);
    return false;
}

bool clsLadeschutz::Unvollstaendig(const QString& pfad) const
{
    return clsPfade::GleicheDatei(pfad, m_unvollstaendig);
}

void clsLadeschutz::Vorbereiten(clsDateiSchreiber& datei) const
{
    if (Unvollstaendig(datei.Pfad()))
        datei.Abgleichen();
}

bool clsLadeschutz::Ueberschreiben(const clsDateiSchreiber& datei, const QString& titel) const
{
    const QString ziel = datei.Pfad();
    if (!Unvollstaendig(ziel))
        return true;
    // What was kept as it was read comes back: nothing is lost.
    const QList<clsDateiSchreiber::Zeile> fehlende = datei.Fehlende();
    if (fehlende.isEmpty())
        return true;
    QStringList zeilen;
    for (const clsDateiSchreiber::Zeile& zeile : fehlende) {
        const QString text = zeile.text.size() > 100 ? zeile.text.left(100) + QStringLiteral("…") : zeile.text;
        zeilen << QStringLiteral("Zeile %1: %2").arg(zeile.nummer).arg(text);
    }
    // The last arg belongs to the second literal alone, so the path and title already filled in
    // are not searched for markers again.
    const QString frage =
        (titel.isEmpty() ? QStringLiteral("Die %1 \"%2\" wurde nicht vollständig gelesen.").arg(m_name, ziel)
                         : QStringLiteral("%1 wurde aus der Datei \"%2\" nicht vollständig gelesen.").arg(titel, ziel))
        + QStringLiteral(" Wird sie überschrieben, stehen diese Zeilen danach nicht mehr darin:\n\n%1\n\nSoll sie "
                         "trotzdem überschrieben werden?")
              .arg(Liste(zeilen));
    return clsDialoge::Dienst().Meldung(frage, clsDialoge::JaNein, clsDialoge::Warnung) == clsDialoge::Ja;
}

void clsLadeschutz::Geschrieben(const QString& ziel)
{
    // Saving under another name leaves the mark, since the file that was read in part still stands
    // as it was.
    if (clsPfade::GleicheDatei(ziel, m_unvollstaendig))
        m_unvollstaendig.clear();
}

void clsLadeschutz::Vergessen()
{
    m_unvollstaendig.clear();
    Beginnen();
}

QString clsLadeschutz::Geladen(int anzahl, const QString& einzahl, const QString& mehrzahl)
{
    if (anzahl <= 0)
        return QStringLiteral("Geladen wurde nichts.");
    if (anzahl == 1)
        return QStringLiteral("Geladen ist 1 %1.").arg(einzahl);
    return QStringLiteral("Geladen sind %1 %2.").arg(anzahl).arg(mehrzahl);
}

QString clsLadeschutz::Liste(const QStringList& zeilen)
{
    constexpr int Hoechstens = 10;
    QStringList liste = zeilen.mid(0, Hoechstens);
    if (zeilen.size() > Hoechstens)
        liste << QStringLiteral("und %1 weitere").arg(zeilen.size() - Hoechstens);
    return liste.join(QLatin1Char('\n'));
}
