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

private:
    std::unique_ptr<colUndoSteps> m_undo;
    std::unique_ptr<colUndoSteps> m_redo;
};
