#include "editor/clsEigenEdit.h"

clsEigenEdit::clsEigenEdit(QObject* parent) : QObject(parent) {}

clsEigenEdit::~clsEigenEdit() = default;

void clsEigenEdit::ShowForm(bool wert)
{
    m_sichtbar = true;
}

void clsEigenEdit::HideForm()
{
    m_sichtbar = false;
}
