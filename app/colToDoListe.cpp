/*
 * Creates a task that carries its own list key and appends it.
 */
#include "app/colToDoListe.h"

clsToDo* colToDoListe::Add(const QString& key)
{
    auto aufgabe = std::make_unique<clsToDo>();
    aufgabe->setKey(key);
    return Add(std::move(aufgabe), key);
}
