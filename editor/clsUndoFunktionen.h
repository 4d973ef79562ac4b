#pragma once

#include <QObject>

// Undo and redo of diagram edits.
class clsUndoFunktionen : public QObject
{
    Q_OBJECT

public:
    explicit clsUndoFunktionen(QObject* parent = nullptr);
    ~clsUndoFunktionen() override;
};
