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
// Drawn from a generator of their own (a seed's other steps stay as they
// were): a train set moving on its route by the program, its start
// pending (the program's delayed start) or carried out and the locomotive
// accelerating, now and then with decoder momentum ("Verzögerung"), and
// then its start signal put to stop by one of the ways there are (the
// station reports a turnout of its way, of its overlap or of its flank
// protection moved, or the signal itself at stop; the turnout keyboard
// keys the signal red; the mode goes to 10, 8 or 11 and back; a
// disconnect and connect; a click on the signal; a click on a turnout of
// its way in direct switching), or the train run over the contacts of its
// way to its target, where it stops with its momentum (now and then a
// turnout ahead of it clicked in direct switching on the way); route-macro
// steps on any cell of a double slip or three-way turnout, mostly one a
// route holds or has reserved in its overlap, followed by direct
// switching and back or the station reporting the element; and at the end
// of every fourth run "Neues Projekt", now and then with a train just set
// moving.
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
//   for well over the free-report delay, and its cells stay locked;
// - a double slip or a three-way turnout is one element: a route holding
//   any of its cells holds what its drives' commands move;
// - movement authority, from a replay of the wire (every turnout and
//   signal command, every locomotive step, every contact and every move
//   the station reported, in order, each line placed on the program clock
//   by the ticks around it): a locomotive of a train standing in a box (in
//   the checker's model: not reported on a contact of its way since) that
//   the program takes from step 0 to a step above 0 does so only while an
//   exit signal of its box shows proceed on the wire over a whole way;
//   and once the wire shows that signal at stop while the train moves
//   towards it, the wire slows it within a second and gives it 0 within
//   its ramp. Trains the checker drives at the throttle itself are none
//   of the program's starts;
// - turnout guard: no turnout command moves a turnout on the way ahead of
//   a train the program set moving (the way from the start signal it left
//   by, over the turnouts as the wire put them, to its target signal and
//   over that signal's overlap, from the last contact the train was
//   reported on) while its locomotive's last step on the wire is above 0,
//   or less than its momentum may take ago (a quarter of a second per
//   step, and a quarter more per unit of its "Verzögerung", as the
//   program's own wait after a click counts it);
// - "Neues Projekt" sends the stop aspect of every signal that shows
//   proceed on the wire, and no turnout command;
// - only what a route holds expects its train: a contact in the overlap of
//   a route that never got its overlap does not.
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
        int anfahrten = 0;      // trains set moving, then their start signal put to stop or run to the target
        int lokAnfahrten = 0;   // program starts (steps above 0 from 0) judged against the start signal
        int weichenVorZug = 0;  // turnout commands judged while a train the program set moving may run
        int fahrwegeTeile = 0;  // route-macro steps on a cell of a double slip or three-way turnout
        int neueProjekte = 0;   // runs ended with "Neues Projekt"
        int neueProjekteFahrt = 0; // of them with signals at proceed on the wire
    };
    // One layout from the seed and so many random steps on it; geteilt:
    // one or two pairs of turnouts share an address; neu: the operations
    // added for the trains the program drives (Anfahrt, the route macros on
    // slips and three-way turnouts, a new project at the end) take part,
    // drawn from a generator of their own. Without them a seed runs the
    // steps it ran before they came; every rule is checked either way.
    static Ergebnis Lauf(quint32 saat, int schritte, bool geteilt = false, bool neu = true);
    // The layouts of the random runs in which turnouts share addresses.
    static bool Geteilt(quint32 saat) { return saat % 3 == 2; }
};
