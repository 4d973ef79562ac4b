// The device list in the settings store: reading, writing, the migration of
// the single device of older versions, damaged entries, and new device
// numbers that never collide.

#include "Testumgebung.h"

#include "app/clsEinstellungsSpeicher.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"

#include <memory>

namespace {
// Both the raw store access below and the routers built in the tests work under this application
// name, so init() clears exactly what a router will read.
const QString App = QStringLiteral("KelmEdit");

// A missing entry comes back as "<fehlt>", so a failed comparison can tell an entry that was not
// written from one written empty.
QString Lesen(const QString& abschnitt, const QString& key)
{
    return clsEinstellungsSpeicher::Lesen(App, abschnitt, key, QStringLiteral("<fehlt>"));
}

void Schreiben(const QString& abschnitt, const QString& key, const QString& wert)
{
    clsEinstellungsSpeicher::Schreiben(App, abschnitt, key, wert);
}

// One device as text, the way the tests compare them.
QString Text(const clsGeraet* g)
{
    // Booleans are cast so that they print as 0 or 1. With an empty address the text ends in a
    // bar, as in "GN41|ohne Schlüssel|0|0|41|0|0|0|0|". The expected strings below depend on this
    // order of fields.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
        .arg(g->Key(), g->Bezeichnung())
        .arg(g->Baudrate())
        .arg(int(g->Defaultgeraet()))
        .arg(g->Index())
        .arg(g->Port())
        .arg(g->Protokoll())
        .arg(g->GTyp())
        .arg(int(g->LokSteuerung()))
        .arg(g->IPAdresse());
}

// Keeps the order of the list, so comparing two results checks the positions of the devices as
// well as their values.
QStringList Texte(clsSenden& s)
{
    QStringList t;
    for (const clsGeraet* g : *s.Geraete())
        t << Text(g);
    return t;
}
}

// Most tests run in two steps: a router changes the list inside a block and is destroyed at its
// end, then the raw entries or a second router show what reached the store. The blocks matter,
// because a first router still alive could write again after the check.
class tst_Geraeteliste : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test function and before each data row, so one row of
    // altesInterface cannot see what the row before it migrated.
    void init()
    {
        // Every test starts from an empty store.
        clsEinstellungsSpeicher::Stapel stapel(App);
        for (const QString& abschnitt : clsEinstellungsSpeicher::Abschnitte(App))
            clsEinstellungsSpeicher::Loeschen(App, abschnitt);
    }

    // Fixes the defaults: with nothing stored, a router has no devices, no feedback, 0 modules and
    // is not online.
    void leererSpeicher()
    {
        clsSenden s;
        QCOMPARE(s.Geraete()->Count(), 0);
        QVERIFY(!s.Rueckmelden());
        QCOMPARE(s.S88Module(), qint16(0));
        QVERIFY(!s.Online());
    }

    void altesInterface_data()
    {
        QTest::addColumn<QStringList>("werte"); // key=value of the section "Interface"
        QTest::addColumn<QString>("erwartet");  // device without key and number, or ""
        // Shows what the migration fills in when just the type is known: rate 2400, default
        // device, port 1, protocol 0, loco control on and an empty address.
        QTest::newRow("Intellibox ohne weitere Werte")
            << QStringList{QStringLiteral("Gerät=20")} << QStringLiteral("Intellibox|2400|1|1|0|20|1|");
        // Stored values win over the defaults: rate 19200, port 2, protocol 1. The TCPIP entry is
        // not carried over, so the expected text still ends with an empty address.
        QTest::newRow("Märklin Interface mit Werten")
            << QStringList{QStringLiteral("Gerät=10"), QStringLiteral("Port=2"), QStringLiteral("Baudrate=19200"),
                           QStringLiteral("Protokoll=1"), QStringLiteral("TCPIP=10.0.0.1")}
            << QStringLiteral("Märklin Interface|19200|1|2|1|10|1|");
        QTest::newRow("anderes Gerät") << QStringList{QStringLiteral("Gerät=5")}
                                       << QStringLiteral("Sonstiges Gerät|2400|1|1|0|5|1|");
        // Type 0 means that there is no device. The port stored beside it does not bring one into
        // being.
        QTest::newRow("kein Gerät") << QStringList{QStringLiteral("Gerät=0"), QStringLiteral("Port=3")} << QString();
        QTest::newRow("unlesbarer Typ") << QStringList{QStringLiteral("Gerät=zwanzig")} << QString();
    }
    void altesInterface()
    {
        QFETCH(QStringList, werte);
        QFETCH(QString, erwartet);
        // Splits at the first equals sign only; everything after it is the value, even if it holds
        // further equals signs.
        for (const QString& w : werte)
            Schreiben(QStringLiteral("Interface"), w.section(QLatin1Char('='), 0, 0), w.section(QLatin1Char('='), 1));

        {
            // There is no load call: the list, with the migrated device in it, is there as soon as
            // the router is asked for it.
            clsSenden s;
            if (erwartet.isEmpty()) {
                QCOMPARE(s.Geraete()->Count(), 0);
            } else {
                QCOMPARE(s.Geraete()->Count(), 1);
                const clsGeraet* g = s.Geraete()->Item(1);
                // The migration picks the number itself, so the test can check just the range and
                // that the key is "GN" plus that number.
                QVERIFY(g->Index() >= 2 && g->Index() <= 998);
                QCOMPARE(g->Key(), QStringLiteral("GN%1").arg(g->Index()));
                // Cuts off the key, which holds the picked number and so cannot stand in the
                // expected text.
                const QString ohneNummer = Text(g).section(QLatin1Char('|'), 1);
                // Name|rate|default|port|protocol|kind|loco control|address,
                // with the number taken out.
                QStringList teile = ohneNummer.split(QLatin1Char('|'));
                // With the key gone the parts are name 0, rate 1, default 2, number 3. So
                // "Intellibox|2400|1|5|1|0|20|1|" becomes "Intellibox|2400|1|1|0|20|1|".
                teile.removeAt(3);
                QCOMPARE(teile.join(QLatin1Char('|')), erwartet);
            }
            // The old section is gone in either case.
            QVERIFY(!clsEinstellungsSpeicher::Abschnitte(App).contains(QStringLiteral("Interface")));
            s.SettingSave();
        }
        // Written as the first device of the list.
        const QString anzahl = erwartet.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
        // An empty list is stored as a count of "0", not by leaving the entry out; Lesen() would
        // show that as "<fehlt>".
        QCOMPARE(Lesen(QStringLiteral("Geräte"), QStringLiteral("Anzahl")), anzahl);
        if (!erwartet.isEmpty()) {
            QCOMPARE(Lesen(QStringLiteral("Gerät1"), QStringLiteral("Default")), QStringLiteral("True"));
            // A second start must read the device from the list and not migrate once more, which
            // would make the count 2.
            clsSenden wieder;
            QCOMPARE(wieder.Geraete()->Count(), 1);
            QVERIFY(!clsEinstellungsSpeicher::Abschnitte(App).contains(QStringLiteral("Interface")));
        }
    }

    void schreibenUndLesen()
    {
        QStringList vorher;
        {
            clsSenden s;
            struct W
            {
                qint32 nr;
                QString name;
                qint16 typ;
                qint32 port, baud;
                qint16 protokoll;
                bool standard, lok;
                QString ip;
            };
            // The numbers are unsorted on purpose of the check: list order must survive, not
            // numeric order. The rows also bring quotes in a name, a protocol of -1, an empty
            // address, and 999, which NeueNummer() would not hand out but which a stored device
            // may have.
            const QList<W> werte = {
                {705, QStringLiteral("Märklin \"6051\""), 10, 1, 2400, 0, false, true, QString()},
                {17, QStringLiteral("Intellibox Keller"), 20, 2, 19200, 1, true, false, QStringLiteral("192.168.0.5")},
                {999, QStringLiteral("Virtuelles Interface"), 1, 0, 0, -1, false, false, QString()},
            };
            for (const W& w : werte) {
                // Add() gets just the key. The number is a separate field and has to be set with
                // setIndex() to match it.
                clsGeraet* g = s.Geraete()->Add(colGeraete::SchluesselVon(w.nr));
                QVERIFY(g);
                g->setIndex(w.nr);
                g->setBezeichnung(w.name);
                g->setGTyp(w.typ);
                g->setPort(w.port);
                g->setBaudrate(w.baud);
                g->setProtokoll(w.protokoll);
                g->setDefaultgeraet(w.standard);
                g->setLokSteuerung(w.lok);
                g->setIPAdresse(w.ip);
            }
            // Taken while the router is alive, because the devices belong to its list and go with
            // it.
            vorher = Texte(s);
            s.SettingSave();
        }
        QCOMPARE(Lesen(QStringLiteral("Geräte"), QStringLiteral("Anzahl")), QStringLiteral("3"));
        // Sections are numbered by position in the list, not by device number: 17 was added second
        // and so stands in "Gerät2".
        QCOMPARE(Lesen(QStringLiteral("Gerät2"), QStringLiteral("Key")), QStringLiteral("GN17"));
        QCOMPARE(Lesen(QStringLiteral("Gerät2"), QStringLiteral("Loksteuerung")), QStringLiteral("False"));
        QCOMPARE(Lesen(QStringLiteral("Gerät2"), QStringLiteral("Gerät")), QStringLiteral("20"));
        // One entry for each of the ten fields that Text() prints. A setting added to the section
        // or dropped from it shows up here.
        QCOMPARE(clsEinstellungsSpeicher::Schluessel(App, QStringLiteral("Gerät1")).size(), 10);

        clsSenden wieder;
        QCOMPARE(Texte(wieder), vorher);
        // The router writes the list itself when it goes, too.
    }

    void entfernteGeraeteBleibenUnberuehrt()
    {
        {
            clsSenden s;
            for (int nr : {11, 12, 13}) {
                clsGeraet* g = s.Geraete()->Add(colGeraete::SchluesselVon(nr));
                g->setIndex(nr);
                g->setBezeichnung(QStringLiteral("G%1").arg(nr));
            }
            s.SettingSave();
            // Saved once with three devices and once with two, so that a section from the first
            // save is left over for the checks below.
            s.Geraete()->Remove(QStringLiteral("GN12"));
            s.SettingSave();
        }
        QCOMPARE(Lesen(QStringLiteral("Geräte"), QStringLiteral("Anzahl")), QStringLiteral("2"));
        // GN13 moves up from position 3 to 2, since the sections are written without gaps.
        QCOMPARE(Lesen(QStringLiteral("Gerät1"), QStringLiteral("Key")), QStringLiteral("GN11"));
        QCOMPARE(Lesen(QStringLiteral("Gerät2"), QStringLiteral("Key")), QStringLiteral("GN13"));
        // The third section stays as it was and is not read.
        QCOMPARE(Lesen(QStringLiteral("Gerät3"), QStringLiteral("Key")), QStringLiteral("GN13"));
        clsSenden wieder;
        // Reading stops at the stored count of 2. Were it to go by the sections present, the
        // leftover "Gerät3" would be read too.
        QCOMPARE(wieder.Geraete()->Count(), 2);
        QCOMPARE(wieder.Geraete()->Item(2)->Bezeichnung(), QStringLiteral("G13"));
    }

    void beschaedigteEintraege()
    {
        // The count promises four devices, but two come out: the third is a duplicate and the
        // fourth has neither key nor number.
        Schreiben(QStringLiteral("Geräte"), QStringLiteral("Anzahl"), QStringLiteral("4"));
        // Values that cannot be converted stay at 0 or False.
        Schreiben(QStringLiteral("Gerät1"), QStringLiteral("Key"), QStringLiteral("GN40"));
        // The number stays 0 although the key says 40; it is not worked out from the key.
        Schreiben(QStringLiteral("Gerät1"), QStringLiteral("Index"), QStringLiteral("vierzig"));
        Schreiben(QStringLiteral("Gerät1"), QStringLiteral("Default"), QStringLiteral("vielleicht"));
        // Too large for 32 bits, whose signed maximum is 2147483647. The port becomes 0 and is
        // neither cut off nor clamped.
        Schreiben(QStringLiteral("Gerät1"), QStringLiteral("Port"), QStringLiteral("99999999999"));
        Schreiben(QStringLiteral("Gerät1"), QStringLiteral("Gerät"), QStringLiteral("10"));
        // "-1" reads as true just as "True" does, which gives the 1 before the last bar of the
        // first expected device.
        Schreiben(QStringLiteral("Gerät1"), QStringLiteral("Loksteuerung"), QStringLiteral("-1"));
        // A section without its key keeps its device under its number.
        Schreiben(QStringLiteral("Gerät2"), QStringLiteral("Index"), QStringLiteral("41"));
        Schreiben(QStringLiteral("Gerät2"), QStringLiteral("Bezeichnung"), QStringLiteral("ohne Schlüssel"));
        // A key in the list already adds nothing.
        Schreiben(QStringLiteral("Gerät3"), QStringLiteral("Key"), QStringLiteral("gn40"));
        Schreiben(QStringLiteral("Gerät3"), QStringLiteral("Bezeichnung"), QStringLiteral("doppelt"));
        // Gerät4 is missing.

        clsSenden s;
        QCOMPARE(Texte(s), (QStringList{QStringLiteral("GN40||0|0|0|0|0|10|1|"),
                                        QStringLiteral("GN41|ohne Schlüssel|0|0|41|0|0|0|0|")}));
    }

    void migrationNimmtKeineVergebeneNummer()
    {
        // Every number but 777 belongs to a stored device: the migrated one
        // gets 777 and every stored device is kept.
        {
            clsEinstellungsSpeicher::Stapel stapel(App);
            int i = 0;
            // 2 to 998 are 997 numbers; without 777, 996 devices are stored. The migrated one
            // fills the gap and makes the count 997.
            for (int nr = 2; nr <= 998; ++nr) {
                if (nr == 777)
                    continue;
                // The section number counts on its own, because skipping 777 must not leave a hole
                // in the numbered sections.
                const QString a = QStringLiteral("Gerät%1").arg(++i);
                Schreiben(a, QStringLiteral("Key"), QStringLiteral("GN%1").arg(nr));
                Schreiben(a, QStringLiteral("Index"), QString::number(nr));
            }
            Schreiben(QStringLiteral("Geräte"), QStringLiteral("Anzahl"), QString::number(i));
            Schreiben(QStringLiteral("Interface"), QStringLiteral("Gerät"), QStringLiteral("20"));
        }
        clsSenden s;
        QCOMPARE(s.Geraete()->Count(), 997);
        // The migrated device goes to the front, so the stored ones start at position 2 with GN2.
        QCOMPARE(s.Geraete()->Item(1)->Key(), QStringLiteral("GN777"));
        QCOMPARE(s.Geraete()->Item(1)->Index(), 777);
        QCOMPARE(s.Geraete()->Item(2)->Key(), QStringLiteral("GN2"));
        // A full list has no number left.
        QCOMPARE(s.Geraete()->NeueNummer(), 0);
    }

    void neueNummer()
    {
        colGeraete liste;
        for (int nr = 2; nr <= 998; ++nr) {
            if (nr == 500)
                continue;
            // A device counts by its number and by its key.
            clsGeraet* g = liste.Add(colGeraete::SchluesselVon(nr < 400 ? nr : 10000 + nr));
            g->setIndex(nr < 400 ? 0 : nr);
        }
        QCOMPARE(liste.NeueNummer(), 500);
        // The caller can rule out further numbers. With 500 refused none is left, and 0 says so.
        QCOMPARE(liste.NeueNummer([](qint32 n) { return n == 500; }), 0);

        colGeraete leer;
        // Asking for a number does not reserve it: the list stays empty, so each of the 300 calls
        // may pick from the whole range.
        for (int i = 0; i < 300; ++i) {
            const qint32 n = leer.NeueNummer();
            QVERIFY(n >= 2 && n <= 998);
        }
    }

    void rueckmeldeoptionen()
    {
        Schreiben(QStringLiteral("Rückmeldung"), QStringLiteral("Rückmelden"), QStringLiteral("-1"));
        Schreiben(QStringLiteral("Rückmeldung"), QStringLiteral("Module"), QStringLiteral("3"));
        {
            clsSenden s;
            QVERIFY(s.Rueckmelden());
            QCOMPARE(s.S88Module(), qint16(3));
            // The count the settings dialog sets is kept for the next start.
            s.setS88Module(7);
        }
        clsSenden wieder;
        QCOMPARE(wieder.S88Module(), qint16(7));
        QVERIFY(wieder.Rueckmelden());
    }
};

// The class with Q_OBJECT stands in this source file, so the moc output has to be included after
// it.
RALVENTO_TEST_MAIN(tst_Geraeteliste)
#include "tst_Geraeteliste.moc"
