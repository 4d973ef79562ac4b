/*
 * Adds property cells, refusing a duplicate key before a cell is built.
 */
#include "editor/colEigenZellen.h"

#include "editor/clsEigenBox.h"
#include "editor/colEigenGruppen.h"

clsEigenZelle* colEigenZellen::Add(int index, const QString& key, const QString& caption, const QVariant& wert,
                                   int vorlage, const QString& gruppe, const QString& tooltip)
{
    if (Exists(key))
        return nullptr;
    // A named group wins; without a box there is no last heading, so the group stays empty.
    const QString unter = !gruppe.isEmpty() || !m_box ? gruppe : m_box->Groups()->Letzte();
    return colSammlung<clsEigenZelle>::Add(
        std::make_unique<clsEigenZelle>(m_box, key, caption, wert, vorlage, unter, tooltip), key, index);
}
