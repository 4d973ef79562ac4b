#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The nodes of the project tree that are not made yet. A node added under
// a parent that has never been opened waits here with everything it is to
// show (text, image, bold, expanded, sorted children) until the parent
// opens; then the parent's waiting children are made in one go, in the
// order they were added, and sorted once. A waiting node can have waiting
// children of its own.
class clsWartendeKnoten
{
public:
    struct Knoten
    {
        QString eltern;
        QString text;
        QString bild;
        // Bold was set (false or true) and how; a node never set keeps the
        // tree's own font.
        bool fettGesetzt = false;
        bool fett = false;
        bool offen = false;
        bool sortiert = false;
    };

    bool Vorhanden(const QString& key) const { return m_knoten.contains(key); }
    Knoten* Item(const QString& key);
    const Knoten* Item(const QString& key) const;
    int Count() const { return int(m_knoten.size()); }

    // Adds a waiting node under eltern (made or waiting) as its last child.
    void Hinzu(const QString& key, const Knoten& knoten);
    // Removes a waiting node with all its waiting descendants.
    void Entfernen(const QString& key);
    // Removes every waiting child of eltern, with their descendants.
    void KinderEntfernen(const QString& eltern);

    bool HatKinder(const QString& eltern) const;
    // The keys of eltern's waiting children in the order the tree will show
    // them: as they were added, sorted by text (stably, as the tree sorts)
    // when sortiert.
    QStringList Kinder(const QString& eltern, bool sortiert) const;
    // Takes eltern's waiting children out, as they were added, with what
    // they are to show; their own waiting children stay.
    QList<QPair<QString, Knoten>> Nehmen(const QString& eltern);

    // The order a sorted parent gives its children's texts: the tree's.
    static bool Vor(const QString& a, const QString& b);

private:
    struct Eintrag
    {
        Knoten knoten;
        quint64 nummer = 0;
    };
    // A parent's children in the order they were added. An entry whose
    // node is gone (or came back later under a new number) is skipped;
    // such entries are swept out once they are the greater part.
    struct Kinderliste
    {
        QList<QPair<QString, quint64>> eintraege;
        qsizetype lebend = 0;
    };
    bool Lebt(const QPair<QString, quint64>& eintrag) const;

    QHash<QString, Eintrag> m_knoten;
    QHash<QString, Kinderliste> m_kinder;
    quint64 m_zaehler = 0;
};
