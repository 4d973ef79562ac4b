// The locomotive record: the rules of the target step, the commands a change
// of the actual step sends (through the real registry, router and device to
// a Märklin interface double), direction changes, the emergency stop, the
// registration at its address, the picture path, the record in the
// locomotive file and the limits a file may hold.

#include "Testumgebung.h"
#include "tests/locos/LokTestbett.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "locos/colLokadressen.h"
#include "trains/clsZug.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace {
// Writes records with the real writer into a file and gives the file's text.
template <class F>
QByteArray Geschrieben(const QString& pfad, F schreiben)
{
    // Opening, closing and reading back can each fail, and each failure gives an empty array, so a
    // comparison with a record's text then fails too. The writer is closed before the file is
    // read, so that everything written is in it.
    clsDateiSchreiber datei;
    if (!datei.Oeffnen(pfad))
        return QByteArray();
    schreiben(datei);
    if (!datei.Schliessen())
        return QByteArray();
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}
}

// Each case drives a clsLok through the test bed and reads the effects on three sides: the getters
// and signals of the locomotive, the command strings collected by Befehle(), and the registry,
// ramp and tree the bed hands out. Leeren() drops the commands gathered so far, so cases call it
// just before the step whose commands they count.
class tst_Lok : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsLokTestbett> t;
    std::unique_ptr<QTemporaryDir> ordner;

private Q_SLOTS:
    void init()
    {
        // Qt Test runs init() and cleanup() around every case and every data row, so a key such as
        // "L1" can be used again in each of them.
        t = std::make_unique<clsLokTestbett>();
        ordner = std::make_unique<QTemporaryDir>();
    }

    void cleanup()
    {
        // The bed goes first, while the folder still exists; destroying the QTemporaryDir removes
        // the folder with its files.
        t.reset();
        ordner.reset();
    }

    void sollSpeed_data()
    {
        QTest::addColumn<int>("vorher");
        QTest::addColumn<qint64>("wert");
        QTest::addColumn<int>("soll");
        // MinSpeed 3, MaxSpeed 12; the target reached before, then the value set.
        QTest::newRow("angehoben unter Min") << 0 << qint64(1) << 3;
        // When the target rises, a value outside the limits goes to the nearer one: 1 becomes 3,
        // 20 becomes 12.
        QTest::newRow("angehoben über Max") << 3 << qint64(20) << 12;
        QTest::newRow("angehoben zwischen") << 3 << qint64(7) << 7;
        // When the target falls, a value below MinSpeed means stop: from 12, a 2 gives 0 and not
        // 3. The same small value therefore ends differently depending on the target before it.
        QTest::newRow("gesenkt unter Min") << 12 << qint64(2) << 0;
        QTest::newRow("gesenkt auf Min") << 12 << qint64(3) << 3;
        QTest::newRow("gesenkt darüber") << 12 << qint64(5) << 5;
        QTest::newRow("gleich") << 7 << qint64(7) << 7;
        QTest::newRow("negativ") << 7 << qint64(-3) << 0;
        // A sum such as MinSpeed + 70000 does not wrap round into a stop.
        QTest::newRow("große Summe") << 3 << qint64(3) + 70000 << 12;
        // 32768 is one more than a qint16 holds; cut to 16 bits it would be -32768 and end as 0
        // instead of 12.
        QTest::newRow("Summe über Max aus dem Stand") << 0 << qint64(32767) + 1 << 12;
    }
    void sollSpeed()
    {
        QFETCH(int, vorher);
        QFETCH(qint64, wert);
        QFETCH(int, soll);
        // The numbers after the key are address, MinSpeed, MaxSpeed and acceleration. The
        // acceleration of 1 brings the ramp into play.
        clsLok* lok = t->Lok(QStringLiteral("L1"), 3, 3, 12, 1);
        lok->setSollSpeed(vorher);
        // The starting values 0, 3, 7 and 12 are all allowed steps, so they must be taken
        // unchanged. The spy is created after this, so it counts the second call alone.
        QCOMPARE(int(lok->SollSpeed()), vorher);
        QSignalSpy geschwindigkeit(lok, &clsLok::Geschwindigkeit);
        lok->setSollSpeed(qint32(wert));
        QCOMPARE(int(lok->SollSpeed()), soll);
        // One signal comes for every row, also for "gleich", where the target stays at 7.
        QCOMPARE(geschwindigkeit.size(), 1);
        QCOMPARE(geschwindigkeit.first().at(0).toInt(), soll);
        // With momentum the ramp takes it; nothing is sent yet.
        QVERIFY(t->Rampe()->Item(QStringLiteral("L1")) == lok);
        // Setting the target twice still leaves one entry in the ramp set.
        QCOMPARE(t->Rampe()->Count(), 1);
        QVERIFY(t->Befehle().isEmpty());
    }

    void ohneBeschleunigungSofort()
    {
        // Without further arguments the bed gives acceleration 0 and the limits 0 and 14, as the
        // record of "L2" in speichernUndLaden() shows.
        clsLok* lok = t->Lok(QStringLiteral("L1"), 3);
        lok->setFunktion(true);
        lok->setF2(true);
        QSignalSpy geschwindigkeit(lok, &clsLok::Geschwindigkeit);
        lok->setSollSpeed(5);
        // The command starts with address, step, direction and main function; the fifth field is 2
        // with F2 alone on and 0 with no function on. So "3,5,0,1,2,1" is address 3 at step 5 with
        // the main function and F2.
        QCOMPARE(t->Befehle(), QStringList{"3,5,0,1,2,1"});
        QCOMPARE(lok->IstSpeed(), qint16(5));
        QVERIFY(!geschwindigkeit.isEmpty());
        // Only the last signal is compared, because more than one may come; by then both values it
        // carries must stand at 5.
        QCOMPARE(geschwindigkeit.last(), (QList<QVariant>{qint16(5), qint16(5)}));
        QCOMPARE(t->Rampe()->Count(), 0);

        // The same target again sends nothing but is told again.
        t->Leeren();
        geschwindigkeit.clear();
        lok->setSollSpeed(5);
        QVERIFY(t->Befehle().isEmpty());
        QVERIFY(!geschwindigkeit.isEmpty());

        // Setting direction or functions sends nothing; the next change of
        // the step carries them.
        lok->setRichtung(true);
        lok->setF2(false);
        QVERIFY(t->Befehle().isEmpty());
        // The step has to differ from 5, since a repeated target sends nothing. The command then
        // shows direction 1 and the functions back at 0.
        lok->setSollSpeed(6);
        QCOMPARE(t->Befehle(), QStringList{"3,6,1,1,0,1"});
    }

    void richtungswechselOhneBeschleunigung_data()
    {
        QTest::addColumn<int>("stufe");
        QTest::newRow("in Fahrt") << 7;
        QTest::newRow("im Stand") << 0;
    }
    void richtungswechselOhneBeschleunigung()
    {
        QFETCH(int, stufe);
        clsLok* lok = t->Lok(QStringLiteral("L1"), 3);
        lok->setSollSpeed(stufe);
        // Drops what setting the starting step sent, so that the list below holds the commands of
        // the direction change alone.
        t->Leeren();
        QSignalSpy wechsel(lok, &clsLok::Richtungswechsel);
        // Without momentum the request is carried out within this call: the locomotive stops,
        // turns and clears the request again. In the row "im Stand" the step stays 0, yet the new
        // direction must still go out.
        lok->setSollRichtungWechseln(true);
        QCOMPARE(lok->SollSpeed(), qint16(0));
        QCOMPARE(lok->IstSpeed(), qint16(0));
        QVERIFY(lok->Richtung());
        QVERIFY(!lok->SollRichtungWechseln());
        // One command, with step 0 and the new direction.
        QCOMPARE(t->Befehle(), QStringList{"3,0,1,0,0,1"});
        // The registry's copy tells the direction it sets; the last one told
        // is the new one.
        QVERIFY(!wechsel.isEmpty());
        QCOMPARE(wechsel.last().at(0).toBool(), true);
    }

    void nothaltMitBeschleunigung()
    {
        // Acceleration 2 makes the locomotive reach its target over ticks, so the stop can be
        // called in the middle of a change.
        clsLok* lok = t->Lok(QStringLiteral("L1"), 3, 2, 14, 2);
        lok->setSollSpeed(6);
        // 30 ticks are enough to get from 0 to 6, while the 4 ticks further down must not be
        // enough to get from 6 to 10. A change to the ramp's timing may need other numbers here.
        t->Ticks(30);
        QCOMPARE(lok->IstSpeed(), qint16(6));
        // A locomotive that has reached its target drops out of the ramp set by itself.
        QCOMPARE(t->Rampe()->Count(), 0);
        lok->setSollSpeed(10);
        t->Ticks(4);
        // Makes sure the ramp is still under way; otherwise the stop would have no open target to
        // cancel.
        QVERIFY(lok->IstSpeed() > 6 && lok->IstSpeed() < 10);
        t->Leeren();
        lok->Nothalt();
        // The stop goes out as one command with step 0, without the steps in between.
        QCOMPARE(t->Befehle(), QStringList{"3,0,0,0,0,1"});
        QCOMPARE(lok->IstSpeed(), qint16(0));
        QCOMPARE(lok->SollSpeed(), qint16(0));
        // It stays in the ramp set, which sends nothing more.
        QVERIFY(t->Rampe()->Item(QStringLiteral("L1")) == lok);
        t->Leeren();
        // Were the target of 10 still in force, these ticks would send the locomotive off again.
        t->Ticks(20);
        QVERIFY(t->Befehle().isEmpty());
        QVERIFY(t->Rampe()->Item(QStringLiteral("L1")) == lok);
    }

    void adresse()
    {
        // Added through the roster and not through the bed's Lok(), so that it has no address yet
        // and the first setAdresse() can be watched.
        clsLok* lok = t->Verwaltung()->Loks()->Add(QStringLiteral("L1"));
        lok->setLoknummer(QStringLiteral("103 113"));
        clsLoksteuerung* r = t->Register();
        QVERIFY(!r->Lokadressen()->Item(QStringLiteral("L5")));
        lok->setAdresse(5);
        QVERIFY(r->Eingetragen(5, lok));
        // Leaving the state without an address must not create an entry for address 0.
        QVERIFY(!r->Lokadressen()->Item(QStringLiteral("L0")));
        // The two sides write an address differently: the registry's key for 5 is "L5", the tree's
        // node is "L0005" with four digits. The locomotive's own node keeps its key and shows the
        // Loknummer.
        QCOMPARE(t->baum->Elternknoten(QStringLiteral("L1")), QStringLiteral("L0005"));
        QCOMPARE(t->baum->Knotentext(QStringLiteral("L1")), QStringLiteral("103 113"));
        lok->setAdresse(7);
        QVERIFY(!r->Eingetragen(5, lok));
        QVERIFY(r->Eingetragen(7, lok));
        // The tree drops an address node once its last locomotive has left, while the registry
        // keeps its entry.
        QVERIFY(!t->baum->KnotenVorhanden(QStringLiteral("L0005")));
        QCOMPARE(t->baum->Elternknoten(QStringLiteral("L1")), QStringLiteral("L0007"));
        // The entry of an address stays when its last locomotive goes.
        QVERIFY(r->Lokadressen()->Item(QStringLiteral("L5")));

        // The same address again leaves and enters: it goes to the end.
        clsLok* zweite = t->Lok(QStringLiteral("L2"), 7);
        colSteuerungLoks* loks = r->Lokadressen()->Item(QStringLiteral("L7"))->SteuerungLoks();
        QCOMPARE(loks->Schluessel(), (QStringList{"L1", "L2"}));
        lok->setAdresse(7);
        // The order tells that the address was really left and entered again; a shortcut for an
        // unchanged address would leave L1 in front.
        QCOMPARE(loks->Schluessel(), (QStringList{"L2", "L1"}));

        // A locomotive that goes leaves its address.
        t->Verwaltung()->Loks()->Remove(QStringLiteral("L2"));
        // Only L2 leaves; L1 stays registered at the shared address.
        QCOMPARE(loks->Schluessel(), QStringList{"L1"});
        QVERIFY(!t->baum->KnotenVorhanden(QStringLiteral("L2")));
        Q_UNUSED(zweite)
    }

    void zug()
    {
        clsLok* lok = t->Lok(QStringLiteral("L1"), 3);
        clsZug zug;
        QSignalSpy wechsel(lok, &clsLok::Zugwechsel);
        lok->setZug(&zug);
        QCOMPARE(lok->Zug(), &zug);
        QCOMPARE(wechsel.size(), 1);
        // The signal carries the train itself, so a receiver need not ask the locomotive for it.
        QCOMPARE(wechsel.first().at(0).value<clsZug*>(), &zug);
    }

    void bildPfad()
    {
        // A picture inside the program folder is kept relative to it.
        QTemporaryDir imProgramm(QCoreApplication::applicationDirPath() + QStringLiteral("/bilderXXXXXX"));
        // The folder is created beside the test program, so the case needs write access there.
        QVERIFY(imProgramm.isValid());
        const QString bild = imProgramm.filePath(QStringLiteral("lok.png"));
        QFile f(bild);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Three letters are enough as content, because the case deals only with paths and whether
        // the file exists.
        f.write("png");
        f.close();
        clsLok* lok = t->Lok(QStringLiteral("L1"), 3);
        lok->setBildPfad(bild);
        const QString unterordner = QDir(imProgramm.path()).dirName();
        // The stored form starts with a backslash and uses backslashes throughout, for example
        // "\folder\lok.png". BildPfad() turns it back into the full path with forward slashes,
        // which is why it equals the path that was set.
        QCOMPARE(lok->BildPfadGespeichert(), QStringLiteral("\\") + unterordner + QStringLiteral("\\lok.png"));
        QCOMPARE(lok->BildPfad(), bild);

        // One elsewhere is kept as it is.
        const QString anderswo = ordner->filePath(QStringLiteral("zweite.png"));
        QFile g(anderswo);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.close();
        clsLok* zweite = t->Lok(QStringLiteral("L2"), 4);
        zweite->setBildPfad(anderswo);
        // Only the relative form is ruled out here; how the full path is written in storage is
        // left open.
        QVERIFY(!zweite->BildPfadGespeichert().startsWith(QStringLiteral("\\") + unterordner));
        QCOMPARE(zweite->BildPfad(), anderswo);
        // Pictures that are found bring up no message.
        QVERIFY(t->dialoge->Anfragen.isEmpty());

        // A missing picture: the message, and an empty path.
        QVERIFY(QFile::remove(bild));
        // The check happens when the path is read, so this one call both returns the empty path
        // and raises the message counted next.
        QCOMPARE(lok->BildPfad(), QString());
        QCOMPARE(t->dialoge->Anfragen.size(), 1);
        const clsSkriptDialoge::Anfrage& a = t->dialoge->Anfragen.first();
        QCOMPARE(a.text, QStringLiteral("Das gesünschte Lokbild ist am angegebenen Speicherplatz nicht verfügbar!"));
        QCOMPARE(a.symbol, clsDialoge::Information);
        QCOMPARE(a.titel, QString());
        // The stored path outlives the missing file; only the result of reading it is empty.
        QCOMPARE(lok->BildPfadGespeichert(), QStringLiteral("\\") + unterordner + QStringLiteral("\\lok.png"));

        lok->setBildPfad(QString());
        QCOMPARE(lok->BildPfad(), QString());
        // The count stays at 1: an empty path means no picture and is not reported as a missing
        // one.
        QCOMPARE(t->dialoge->Anfragen.size(), 1);
    }

    void speichernUndLaden()
    {
        clsLok* a = t->Lok(QStringLiteral("L0517103012"), 3, 2, 12, 4);
        a->setDekodertyp(1012);
        a->setBeschreibung(QStringLiteral("Güterzuglok"));
        a->setReserviert(QStringLiteral("frei"));
        a->setF1(true);
        a->setF3(true);
        // With acceleration 4 the target alone would leave the actual step to the ramp, so it is
        // set directly as well. The record holds one step, and on loading it comes back as the
        // actual one.
        a->setSollSpeed(5);
        a->setIstSpeed(5);
        a->setRichtung(true);
        a->setFunktion(true);
        // A function text may be a number from the catalogue, here -130 for "Signalhorn", or free
        // text such as "Pfiff". Both are saved as quoted text.
        a->setF1Text(QStringLiteral("-130"));
        a->setF2Text(QStringLiteral("Pfiff"));
        a->setFunkText(QStringLiteral("Licht"));
        a->setMomentF2(true);
        a->setSpeed30(2);
        a->setSpeed100(9);
        a->setSpeedMax(120);
        a->setxFtOff(true);
        clsLok* b = t->Lok(QStringLiteral("L2"), 3);

        const QString pfad = ordner->filePath(QStringLiteral("loks.rlx"));
        const QByteArray text = Geschrieben(pfad, [a, b](clsDateiSchreiber& d) {
            a->Speichern(d);
            b->Speichern(d);
        });
        // Four lines make a record, each ended by CR and LF, with text in Latin-1, so ü is the
        // single byte FC. The escape ends there only because the following t is no hex digit. The
        // third line holds the four MomentF flags and then a flag that a speed table follows. The
        // main function set above appears nowhere.
        const QByteArray erwartet =
            "\"L0517103012\",3,1012,\"Nr L0517103012\",4,2,12,\"frei\",\"G\xfcterzuglok\"\r\n"
            "#TRUE#,#FALSE#,#TRUE#,#FALSE#,5,#TRUE#,\"-130\",\"Pfiff\",\"\",\"\",\"Licht\",\"\"\r\n"
            "#FALSE#,#TRUE#,#FALSE#,#FALSE#,#TRUE#\r\n"
            "2,4,8,9,120,#TRUE#,0,0,0,0,0,0\r\n"
            "\"L2\",3,0,\"Nr L2\",0,0,14,\"\",\"\"\r\n"
            "#FALSE#,#FALSE#,#FALSE#,#FALSE#,0,#FALSE#,\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
            "#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#\r\n"
            "3,4,8,10,160,#FALSE#,0,0,0,0,0,0\r\n";
        QCOMPARE(text, erwartet);

        // Read into an empty roster: keys from the records, registered at
        // their addresses, the target 0 beside the saved actual step, the
        // main function off, and nothing sent.
        (*t->app)->Lokomotiven()->Loks()->Clear();
        // Clearing the roster takes both locomotives off address 3, so the registrations checked
        // later can come only from loading.
        QCOMPARE(t->Register()->Lokadressen()->Item(QStringLiteral("L3"))->SteuerungLoks()->Count(), 0);
        t->Leeren();
        clsDateiLeser leser;
        QVERIFY(leser.Oeffnen(pfad));
        colLoks* loks = t->Verwaltung()->Loks();
        bool ganz = false;
        // The marker colLoks::Laden stands in place of a key and makes Add read one record; the
        // key comes from its first field. The flag reports whether the record was complete.
        clsLok* x = loks->Add(colLoks::Laden, &leser, &ganz);
        QVERIFY(x && ganz);
        clsLok* y = loks->Add(colLoks::Laden, &leser, &ganz);
        QVERIFY(y && ganz);
        // Two calls must use up exactly the eight lines; a line too few or too many would shift
        // each record after it.
        QVERIFY(leser.AmEnde());
        QCOMPARE(loks->Schluessel(), (QStringList{"L0517103012", "L2"}));
        QCOMPARE(x->Key(), QStringLiteral("L0517103012"));
        QCOMPARE(x->Adresse(), qint16(3));
        QCOMPARE(x->Dekodertyp(), 1012);
        QCOMPARE(x->Beschreibung(), QStringLiteral("Güterzuglok"));
        QCOMPARE(x->Reserviert(), QStringLiteral("frei"));
        QCOMPARE(x->Beschleuigung(), qint16(4));
        QCOMPARE(x->MinSpeed(), qint16(2));
        QCOMPARE(x->MaxSpeed(), qint16(12));
        QCOMPARE(x->IstSpeed(), qint16(5));
        // The target is 0 after loading although it was 5 when saved. Neither target nor main
        // function is part of the record, so writing it again still gives the same bytes.
        QCOMPARE(x->SollSpeed(), qint16(0));
        QVERIFY(x->Richtung() && !x->Funktion());
        QVERIFY(x->F1() && !x->F2() && x->F3() && !x->F4());
        QCOMPARE(x->F1Text(), QStringLiteral("-130"));
        QCOMPARE(x->F2Text(), QStringLiteral("Pfiff"));
        QCOMPARE(x->FunkText(), QStringLiteral("Licht"));
        QVERIFY(!x->MomentF1() && x->MomentF2());
        QCOMPARE(x->Speed30(), qint16(2));
        QCOMPARE(x->Speed100(), qint16(9));
        QCOMPARE(x->SpeedMax(), qint16(120));
        QVERIFY(x->xFtOff());
        QVERIFY(t->Register()->Eingetragen(3, x) && t->Register()->Eingetragen(3, y));
        QVERIFY(t->Befehle().isEmpty());
        // Written again, the records come back byte for byte.
        QCOMPARE(Geschrieben(ordner->filePath(QStringLiteral("wieder.rlx")),
                             [x, y](clsDateiSchreiber& d) {
                                 x->Speichern(d);
                                 y->Speichern(d);
                             }),
                 erwartet);
        // Asking for an unknown key gives null.
        QVERIFY(!loks->Item(QStringLiteral("L999")));
    }

    void ohneGeschwindigkeitstabelle()
    {
        // A third line ending with #FALSE# has no fourth: the table keeps its
        // defaults and the next line is the next record.
        clsDateiLeser leser;
        // The text goes straight into the reader, without a file. The first record has three
        // lines, the second four.
        leser.Inhalt("\"L1\",4,0,\"A\",0,1,14,\"\",\"\"\r\n"
                     "#FALSE#,#FALSE#,#FALSE#,#FALSE#,0,#FALSE#,\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
                     "#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#\r\n"
                     "\"L2\",5,0,\"B\",0,1,14,\"\",\"\"\r\n"
                     "#FALSE#,#FALSE#,#FALSE#,#FALSE#,0,#FALSE#,\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
                     "#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#\r\n"
                     "5,6,9,11,140,#FALSE#,0,0,0,0,0,0\r\n");
        colLoks* loks = t->Verwaltung()->Loks();
        clsLok* a = loks->Add(colLoks::Laden, &leser);
        clsLok* b = loks->Add(colLoks::Laden, &leser);
        QVERIFY(a && b);
        // These are the same values that the untouched "L2" writes in speichernUndLaden(): 3, 4,
        // 8, 10 and 160.
        QCOMPARE(a->Speed30(), qint16(3));
        QCOMPARE(a->Speed40(), qint16(4));
        QCOMPARE(a->Speed80(), qint16(8));
        QCOMPARE(a->Speed100(), qint16(10));
        QCOMPARE(a->SpeedMax(), qint16(160));
        // Had the first record taken a fourth line, it would have swallowed this key, and the
        // second would have started in the middle of its data.
        QCOMPARE(b->Key(), QStringLiteral("L2"));
        QCOMPARE(b->Adresse(), qint16(5));
        QCOMPARE(b->Speed30(), qint16(5));
        QCOMPARE(b->SpeedMax(), qint16(140));
        QVERIFY(leser.AmEnde());
    }

    void grenzenAusDerDatei_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("ist");
        QTest::addColumn<int>("minDanach");
        QTest::addColumn<int>("maxDanach");
        QTest::addColumn<int>("istDanach");
        QTest::newRow("Max 20") << 1 << 20 << 0 << 1 << 14 << 0;
        // 15 is the first value above the range and so tests its edge.
        QTest::newRow("Max 15") << 1 << 15 << 0 << 1 << 14 << 0;
        // The actual step is limited like the others: 17 becomes 14.
        QTest::newRow("Max 32767, Ist 17") << 2 << 32767 << 17 << 2 << 14 << 14;
        QTest::newRow("negativ") << -5 << -1 << -3 << 0 << 0 << 0;
        // MinSpeed is brought down from 30 to 14, but the actual step of 0 is not lifted to it:
        // standing still is allowed below MinSpeed.
        QTest::newRow("Min über dem Bereich") << 30 << 14 << 0 << 14 << 14 << 0;
    }
    void grenzenAusDerDatei()
    {
        // Limits and the actual step from a file are steps of 0 .. 14; no
        // target the record then takes can go out beyond them.
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, ist);
        QFETCH(int, minDanach);
        QFETCH(int, maxDanach);
        QFETCH(int, istDanach);
        clsDateiLeser leser;
        // The markers %1 to %3 are filled in order with min, max and the actual step. The
        // acceleration in the text is 0, so targets set later act at once.
        leser.Inhalt(QStringLiteral("\"L1\",6,0,\"A\",0,%1,%2,\"\",\"\"\r\n"
                                    "#FALSE#,#FALSE#,#FALSE#,#FALSE#,%3,#FALSE#,\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
                                    "#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#\r\n")
                         .arg(min)
                         .arg(max)
                         .arg(ist)
                         .toLatin1());
        clsLok* lok = t->Verwaltung()->Loks()->Add(colLoks::Laden, &leser);
        QVERIFY(lok);
        QCOMPARE(int(lok->MinSpeed()), minDanach);
        QCOMPARE(int(lok->MaxSpeed()), maxDanach);
        QCOMPARE(int(lok->IstSpeed()), istDanach);
        // Up, stop and up again: with limits of 1 and 14 the targets become 14, 0 and 14. The two
        // high values are both above the range.
        lok->setSollSpeed(32767);
        lok->setSollSpeed(0);
        lok->setSollSpeed(20);
        // Without this the loop would pass on an empty list with nothing checked. Only a MaxSpeed
        // of 0 may send nothing, since the locomotive then cannot leave step 0.
        QVERIFY(!t->Befehle().isEmpty() || maxDanach == 0);
        for (const QString& b : t->Befehle()) {
            // Fields count from 0, so field 1 is the step: "6,14,..." gives 14.
            const int stufe = b.section(QLatin1Char(','), 1, 1).toInt();
            QVERIFY2(stufe >= 0 && stufe <= 14, qPrintable(b));
        }
    }

    void doppelterSchluesselAusDerDatei()
    {
        // A record under a key the roster has already is dropped whole; the
        // locomotive in the roster keeps its registration.
        clsLok* da = t->Lok(QStringLiteral("L1"), 6);
        clsDateiLeser leser;
        leser.Inhalt("\"L1\",6,0,\"A\",0,1,14,\"\",\"\"\r\n"
                     "#FALSE#,#FALSE#,#FALSE#,#FALSE#,0,#FALSE#,\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
                     "#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#\r\n");
        QVERIFY(!t->Verwaltung()->Loks()->Add(colLoks::Laden, &leser));
        QCOMPARE(t->Verwaltung()->Loks()->Count(), 1);
        QVERIFY(t->Register()->Eingetragen(6, da));
        QCOMPARE(t->baum->Elternknoten(QStringLiteral("L1")), QStringLiteral("L0006"));

        // A record cut off is not added either.
        clsDateiLeser kurz;
        // The second line breaks off after two of its fields.
        kurz.Inhalt("\"L9\",6,0,\"A\",0,1,14,\"\",\"\"\r\n#FALSE#,#FALSE#\r\n");
        // Starts as true, so that false afterwards proves that Add has set it.
        bool ganz = true;
        QVERIFY(!t->Verwaltung()->Loks()->Add(colLoks::Laden, &kurz, &ganz));
        QVERIFY(!ganz);
        // The cut record also names address 6 and must leave no trace there: only the locomotive
        // from the start of the case is counted.
        QCOMPARE(t->Register()->Lokadressen()->Item(QStringLiteral("L6"))->SteuerungLoks()->Count(), 1);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included after
// it.
RALVENTO_TEST_MAIN(tst_Lok)
#include "tst_Lok.moc"
