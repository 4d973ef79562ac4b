/*
 * Turns a loaded project into a simulated layout: cells and locomotives are copied as plain
 * values, so the layout outlives the project it came from. AusDatei loads a project file into a
 * temporary program root and hands that to Anlage, which can also be called with a project that is
 * already open. Gleisbildlagen walks the same diagrams but returns turnout positions as wire
 * values. While AusDatei loads, the program-wide application pointer names the temporary root, so
 * other code must not use that pointer meanwhile.
 */
#include "tools/zentrale/clsSimAnlagenbau.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsKontakt.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLoks.h"

#include <QFileInfo>

std::unique_ptr<clsSimAnlage> clsSimAnlagenbau::Anlage(clsKelmEdit* anwendung)
{
    auto anlage = std::make_unique<clsSimAnlage>();
    // Without an application the result is an empty layout, not a null pointer.
    if (!anwendung)
        return anlage;
    for (clsGleisbild* gb : *anwendung->Gleisbilder()) {
        if (gb->Key() == QStringLiteral("System"))
            continue;
        const int bild = gb->IDNummer();
        anlage->setBildname(bild, gb->Caption());
        for (clsElemente* e : *gb->Elemente()) {
            clsSimAnlage::Zelle z;
            z.typ = e->Typ();
            if (clsWeicheninfo* w = e->Weicheninfo1()) {
                // A negative address becomes 0, which stands for no drive.
                z.weiche = qMax<int>(0, w->Adresse());
                z.tausche = w->Tausche();
            }
            if (clsWeicheninfo* w = e->Weicheninfo2()) {
                z.weiche2 = qMax<int>(0, w->Adresse());
                z.tausche2 = w->Tausche();
            }
            // Only symbol types 128 to 131 take over signal addresses; for other types both stay 0
            // even if the element carries signal data.
            if (clsSignalinfo* s = e->Signalinfo(); s && z.typ >= 128 && z.typ <= 131) {
                z.signal = qMax<int>(0, s->Adresse1());
                z.signalTausche = s->Tausche1();
                z.signal2 = qMax<int>(0, s->Adresse2());
                z.signalTausche2 = s->Tausche2();
            }
            if (clsKontakt* k = e->Kontakt(); k && k->Angeschlossen())
                z.kontakt = k->Rueckmeldenummer();
            if (clsVerkuepfen* v = e->Verkuepfen(); v && v->GegenID() != 0) {
                z.partnerBild = v->GegenID();
                z.partnerX = v->x();
                z.partnerY = v->y();
            }
            anlage->setZelle(bild, e->x(), e->y(), z);
        }
    }
    for (clsLok* lok : *anwendung->Lokomotiven()->Loks())
        anlage->setLok(lok->Adresse(), clsSimAnlage::LokAusTabelle(lok->Speed30(), lok->Speed40(), lok->Speed80(),
                                                                    lok->Speed100(), lok->SpeedMax(),
                                                                    lok->Beschleuigung()));
    return anlage;
}

QHash<int, int> clsSimAnlagenbau::Gleisbildlagen(clsKelmEdit* anwendung)
{
    QHash<int, int> lagen;
    if (!anwendung)
        return lagen;
    for (clsGleisbild* gb : *anwendung->Gleisbilder())
        for (clsElemente* e : *gb->Elemente())
            for (clsWeicheninfo* w : {e->Weicheninfo1(), e->Weicheninfo2()})
                if (w && w->Adresse() > 0)
                    lagen.insert(w->Adresse(), w->Stellung() != w->Tausche() ? 1 : 0);
    // The wire value is the shown position, inverted when the drive is swapped: position 1 gives 1
    // unswapped and 0 swapped. An address that occurs twice keeps the value of the element read
    // last.
    return lagen;
}

std::unique_ptr<clsSimAnlage> clsSimAnlagenbau::AusDatei(const QString& pfad, QString* fehler)
{
    if (!QFileInfo(pfad).isFile()) {
        if (fehler)
            *fehler = QStringLiteral("Die Projektdatei \"%1\" gibt es nicht.").arg(pfad);
        return nullptr;
    }
    clsKelmEdit* vorher = modVantrel::Anwendung();
    // Declared outside the block because the finished layout must survive the root it is built
    // from.
    std::unique_ptr<clsSimAnlage> anlage;
    {
        // The root is gone before the one before comes back.
        clsKelmEdit anwendung;
        modVantrel::setAnwendung(&anwendung);
        // The hidden diagram, as at the program's start.
        auto system = std::make_unique<clsGleisbild>();
        system->setKey(QStringLiteral("System"));
        QString systemKey = QStringLiteral("System");
        anwendung.Gleisbilder()->Add(systemKey, false, std::move(system));
        anwendung.setStartUp(true);
        anwendung.Laden(pfad);
        anwendung.setStartUp(false);
        // Any load error discards the project: the result stays null and the messages go to
        // fehler, one per line.
        if (anwendung.Ladefehler().isEmpty())
            anlage = Anlage(&anwendung);
        else if (fehler)
            *fehler = anwendung.Ladefehler().join(QLatin1Char('\n'));
    }
    modVantrel::setAnwendung(vorher);
    return anlage;
}
