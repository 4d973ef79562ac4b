#pragma once

#include <QString>

// Class identities of the driver classes. The program asks the plugin loader
// for a driver object by one of these.
namespace clsTreiberKlassen {
// Pellora: Intellibox driver with its connection form.
inline QString Intellibox() { return QStringLiteral("{8C62B3CD-ED75-11D4-8B24-000000000000}"); }
// Tesmora: Märklin interface driver.
inline QString clsMaerklin() { return QStringLiteral("{C9C641A4-CA85-11D4-8AD4-0020182DDF07}"); }
// Tesmora: Intellibox driver class.
inline QString clsIntellibox() { return QStringLiteral("{C9C641A0-CA85-11D4-8AD4-0020182DDF07}"); }
}
