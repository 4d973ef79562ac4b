#pragma once

#include <QtGlobal>

// A diagnostic count of the elementary steps of the program's data work:
// the entries the keyed lists look at (a lookup, each entry compared in a
// search or passed in a walk, each entry moved by an insertion or a removal,
// each entry copied into a list of keys or objects), the bytes the file
// reader scans, the records the project file's save looks through.
//
// It decides nothing in the program. The tests read it to show that a cost
// grows in proportion to the data (four times the entries, about four
// times the steps) whatever the machine and whatever else it does at the
// time; ./tools/bench.sh times the same work and decides nothing.
//
// One plain counter, bumped by the lists and the readers of the GUI thread
// (the simulator's thread uses none of them): a step costs an addition.
namespace modAufwand {

inline quint64 g_schritte = 0;

inline void Schritte(quint64 anzahl)
{
    g_schritte += anzahl;
}
inline void Schritt()
{
    ++g_schritte;
}
// The steps counted so far; a test takes the difference around the work.
inline quint64 Stand()
{
    return g_schritte;
}

}
