#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

// The one dialog service of the program: message boxes, questions, the input
// box, file and colour dialogs. Model code asks here; the program installs the
// Qt implementation, tests install a scripted one.
class clsDialoge
{
public:
    // JaNeinVorgabeNein: Yes and No with No as the default button;
    // JaNeinVorgabeJa: with Yes as the default, which a box closed without
    // a choice answers too.
    enum Knoepfe { NurOk, OkAbbrechen, JaNein, JaNeinAbbrechen, WiederholenAbbrechen, JaNeinVorgabeNein, JaNeinVorgabeJa };
    enum Symbol { KeinSymbol, Information, Frage, Warnung, Kritisch };
    enum Antwort { Ok, Abbrechen, Ja, Nein, Wiederholen };

    // One file dialog request. The filter is given in the stored form of
    // description|pattern pairs, e.g. "Gleisbilddatei *.rgx|*.rgx".
    struct DateiWahl
    {
        bool oeffnen = true;
        QString titel;
        QString endung;      // appended to a typed name without extension
        QString filter;
        int filterIndex = 0; // 0 and 1 both select the first pair
        QString ordner;      // start folder, empty for the dialog's own choice
        QString dateiname;   // proposed file name
    };

    virtual ~clsDialoge() = default;

    virtual Antwort Meldung(const QString& text, Knoepfe knoepfe = NurOk, Symbol symbol = KeinSymbol,
                            const QString& titel = QString()) = 0;
    // Input box. Returns false when cancelled; ergebnis then stays unchanged.
    virtual bool Eingabe(const QString& frage, const QString& titel, const QString& vorgabe,
                         QString& ergebnis) = 0;
    // Full path of the chosen file, or "" when cancelled.
    virtual QString Datei(const DateiWahl& wahl) = 0;
    // The printer setup (printer, paper, orientation) for the next print;
    // nothing where there is no printing.
    virtual void DruckerEinrichten() {}
    // Chosen colour as 0x00BBGGRR, or -1 when cancelled. vorbelegen starts the
    // dialog with the given colour.
    virtual qint32 Farbe(qint32 vorgabe, bool vorbelegen) = 0;

    // One entry of a choice list: its text and the value it stands for.
    struct Listeneintrag
    {
        QString text;
        qint32 wert = 0;
    };
    // The choice of another device for a device number that names no
    // installed device ("Alternatives Gerät wählen"): the entries in order,
    // the first one selected. Gives the value of the entry selected when the
    // dialog closes; this one answers with the first entry (0 without any).
    virtual qint32 GeraetWaehlen(const QList<Listeneintrag>& eintraege);

    // The printer the print command draws on, kept with its setup from one
    // print to the next; none where there is no printing.
    virtual QPagedPaintDevice* Drucker() { return nullptr; }
    // The printer as the print dialog names it: the device, " an " and where
    // it prints to; "" without a printer.
    virtual QString Druckername() { return QString(); }

    // The installed service; a silent one answering "cancel" when none is set.
    static clsDialoge& Dienst();
    // Installs a service (not owned). nullptr restores the silent one.
    static void Setzen(clsDialoge* dienst);

    // Title of every dialog window.
    static QString Programmtitel();
    // "A *.x|*.x|B|*.y" -> "A *.x (*.x);;B (*.y)"
    static QStringList QtFilter(const QString& filter);
};
