#include "comm/clsNothalt.h"

#include "diagram/clsElemente.h"

void clsNothalt::Anhalten(const QString& grund)
{
    if (!m_angehalten)
        m_belegtWaehrend.clear();
    m_angehalten = true;
    m_grund = grund;
}

void clsNothalt::Zurueckhalten(const Befehl& befehl)
{
    // The earlier command for the same address is taken over by this one.
    // A switching given again unchanged keeps its place: what was held
    // after it (a route's signal after its turnouts) goes after it still.
    // A stop aspect stays when a proceed aspect follows it (it goes first at
    // GO, before the turnouts of the new route move), and a stop aspect
    // takes over a proceed aspect held before it; given again, it comes
    // last, as the last word on its signal (GO drops a proceed aspect held
    // before it for the signal's other address).
    const auto gleich = [&befehl](const Befehl& a) {
        return a.befehl == befehl.befehl && a.adresse == befehl.adresse && a.geraeteNr == befehl.geraeteNr;
    };
    bool behalten = false;
    for (qsizetype i = m_befehle.size() - 1; i >= 0; --i) {
        Eintrag& alt = m_befehle[i];
        const Befehl& a = alt.befehl;
        if (!gleich(a))
            continue;
        if (a.haltbegriff && !befehl.haltbegriff)
            continue;
        if (!befehl.IstLok() && !befehl.haltbegriff && !a.haltbegriff && a.wert == befehl.wert) {
            alt.stand = m_belegungen;
            behalten = true;
            continue;
        }
        m_befehle.removeAt(i);
    }
    if (!behalten)
        m_befehle.append({befehl, m_belegungen});
}

clsNothalt::Befehl clsNothalt::Markiert(const Eintrag& eintrag) const
{
    Befehl b = eintrag.befehl;
    b.nachBelegung = b.nachBelegung || m_belegungen > eintrag.stand;
    return b;
}

QList<clsNothalt::Befehl> clsNothalt::Befehle() const
{
    QList<Befehl> liste;
    for (const Eintrag& e : m_befehle)
        liste << Markiert(e);
    return liste;
}

void clsNothalt::Verwerfen(const std::function<bool(const Befehl&)>& verwerfen)
{
    for (qsizetype i = m_befehle.size() - 1; i >= 0; --i) {
        const Befehl b = Markiert(m_befehle.at(i));
        if (!b.IstLok() && verwerfen(b))
            m_befehle.removeAt(i);
    }
}

void clsNothalt::LokVerwerfen(qint16 adresse, qint16 geraeteNr)
{
    for (qsizetype i = m_befehle.size() - 1; i >= 0; --i) {
        const Befehl& b = m_befehle.at(i).befehl;
        if (b.IstLok() && b.adresse == adresse && b.geraeteNr == geraeteNr)
            m_befehle.removeAt(i);
    }
}

QList<clsNothalt::Befehl> clsNothalt::Beenden()
{
    const QList<Befehl> liste = Befehle();
    m_befehle.clear();
    m_belegtWaehrend.clear();
    m_angehalten = false;
    m_grund.clear();
    return liste;
}

void clsNothalt::Eingang(qint16 nummer, bool belegt)
{
    const auto it = m_eingaenge.constFind(nummer);
    const bool vorher = it != m_eingaenge.constEnd() && it.value();
    if (vorher != belegt)
        clsElemente::GleisGeaendert();
    m_eingaenge.insert(nummer, belegt);
    if (!belegt || vorher)
        return;
    ++m_belegungen;
    if (m_angehalten)
        m_belegtWaehrend.append({m_belegungen, nummer});
}

QList<qint16> clsNothalt::BelegtNachSchaltung() const
{
    // From the first switching held on.
    quint64 ab = 0;
    bool gefunden = false;
    for (const Eintrag& e : m_befehle) {
        if (e.befehl.IstLok())
            continue;
        if (!gefunden || e.stand < ab)
            ab = e.stand;
        gefunden = true;
    }
    QList<qint16> nummern;
    if (!gefunden)
        return nummern;
    for (const QPair<quint64, qint16>& b : m_belegtWaehrend)
        if (b.first > ab && !nummern.contains(b.second))
            nummern << b.second;
    return nummern;
}
