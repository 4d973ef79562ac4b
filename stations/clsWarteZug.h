#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class clsBahnhof;
class clsBFZug;
class clsZug;
class clsZugbox;

// A train waiting in a station for the dependencies of its rule.
class clsWarteZug : public QObject
{
    Q_OBJECT

public:
    explicit clsWarteZug(QObject* parent = nullptr) : QObject(parent) {}

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // The rule the train waits under. It is followed by its key in its
    // station: a rule edited and stored anew under that key is the same
    // rule; none once the rule is deleted.
    clsBFZug* BfZug() const;
    void setBfZug(clsBFZug* regel);
    QString RegelKey() const { return m_regelKey; }
    // The box the train waits in.
    clsZugbox* ZugBox() const;
    void setZugBox(clsZugbox* box);
    // The train that waits: the entry is over when its box no longer
    // holds it.
    clsZug* Zug() const;
    void setZug(clsZug* zug);

private:
    QString m_key;
    QPointer<clsBFZug> m_bfZug;
    QString m_regelKey;
    QPointer<clsBahnhof> m_bahnhof;
    QPointer<clsZugbox> m_zugBox;
    QPointer<clsZug> m_zug;
};
