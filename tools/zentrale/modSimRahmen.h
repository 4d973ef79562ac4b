#pragma once

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// What the personalities of the command-station simulator share: building
// answer bytes, reading the numbers and words of a console line, the contact
// bits of a feedback module and the console commands of the modules.
namespace modSimRahmen {

// One byte of an answer (the value taken modulo 256).
QByteArray Byte(int wert);

// A number of a console line, decimal or with "0x" hexadecimal.
int Zahl(const QString& text, bool* ok);

// The words of a console line.
QStringList Woerter(const QString& zeile);

// Sets or clears contact nummer (counted from 1; module (nummer-1)/16+1,
// contact 1 of a module in bit 7 of its first byte) in the module states
// (module number: first and second data byte); returns the module's number,
// 0 for a number below 1.
int KontaktSetzen(QMap<int, QPair<int, int>>& module, int nummer, bool belegt);

// The console commands of the feedback modules 1..hoechstesModul:
// "kontakt <nr> an|aus" calls kontakt(nr, belegt), "s88 <modul> <r1> <r2>"
// calls s88(modul, r1, r2) and answers "Modul <modul> " + s88Text. Returns
// the answer to show, or an empty text when the words are neither command.
QString Rueckmeldebefehl(const QStringList& w, int hoechstesModul, const std::function<void(int, bool)>& kontakt,
                         const std::function<void(int, int, int)>& s88, const QString& s88Text);
// The lines of the help text for these commands.
QString Rueckmeldehilfe();

}
