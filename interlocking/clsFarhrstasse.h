#pragma once

#include <QObject>
#include <QString>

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

    // Enters the route on the diagrams again. The mode switch passes
    // (true, true) for the editing modes and direct switching and
    // (false, true) for operation; with the first flag false the route also
    // sets up the direction of its release contacts.
    virtual void Eintragen(bool ersterSchalter, bool zweiterSchalter);

private:
    QString m_key;
};
