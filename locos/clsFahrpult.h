#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class clsFahrpultAnzeige;
class clsLok;
class colFahrpulte;

// The throttle of one locomotive: it makes, fills and closes the throttle
// window, keeps the time of the last user action on it, and keeps the
// pictures and tooltips of the keys F1 to F4 in step with the locomotive's
// function states. The throttle set (colFahrpulte) holds it under the
// locomotive's key.
class clsFahrpult : public QObject
{
    Q_OBJECT

public:
    // The pictures of the function keys.
    enum Tastenbild {
        BildAus = 15000,               // red square, OFF
        BildAn = 15001,                // green square, ON
        BildFahrwerk = 15002,          // red lamp dome with rays
        BildScheinwerferHinten = 15003, // lamp at the left, beam to the right
        BildScheinwerferVorn = 15004,  // lamp at the right, beam to the left
        BildGlocke = 15005,
        BildPfeife = 15006,
        BildRauch = 15007,
        BildSchlusslicht = 15008,
        BildHorn = 15009,
        BildInnenlicht = 15010,
        BildSchlusslichtVorn = 15020,  // tail lamps, arrow to the left
        BildSchlusslichtHinten = 15021 // tail lamps, arrow to the right
    };

    explicit clsFahrpult(QObject* parent = nullptr);
    // A throttle that still has its window closes it.
    ~clsFahrpult() override;

    // The locomotive's key; also the throttle's key in the set.
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // Time of the last user action; invalid (the earliest of all) until the
    // first one.
    QDateTime LetzterZugriff() const { return m_letzterZugriff; }
    void setLetzterZugriff(const QDateTime& zeit) { m_letzterZugriff = zeit; }
    // The open window, or nullptr.
    clsFahrpultAnzeige* FahrPult() const;
    void setFahrPult(clsFahrpultAnzeige* fenster);
    // The locomotive driven. When it goes, the throttle closes.
    clsLok* Lok() const { return m_lok; }
    void setLok(clsLok* lok);

    // Makes, fills and shows a new window for the locomotive; nothing
    // without a window maker.
    void ShowFahrpult();
    // Closes the window and takes the throttle out of its set, which lets
    // it go once the present call has ended. Safe to run again (the
    // window's unload does).
    void HideFahrpult();
    // Brings the window to the front.
    void ZOrder();

    // The picture of a function key for a function-type number: a type
    // with a picture of its own shows it in both states, 0 always OFF, -1
    // always ON, any other number ON or OFF by its state.
    static int Funktionsbild(qint16 typ, bool an);

    // The maker of the windows; the main window installs it. Without it no
    // window opens.
    using FensterFabrik = std::function<clsFahrpultAnzeige*()>;
    static void setFensterFabrik(FensterFabrik fabrik);
    static bool FensterMoeglich();

    // The set the throttle stands in (colFahrpulte keeps it).
    colFahrpulte* Satz() const { return m_satz; }
    void setSatz(colFahrpulte* satz) { m_satz = satz; }

private:
    // Picture and tooltip of key k (1 .. 4) from the locomotive's label
    // and state.
    void FunktionstasteAnzeigen(int k);
    void LokWeg();

    QString m_key;
    QDateTime m_letzterZugriff;
    clsFahrpultAnzeige* m_fenster = nullptr;
    QPointer<QObject> m_fensterObjekt;
    QPointer<clsLok> m_lok;
    QList<QMetaObject::Connection> m_lokVerbindungen;
    colFahrpulte* m_satz = nullptr;
};
