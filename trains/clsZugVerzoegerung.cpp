#include "trains/clsZugVerzoegerung.h"

#include "app/clsKelmEdit.h"
#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "interlocking/clsFahrerlaubnis.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colVzZugliste.h"

#include <QPointer>

clsZugVerzoegerung::clsZugVerzoegerung(QObject* parent) : QObject(parent) {}

clsZugVerzoegerung::~clsZugVerzoegerung() = default;

colVzZugliste* clsZugVerzoegerung::VzZugliste()
{
    if (!m_liste)
        m_liste = std::make_unique<colVzZugliste>();
    return m_liste.get();
}

void clsZugVerzoegerung::setVzZugliste(std::unique_ptr<colVzZugliste> liste)
{
    m_liste = std::move(liste);
}

void clsZugVerzoegerung::ZugMelden(clsZug* zug, qint32 code, const QDateTime& abfahrzeit, const QString& fsKey)
{
    if (!zug)
        return;
    // A departure left behind by a train that is gone (its project closed,
    // its file replaced) waits for the next check to be dropped; it must not
    // take the place of a train now under its key.
    if (const clsVzZug* alt = VzZugliste()->Item(zug->Key()); alt && !alt->Zug())
        VzZugliste()->Remove(zug->Key());
    clsVzZug* eintrag = VzZugliste()->Add(zug->Key());
    if (!eintrag)
        return;
    eintrag->setZug(zug);
    eintrag->setGescwindigkeit(code);
    eintrag->setAbfahrzeit(abfahrzeit);
    eintrag->setFSKey(fsKey);
}

int clsZugVerzoegerung::RouteZuruecknehmen(const QString& fsKey)
{
    if (!m_liste || fsKey.isEmpty())
        return 0;
    int anzahl = 0;
    for (const QPointer<clsVzZug>& eintrag : m_liste->Schnappschuss()) {
        if (!eintrag || eintrag->FSKey().compare(fsKey, Qt::CaseInsensitive) != 0)
            continue;
        const int position = m_liste->Position(eintrag.data());
        if (position == 0)
            continue;
        m_liste->Remove(position);
        ++anzahl;
    }
    return anzahl;
}

void clsZugVerzoegerung::Entfernen(const QString& zugKey)
{
    if (m_liste)
        m_liste->Remove(zugKey);
}

void clsZugVerzoegerung::Abfahrkontrolle()
{
    if (!m_liste || m_liste->isEmpty())
        return;
    const QDateTime jetzt = clsUhr::Betriebszeit();
    // A command may run the event loop (a message of the command station's
    // driver), and with it the timer: the entry leaves the list before its
    // command goes, so a check inside never starts the train a second time.
    // The walk goes over a snapshot and skips what has gone meanwhile.
    const QPointer<clsZugVerzoegerung> ich(this);
    const QList<QPointer<clsVzZug>> eintraege = m_liste->Schnappschuss();
    for (qsizetype i = eintraege.size() - 1; i >= 0; --i) {
        const QPointer<clsVzZug>& eintrag = eintraege.at(i);
        if (!ich)
            return;
        if (!eintrag || !m_liste)
            continue;
        const int position = m_liste->Position(eintrag.data());
        if (position == 0)
            continue;
        QPointer<clsZug> zug = eintrag->Zug();
        if (!zug) {
            m_liste->Remove(position);
            continue;
        }
        if (!(eintrag->Abfahrzeit() < jetzt))
            continue;
        const qint32 code = eintrag->Gescwindigkeit();
        const QString fsKey = eintrag->FSKey();
        m_liste->Remove(position);
        clsKelmEdit* anwendung = modVantrel::Anwendung();
        // A start the train may not make now (its signal went to stop
        // meanwhile, its route is not clear) is dropped: the route starts
        // it again once its signal shows proceed.
        if (code != clsZugverwaltung::Halt && !clsFahrerlaubnis::Grund(zug).isEmpty())
            continue;
        // The route that gave the start knows its train moves from here.
        if (clsFarhrstasse* route = anwendung && anwendung->Fahrstrassen() && !fsKey.isEmpty()
                                        ? anwendung->Fahrstrassen()->Fahrstrassenliste()->Item(fsKey)
                                        : nullptr)
            route->Angefahren(zug);
        if (zug && anwendung && anwendung->Zugverwaltung())
            anwendung->Zugverwaltung()->ZugGeschwindigkeit(zug, code, 0);
    }
}
