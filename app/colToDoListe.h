#pragma once

#include "app/clsToDo.h"
#include "app/colSammlung.h"

// The open tasks, keyed by task key.
class colToDoListe : public colSammlung<clsToDo>
{
public:
    using colSammlung<clsToDo>::Add;
    // Creates a task under the key and appends it.
    clsToDo* Add(const QString& key);
};
