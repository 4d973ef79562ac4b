#pragma once

#include "interlocking/clsStillstand.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class clsElemente;
class clsFarhrstasse;
class clsKeyboardAnzeige;
class clsSendeliste;
class clsSendemonitorAnzeige;
class clsSenden;
class clsWeichenadresse;
class clsWeicheninfo;
class clsZug;
class colWeichenadressen;

// The turnout and signal dispatcher. Its core is the registry of switching
// addresses: for every decoder address, the diagram elements it drives and
// the routes waiting for it. The turnout and signal records of the elements
// keep it up to date themselves. Every switching passes Stellen, commands
// to the layout as well as the positions the devices report; element
// switching turns wanted positions of elements into commands. It opens the
// turnout keyboard and the send monitor and keeps the monitor's list.
class clsWeichensteuerung : public QObject
{
    Q_OBJECT

public:
    // Addresses above this are shown only, never sent.
    static constexpr qint32 HoechsteGesendeteAdresse = 20000;

    explicit clsWeichensteuerung(QObject* parent = nullptr);
    // Closes the keyboard and the send monitor.
    ~clsWeichensteuerung() override;

    // The router that created the dispatcher.
    clsSenden* ParentClass() const;
    void setParentClass(clsSenden* senden);

    // While true every call of Stellen adds a row at the top of the send
    // monitor. Switching it on shows the send monitor window, switching it
    // off closes the window and empties its list.
    bool SendeMontoring() const { return m_sendeMontoring; }
    void setSendeMontoring(bool an);
    // The rows of the send monitor.
    clsSendeliste* Sendeliste();

    // Shows the position every bound element takes at rest (with nurSignale
    // only the first address of each signal), without sending anything.
    // The turnout addresses are then uncertain until a command goes out to
    // the layout or a report comes in (LageGewiss).
    virtual void Grundstellung(bool nurSignale);
    // Whether the position shown for an address can be taken as the
    // layout's: false after the base positions, until the address is
    // commanded online or reported, and false while a command sent online
    // waits for its report.
    bool LageGewiss(qint16 adresse) const;
    // Whether a command to the address has gone to the layout (or waits
    // for GO) and its report is still to come.
    bool BefehlOffen(qint16 adresse) const;
    // The same for a command to that output, the last one given there.
    bool BefehlOffen(qint16 adresse, bool ausgang) const;
    // Whether a stop aspect (Haltbegriff) is the open command of some
    // address.
    bool HaltbegriffOffen() const;
    // After a connect: every command whose report never came goes out
    // again (a command station lost, or a device disconnected, drops the
    // commands its driver still queued). The routes waiting for them go on
    // with their reports. Addresses in ausser are left out (they have just
    // been commanded anew). Returns how many went.
    int OffeneBefehleSenden(const QList<qint16>& ausser = {});
    // After a connect: the layout's position of no address is known any
    // more (LageGewiss) until it is commanded or reported. With
    // haltbegriffe the main signals that no set route clears get their
    // stop aspect first (HaltbegriffeSenden). Then the commands whose
    // report never came go out again (OffeneBefehleSenden; those of the
    // set routes' turnouts and proceed aspects wait for their routes), a
    // signal shown at stop that was switched without a connection gets its
    // stop aspect (once: not when it has just got it), and every route
    // still set is set again: it commands each of its turnouts anew, then
    // its signals. No address goes out twice to the same output in it.
    virtual void Verbunden(bool haltbegriffe = false);

    // After a connect that follows the opening of a project or the loss of
    // the command station: every main signal that no set route clears is
    // sent its stop aspect (its first address to the output of stop), an
    // address only when every element on it is a signal that this output
    // sets to stop. Returns the addresses that went.
    QList<qint16> HaltbegriffeSenden();

    // The keyboard number last chosen; 1 at the start of every run.
    qint16 KeyboardNummer() const { return m_keyboardNummer; }
    void setKeyboardNummer(qint16 nummer) { m_keyboardNummer = nummer; }
    // Whether the turnout keyboard is meant to be shown; true opens it on
    // the page of KeyboardNummer, false closes it. A keyboard closed by its
    // close box stays with the dispatcher, which keeps lighting its lamps.
    bool KeyboardVisible() const { return m_keyboardVisible; }
    virtual void setKeyboardVisible(bool sichtbar);
    // The keyboard window while there is one.
    clsKeyboardAnzeige* Keyboard() const;

    // Commands a turnout or signal element into a wanted position, or with
    // umschalten into its next position (stellung is then not read). Turns
    // the position into outputs of the element's addresses and hands each
    // to Stellen. A drive or signal address below 1 is never commanded: its
    // position is shown on the element at once.
    virtual void StellungAendern(clsElemente* element, qint16 stellung, bool umschalten);

    colWeichenadressen* Weichenadressen();
    void setWeichenadressen(std::unique_ptr<colWeichenadressen> adressen);

    // Binds one output of an element to an address. adressTyp: 1 first and
    // 2 second turnout drive, 3 first and 4 second signal address; 0 takes 1
    // when the element's first drive has this address, else 2. An element is
    // bound at most once per address. The address shows in the project tree
    // in the switching-address folder of its device; a device number that
    // names no configured device is replaced in the caller's variable by
    // the one its node stands under.
    virtual void Eintragen(qint16 adresse, clsElemente* element, qint32 adressTyp, qint16& interfaceNr);
    // Unbinds the element from the address. A binding that now belongs to
    // another element (one that took the cell over) stays.
    virtual void Austragen(qint16 adresse, clsElemente* element, qint16 adressTyp, qint16 interfaceNr);

    // One switching of an address to an output (0 False, -1 True; a device
    // report may carry a positive number, of which the lowest bit counts).
    // interfaceNr is only shown in the send monitor. A command (nurAnzeigen
    // false) goes to the default device; the diagrams and the waiting routes
    // see it when the device reports it back. Offline, for a device report
    // (nurAnzeigen true) and for an address above 20000 or below 1, the
    // position is shown at once on every bound element and told to the
    // routes waiting for the address. A shown position of an address that
    // no element uses goes on to the default device, unless it is that
    // device's own report. Addresses above 20000 or below 1 are never sent.
    virtual void Stellen(qint16 adresse, qint16 stellung, qint16 interfaceNr, bool nurAnzeigen);

    // Whether switching the address to the output only puts signals to
    // their stop aspect: every element bound to it is a main or distant
    // signal on its first address, which the output sets to stop. Such a
    // command is safe at any time.
    bool Haltbegriff(qint16 adresse, bool ausgang) const;
    // How the address and output are named to the user: "Weiche 12 grün",
    // "Signal 13 rot", with the element's name when it has one.
    QString Schaltungsname(qint16 adresse, bool ausgang) const;
    // A command held during a stop was dropped after it (something moved
    // after it): the address waits for it until the next command or report
    // there. Verworfen names the output commanded, as the user is told; ""
    // when the address waits for no dropped command. The dropped command is
    // not on its way (NichtGesendet). belegt: the inputs that reported
    // occupied after it was held; a route set anew for it waits until each
    // of them reports free again (something stands there that moved).
    void Verwerfen(qint16 adresse, bool ausgang, const QList<qint16>& belegt = {});
    QString Verworfen(qint16 adresse) const;
    // The inputs that reported occupied after the dropped commands of these
    // addresses were held and still report so, in ascending order; not
    // those whose every contact lies in the block of a box that holds a
    // train (clsFahrstrassen::BlockBoxen).
    QList<qint16> VerworfenBelegt(const QSet<qint16>& adressen) const;
    // The command last given to the address never went to the layout (held
    // during a stop, or taken back from the driver's queue, then dropped or
    // superseded): it is not on its way, a connect does not send it again.
    // The layout holds there what it held before the stop's first command to
    // it, or before the first of the commands still on their way to it when
    // it was taken back, when that was known and no command was on its way
    // then; otherwise it is not known until the next command or report.
    void NichtGesendet(qint16 adresse);
    // Whether the last command given to the address never reached the
    // layout (NichtGesendet), with no command or report there since.
    bool ZuletztNichtGesendet(qint16 adresse) const { return m_nichtGesendet.contains(adresse); }
    // Whether the layout holds the address at that output for sure: its
    // position is known (LageGewiss) and is that output.
    bool HaeltGewiss(qint16 adresse, bool ausgang) const;
    // A command to the address held during the stop before the one that
    // was dropped goes out after all: the address waits for its report as
    // for the last command.
    void NochUnterwegs(qint16 adresse, bool ausgang);
    // The stop has ended: what the layout held before it is forgotten.
    void HaltBeendet() { m_vorDemHalt.clear(); }
    // The addresses of the signals on an address (both of a signal with two);
    // empty when none is.
    QList<qint16> Signaladressen(qint16 adresse) const;
    // The signal addresses that the routes waiting for any of adressen wait
    // for too: a route whose turnout is not commanded must not show proceed.
    QSet<qint16> WartendeSignale(const QSet<qint16>& adressen) const;

    // Registers a route as waiting for the address of an element (the
    // entry of the address is made when there is none yet); the next
    // position shown for the address tells the route.
    void FSWartet(qint16 adresse, clsFarhrstasse* route, clsElemente* element, qint16 symbol, qint16 versatz);
    // The route no longer waits for the element's address.
    void FSWartetNicht(qint16 adresse, clsFarhrstasse* route, clsElemente* element);

    // Turnouts that stay as they lie beyond what the routes hold. A route
    // released after a train ran onto it keeps its turnouts locked for the
    // free-report delay (Freimeldezeit), counted on the operating time from
    // its release: the train's tail may still be on them; and while the
    // first contact of the route beyond a turnout still reports the train,
    // with the delay counted from then (Hinterkontakte; the route leaves
    // out a contact with as many cells between it and the turnout as its
    // train is long). A turnout whose own track section a section contact
    // reports occupied is locked as long as it is. Neither a route nor a click nor a command by address
    // turns a locked turnout, except direct switching (mode 10).
    //
    // Locks the turnout of a cell (the drive's cell of a double slip's
    // second cell) for the delay from now; nachAufloesen: it goes to its
    // after-release position once the lock has ended and its section is
    // free.
    void Nachlaufsperre(clsElemente* element, bool nachAufloesen);
    // The train's tail may be on the turnout as long as the first contact
    // of its route beyond the turnout (in the direction of travel) reports
    // it: the lock lasts while any of these feedback numbers is reported
    // occupied, and for the delay after the last went free.
    void Hinterkontakte(clsElemente* element, const QList<qint16>& kontakte);
    // The route over the turnout was released while its train may still
    // run onto it: the turnout lies ahead of the contact that released the
    // route, or in its overlap or flank protection. It stays locked until
    // the trains stand for sure (clsStillstand, the wait of a route
    // released by hand), or, with kontakte (the first contact beyond it on
    // the way), until one of them reports the train; from then on it is
    // locked as behind a train (Hinterkontakte). nachAufloesen: it goes to
    // its after-release position afterwards.
    void BisStillstand(clsElemente* element, const QList<clsZug*>& zuege, const QList<qint16>& kontakte,
                       bool nachAufloesen);
    // What a set route holds (the cells of its way, its reserved overlap and
    // its flank protection) only the interlocking turns: no click in any
    // mode, no key of the turnout keyboard, no macro. Why a turnout cell is
    // held, as the user is told, with the cell's name first ("Die Weiche 12
    // gehört ..."); "" when no route holds it. Direct switching releases
    // the routes first (clsFahrstrassen::HaltendeAufloesen).
    // With a route's key: what holds the turnout against that route (its
    // own overlap and flank claims do not count; a locked cell always
    // does).
    static QString Haltegrund(clsElemente* element, const QString& key = QString());
    // The same for a switching address: the first turnout bound to it that
    // a route holds, else one that left the address while held (erased or
    // overwritten in the drawing mode, kept for undo; given another
    // address: Verlassen).
    QString AdressHaltegrund(qint16 adresse) const;
    // While one lives, the commands given are the interlocking's own (a
    // route setting or releasing its turnouts and signals, a command sent
    // again after a connect): they may turn what routes hold.
    // fsKey names the route that gives them ("" for a command sent again
    // after a connect, or an after-release position): no other set route
    // may hold a turnout at the address where the command would not leave
    // it (Fremdhalt).
    class Stellwerksbefehl
    {
    public:
        explicit Stellwerksbefehl(const QString& fsKey = QString());
        ~Stellwerksbefehl();
        Stellwerksbefehl(const Stellwerksbefehl&) = delete;
        Stellwerksbefehl& operator=(const Stellwerksbefehl&) = delete;

    private:
        QString m_vorher;
    };
    static bool ImStellwerksbefehl();
    // The route that gives the commands now (Stellwerksbefehl); "" for
    // none.
    static QString StellwerksRoute();
    // Why a switching given before that waited (held during a stop, or
    // taken back from the driver's queue and put back) must not go to the
    // layout now, as Stellen would judge it without knowing who gave it: a
    // set route holds a turnout at the address where it would not leave
    // it, or the turnout is locked; "" when it may.
    QString Nachpruefung(qint16 adresse, bool ausgang) const;
    // Why the interlocking's own command of the address to the output must
    // not go: a set route other than the one giving it (fsKey) holds a
    // turnout bound there, in its way, overlap or flank protection, where
    // the command would not leave it; "" when none does.
    QString Fremdhalt(qint16 adresse, bool ausgang, const QString& fsKey) const;
    // Whether a turnout (or a three-way turnout's drive) is bound to the
    // address, not only signals.
    static bool Weichenadresse(clsWeichenadresse* eintrag);
    // Why the command would move a turnout on the way of a set route whose
    // train may still run onto it (clsFarhrstasse::ZugKannDarauf): refused
    // from any source, its own route's too. A command to the position the
    // layout is known to hold moves nothing and goes; so does one to the
    // position that way needs and the layout had last, where it is not
    // known for sure (after a connect).
    QString VorFahrendemZug(qint16 adresse, bool ausgang) const;

    // Whether direct switching (mode 10) is on. It releases the routes
    // that hold a turnout clicked, but passes no lock: a lock stands for a
    // train that may be on the turnout or run onto it.
    static bool DirektStellen();
    // Why a turnout cell (its drive's cell) is locked, as the user is told,
    // with the cell's name first ("die Weiche 12 ..."); "" when it is not.
    QString Sperrgrund(clsElemente* element) const;
    // The same for a switching address: the first turnout bound to it that
    // is locked, else a turnout that left the address while it was locked.
    QString AdressSperrgrund(qint16 adresse) const;
    // Why a turnout cannot be commanded now: it is locked, or another
    // turnout sharing one of its addresses is; "" when it can be.
    QString Stellsperre(clsElemente* element) const;
    // Why a route may not command a turnout into its target position
    // although nothing holds the turnout itself: another turnout bound to
    // one of its addresses is held elsewhere than the command would put it
    // (or left the address while held), and a command moves both; or the
    // asking route, whose cells "eigene" are, needs such a turnout the
    // other way itself. What the asking route (key) holds itself does not
    // count. "" when none is.
    QString Adresshalt(clsElemente* element, const QSet<const clsElemente*>& eigene, const QString& key) const;
    // A turnout leaves the address (erased or overwritten, kept for undo;
    // given another address): while it is locked or held, so is the address
    // (the turnout on the layout stays there, and what it says of its
    // section is not seen any more once the cell is out). A turnout erased
    // while its section was occupied keeps its address locked until it is
    // put back or gone for good; otherwise the lock ends with the
    // turnout's own.
    void Verlassen(clsElemente* element, qint16 adresse);
    // Every tick of the central timer: ends the locks whose delay is over,
    // and commands the after-release positions that waited for them; a set
    // route that kept its signals at stop for a locked turnout is set again
    // once nothing locked stands in its way.
    virtual void Sperrenkontrolle();
    // The cell that carries the drive of a turnout cell: itself, or the
    // first cell of a double slip for its second; none without a drive.
    static clsElemente* Antriebszelle(clsElemente* element);
    // The cells of the turnout a cell belongs to: its drive's, the one
    // given, and a double slip's second; a cell without a drive alone. A
    // double slip is one element: held, targeted and reported as one.
    static QList<clsElemente*> Zellen(clsElemente* element);

    // Tree key of an address node: "A" and at least four places.
    static QString AdressKey(qint32 adresse);

    // Blinks the turnouts that routes still wait for: each waiting entry
    // toggles its phase and highlights its element in the route colour or
    // in white (twice in every eight ticks of the central timer).
    virtual void Weichenlagekontrolle();

    // Make the keyboard and the send monitor windows (installed by the main
    // window; none: no window). The objects made are QObjects that dispose
    // of themselves when they are closed for good.
    using KeyboardFabrik = std::function<clsKeyboardAnzeige*(clsWeichensteuerung*)>;
    static void setKeyboardFabrik(KeyboardFabrik fabrik);
    using SendemonitorFabrik = std::function<clsSendemonitorAnzeige*(clsWeichensteuerung*)>;
    static void setSendemonitorFabrik(SendemonitorFabrik fabrik);
    // The send monitor window while there is one.
    clsSendemonitorAnzeige* Sendemonitor() const;
    // The send monitor window was closed by its close box: its rows go, the
    // logging goes on.
    void SendemonitorGeschlossen(clsSendemonitorAnzeige* fenster);

private:
    // The set routes that kept their signals at stop for a locked turnout
    // and that nothing locked stands in the way of any more, set again.
    void RoutenWiederStellen();
    // The first reason grund gives for a turnout bound to the address, with
    // the drive bound there.
    QString ErsterWeichengrund(qint16 adresse,
                               const std::function<QString(clsElemente*, const clsWeicheninfo*)>& grund) const;
    // One output of one address of an element, already exchanged.
    void Befehl(clsElemente* element, qint32 adressTyp, qint16 adresse, bool logisch, bool tausche,
                qint16 interfaceNr);
    // Commands an aspect of a signal element.
    void Signalbild(clsElemente* element, qint16 bild);
    // Writes an output into the position record of one binding.
    static void Anzeigen(clsElemente* element, qint32 adressTyp, bool ausgang);
    static void Auffrischen(clsElemente* element);
    // A stop aspect counts at once, for every purpose: the signals that the
    // output of the address puts to stop show it from its command on; only
    // a proceed aspect waits for the layout's report.
    void HaltZeigen(qint16 adresse, bool ausgang);
    // Verbunden, within one pass of sending.
    void VerbindenSenden(bool haltbegriffe);
    // A device reported the address: every set route holding a turnout
    // bound there learns where it lies now (clsFarhrstasse::LageGemeldet).
    void GemeldeteLage(qint16 adresse, bool ausgang);
    // While a connect sends again (Verbunden): the addresses and outputs
    // sent since it began; a second command of an address to the same
    // output is not sent.
    std::optional<QHash<qint16, bool>> m_verbinden;
    // Tells the routes waiting at the address entry (only those waiting for
    // nurElement, when given) and drops their entries, unless a command to
    // the address is still on its way (the report was of an earlier one).
    void WartendeMelden(const QString& key, clsElemente* nurElement);


    struct Nachlauf
    {
        QPointer<clsElemente> weiche;
        QDateTime bis;
        bool nachAufloesen = false;
        // The feedback numbers of the route's contacts beyond the turnout
        // (see Hinterkontakte).
        QList<qint16> kontakte;
        // The trains it waits for to stand (BisStillstand); none: no wait.
        QList<QPointer<clsZug>> zuege;
        clsStillstand stillstand;
        // Only their standstill ends the wait, no contact: the turnout lies
        // also where the train comes only later (an overlap, a loop).
        bool nurStillstand = false;
    };
    QList<Nachlauf> m_nachlauf;
    // The first of the numbers that a device reports occupied, or 0.
    static qint16 BesetzterKontakt(const QList<qint16>& kontakte);

    // Turnouts that left an address while locked or held (Verlassen).
    struct Verlassene
    {
        qint16 adresse = 0;
        QPointer<clsElemente> weiche;
        // The contact that reported its section occupied when it was
        // erased; 0: none.
        qint16 besetztKontakt = 0;
    };
    QList<Verlassene> m_verlassen;
    // Addresses whose last command was dropped after a stop, with its output,
    // and the inputs that reported occupied after it was held.
    QHash<qint16, bool> m_verworfen;
    QHash<qint16, QList<qint16>> m_verworfenBelegt;
    // The output the layout held, for sure, on an address when the present
    // stop held the first command to it (NichtGesendet).
    QHash<qint16, bool> m_vorDemHalt;
    // The same when the first of the commands still on their way to an
    // address went to the driver, as the reports of the earlier ones update
    // it: what the layout holds should the rest be taken back.
    QHash<qint16, bool> m_vorDemBefehl;
    // Addresses whose last command never reached the layout
    // (ZuletztNichtGesendet).
    QSet<qint16> m_nichtGesendet;
    // Why the address is still held (halten) or locked by a turnout that
    // left it; "" when by none any more.
    QString VerlassenGrund(qint16 adresse, bool halten) const;
    QString VerlassenGrund(const Verlassene& v, bool halten) const;

    QPointer<clsSenden> m_parent;
    std::unique_ptr<colWeichenadressen> m_adressen;
    // The addresses a route was entered on to wait for (FSWartet) that may
    // still have waiting routes: all the blink check looks at.
    QSet<QString> m_blinkAdressen;
    bool m_sendeMontoring = false;
    bool m_keyboardVisible = false;
    qint16 m_keyboardNummer = 1;
    clsKeyboardAnzeige* m_keyboard = nullptr;
    QPointer<QObject> m_keyboardObjekt;
    clsSendemonitorAnzeige* m_monitor = nullptr;
    QPointer<QObject> m_monitorObjekt;
    clsSendeliste* m_sendeliste = nullptr;
};
