/*
 * Moves trains along lists of places, one place per feedback read. Each way is a queue: Bewegen
 * takes the front place from offen, appends it to belegt, and drops places from the tail until the
 * train's length fits. Speeds and lengths are kept apart from the ways, so they may be set before
 * a way exists. Gestellt and the signal case in Bewegen record findings from the same covered
 * places. With a pace set, Fortschreiten must be called between reads, or a train that has moved
 * once does not move again.
 */
#include "tools/zentrale/clsSimFahrwege.h"

#include "tools/zentrale/modSimRahmen.h"

void clsSimFahrwege::setWeg(int adresse, const QList<Stelle>& stellen)
{
    Weg& weg = m_wege[adresse];
    weg.offen = stellen;
    // A standing locomotive has rolled out on its old way.
    if (Fahrstufe(adresse) == 0)
        weg.gerollt = false;
}

// Each number becomes a contact place through the one-argument constructor of Stelle.
void clsSimFahrwege::setFahrweg(int adresse, const QList<int>& kontakte)
{
    setWeg(adresse, QList<Stelle>(kontakte.cbegin(), kontakte.cend()));
}

QList<int> clsSimFahrwege::Fahrweg(int adresse) const
{
    QList<int> kontakte;
    for (const Stelle& s : m_wege.value(adresse).offen)
        if (s.art == Stelle::Kontakt)
            kontakte << s.nummer;
    return kontakte;
}

// Going to 0 leaves gerollt set, and that is what lets a braking train take one more place in
// Bewegen.
void clsSimFahrwege::setFahrstufe(int adresse, int fahrstufe)
{
    m_fahrstufen[adresse] = fahrstufe;
    if (fahrstufe > 0 && m_wege.contains(adresse))
        m_wege[adresse].gerollt = true;
}

int clsSimFahrwege::Fahrstufe(int adresse) const
{
    return m_fahrstufen.value(adresse);
}

// A shorter length takes effect at the train's next move, when Bewegen trims the tail.
void clsSimFahrwege::setZuglaenge(int adresse, int stellen)
{
    m_laengen[adresse] = qMax(1, stellen);
}

QList<clsSimFahrwege::Stelle> clsSimFahrwege::Belegt(int adresse) const
{
    return m_wege.value(adresse).belegt;
}

int clsSimFahrwege::ZugAufWeiche(int adresse) const
{
    for (auto it = m_wege.cbegin(); it != m_wege.cend(); ++it)
        if (it.value().belegt.contains(W(adresse)))
            return it.key();
    return 0;
}

bool clsSimFahrwege::AndererAufKontakt(int lok, int kontakt) const
{
    for (auto it = m_wege.cbegin(); it != m_wege.cend(); ++it)
        if (it.key() != lok && it.value().belegt.contains(Stelle(kontakt)))
            return true;
    return false;
}

void clsSimFahrwege::Gestellt(int adresse, int lage, int alt, const std::function<void(const QString&)>& beobachten)
{
    const int lok = ZugAufWeiche(adresse);
    // An unknown old position (-1) differs from both 0 and 1, so the first command to a turnout
    // under a train is a finding too.
    if (lok == 0 || lage == alt)
        return;
    const QString befund = QStringLiteral("Weiche %1 unter Lok %2 gestellt").arg(adresse).arg(lok);
    m_befunde << befund;
    beobachten(befund);
}

void clsSimFahrwege::setTakt(qint64 ms)
{
    m_takt = qMax<qint64>(0, ms);
}

void clsSimFahrwege::Fortschreiten(qint64 ms)
{
    if (m_takt <= 0 || ms <= 0)
        return;
    // The waiting time is capped at the pace: with a pace of 500, 400 plus 300 gives 500. A way
    // that has not moved yet keeps -1 and stays due.
    for (Weg& weg : m_wege)
        if (weg.seit >= 0)
            weg.seit = qMin(weg.seit + ms, m_takt);
}

bool clsSimFahrwege::Faellig() const
{
    if (m_takt <= 0)
        return false;
    for (auto it = m_wege.cbegin(); it != m_wege.cend(); ++it) {
        const Weg& weg = it.value();
        // Must match the conditions in Bewegen, apart from the module check, or a caller would
        // wait for a read that moves nothing.
        if ((Fahrstufe(it.key()) > 0 || weg.gerollt) && !weg.offen.isEmpty() && Bereit(weg))
            return true;
    }
    return false;
}

QList<int> clsSimFahrwege::Bewegen(QMap<int, QPair<int, int>>& module, int modul, const std::function<int(int)>& lage,
                                   const std::function<void(const QString&)>& beobachten)
{
    QList<int> geaendert;
    for (auto it = m_wege.begin(); it != m_wege.end(); ++it) {
        const int lok = it.key();
        Weg& weg = it.value();
        const bool faehrt = Fahrstufe(lok) > 0;
        if (!(faehrt || weg.gerollt) || weg.offen.isEmpty() || !Bereit(weg))
            continue;
        const Stelle naechste = weg.offen.first();
        // Modules hold 16 contacts: contact 16 gives 15 / 16 + 1 = 1, contact 17 gives 2. A train
        // whose next contact lies in another module waits, with its pace and roll untouched.
        if (naechste.art == Stelle::Kontakt && modul > 0 && (naechste.nummer - 1) / 16 + 1 != modul)
            continue;
        // A stopped train uses up its one rolling step here; a running one renews it.
        weg.gerollt = faehrt;
        weg.seit = 0;
        weg.offen.removeFirst();
        weg.belegt << naechste;
        // The tail leaves what lies more than the train's length behind (told
        // first, as a module read reports it with the front's step).
        while (weg.belegt.size() > m_laengen.value(lok, 1)) {
            const Stelle frei = weg.belegt.takeFirst();
            // A contact is cleared only if this train does not cover it a second time and no other
            // train is on it. The new place is already in belegt, so a way that names the same
            // contact twice in a row keeps it occupied.
            if (frei.art == Stelle::Kontakt && !weg.belegt.contains(frei) && !AndererAufKontakt(lok, frei.nummer))
                geaendert << modSimRahmen::KontaktSetzen(module, frei.nummer, false);
            if (frei.art == Stelle::Kontakt || frei.art == Stelle::Weiche)
                beobachten(QStringLiteral("Lok %1 verlässt %2 %3")
                               .arg(lok)
                               .arg(frei.art == Stelle::Kontakt ? QStringLiteral("Kontakt") : QStringLiteral("Weiche"))
                               .arg(frei.nummer));
        }
        switch (naechste.art) {
        case Stelle::Kontakt:
            geaendert << modSimRahmen::KontaktSetzen(module, naechste.nummer, true);
            beobachten(QStringLiteral("Lok %1 auf Kontakt %2").arg(lok).arg(naechste.nummer));
            break;
        case Stelle::Weiche:
            beobachten(QStringLiteral("Lok %1 auf Weiche %2").arg(lok).arg(naechste.nummer));
            break;
        case Stelle::Gleis:
            break;
        case Stelle::Signal:
            // A signal that was never switched (-1) counts as stop as well.
            if (lage(naechste.nummer) != 1) {
                const QString befund =
                    QStringLiteral("Lok %1 fährt an Signal %2 bei Hp0 vorbei").arg(lok).arg(naechste.nummer);
                m_befunde << befund;
                beobachten(befund);
            }
            break;
        }
    }
    return geaendert;
}
