/*
 * Holds tasks under running keys and signals when one comes or goes. A direction change is stored
 * and announced by its key, a tick stamps the task with a time shortly ahead, and the later check
 * drops tasks whose time has passed. Unticking before that check clears the time, so the task
 * stays.
 */
#include "app/clsAufgaben.h"

#include "app/clsUhr.h"
#include "trains/clsZug.h"

clsAufgaben::clsAufgaben(QObject* parent) : QObject(parent) {}

clsAufgaben::~clsAufgaben() = default;

colToDoListe* clsAufgaben::ToDoListe()
{
    if (!m_liste)
        m_liste = std::make_unique<colToDoListe>();
    return m_liste.get();
}

void clsAufgaben::setToDoListe(std::unique_ptr<colToDoListe> liste)
{
    m_liste = std::move(liste);
}

void clsAufgaben::AddZug(clsZug* zug, bool richtungswechsel)
{
    // Counts calls without a direction change too, so the keys of the rows can skip, as from E1 to
    // E3.
    ++m_zaehler;
    const QString key = QStringLiteral("E%1").arg(m_zaehler);
    if (!richtungswechsel)
        return;
    clsToDo* aufgabe = ToDoListe()->Add(key);
    if (!aufgabe)
        return;
    aufgabe->setZug(zug);
    aufgabe->setRichtungswechsel(true);
    Q_EMIT ZeileHinzu(key, (zug ? zug->Zugnummer() : QString()) + QStringLiteral(" Richtungswechsel"));
}

void clsAufgaben::ItemClick(const QString& key, bool angehakt)
{
    clsToDo* aufgabe = ToDoListe()->Item(key);
    if (!aufgabe)
        return;
    if (aufgabe->Richtungswechsel() && aufgabe->Zug())
        aufgabe->Zug()->setBereit(angehakt);
    aufgabe->setErledigt(angehakt);
    aufgabe->setUhrzeit(angehakt ? clsUhr::Jetzt().addSecs(5) : QDateTime());
}

void clsAufgaben::Aufgabenkontrolle()
{
    if (!m_liste)
        return;
    const QDateTime jetzt = clsUhr::Jetzt();
    // Runs from the last task down to 1, so that a removal does not shift the tasks still to be
    // checked.
    for (int i = m_liste->Count(); i >= 1; --i) {
        clsToDo* aufgabe = m_liste->Item(i);
        if (!aufgabe || !aufgabe->Uhrzeit().isValid() || !(aufgabe->Uhrzeit() < jetzt))
            continue;
        const QString key = aufgabe->Key();
        Q_EMIT ZeileEntfernen(key);
        m_liste->Remove(key);
    }
}
