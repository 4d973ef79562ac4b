// Checker of the rule "between STOP and GO nothing that moves goes to the
// layout". Each seed lays out a random loop of blocks with the fixture
// builder (boxes, signals, contacts, some turnouts with a siding), puts
// trains on it, connects a simulated Märklin interface or Intellibox over
// its driver plugin, and operates at random: ticks of the central timer on
// the frozen program clock, STOP and GO from the toolbar (answering the
// question after GO either way), the Intellibox's own stop key, contacts
// set and cleared by hand, throttles, modes, clicks on signals and
// turnouts, exits from boxes, disconnecting and connecting again; the
// motion model runs the trains over their contacts, during a stop too.
//
// After every step the simulator's command log is read: from a stop byte
// (or the event poll that reported the station's own stop) to the next go
// byte no speed, direction, function, turnout or signal command may come.
// At every STOP the speed each locomotive last got on the line must be the
// speed the program shows for it: nothing held before was lost.
//
// CI runs a few fixed seeds (festeSaaten). `tools/pruefer.sh nothalt` runs new
// seeds for as long as one likes (dauerlauf, with RALVENTO_PRUEFER_MINUTEN
// and optionally RALVENTO_PRUEFER_SAAT, the first seed).

#include "Betriebstakt.h"
#include "Leitungsbefehle.h"
#include "Testumgebung.h"
#include "clsTestGleisplan.h"
#include "clsTestZentralen.h"

#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "automation/clsZugbox.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/clsLoksteuerung.h"
#include "locos/colLoks.h"
#include "trains/clsZug.h"
#include "trains/colZugLoks.h"

#include <QAction>
#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>

#include <functional>
#include <memory>

class tst_NothaltPruefer : public QObject
{
    Q_OBJECT

    // The layout of a seed: a loop of blocks, each two contacts (the second
    // stops a train at a signal at stop and releases the route), a box and its
    // signal; some blocks have a turnout between the contacts, with a siding,
    // that goes to its branch when a route over it is released.
    struct Anlage
    {
        QString text;
        int bloecke = 0;
        QStringList signale;
        QStringList weichen;
    };

    static Anlage Zufallsanlage(QRandomGenerator& zufall)
    {
        Anlage a;
        a.bloecke = 3 + int(zufall.bounded(3));
        QStringList oben, unten, saetze;
        const auto zelle = [&](const QString& u, const QString& o = QStringLiteral(".")) {
            unten << u;
            oben << o;
        };
        zelle(QStringLiteral("37:A"));
        for (int i = 1; i <= a.bloecke; ++i) {
            zelle(QStringLiteral("24:K%1").arg(2 * i - 1));
            if (zufall.bounded(2)) {
                const QString w = QStringLiteral("W%1").arg(i);
                zelle(QStringLiteral("4:") + w, QStringLiteral("28"));
                zelle(QStringLiteral("24:K%1").arg(2 * i), QStringLiteral("24"));
                saetze << QStringLiteral("%1: adresse=%2 lage=0 nach=%3").arg(w).arg(40 + i).arg(zufall.bounded(2));
                a.weichen << w;
            } else {
                zelle(QStringLiteral("24:K%1").arg(2 * i));
            }
            zelle(QStringLiteral("124:B%1").arg(i));
            zelle(QStringLiteral("."));
            zelle(QStringLiteral("."));
            const QString s = QStringLiteral("S%1").arg(i);
            zelle(QStringLiteral("130:") + s);
            a.signale << s;
            saetze << QStringLiteral("%1: typ=0 adresse=%2").arg(s).arg(10 + 2 * i)
                    << QStringLiteral("K%1: kontakt=1/%1 funktion=201/0").arg(2 * i - 1)
                    << QStringLiteral("K%1: kontakt=1/%1 funktion=111/0").arg(2 * i);
        }
        zelle(QStringLiteral("24"));
        zelle(QStringLiteral("36:Z"));
        saetze << QStringLiteral("A: ziel=Z") << QStringLiteral("Z: ziel=A");
        a.text = oben.join(QLatin1Char(' ')) + QLatin1Char('\n') + unten.join(QLatin1Char(' ')) + QLatin1Char('\n')
                 + saetze.join(QLatin1Char('\n'));
        return a;
    }

    clsTestZentralen z{3, 4};
    std::unique_ptr<clsTestGleisplan> plan;
    clsGleisbild* gb = nullptr;
    Anlage anlage;
    QRandomGenerator zufall;
    bool maerklin = true;
    QList<int> loks;

    // The reading of the command log: how far, stopped or not, the stops
    // the station reported (where the log stood when each was played: the
    // next event poll reports all of them), the speed each locomotive last
    // got, and the speeds shown at each STOP not read yet, to be compared
    // when its stop byte is read (the simulator reads the line on a thread
    // of its own, so several STOPs may come before the first is read).
    qsizetype gelesen = 0;
    bool angehalten = false;
    QList<qsizetype> stopAb;
    QHash<int, int> letzteStufe;
    QList<QHash<int, int>> beimStop;

    // What was done, for the report, and what went wrong; how much the
    // seed did: stops read, commands that moved something, the moving
    // commands that came right after a go (held ones among them), contacts
    // changed during a stop, and the questions after a go.
    QStringList schritte;
    QStringList fehler;
    struct Umfang
    {
        int stops = 0;
        int bewegt = 0;
        int nachGo = 0;
        int kontakteImHalt = 0;
        int fragen = 0;
    } umfang;
    bool gleichNachGo = false;

    clsKelmEdit* A() { return z.app->Anwendung(); }
    clsSenden* Router() { return z.Router(); }
    QList<QByteArray> Befehle() const { return maerklin ? z.m->m.Befehle() : z.ib->ib.Befehle(); }
    void Takte(int n) { Betriebstakt::Takte(z.fenster->timZentral(), n); }
    void Knopf(const char* key) { z.fenster->Schaltflaeche(QString::fromUtf8(key))->trigger(); }
    template <class T>
    const T& Eines(const QList<T>& liste)
    {
        return liste.at(qsizetype(zufall.bounded(int(liste.size()))));
    }
    clsElemente* El(const QString& name) { return plan->Element(name); }
    void Klick(const QString& name) { gb->Click(El(name)->x(), El(name)->y(), 0, 1); }

    // Reads the log from where it stopped and notes every rule broken.
    void Pruefen()
    {
        const QList<QByteArray> befehle = Befehle();
        for (; gelesen < befehle.size(); ++gelesen) {
            const QByteArray& b = befehle.at(gelesen);
            if (!maerklin && !stopAb.isEmpty() && gelesen >= stopAb.first() && Leitungsbefehle::IstEreignisabfrage(b)) {
                // The poll that reports the station's stops.
                while (!stopAb.isEmpty() && stopAb.first() <= gelesen)
                    stopAb.removeFirst();
                angehalten = true;
            }
            const Leitungsbefehle::Art art = Leitungsbefehle::ArtVon(b, maerklin);
            if (art == Leitungsbefehle::Art::Sonstiges)
                gleichNachGo = false;
            if (art == Leitungsbefehle::Art::Stop) {
                angehalten = true;
                ++umfang.stops;
                if (!beimStop.isEmpty()) {
                    const QHash<int, int> gezeigt = beimStop.takeFirst();
                    // The stop a connect during the stop sends finds the
                    // steps the station got before the disconnect: no claim.
                    if (!gezeigt.contains(-1))
                        for (int lok : std::as_const(loks))
                            if (letzteStufe.value(lok) != gezeigt.value(lok))
                                fehler << QStringLiteral("Lok %1 hat beim Nothalt Fahrstufe %2 auf der Leitung, "
                                                         "zeigt aber %3")
                                              .arg(lok)
                                              .arg(letzteStufe.value(lok))
                                              .arg(gezeigt.value(lok));
                }
            } else if (art == Leitungsbefehle::Art::Go) {
                angehalten = false;
                gleichNachGo = true;
            } else if (art == Leitungsbefehle::Art::Bewegt) {
                ++umfang.bewegt;
                umfang.nachGo += gleichNachGo ? 1 : 0;
                if (angehalten)
                    fehler << QStringLiteral("im Nothalt gesendet: %1")
                                  .arg(QString::fromLatin1(b.toHex(' ')));
                const QList<int> stufe = Leitungsbefehle::Fahrstufen({b}, maerklin, LokAdresse(b));
                if (!stufe.isEmpty())
                    letzteStufe.insert(LokAdresse(b), stufe.first());
            }
        }
    }
    int LokAdresse(const QByteArray& b) const
    {
        if (maerklin)
            return b.size() == 2 ? quint8(b.at(1)) : -1;
        return b.size() == 6 ? quint8(b.at(2)) + 256 * quint8(b.at(3)) : -1;
    }

    // The layout of the seed, its trains, the station online, mode 13.
    bool Aufbauen(quint32 saat)
    {
        zufall.seed(saat);
        maerklin = zufall.bounded(2) == 0;
        gelesen = 0;
        angehalten = false;
        stopAb.clear();
        letzteStufe.clear();
        beimStop.clear();
        schritte.clear();
        fehler.clear();
        loks.clear();
        umfang = Umfang();
        gleichNachGo = false;

        z.m = std::make_unique<clsTestMaerklin>();
        z.ib = std::make_unique<clsTestIntellibox>(2400);
        if (!z.m->Starten(z.MaerklinPort) || !z.ib->Starten(z.IntelliboxPort))
            return false;
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 17), QTime(10, 5, 0)));
        z.Anfangen();
        z.dialoge->AntwortenVerwerfen();

        anlage = Zufallsanlage(zufall);
        plan = std::make_unique<clsTestGleisplan>(*z.app);
        gb = plan->Gleisbild(anlage.text);
        gb->Anzeigen();
        A()->Settings()->setSoftwareZugHalt(true);

        // Trains in distinct boxes, each told its way round the loop.
        QList<int> boxen;
        for (int i = 1; i <= anlage.bloecke; ++i)
            boxen << i;
        const int zuege = 1 + int(zufall.bounded(anlage.bloecke - 1));
        for (int n = 0; n < zuege; ++n) {
            const int box = boxen.takeAt(qsizetype(zufall.bounded(int(boxen.size()))));
            const int adresse = 3 + n;
            clsZug* zug = plan->Zug(QStringLiteral("Z%1").arg(n + 1), QStringLiteral("IC"), 100 + n);
            clsLok* lok = A()->Lokomotiven()->Loks()->Add(QStringLiteral("L%1").arg(adresse));
            lok->setAdresse(qint16(adresse));
            lok->setMaxSpeed(4 + qint32(zufall.bounded(4)));
            lok->setBeschleuigung(qint32(zufall.bounded(3)));
            zug->ZugLoks()->Add(lok, lok->Key());
            lok->setZug(zug);
            loks << adresse;
            QList<int> weg;
            for (int runde = 0; runde < 40; ++runde)
                for (int i = 1; i <= anlage.bloecke; ++i) {
                    const int block = (box + i - 1) % anlage.bloecke + 1;
                    weg << 2 * block - 1 << 2 * block;
                }
            if (maerklin)
                z.m->m.setFahrweg(adresse, weg);
            else
                z.ib->ib.setFahrweg(adresse, weg);
            clsZugbox* b = plan->Box(QStringLiteral("B%1").arg(box));
            b->setFahrRichtung(1);
            b->setZug(zug);
        }

        Router()->setS88Module(1);
        z.Neu(705, maerklin ? clsGeraet::MaerklinInterface : clsGeraet::IntelliboxGeraet, true,
              maerklin ? z.MaerklinPort : z.IntelliboxPort);
        Router()->setOnline(true);
        if (!Router()->Online())
            return false;
        z.fenster->timZentral()->setLaeuft(false);
        Knopf("Go");
        A()->setModus(13);
        schritte << QStringLiteral("Saat %1: %2, %3 Blöcke, Weichen %4, %5 Züge")
                        .arg(saat)
                        .arg(maerklin ? QStringLiteral("Märklin-Interface") : QStringLiteral("Intellibox"))
                        .arg(anlage.bloecke)
                        .arg(anlage.weichen.join(QLatin1Char(',')))
                        .arg(zuege);
        return true;
    }

    // A connect during the stop switches the station off: one more stop on
    // the line.
    void Verbinden(bool online)
    {
        Router()->setOnline(online);
        z.fenster->timZentral()->setLaeuft(false);
        if (online && Router()->Online() && Router()->Angehalten())
            beimStop << QHash<int, int>{{-1, 0}};
    }

    void Schritt()
    {
        const bool halt = Router()->Angehalten();
        const int wahl = int(zufall.bounded(100));
        if (wahl < 40) {
            const int n = 1 + int(zufall.bounded(25));
            schritte << QStringLiteral("Takte %1").arg(n);
            Takte(n);
        } else if (wahl < 48) {
            if (!Router()->Online()) {
                // Stop and go only with a connection.
                schritte << QStringLiteral("Verbinden");
                Verbinden(true);
            } else if (halt) {
                const bool ja = zufall.bounded(2);
                schritte << QStringLiteral("Go (%1)").arg(ja ? QStringLiteral("Ja") : QStringLiteral("Nein"));
                z.dialoge->Antworte(ja ? clsDialoge::Ja : clsDialoge::Nein);
                Knopf("Go");
                z.dialoge->AntwortenVerwerfen();
            } else {
                schritte << QStringLiteral("Stop");
                Knopf("Stop");
                if (Router()->Angehalten()) {
                    QHash<int, int> gezeigt;
                    for (int lok : std::as_const(loks))
                        gezeigt.insert(lok, A()->Lokomotiven()->Loks()->Item(QStringLiteral("L%1").arg(lok))->IstSpeed());
                    beimStop << gezeigt;
                }
            }
        } else if (wahl < 51) {
            if (!maerklin && !halt && Router()->Online()) {
                schritte << QStringLiteral("Stoptaste der Intellibox");
                stopAb << Befehle().size();
                z.ib->ib.Alarm(310);
            }
        } else if (wahl < 60) {
            const int kontakt = 1 + int(zufall.bounded(2 * anlage.bloecke + 2));
            const bool belegt = zufall.bounded(2);
            schritte << QStringLiteral("Kontakt %1 %2").arg(kontakt).arg(belegt ? QStringLiteral("an") : QStringLiteral("aus"));
            umfang.kontakteImHalt += halt ? 1 : 0;
            if (maerklin)
                z.m->m.Kontakt(kontakt, belegt);
            else
                z.ib->ib.Kontakt(kontakt, belegt);
        } else if (wahl < 67) {
            const int lok = Eines(loks);
            const int stufe = int(zufall.bounded(7));
            const bool richtung = zufall.bounded(2);
            const bool licht = zufall.bounded(2);
            const bool f1 = zufall.bounded(2);
            schritte << QStringLiteral("Regler Lok %1 Stufe %2").arg(lok).arg(stufe);
            Router()->LokSteuerung()->Steuern(qint16(lok), qint16(stufe), richtung, licht, f1, false, false, false,
                                              false);
        } else if (wahl < 70) {
            const int lok = Eines(loks);
            schritte << QStringLiteral("Zielfahrstufe Lok %1").arg(lok);
            A()->Lokomotiven()->Loks()->Item(QStringLiteral("L%1").arg(lok))->setSollSpeed(qint32(zufall.bounded(7)));
        } else if (wahl < 74) {
            const qint16 modus = qint16(11 + zufall.bounded(3));
            schritte << QStringLiteral("Modus %1").arg(modus);
            A()->setModus(modus);
        } else if (wahl < 82) {
            const QString signal = Eines(anlage.signale);
            schritte << QStringLiteral("Klick %1").arg(signal);
            Klick(signal);
        } else if (wahl < 86) {
            if (!anlage.weichen.isEmpty()) {
                const QString weiche = Eines(anlage.weichen);
                schritte << QStringLiteral("Klick %1").arg(weiche);
                Klick(weiche);
            }
        } else if (wahl < 95) {
            // Mostly a box with a train in it.
            QList<int> besetzt;
            for (int i = 1; i <= anlage.bloecke; ++i)
                if (plan->Box(QStringLiteral("B%1").arg(i))->Zug() || zufall.bounded(4) == 0)
                    besetzt << i;
            if (!besetzt.isEmpty()) {
                const int box = Eines(besetzt);
                schritte << QStringLiteral("Ausfahrt B%1").arg(box);
                plan->Box(QStringLiteral("B%1").arg(box))->Ausfahren(true, nullptr);
            }
        } else if (wahl < 97) {
            const int lok = Eines(loks);
            schritte << QStringLiteral("Richtungswechsel Lok %1").arg(lok);
            A()->Lokomotiven()->Loks()->Item(QStringLiteral("L%1").arg(lok))->setSollRichtungWechseln(true);
        } else if (maerklin || zufall.bounded(4) == 0) {
            // An Intellibox takes seconds to connect: seldom.
            const bool online = !Router()->Online();
            schritte << (online ? QStringLiteral("Verbinden") : QStringLiteral("Trennen"));
            // A serial line sends what it holds before the port closes; the
            // simulator reads it at the rate of the moment.
            if (!online)
                QTest::qWait(100);
            Verbinden(online);
        }
        Pruefen();
    }

    QString UmfangText() const
    {
        return QStringLiteral("%1 Stops, %2 bewegende Befehle (%3 gleich nach Go), %4 Kontakte im Nothalt, %5 Fragen")
            .arg(umfang.stops)
            .arg(umfang.bewegt)
            .arg(umfang.nachGo)
            .arg(umfang.kontakteImHalt)
            .arg(umfang.fragen);
    }

    // One seed; false with the report in bericht when a rule was broken.
    bool Lauf(quint32 saat, int anzahl, QString* bericht, int* gemacht = nullptr)
    {
        if (!Aufbauen(saat)) {
            *bericht = QStringLiteral("Saat %1: Aufbau gescheitert (%2)")
                           .arg(saat)
                           .arg(z.dialoge->Meldungen().join(QLatin1Char('|')));
            z.Aufhoeren();
            return false;
        }
        int n = 0;
        for (; n < anzahl && fehler.isEmpty(); ++n)
            Schritt();
        // At the end: connected and going on, all held goes out.
        if (fehler.isEmpty()) {
            if (!Router()->Online()) {
                Router()->setOnline(true);
                z.fenster->timZentral()->setLaeuft(false);
            }
            Knopf("Go");
            Takte(20);
            Pruefen();
        }
        if (gemacht)
            *gemacht = n;
        for (const clsSkriptDialoge::Anfrage& a : std::as_const(z.dialoge->Anfragen))
            umfang.fragen += a.text.startsWith(QStringLiteral("Während des Nothalts")) ? 1 : 0;
        const bool gut = fehler.isEmpty();
        if (!gut) {
            // The last commands on the line, polls left out.
            QStringList leitung;
            for (const QByteArray& b : Befehle())
                if (Leitungsbefehle::ArtVon(b, maerklin) != Leitungsbefehle::Art::Sonstiges
                    || (maerklin ? b.size() == 2 : !Leitungsbefehle::IstEreignisabfrage(b)))
                    leitung << QString::fromLatin1(b.toHex(' '));
            *bericht = (QStringList{schritte.value(0)} + fehler + QStringList{QStringLiteral("Schritte:")}
                        + schritte.mid(qMax<qsizetype>(1, schritte.size() - 40))
                        + QStringList{QStringLiteral("Leitung:")} + leitung.mid(qMax<qsizetype>(0, leitung.size() - 40)))
                           .join(QLatin1Char('\n'));
        }
        plan.reset();
        z.Aufhoeren();
        clsUhr::Freigeben();
        return gut;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(z.Starten()); }
    void cleanupTestCase() { z.Beenden(); }

    // Fixed seeds, each 80 random steps; the seeds give both command
    // stations. Then the seeds on which long runs found a fault, with the
    // steps of those runs.
    void festeSaaten_data()
    {
        QTest::addColumn<quint32>("saat");
        QTest::addColumn<int>("anzahl");
        for (quint32 saat : {1000u, 1001u, 1002u})
            QTest::addRow("Saat %u", saat) << saat << 80;
        for (quint32 saat : {884500052u})
            QTest::addRow("Saat %u", saat) << saat << 150;
    }
    void festeSaaten()
    {
        QFETCH(quint32, saat);
        QFETCH(int, anzahl);
        QString bericht;
        QVERIFY2(Lauf(saat, anzahl, &bericht), qPrintable(bericht));
        qInfo().noquote() << schritte.value(0) << "|" << UmfangText();
    }

    // New seeds for RALVENTO_PRUEFER_MINUTEN minutes (skipped without it),
    // 150 steps each, from RALVENTO_PRUEFER_SAAT on or from a seed of the
    // clock. Reports seeds, steps and time, and every seed that broke the
    // rule with its last steps.
    void dauerlauf()
    {
        bool ok = false;
        const double minuten = qEnvironmentVariable("RALVENTO_PRUEFER_MINUTEN").toDouble(&ok);
        if (!ok || minuten <= 0)
            QSKIP("RALVENTO_PRUEFER_MINUTEN nicht gesetzt");
        quint32 saat = qEnvironmentVariable("RALVENTO_PRUEFER_SAAT").toUInt(&ok);
        if (!ok)
            saat = QRandomGenerator::global()->generate();
        const quint32 erste = saat;
        QElapsedTimer uhr;
        uhr.start();
        int saaten = 0;
        qint64 schrittzahl = 0;
        Umfang summe;
        QStringList schlecht;
        while (uhr.elapsed() < qint64(minuten * 60000)) {
            QString bericht;
            int gemacht = 0;
            if (!Lauf(saat, 150, &bericht, &gemacht))
                schlecht << bericht;
            ++saaten;
            schrittzahl += gemacht;
            summe.stops += umfang.stops;
            summe.bewegt += umfang.bewegt;
            summe.nachGo += umfang.nachGo;
            summe.kontakteImHalt += umfang.kontakteImHalt;
            summe.fragen += umfang.fragen;
            ++saat;
        }
        const QString zusammenfassung = QStringLiteral("Nothalt-Prüfer: Saaten %1 bis %2 (%3), %4 Schritte, %5 s, %6 "
                                                       "mit Fehlern")
                                            .arg(erste)
                                            .arg(saat - 1)
                                            .arg(saaten)
                                            .arg(schrittzahl)
                                            .arg(uhr.elapsed() / 1000)
                                            .arg(schlecht.size());
        umfang = summe;
        qInfo().noquote() << zusammenfassung << "|" << UmfangText();
        for (const QString& b : std::as_const(schlecht))
            qInfo().noquote() << b;
        QVERIFY2(schlecht.isEmpty(), qPrintable(zusammenfassung));
    }
};

RALVENTO_TEST_MAIN(tst_NothaltPruefer)
#include "tst_NothaltPruefer.moc"
