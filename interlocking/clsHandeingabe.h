#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class clsElemente;
class clsGleisbild;
class clsHandeingabeAnzeige;

// Typed route commands and their small window "Steuerung": a command of
// the form start signal, point, target signal (by the signals' names) sets
// the route between the two signals.
class clsHandeingabe : public QObject
{
    Q_OBJECT

public:
    explicit clsHandeingabe(QObject* parent = nullptr);
    ~clsHandeingabe() override;

    // Whether the window for typed commands is shown; setting opens or
    // closes it (its place and the flag go to the settings).
    bool Visible() const { return m_sichtbar; }
    void setVisible(bool sichtbar);

    // A key typed on a diagram or in the contact monitor in an operating
    // mode: while the window is shown the character, upper-cased, is added
    // to its command line (Enter too, as a character), and the command
    // line takes the focus.
    virtual void KeyEreignisse(qint16 keyAscii);
    // A key typed in the command line itself, before the line takes it:
    // Enter runs the line's command and is swallowed (0 back); a comma
    // becomes a point, a to z and ä, ö, ü become capitals; any other
    // character left empties the last command shown. Gives the key the
    // line takes.
    qint16 Taste(qint16 keyAscii);
    // The command line's text; the window reports each change.
    QString Befehlszeile() const { return m_befehlszeile; }
    void BefehlszeileGeaendert(const QString& text) { m_befehlszeile = text; }
    // The last command run (VQ) and its status (ST).
    QString Vorgang() const { return m_vorgang; }
    QString Status() const { return m_status; }

    // Runs one command: finds the two signals by name in all diagrams,
    // prepares the way between them and requests the route; the status
    // tells how it went.
    void Suchen(const QString& befehl);

    // The window, none while hidden or without a maker. A window closed by
    // its frame counts as hidden.
    clsHandeingabeAnzeige* Fenster() const;
    void FensterGeschlossen(clsHandeingabeAnzeige* fenster);

    using FensterFabrik = std::function<clsHandeingabeAnzeige*(clsHandeingabe*)>;
    static void setFensterFabrik(FensterFabrik fabrik);

private:
    void StatusZeigen(const QString& text);
    void LageMerken();
    // The element with a signal of that name: within a diagram the first,
    // of all diagrams the last that holds one.
    static clsElemente* SignalSuchen(const QString& namen);

    bool m_sichtbar = false;
    QString m_befehlszeile;
    QString m_vorgang;
    QString m_status;
    clsHandeingabeAnzeige* m_fenster = nullptr;
    QPointer<QObject> m_fensterObjekt;
};
