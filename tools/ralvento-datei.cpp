// ralvento-datei: reads a data file of the program through the program's own
// readers and, when a second path is given, writes it there. Exits with 1 and
// the German message when the file cannot be read whole (a diagram read with
// a group a save would not write back as read included: nothing is written
// then); prints what the file
// holds otherwise: a diagram's key and elements, or one line "<count> <name>"
// each for the locomotives, the decoder types (the built-in ones included),
// the train types and the trains, the decision trees and the route macros
// (a route macro file read alone names diagrams that are not loaded: its
// steps are kept as they were read, with a warning).
//
// A project file is loaded whole, as the program opens it (every listed
// file, the stations linked to their boxes, boxes and station rules to their
// trains; offline, in no mode), and then saved back in place as "Projekt
// speichern" does: every diagram into its file, then the locomotive, decoder
// and train files, the decisions file, the route macro file and the project
// file. Work on a copy. A listed file that is missing or fails to read ends the
// tool with 1 before anything is written. It prints the number of diagrams,
// one line "<count> Bahnhöfe" for the stations, the five lines above and one
// line "<count> Fahrwege" for the route macros.
//
// An output path that exists and is not a plain file (a pipe, a device) is
// refused with the message of a failed save; so is any save that fails, one
// beyond a limit on the size of files included (the tool ignores the signal
// of that limit, so the write fails with its reason).
//
//   ralvento-datei <datei.rgx|.rlx|.rcx|.rzx|.rex|.rfx> [<ausgabe>]
//   ralvento-datei <projekt.rpx>
#include "app/clsDateiSchreiber.h"
#include "app/clsDialoge.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsEntscheiden.h"
#include "automation/colEBaeume.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "interlocking/clsMakros.h"
#include "interlocking/colMakros.h"
#include "locos/clsDecoderVerwaltung.h"
#include "locos/clsLokomotiven.h"
#include "locos/colDecodertypen.h"
#include "locos/colLoks.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugTypen.h"
#include "trains/colZuege.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
QTextStream& Fehlerausgabe()
{
    static QTextStream s(stderr);
    return s;
}

// Messages go to the error output; every question is answered with No.
class clsKonsolenDialoge : public clsDialoge
{
public:
    Antwort Meldung(const QString& text, Knoepfe knoepfe, Symbol, const QString&) override
    {
        Fehlerausgabe() << text << Qt::endl;
        Gezeigt << text;
        switch (knoepfe) {
        case NurOk:
            return Ok;
        case JaNein:
        case JaNeinAbbrechen:
        case JaNeinVorgabeNein:
            return Nein;
        default:
            return Abbrechen;
        }
    }
    bool Eingabe(const QString&, const QString&, const QString&, QString&) override { return false; }
    QString Datei(const DateiWahl&) override { return QString(); }
    qint32 Farbe(qint32, bool) override { return -1; }

    QStringList Gezeigt;
};

int Gleisbild(clsKonsolenDialoge& dialoge, const QString& eingabe, const QString& ausgabe)
{
    // Only a regular file is read: a pipe or a device would block or never
    // end.
    if (!QFileInfo(eingabe).isFile()) {
        Fehlerausgabe() << modVantrel::DateiFehltText(eingabe) << Qt::endl;
        return 1;
    }
    clsGleisbild gb;
    if (!gb.Laden(eingabe)) {
        if (!dialoge.Gezeigt.contains(gb.Ladefehler()))
            Fehlerausgabe() << gb.Ladefehler() << Qt::endl;
        return 1;
    }
    // Read, but with groups a save would not write back as they were read:
    // told by the reading, and nothing is written.
    if (!gb.Unvollstaendig().isEmpty()) {
        if (!dialoge.Gezeigt.contains(gb.Ladefehler()))
            Fehlerausgabe() << gb.Ladefehler() << Qt::endl;
        Fehlerausgabe() << QStringLiteral("Die Datei \"%1\" wurde nicht vollständig gelesen.").arg(eingabe)
                        << Qt::endl;
        return 1;
    }
    if (!ausgabe.isEmpty() && !gb.Speichern(ausgabe))
        return 1;
    QTextStream(stdout) << gb.Key() << ": " << gb.Elemente()->Count() << " Elemente" << Qt::endl;
    return 0;
}

// The rolling stock of the root, one line each.
void Bestand(clsKelmEdit& anwendung, bool loks, bool decoder, bool zuege, bool entscheide, bool makros = false)
{
    QTextStream aus(stdout);
    if (loks)
        aus << anwendung.Lokomotiven()->Loks()->Count() << " Lokomotiven" << Qt::endl;
    if (decoder)
        aus << anwendung.Lokomotiven()->DecoderVerwaltung()->Decodertypen()->Count() << " Decodertypen" << Qt::endl;
    if (zuege) {
        aus << anwendung.Zugverwaltung()->ZugTypen()->Count() << " Zuggattungen" << Qt::endl;
        aus << anwendung.Zugverwaltung()->Zuege()->Count() << QStringLiteral(" Züge") << Qt::endl;
    }
    if (entscheide)
        aus << anwendung.Entscheiden()->EBaeume()->Count() << " Entscheide" << Qt::endl;
    if (makros)
        aus << anwendung.Makros()->Makros()->Count() << " Fahrwege" << Qt::endl;
}

// A locomotive, decoder, train, decisions or route macro file on its own,
// read into the root's managers and written to ausgabe when given.
int Zusatzdatei(clsKelmEdit& anwendung, const QString& endung, const QString& eingabe, const QString& ausgabe)
{
    if (!QFileInfo(eingabe).isFile()) {
        Fehlerausgabe() << modVantrel::DateiFehltText(eingabe) << Qt::endl;
        return 1;
    }
    clsLokomotiven* loks = anwendung.Lokomotiven();
    clsDecoderVerwaltung* decoder = loks->DecoderVerwaltung();
    clsZugverwaltung* zuege = anwendung.Zugverwaltung();
    clsEntscheiden* entscheide = anwendung.Entscheiden();
    bool gelesen = false;
    if (endung == QStringLiteral("rlx"))
        gelesen = loks->Laden(eingabe);
    else if (endung == QStringLiteral("rcx"))
        gelesen = decoder->Laden(eingabe);
    else if (endung == QStringLiteral("rex"))
        gelesen = entscheide->Laden(eingabe);
    else if (endung == QStringLiteral("rfx"))
        gelesen = anwendung.Makros()->Laden(eingabe);
    else
        gelesen = zuege->TypenLaden(eingabe);
    if (!gelesen) {
        Fehlerausgabe() << QStringLiteral("Die Datei \"%1\" wurde nicht vollständig gelesen.").arg(eingabe)
                        << Qt::endl;
        return 1;
    }
    if (!ausgabe.isEmpty()) {
        bool geschrieben = false;
        if (endung == QStringLiteral("rlx"))
            geschrieben = loks->Speichern(ausgabe, false);
        else if (endung == QStringLiteral("rcx"))
            geschrieben = decoder->Speichern(ausgabe, false);
        else if (endung == QStringLiteral("rex"))
            geschrieben = entscheide->Speichern(ausgabe, false);
        else if (endung == QStringLiteral("rfx"))
            geschrieben = anwendung.Makros()->Speichern(ausgabe);
        else
            geschrieben = zuege->TypenSpeichern(ausgabe, false);
        if (!geschrieben)
            return 1;
    }
    Bestand(anwendung, endung == QStringLiteral("rlx"), endung == QStringLiteral("rcx"),
            endung == QStringLiteral("rzx"), endung == QStringLiteral("rex"), endung == QStringLiteral("rfx"));
    return 0;
}

int Projekt(clsKonsolenDialoge& dialoge, clsKelmEdit& anwendung, const QString& eingabe)
{
    if (!QFileInfo(eingabe).isFile()) {
        Fehlerausgabe() << QStringLiteral("Die Projektdatei \"%1\" gibt es nicht.").arg(eingabe) << Qt::endl;
        return 1;
    }
    // The hidden diagram, as at the program's start; it is never saved.
    auto system = std::make_unique<clsGleisbild>();
    system->setKey(QStringLiteral("System"));
    QString systemKey = QStringLiteral("System");
    anwendung.Gleisbilder()->Add(systemKey, false, std::move(system));

    anwendung.setStartUp(true);
    anwendung.Laden(eingabe);
    anwendung.setStartUp(false);
    if (!anwendung.Ladefehler().isEmpty()) {
        for (const QString& text : anwendung.Ladefehler()) {
            if (!dialoge.Gezeigt.contains(text))
                Fehlerausgabe() << text << Qt::endl;
        }
        Fehlerausgabe() << QStringLiteral("Das Projekt \"%1\" wurde nicht vollständig geladen und wird nicht "
                                          "gespeichert.")
                               .arg(eingabe)
                        << Qt::endl;
        return 1;
    }

    anwendung.Speichern(anwendung.Pfad());
    if (!anwendung.Gespeichert()) {
        Fehlerausgabe() << QStringLiteral("Das Projekt \"%1\" konnte nicht vollständig gespeichert werden.").arg(eingabe)
                        << Qt::endl;
        return 1;
    }
    const int gleisbilder = anwendung.Gleisbilder()->Count() - 1;
    QTextStream(stdout) << modVantrel::DateiTitel(anwendung.Pfad()) << ": " << gleisbilder << " Gleisbilder"
                        << Qt::endl;
    int bahnhoefe = 0;
    for (const QPointer<clsBahnhof>& bahnhof : anwendung.Bahnhofsverwaltung()->Bahnhoefe()->Schnappschuss())
        bahnhoefe += bahnhof ? 1 : 0;
    QTextStream(stdout) << bahnhoefe << QStringLiteral(" Bahnhöfe") << Qt::endl;
    Bestand(anwendung, true, true, true, true);
    QTextStream(stdout) << anwendung.Makros()->Makros()->Count() << " Fahrwege" << Qt::endl;
    return 0;
}
}

int main(int argc, char** argv)
{
    // A limit on the size of files makes a write fail with its message.
    clsDateiSchreiber::DateigrenzeAbfangen();
    // The tool reads no settings: the root's settings live in a folder of
    // their own for this run, so the user's stay untouched.
    QTemporaryDir einstellungen;
    qputenv("XDG_CONFIG_HOME", einstellungen.path().toLocal8Bit());
    QCoreApplication app(argc, argv);

    const QStringList argumente = app.arguments().mid(1);
    const QString eingabe = argumente.value(0);
    const QString ausgabe = argumente.value(1);
    const QString endung = QFileInfo(eingabe).suffix().toLower();
    const bool projekt = endung == QStringLiteral("rpx");
    if (argumente.isEmpty() || argumente.size() > 2 || (projekt && argumente.size() > 1)) {
        Fehlerausgabe() << "Aufruf: ralvento-datei <datei.rgx|.rlx|.rcx|.rzx|.rex|.rfx> [<ausgabe>]" << Qt::endl
                        << "        ralvento-datei <projekt.rpx>" << Qt::endl;
        return 2;
    }

    clsKonsolenDialoge dialoge;
    clsDialoge::Setzen(&dialoge);
    int ergebnis = 2;
    {
        clsKelmEdit anwendung;
        modVantrel::setAnwendung(&anwendung);
        if (projekt)
            ergebnis = Projekt(dialoge, anwendung, eingabe);
        else if (endung == QStringLiteral("rgx"))
            ergebnis = Gleisbild(dialoge, eingabe, ausgabe);
        else if (endung == QStringLiteral("rlx") || endung == QStringLiteral("rcx") || endung == QStringLiteral("rzx")
                 || endung == QStringLiteral("rex") || endung == QStringLiteral("rfx"))
            ergebnis = Zusatzdatei(anwendung, endung, eingabe, ausgabe);
        else
            Fehlerausgabe() << QStringLiteral("Unbekannte Dateiart: \"%1\". Gelesen werden Gleisbilddateien (*.rgx), "
                                              "Lokdateien (*.rlx), Decoderdateien (*.rcx), Zugtypdateien (*.rzx), "
                                              "Entscheiddateien (*.rex), Fahrwegdateien (*.rfx) und Projektdateien "
                                              "(*.rpx).")
                                   .arg(eingabe)
                            << Qt::endl;
    }
    clsDialoge::Setzen(nullptr);
    return ergebnis;
}
