#pragma once

// Test bed of the tests of emergency stop, reconnecting and opening a
// project again on the simulated layout: a small plan, its train and a
// second locomotive, a simulated Märklin interface or Intellibox over its
// driver plugin as the default device, the central timer ticked by hand
// on the frozen program clock, and the simulator's command log read as
// the layout sees it.

#include "Betriebstakt.h"
#include "Leitungsbefehle.h"
#include "clsTestGleisplan.h"
#include "clsTestZentralen.h"

#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "drivers/common/clsTreiberLader.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/colFahrstrassenliste.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/clsLoksteuerung.h"
#include "locos/colLoks.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZuege.h"
#include "trains/colZugLoks.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QTemporaryDir>

#include <functional>

// While it lives the drivers pace their queues by the program clock.
struct clsTreiberAufProgrammuhr
{
    clsTreiberAufProgrammuhr() { clsTreiberLader::setUhr([] { return clsUhr::Jetzt().toSecsSinceEpoch(); }); }
    ~clsTreiberAufProgrammuhr() { clsTreiberLader::setUhr({}); }
    clsTreiberAufProgrammuhr(const clsTreiberAufProgrammuhr&) = delete;
    clsTreiberAufProgrammuhr& operator=(const clsTreiberAufProgrammuhr&) = delete;
};
#include <memory>

// The bed; a test class derives from it.
class clsNothaltTestbett
{
public:
    // From the box E1 past S1 over W1 straight into H1, or on its branch
    // into H2. Each route registers its contacts; the last one before the
    // box releases it. W1 goes back to its branch when a route over it is
    // released.
    static constexpr const char* Plan = R"(
        .      . . .      .     .  28    24:K3 24:K4 124:H2 . . 130:S3 24
        124:E1 . . 130:S1 24:K1 24 4:W1  24:K2 24:K5 124:H1 . . 130:S2 24
        S1: typ=0 adresse=13
        S2: typ=0 adresse=15
        S3: typ=0 adresse=17
        W1: adresse=12 lage=0 nach=1
        K1: kontakt=1/1 funktion=201/0
        K2: kontakt=1/2 funktion=201/0
        K5: kontakt=1/5 funktion=111/0
        K3: kontakt=1/3 funktion=201/0
        K4: kontakt=1/4 funktion=111/0
    )";
    // The locomotive of the train Z1, and one without a train.
    static constexpr int ZugLok = 3;
    static constexpr int ZweiteLok = 4;

    // The rows of a test that runs with each command station.
    static void BeideZentralen()
    {
        QTest::addColumn<bool>("maerklin");
        QTest::newRow("Märklin-Interface (Tesmora)") << true;
        QTest::newRow("Intellibox (Pellora)") << false;
    }

    clsTestZentralen z{3, 4};
    std::unique_ptr<clsTestGleisplan> plan;
    clsGleisbild* gb = nullptr;
    bool maerklin = true;

    clsKelmEdit* A() { return z.app->Anwendung(); }
    clsSenden* Router() { return z.Router(); }
    clsElemente* El(const char* name) { return plan->Element(QString::fromUtf8(name)); }
    qint16 Signal(const char* name) { return plan->Signal(QString::fromUtf8(name))->Stellung(); }
    bool Route() { return A()->Fahrstrassen()->Fahrstrassenliste()->Count() > 0; }
    // Puts Z1 into E1, heading for H1; the train.
    clsZug* ZugInE1()
    {
        clsZug* zug = A()->Zugverwaltung()->Zuege()->Item(QStringLiteral("Z1"));
        clsZugbox* e1 = El("E1")->ZugBox();
        e1->setFahrRichtung(1);
        e1->setZug(zug);
        return zug;
    }
    clsLok* Lok(int adresse) { return A()->Lokomotiven()->Loks()->Item(QStringLiteral("L%1").arg(adresse)); }

    // The command station of the test and what it received.
    QList<QByteArray> Befehle() const { return maerklin ? z.m->m.Befehle() : z.ib->ib.Befehle(); }
    QList<QByteArray> Bewegende() const { return Leitungsbefehle::Bewegende(Befehle(), maerklin); }
    static QByteArray Hex(const QList<QByteArray>& befehle)
    {
        QByteArrayList teile;
        for (const QByteArray& b : befehle)
            teile << b.toHex(' ');
        return teile.join(" | ");
    }
    QList<int> Fahrstufen(int lok) const { return Leitungsbefehle::Fahrstufen(Befehle(), maerklin, lok); }
    // The same for a message: "Lok 3 bekam die Fahrstufen [1 2 3]".
    QString FahrstufenText(int lok) const
    {
        QStringList t;
        for (int s : Fahrstufen(lok))
            t << QString::number(s);
        return QStringLiteral("Lok %1 bekam die Fahrstufen [%2]").arg(lok).arg(t.join(QLatin1Char(' ')));
    }
    int Fahrstufe(int lok) const
    {
        return maerklin ? z.m->m.Fahrstufe(lok) : z.ib->ib.Fahrstufe(lok) / 9;
    }
    void Kontakt(int nummer, bool belegt)
    {
        if (maerklin)
            z.m->m.Kontakt(nummer, belegt);
        else
            z.ib->ib.Kontakt(nummer, belegt);
    }
    void Leeren()
    {
        z.m->Leeren();
        z.ib->Leeren();
    }
    // STOP pressed: the log is emptied once the station has received the
    // stop. What the program sent before it reaches the simulator's thread
    // first and goes with it; a busy machine may hold that thread back for
    // a while, and a log emptied before would count those commands as sent
    // during the stop.
    void NachStopLeeren()
    {
        QVERIFY(QTest::qWaitFor(
            [this] { return maerklin ? z.m->Bytes().contains(char(97)) : !z.ib->Befehle(0xA6).isEmpty(); }, 10000));
        Leeren();
    }
    // A switching command for an address: output on (green) or off (red).
    QByteArray Schaltung(int adresse, bool gruen) const
    {
        if (maerklin)
            return Bytes({gruen ? 33 : 34, adresse});
        return Bytes({'x', 0x90, adresse, gruen ? 0xC0 : 0x40});
    }
    QList<QByteArray> Schaltungen() const
    {
        QList<QByteArray> liste;
        for (const QByteArray& b : Bewegende())
            if (maerklin ? quint8(b.at(0)) == 33 || quint8(b.at(0)) == 34 : quint8(b.at(1)) == 0x90)
                liste << b;
        return liste;
    }
    // Those of one address.
    QList<QByteArray> Schaltungen(int adresse) const
    {
        QList<QByteArray> liste;
        for (const QByteArray& b : Schaltungen())
            if (b == Schaltung(adresse, true) || b == Schaltung(adresse, false))
                liste << b;
        return liste;
    }

    // The switchings received so far, each address once in the order
    // first sent, with its output (true green), and an Intellibox's pulse
    // end (the same command once more) counted once.
    QList<QPair<int, bool>> Geschaltet() const
    {
        QList<QPair<int, bool>> liste;
        for (const QByteArray& b : Schaltungen()) {
            const QPair<int, bool> s = maerklin ? qMakePair(int(quint8(b.at(1))), quint8(b.at(0)) == 33)
                                                : qMakePair(int(quint8(b.at(2))), (quint8(b.at(3)) & 0x80) != 0);
            if (!liste.contains(s))
                liste << s;
        }
        return liste;
    }
    // The stop aspects of S1, S2 and S3.
    static QList<QPair<int, bool>> Haltbegriffe() { return {{13, false}, {15, false}, {17, false}}; }

    void Takte(int n) { Betriebstakt::Takte(z.fenster->timZentral(), n); }
    bool Bis(const std::function<bool()>& bedingung, int hoechstens = 400)
    {
        return Betriebstakt::Bis(z.fenster->timZentral(), bedingung, hoechstens);
    }
    // Ticks until no switching is on its way to the station; whether it
    // came to that.
    bool SchaltungenAbgearbeitet(int hoechstens = 400)
    {
        return Bis([this] { return !Stationstakt::WeichenUnterwegs(Router()); }, hoechstens);
    }
    // Waits (real time, the central timer standing) until the station has
    // the speed the program last gave the locomotive: what the program sent
    // for it before has reached the log. Whether it came.
    bool LokAngekommen(int lok)
    {
        return QTest::qWaitFor([this, lok] { return Fahrstufe(lok) == Lok(lok)->IstSpeed(); }, 30000);
    }
    // Ticks (at most so many), watching for the switching of the address
    // to the output on the wire; what was wrong, "" when nothing was. It
    // must not reach the station while the locomotive, which ran at its
    // top step, may still run: before its step 0 has reached the station,
    // nor within the time its decoder's momentum
    // lets it run on after (its top step a quarter second each, and a
    // quarter more a step for each unit of its momentum, on the program
    // clock). When muss, it must come in the end. The watch ends when it
    // came, or once that time is two seconds past.
    QString ErstNachDemStillstand(int lok, int adresse, bool gruen, int hoechstens, bool muss)
    {
        QDateTime steht;
        const qint64 auslauf = qint64(Lok(lok)->MaxSpeed()) * (250 + 250 * qint64(Lok(lok)->Beschleuigung()));
        const QString schaltung =
            QStringLiteral("%1 %2").arg(adresse).arg(gruen ? QStringLiteral("grün") : QStringLiteral("rot"));
        qint64 seit = -1;
        bool gekommen = false;
        Bis(
            [&] {
                // From the step 0 on the wire: the decoder runs out from
                // there, whenever the program's own record follows.
                if (Fahrstufe(lok) != 0)
                    steht = QDateTime();
                else if (!steht.isValid())
                    steht = clsUhr::BetriebszeitGenau();
                seit = steht.isValid() ? steht.msecsTo(clsUhr::BetriebszeitGenau()) : -1;
                gekommen = Schaltungen().contains(Schaltung(adresse, gruen));
                return gekommen || (!muss && seit > auslauf + 2000);
            },
            hoechstens);
        if (gekommen && seit < auslauf)
            return QStringLiteral("%1 gesendet, während die Lok noch fahren kann: sie steht seit %2 ms (-1: sie "
                                  "fährt), ihr Auslauf dauert %3 ms; %4. Auf der Leitung: %5")
                .arg(schaltung)
                .arg(seit)
                .arg(auslauf)
                .arg(FahrstufenText(lok), QString::fromLatin1(Hex(Bewegende())));
        if (!gekommen && muss)
            return QStringLiteral("%1 nicht gesendet, auch %2 Takte lang nicht; %3")
                .arg(schaltung)
                .arg(hoechstens)
                .arg(FahrstufenText(lok));
        return QString();
    }
    void Knopf(const char* key) { z.fenster->Schaltflaeche(QString::fromUtf8(key))->trigger(); }
    void Klick(const char* name) { gb->Click(El(name)->x(), El(name)->y(), 0, 1); }

    // The plan (Plan unless given) with the train Z1 (locomotive 3) and a
    // second locomotive 4, the command station of the row online as the
    // default device, operation in the mode given.
    void Anlage(qint16 modus, const char* text = Plan)
    {
        plan = std::make_unique<clsTestGleisplan>(*z.app);
        clsZug* zug = plan->Zug(QStringLiteral("Z1"), QStringLiteral("IC"), 2019);
        for (int adresse : {ZugLok, ZweiteLok}) {
            clsLok* lok = A()->Lokomotiven()->Loks()->Add(QStringLiteral("L%1").arg(adresse));
            lok->setAdresse(qint16(adresse));
            lok->setMaxSpeed(6);
            lok->setBeschleuigung(1);
        }
        zug->ZugLoks()->Add(Lok(ZugLok), Lok(ZugLok)->Key());
        Lok(ZugLok)->setZug(zug);
        gb = plan->Gleisbild(QString::fromUtf8(text));
        gb->Anzeigen();
        A()->Settings()->setSoftwareZugHalt(true);
        A()->Settings()->setFreimeldezeit(3);
        Router()->setS88Module(1);
        z.Neu(705, maerklin ? clsGeraet::MaerklinInterface : clsGeraet::IntelliboxGeraet, true,
              maerklin ? z.MaerklinPort : z.IntelliboxPort);
        Router()->setOnline(true);
        QVERIFY2(Router()->Online(), qPrintable(z.dialoge->Meldungen().join(QLatin1Char('|'))));
        z.fenster->timZentral()->setLaeuft(false);
        A()->setModus(modus);
        Takte(10);
        Leeren();
    }

    // Anlage, and then the first connect's stop aspects taken by the
    // station and the log emptied.
    void AnlageBereit(qint16 modus, const char* text)
    {
        Anlage(modus, text);
        QVERIFY(SchaltungenAbgearbeitet());
        Takte(10);
        Leeren();
    }

    // Before and after each test: fresh simulators (nothing running, no
    // contact occupied), the clock set, a new root and main window.
    void Anfangen()
    {
        z.m = std::make_unique<clsTestMaerklin>();
        z.ib = std::make_unique<clsTestIntellibox>(2400);
        QVERIFY(z.m->Starten(z.MaerklinPort) && z.ib->Starten(z.IntelliboxPort));
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 17), QTime(10, 5, 0)));
        z.Anfangen();
        z.dialoge->AntwortenVerwerfen();
    }
    void Aufhoeren()
    {
        plan.reset();
        z.Aufhoeren();
        clsUhr::Freigeben();
    }
};
