// The list of established routes: keys with "a" for a taken start, and the
// lifetime of a released route. A route released inside its own call chain
// (its reaction to its start signal, a contact it armed, a release inside
// its release) is not destroyed under its stack; a route that a switching
// address waits for stays until the address reports; a released route is
// never set again.
// Testmarke: asan

#include "Testumgebung.h"
#include "clsTestAnwendung.h"
#include "clsTestGleisplan.h"

#include "app/clsKelmEdit.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "automation/colRueckmeldungen.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsWeicheninfo.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/colWeichenSollstellungen.h"
#include "interlocking/colWeichenadressen.h"

#include <memory>

namespace {

const char* ListenPlan = R"(
    124:B1 . . 130:S1 24:K1 4:W1 24:K2 124:B2 . . 130:S2
    S1: typ=0 adresse=13
    W1: adresse=12 lage=0 nach=1
    K1: kontakt=1/1 funktion=111/0
    K2: kontakt=1/2 funktion=111/0
)";

}

class tst_Fahrstrassenliste : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<clsTestGleisplan> m_plan;

    clsTestGleisplan& P() { return *m_plan; }
    clsTestWeichensteuerung* W() { return m_app->Weichen(); }
    colFahrstrassenliste* Liste() { return (*m_app)->Fahrstrassen()->Fahrstrassenliste(); }
    void Aufraeumen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    int Zaehle(const QString& befehl) const { return m_app->Weichen()->Protokoll->count(befehl); }
    QString Befehl(const QString& name, int stellung)
    {
        return QStringLiteral("StellungAendern %1 %2 0").arg(P().Element(name)->VollerKey()).arg(stellung);
    }
    clsFarhrstasse* Registriert()
    {
        return Liste()->Item(P().Registrieren(P().Route({QStringLiteral("S1"), QStringLiteral("S2")})));
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<clsTestAnwendung>();
        m_plan = std::make_unique<clsTestGleisplan>(*m_app);
        W()->Schalten = true;
        P().Zug(QStringLiteral("Z1"), QStringLiteral("RE"), 4711);
        P().Gleisbild(QString::fromUtf8(ListenPlan));
        W()->Protokoll->clear();
    }
    void cleanup()
    {
        m_plan.reset();
        m_app.reset();
    }

    // A taken key gets "a" appended until it is free; the caller's key and
    // the route's key follow.
    void schluessel()
    {
        QStringList keys;
        for (int i = 0; i < 3; ++i) {
            QString key = QStringLiteral("GB1E000000");
            clsFarhrstasse* fs = Liste()->Add(key, std::make_unique<clsFarhrstasse>());
            QCOMPARE(fs->Key(), key);
            keys << key;
        }
        QCOMPARE(keys, (QStringList{"GB1E000000", "GB1E000000a", "GB1E000000aa"}));
        QCOMPARE(Liste()->Count(), 3);
        QVERIFY(!Liste()->Item(QStringLiteral("GB1E000001")));
        Liste()->Remove(QStringLiteral("GB1E000001"), false);
        QCOMPARE(Liste()->Count(), 3);
        Liste()->Remove(QStringLiteral("GB1E000000a"), false);
        QCOMPARE(Liste()->Schluessel(), (QStringList{"GB1E000000", "GB1E000000aa"}));
        // The freed key is taken again first.
        QString key = QStringLiteral("GB1E000000");
        Liste()->Add(key, std::make_unique<clsFarhrstasse>());
        QCOMPARE(key, QStringLiteral("GB1E000000a"));
    }

    // The start signal clears inside the first setting (offline the aspect
    // shows at once), and what reacts to it releases the route. The setting
    // goes on on a live object and sets nothing more; the release has given
    // everything up.
    void freigabeBeimStartsignal()
    {
        clsFarhrstasse* fs = Registriert();
        QPointer<clsFarhrstasse> route = fs;
        const QString key = fs->Key();
        int aufrufe = 0;
        connect(P().Signal(QStringLiteral("S1")), &clsSignalinfo::SignalStellung, this, [&](qint16 bild) {
            ++aufrufe;
            if (bild > 0)
                Liste()->Remove(key, false);
        });
        fs->Eintragen(false, false);
        QVERIFY(route);
        QVERIFY(route->Aufgeloest());
        QVERIFY(!route->Eingetragen());
        QVERIFY(!Liste()->Item(key));
        QVERIFY(!P().Element(QStringLiteral("W1"))->Blockiert());
        QCOMPARE((*m_app)->Senden()->Rueckmeldungen()->Count(), 0);
        QCOMPARE(P().Box(QStringLiteral("B1"))->SignalStellung(), qint16(0));
        QVERIFY(!P().Kontakt(QStringLiteral("K1"))->Zug());
        // Cleared and back to stop, once each.
        QCOMPARE(aufrufe, 2);
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));
        Aufraeumen();
        QVERIFY(!route);
    }

    // The last contact fires as the train passes: the router's dispatch
    // releases the route from inside the contact.
    void freigabeDurchKontakt()
    {
        clsFarhrstasse* fs = Registriert();
        fs->Eintragen(false, false);
        QPointer<clsFarhrstasse> route = fs;
        clsZug* zug = P().Box(QStringLiteral("B1"))->Zug();
        (*m_app)->Senden()->Rueckmeldung(2);
        QVERIFY(route && route->Aufgeloest());
        QCOMPARE(Liste()->Count(), 0);
        QCOMPARE((*m_app)->Senden()->Rueckmeldungen()->Count(), 0);
        QCOMPARE(P().Box(QStringLiteral("B2"))->Zug(), zug);
        Aufraeumen();
        QVERIFY(!route);
    }

    // A release that releases the same route again from inside it: the
    // inner one does nothing, the route is taken out once.
    void freigabeInDerFreigabe()
    {
        clsFarhrstasse* fs = Registriert();
        fs->Eintragen(false, false);
        QPointer<clsFarhrstasse> route = fs;
        const QString key = fs->Key();
        connect(P().Signal(QStringLiteral("S1")), &clsSignalinfo::SignalStellung, this, [&](qint16 bild) {
            if (bild == 0)
                Liste()->Remove(key, false);
        });
        W()->Protokoll->clear();
        Liste()->Remove(key, false);
        QCOMPARE(Zaehle(Befehl(QStringLiteral("S1"), 0)), 1);
        QCOMPARE(Zaehle(Befehl(QStringLiteral("W1"), -1)), 1);
        QCOMPARE(Liste()->Count(), 0);
        QVERIFY(route);
        Aufraeumen();
        QVERIFY(!route);
    }

    // A route released while a turnout has not reported stays with the
    // switching address: the report still reaches it (it draws nothing any
    // more), and then it goes.
    void wartendeHaltenDieRoute()
    {
        W()->Schalten = false;
        P().Weiche(QStringLiteral("W1"))->setStellung(true);
        clsFarhrstasse* fs = Registriert();
        fs->Eintragen(false, false);
        QPointer<clsFarhrstasse> route = fs;
        clsWeichenadresse* adresse = W()->Weichenadressen()->Item(colWeichenadressen::Schluessel(12));
        QCOMPARE(adresse->WartendeFSn()->Count(), 1);
        Liste()->Remove(fs->Key(), true);
        Aufraeumen();
        QVERIFY(route);
        QVERIFY(!route->WeichenSollstellungen()->Item(1)->StellungOK());
        W()->Stellen(12, 0, 0, true);
        QVERIFY(route);
        QVERIFY(route->WeichenSollstellungen()->Item(1)->StellungOK());
        QCOMPARE(adresse->WartendeFSn()->Count(), 0);
        Aufraeumen();
        QVERIFY(!route);
    }

    // A released route that is still about (a walk over a snapshot of the
    // list may hold it) is not set again.
    void aufgeloestWirdNichtNeuGesetzt()
    {
        clsFarhrstasse* fs = Registriert();
        fs->Eintragen(false, false);
        QPointer<clsFarhrstasse> route = fs;
        Liste()->Remove(fs->Key(), true);
        W()->Protokoll->clear();
        route->Eintragen(true, false);
        route->Eintragen(false, false);
        QVERIFY(!P().Element(QStringLiteral("W1"))->Blockiert());
        QVERIFY(W()->Protokoll->isEmpty());
        QCOMPARE((*m_app)->Senden()->Rueckmeldungen()->Count(), 0);
        QVERIFY(!route->Eingetragen());
    }

    // Released routes that the event loop has not yet destroyed, and routes
    // still waited for, go with the program.
    void endeMitOffenenRouten()
    {
        W()->Schalten = false;
        P().Weiche(QStringLiteral("W1"))->setStellung(true);
        clsFarhrstasse* fs = Registriert();
        fs->Eintragen(false, false);
        Liste()->Remove(fs->Key(), true);
        clsFarhrstasse* zweite = Registriert();
        zweite->Eintragen(false, false);
        m_plan.reset();
        m_app.reset();
    }
};

RALVENTO_TEST_MAIN(tst_Fahrstrassenliste)
#include "tst_Fahrstrassenliste.moc"
