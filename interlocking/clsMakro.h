#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class clsDateiLeser;
class clsDateiSchreiber;
class colMSchritte;

// A route macro: a named list of turnouts with a wanted position each. Run,
// it gives the turnouts these positions as their target positions, which the
// next route search follows; the turnouts are switched when that route is
// set. Stored macros are kept by the macro manager and its file; the way
// searches of the route engine build temporary ones.
class clsMakro : public QObject
{
    Q_OBJECT

public:
    explicit clsMakro(QObject* parent = nullptr);
    ~clsMakro() override;

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // The steps, created on first read; a set replaces them.
    colMSchritte* MSchritte();
    void setMSchritte(std::unique_ptr<colMSchritte> schritte);
    QString Namen() const { return m_namen; }
    void setNamen(const QString& namen) { m_namen = namen; }
    QString Beschreibung() const { return m_beschreibung; }
    void setBeschreibung(const QString& text) { m_beschreibung = text; }

    // Runs the macro. First every diagram step's turnout is checked: one
    // locked by a route, or held in an overlap or as flank protection and
    // wanted the other way, stops the macro (false) before anything
    // changes, unless the step is a protecting turnout, which is then left
    // out. Then each turnout that no route holds gets the step's position
    // as its target position (a three-way turnout both drives: straight,
    // the first or the second branch); no command is sent for them. An
    // address-only step is switched at once, unless the address drives a
    // turnout a route holds. Steps whose diagram or element is not there
    // are passed over.
    bool Ausfuehren();
    // The check of Ausfuehren alone: whether no turnout that a route holds
    // keeps the macro from being carried out now. Changes nothing.
    bool Ausfuehrbar() const;

    // The macro record and the records of its steps (those that know their
    // diagram).
    void Speichern(clsDateiSchreiber& datei) const;
    // Reads the macro record and its steps from a file of that version.
    // False when a record was not read whole; the lines of steps dropped
    // because the macro held their key already go to doppelt.
    bool Laden(clsDateiLeser& datei, const QString& version, QList<int>* doppelt = nullptr);

private:
    QString m_key;
    std::unique_ptr<colMSchritte> m_schritte;
    QString m_namen;
    QString m_beschreibung;
};
