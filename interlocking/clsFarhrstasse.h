#pragma once

#include <QObject>
#include <QString>

#include <memory>

class clsElemente;
class colFsSchritte;

// One established route, kept in the route list under the key of its start
// signal.
class clsFarhrstasse : public QObject
{
    Q_OBJECT

public:
    explicit clsFarhrstasse(QObject* parent = nullptr);
    ~clsFarhrstasse() override;

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }

    // The steps of the route, created on first use.
    colFsSchritte* FsSchritte();

    // Enters the route on the diagrams again. The mode switch passes
    // (true, true) for the editing modes and direct switching and
    // (false, true) for operation; with the first flag false the route also
    // sets up the direction of its release contacts.
    //
    // (true, false) is the call of a diagram that is displayed in an
    // operating mode: it comes once per route and display, and only draws
    // the route again. Turnout and signal commands whose position is in
    // place already are not sent again, so a stopped train is not started.
    virtual void Eintragen(bool ersterSchalter, bool zweiterSchalter);

    // The switching address of the element, at which the route waits, has
    // just shown a position: the route compares it with the position it
    // wants and marks the turnout reached. The dispatcher calls it for every
    // route registered as waiting at the address.
    virtual void StellungsKontrolle(clsElemente* element);

private:
    QString m_key;
    std::unique_ptr<colFsSchritte> m_schritte;
};
