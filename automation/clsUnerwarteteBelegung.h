#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

class clsRueckmelden;

// Watches the feedback inputs in semi- and fully automatic operation while
// the program drives the trains: an input that changes from free to
// occupied where no train is expected shows a train the program does not
// know of (one run through its target box unseen, a wagon left behind),
// which could meet the trains it drives.
//
// A train is expected at a contact on the input when
// - a set route leads over its cell (its steps from its start box on or
//   its overlap hold it; a cell behind its start box only while the train
//   in that box has been told to move, its tail may cover it), or
// - a box whose block holds the cell (clsFahrstrassen::BlockBoxen) is the
//   target of a set route (a train is announced there), or holds a train
//   that the program has told to move (a standing train runs over no
//   contact: a report behind it is another train), or
// - the input changed less than Nachlaufzeit seconds of operating time ago
//   (the axles of a train that passes it, a contact that flickers).
// The first report of an input is taken as it stands: before it nothing is
// known. An input that no contact of the layout uses is not watched.
class clsUnerwarteteBelegung
{
public:
    static constexpr int Nachlaufzeit = 10;

    // One input as a device reported it. For an input newly reported
    // occupied where no train is expected, the text that names its
    // contact; else "".
    QString Eingang(clsRueckmelden* rueckmelder, qint16 nummer, bool belegt);

    // A train the program does not know of, found at a connect or when a
    // project is opened while connected (in any mode): a contact on an
    // input occupied where no set route expects a train (as above) and no
    // box of its block holds a train or is the target of a set route
    // that may bring one. The boxes of its block are marked with the
    // input (clsZugbox::UnbekannterZug): no route leads into them until
    // the user has put a train into the box or emptied it, or the input
    // reports free.
    //
    // The connection is made: the next report of every input is its
    // first since.
    void Verbunden() { m_seitVerbinden.clear(); }
    // One input as a device reported it: its first report since the
    // connect is checked; a free report takes its marks back. The text
    // for the status bar when boxes were marked, else "".
    QString Anfangsmeldung(clsRueckmelden* rueckmelder, qint16 nummer, bool belegt);
    // Checks an input occupied now (a project opened while connected);
    // the text for the status bar when boxes were marked, else "".
    QString ZugUnbekannt(clsRueckmelden* rueckmelder, qint16 nummer);

private:
    QHash<qint16, bool> m_stand;
    QHash<qint16, QDateTime> m_geaendert;
    QSet<qint16> m_seitVerbinden;
};
