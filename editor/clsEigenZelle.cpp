/*
 * Keeps one cell's value and turns it into the text the grid shows. A setter that stores something
 * ends in Gesetzt, which tells the box, even if the new content equals the old. A user's commit
 * comes in through Uebernehmen, which tells the box in the same way and then reports the change by
 * key. List lookup, display and the commit's comparison share Zahl, so values of different types
 * can match when they read as the same whole number.
 */
#include "editor/clsEigenZelle.h"

#include "editor/clsEigenBox.h"

#include <QMetaType>

clsEigenZelle::clsEigenZelle(clsEigenBox* box, const QString& key, const QString& caption, const QVariant& wert,
                             int vorlage, const QString& gruppe, const QString& tooltip)
    : m_box(box), m_key(key), m_caption(caption), m_gruppe(gruppe), m_tooltip(tooltip), m_vorlage(vorlage),
      m_wert(wert), m_style(vorlage == Liste ? 1 : 0)
{
}

void clsEigenZelle::setCaption(const QString& caption)
{
    m_caption = caption;
    Gesetzt();
}

void clsEigenZelle::setValue(const QVariant& wert)
{
    m_wert = wert;
    Gesetzt();
}

void clsEigenZelle::setStyle(int style)
{
    m_style = style;
    Gesetzt();
}

void clsEigenZelle::setEnabled(bool enabled)
{
    m_enabled = enabled;
    Gesetzt();
}

void clsEigenZelle::setMaxLength(int laenge)
{
    m_maxLength = qMax(0, laenge);
    Gesetzt();
}

// The first match wins when several entries carry the same item data. A value of True reads as -1
// and so finds an entry whose item data is -1.
int clsEigenZelle::ListIndex() const
{
    qint64 zahl = 0;
    if (!Zahl(m_wert, zahl))
        return 0;
    for (int i = 0; i < m_eintraege.size(); ++i) {
        if (m_eintraege.at(i).itemData == zahl)
            return i + 1;
    }
    return 0;
}

// Positions count from 1, so 0, the answer of ListIndex for no match, is ignored just like a
// number past the end.
void clsEigenZelle::setListIndex(int index)
{
    if (index < 1 || index > m_eintraege.size())
        return;
    const qint32 daten = m_eintraege.at(index - 1).itemData;
    qint64 zahl = 0;
    // A value that stands for this entry already keeps its type.
    if (Zahl(m_wert, zahl) && zahl == daten)
        return;
    setValue(daten);
}

void clsEigenZelle::ListitemAdd(const QString& text, qint32 itemData)
{
    m_eintraege << Listeneintrag{text, itemData};
    Gesetzt();
}

void clsEigenZelle::ListitemsClear()
{
    m_eintraege.clear();
    Gesetzt();
}

void clsEigenZelle::SetFocus()
{
    if (m_box)
        m_box->setFokus(this);
}

QString clsEigenZelle::Anzeigetext() const
{
    if (m_vorlage == JaNein) {
        qint64 zahl = 0;
        return Zahl(m_wert, zahl) && zahl != 0 ? QStringLiteral("Ja") : QStringLiteral("Nein");
    }
    // A stored 255 has only its lowest byte set, which is red, and shows as #FF0000.
    if (m_vorlage == Farbe) {
        qint64 farbe = 0;
        if (!Zahl(m_wert, farbe))
            return m_wert.toString();
        // Stored as 0x00BBGGRR.
        return QStringLiteral("#%1%2%3")
            .arg(farbe & 0xFF, 2, 16, QLatin1Char('0'))
            .arg((farbe >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
            .arg((farbe >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
            .toUpper();
    }
    if (const int index = ListIndex())
        return m_eintraege.at(index - 1).text;
    if (m_wert.typeId() == QMetaType::Bool)
        return m_wert.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    return m_wert.toString();
}

bool clsEigenZelle::Auswahl() const
{
    return m_vorlage == Liste && m_style == 1 && !m_eintraege.isEmpty();
}

void clsEigenZelle::Uebernehmen(const QVariant& wert)
{
    qint64 alt = 0, neu = 0;
    // Values of one type are compared as they are, different types only as numbers. A stored text
    // "5" and a committed number 5 are therefore no change, and the text stays.
    const bool gleich = m_wert.typeId() == wert.typeId() ? m_wert == wert
                                                         : (Zahl(m_wert, alt) && Zahl(wert, neu) && alt == neu);
    if (gleich)
        return;
    m_wert = wert;
    clsEigenBox* box = m_box;
    const QString key = m_key;
    Gesetzt();
    // Nothing of this cell is used from here on: the change may remove it.
    if (box)
        box->Geaendert(key, wert);
}

bool clsEigenZelle::Zahl(const QVariant& wert, qint64& zahl)
{
    switch (wert.typeId()) {
    case QMetaType::Bool:
        zahl = wert.toBool() ? -1 : 0;
        return true;
    // Text has to be a whole number once the blanks around it are trimmed: " 12 " gives 12, while
    // "1.5" is refused.
    case QMetaType::QString: {
        bool ok = false;
        zahl = wert.toString().trimmed().toLongLong(&ok);
        return ok;
    }
    default:
        break;
    }
    if (!wert.isValid() || !wert.canConvert<qint64>())
        return false;
    bool ok = false;
    zahl = wert.toLongLong(&ok);
    return ok;
}

void clsEigenZelle::Gesetzt()
{
    if (m_box)
        m_box->ZelleGesetzt(this);
}
