#pragma once

#include "locos/clsLok.h"

#include <QPointer>
#include <QString>

// One place in a train's locomotive list: the locomotive of the roster that
// stands there, and its key. A place whose locomotive is not loaded (or has
// left the roster) keeps the key, so the train file names it as before and
// the locomotive takes its place again once it is loaded.
class clsZugLok
{
public:
    clsZugLok(clsLok* lok, const QString& key) : m_lok(lok), m_key(key) {}

    clsLok* Lok() const { return m_lok.data(); }
    void setLok(clsLok* lok)
    {
        m_lok = lok;
        if (lok)
            m_key = lok->Key();
    }
    // The locomotive's key; while none stands here, the key kept.
    QString Key() const { return m_lok ? m_lok->Key() : m_key; }

private:
    QPointer<clsLok> m_lok;
    QString m_key;
};
