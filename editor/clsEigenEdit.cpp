#include "editor/clsEigenEdit.h"

#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"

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

void clsEigenEdit::Eintragen(clsGleisbild* gleisbild, clsElemente* element)
{
    m_gleisbild = gleisbild;
    m_element = element;
}

void clsEigenEdit::Secundaer(clsGleisbild* gleisbild, clsElemente* element)
{
    // Level links are paired in the property window, which is not part of
    // the program yet.
}

clsGleisbild* clsEigenEdit::Gleisbild() const
{
    return m_gleisbild.data();
}

clsElemente* clsEigenEdit::Element() const
{
    return m_element.data();
}
