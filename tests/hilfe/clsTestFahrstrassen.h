#pragma once

#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"

#include <QList>
#include <QPair>
#include <QStringList>

// Route engine that records every route search by its start element's full
// key (into Protokoll as "Fahrstrasse <key>") and sets no route.
class clsTestFahrstrassen : public clsFahrstrassen
{
public:
    QString Fahrstrasse(clsElemente* start, qint16 schalter1, qint16 rangieren, qint16 schalter2,
                        const QString& text) override;

    QStringList Starts;
    QStringList* Protokoll = &m_eigenes;

private:
    QStringList m_eigenes;
};

#include <functional>

// Established route that records its Eintragen calls and the position
// checks the dispatcher asks of it (by the elements' full keys, into
// Kontrollen and, as "<Key> Kontrolle <element key>", into Protokoll when
// one is given).
class clsTestFarhrstasse : public clsFarhrstasse
{
public:
    void Eintragen(bool ersterSchalter, bool zweiterSchalter) override
    {
        Aufrufe << qMakePair(ersterSchalter, zweiterSchalter);
    }
    void StellungsKontrolle(clsElemente* element) override;

    QList<QPair<bool, bool>> Aufrufe;
    QStringList Kontrollen;
    QStringList* Protokoll = nullptr;
    // Runs inside every position check.
    std::function<void(clsElemente*)> BeiKontrolle;
};
