#include "editor/clsUndoFunktionen.h"

#include "editor/colUndoSteps.h"

clsUndoFunktionen::clsUndoFunktionen(QObject* parent) : QObject(parent) {}

clsUndoFunktionen::~clsUndoFunktionen() = default;

colUndoSteps* clsUndoFunktionen::UndoSteps()
{
    if (!m_undo)
        m_undo = std::make_unique<colUndoSteps>();
    return m_undo.get();
}

void clsUndoFunktionen::setUndoSteps(std::unique_ptr<colUndoSteps> steps)
{
    m_undo = std::move(steps);
}

colUndoSteps* clsUndoFunktionen::RedoSteps()
{
    if (!m_redo)
        m_redo = std::make_unique<colUndoSteps>();
    return m_redo.get();
}

void clsUndoFunktionen::setRedoSteps(std::unique_ptr<colUndoSteps> steps)
{
    m_redo = std::move(steps);
}

void clsUndoFunktionen::RedoClear()
{
    const int anzahl = RedoSteps()->Count();
    for (int i = 0; i < anzahl; ++i)
        m_redo->Remove(1);
}

void clsUndoFunktionen::Undo()
{
    // Undoing comes with the diagram editing.
}

void clsUndoFunktionen::Redo()
{
    // Redoing comes with the diagram editing.
}
