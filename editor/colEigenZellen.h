#pragma once

#include "app/colSammlung.h"
#include "editor/clsEigenZelle.h"

class clsEigenBox;

// The cells of the property grid, in the order they were added.
class colEigenZellen : public colSammlung<clsEigenZelle>
{
public:
    explicit colEigenZellen(clsEigenBox* box) : m_box(box) {}

    // Adds a cell under the group named, or, without one, under the heading
    // added last. index 1 or more puts it before that position, 0 at the
    // end. A key the list holds already is refused (nullptr); cells without
    // a key are always added. Removing a key that is not there does nothing.
    clsEigenZelle* Add(int index, const QString& key, const QString& caption, const QVariant& wert,
                       int vorlage = clsEigenZelle::Eingabe, const QString& gruppe = QString(),
                       const QString& tooltip = QString());

private:
    clsEigenBox* m_box = nullptr;
};
