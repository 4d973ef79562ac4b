// ralvento-datei: reads a data file of the program through the program's own
// readers and, when a second path is given, writes it there. Exits with 1 and
// the German message when the file cannot be read whole; prints one line
// about the file otherwise.
//
//   ralvento-datei <datei.rgx> [<ausgabe.rgx>]
#include "app/clsDialoge.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"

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
}

int main(int argc, char** argv)
{
    // The tool reads no settings: the root's settings live in a folder of
    // their own for this run, so the user's stay untouched.
    QTemporaryDir einstellungen;
    qputenv("XDG_CONFIG_HOME", einstellungen.path().toLocal8Bit());
    QCoreApplication app(argc, argv);

    const QStringList argumente = app.arguments().mid(1);
    if (argumente.isEmpty() || argumente.size() > 2) {
        Fehlerausgabe() << "Aufruf: ralvento-datei <datei.rgx> [<ausgabe.rgx>]" << Qt::endl;
        return 2;
    }
    const QString eingabe = argumente.at(0);
    const QString ausgabe = argumente.value(1);

    clsKonsolenDialoge dialoge;
    clsDialoge::Setzen(&dialoge);
    int ergebnis = 2;
    {
        clsKelmEdit anwendung;
        modVantrel::setAnwendung(&anwendung);
        if (QFileInfo(eingabe).suffix().compare(QStringLiteral("rgx"), Qt::CaseInsensitive) == 0)
            ergebnis = Gleisbild(dialoge, eingabe, ausgabe);
        else
            Fehlerausgabe() << QStringLiteral("Unbekannte Dateiart: \"%1\". Gelesen werden Gleisbilddateien (*.rgx).")
                                   .arg(eingabe)
                            << Qt::endl;
    }
    clsDialoge::Setzen(nullptr);
    return ergebnis;
}
