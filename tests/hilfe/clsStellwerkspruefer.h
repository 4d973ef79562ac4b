#pragma once

#include <QString>

// The random checker of the interlocking. It lays out a random layout
// (clsZufallsanlage) with the fixture builder, connects a Märklin interface
// (a driver double that reports every turnout command back, as the real
// interface does once the pulse is out) and runs random operation on it:
// route requests by signal click, by a drag from box to box and typed
// ("S3.S7"), trains running over the contacts of set routes, contacts
// reported on their own, turnout clicks in operation, in direct switching
// and (right button) in the macro mode, keys of the turnout keyboard, route
// macros (target positions and addresses alone), mode switches, base
// positions, trains put into and taken out of boxes, a disconnect with a
// few of these operations offline and a connect, STOP with a few of them
// while stopped and now and then a section contact reported occupied, and
// GO with either answer to the question after it, contacts reported in a
// block whose box holds a train standing or told to move (the program
// driving the trains), a train told to move on its route while the route
// on beyond its target signal is released, a contact behind the start box
// of a route whose train stands, the central timer ticking between steps.
//
// It judges from what the layout shows and the wire carries, not from the
// route engine's lists: a route is a main signal showing a proceed aspect
// on the wire; its way is what a train would run over from that signal,
// with the turnouts where the wire last put them, up to the next main
// signal facing it, and on over the target signal's overlap. After every
// step it checks:
// - the way of every new route is whole (no turnout run through against
//   its position) and its lockable cells (turnouts, slips, crossings) are
//   locked; a route set from a signal click runs where the target
//   positions of its facing turnouts pointed before;
// - no cell (plain track and boxes included) belongs to the ways of two
//   routes, no lockable cell to one route's way and another's reserved
//   overlap;
// - no turnout that a route or its reserved overlap holds is moved by a
//   command while the route's signal shows proceed on the wire (and has not
//   shown stop since the step began); no turnout that a flank claim held
//   before a step, and still holds after it, was moved by a command;
// - every turnout of a cleared way and of its reserved overlap was
//   commanded since the connection was made, before the proceed aspect;
// - a train whose target signal shows stop on the wire is stopped by the
//   contacts of its way: none leaves it moving towards the signal;
// - a contact behind the start box of a route whose train stands, reported
//   occupied in semi- or fully automatic operation, stops the layout;
// - a contact reported occupied in semi- or fully automatic operation,
//   the program driving the trains, stops the layout exactly when no train
//   is to be expected there: no route over it, no train told to move in a
//   box of its block (claimed only where the wire and the track tell);
// - every route still set keeps its cells locked, its overlap reserved and
//   its way as it was, whatever was released meanwhile;
// - a signal click is refused exactly when the way its target positions
//   give is held, reserved, occupied, leads into a taken box or into no
//   box; a drag is served when every way to its box is free and refused
//   when none is;
// - a train run over all the contacts of a route's way releases it;
// - no turnout is commanded while a section contact of its track section
//   (up to the monitoring limits) reports occupied on the wire, nor before
//   the free-report delay is over since a train's contact released a route
//   over it (but in direct switching); and a route over such a turnout is
//   refused;
// - between a STOP and its GO no turnout, signal or locomotive command
//   goes to the layout;
// - no signal shows proceed on the wire over a turnout of its way, its
//   reserved overlap or its flank protection that the command station
//   moved and reported elsewhere (the layout holds it there until the next
//   command);
// - after a connect that follows commands the station never answered, no
//   proceed goes out before every turnout of its way was commanded since
//   the connect, and no turnout address goes out twice in it.
// - a click on the signal of a route whose train the program has told to
//   move (the software train stop on) stops the locomotive on the wire,
//   and no turnout of the route's way moves before the locomotive's last
//   step on the wire was 0 for as long as its decoder's momentum may take;
// - a click on the signal of a route whose train has come onto it (its
//   first contact reported) releases nothing: no turnout of its way moves
//   for well over the free-report delay, and its cells stay locked.
// Now and then the command station moves a turnout itself (held by a route
// or not) and reports it, or stops answering turnout commands for one
// operation, followed by a disconnect and a connect.
// Contacts are momentary contacts or track sections; a train now and then
// stays on its last contact. In some layouts one or two pairs of turnouts
// share an address, as crossovers often are wired: a command moves both.
class clsStellwerkspruefer
{
public:
    struct Ergebnis
    {
        // The first finding, with seed, step, the steps before and the
        // layout; "" when every step kept every rule.
        QString fehler;
        int schritte = 0;
        int fahrstrassen = 0; // routes seen set
        int abgewiesen = 0;   // route requests refused
        int zugfahrten = 0;   // trains run over a route's contacts
        int nachlaeufe = 0;   // routes released by a train, their turnouts locked
        int sperrbefehle = 0; // turnout commands checked against such a lock
        int trennungen = 0;   // disconnects with operation offline, then a connect
        int tasten = 0;       // keys of the turnout keyboard pressed
        int zurueck = 0;      // turnouts erased and the erasing undone, switched meanwhile
        int befehle = 0;      // typed route commands
        int makros = 0;       // route macros run
        int direkt = 0;       // turnout clicks in direct switching and in the macro mode
        int belegungen = 0;   // occupancy reports judged: must stop or must not
        int nothalte = 0;     // STOP, operations while stopped, GO
        int nothaltFragen = 0; // of them: asked whether the held switchings shall go
        int umgestellt = 0;   // turnouts moved at the command station and reported
        int stumm = 0;        // connects after commands the station never answered
        int klicksNachAbfahrt = 0; // route signals clicked after the program told the train to move
        int klicksNachEinfahrt = 0; // route signals clicked after the train came onto the route
        int weiterfahrten = 0;  // routes on released before a train at their target signal
        int hinterStartbox = 0; // reports behind a start box judged: must stop
    };
    // One layout from the seed and so many random steps on it; geteilt:
    // one or two pairs of turnouts share an address.
    static Ergebnis Lauf(quint32 saat, int schritte, bool geteilt = false);
    // The layouts of the random runs in which turnouts share addresses.
    static bool Geteilt(quint32 saat) { return saat % 3 == 2; }
};
