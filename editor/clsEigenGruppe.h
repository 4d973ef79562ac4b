#pragma once

#include <QString>

// A group heading of the property grid. The cells added after it are shown
// under it. A group without a caption shows its key as the heading.
class clsEigenGruppe
{
public:
    clsEigenGruppe(const QString& key, const QString& caption, bool expanded, const QString& tooltip)
        : m_key(key), m_caption(caption), m_tooltip(tooltip), m_expanded(expanded)
    {
    }

    QString Key() const { return m_key; }
    QString Caption() const { return m_caption; }
    QString Tooltip() const { return m_tooltip; }
    bool Expanded() const { return m_expanded; }
    // The heading the grid shows.
    QString Ueberschrift() const { return m_caption.isEmpty() ? m_key : m_caption; }

private:
    QString m_key;
    QString m_caption;
    QString m_tooltip;
    bool m_expanded = true;
};
