/*
 * Turns mouse, key and drop positions of a diagram window into grid cells and passes them on by
 * the application's present mode. A press stores its cell, and the release compares itself with
 * that cell to tell a click from a drag. Modes above 10 serve start and target picking, train
 * drops and typed characters, while mode 8 serves the station editor. Picks and drops go through
 * BoxAnfang, which leads from a covered cell to the first cell of its box.
 */
#include "diagram/clsGleisbildEingabe.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "interlocking/clsHandeingabe.h"
#include "interlocking/clsStartZielZuodnung.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZuege.h"

namespace {
qint16 Modus()
{
    // Without an application the mode is 0, which fails both the test for 8 and the tests for
    // above 10.
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung ? anwendung->Modus() : 0;
}
}

clsGleisbild* clsGleisbildEingabe::ParentClass() const
{
    return m_parent.data();
}

void clsGleisbildEingabe::setParentClass(clsGleisbild* gleisbild)
{
    m_parent = gleisbild;
}

qint16 clsGleisbildEingabe::Zelle(int pixel)
{
    // Until a cell size is set, 21 pixels count. With 21, pixel 45 gives cell 2; division goes
    // toward zero, so -5 gives cell 0.
    const int groesse = modVantrel::RasterX > 0 ? modVantrel::RasterX : 21;
    return qint16(pixel / groesse);
}

void clsGleisbildEingabe::MouseDown(qint16 button, qint16 shift, int x, int y)
{
    if (!m_parent)
        return;
    const qint16 zx = Zelle(x), zy = Zelle(y);
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (anwendung && anwendung->PaintMode() == 2 && button == 1)
        m_parent->MausStart(zx, zy);
    m_x = zx;
    m_y = zy;
}

clsElemente* clsGleisbildEingabe::MouseMove(qint16 button, qint16 shift, int x, int y)
{
    if (!m_parent)
        return nullptr;
    const qint16 zx = Zelle(x), zy = Zelle(y);
    m_parent->MausInBewegung(zx, zy);
    const qint16 modus = Modus();
    if (button != 1 || !(modus == 8 || modus > 10))
        return nullptr;
    clsElemente* anfang = BoxAnfang(zx, zy);
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anfang || !anwendung)
        return nullptr;
    // The start field is set even when the element has no train box; the box decides only whether
    // a drag begins.
    if (modus != 8) {
        if (anwendung->StartZielZuodnung())
            anwendung->StartZielZuodnung()->setStartFeld(anfang);
        return anfang->ZugBox() ? anfang : nullptr;
    }
    if (anwendung->Bahnhofsverwaltung())
        anwendung->Bahnhofsverwaltung()->setNewBoxDD(anfang);
    return anfang;
}

void clsGleisbildEingabe::MouseUp(qint16 button, qint16 shift, int x, int y)
{
    if (!m_parent)
        return;
    const qint16 zx = Zelle(x), zy = Zelle(y);
    // The marking may end in a handler that drops the diagram: hold it.
    QPointer<clsGleisbild> gb = m_parent;
    if (gb->BeimMarkiern())
        gb->MausIstFertig(zx, zy);
    // Marking and click do not exclude each other: a marking begun and ended in one cell is
    // finished first and then also counts as a click.
    if (gb && zx == m_x && zy == m_y)
        gb->Click(zx, zy, shift, button);
}

void clsGleisbildEingabe::KeyPress(qint16 keyAscii)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!m_parent || !anwendung || anwendung->Modus() <= 10 || !anwendung->Handeingabe())
        return;
    anwendung->Handeingabe()->KeyEreignisse(keyAscii);
}

void clsGleisbildEingabe::BoxAbgelegt(int x, int y)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    // Modus() is 0 without an application, so past the mode test anwendung is not null. The order
    // of the tests matters here.
    if (!m_parent || Modus() <= 10 || !anwendung->StartZielZuodnung())
        return;
    if (clsElemente* anfang = BoxAnfang(Zelle(x), Zelle(y)))
        anwendung->StartZielZuodnung()->setZielFeld(anfang);
}

void clsGleisbildEingabe::ZugAbgelegt(int x, int y, const QString& zugKey)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!m_parent || Modus() <= 10 || !anwendung->Zugverwaltung() || zugKey.isEmpty())
        return;
    clsElemente* anfang = BoxAnfang(Zelle(x), Zelle(y));
    clsZugbox* box = anfang ? anfang->ZugBox() : nullptr;
    clsZug* zug = anwendung->Zugverwaltung()->Zuege()->Item(zugKey);
    // A train that stands in a box already is not moved, and a box that
    // holds a train takes no other: the train there would be left pointing
    // at a box that no longer holds it.
    if (box && zug && !zug->ZugBox() && !box->Zug())
        box->setZug(zug);
}

clsElemente* clsGleisbildEingabe::BoxAnfang(qint16 x, qint16 y) const
{
    if (!m_parent)
        return nullptr;
    colElemente* elemente = m_parent->Elemente();
    const clsElemente* zelle = elemente->Item(colElemente::Schluessel(x, y));
    if (!zelle)
        return nullptr;
    // Types 118 and 122 lie one and two cells below the first cell 114; 125 and 126 lie one and
    // two to the right of 124. A 122 at (5, 7) thus leads to (5, 5).
    switch (zelle->Typ()) {
    case 114:
    case 124:
        break;
    case 118:
        y -= 1;
        break;
    case 122:
        y -= 2;
        break;
    case 125:
        x -= 1;
        break;
    case 126:
        x -= 2;
        break;
    default:
        return nullptr;
    }
    return elemente->Item(colElemente::Schluessel(x, y));
}
