#include "interlocking/colFsSchritte.h"

clsFsSchritt* colFsSchritte::Add(clsGleisbild* gleisbild, clsElemente* element)
{
    auto schritt = std::make_unique<clsFsSchritt>();
    schritt->setGBild(gleisbild);
    schritt->setElement(element);
    return colSammlung<clsFsSchritt>::Add(std::move(schritt));
}
