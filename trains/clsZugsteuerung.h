#pragma once

#include "trains/clsZugsteuerungAnzeige.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class clsLok;
class clsZug;
class clsZugverwaltung;

// The train throttle: drives the locomotives of the active train together
// and keeps the window "Zugsteuerung" (clsZugsteuerungAnzeige) with the list
// of all trains. Without an installed window maker it works without window.
class clsZugsteuerung : public QObject
{
    Q_OBJECT

public:
    using FensterFabrik = std::function<clsZugsteuerungAnzeige*()>;

    explicit clsZugsteuerung(QObject* parent = nullptr);
    ~clsZugsteuerung() override;

    // Installs the maker of the window; nullptr: none.
    static void setFensterFabrik(FensterFabrik fabrik);

    // The train manager that owns the throttle; its Zugliste keeps the
    // window's list current.
    void setParentClass(clsZugverwaltung* verwaltung);

    // Makes the train with that key the active train and opens the window
    // when it is closed (each opening fills the list anew). An empty key
    // takes the selected row (after opening the first one); without window
    // the first train. A key that names no train leaves none active.
    virtual void Zugeintragen(const QString& zugKey);
    // The trains were read anew or their locomotives replaced: the open
    // window's list is built anew, and the active train is taken again by
    // its key (when it is gone: the first row, without window none).
    void ListeNeu();
    // Stores the window's place, closes it and forgets it.
    void HideFahrpult();
    // The open window, or none.
    clsZugsteuerungAnzeige* Fenster() const;
    // The key last made active ("" at the start).
    QString Zugkey() const { return m_zugkey; }
    // The active train and its leading locomotive (the first loaded one),
    // or none.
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
    // place (1 the first).
    void LokfahrpultZeigen(qint16 position);

private:
    void FahrpultAufbauen();
    // A row for every train of the manager, in its order.
    void ZeilenAufbauen(clsZugsteuerungAnzeige* fenster);
    void ZugnummerAnzeigen();
    // Slots, chooser and leading locomotive of the active train.
    void LoksAnzeigen();
    void setAktiverZug(clsZug* zug);
    void setLok(clsLok* lok);
    void Zugliste(qint32 code, const QString& zugKey);
    static QStringList Loknummern(clsZug* zug);
    static QString Blockname(const clsZug* zug);

    QPointer<clsZugverwaltung> m_pClass;
    QPointer<clsZug> m_aktiverZug;
    QPointer<clsLok> m_lok;
    clsZugsteuerungAnzeige* m_form = nullptr;
    QPointer<QObject> m_formObjekt;
    QString m_zugkey;
    QMetaObject::Connection m_zugVerbindung;
    QMetaObject::Connection m_listeVerbindung;
    QList<QMetaObject::Connection> m_lokVerbindungen;
};
