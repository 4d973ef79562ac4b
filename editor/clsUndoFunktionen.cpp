#include "editor/clsUndoFunktionen.h"

clsUndoFunktionen::clsUndoFunktionen(QObject* parent) : QObject(parent) {}

clsUndoFunktionen::~clsUndoFunktionen() = default;
