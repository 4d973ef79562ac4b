/*
 * Keeps the element grid of a track diagram and works out which cells belong together when a
 * symbol spans several of them. One table of symbol numbers serves both directions: placing and
 * Abdeckung step from a cell to its companions, while Symbolzellen first steps back to the main
 * cell and then forward again. Each way into the grid has a complete element first, removes one
 * standing under the same key and then hands the new one to the base collection. Herausnehmen and
 * Einsetzen are a pair that carries an element out and back, with its registrations dropped and
 * made again.
 */
#include "diagram/colElemente.h"

#include "app/clsDialoge.h"

namespace {
// One step from a symbol number to the number that belongs beside it, at the offset dx, dy. The
// code below relies on three properties of the table: a number occurs at most once as haupt, at
// most once as zelle, and zelle is larger than haupt, so chains of companions cannot run in a
// circle.
struct Begleiter
{
    qint16 haupt;
    qint16 zelle;
    qint16 dx;
    qint16 dy;
};

// Companion cells of the multi-cell symbols. Box and station companions
// follow by recursion (124 gives 125, whose own placing gives 126).
constexpr Begleiter Begleitzellen[] = {
    {16, 17, 1, 0},   {20, 21, 1, 0},   {112, 113, 1, 0}, {116, 117, 1, 0}, {120, 121, 1, 0},
    {124, 125, 1, 0}, {125, 126, 1, 0}, {18, 22, 0, 1},   {19, 23, 0, 1},   {104, 108, 0, 1},
    {105, 109, 0, 1}, {106, 110, 0, 1}, {114, 118, 0, 1}, {118, 122, 0, 1}, {332, 333, 1, 0},
    {333, 334, 1, 0},
};

// A new element of a symbol for a cell, with the records its type brings.
std::unique_ptr<clsElemente> NeuesElement(const QString& key, qint16 typ, qint16 x, qint16 y, clsGleisbild* gleisbild,
                                          bool bahnhofEintragen)
{
    auto neu = std::make_unique<clsElemente>();
    neu->setParentGBild(gleisbild);
    neu->setKey(key);
    // Add passes true for bahnhofEintragen and Ablegen false; otherwise both build their elements
    // alike.
    neu->setTyp(typ, bahnhofEintragen);
    neu->setx(x);
    neu->sety(y);
    return neu;
}
}

QString colElemente::Schluessel(int x, int y)
{
    // Cells within 0..999, the usual case, are written digit by digit.
    if (x >= 0 && y >= 0 && x <= 999 && y <= 999) {
        // Fixed places keep the key unambiguous without a separator: x 12 and y 345 give E012345.
        const char16_t zeichen[7] = {u'E',
                                     char16_t(u'0' + x / 100),
                                     char16_t(u'0' + x / 10 % 10),
                                     char16_t(u'0' + x % 10),
                                     char16_t(u'0' + y / 100),
                                     char16_t(u'0' + y / 10 % 10),
                                     char16_t(u'0' + y % 10)};
        // The length is given because the array has no terminating zero; the constructor copies
        // the characters, so the local array may go.
        return QString(reinterpret_cast<const QChar*>(zeichen), 7);
    }
    // Three places are a minimum here, so x 1000 and y 5 give E1000005.
    return QStringLiteral("E%1%2").arg(x, 3, 10, QLatin1Char('0')).arg(y, 3, 10, QLatin1Char('0'));
}

QList<std::pair<QPoint, qint16>> colElemente::Abdeckung(qint16 typ, int x, int y)
{
    // The list is also the work queue: cells appended below are visited by the same loop. 124 at
    // 5, 7 gives 125 at 6, 7, which in turn gives 126 at 7, 7.
    QList<std::pair<QPoint, qint16>> zellen{{QPoint(x, y), typ}};
    // Companions of companions follow, as placing them does.
    for (int i = 0; i < zellen.size(); ++i) {
        // A copy, not a reference, because append may move the list's storage.
        const auto [zelle, nummer] = zellen.at(i);
        for (const Begleiter& b : Begleitzellen) {
            if (b.haupt == nummer)
                zellen.append({zelle + QPoint(b.dx, b.dy), b.zelle});
        }
    }
    return zellen;
}

QList<QPoint> colElemente::Symbolzellen(int x, int y, const std::function<int(int, int)>& typAn, bool* ganz)
{
    QList<QPoint> zellen;
    int typ = typAn(x, y);
    // ganz starts as true for an occupied cell and is only ever cleared further down.
    if (ganz)
        *ganz = typ >= 0;
    if (typ < 0)
        return zellen;
    // Back to the main cell, as far as the cells before stand there.
    bool vorn = true;
    // Each round goes back one step. From 126 at 7, 7 it reaches 125 at 6, 7 and then 124 at 5, 7,
    // where no table row has 124 as a companion and the loop ends.
    while (vorn) {
        vorn = false;
        for (const Begleiter& b : Begleitzellen) {
            if (b.zelle != typ)
                continue;
            // If the expected number is not there, the walk stops and the cell reached so far
            // serves as the start, with the symbol marked as incomplete.
            if (typAn(x - b.dx, y - b.dy) == b.haupt) {
                x -= b.dx;
                y -= b.dy;
                typ = b.haupt;
                vorn = true;
            } else if (ganz) {
                *ganz = false;
            }
            // A companion number has one row only, so the rest of the table need not be searched;
            // x, y and typ may have changed by now.
            break;
        }
    }
    // Then every companion that stands where it belongs.
    zellen.append(QPoint(x, y));
    // As in Abdeckung the list grows while it is read, but a companion is added only if the grid
    // really holds its number there. A gap therefore ends that branch.
    for (int i = 0; i < zellen.size(); ++i) {
        const QPoint zelle = zellen.at(i);
        const int nummer = typAn(zelle.x(), zelle.y());
        for (const Begleiter& b : Begleitzellen) {
            if (b.haupt != nummer)
                continue;
            const QPoint weiter = zelle + QPoint(b.dx, b.dy);
            if (typAn(weiter.x(), weiter.y()) == b.zelle)
                zellen.append(weiter);
            else if (ganz)
                *ganz = false;
        }
    }
    return zellen;
}

QList<QPoint> colElemente::Symbolzellen(int x, int y, bool* ganz) const
{
    return Symbolzellen(
        x, y,
        [this](int zx, int zy) {
            // Stepping back from column or row 0 asks for -1; such a cell counts as empty and no
            // key is built for it.
            const clsElemente* e = zx >= 0 && zy >= 0 ? Item(Schluessel(zx, zy)) : nullptr;
            return e ? int(e->Typ()) : -1;
        },
        ganz);
}

clsElemente* colElemente::Add(QString& key, qint16 typ, qint16 x, qint16 y, clsGleisbild* gleisbild,
                              const QString& version, bool begleiter)
{
    // Without a key the element could not be found again, so nothing is built or replaced.
    if (key.isEmpty()) {
        clsDialoge::Dienst().Meldung(QStringLiteral("Fehler in colElemente.Add"), clsDialoge::NurOk,
                                     clsDialoge::Kritisch);
        return nullptr;
    }
    auto neu = NeuesElement(key, typ, x, y, gleisbild, true);

    // The element standing in the cell goes; it unregisters what it held.
    if (Exists(key))
        Remove(key);
    clsElemente* element = colSammlung<clsElemente>::Add(std::move(neu), key);

    for (const Begleiter& b : Begleitzellen) {
        // The match is on the number just placed, so a symbol without a row in the table adds
        // nothing more.
        if (!begleiter || b.haupt != typ)
            continue;
        const qint16 bx = qint16(x + b.dx);
        const qint16 by = qint16(y + b.dy);
        QString bkey = Schluessel(bx, by);
        // begleiter keeps its default true, which lets 125 place 126 in turn. Whatever stands in
        // the companion's cell is replaced, and the result is dropped because the caller gets the
        // first cell's element.
        Add(bkey, b.zelle, bx, by, gleisbild, QString());
    }
    return element;
}

std::unique_ptr<clsElemente> colElemente::Herausnehmen(const QString& key, int* position)
{
    const int platz = Position(key);
    if (position)
        *position = platz;
    // The addresses are left while the element is still in the grid; Austragen follows once it has
    // been taken out.
    if (clsElemente* drin = Item(platz))
        drin->AdressenVerlassen();
    std::unique_ptr<clsElemente> element = Take(platz);
    // The track changed: what a section reaches is worked out anew.
    clsElemente::GleisGeaendert();
    if (element)
        element->Austragen();
    return element;
}

clsElemente* colElemente::Einsetzen(std::unique_ptr<clsElemente> element, int position)
{
    if (!element || element->Key().isEmpty())
        return nullptr;
    // The key is copied first because the element is moved away in the call that also needs the
    // key.
    const QString key = element->Key();
    if (Exists(key))
        Remove(key);
    // position counts the grid after an element under the same key has gone, since Remove runs
    // before this.
    clsElemente* eingesetzt = colSammlung<clsElemente>::Add(std::move(element), key, position);
    clsElemente::GleisGeaendert();
    // Registration comes last, when the element is back in the grid and the reset has been made.
    eingesetzt->Eintragen();
    return eingesetzt;
}

clsElemente* colElemente::Ablegen(const QString& key, qint16 typ, qint16 x, qint16 y, clsGleisbild* gleisbild)
{
    if (key.isEmpty())
        return nullptr;
    // Unlike Add, this goes through no companion table: each cell of a stored block has to be laid
    // down by its own call.
    auto neu = NeuesElement(key, typ, x, y, gleisbild, false);
    if (Exists(key))
        Remove(key);
    return colSammlung<clsElemente>::Add(std::move(neu), key);
}

clsElemente* colElemente::Add(QString& key, clsDateiLeser& datei, clsGleisbild* gleisbild, const QString& version,
                              bool* ganz, bool* ersetzt)
{
    if (ersetzt)
        *ersetzt = false;
    auto neu = std::make_unique<clsElemente>();
    neu->setParentGBild(gleisbild);
    const clsElemente::Ladeergebnis ergebnis = neu->Laden(datei, version);
    // Set before the early returns, so the caller learns of an incomplete group even when no
    // element comes back.
    if (ganz)
        *ganz = ergebnis == clsElemente::Ladeergebnis::Ganz;
    if (ergebnis == clsElemente::Ladeergebnis::Keins)
        return nullptr;
    // The key is handed out before the check below, so a refused element can still be told from a
    // group that gave none.
    key = neu->Key();
    // An element the writer would skip stays out of the grid.
    if (!clsElemente::Schreibbar(key))
        return nullptr;
    // When a file holds the same key twice, the later group wins.
    if (Exists(key)) {
        Remove(key);
        if (ersetzt)
            *ersetzt = true;
    }
    return colSammlung<clsElemente>::Add(std::move(neu), key);
}
