/*
 * Keeps a registry of the locomotives at each address, mirrors it in the project tree, and turns a
 * drive command into one telegram per address. A command from Steuern or Lokbefehl runs through
 * Ausfuehren, which has Kopieren set the speed step, direction and functions on every locomotive
 * registered there and then passes the result to the sender. Setting a locomotive may trigger
 * further commands, so m_laufend holds the command in progress for each address and nested ones
 * are merged into it. Feedback takes the same copying path but sends nothing. The registry holds
 * locomotives by weak pointer, so loops over it test each one before use.
 */
#include "locos/clsLoksteuerung.h"

#include "app/clsProjektbaum.h"
#include "app/modVantrel.h"
#include "comm/clsSenden.h"
#include "locos/colLokadressen.h"
#include "trains/clsZug.h"

namespace {
const QString LokadressenKnoten = QStringLiteral("Loks");
}

clsLoksteuerung::clsLoksteuerung(QObject* parent) : QObject(parent) {}

clsLoksteuerung::~clsLoksteuerung() = default;

colLokadressen* clsLoksteuerung::Lokadressen()
{
    if (!m_lokadressen)
        m_lokadressen = std::make_unique<colLokadressen>();
    return m_lokadressen.get();
}

// The old registry is destroyed here, so pointers taken from Lokadressen() before the call are no
// longer valid. The project tree is not touched. After a null set the next Lokadressen() makes an
// empty registry.
void clsLoksteuerung::setLokadressen(std::unique_ptr<colLokadressen> adressen)
{
    m_lokadressen = std::move(adressen);
}

// Key of the registry entry, unpadded: address 3 gives "L3". The tree uses the different key of
// AdressKnoten, and the two must not be mixed.
QString clsLoksteuerung::AdressSchluessel(qint16 adresse)
{
    return QStringLiteral("L") + QString::number(adresse);
}

QString clsLoksteuerung::AdressKnoten(qint16 adresse)
{
    // Widened before qAbs, since -32768 has no positive counterpart in 16 bits. Padding to four
    // digits lets nodes sorted as text stand in numeric order: 3 gives "L0003", 20 gives "L0020",
    // -3 gives "L-0003".
    const QString ziffern = QStringLiteral("%1").arg(qAbs(qint32(adresse)), 4, 10, QLatin1Char('0'));
    return QStringLiteral("L") + (adresse < 0 ? QStringLiteral("-") : QString()) + ziffern;
}

QString clsLoksteuerung::AdressText(qint16 adresse)
{
    // Right-aligned to four characters: 20 becomes two spaces and "20".
    return QStringLiteral("Adr: ") + (QStringLiteral("   ") + QString::number(adresse)).right(4);
}

// The registry is updated before the tree, so the registration holds even without a tree or when
// the node cannot be made. The address entry and both tree levels are created on first need.
void clsLoksteuerung::Eintragen(qint16 adresse, clsLok* lok)
{
    if (!lok)
        return;
    const QString key = AdressSchluessel(adresse);
    clsLokadresse* eintrag = Lokadressen()->Item(key);
    if (!eintrag)
        eintrag = Lokadressen()->Add(key);
    if (!eintrag)
        return;
    // Position counts from 1 and gives 0 for a locomotive that is not in the list.
    colSteuerungLoks* loks = eintrag->SteuerungLoks();
    // Registered again: it goes to the end (also without a key).
    if (const int bisher = loks->Position(lok); bisher > 0)
        loks->Remove(bisher);
    loks->Add(QPointer<clsLok>(lok), lok->Key());

    clsProjektbaum* baum = modVantrel::ProjektBaum();
    if (!baum)
        return;
    if (!baum->KnotenVorhanden(LokadressenKnoten) && baum->KnotenVorhanden(QStringLiteral("Anlage"))) {
        baum->KnotenHinzu(QStringLiteral("Anlage"), LokadressenKnoten, QStringLiteral("Lokadressen"),
                          QStringLiteral("LAdr"));
        baum->KnotenOffen(LokadressenKnoten, false);
        baum->KnotenSortiert(LokadressenKnoten, true);
    }
    const QString knoten = AdressKnoten(adresse);
    if (!baum->KnotenVorhanden(knoten) && baum->KnotenVorhanden(LokadressenKnoten)) {
        baum->KnotenHinzu(LokadressenKnoten, knoten, AdressText(adresse), QStringLiteral("Dip"));
        baum->KnotenOffen(knoten, false);
        baum->KnotenSortiert(knoten, true);
    }
    if (!baum->KnotenVorhanden(knoten))
        return;
    // A locomotive without a key is registered all the same, but gets no node, as the key is what
    // names it in the tree.
    if (!lok->Key().isEmpty())
        baum->KnotenHinzu(knoten, lok->Key(), lok->Loknummer(), QStringLiteral("Lok"));
    // An address shared by several locomotives stands out with its own picture and bold type;
    // Austragen takes this back when one is left.
    if (loks->Count() > 1) {
        baum->KnotenBild(knoten, QStringLiteral("ADip"));
        baum->KnotenFett(knoten, true);
    }
}

// Returns true only if the locomotive was registered at this address. The registry entry stays
// even when its list becomes empty; only its tree node goes.
bool clsLoksteuerung::Austragen(qint16 adresse, clsLok* lok)
{
    clsLokadresse* eintrag = lok ? Lokadressen()->Item(AdressSchluessel(adresse)) : nullptr;
    if (!eintrag)
        return false;
    colSteuerungLoks* loks = eintrag->SteuerungLoks();
    const int position = loks->Position(lok);
    if (position == 0)
        return false;
    loks->Remove(position);
    // Locomotives that went without leaving count no more.
    for (int i = loks->Count(); i >= 1; --i) {
        // Counted downwards, because a removal shifts the positions behind it.
        if (!loks->Item(i))
            loks->Remove(i);
    }

    clsProjektbaum* baum = modVantrel::ProjektBaum();
    if (!baum)
        return true;
    const QString knoten = AdressKnoten(adresse);
    // The locomotive's node goes only if it hangs under this address. With the same key it may
    // already have been entered under another one, and that node must stay.
    if (!lok->Key().isEmpty() && baum->Elternknoten(lok->Key()) == knoten)
        baum->KnotenEntfernen(lok->Key());
    // Decided on the count after the clean-up above, which may have dropped more than the one
    // locomotive.
    if (loks->Count() == 1) {
        baum->KnotenBild(knoten, QStringLiteral("Dip"));
        baum->KnotenFett(knoten, false);
    } else if (loks->Count() == 0) {
        baum->KnotenEntfernen(knoten);
    }
    return true;
}

bool clsLoksteuerung::Eingetragen(qint16 adresse, const clsLok* lok)
{
    clsLokadresse* eintrag = lok ? Lokadressen()->Item(AdressSchluessel(adresse)) : nullptr;
    return eintrag && eintrag->SteuerungLoks()->Position(lok) > 0;
}

// No source locomotive is passed, so the state given here holds for the whole copy, unless a
// nested command replaces it.
void clsLoksteuerung::Steuern(qint16 adresse, qint16 geschwindigkeit, bool richtung, bool funktion, bool f1, bool f2,
                              bool f3, bool f4, bool feedback)
{
    clsLok::Zustand zustand;
    zustand.richtung = richtung;
    zustand.funktion = funktion;
    zustand.f1 = f1;
    zustand.f2 = f2;
    zustand.f3 = f3;
    zustand.f4 = f4;
    Ausfuehren(adresse, geschwindigkeit, zustand, nullptr, feedback);
}

void clsLoksteuerung::Lokbefehl(clsLok* lok, qint16 geschwindigkeit)
{
    // The state passed is only the starting value; Ausfuehren reads it from the locomotive again
    // while copying.
    if (lok)
        Ausfuehren(lok->Adresse(), geschwindigkeit, lok->Funktionszustand(), lok, false);
}

void clsLoksteuerung::Ausfuehren(qint16 adresse, qint16 geschwindigkeit, const clsLok::Zustand& zustand,
                                 clsLok* quelle, bool feedback)
{
    const qint16 stufe = clsLok::Fahrstufe(geschwindigkeit);
    // Feedback is only mirrored into the locomotives. It neither enters m_laufend nor reaches the
    // sender.
    if (feedback) {
        Stand gemeldet;
        gemeldet.stufe = stufe;
        gemeldet.zustand = zustand;
        Kopieren(adresse, [&gemeldet] { return gemeldet; }, true);
        return;
    }

    // Asked for during the copy of a command for the same address: copied,
    // and handed to that command to send.
    if (Stand* aussen = m_laufend.value(adresse)) {
        aussen->stufe = stufe;
        aussen->zustand = quelle ? quelle->Funktionszustand() : zustand;
        aussen->angefordert = true;
        Kopieren(adresse, [aussen] { return *aussen; }, false);
        return;
    }

    // A locomotive's own command carries its state as it stands; when it
    // has gone meanwhile, the state it had last.
    Stand stand;
    stand.stufe = stufe;
    stand.zustand = zustand;
    QPointer<clsLok> herkunft(quelle);
    auto aktuell = [&stand, &herkunft]() {
        // Once a nested command has set angefordert, its state counts and is no longer overwritten
        // from the source.
        if (!stand.angefordert && herkunft)
            stand.zustand = herkunft->Funktionszustand();
        return stand;
    };
    QPointer<clsLoksteuerung> ich(this);
    // The map holds a pointer to a local variable, so the entry must be removed before this method
    // returns while the object lives.
    m_laufend.insert(adresse, &stand);
    Kopieren(adresse, aktuell, false);
    // The setters may have led to the destruction of this object; then no member may be touched,
    // and nothing is sent.
    if (!ich)
        return;
    // Removed before sending, so that a command arising during the send starts one of its own
    // instead of changing a stand already read.
    m_laufend.remove(adresse);

    clsSenden* senden = modVantrel::Senden();
    if (!senden)
        return;
    const Stand z = aktuell();
    qint16 wert = z.stufe;
    senden->Senden(QStringLiteral("Lok"), adresse, wert, z.zustand.richtung, z.zustand.funktion, z.zustand.f1,
                   z.zustand.f2, z.zustand.f3, z.zustand.f4, 0);
}

// Sends at most one command per address: the state of the first moving locomotive, or, for an
// address in auch, of the first one there if none moves. The result counts the commands collected,
// even if the sender goes away before the last.
int clsLoksteuerung::FahrendeSenden(const QSet<qint16>& auch)
{
    clsSenden* senden = modVantrel::Senden();
    if (!senden || !m_lokadressen)
        return 0;
    struct Stand
    {
        qint16 adresse;
        qint16 stufe;
        clsLok::Zustand zustand;
    };
    // Taken first: a command may run the event loop.
    QList<Stand> fahrende;
    for (clsLokadresse* eintrag : *m_lokadressen) {
        const QList<QPointer<clsLok>> loks = eintrag->SteuerungLoks()->Schnappschuss();
        QPointer<clsLok> gewaehlt;
        for (const QPointer<clsLok>& lok : loks) {
            // A standing locomotive is only a provisional choice: with A at step 0 and B at step 6
            // on an address in auch, A is taken first and B then replaces it.
            if (lok && (lok->IstSpeed() > 0 || (!gewaehlt && auch.contains(lok->Adresse())))) {
                gewaehlt = lok;
                if (lok->IstSpeed() > 0)
                    break;
            }
        }
        if (gewaehlt)
            fahrende.append({gewaehlt->Adresse(), gewaehlt->IstSpeed(), gewaehlt->Funktionszustand()});
    }
    QPointer<clsSenden> ziel(senden);
    for (const Stand& s : std::as_const(fahrende)) {
        if (!ziel)
            break;
        qint16 wert = s.stufe;
        const clsLok::Zustand& z = s.zustand;
        ziel->Senden(QStringLiteral("Lok"), s.adresse, wert, z.richtung, z.funktion, z.f1, z.f2, z.f3, z.f4, 0);
    }
    return int(fahrende.size());
}

// Lists locomotives, not addresses: two moving ones on one address give two lines, each such as
// "103 (Adr. 3), Zug 12: Fahrstufe 5".
QStringList clsLoksteuerung::Fahrende() const
{
    QStringList zeilen;
    if (!m_lokadressen)
        return zeilen;
    for (clsLokadresse* eintrag : *m_lokadressen) {
        for (const QPointer<clsLok>& lok : eintrag->SteuerungLoks()->Schnappschuss()) {
            if (!lok || lok->IstSpeed() <= 0)
                continue;
            const QString name = lok->Loknummer().isEmpty()
                                     ? lok->Anzeigename()
                                     : QStringLiteral("%1 (Adr. %2)").arg(lok->Loknummer()).arg(lok->Adresse());
            const clsZug* zug = lok->Zug();
            zeilen << (zug ? QStringLiteral("%1, Zug %2").arg(name, zug->Zugnummer()) : name)
                          + QStringLiteral(": Fahrstufe %1").arg(lok->IstSpeed());
        }
    }
    return zeilen;
}

// Returns the number of addresses where something was moving at the start, not the number of
// locomotives stopped.
int clsLoksteuerung::AlleAnhalten()
{
    if (!m_lokadressen)
        return 0;
    // Taken first: a command may run the event loop.
    QList<qint16> adressen;
    for (clsLokadresse* eintrag : *m_lokadressen) {
        for (const QPointer<clsLok>& lok : eintrag->SteuerungLoks()->Schnappschuss()) {
            if (lok && lok->IstSpeed() > 0) {
                // One moving locomotive is enough to note the address, and the break keeps it from
                // being noted twice.
                adressen << lok->Adresse();
                break;
            }
        }
    }
    QPointer<clsLoksteuerung> ich(this);
    for (qint16 adresse : std::as_const(adressen)) {
        // Looked up anew for each address, as an earlier stop may have changed or replaced the
        // registry.
        clsLokadresse* eintrag = m_lokadressen ? m_lokadressen->Item(AdressSchluessel(adresse)) : nullptr;
        if (!eintrag)
            continue;
        // The first one's stop goes out and is copied to the others; each
        // loses its wanted step too, so no ramp starts it again.
        for (const QPointer<clsLok>& lok : eintrag->SteuerungLoks()->Schnappschuss()) {
            if (lok)
                lok->Nothalt();
            if (!ich)
                return int(adressen.size());
        }
    }
    return int(adressen.size());
}

void clsLoksteuerung::Kopieren(qint16 adresse, const std::function<Stand()>& stand, bool feedback)
{
    clsLokadresse* eintrag = Lokadressen()->Item(AdressSchluessel(adresse));
    if (!eintrag)
        return;
    // The locomotives set here may leave the address, or go, meanwhile.
    const QList<QPointer<clsLok>> loks = eintrag->SteuerungLoks()->Schnappschuss();
    for (const QPointer<clsLok>& lok : loks) {
        if (!lok)
            continue;
        // Fetched again for each locomotive, so that a nested command or a change at the source
        // reaches those still to come.
        const Stand s = stand();
        const clsLok::Zustand& z = s.zustand;
        // The flag is raised only for feedback and lowered again after the last setter. Each
        // setter may destroy the locomotive, hence the test before every call.
        lok->setSyncronisieren(feedback);
        if (lok)
            lok->setRichtung(z.richtung);
        if (lok)
            lok->setFunktion(z.funktion);
        if (lok)
            lok->setF1(z.f1);
        if (lok)
            lok->setF2(z.f2);
        if (lok)
            lok->setF3(z.f3);
        if (lok)
            lok->setF4(z.f4);
        // Feedback also sets the wanted step, and does so before the actual one, so that the two
        // agree. A command leaves the wanted step alone, as a ramp may still be heading for it.
        if (lok && feedback)
            lok->setSollSpeed(s.stufe);
        if (lok)
            lok->setIstSpeed(s.stufe);
        if (lok)
            lok->setSyncronisieren(false);
    }
}
