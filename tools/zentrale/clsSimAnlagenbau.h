#pragma once

#include "tools/zentrale/clsSimAnlage.h"

#include <QHash>
#include <QString>

#include <memory>

class clsKelmEdit;

// Builds the layout of the command-station simulator (clsSimAnlage) from a
// project as the program's own readers load it: every cell of every track
// diagram with its symbol, its turnout drives, main signal addresses, s88
// contact and level link, and every locomotive of the roster with its speed
// table and momentum. It reads the diagrams' drawing only, nothing the
// route engine keeps.
class clsSimAnlagenbau
{
public:
    // The layout of the project loaded in anwendung.
    static std::unique_ptr<clsSimAnlage> Anlage(clsKelmEdit* anwendung);
    // The drive addresses of the turnouts and the position the diagrams
    // show for each, on the wire (1 green, 0 red).
    static QHash<int, int> Gleisbildlagen(clsKelmEdit* anwendung);
    // The project in a file, loaded into a root of its own (nothing runs
    // in it); none with the reason in fehler.
    static std::unique_ptr<clsSimAnlage> AusDatei(const QString& pfad, QString* fehler);
};
