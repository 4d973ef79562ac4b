#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class clsTreiberMeldungen;

// Finds the driver libraries (Qt plugins) and creates driver objects by their
// class identity. Libraries are looked for beside the program, in
// ../lib/ralvento beside it, in the build tree's bin folder and in the
// installation folders. A library once loaded stays loaded.
class clsTreiberLader
{
public:
    // Folders searched, in order.
    static QStringList Suchordner();

    // A new driver object (owned by the caller), or nullptr with a German
    // message in fehler.
    static QObject* Erzeugen(const QString& klasse, QString* fehler = nullptr);

    // The same, typed with the class interface of drivers/common (for example
    // Intellibox). Every library carries its own copy of the class interfaces,
    // so the type is checked by class name; use this instead of qobject_cast
    // on driver objects.
    template <class T>
    static T* Erzeugen(const QString& klasse, QString* fehler = nullptr)
    {
        QObject* objekt = Erzeugen(klasse, fehler);
        if (!objekt)
            return nullptr;
        if (!objekt->inherits(T::staticMetaObject.className())) {
            if (fehler)
                *fehler = Falscher(klasse, QString::fromLatin1(T::staticMetaObject.className()));
            delete objekt;
            return nullptr;
        }
        return static_cast<T*>(objekt);
    }

    // Message service handed to every library loaded now or later (not owned).
    static void setMeldungen(clsTreiberMeldungen* dienst);

    // The clock the libraries loaded now or later pace their turnout
    // commands by, in whole seconds (empty: the system clock). For runs on
    // a clock of their own, such as tests on the frozen program clock.
    static void setUhr(std::function<qint64()> uhr);

    // Turnout steps by hand for the libraries loaded now or later (see
    // clsTreiberFabrik::setWeichentaktVonHand), and one such step. Weichentakt
    // does nothing unless the steps are by hand.
    static void setWeichentaktVonHand(bool vonHand);
    static void Weichentakt();

    // File of the library that serves a class identity, or "".
    static QString Bibliothek(const QString& klasse);

private:
    static QString Falscher(const QString& klasse, const QString& erwartet);
};
