#pragma once

#include <QObject>

#include <memory>

class clsGleisbild;
class colUndoSteps;

// Undo and redo of diagram edits: two stacks of steps. Undoing a step puts
// its inverse on the other stack, so undo and redo can go back and forth.
class clsUndoFunktionen : public QObject
{
    Q_OBJECT

public:
    explicit clsUndoFunktionen(QObject* parent = nullptr);
    ~clsUndoFunktionen() override;

    // The undo and the redo stack, created on first use; item 1 is the top.
    colUndoSteps* UndoSteps();
    void setUndoSteps(std::unique_ptr<colUndoSteps> steps);
    colUndoSteps* RedoSteps();
    void setRedoSteps(std::unique_ptr<colUndoSteps> steps);
    // Empties the redo stack (every new operation does, after it filled in
    // its step) and tells the listeners.
    void RedoClear();
    // Empties both stacks (a project opened, started or closed).
    void Leeren();
    // Drops the steps of a diagram that leaves the project (and of one that
    // is gone already).
    void GleisbildEntfernt(clsGleisbild* gleisbild);

    // Takes back the top step of the undo stack, or makes the top step of
    // the redo stack again; the inverse step goes onto the other stack.
    // With an empty stack nothing happens.
    virtual void Undo();
    virtual void Redo();

Q_SIGNALS:
    // A stack changed: a step was put on or taken off.
    void Geaendert();

private:
    void Ausfuehren(bool rueckgaengig);
    void Melden();

    std::unique_ptr<colUndoSteps> m_undo;
    std::unique_ptr<colUndoSteps> m_redo;
};
