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

// Established route that records its Eintragen calls.
class clsTestFarhrstasse : public clsFarhrstasse
{
public:
    void Eintragen(bool ersterSchalter, bool zweiterSchalter) override
    {
        Aufrufe << qMakePair(ersterSchalter, zweiterSchalter);
    }
    QList<QPair<bool, bool>> Aufrufe;
};
