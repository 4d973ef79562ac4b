#pragma once

#include "app/colSammlung.h"
#include "editor/clsEigenGruppe.h"

// The group headings of the property grid, in the order they were added.
class colEigenGruppen : public colSammlung<clsEigenGruppe>
{
public:
    // Adds a heading. A key the list holds already is refused (nullptr), and
    // the heading added last stays the one new cells go under.
    clsEigenGruppe* Add(const QString& key, const QString& caption, bool expanded = true,
                        const QString& tooltip = QString());
    // Key of the heading added last; "" when there is none.
    QString Letzte() const { return m_letzte; }
    void Clear();

private:
    QString m_letzte;
};
