#pragma once

#include <QObject>

#include <memory>

class colUndoSteps;

// Undo and redo of diagram edits.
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
    // Empties the redo stack (every new operation does).
    void RedoClear();
    // Undoes the top step of the undo stack, or redoes the top step of the
    // redo stack (the editing of diagrams fills them in; nothing happens yet).
    virtual void Undo();
    virtual void Redo();

private:
    std::unique_ptr<colUndoSteps> m_undo;
    std::unique_ptr<colUndoSteps> m_redo;
};
