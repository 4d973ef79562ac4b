/*
 * Hangs entries into the project tree on three levels: the device under "Anlage", the folder under
 * the device and the entry under the folder, with the upper two made on demand. KnotenEintragen
 * calls GeraetEintragen for a missing folder, which settles the device number with NummerKlaeren
 * before it builds its keys. As nummer is passed by reference and may change on the way, a key
 * made from it earlier must be built again. Re-mappings are kept in the router's FehlAdressen, so
 * one choice serves later records with the same missing number.
 */
#include "comm/modGeraeteKnoten.h"

#include "app/clsDialoge.h"
#include "app/clsProjektbaum.h"
#include "app/modVantrel.h"
#include "comm/clsSenden.h"
#include "comm/colFehlAdressen.h"
#include "comm/colGeraete.h"

namespace modGeraeteKnoten {

Ordner Rueckmelder()
{
    return {QStringLiteral("Rückmelder"), QStringLiteral("Rückmelder"), QStringLiteral("S88")};
}

Ordner Weichen()
{
    return {QStringLiteral("Weichen"), QStringLiteral("Schaltadressen"), QStringLiteral("WAdr")};
}

QString GeraeteKey(qint32 nummer)
{
    return QStringLiteral("Gerät") + QString::number(nummer);
}

QString OrdnerKey(const Ordner& ordner, qint32 nummer)
{
    // Weichen with number 5 gives "Weichen5" and Rückmelder gives "Rückmelder5", so one device can
    // have both folders.
    return ordner.praefix + QString::number(nummer);
}

clsProjektbaum* KnotenEintragen(clsSenden* senden, qint16& nummer, const Ordner& ordner, const QString& key,
                                const QString& text, const QString& bild)
{
    clsProjektbaum* baum = modVantrel::ProjektBaum();
    if (!baum)
        return nullptr;
    if (baum->KnotenVorhanden(key)) {
        // The node stands already, but this record's number is settled all
        // the same: a further record on the address is re-mapped like the
        // first one.
        NummerKlaeren(senden, nummer);
        // Fetched again, because settling the number may open the device choice and the tree can
        // go meanwhile.
        return modVantrel::ProjektBaum();
    }
    // The device's folder is made once; when it cannot be made (no tree
    // root) the node is left out.
    if (!baum->KnotenVorhanden(OrdnerKey(ordner, nummer))) {
        GeraetEintragen(senden, nummer, ordner);
        baum = modVantrel::ProjektBaum();
        if (!baum)
            return nullptr;
    }
    // Built from the number as it now stands: a record that came with 7 and was re-mapped to 3
    // belongs in the folder of 3.
    const QString ordnerKey = OrdnerKey(ordner, nummer);
    if (!baum->KnotenVorhanden(ordnerKey))
        return nullptr;
    baum->KnotenHinzu(ordnerKey, key, text, bild);
    baum->KnotenOffen(key, false);
    baum->KnotenSortiert(key, true);
    return baum;
}

// Looks for the number among the devices, else takes or makes a re-mapping, and last turns 0 into
// the default device's number. The result and istDefault describe the number as it came in, so a
// re-mapped record gives false even when it ends at a configured device.
bool NummerKlaeren(clsSenden* senden, qint16& nummer, bool* istDefault)
{
    if (istDefault)
        *istDefault = false;
    if (!senden)
        return false;
    colGeraete* geraete = senden->Geraete();

    // A configured device keeps its number.
    bool gefunden = false;
    bool standard = false;
    for (const clsGeraet* g : *geraete) {
        if (g->Index() == nummer) {
            gefunden = true;
            standard = g->Defaultgeraet();
            break;
        }
    }

    if (!gefunden) {
        // Re-mapped already in this run.
        bool zugeordnet = false;
        for (const clsFehlAdresse* fa : *senden->FehlAdressen()) {
            if (fa->Adresse() == nummer) {
                nummer = fa->NeueAdresse();
                zugeordnet = true;
            }
        }
        if (!zugeordnet) {
            qint16 neu = 0;
            // With fewer than two devices there is nothing to choose, and 0 means the default
            // device already; both cases settle on 0 without a question.
            if (geraete->Count() >= 2 && nummer != 0) {
                QList<clsDialoge::Listeneintrag> eintraege;
                eintraege.append({QStringLiteral("Defaultgerät"), 0});
                for (const clsGeraet* g : *geraete) {
                    eintraege.append({g->Defaultgeraet() ? g->Bezeichnung() + QStringLiteral(" (momentan default)")
                                                         : g->Bezeichnung(),
                                      g->Index()});
                }
                const qint32 wahl = clsDialoge::Dienst().GeraetWaehlen(eintraege);
                // Limited before it is narrowed: 40000 becomes 32767 instead of wrapping to a
                // negative number.
                neu = qint16(qBound<qint32>(-32768, wahl, 32767));
            }
            // The dialog may have let other records settle the same number.
            if (clsFehlAdresse* fa = senden->FehlAdressen()->Add(nummer, neu))
                nummer = fa->NeueAdresse();
            else
                nummer = neu;
        }
    }

    // 0 stands for the default device: the last one marked wins.
    if (nummer == 0) {
        // Without a default device nummer stays 0, and the nodes are then keyed with 0.
        for (const clsGeraet* g : *geraete) {
            if (g->Defaultgeraet())
                nummer = qint16(qBound<qint32>(-32768, g->Index(), 32767));
        }
    }
    if (istDefault)
        *istDefault = gefunden && standard;
    return gefunden;
}

void GeraetEintragen(clsSenden* senden, qint16& nummer, const Ordner& ordner)
{
    if (!senden)
        return;
    bool istDefault = false;
    const bool gefunden = NummerKlaeren(senden, nummer, &istDefault);
    colGeraete* geraete = senden->Geraete();

    clsProjektbaum* baum = modVantrel::ProjektBaum();
    if (!baum)
        return;
    QString text = QStringLiteral("Defaultgerät");
    if (geraete->Count() > 0 && nummer != 0) {
        clsGeraet* g = geraete->Item(colGeraete::SchluesselVon(nummer));
        text = g ? g->Bezeichnung() : QString();
    }
    const QString anlage = QStringLiteral("Anlage");
    const QString geraeteKey = GeraeteKey(nummer);
    // Each level is made only when it is missing and its parent exists; without "Anlage" a new
    // device gets neither node.
    if (!baum->KnotenVorhanden(geraeteKey) && baum->KnotenVorhanden(anlage)) {
        const bool markiert = gefunden && istDefault;
        baum->KnotenHinzu(anlage, geraeteKey, markiert ? text + QStringLiteral(" [Default]") : text,
                          QStringLiteral("Gerät"));
        if (markiert)
            baum->KnotenFett(geraeteKey, true);
        baum->KnotenOffen(geraeteKey, true);
    }
    const QString ordnerKey = OrdnerKey(ordner, nummer);
    if (!baum->KnotenVorhanden(ordnerKey) && baum->KnotenVorhanden(geraeteKey)) {
        baum->KnotenHinzu(geraeteKey, ordnerKey, ordner.text, ordner.bild);
        baum->KnotenOffen(ordnerKey, false);
        baum->KnotenSortiert(ordnerKey, true);
    }
}

}
