#include "editor/clsUndoFunktionen.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "diagram/clsGleisbild.h"
#include "editor/clsPastCopy.h"
#include "editor/colUndoSteps.h"

clsUndoFunktionen::clsUndoFunktionen(QObject* parent) : QObject(parent) {}

clsUndoFunktionen::~clsUndoFunktionen()
{
    // Steps first, while the stacks they might look at still exist.
    if (m_redo)
        m_redo->Clear();
    if (m_undo)
        m_undo->Clear();
}

colUndoSteps* clsUndoFunktionen::UndoSteps()
{
    if (!m_undo)
        setUndoSteps(std::make_unique<colUndoSteps>());
    return m_undo.get();
}

void clsUndoFunktionen::setUndoSteps(std::unique_ptr<colUndoSteps> steps)
{
    m_undo = std::move(steps);
    if (m_undo)
        m_undo->BeimHinzufuegen = [this] { Melden(); };
    Melden();
}

colUndoSteps* clsUndoFunktionen::RedoSteps()
{
    if (!m_redo)
        setRedoSteps(std::make_unique<colUndoSteps>());
    return m_redo.get();
}

void clsUndoFunktionen::setRedoSteps(std::unique_ptr<colUndoSteps> steps)
{
    m_redo = std::move(steps);
    if (m_redo)
        m_redo->BeimHinzufuegen = [this] { Melden(); };
    Melden();
}

void clsUndoFunktionen::Melden()
{
    Q_EMIT Geaendert();
}

void clsUndoFunktionen::RedoClear()
{
    const int anzahl = RedoSteps()->Count();
    for (int i = 0; i < anzahl; ++i)
        m_redo->Remove(1);
    // Every new operation comes here once its step is filled in: the
    // listeners see the step with its name.
    Melden();
}

void clsUndoFunktionen::Leeren()
{
    const bool etwas = (m_undo && m_undo->Count() > 0) || (m_redo && m_redo->Count() > 0);
    if (m_redo)
        m_redo->Clear();
    if (m_undo)
        m_undo->Clear();
    if (etwas)
        Melden();
}

void clsUndoFunktionen::GleisbildEntfernt(clsGleisbild* gleisbild)
{
    bool etwas = false;
    for (colUndoSteps* stapel : {m_undo.get(), m_redo.get()}) {
        if (!stapel)
            continue;
        for (int i = stapel->Count(); i >= 1; --i) {
            const clsUndoStep* schritt = stapel->Item(i);
            if (!schritt->Gleisbild() || schritt->Gleisbild() == gleisbild) {
                stapel->Remove(i);
                etwas = true;
            }
        }
    }
    if (etwas)
        Melden();
}

void clsUndoFunktionen::Undo()
{
    Ausfuehren(true);
}

void clsUndoFunktionen::Redo()
{
    Ausfuehren(false);
}

void clsUndoFunktionen::Ausfuehren(bool rueckgaengig)
{
    colUndoSteps* von = rueckgaengig ? UndoSteps() : RedoSteps();
    colUndoSteps* nach = rueckgaengig ? RedoSteps() : UndoSteps();
    clsUndoStep* schritt = von->Item(1);
    if (!schritt)
        return;
    clsGleisbild* gb = schritt->Gleisbild();
    clsKelmEdit* anwendung = modVantrel::Anwendung();

    if (gb && schritt->Feld()) {
        // The block puts its cells back and files its inverse itself.
        if (clsPastCopy* ablage = anwendung ? anwendung->PastCopy() : nullptr)
            ablage->Undo(schritt, rueckgaengig ? 0 : 1);
    } else if (gb) {
        // The elements the step holds go back to their cells; what stands
        // there now goes into the inverse step.
        clsUndoStep* gegen = nach->Add(gb);
        gegen->setx(schritt->x());
        gegen->sety(schritt->y());
        gegen->setEigenschaft(schritt->Eigenschaft());
        gegen->setzielX(schritt->zielX());
        gegen->setzielY(schritt->zielY());
        gegen->setFeld(schritt->Feld());
        schritt->Umkehren(gegen);
        gb->ZellenZeichnen(gegen->Zellen());
    }

    // The step, holding nothing now, leaves its stack.
    von->Remove(von->Position(schritt));
    Melden();
}
