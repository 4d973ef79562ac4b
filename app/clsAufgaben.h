#pragma once

#include "app/colToDoListe.h"

#include <QObject>

#include <memory>

class clsZug;

// The task list: jobs that wait for the operator's confirmation. The window
// shows one row per task and follows ZeileHinzu / ZeileEntfernen.
class clsAufgaben : public QObject
{
    Q_OBJECT

public:
    explicit clsAufgaben(QObject* parent = nullptr);
    ~clsAufgaben() override;

    // A task for the train; only a direction change makes a row.
    void AddZug(clsZug* zug, bool richtungswechsel);
    // The tick of a row changed.
    void ItemClick(const QString& key, bool angehakt);
    // Removes ticked tasks whose time has passed (central timer).
    virtual void Aufgabenkontrolle();

    colToDoListe* ToDoListe();
    void setToDoListe(std::unique_ptr<colToDoListe> liste);

Q_SIGNALS:
    void ZeileHinzu(const QString& key, const QString& text);
    void ZeileEntfernen(const QString& key);

private:
    qint32 m_zaehler = 0;
    std::unique_ptr<colToDoListe> m_liste;
};
