#pragma once

// What the locomotive test beds share: an empty settings store, the clock
// set, a Märklin interface double as the router's default device, and the
// locomotive commands it was handed.

#include "clsTestTreiber.h"

#include "app/clsEinstellungsSpeicher.h"
#include "app/clsUhr.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"

#include <QDateTime>
#include <QStringList>

namespace LokTestbasis {

// The settings store of the program emptied and the clock set to 17 May
// 2024, 10:00.
inline void Vorbereiten()
{
    const QString a = QStringLiteral("KelmEdit");
    {
        clsEinstellungsSpeicher::Stapel stapel(a);
        for (const QString& abschnitt : clsEinstellungsSpeicher::Abschnitte(a))
            clsEinstellungsSpeicher::Loeschen(a, abschnitt);
    }
    clsUhr::Stellen(QDateTime(QDate(2024, 5, 17), QTime(10, 0, 0)));
}

// A Märklin interface (the driver double of the source) as the default
// device, online; the protocol starts empty.
inline void MaerklinOnline(clsSenden* router, clsTestTreiberquelle& quelle)
{
    clsGeraet* g = router->Geraete()->Add(colGeraete::SchluesselVon(705));
    g->setIndex(705);
    g->setGTyp(clsGeraet::MaerklinInterface);
    g->setDefaultgeraet(true);
    g->setPort(1);
    g->setBezeichnung(QStringLiteral("Märklin"));
    router->setOnline(true);
    quelle.Protokoll.clear();
}

// The locomotive commands in a protocol, as "adresse,stufe,richtung,licht,
// funktionsbits,1".
inline QStringList Lokbefehle(const QStringList& protokoll)
{
    QStringList e;
    for (const QString& s : protokoll)
        if (s.startsWith(QLatin1String("M:Lok ")))
            e << s.mid(6);
    return e;
}

}
