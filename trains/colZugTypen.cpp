#include "trains/colZugTypen.h"

#include "app/clsDateiLeser.h"

const QString colZugTypen::Laden = QStringLiteral("LOAD");

namespace {
// A letter of an upper-cased short code; a missing one counts as a blank.
QChar ZugTypZeichen(const QString& text, int stelle)
{
    return stelle < text.size() ? text.at(stelle) : QLatin1Char(' ');
}
}

clsZugTyp* colZugTypen::Add(const QString& kuerzel, const QString& klasse)
{
    auto typ = std::make_unique<clsZugTyp>();
    typ->setKuerzel(kuerzel);
    typ->setKey(QStringLiteral("Z") + kuerzel);
    typ->setKlasse(klasse);
    return Einfuegen(std::move(typ));
}

clsZugTyp* colZugTypen::Add(const QString& kuerzel, clsDateiLeser& datei, int* platz, bool neueSchicht)
{
    if (kuerzel != Laden)
        return nullptr;
    const int zeile = datei.Zeile();
    auto typ = std::make_unique<clsZugTyp>();
    if (!typ->Laden(datei, neueSchicht))
        return nullptr;
    const QString gelesen = typ->Key();
    // The types of one file may keep the file's order: the short-code order
    // looks only at the first three letters of the first type with the same
    // first letter, so sorting again could turn types round (RB1, RB10,
    // RB11). The reader tells where the type before it went, so no type is
    // looked for.
    int stelle = 0;
    clsZugTyp* neu = Einfuegen(std::move(typ), platz ? *platz : 0, &stelle);
    if (platz)
        *platz = stelle + 1;
    // Trains, decisions and rules name a type by its key: a new key is told.
    if (neu->Key() != gelesen)
        datei.Vermerken(zeile, QStringLiteral("Eine Zuggattung mit dem Schlüssel %1 ist schon vorhanden; die "
                                              "Zuggattung \"%2\" erhält den Schlüssel %3.")
                                   .arg(gelesen, neu->Kuerzel(), neu->Key()));
    return neu;
}

clsZugTyp* colZugTypen::Einfuegen(std::unique_ptr<clsZugTyp> typ, int vor, int* stelle)
{
    if (vor <= 0)
        vor = Platz(typ->Kuerzel());
    vor = qMin(vor, Count() + 1);
    if (stelle)
        *stelle = vor;
    typ->setKey(FreierSchluessel(typ->Key()));
    const QString key = typ->Key();
    return colSammlung<clsZugTyp>::Add(std::move(typ), key, vor);
}

int colZugTypen::Platz(const QString& kuerzel) const
{
    const QString neu = kuerzel.toUpper();
    for (int i = 1; i <= Count(); ++i) {
        const QString alt = Item(i)->Kuerzel().toUpper();
        const QChar a0 = ZugTypZeichen(alt, 0), n0 = ZugTypZeichen(neu, 0);
        if (a0 == n0) {
            const QChar a1 = ZugTypZeichen(alt, 1), n1 = ZugTypZeichen(neu, 1);
            if (a1 != n1)
                return a1 > n1 ? i : i + 1;
            return ZugTypZeichen(alt, 2) > ZugTypZeichen(neu, 2) ? i : i + 1;
        }
        if (a0 > n0)
            return i;
    }
    return Count() + 1;
}

QString colZugTypen::FreierSchluessel(QString key) const
{
    // Each round makes the number at the end larger, so a free key comes.
    while (key.isEmpty() || Exists(key)) {
        const QString ende = key.right(2);
        const auto ziffer = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
        if (ende.size() == 2 && ziffer(ende.at(0)) && ziffer(ende.at(1)))
            key = key.left(key.size() - 2) + QStringLiteral("%1").arg(ende.toInt() + 1, 2, 10, QLatin1Char('0'));
        else
            key += QStringLiteral("01");
    }
    return key;
}
