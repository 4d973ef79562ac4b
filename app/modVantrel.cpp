/*
 * Holds the program's shared pointers and dialog defaults, and drives the program from start-up to
 * exit. A root handed to AnwendungUebernehmen is owned here, while the root, main window and
 * project tree are otherwise reached through plain pointers that may be null. Hochfahren needs a
 * root to be set before it runs; ProgrammEnde takes the root down again and then calls the
 * function stored by setBeenden. The status routines share one stored condition that belongs to
 * the text shown in the panel. The remaining functions build messages, parse typed input and make
 * clock-based numbers.
 */
#include "app/modVantrel.h"

#include "app/clsDialoge.h"
#include "app/clsHauptfenster.h"
#include "app/clsKelmEdit.h"
#include "app/clsProjektbaum.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "automation/clsZugbox.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colGleisbilder.h"

#include <QFileInfo>

#include <cmath>

namespace modVantrel {

qint32 RasterX = 21;
qint32 RasterY = 21;
QString LetztesVerzeichnis;
QString HilfeOrdner;

namespace {
// What the common dialog keeps between calls.
QString g_filter;
int g_filterIndex = 0;
clsProjektbaum* g_baum = nullptr;
// Does not own its target: it points either into g_eigeneAnwendung or at a root that setAnwendung
// was given and that someone else deletes.
clsKelmEdit* g_anwendung = nullptr;
std::unique_ptr<clsKelmEdit> g_eigeneAnwendung;
clsHauptfenster* g_hauptfenster = nullptr;

// The message standing in the panel "Status" with the check whether its
// cause still holds.
struct Statusbedingung
{
    QString text;
    std::function<bool()> giltNoch;
};

Statusbedingung& Statuspruefung()
{
    // One object for all callers, built on first use. An empty giltNoch means that no condition is
    // being watched.
    static Statusbedingung pruefung;
    return pruefung;
}

std::function<void()> g_beenden;
bool g_beimBeenden = false;

qint32 NummerAus(const QDateTime& t)
{
    // The day stands last, so the number does not sort by date. 5 March, 08:07:09 gives
    // "0308070905", which becomes 308070905 without the leading zero. The largest value, 31
    // December at 23:59:59, is 1223595931 and still fits into qint32.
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

clsSenden* Senden()
{
    return g_anwendung ? g_anwendung->Senden() : nullptr;
}

void setAnwendung(clsKelmEdit* anwendung)
{
    g_anwendung = anwendung;
}

void AnwendungUebernehmen(std::unique_ptr<clsKelmEdit> anwendung)
{
    g_eigeneAnwendung = std::move(anwendung);
    // Read from the owner, because the parameter is empty after the move.
    g_anwendung = g_eigeneAnwendung.get();
    g_beimBeenden = false;
}

clsHauptfenster* Hauptfenster()
{
    return g_hauptfenster;
}

void setHauptfenster(clsHauptfenster* fenster)
{
    g_hauptfenster = fenster;
}

void Statusmeldung(const QString& text, std::function<bool()> giltNoch)
{
    // The old check goes first, even when there is no window, so it can never be applied to a
    // later text.
    Statuspruefung() = {};
    if (!g_hauptfenster)
        return;
    g_hauptfenster->Statustext(QStringLiteral("Status"), text);
    if (giltNoch && !text.isEmpty())
        Statuspruefung() = {text, std::move(giltNoch)};
}

void StatusPruefen()
{
    if (!Statuspruefung().giltNoch)
        return;
    const QString status = QStringLiteral("Status");
    const QString text = Statuspruefung().text;
    // The panel text is the proof that the message still stands. If something else wrote to the
    // panel directly, the check is dropped and that text stays.
    if (!g_hauptfenster || g_hauptfenster->Panelinhalt(status) != text) {
        Statuspruefung() = {};
        return;
    }
    // A copy is asked: the check only reads, but whatever it reaches may
    // put up a message of its own meanwhile.
    const std::function<bool()> giltNoch = Statuspruefung().giltNoch;
    if (giltNoch())
        return;
    // Both texts are compared again after the call. If the check itself led to a new message, its
    // condition and its panel text differ from the copy and are kept.
    if (Statuspruefung().text == text)
        Statuspruefung() = {};
    if (g_hauptfenster && g_hauptfenster->Panelinhalt(status) == text)
        g_hauptfenster->Statustext(status, QString());
}

void setBeenden(std::function<void()> beenden)
{
    g_beenden = std::move(beenden);
}

void Hochfahren(const QString& befehlszeile, const std::function<void()>& splashEntladen)
{
    clsKelmEdit* anwendung = Anwendung();
    if (!anwendung)
        return;
    // Start-up mode spans the whole build and ends in the last statement, so code reached from
    // loading or from opening the window can tell that it runs during start-up.
    anwendung->setStartUp(true);
    anwendung->setRastermass(21);

    // The hidden diagram: no window, no tree node, never saved.
    auto system = std::make_unique<clsGleisbild>();
    system->setKey(QStringLiteral("System"));
    QString systemKey = QStringLiteral("System");
    anwendung->Gleisbilder()->Add(systemKey, false, std::move(system));

    const auto neuesGleisbild = [anwendung] {
        QString key;
        anwendung->Gleisbilder()->Add(key, true);
    };
    clsSettings* settings = anwendung->Settings();
    // A path on the command line wins over the settings. Without settings, or when they do not ask
    // for the last project, a new diagram is added.
    if (!befehlszeile.isEmpty()) {
        anwendung->Laden(befehlszeile);
    } else if (settings && settings->LoadLastProject()) {
        if (settings->Projektpfad().isEmpty()) {
            neuesGleisbild();
        } else {
            // The last project is gone: say so, rather than start with
            // nothing shown and no word why.
            anwendung->Laden(settings->Projektpfad());
            if (!QFileInfo(anwendung->Pfad()).isFile())
                clsDialoge::Dienst().Meldung(QStringLiteral("Die Datei \n   '%1'\nkonnte nicht gefunden werden! Sie "
                                                            "sollen den Pfad überprüfen")
                                                 .arg(anwendung->Pfad()),
                                             clsDialoge::NurOk, clsDialoge::Information);
        }
    } else {
        neuesGleisbild();
    }
    // What the project holds now is what was opened.
    anwendung->StandMerken();

    // No route is set again from a signal's aspect: routes are not saved,
    // and one searched anew from a stored aspect would claim turnouts and
    // clear a signal that nobody asked for. The signals come at stop.

    anwendung->HauptfensterStarten();
    if (splashEntladen)
        splashEntladen();
    anwendung->setStartUp(false);
}

void ProgrammEnde()
{
    // Unloading the main window comes back here; the first run finishes alone.
    if (g_beimBeenden)
        return;
    // Set before any other work, because unloading the window re-enters this function.
    // AnwendungUebernehmen clears it again.
    g_beimBeenden = true;

    clsKelmEdit* anwendung = Anwendung();
    // The trains first: they run on while the user thinks about saving.
    if (anwendung && anwendung->Senden())
        anwendung->Senden()->FahrendeAnhalten(QStringLiteral("das Programm beendet wird"));
    if (anwendung && anwendung->Settings()) {
        // Value 1 asks and saves on "Ja" alone, 2 saves without asking, and anything else leaves
        // the project unsaved. This has to happen while the root and its settings still exist.
        switch (anwendung->Settings()->VerhaltenEnde()) {
        case 1:
            if (SpeichernFragen(false) == clsDialoge::Ja)
                anwendung->Speichern(anwendung->Pfad());
            break;
        case 2:
            anwendung->Speichern(anwendung->Pfad());
            break;
        default:
            break;
        }
    }
    if (anwendung && anwendung->Senden())
        anwendung->Senden()->SettingSave();

    if (clsHauptfenster* fenster = Hauptfenster()) {
        // The timer stops before the window is unloaded, so it does not fire into a window being
        // taken down.
        fenster->ZentralTimer(false);
        fenster->Entladen();
    }

    if (anwendung) {
        anwendung->setSenden(nullptr);
        anwendung->setSettings(nullptr);
    }
    // The root goes out of reach before it is torn down, as the last
    // reference to it is dropped.
    std::unique_ptr<clsKelmEdit> eigene = std::move(g_eigeneAnwendung);
    g_anwendung = nullptr;
    eigene.reset();

    clsKelmEdit::WerkzeugkastenEntladen();
    if (g_beenden)
        g_beenden();
}

clsDialoge::Antwort SpeichernFragen(bool abbrechbar)
{
    return clsDialoge::Dienst().Meldung(QStringLiteral("Soll der Aktuelle Anlagenstand gespeichert werden?"),
                                        abbrechbar ? clsDialoge::JaNeinAbbrechen : clsDialoge::JaNein,
                                        clsDialoge::Frage);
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
    // Filter and index are remembered as a pair before the dialog opens, so they persist even
    // after a cancel. With an empty filter the filterIndex argument is ignored in favour of the
    // stored one.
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
    // The second argument tells the dialog whether to preset the colour; 0 and negative values,
    // such as the -1 of a cancelled call, do not.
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
    // Removal needs nothing but the key, so it comes before the category is looked at. Adding or
    // renaming under any category other than the two below does nothing.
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
    // The caption is inserted last, so a "%1" within it is not taken for a placeholder. Column 4,
    // row 7 in "Nord" reads "X:4  Y: 7 (Nord)".
    return QStringLiteral("X:%1  Y: %2 (%3)").arg(element->x()).arg(element->y()).arg(caption);
}

QString DateiFehltText(const QString& pfad)
{
    return QStringLiteral("Die Datei \n   '%1'\nkonnte nicht gefunden werden! Sie sollen den Pfad überprüfen").arg(pfad);
}

QString GanzzahlBitte(qint64 kleinste, qint64 groesste)
{
    return QStringLiteral("Bitte eine ganze Zahl von %1 bis %2 eingeben!").arg(kleinste).arg(groesste);
}

bool GanzeZahl(const QString& text, qint64& zahl)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    // "12,0" is accepted as 12, and so is "1e3" as 1000. The limit of 1e15 lies below 2^53, where
    // a double still holds whole numbers exactly, and keeps the cast in range. On refusal zahl
    // keeps its old value.
    if (!ok || !std::isfinite(d) || std::fabs(d) > 1e15 || d != std::trunc(d))
        return false;
    zahl = qint64(d);
    return true;
}

QString DateiTitel(const QString& pfad)
{
    // Both separators count, and a missing one gives -1. For "dir/plan.x" a is 3 and b is 8, so
    // four characters from index 4 remain: "plan". In "a.b/plan" the last dot lies before the
    // separator, so the whole name is returned.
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
        // Steps the clock time, not the number, so minutes and days carry properly: after 08:07:59
        // comes 08:08:00, never a second 60. Without belegt the first number is returned.
        const qint32 n = NummerAus(start.addSecs(s));
        if (!belegt || !belegt(n))
            return n;
    }
    return NummerAus(start);
}

}
