#pragma once

// The sample project of the simulated layout (beispiele/simulatoranlage)
// in a test: its files copied into a folder and opened, its boxes and
// trains found by their names, and the command-station simulator's layout
// built from its diagrams with the trains on it; what "Blockinfos" says of
// a box. Only for test programs linked with the simulator's layout
// (zentralenanlage).

#include "app/clsKelmEdit.h"
#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "tools/zentrale/clsSimAnlage.h"
#include "tools/zentrale/clsSimAnlagenbau.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZuege.h"
#include "trains/ui/frmZugBox.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStringList>

#include <memory>

namespace Beispielprojekt {

inline const QStringList Dateien{QStringLiteral("anlage.rpx"), QStringLiteral("bahnhof.rgx"),
                                 QStringLiteral("strecke.rgx"), QStringLiteral("loks.rlx"),
                                 QStringLiteral("zuege.rzx")};

// The boxes of the sample project: name, diagram (and its number), first
// cell. Every box runs to the right.
struct Zelle
{
    const char* name;
    const char* bild;
    int nummer;
    int x;
    int y;
};
inline constexpr Zelle Boxen[] = {{"E1", "Bahnhof", 1, 2, 1}, {"E2", "Bahnhof", 1, 2, 0}, {"H1", "Bahnhof", 1, 12, 1},
                                  {"H2", "Bahnhof", 1, 12, 0}, {"B1", "Strecke", 2, 3, 1}, {"B2", "Strecke", 2, 3, 0},
                                  {"R1", "Strecke", 2, 9, 1}};

// The project's files copied from the repository into the folder; those
// that could not be.
inline QStringList Kopieren(const QString& ordner)
{
    QStringList fehlend;
    for (const QString& datei : Dateien)
        if (!QFile::copy(QStringLiteral(RALVENTO_QUELLORDNER "/beispiele/simulatoranlage/") + datei,
                         QDir(ordner).filePath(datei)))
            fehlend << datei;
    return fehlend;
}

// The project in the folder opened in place of the one open, its diagrams
// shown; what could not be loaded.
inline QStringList Oeffnen(clsKelmEdit* a, const QString& ordner)
{
    a->Schliessen();
    a->Laden(QDir(ordner).filePath(QStringLiteral("anlage.rpx")));
    for (clsGleisbild* gb : *a->Gleisbilder())
        if (gb->Key() != QStringLiteral("System"))
            gb->Anzeigen();
    return a->Ladefehler();
}

inline clsGleisbild* Bild(clsKelmEdit* a, const QString& caption)
{
    for (clsGleisbild* gb : *a->Gleisbilder())
        if (gb->Caption() == caption)
            return gb;
    return nullptr;
}
// A box by its name in the table; none when the name is not there.
inline const Zelle* Boxzelle(const QString& name)
{
    for (const Zelle& c : Boxen)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}
inline clsZugbox* Box(clsKelmEdit* a, const QString& name)
{
    const Zelle* c = Boxzelle(name);
    clsGleisbild* gb = c ? Bild(a, QString::fromUtf8(c->bild)) : nullptr;
    clsElemente* e = gb ? gb->Elemente()->Item(colElemente::Schluessel(qint16(c->x), qint16(c->y))) : nullptr;
    return e ? e->ZugBox() : nullptr;
}
// The name of a box of the table, or "".
inline QString Name(clsKelmEdit* a, const clsZugbox* box)
{
    for (const Zelle& c : Boxen)
        if (box && Box(a, QString::fromUtf8(c.name)) == box)
            return QString::fromUtf8(c.name);
    return QString();
}
inline clsZug* Zug(clsKelmEdit* a, const QString& nummer)
{
    for (clsZug* zug : *a->Zugverwaltung()->Zuege())
        if (zug->Zugnummer() == nummer)
            return zug;
    return nullptr;
}

// The simulator's layout of the open project, its turnouts where the
// diagrams show them.
inline std::unique_ptr<clsSimAnlage> Anlage(clsKelmEdit* a)
{
    std::unique_ptr<clsSimAnlage> anlage = clsSimAnlagenbau::Anlage(a);
    const QHash<int, int> lagen = clsSimAnlagenbau::Gleisbildlagen(a);
    for (auto it = lagen.cbegin(); it != lagen.cend(); ++it)
        anlage->setLage(it.key(), it.value());
    return anlage;
}
// The status line of "Blockinfos" for a box, as the dialog shows it.
inline QString Blockinfostatus(clsZugbox* box)
{
    frmZugBox dialog;
    clsElemente* e = box->PClass();
    dialog.setGleisbild(e->ParentGBild());
    dialog.setElement(e);
    return dialog.findChild<QLabel*>(QStringLiteral("lblStatus"))->text();
}

// A train of that length (in cells) put on the layout in a box of the
// table, running to the right, its head in the box's last cell; why not.
inline QString ZugSetzen(clsSimAnlage& anlage, const Zelle& box, int lok, double laenge)
{
    return anlage.ZugSetzen(lok, box.nummer, box.x + 2, box.y, 1, laenge);
}

}
