#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class clsLok;
class clsZug;
class clsZugverwaltung;

// The train throttle: drives the locomotives of the active train together.
// Its window is not part of the program yet; the active train and the
// commands are.
class clsZugsteuerung : public QObject
{
    Q_OBJECT

public:
    explicit clsZugsteuerung(QObject* parent = nullptr);
    ~clsZugsteuerung() override;

    // The train manager that owns the throttle.
    void setParentClass(clsZugverwaltung* verwaltung) { m_pClass = verwaltung; }

    // Makes the train with that key the active train of the throttle; an
    // empty key takes the first train of the list. A key that names no
    // train leaves none active.
    virtual void Zugeintragen(const QString& zugKey);
    // The key last made active ("" at the start).
    QString Zugkey() const { return m_zugkey; }
    // The active train and its leading locomotive, or none.
    clsZug* AktiverZug() const;
    clsLok* Lok() const;

    // A command for every locomotive of the active train, in train order:
    // "Speed" sets the target step to the value (each locomotive keeps to
    // its own limits), "Funktion" switches the main function of all of them
    // to the opposite of the leading locomotive's state before the command,
    // "Nothalt" stops them at once, "Umschalten" lets them brake and turn.
    // Any other text, capitals differing too, does nothing.
    void ZugSteuern(const QString& befehl, qint16 wert);
    // The locomotive throttle of the active train's locomotive at that
    // position (1 the leading locomotive).
    void LokfahrpultZeigen(qint16 position);

private:
    QPointer<clsZugverwaltung> m_pClass;
    QPointer<clsZug> m_aktiverZug;
    QPointer<clsLok> m_lok;
    QString m_zugkey;
};
