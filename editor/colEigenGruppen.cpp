/*
 * Refuses a duplicate heading and remembers the key of the last accepted one, which
 * colEigenZellen::Add falls back on; Clear must forget both list and key.
 */
#include "editor/colEigenGruppen.h"

clsEigenGruppe* colEigenGruppen::Add(const QString& key, const QString& caption, bool expanded,
                                     const QString& tooltip)
{
    if (Exists(key))
        return nullptr;
    clsEigenGruppe* gruppe =
        colSammlung<clsEigenGruppe>::Add(std::make_unique<clsEigenGruppe>(key, caption, expanded, tooltip), key);
    if (gruppe)
        m_letzte = key;
    return gruppe;
}

void colEigenGruppen::Clear()
{
    colSammlung<clsEigenGruppe>::Clear();
    m_letzte.clear();
}
