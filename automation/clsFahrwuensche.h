#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class clsAusfahrt;
class clsFahrwunschAnzeige;
class clsZugbox;
class colAusfahrten;

// The timed exits of train-number boxes, their retries on the central timer
// and their list window. (Entry requests wait at the boxes themselves.)
class clsFahrwuensche : public QObject
{
    Q_OBJECT

public:
    explicit clsFahrwuensche(QObject* parent = nullptr);
    ~clsFahrwuensche() override;

    // The pending timed exits of the boxes, created on first use.
    colAusfahrten* Ausfahrten();
    void setAusfahrten(std::unique_ptr<colAusfahrten> ausfahrten);

    // The retry step (phase 8 of the central timer, every 400 ms): every
    // timed exit that is due (its time strictly earlier than now) is tried
    // once. An exit of a box without a train is tried only while a route
    // into the box is set, else dropped; an exit of a train that is not
    // ready waits. An exit that succeeds is dropped; a failed one stays as
    // it is, for the next run. An exit dropped during the run (by a box or
    // the route engine) is skipped; one filed during the run waits for the
    // next. The list window is brought up to date afterwards.
    virtual void Fahrversuch();
    // Automatic operation ended: the travel requests of refused departures
    // end with it.
    void AbfahrtenBeenden();
    // Automatic operation (mode 12 or 13) ends: the travel requests of
    // refused departures end, no delayed departure starts a train any more,
    // and every train the program drives that runs on a set route stops at
    // the box the route leads into. Returns what the status bar says.
    QString AutomatikBeenden();
    // Automatic operation begins again: the routes let their trains run
    // where the way is clear, and every standing train is looked at again:
    // one with a route out set and cleared starts, one whose last departure
    // was refused tries again (a refusal gives the new reason and becomes a
    // travel request once more). Trains that dwell, wait in a station, are
    // parked or were never sent stay as they are.
    void AutomatikBeginnen();
    // A route out of a box was withdrawn while its train still stood there
    // (a mode change, a release, a connect): the box is looked at by the
    // next Stillstandskontrolle, with the running direction the train had
    // there (the release takes it from the box).
    void AusfahrtZurueckgenommen(clsZugbox* box, qint16 richtung);
    // The user released the route out by hand: the box is not looked at.
    void AusfahrtBleibtZurueck(clsZugbox* box);
    // Run after each retry step, in modes 12 and 13 while the program
    // drives the trains and the layout is connected and goes: a standing
    // train of the program whose route out was withdrawn (not by the
    // user's hand) tries its exit again (a refusal becomes a travel
    // request that says why), unless it has an exit pending or waits in
    // its station.
    void Stillstandskontrolle();

    // Whether the list window is shown; setting shows it afresh with every
    // timed exit, or closes it.
    bool VisibleFahrwuensche() const { return m_sichtbar; }
    virtual void setVisibleFahrwuensche(bool sichtbar);
    // A row for a timed exit, while the window is shown.
    void AddFahrwunsch(clsAusfahrt* ausfahrt);
    // Brings the shown window up to date: a row for every timed exit and
    // for every train waiting in a station, each with what it waits for.
    void Auffrischen();
    // Takes the row of a key out of the window, while it is shown.
    void RemoveFahrwunsch(const QString& key);
    // The shown window, or nullptr.
    clsFahrwunschAnzeige* Anzeige() const;
    // The window was closed by the user: the manager lets go of it (the
    // window disposes of itself) and the flag is cleared.
    void AnzeigeGeschlossen(clsFahrwunschAnzeige* anzeige);
    // Makes the list window (installed by the main window).
    using AnzeigeFabrik = std::function<std::unique_ptr<clsFahrwunschAnzeige>()>;
    static void setAnzeigeFabrik(AnzeigeFabrik fabrik);

private:
    // The rows the window is to show, by key.
    QList<QPair<QString, QStringList>> Zeilen() const;
    void AnzeigeSchliessen();
    void MenueHaken();

    bool m_sichtbar = false;
    std::unique_ptr<colAusfahrten> m_ausfahrten;
    // The boxes whose route out was withdrawn under a standing train, with
    // the train's running direction there.
    QList<QPair<QPointer<clsZugbox>, qint16>> m_zurueckgenommen;
    // The shown window; it disposes of itself when closed, and may go with
    // the main window that owns it.
    clsFahrwunschAnzeige* m_anzeige = nullptr;
    QPointer<QObject> m_anzeigeObjekt;
    bool m_anzeigeIstObjekt = false;
};
