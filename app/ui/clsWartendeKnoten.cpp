/*
 * Holds waiting nodes in a hash by key and, for each parent, a list of its children in the order
 * of adding. Every added node gets a new number, and a list entry counts only while the node under
 * its key still has that number; a removed node can therefore leave its entry behind. A parent has
 * a list only as long as it has living children, which is what HatKinder() relies on.
 */
#include "app/ui/clsWartendeKnoten.h"

#include <algorithm>

// The pointer holds only until the next insertion or removal. Changing eltern through it would not
// move the node to the other parent's list.
clsWartendeKnoten::Knoten* clsWartendeKnoten::Item(const QString& key)
{
    auto it = m_knoten.find(key);
    return it == m_knoten.end() ? nullptr : &it->knoten;
}

const clsWartendeKnoten::Knoten* clsWartendeKnoten::Item(const QString& key) const
{
    auto it = m_knoten.constFind(key);
    return it == m_knoten.constEnd() ? nullptr : &it->knoten;
}

bool clsWartendeKnoten::Lebt(const QPair<QString, quint64>& eintrag) const
{
    auto it = m_knoten.constFind(eintrag.first);
    return it != m_knoten.constEnd() && it->nummer == eintrag.second;
}

void clsWartendeKnoten::Hinzu(const QString& key, const Knoten& knoten)
{
    // A key that is already waiting keeps its node and its place; the new data is dropped.
    if (key.isEmpty() || m_knoten.contains(key))
        return;
    const quint64 nummer = ++m_zaehler;
    m_knoten.insert(key, {knoten, nummer});
    Kinderliste& liste = m_kinder[knoten.eltern];
    liste.eintraege.append({key, nummer});
    ++liste.lebend;
}

void clsWartendeKnoten::Entfernen(const QString& key)
{
    auto it = m_knoten.find(key);
    if (it == m_knoten.end())
        return;
    // Copied because the iterator is gone after the erase. The parent's list is looked up only
    // after KinderEntfernen(), which changes m_kinder too.
    const QString eltern = it->knoten.eltern;
    m_knoten.erase(it);
    KinderEntfernen(key);
    auto liste = m_kinder.find(eltern);
    if (liste == m_kinder.end())
        return;
    if (--liste->lebend <= 0) {
        // Lists of up to 32 entries are not swept. With 33 entries, 16 living ones trigger the
        // sweep (32 < 33), 17 do not (34).
        m_kinder.erase(liste);
    } else if (liste->eintraege.size() > 32 && liste->lebend * 2 < liste->eintraege.size()) {
        liste->eintraege.removeIf([this](const QPair<QString, quint64>& e) { return !Lebt(e); });
    }
}

void clsWartendeKnoten::KinderEntfernen(const QString& eltern)
{
    // Taken out of the hash first, so the recursion can change m_kinder without touching the list
    // being walked.
    const Kinderliste liste = m_kinder.take(eltern);
    for (const auto& eintrag : liste.eintraege) {
        if (!Lebt(eintrag))
            continue;
        m_knoten.remove(eintrag.first);
        KinderEntfernen(eintrag.first);
    }
}

bool clsWartendeKnoten::HatKinder(const QString& eltern) const
{
    return m_kinder.contains(eltern);
}

bool clsWartendeKnoten::Vor(const QString& a, const QString& b)
{
    // Compares by character code, not by language rules: "Z" comes before "a", and "Ä" after "z".
    return a.compare(b, Qt::CaseSensitive) < 0;
}

QStringList clsWartendeKnoten::Kinder(const QString& eltern, bool sortiert) const
{
    QList<QPair<QString, QString>> kinder; // text, key
    auto liste = m_kinder.constFind(eltern);
    if (liste != m_kinder.constEnd()) {
        kinder.reserve(liste->lebend);
        for (const auto& eintrag : liste->eintraege) {
            auto it = m_knoten.constFind(eintrag.first);
            if (it != m_knoten.constEnd() && it->nummer == eintrag.second)
                kinder.append({it->knoten.text, eintrag.first});
        }
    }
    if (sortiert) {
        std::stable_sort(kinder.begin(), kinder.end(),
                         [](const QPair<QString, QString>& a, const QPair<QString, QString>& b) {
                             return Vor(a.first, b.first);
                         });
    }
    QStringList keys;
    keys.reserve(kinder.size());
    for (const auto& kind : std::as_const(kinder))
        keys << kind.second;
    return keys;
}

QList<QPair<QString, clsWartendeKnoten::Knoten>> clsWartendeKnoten::Nehmen(const QString& eltern)
{
    QList<QPair<QString, Knoten>> kinder;
    const Kinderliste liste = m_kinder.take(eltern);
    kinder.reserve(liste.lebend);
    for (const auto& eintrag : liste.eintraege) {
        auto it = m_knoten.find(eintrag.first);
        if (it == m_knoten.end() || it->nummer != eintrag.second)
            continue;
        kinder.append({eintrag.first, it->knoten});
        m_knoten.erase(it);
    }
    return kinder;
}
