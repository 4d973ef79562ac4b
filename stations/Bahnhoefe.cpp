/*
 * Adds a plain station pointer by wrapping it in the QPointer the base list stores.
 */
#include "stations/Bahnhoefe.h"

clsBahnhof* Bahnhoefe::Add(const QString& key, clsBahnhof* bahnhof)
{
    return colVerweise<clsBahnhof>::Add(QPointer<clsBahnhof>(bahnhof), key);
}
