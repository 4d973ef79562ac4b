#include "trains/clsZugTyp.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"

const QString clsZugTyp::SchwarzeSchrift = QStringLiteral("&H00000000&");
const QString clsZugTyp::WeisserGrund = QStringLiteral("&H00FFFFFF&");

QString clsZugTyp::Gattung() const
{
    return m_klasse.startsWith(QLatin1Char('T')) ? m_klasse : QStringLiteral("T") + m_klasse;
}

void clsZugTyp::Speichern(clsDateiSchreiber& datei) const
{
    datei.Schreiben(m_key, m_kuerzel, m_textfarbe, m_hintergrundfarbe, m_klasse);
}

bool clsZugTyp::Laden(clsDateiLeser& datei)
{
    const int zeile = datei.Zeile();
    datei.Satz(m_key, m_kuerzel, m_textfarbe, m_hintergrundfarbe, m_klasse);
    if (m_textfarbe.isEmpty())
        m_textfarbe = SchwarzeSchrift;
    if (m_hintergrundfarbe.isEmpty())
        m_hintergrundfarbe = WeisserGrund;
    return datei.ZeilePruefen(zeile);
}
