#pragma once

#include <QObject>
#include <QString>

// The train throttle: drives the locomotives of the active train together.
class clsZugsteuerung : public QObject
{
    Q_OBJECT

public:
    explicit clsZugsteuerung(QObject* parent = nullptr);
    ~clsZugsteuerung() override;

    // Makes the train with that key the active train of the throttle; an
    // empty key takes the first train of the list.
    virtual void Zugeintragen(const QString& zugKey);
    // Key of the active train, "" while there is none.
    QString AktiverZug() const { return m_aktiverZug; }

private:
    QString m_aktiverZug;
};
