#pragma once

#include "app/modAufwand.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <charconv>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

// A key of a short ASCII prefix and a whole number ("A12", "RAN7"), made in
// one piece.
template <std::size_t N>
inline QString NummernSchluessel(const char (&vorsatz)[N], qint32 nummer)
{
    static_assert(N <= 8, "a short prefix");
    char puffer[24];
    std::memcpy(puffer, vorsatz, N - 1);
    const auto r = std::to_chars(puffer + (N - 1), puffer + sizeof puffer, nummer);
    return QString::fromLatin1(puffer, qsizetype(r.ptr - puffer));
}

// What Add does with a key that is already present.
enum class DoppelterSchluessel {
    Ablehnen,      // the new object is dropped, Add gives nullptr
    AltenBehalten, // the new object is dropped, Add gives the stored one
    Ersetzen,      // the new object takes the old one's place
    AmEndeErsetzen // the old one is removed, the new one appended at the end
};

// Keyed list in insertion order, the shape of every list of the program:
// Add, Item by key or by position counted from 1, Count, Remove, and range-for
// in insertion order. Keys compare without regard to case; an empty key adds an
// entry that is reached by position only. Lookups of a missing key or position
// give nullptr. A handler that may change the list walks Schluessel() or
// Schnappschuss() instead of the list itself.
//
// Halter decides ownership: std::unique_ptr<T> owns (colSammlung), QPointer<T>
// only refers (colVerweise).
//
// Every entry a list looks at, moves or copies counts one step of the
// program's diagnostic work count (modAufwand): a lookup by the index one,
// a search from the front each entry compared, an insertion or removal each
// entry moved, a walk each entry passed.
template <class T, class Halter>
class colBasis
{
    struct Eintrag
    {
        QString key;
        Halter objekt;
    };

    static T* Roh(const std::unique_ptr<T>& p) { return p.get(); }
    static T* Roh(const QPointer<T>& p) { return p.data(); }
    static T* Roh(T* p) { return p; }

public:
    explicit colBasis(DoppelterSchluessel regel = DoppelterSchluessel::Ablehnen) : m_regel(regel) {}
    virtual ~colBasis() = default;
    colBasis(const colBasis&) = delete;
    colBasis& operator=(const colBasis&) = delete;

    DoppelterSchluessel Regel() const { return m_regel; }
    void setRegel(DoppelterSchluessel regel) { m_regel = regel; }

    // Adds an object under a key (empty: no key). vor >= 1 inserts before
    // that position. Returns the stored object (see DoppelterSchluessel).
    T* Add(Halter objekt, const QString& key = QString(), int vor = 0)
    {
        T* roh = Roh(objekt);
        if (!roh)
            return nullptr;
        QString k;
        if (!key.isEmpty()) {
            k = Normal(key);
            if (Eintrag* alt = Finden(k)) {
                switch (m_regel) {
                case DoppelterSchluessel::Ablehnen:
                    return nullptr;
                case DoppelterSchluessel::AltenBehalten:
                    return Roh(alt->objekt);
                case DoppelterSchluessel::Ersetzen: {
                    Halter weg = std::move(alt->objekt);
                    alt->objekt = std::move(objekt);
                    alt->key = key;
                    ++m_stand;
                    return roh;
                }
                case DoppelterSchluessel::AmEndeErsetzen:
                    Remove(key);
                    vor = 0;
                    break;
                }
            }
        }
        auto eintrag = std::make_unique<Eintrag>(Eintrag{key, std::move(objekt)});
        if (!key.isEmpty() && m_mitIndex)
            m_index.insert(k, eintrag.get());
        if (vor >= 1 && vor <= Count()) {
            modAufwand::Schritte(quint64(Count() - vor + 2));
            m_liste.insert(m_liste.begin() + (vor - 1), std::move(eintrag));
        } else {
            modAufwand::Schritt();
            m_liste.push_back(std::move(eintrag));
        }
        ++m_stand;
        if (!m_mitIndex && Count() > OhneIndex)
            IndexAufbauen();
        return roh;
    }

    T* Item(const QString& key) const
    {
        if (key.isEmpty())
            return nullptr;
        Eintrag* e = Finden(Normal(key));
        return e ? Roh(e->objekt) : nullptr;
    }
    T* Item(const char* key) const { return Item(QString::fromUtf8(key)); }
    // Position counted from 1.
    T* Item(int position) const
    {
        if (position < 1 || position > Count())
            return nullptr;
        return Roh(m_liste[size_t(position - 1)]->objekt);
    }

    // Makes room for anzahl entries in all (a list about to be read from a
    // file that names its length).
    void Reservieren(int anzahl)
    {
        if (anzahl <= Count())
            return;
        m_liste.reserve(size_t(anzahl));
        if (anzahl > OhneIndex) {
            IndexAufbauen();
            m_index.reserve(anzahl);
        }
    }

    // Counts every change of the list (an entry added, replaced or taken
    // out): what was built from it still holds while it stays the same.
    quint64 Stand() const { return m_stand; }

    bool Exists(const QString& key) const { return !key.isEmpty() && Finden(Normal(key)); }
    int Count() const { return int(m_liste.size()); }
    bool isEmpty() const { return m_liste.empty(); }

    // Key of the entry at a position, "" for none.
    QString Key(int position) const
    {
        if (position < 1 || position > Count())
            return QString();
        return m_liste[size_t(position - 1)]->key;
    }
    // Position of an object (from 1), 0 when not stored.
    int Position(const T* objekt) const
    {
        for (size_t i = 0; i < m_liste.size(); ++i) {
            if (Roh(m_liste[i]->objekt) == objekt) {
                modAufwand::Schritte(quint64(i) + 1);
                return int(i) + 1;
            }
        }
        modAufwand::Schritte(quint64(m_liste.size()) + 1);
        return 0;
    }
    int Position(const QString& key) const
    {
        const T* o = Item(key);
        return o ? Position(o) : 0;
    }

    bool Remove(const QString& key) { return Nehmen(Position(key)) != nullptr; }
    bool Remove(const char* key) { return Remove(QString::fromUtf8(key)); }
    bool Remove(int position) { return Nehmen(position) != nullptr; }

    // Takes an entry out of the list and hands its holder to the caller.
    Halter Take(int position)
    {
        auto e = Nehmen(position);
        return e ? std::move(e->objekt) : Halter();
    }
    Halter Take(const QString& key) { return Take(Position(key)); }

    void Clear()
    {
        // Destroy outside the list, so a destructor that looks at the list
        // finds it consistent.
        std::vector<std::unique_ptr<Eintrag>> weg;
        modAufwand::Schritte(quint64(m_liste.size()) + 1);
        weg.swap(m_liste);
        m_index = QHash<QString, Eintrag*>();
        m_mitIndex = false;
        ++m_stand;
        weg.clear();
    }

    QStringList Schluessel() const
    {
        QStringList keys;
        modAufwand::Schritte(quint64(Count()) + 1);
        keys.reserve(Count());
        for (const auto& e : m_liste)
            keys << e->key;
        return keys;
    }

    QList<T*> Objekte() const
    {
        QList<T*> liste;
        modAufwand::Schritte(quint64(Count()) + 1);
        liste.reserve(Count());
        for (const auto& e : m_liste)
            liste << Roh(e->objekt);
        return liste;
    }

    // Safe walk for lists of QObjects: entries removed meanwhile read as null.
    QList<QPointer<T>> Schnappschuss() const
        requires std::is_base_of_v<QObject, T>
    {
        QList<QPointer<T>> liste;
        modAufwand::Schritte(quint64(Count()) + 1);
        liste.reserve(Count());
        for (const auto& e : m_liste)
            liste << QPointer<T>(Roh(e->objekt));
        return liste;
    }

    class iterator
    {
    public:
        using base = typename std::vector<std::unique_ptr<Eintrag>>::const_iterator;
        explicit iterator(base it) : m_it(it) {}
        T* operator*() const { return Roh((*m_it)->objekt); }
        iterator& operator++()
        {
            modAufwand::Schritt();
            ++m_it;
            return *this;
        }
        bool operator!=(const iterator& o) const { return m_it != o.m_it; }
        bool operator==(const iterator& o) const { return m_it == o.m_it; }

    private:
        base m_it;
    };
    iterator begin() const { return iterator(m_liste.cbegin()); }
    iterator end() const { return iterator(m_liste.cend()); }

private:
    // The key as the index holds it, folded to one case: case-folded, then
    // a-z as A-Z. Plain ASCII is done here without the general folding; a
    // key without small letters is taken as it is, so the index shares the
    // text of the usual keys ("E012003", "GB1") instead of holding a copy.
    static QString Normal(const QString& key)
    {
        const QChar* z = key.constData();
        const qsizetype n = key.size();
        bool klein = false;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = z[i].unicode();
            if (c >= 0x80)
                return GrossAscii(key.toCaseFolded());
            klein = klein || (c >= u'a' && c <= u'z');
        }
        return klein ? GrossAscii(key) : key;
    }
    // a-z as A-Z; folded text has no other capitals, so equal keys stay
    // equal and different ones different.
    static QString GrossAscii(const QString& text)
    {
        QString gross = text;
        for (QChar& c : gross) {
            const char16_t u = c.unicode();
            if (u >= u'a' && u <= u'z')
                c = QChar(char16_t(u - (u'a' - u'A')));
        }
        return gross;
    }

    std::unique_ptr<Eintrag> Nehmen(int position)
    {
        if (position < 1 || position > Count())
            return nullptr;
        auto it = m_liste.begin() + (position - 1);
        std::unique_ptr<Eintrag> e = std::move(*it);
        modAufwand::Schritte(quint64(Count() - position) + 1);
        m_liste.erase(it);
        ++m_stand;
        if (!e->key.isEmpty() && m_mitIndex)
            m_index.remove(Normal(e->key));
        return e;
    }

    // A short list is searched from the front; a longer one keeps an index
    // of its keys (a hash table takes more room than a few entries).
    static constexpr int OhneIndex = 16;
    Eintrag* Finden(const QString& normal) const
    {
        if (m_mitIndex) {
            modAufwand::Schritt();
            auto it = m_index.constFind(normal);
            return it == m_index.constEnd() ? nullptr : it.value();
        }
        quint64 verglichen = 1;
        for (const auto& e : m_liste) {
            ++verglichen;
            if (!e->key.isEmpty() && GleichNormal(e->key, normal)) {
                modAufwand::Schritte(verglichen);
                return e.get();
            }
        }
        modAufwand::Schritte(verglichen);
        return nullptr;
    }
    // Normal(key) == normal, for a plain ASCII key without making its
    // folded text.
    static bool GleichNormal(const QString& key, const QString& normal)
    {
        const QChar* a = key.constData();
        const qsizetype n = key.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (a[i].unicode() >= 0x80)
                return Normal(key) == normal;
        }
        if (n != normal.size())
            return false;
        const QChar* b = normal.constData();
        for (qsizetype i = 0; i < n; ++i) {
            char16_t c = a[i].unicode();
            if (c >= u'a' && c <= u'z')
                c = char16_t(c - (u'a' - u'A'));
            if (c != b[i].unicode())
                return false;
        }
        return true;
    }
    void IndexAufbauen()
    {
        if (m_mitIndex)
            return;
        m_mitIndex = true;
        modAufwand::Schritte(quint64(Count()));
        m_index.reserve(Count());
        for (const auto& e : m_liste) {
            if (!e->key.isEmpty())
                m_index.insert(Normal(e->key), e.get());
        }
    }

    std::vector<std::unique_ptr<Eintrag>> m_liste;
    QHash<QString, Eintrag*> m_index;
    bool m_mitIndex = false;
    quint64 m_stand = 0;
    DoppelterSchluessel m_regel;
};

// A list that owns its members.
template <class T>
using colSammlung = colBasis<T, std::unique_ptr<T>>;

// A list of QObjects owned elsewhere; members that are destroyed read as null.
template <class T>
using colVerweise = colBasis<T, QPointer<T>>;
