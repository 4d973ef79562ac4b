/*
 * Creates fresh route steps under a composed key, which the base list uses to replace a duplicate
 * at the end.
 */
#include "interlocking/colFsSchritte.h"

#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"

colFsSchritte::colFsSchritte() : colSammlung<clsFsSchritt>(DoppelterSchluessel::AmEndeErsetzen) {}

clsFsSchritt* colFsSchritte::Add(clsElemente* element, clsGleisbild* gleisbild, const QString& suffix)
{
    // A null pointer adds nothing to the key: diagram "G1", element "E5" and no suffix give
    // "G1E5".
    const QString key = (gleisbild ? gleisbild->Key() : QString()) + (element ? element->Key() : QString()) + suffix;
    auto schritt = std::make_unique<clsFsSchritt>();
    schritt->setKey(key);
    schritt->setElement(element);
    schritt->setGBild(gleisbild);
    return colSammlung<clsFsSchritt>::Add(std::move(schritt), key);
}
