#include "interlocking/colMakros.h"

#include "app/clsDateiLeser.h"

clsMakro* colMakros::Add(std::unique_ptr<clsMakro> makro, const QString& key, QString* vergeben)
{
    if (!makro)
        makro = std::make_unique<clsMakro>();
    const QString frei = FreierKey(key);
    makro->setKey(frei);
    if (vergeben)
        *vergeben = frei;
    return colSammlung<clsMakro>::Add(std::move(makro), frei);
}

clsMakro* colMakros::Add(QString& key, clsDateiLeser& datei, const QString& version, QList<int>* doppelt)
{
    const int zeile = datei.Zeile();
    auto makro = std::make_unique<clsMakro>();
    if (!makro->Laden(datei, version, doppelt))
        return nullptr;
    const QString gelesen = makro->Key();
    clsMakro* neu = Add(std::move(makro), gelesen, &key);
    // A decision or a start/target pair may name the macro by the key it
    // was read with: a new key is told.
    if (key != gelesen)
        datei.Vermerken(zeile, gelesen.isEmpty()
                                   ? QStringLiteral("Der Fahrweg \"%1\" hat keinen Schlüssel; er erhält den "
                                                    "Schlüssel %2.")
                                         .arg(neu->Namen(), key)
                                   : QStringLiteral("Ein Fahrweg mit dem Schlüssel %1 ist schon vorhanden; der "
                                                    "Fahrweg \"%2\" erhält den Schlüssel %3.")
                                         .arg(gelesen, neu->Namen(), key));
    return neu;
}

QString colMakros::FreierKey(const QString& key) const
{
    if (!key.isEmpty() && !Exists(key))
        return key;
    // Counted up from the number of the key: each try is a new key, so a
    // free one is found.
    qint64 nummer = key.mid(2).toLongLong();
    QString frei;
    do {
        frei = QStringLiteral("MA") + QString::number(++nummer);
    } while (Exists(frei));
    return frei;
}
