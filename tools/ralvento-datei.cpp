// ralvento-datei: reads a data file of the program through the program's own
// readers and, when a second path is given, writes it there. Exits with 1 and
// the German message when the file cannot be read whole; prints one line
// about the file otherwise.
//
// A project file is loaded whole, as the program opens it (every listed
// file, the stations linked to their boxes; offline, in no mode), and then
// saved back in place as "Projekt speichern" does: every diagram into its
// file, then the project file. Work on a copy. A listed file that is missing
// or fails to read ends the tool with 1 before anything is written.
//
//   ralvento-datei <datei.rgx> [<ausgabe.rgx>]
//   ralvento-datei <projekt.rpx>
#include "app/clsDialoge.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"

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
    if (!ausgabe.isEmpty() && !gb.Speichern(ausgabe))
        return 1;
    QTextStream(stdout) << gb.Key() << ": " << gb.Elemente()->Count() << " Elemente" << Qt::endl;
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
    return 0;
}
}

int main(int argc, char** argv)
{
    // The tool reads no settings: the root's settings live in a folder of
    // their own for this run, so the user's stay untouched.
    QTemporaryDir einstellungen;
    qputenv("XDG_CONFIG_HOME", einstellungen.path().toLocal8Bit());
    QCoreApplication app(argc, argv);

    const QStringList argumente = app.arguments().mid(1);
    const QString eingabe = argumente.value(0);
    const QString ausgabe = argumente.value(1);
    const bool projekt = QFileInfo(eingabe).suffix().compare(QStringLiteral("rpx"), Qt::CaseInsensitive) == 0;
    if (argumente.isEmpty() || argumente.size() > 2 || (projekt && argumente.size() > 1)) {
        Fehlerausgabe() << "Aufruf: ralvento-datei <datei.rgx> [<ausgabe.rgx>]" << Qt::endl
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
        else if (QFileInfo(eingabe).suffix().compare(QStringLiteral("rgx"), Qt::CaseInsensitive) == 0)
            ergebnis = Gleisbild(dialoge, eingabe, ausgabe);
        else
            Fehlerausgabe() << QStringLiteral("Unbekannte Dateiart: \"%1\". Gelesen werden Gleisbilddateien (*.rgx) "
                                              "und Projektdateien (*.rpx).")
                                   .arg(eingabe)
                            << Qt::endl;
    }
    clsDialoge::Setzen(nullptr);
    return ergebnis;
}
