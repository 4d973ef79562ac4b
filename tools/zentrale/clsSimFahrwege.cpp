#include "tools/zentrale/clsSimFahrwege.h"

#include "tools/zentrale/modSimRahmen.h"

void clsSimFahrwege::setFahrweg(int adresse, const QList<int>& kontakte)
{
    Weg& weg = m_wege[adresse];
    weg.offen = kontakte;
    // A standing locomotive has rolled out on its old way.
    if (Fahrstufe(adresse) == 0)
        weg.gerollt = false;
}

QList<int> clsSimFahrwege::Fahrweg(int adresse) const
{
    return m_wege.value(adresse).offen;
}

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

QList<int> clsSimFahrwege::Bewegen(QMap<int, QPair<int, int>>& module, int modul,
                                   const std::function<void(const QString&)>& beobachten)
{
    QList<int> geaendert;
    for (auto it = m_wege.begin(); it != m_wege.end(); ++it) {
        Weg& weg = it.value();
        const bool faehrt = Fahrstufe(it.key()) > 0;
        if (!(faehrt || weg.gerollt) || weg.offen.isEmpty()
            || (modul > 0 && (weg.offen.first() - 1) / 16 + 1 != modul))
            continue;
        weg.gerollt = faehrt;
        if (weg.belegt > 0)
            geaendert << modSimRahmen::KontaktSetzen(module, weg.belegt, false);
        weg.belegt = weg.offen.takeFirst();
        geaendert << modSimRahmen::KontaktSetzen(module, weg.belegt, true);
        beobachten(QStringLiteral("Lok %1 auf Kontakt %2").arg(it.key()).arg(weg.belegt));
    }
    return geaendert;
}
