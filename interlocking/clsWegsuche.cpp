#include "interlocking/clsWegsuche.h"

#include "app/modBereich.h"
#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFahrstrassensuche.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/clsMakro.h"
#include "interlocking/colFlankenSchutz.h"
#include "interlocking/colMSchritte.h"
#include "trains/clsZug.h"

#include <QSet>
#include <QtMath>

namespace {

// Where the walk entered a turnout: the cell, the direction, and whether a
// signal facing the walk was passed before (plain track locked by another
// route is passable only before it).
struct Eingang
{
    qint32 gleisbild;
    int x;
    int y;
    qint16 richtung;
    bool signalGesehen;
    bool operator==(const Eingang&) const = default;
    friend size_t qHash(const Eingang& e, size_t seed = 0)
    {
        return qHashMulti(seed, e.gleisbild, e.x, e.y, e.richtung, e.signalGesehen);
    }
};

}

clsWegsuche::clsWegsuche(clsZug* zug) : m_zug(zug) {}

clsWegsuche::clsWegsuche(clsGleisbild* zielGB, clsElemente* ziel)
    : m_zielGB(zielGB), m_ziel(ziel), m_startZiel(true), m_zielSignal(ziel && ziel->Signalinfo())
{
}

clsSchritt* clsWegsuche::Ruecksprung(clsMakro* makro)
{
    colMSchritte* stapel = makro->MSchritte();
    while (stapel->Count() > 0) {
        clsSchritt* letzter = stapel->Item(stapel->Count());
        if (letzter->MarkierungsID() > 0) {
            // A three-way turnout has two other positions to try, any other
            // turnout one.
            const clsElemente* e = letzter->Element();
            letzter->setVersuche(qint16(letzter->Versuche() + 1));
            if (!e || !modBereich::Zwischen(e->Typ(), 0, 3) || letzter->Versuche() >= 2)
                letzter->setMarkierungsID(-letzter->MarkierungsID());
            return letzter;
        }
        // Tried both ways: the branch behind it is given up.
        stapel->Remove(stapel->Count());
    }
    return nullptr;
}

qint16 clsWegsuche::AndereStellung(const clsElemente* element, qint16 stellung)
{
    // A three-way turnout goes round its three positions: the first branch
    // after straight, the second after the first, straight after the
    // second.
    if (modBereich::Zwischen(element->Typ(), 0, 3))
        return stellung == 0 ? 1 : (stellung == 2 ? 0 : 2);
    return stellung != 0 ? 0 : -1;
}

qint16 clsWegsuche::Lookuplage(qint16 typ, qint16 stellung)
{
    if (modBereich::Zwischen(typ, 0, 3) && stellung == 2)
        return 2;
    return stellung != 0 ? 1 : 0;
}

void clsWegsuche::Aufnehmen(clsGleisbild* gleisbild, clsElemente* element, qint16 richtung, colMSchritte* stapel)
{
    clsWeicheninfo* w1 = element->Weicheninfo1();
    if (!w1 || w1->Adresse() <= 0)
        return;
    const QString key = QStringLiteral("S%1%2%3")
                            .arg(gleisbild->IDNummer())
                            .arg(element->x(), 3, 10, QLatin1Char('0'))
                            .arg(element->y(), 3, 10, QLatin1Char('0'));
    if (stapel->Exists(key))
        return;
    // The position the turnout is to take now; a three-way turnout may stand
    // at its second branch.
    const qint16 lage = clsFahrstrassensuche::Weichenstellung(element);
    const qint16 stellung = lage == 2 ? qint16(2) : (lage != 0 ? qint16(-1) : qint16(0));
    clsSchritt* schritt = stapel->Add(key, gleisbild, element, stellung, 0, false);
    if (!schritt)
        return;

    // A place to go back to only when the other position leads elsewhere
    // and may be taken: a turnout that a set route holds in its overlap or
    // as flank protection keeps its position.
    const qint16 typ = element->Typ();
    bool verzweigt = w1->FlankenSchutz()->Count() == 0 && element->DWegFSKey().isEmpty();
    if (verzweigt) {
        qint16 r1 = richtung, r2 = richtung, v = 0, h1 = 0, h2 = 0;
        bool abzweigend = false;
        clsFahrstrassen::Gleisverbindung(typ, Lookuplage(typ, stellung), r1, v, h1, abzweigend);
        clsFahrstrassen::Gleisverbindung(typ, Lookuplage(typ, AndereStellung(element, stellung)), r2, v, h2,
                                         abzweigend);
        verzweigt = r1 != r2 || h1 != h2;
    }
    schritt->setMarkierungsID(verzweigt ? richtung : -richtung);
}

qint16 clsWegsuche::Boxregel(clsGleisbild* gleisbild, clsElemente* erste) const
{
    clsZugbox* box = erste ? erste->ZugBox() : nullptr;
    if (!m_startZiel) {
        if (!box)
            return Unbeendet;
        if (box->Zug() || box->FSZiel())
            return Sackgasse;
        return clsFahrstrassen::Zugzulassung(box, m_zug) ? Gefunden : NichtZugelassen;
    }
    if (erste && erste == m_ziel && gleisbild == m_zielGB)
        return box && !box->Zug() && !box->FSZiel() ? Gefunden : ZielBelegt;
    return m_zielSignal ? Unbeendet : Sackgasse;
}

qint16 clsWegsuche::Signalregel(clsGleisbild* gleisbild, clsElemente* signal, qint16 richtung) const
{
    const bool zugewandt = clsFahrstrassensuche::SignalLaufrichtung(signal->Typ()) == richtung;
    if (signal == m_ziel && gleisbild == m_zielGB)
        return zugewandt ? Gefunden : Ruecklings;
    const clsSignalinfo* s = signal->Signalinfo();
    if (s && s->Signaltyp() == 4)
        return Unbeendet;
    return zugewandt ? Sackgasse : Unbeendet;
}

qint16 clsWegsuche::Gehen(clsGleisbild* gleisbild, clsElemente* start, qint16 richtung, clsMakro* makro)
{
    using modBereich::Zwischen;
    if (!gleisbild || !start || !makro || !Zwischen(richtung, 1, 4))
        return Sackgasse;
    clsGleisbild* gb = gleisbild;
    int x = start->x();
    int y = start->y();
    // A box is left through its far cell when the walk runs right or down.
    if (start->Typ() == 124 && richtung == 1)
        x += 2;
    else if (start->Typ() == 114 && richtung == 4)
        y += 2;
    qint16 d = richtung;
    qint16 lage = 0;
    qint16 versatz = 0;
    qint16 haelfte = 0;
    bool abzweigend = false;
    qint16 code = Unbeendet;
    bool signalGesehen = false;
    colMSchritte* stapel = makro->MSchritte();
    const auto zelle = [&gb](int zx, int zy) { return gb->Elemente()->Item(colElemente::Schluessel(zx, zy)); };
    // Turnouts given up: one entered again from the same side leads nowhere
    // this time either, unless the walk behind it met a turnout recorded
    // before it (there that one could not be tried in its other position;
    // this time it may be). Without this a ladder of crossovers away from
    // the goal would use up the walk's cells before the way over an earlier
    // turnout's branch is tried.
    struct Aufnahme
    {
        Eingang eingang;
        const clsElemente* weiche;
        bool abhaengig;
    };
    QList<Aufnahme> aufnahmen;
    QSet<Eingang> aufgegeben;
    const qsizetype vorhanden = stapel->Count();

    for (int zaehler = 0; zaehler <= 1000; ++zaehler) {
        clsFahrstrassensuche::Weiterruecken(x, y, d);
        clsElemente* e = zelle(x, y);
        if (!e)
            return Leer;
        qint16 typ = e->Typ();
        // A locked cell is a dead end; its turnout is still recorded. Plain
        // track before the first signal facing the walk may be the way of
        // the route into the start box, which a route out of it passes.
        if (Zwischen(typ, 128, 131) && clsFahrstrassensuche::SignalLaufrichtung(typ) == d)
            signalGesehen = true;
        if (e->Blockiert() && (signalGesehen || clsFarhrstasse::Sperrbar(typ))) {
            code = Sackgasse;
            if (m_hindernis.isEmpty())
                m_hindernis = clsFahrstrassen::Zellname(e) + QStringLiteral(" ist von einer anderen Fahrstraße gesperrt");
        }
        qint16 regel = Unbeendet;
        clsElemente* boxzelle = nullptr;
        if (Zwischen(typ, 0, 16) || Zwischen(typ, 18, 20)) {
            lage = clsFahrstrassensuche::Weichenstellung(e);
            const Eingang hier{gb->IDNummer(), x, y, d, signalGesehen};
            if (aufgegeben.contains(hier)) {
                code = Sackgasse;
            } else {
                const qsizetype vorher = stapel->Count();
                Aufnehmen(gb, e, d, stapel);
                if (stapel->Count() > vorher) {
                    aufnahmen << Aufnahme{hier, e, false};
                } else if (e->Weicheninfo1() && e->Weicheninfo1()->Adresse() > 0) {
                    // Recorded before: what lies behind the turnouts after
                    // it depends on the position it keeps.
                    qsizetype ab = 0;
                    for (qsizetype i = aufnahmen.size() - 1; i >= 0; --i) {
                        if (aufnahmen.at(i).weiche == e) {
                            ab = i + 1;
                            break;
                        }
                    }
                    for (qsizetype i = ab; i < aufnahmen.size(); ++i)
                        aufnahmen[i].abhaengig = true;
                }
            }
        } else if (typ == 17 || typ == 21) {
            lage = clsFahrstrassensuche::SollLage(zelle(x - 1, y));
        } else if (typ == 22 || typ == 23) {
            lage = clsFahrstrassensuche::SollLage(zelle(x, y - 1));
        } else if (Zwischen(typ, 32, 35)) {
            regel = m_startZiel ? Sackgasse : Prellbock;
        } else if (Zwischen(typ, 36, 39)) {
            lage = 0;
            const clsVerkuepfen* link = e->Verkuepfen();
            if (!link || link->GegenID() == 0) {
                // No partner: the walk runs on as it came.
                if (code == Unbeendet)
                    code = Leer;
            } else {
                clsElemente* partner = clsFahrstrassensuche::LinkFolgen(e, gb, x, y, d);
                if (!partner)
                    return Leer;
                typ = partner->Typ();
            }
        } else if (typ == 114 || typ == 124 || typ == 126 || typ == 122) {
            lage = 0;
            boxzelle = typ == 126 ? zelle(x - 2, y) : typ == 122 ? zelle(x, y - 2) : e;
            regel = Boxregel(gb, boxzelle);
        } else if (Zwischen(typ, 128, 131)) {
            lage = 0;
            if (m_zielSignal)
                regel = Signalregel(gb, e, d);
        } else if (typ != 104 && typ != 108 && typ != 112 && typ != 113) {
            lage = 0;
        }
        if (regel != Unbeendet)
            code = regel;
        if (regel > 0 && boxzelle && boxzelle->ZugBox() && m_hindernis.isEmpty()) {
            const clsZugbox* box = boxzelle->ZugBox();
            const QString name = clsFahrstrassen::Zellname(boxzelle);
            if (box->Zug())
                m_hindernis = QStringLiteral("%1 ist besetzt (Zug %2)").arg(name, box->Zug()->Zugnummer());
            else if (box->FSZiel())
                m_hindernis = QStringLiteral("%1 ist schon Ziel einer Fahrstraße").arg(name);
            else if (regel == NichtZugelassen)
                m_hindernis = QStringLiteral("%1 nimmt den Zug nicht auf (Sperrliste oder Gleislänge)").arg(name);
        }

        if (code == Gefunden || code == ZielBelegt)
            return code;
        if (code > 0) {
            clsSchritt* zurueck = Ruecksprung(makro);
            while (!aufnahmen.isEmpty() && vorhanden + aufnahmen.size() > stapel->Count()) {
                const Aufnahme weg = aufnahmen.takeLast();
                if (!weg.abhaengig)
                    aufgegeben.insert(weg.eingang);
            }
            clsElemente* weiche = zurueck ? zurueck->Element() : nullptr;
            if (!weiche || !zurueck->Gleisbild())
                return Sackgasse;
            gb = zurueck->Gleisbild();
            x = weiche->x();
            y = weiche->y();
            typ = weiche->Typ();
            d = qint16(qAbs(zurueck->MarkierungsID()));
            zurueck->setStellung(AndereStellung(weiche, zurueck->Stellung()));
            lage = Lookuplage(typ, zurueck->Stellung());
            code = Unbeendet;
        }
        clsFahrstrassen::Gleisverbindung(typ, lage, d, versatz, haelfte, abzweigend);
    }
    return code;
}
