#pragma once

#include "drivers/common/IBEvents.h"

#include <QList>
#include <QString>

// Coding of the P50X conversation shared by the Intellibox drivers: command
// bytes, parameter bytes, the alarm table of the event flags and the decoding
// of the event records.
namespace modP50X {

constexpr int Escape = 0x78; // "x" before every command while the escape flag is set
constexpr int XLok = 0x80;
constexpr int XTrnt = 0x90;
constexpr int XSensOff = 0x99;
constexpr int XStatus = 0xA2;
constexpr int XSOGet = 0xA4;
constexpr int XHalt = 0xA5;
constexpr int XPwrOff = 0xA6;
constexpr int XPwrOn = 0xA7;
constexpr int XNop = 0xC4;
constexpr int XEvent = 0xC8;
constexpr int XEvtLok = 0xC9;
constexpr int XEvtTrn = 0xCA;
constexpr int XEvtSen = 0xCB;

// Lowest and highest rate of the rate detection; each try doubles the rate.
constexpr int ErsteRate = 2400;
constexpr int LetzteRate = 38400;

// XLok after the escape: 0x80, address low, address high, speed, flags.
// Direction and light count by bit 0 only; f14 carries F1..F4 in bits 0..3.
// A value may fall outside 0..255 (speed above 255); the caller refuses such
// a command.
QList<int> LokBytes(int adresse, int geschwindigkeit, int richtung, int licht, int f14);

// XTrnt after the escape: 0x90, address low, high byte with the flags
// (0x80 green, 0x40 output on, 0x20 lock, 0x10 release).
QList<int> WeicheBytes(int adresse, bool gruen, bool sperren, bool freigeben, bool ausgangEin = true);

// Whether every byte lies in 0..255.
bool Gueltig(const QList<int>& bytes);

// Alarm of one bit of the event flags e1..e3 (flagbyte 1..3).
struct Alarm
{
    int flagbyte;
    int bit;
    IBEvents ereignis;
    QString text;
};
// The alarms in the order the drivers raise them.
const QList<Alarm>& Alarme();

// Whether the answer of XStatus (one status byte, -1 when none came) says
// the track power is on (bit 3).
inline bool StromEin(int status)
{
    return status >= 0 && (status & 0x08) != 0;
}

// Text of the alarm raised when XPwrOn is answered with 6.
QString UeberhitztText();

// One locomotive record of XEvtLok (bytes b0..b4, -1 for a byte not read).
struct LokMeldung
{
    qint16 adresse;
    bool richtung;
    bool funktion;
    qint16 xF;
    qint16 geschwindigkeit;
    qint16 absGeschw;
};
LokMeldung LokDekodieren(int b0, int b1, int b2, int b3, int b4);

// One turnout record of XEvtTrn (low and high byte).
struct WeichenMeldung
{
    qint16 adresse;
    bool stellung;
};
WeichenMeldung WeicheDekodieren(int low, int high);

}
