/*
 * Records what the program asks of its main window, so a test can check both the final state and
 * the order of calls. A state-changing call first stores its value or raises a counter, then
 * appends one line to the list Protokoll points to. The maps keep just the last value per key,
 * while the log keeps repeats. Protokoll is dereferenced unchecked, so a list shared between fakes
 * must outlive the calls made on them.
 */
#include "clsTestHauptfenster.h"

#include "app/modVantrel.h"

clsTestHauptfenster::clsTestHauptfenster()
{
    modVantrel::setHauptfenster(this);
}

clsTestHauptfenster::~clsTestHauptfenster()
{
    // A fake built later has taken over the registration, and clearing it here would leave that
    // one unregistered.
    if (modVantrel::Hauptfenster() == this)
        modVantrel::setHauptfenster(nullptr);
}

void clsTestHauptfenster::setParentClass(clsKelmEdit* anwendung)
{
    ParentClass = anwendung;
    *Protokoll << QStringLiteral("ParentClass");
}

void clsTestHauptfenster::Zeigen()
{
    Gezeigt = true;
    *Protokoll << QStringLiteral("Zeigen");
}

void clsTestHauptfenster::Entladen()
{
    ++EntladenAufrufe;
    *Protokoll << QStringLiteral("Entladen");
    // Runs last, so the callback already sees the raised counter and the log line; calling an
    // empty std::function would throw.
    if (BeimEntladen)
        BeimEntladen();
}

void clsTestHauptfenster::Fokus()
{
    ++FokusAufrufe;
    *Protokoll << QStringLiteral("Fokus");
}

void clsTestHauptfenster::Nothalt(const QString& text)
{
    NothaltText = text;
    *Protokoll << QStringLiteral("Nothalt ") + text;
}

void clsTestHauptfenster::Statustext(const QString& panel, const QString& text)
{
    Panels[panel] = text;
    *Protokoll << QStringLiteral("Statustext %1=%2").arg(panel, text);
}

void clsTestHauptfenster::PanelBild(const QString& panel, const QString& bild, const QString& tooltip)
{
    PanelBilder[panel] = bild;
    // A null tooltip keeps the stored one, whereas an empty but non-null string overwrites it.
    if (!tooltip.isNull())
        PanelTooltips[panel] = tooltip;
    *Protokoll << QStringLiteral("PanelBild %1=%2").arg(panel, bild);
}

void clsTestHauptfenster::PanelTooltip(const QString& panel, const QString& tooltip)
{
    PanelTooltips[panel] = tooltip;
    *Protokoll << QStringLiteral("PanelTooltip %1=%2").arg(panel, tooltip);
}

void clsTestHauptfenster::SchaltflaecheSichtbar(const QString& key, bool sichtbar)
{
    Sichtbar[key] = sichtbar;
    *Protokoll << QStringLiteral("Sichtbar %1=%2").arg(key).arg(sichtbar);
}

void clsTestHauptfenster::SchaltflaecheAktiv(const QString& key, bool aktiv)
{
    Aktiv[key] = aktiv;
    *Protokoll << QStringLiteral("Aktiv %1=%2").arg(key).arg(aktiv);
}

void clsTestHauptfenster::MenueHaken(const QString& menue, int index, bool haken)
{
    Haken[{menue, index}] = haken;
    *Protokoll << QStringLiteral("Haken %1 %2=%3").arg(menue).arg(index).arg(haken);
}

void clsTestHauptfenster::MenueText(const QString& menue, int index, const QString& text)
{
    Texte[{menue, index}] = text;
    *Protokoll << QStringLiteral("MenueText %1 %2=%3").arg(menue).arg(index).arg(text);
}

void clsTestHauptfenster::MenueAktiv(const QString& menue, int index, bool aktiv)
{
    MenueAktiv_[{menue, index}] = aktiv;
    *Protokoll << QStringLiteral("MenueAktiv %1 %2=%3").arg(menue).arg(index).arg(aktiv);
}

void clsTestHauptfenster::ZentralTimer(bool laufen)
{
    TimerLaeuft = laufen;
    *Protokoll << (laufen ? QStringLiteral("Timer an") : QStringLiteral("Timer aus"));
    if (BeimTimer)
        BeimTimer(laufen);
}

QList<int> clsTestHauptfenster::Angehakt(const QString& menue) const
{
    QList<int> liste;
    // QMap iterates in key order, so the indices come out ascending: entries 2 and 0 ticked and 1
    // unticked give 0, 2.
    for (auto it = Haken.cbegin(); it != Haken.cend(); ++it) {
        if (it.key().first == menue && it.value())
            liste << it.key().second;
    }
    return liste;
}
