#pragma once

#include <QString>
#include <QtGlobal>

class clsZug;

// Movement authority. A train the program drives moves only towards a
// signal that shows proceed: a locomotive command with a step above 0 that
// the program gives such a train goes to the layout only while the train
// has passed the start signal of its route, or that signal is commanded to
// proceed on a route that is set and clear on the layout, or while the
// train ends the run such a route gave it (it passed that route's start
// signal, the route was released under it, and it has not stood since).
//
// Every locomotive command passes the check where it leaves the program
// (clsSenden::Senden): a start, a delayed start carried out, a ramp, a
// restart after GO or after a stop contact, the states sent again on a
// connect. A train driven by the user at a throttle, a hand-driven train
// and every train while the program does not drive the trains ("Züge
// werden vom Programm gesteuert" off) pass.
class clsFahrerlaubnis
{
public:
    // Why the locomotives at the address must not get a step above 0 now;
    // "" when they may. faehrt: the last step the layout got for the
    // address was above 0 (a train ending its run keeps its authority only
    // so).
    static QString Verweigert(qint16 adresse, bool faehrt);
    // Why the train must not move now, with its name first; "" when it may,
    // and for a train the program does not drive.
    static QString Grund(const clsZug* zug);
    // The locomotives at the address have stood on the layout (step 0 went
    // out): a train among them that ended its run has ended it.
    static void Gestanden(qint16 adresse);
};
