#pragma once

// The commands a simulated command station received, read as the layout
// sees them: what moves something (a locomotive's speed, direction or
// functions, a turnout or signal output switched on), stop and go. The
// lists are those of clsSimMaerklin::Befehle (one entry per command with
// its address byte) and clsSimIntellibox::Befehle (one frame per command,
// the escape "x" first).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace Leitungsbefehle {

enum class Art { Sonstiges, Bewegt, Stop, Go };

inline Art MaerklinArt(const QByteArray& b)
{
    if (b.isEmpty())
        return Art::Sonstiges;
    const int befehl = quint8(b.at(0));
    if (b.size() == 1)
        return befehl == 97 ? Art::Stop : (befehl == 96 ? Art::Go : Art::Sonstiges);
    // Speed and direction (below 32), turnout green or red, functions.
    if (befehl < 32 || befehl == 33 || befehl == 34 || (befehl >= 64 && befehl < 80))
        return Art::Bewegt;
    return Art::Sonstiges;
}

inline Art IntelliboxArt(const QByteArray& b)
{
    if (b.size() < 2 || b.at(0) != 'x')
        return Art::Sonstiges;
    switch (quint8(b.at(1))) {
    case 0xA6:
        return Art::Stop;
    case 0xA7:
        return Art::Go;
    case 0x80:
        return Art::Bewegt;
    case 0x90:
        // A turnout output switched off moves nothing.
        return b.size() >= 4 && (quint8(b.at(3)) & 0x40) ? Art::Bewegt : Art::Sonstiges;
    default:
        return Art::Sonstiges;
    }
}

inline Art ArtVon(const QByteArray& b, bool maerklin)
{
    return maerklin ? MaerklinArt(b) : IntelliboxArt(b);
}

// The commands that move something, in order.
inline QList<QByteArray> Bewegende(const QList<QByteArray>& befehle, bool maerklin)
{
    QList<QByteArray> ergebnis;
    for (const QByteArray& b : befehle)
        if (ArtVon(b, maerklin) == Art::Bewegt)
            ergebnis << b;
    return ergebnis;
}

// Whether a command of the list is the event poll of an Intellibox.
inline bool IstEreignisabfrage(const QByteArray& b)
{
    return b == QByteArray("x\xC8", 2);
}

// Walks the list from a start state (stopped or not) and names every
// command that moves something while the layout is stopped: from a stop
// command, or from the entries whose positions stopAb gives (where the
// command station reported its own stop), to the next go. angehalten is
// the state at the end.
inline QStringList ImNothalt(const QList<QByteArray>& befehle, bool maerklin, bool& angehalten,
                             const QList<qsizetype>& stopAb = {})
{
    QStringList fehler;
    for (qsizetype i = 0; i < befehle.size(); ++i) {
        if (stopAb.contains(i))
            angehalten = true;
        const Art art = ArtVon(befehle.at(i), maerklin);
        if (art == Art::Stop)
            angehalten = true;
        else if (art == Art::Go)
            angehalten = false;
        else if (art == Art::Bewegt && angehalten)
            fehler << QStringLiteral("%1: %2").arg(i).arg(QString::fromLatin1(befehle.at(i).toHex(' ')));
    }
    return fehler;
}

// The speed steps (Märklin scale, 0 to 14) the locomotive got, in order.
inline QList<int> Fahrstufen(const QList<QByteArray>& befehle, bool maerklin, int adresse)
{
    QList<int> stufen;
    for (const QByteArray& b : befehle) {
        if (maerklin) {
            if (b.size() == 2 && quint8(b.at(1)) == adresse && quint8(b.at(0)) < 32 && (quint8(b.at(0)) & 15) != 15)
                stufen << (quint8(b.at(0)) & 15);
        } else if (b.size() == 6 && b.at(0) == 'x' && quint8(b.at(1)) == 0x80
                   && quint8(b.at(2)) + 256 * quint8(b.at(3)) == adresse) {
            stufen << quint8(b.at(4)) / 9;
        }
    }
    return stufen;
}

}
