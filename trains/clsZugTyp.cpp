/*
 * Writes and reads a train type's line in the train file, and turns stored category and colour
 * texts into a comparable key and a number. The texts stay stored as they are; only an empty
 * colour is replaced, on loading.
 */
#include "trains/clsZugTyp.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"

const QString clsZugTyp::SchwarzeSchrift = QStringLiteral("&H00000000&");
const QString clsZugTyp::WeisserGrund = QStringLiteral("&H00FFFFFF&");

QString clsZugTyp::Gattung() const
{
    return GattungsKey(m_klasse);
}

QString clsZugTyp::GattungsKey(const QString& klasse)
{
    return klasse.startsWith(QLatin1Char('T')) ? klasse : QStringLiteral("T") + klasse;
}

qint32 clsZugTyp::Farbwert(const QString& literal)
{
    const QString ziffern = literal.chopped(literal.isEmpty() ? 0 : 1);
    if (!ziffern.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return -1;
    bool ok = false;
    const uint wert = ziffern.mid(2).toUInt(&ok, 16);
    // The mask clears the top byte, so no colour read comes out as -1: "&HFFFFFFFF&" gives
    // 0x00FFFFFF, that is 16777215.
    return ok ? qint32(wert & 0x00FFFFFF) : -1;
}

void clsZugTyp::Speichern(clsDateiSchreiber& datei) const
{
    datei.Schreiben(m_key, m_kuerzel, m_textfarbe, m_hintergrundfarbe, m_klasse);
}

bool clsZugTyp::Laden(clsDateiLeser& datei, bool neueSchicht)
{
    const int zeile = datei.Zeile();
    datei.Satz(m_key, m_kuerzel, m_textfarbe, m_hintergrundfarbe, m_klasse);
    // Asked before the defaults go in below, which would hide that a colour was empty.
    if (neueSchicht && (m_textfarbe.isEmpty() || m_hintergrundfarbe.isEmpty()))
        datei.Vermerken(zeile, QStringLiteral("Die Zuggattung \"%1\" hat keine Text- oder Hintergrundfarbe; sie "
                                              "erhält Schwarz auf Weiß.")
                                   .arg(m_kuerzel));
    if (m_textfarbe.isEmpty())
        m_textfarbe = SchwarzeSchrift;
    if (m_hintergrundfarbe.isEmpty())
        m_hintergrundfarbe = WeisserGrund;
    return datei.ZeilePruefen(zeile);
}
