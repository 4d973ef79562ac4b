// The random checker of the interlocking on fixed seeds: random layouts,
// random operation, every rule checked after every step (see
// clsStellwerkspruefer). tools/pruefer.sh runs it on new seeds for as long
// as one likes.
// Testmarke: asan

#include "Testumgebung.h"
#include "clsStellwerkspruefer.h"

#include <QElapsedTimer>

// Layouts run on the fixed seeds: about a minute here; under the sanitizers
// fewer, at about the same time.
#if defined(__SANITIZE_ADDRESS__)
constexpr int Laeufe = 100;
#else
constexpr int Laeufe = 1000;
#endif

class tst_Stellwerkspruefer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // RALVENTO_PRUEFER_SAAT (first seed), RALVENTO_PRUEFER_LAEUFE (layouts)
    // and RALVENTO_PRUEFER_SCHRITTE (steps per layout) replace the fixed
    // seeds; RALVENTO_PRUEFER_SEKUNDEN runs layouts until the time is up;
    // RALVENTO_PRUEFER_PROTOKOLL prints every step and its commands.
    void zufallsbetrieb()
    {
        const quint32 saat = qEnvironmentVariableIsSet("RALVENTO_PRUEFER_SAAT")
                                 ? quint32(qEnvironmentVariable("RALVENTO_PRUEFER_SAAT").toUInt())
                                 : 1;
        const int laeufe = qEnvironmentVariableIntValue("RALVENTO_PRUEFER_LAEUFE");
        const int schritte = qEnvironmentVariableIsSet("RALVENTO_PRUEFER_SCHRITTE")
                                 ? qEnvironmentVariableIntValue("RALVENTO_PRUEFER_SCHRITTE")
                                 : 250;
        const qint64 sekunden = qEnvironmentVariableIntValue("RALVENTO_PRUEFER_SEKUNDEN");
        QElapsedTimer uhr;
        uhr.start();
        int fahrstrassen = 0, zugfahrten = 0, gesamt = 0, n = 0, nachlaeufe = 0, sperrbefehle = 0;
        clsStellwerkspruefer::Ergebnis summe;
        for (quint32 s = saat;; ++s, ++n) {
            if (sekunden > 0 ? uhr.elapsed() >= sekunden * 1000 : n >= (laeufe > 0 ? laeufe : Laeufe))
                break;
            const clsStellwerkspruefer::Ergebnis e = clsStellwerkspruefer::Lauf(s, schritte, clsStellwerkspruefer::Geteilt(s));
            if (!e.fehler.isEmpty())
                QFAIL(qPrintable(e.fehler));
            fahrstrassen += e.fahrstrassen;
            zugfahrten += e.zugfahrten;
            gesamt += e.schritte;
            nachlaeufe += e.nachlaeufe;
            sperrbefehle += e.sperrbefehle;
            summe.trennungen += e.trennungen;
            summe.tasten += e.tasten;
            summe.zurueck += e.zurueck;
            summe.befehle += e.befehle;
            summe.makros += e.makros;
            summe.direkt += e.direkt;
            summe.belegungen += e.belegungen;
            summe.nothalte += e.nothalte;
            summe.nothaltFragen += e.nothaltFragen;
            summe.umgestellt += e.umgestellt;
            summe.stumm += e.stumm;
            summe.klicksNachAbfahrt += e.klicksNachAbfahrt;
            summe.klicksNachEinfahrt += e.klicksNachEinfahrt;
            summe.weiterfahrten += e.weiterfahrten;
            summe.hinterStartbox += e.hinterStartbox;
            summe.anfahrten += e.anfahrten;
            summe.lokAnfahrten += e.lokAnfahrten;
            summe.weichenVorZug += e.weichenVorZug;
            summe.fahrwegeTeile += e.fahrwegeTeile;
            summe.neueProjekte += e.neueProjekte;
            summe.neueProjekteFahrt += e.neueProjekteFahrt;
        }
        qInfo("%d Anlagen (Saaten %u bis %u), %d Schritte, %d Fahrstraßen, %d Zugfahrten, %d Auflösungen mit "
              "Freimeldezeit, %d Weichenbefehle gegen sie geprüft, %.1f s",
              n, saat, saat + quint32(n) - 1, gesamt, fahrstrassen, zugfahrten, nachlaeufe, sperrbefehle,
              uhr.elapsed() / 1000.0);
        qInfo("%d Trennungen, %d Keybord-Tasten, %d Weichen gelöscht und zurückgeholt, %d getippte Befehle, %d Fahrwege, "
              "%d Weichenklicks in Modus 3 und 10, %d beurteilte Belegungen, %d Nothalte (%d mit der Frage nach GO)",
              summe.trennungen, summe.tasten, summe.zurueck, summe.befehle, summe.makros, summe.direkt,
              summe.belegungen, summe.nothalte, summe.nothaltFragen);
        qInfo("%d Weichen an der Zentrale umgestellt, %d Verbindungen nach unbeantworteten Befehlen", summe.umgestellt,
              summe.stumm);
        qInfo("%d Signalklicks nach der Abfahrt des Zuges, %d nach seiner Einfahrt in die Fahrstraße",
              summe.klicksNachAbfahrt, summe.klicksNachEinfahrt);
        qInfo("%d Weiterfahrten aufgelöst vor dem Zug, %d beurteilte Belegungen hinter der Startbox", summe.weiterfahrten,
              summe.hinterStartbox);
        qInfo("%d Anfahrten mit Halt am Startsignal oder Fahrt ans Ziel, %d Anfahrten des Programms am Startsignal "
              "geprüft, %d Weichenbefehle gegen fahrende Züge geprüft, %d Fahrwege auf Kreuzungs- und Dreiwegweichen, "
              "%d neue Projekte (%d mit Signalen bei Fahrt)",
              summe.anfahrten, summe.lokAnfahrten, summe.weichenVorZug, summe.fahrwegeTeile, summe.neueProjekte,
              summe.neueProjekteFahrt);
    }

    // Seeds on which long runs once found a fault, each run again (those
    // found before turnouts shared addresses, without; the last ones with
    // every operation there is now).
    void gefundeneSaaten_data()
    {
        QTest::addColumn<quint32>("saat");
        QTest::addColumn<bool>("geteilt");
        QTest::addColumn<bool>("neu");
        for (const quint32 s : {1000956u, 2001025u, 3005359u, 4004498u, 5006863u, 6001847u, 7009672u, 8003966u,
                                344610375u, 345111642u, 346002817u, 347008984u, 347026370u, 347515800u, 421009753u,
                                422004377u, 502000002u, 502000050u, 504000001u, 508012001u})
            QTest::newRow(qPrintable(QString::number(s))) << s << false << false;
        for (const quint32 s : {512000000u, 655u, 747u, 520006011u, 521004044u, 527016212u, 528021531u, 531003272u,
                                538001489u, 538006232u, 539005448u, 542013446u, 776003973u, 777003718u, 779501465u,
                                781102586u, 913580726u, 913584645u})
            QTest::newRow(qPrintable(QString::number(s))) << s << clsStellwerkspruefer::Geteilt(s) << false;
        for (const quint32 s : {884400593u, 884600542u, 884610019u, 884620322u})
            QTest::newRow(qPrintable(QString::number(s))) << s << clsStellwerkspruefer::Geteilt(s) << true;
    }
    // Each seed runs the steps it found its fault with: the operations
    // added since (clsStellwerkspruefer::Lauf, neu) stay out; every rule
    // is checked.
    void gefundeneSaaten()
    {
        QFETCH(quint32, saat);
        QFETCH(bool, geteilt);
        QFETCH(bool, neu);
        const clsStellwerkspruefer::Ergebnis e = clsStellwerkspruefer::Lauf(saat, 250, geteilt, neu);
        QVERIFY2(e.fehler.isEmpty(), qPrintable(e.fehler));
    }
};

RALVENTO_TEST_MAIN(tst_Stellwerkspruefer)
#include "tst_Stellwerkspruefer.moc"
