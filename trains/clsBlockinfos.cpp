#include "trains/clsBlockinfos.h"

#include "app/clsDialoge.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsEinfahrwunsch.h"
#include "automation/clsKontakt.h"
#include "comm/clsSenden.h"
#include "locos/clsLok.h"
#include "trains/colZugLoks.h"
#include "automation/clsZugbox.h"
#include "automation/colEinfahrwuensche.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "trains/clsZug.h"
#include "trains/clsZugboxAnzeige.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZuege.h"

#include <QRect>

namespace {

// The established routes, when there is a route engine.
colFahrstrassenliste* BlockinfoRouten()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung && anwendung->Fahrstrassen() ? anwendung->Fahrstrassen()->Fahrstrassenliste() : nullptr;
}

// Why the route's train is not known to stand in its target box, as the
// user is told; "" when it is. Not while the layout is stopped: what it
// reports meanwhile moves no train. A route with a connected contact
// learns the arrival from its last contact in running direction (the one
// that releases it): only while that contact reports the train is it known
// there. A route without one knows nothing of its train on the way: the
// user's word counts, but not while the train is shown moving.
QString AnkunftOffen(clsFarhrstasse* route)
{
    clsZug* zug = route ? route->Zug() : nullptr;
    const QString name = zug ? zug->Zugnummer() : QStringLiteral("der Zug");
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (anwendung && anwendung->Senden() && anwendung->Senden()->Angehalten())
        return QStringLiteral("während des Nothalts ist nicht bekannt, wo %1 steht.").arg(name);
    clsKontakt* letzter = nullptr;
    if (route) {
        for (clsKontakt* kontakt : route->Wegkontakte(false)) {
            if (kontakt->Angeschlossen())
                letzter = kontakt;
        }
    }
    if (letzter) {
        if (letzter->Belegt())
            return QString();
        return QStringLiteral("die Ankunft von %1 in der Zielbox ist nicht gemeldet (Kontakt %2 meldet keinen Zug).")
            .arg(name)
            .arg(letzter->Rueckmeldenummer());
    }
    const clsLok* lok = zug && zug->ZugLoks() ? zug->ZugLoks()->FuehrendeLok() : nullptr;
    if (lok && (lok->SollSpeed() != 0 || lok->IstSpeed() != 0))
        return QStringLiteral("%1 fährt noch.").arg(name);
    return QString();
}

}

clsBlockinfos::clsBlockinfos(clsZugboxAnzeige* anzeige) : m_anzeige(anzeige) {}

clsBlockinfos::~clsBlockinfos()
{
    Marke(false);
}

void clsBlockinfos::setGleisbild(clsGleisbild* gleisbild)
{
    m_gleisbild = gleisbild;
}

clsZugbox* clsBlockinfos::Box() const
{
    return m_element ? m_element->ZugBox() : nullptr;
}

void clsBlockinfos::Marke(bool sichtbar)
{
    if (!sichtbar && !m_markiert)
        return;
    clsGleisbildAnzeige* fenster = m_gleisbild ? m_gleisbild->FormVorhanden() : nullptr;
    m_markiert = sichtbar && fenster;
    if (!fenster)
        return;
    if (sichtbar && m_element) {
        const int zelle = modVantrel::RasterX > 0 ? modVantrel::RasterX : 21;
        const bool waagerecht = m_element->Typ() == 124;
        fenster->setMarkeRechteck(QRect(m_element->x() * zelle, m_element->y() * zelle,
                                        (waagerecht ? 3 : 1) * zelle, (waagerecht ? 1 : 3) * zelle));
    }
    fenster->MarkeSichtbar(sichtbar);
}

void clsBlockinfos::setElement(clsElemente* element)
{
    m_element = element;
    clsZugbox* box = Box();
    if (!box)
        return;
    Marke(true);

    m_zug = box->Zug();
    if (m_zug) {
        m_anzeige->setText(QStringLiteral("lblBelegung"), m_zug->Zugnummer());
        m_anzeige->setFreigabe(QStringLiteral("cmdZugEntfernen"), true);
    }

    if (!box->Namen().isEmpty()) {
        m_anzeige->setText(QStringLiteral("lblBoxname"), box->Namen());
        m_anzeige->setSichtbar(QStringLiteral("lblBox"), true);
        m_anzeige->setSichtbar(QStringLiteral("lblBoxname"), true);
    }

    for (const QPointer<clsEinfahrwunsch>& wunsch : box->Einfahrwuensche()->Schnappschuss()) {
        if (!wunsch)
            continue;
        clsZugbox* von = wunsch->ZugBox();
        clsElemente* vonElement = von ? von->PClass() : nullptr;
        QString text;
        QString gleisbild;
        if (von) {
            text = von->Namen();
            if (text.isEmpty() && vonElement)
                text = vonElement->Key();
        }
        if (vonElement && vonElement->ParentGBild())
            gleisbild = vonElement->ParentGBild()->Caption();
        m_anzeige->ZufahrtHinzu(wunsch->Key(), text, gleisbild);
        m_zufahrten.insert(wunsch->Key(), wunsch);
    }
    if (!m_zufahrten.isEmpty()) {
        m_anzeige->setFreigabe(QStringLiteral("lvwZufahrten"), true);
        m_anzeige->setFreigabe(QStringLiteral("cmdDeletZufahrt"), true);
    }

    if (box->FSZiel())
        m_anzeige->setText(QStringLiteral("lblStatus"), QStringLiteral("Fahrstraßenziel"));
    if (clsZugbox* ziel = box->Zielbox()) {
        m_fsKey = ziel->FSKey();
        // Set and nothing holds the train: it runs or is about to.
        const QString grund = box->Wartegrund();
        m_anzeige->setText(QStringLiteral("lblStatus"), grund.isEmpty() ? QStringLiteral("Ausfahrt steht") : grund);
        m_anzeige->setFreigabe(QStringLiteral("cmdAusfahrtFertig"), true);
        m_anzeige->setFreigabe(QStringLiteral("cmdAusfahrtZerstoeren"), true);
    } else if (const QString grund = box->Wartegrund(); !grund.isEmpty()) {
        // What the standing train waits for.
        m_anzeige->setText(QStringLiteral("lblStatus"), grund);
    }

    bool frei = false;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (clsZugverwaltung* verwaltung = anwendung ? anwendung->Zugverwaltung() : nullptr) {
        for (clsZug* zug : *verwaltung->Zuege()) {
            if (zug && !zug->ZugBox()) {
                m_anzeige->ZugHinzu(zug->Key(), zug->Zugnummer());
                frei = true;
            }
        }
    }
    if (frei) {
        m_anzeige->setFreigabe(QStringLiteral("icobZuege"), true);
        m_anzeige->setFreigabe(QStringLiteral("cmdEinsetzen"), true);
    } else {
        m_anzeige->ZugHinzu(QString(), QStringLiteral("-[keine Züge]-"));
    }
}

void clsBlockinfos::Einsetzen()
{
    QPointer<clsZugbox> box = Box();
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsZugverwaltung* verwaltung = anwendung ? anwendung->Zugverwaltung() : nullptr;
    const QString key = m_anzeige->Gewaehlt(QStringLiteral("icobZuege"));
    QPointer<clsZug> zug = verwaltung && !key.isEmpty() ? verwaltung->Zuege()->Item(key) : nullptr;
    // A train that entered a box meanwhile stays where it is.
    if (box && zug && !zug->ZugBox()) {
        if (clsZug* alt = box->Zug())
            alt->setZugBox(nullptr);
        box->setZug(zug);
    }
    Schliessen();
}

void clsBlockinfos::ZugLoeschen()
{
    QPointer<clsZugbox> box = Box();
    QPointer<clsZug> zug = box ? box->Zug() : nullptr;
    if (zug && zug == m_zug) {
        zug->setZugBox(nullptr);
        clsKelmEdit* anwendung = modVantrel::Anwendung();
        if (clsZugverwaltung* verwaltung = anwendung ? anwendung->Zugverwaltung() : nullptr)
            verwaltung->ZugGeschwindigkeit(zug, clsZugverwaltung::Halt, 0);
        if (box)
            box->setZug(nullptr);
        m_anzeige->setFreigabe(QStringLiteral("cmdZugEntfernen"), false);
        m_anzeige->setText(QStringLiteral("lblBelegung"), QString());
    }
    Schliessen();
}

void clsBlockinfos::AusfahrtFreigeben(bool zugBleibt)
{
    clsZugbox* box = Box();
    clsZugbox* ziel = box ? box->Zielbox() : nullptr;
    colFahrstrassenliste* routen = BlockinfoRouten();
    // Only the route shown, and only while it still leads out of the box.
    if (ziel && routen && !m_fsKey.isEmpty() && ziel->FSKey().compare(m_fsKey, Qt::CaseInsensitive) == 0
        && routen->Exists(m_fsKey)) {
        // A train the program stopped on the route stands on it, short of
        // the target box: it is not put there, and its route stays.
        clsFarhrstasse* route = routen->Item(m_fsKey);
        const QString halt = route && !zugBleibt ? route->Haltgrund() : QString();
        // Dissolved by hand, the train staying, the route goes as on a
        // click on its signal: not with a train on it, and only once a
        // train it set moving stands.
        clsKelmEdit* anwendung = modVantrel::Anwendung();
        const QString vonHand =
            zugBleibt && anwendung && anwendung->Fahrstrassen() ? anwendung->Fahrstrassen()->VonHandAufloesen(m_fsKey)
                                                                : QString();
        if (!vonHand.isEmpty()) {
            Schliessen();
            clsDialoge::Dienst().Meldung(vonHand, clsDialoge::NurOk, clsDialoge::Information);
            return;
        }
        // Nor is a train that is not known to have arrived: it may stand
        // anywhere on its way, stopped by STOP or a mode change.
        const QString ankunft = route && !zugBleibt && halt.isEmpty() ? AnkunftOffen(route) : QString();
        if (halt.isEmpty() && ankunft.isEmpty()) {
            if (!zugBleibt)
                routen->Remove(m_fsKey, false);
        } else {
            Schliessen();
            const QString text =
                !halt.isEmpty()
                    ? QStringLiteral("Die Ausfahrt ist nicht erfolgt: der Zug steht noch auf seiner Fahrstraße. %1").arg(halt)
                    : QStringLiteral("Die Ausfahrt ist nicht erfolgt: %1 Die Fahrstraße bleibt gestellt.").arg(ankunft);
            // Said while the train stands so, its route set.
            modVantrel::Statusmeldung(text, [r = QPointer<clsFarhrstasse>(route), halt, ankunft] {
                if (!r || r->Aufgeloest())
                    return false;
                return !halt.isEmpty() ? r->Haltgrund() == halt : AnkunftOffen(r.data()) == ankunft;
            });
            clsDialoge::Dienst().Meldung(text, clsDialoge::NurOk, clsDialoge::Information);
            return;
        }
    }
    Schliessen();
}

void clsBlockinfos::ZufahrtLoeschen()
{
    clsZugbox* box = Box();
    const QString key = m_anzeige->Gewaehlt(QStringLiteral("lvwZufahrten"));
    if (box && !key.isEmpty()) {
        colEinfahrwuensche* wuensche = box->Einfahrwuensche();
        clsEinfahrwunsch* wunsch = wuensche->Item(key);
        // The request shown, not one filed anew under its key.
        if (wunsch && m_zufahrten.value(key) == wunsch)
            wuensche->Remove(key);
    }
    Schliessen();
}

void clsBlockinfos::Abbrechen()
{
    Schliessen();
}

void clsBlockinfos::Schliessen()
{
    Beenden();
    m_anzeige->Schliessen();
}

void clsBlockinfos::Beenden()
{
    Marke(false);
    m_element = nullptr;
    m_gleisbild = nullptr;
}
