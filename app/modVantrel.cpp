#include "app/modVantrel.h"

#include "app/clsDialoge.h"
#include "app/clsProjektbaum.h"
#include "app/clsUhr.h"
#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"

#include <QFileInfo>

namespace modVantrel {

qint32 RasterX = 21;
qint32 RasterY = 21;
QString LetztesVerzeichnis;

namespace {
// What the common dialog keeps between calls.
QString g_filter;
int g_filterIndex = 0;
clsProjektbaum* g_baum = nullptr;
clsKelmEdit* g_anwendung = nullptr;

qint32 NummerAus(const QDateTime& t)
{
    const QString text = QStringLiteral("%1%2%3%4%5")
                             .arg(t.date().month(), 2, 10, QLatin1Char('0'))
                             .arg(t.time().hour(), 2, 10, QLatin1Char('0'))
                             .arg(t.time().minute(), 2, 10, QLatin1Char('0'))
                             .arg(t.time().second(), 2, 10, QLatin1Char('0'))
                             .arg(t.date().day(), 2, 10, QLatin1Char('0'));
    return text.toInt();
}
}

clsKelmEdit* Anwendung()
{
    return g_anwendung;
}

void setAnwendung(clsKelmEdit* anwendung)
{
    g_anwendung = anwendung;
}

QString DateiDialog(bool oeffnen, const QString& endung, const QString& dateiname, const QString& filter,
                    qint16 filterIndex, const QString& titel)
{
    clsDialoge::DateiWahl wahl;
    wahl.oeffnen = oeffnen;
    wahl.titel = !titel.isEmpty() ? titel
                 : oeffnen        ? QStringLiteral("Datei öffnen")
                                  : QStringLiteral("Datei speichern unter");
    wahl.endung = endung;
    if (!filter.isEmpty()) {
        g_filter = filter;
        g_filterIndex = filterIndex;
    }
    wahl.filter = g_filter;
    wahl.filterIndex = g_filterIndex;
    wahl.ordner = LetztesVerzeichnis;
    wahl.dateiname = dateiname;

    const QString pfad = clsDialoge::Dienst().Datei(wahl);
    if (pfad.isEmpty())
        return QString();
    LetztesVerzeichnis = QFileInfo(pfad).absolutePath();
    return pfad;
}

qint32 FarbDialog(qint32 farbe)
{
    return clsDialoge::Dienst().Farbe(farbe, farbe > 0);
}

clsProjektbaum* ProjektBaum()
{
    return g_baum;
}

void setProjektBaum(clsProjektbaum* baum)
{
    g_baum = baum;
}

void ProjektKnoten(const QString& kategorie, const QString& text, const QString& key, bool entfernen)
{
    if (!g_baum)
        return;
    if (entfernen) {
        g_baum->KnotenEntfernen(key);
        return;
    }
    QString bild;
    if (kategorie == QStringLiteral("Gleisbild"))
        bild = QStringLiteral("Gleise");
    else if (kategorie == QStringLiteral("Zusätze"))
        bild = QStringLiteral("ADDs");
    else
        return;
    if (g_baum->KnotenVorhanden(key))
        g_baum->KnotenText(key, text);
    else
        g_baum->KnotenHinzu(kategorie, key, text, bild);
}

QString ElementOrt(const clsElemente* element)
{
    if (!element)
        return QString();
    if (element->ZugBox() && !element->ZugBox()->Namen().isEmpty())
        return element->ZugBox()->Namen();
    const QString caption = element->ParentGBild() ? element->ParentGBild()->Caption() : QString();
    return QStringLiteral("X:%1  Y: %2 (%3)").arg(element->x()).arg(element->y()).arg(caption);
}

QString DateiTitel(const QString& pfad)
{
    const qsizetype a = qMax(pfad.lastIndexOf(QLatin1Char('\\')), pfad.lastIndexOf(QLatin1Char('/')));
    const qsizetype b = pfad.lastIndexOf(QLatin1Char('.'));
    if (b <= a)
        return pfad.mid(a + 1);
    return pfad.mid(a + 1, b - a - 1);
}

qint32 ZeitNummer()
{
    return NummerAus(clsUhr::Jetzt());
}

qint32 ZeitNummerFrei(const std::function<bool(qint32)>& belegt)
{
    const QDateTime start = clsUhr::Jetzt();
    // At most one number per second of a year is possible; a year is far
    // more than any list holds.
    for (qint64 s = 0; s < 366LL * 86400; ++s) {
        const qint32 n = NummerAus(start.addSecs(s));
        if (!belegt || !belegt(n))
            return n;
    }
    return NummerAus(start);
}

}
