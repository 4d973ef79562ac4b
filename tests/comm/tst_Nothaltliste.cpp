// The commands held during a stop: one per address, the last one; a
// switching held again unchanged keeps its place, so a route's signal held
// after its turnouts still goes after them; and a stop aspect stays before
// a proceed aspect given after it.

#include "Testumgebung.h"

#include "comm/clsNothalt.h"

Q_DECLARE_METATYPE(clsNothalt::Befehl)

class tst_Nothaltliste : public QObject
{
    Q_OBJECT

    static clsNothalt::Befehl Befehl(const QString& art, qint16 adresse, qint16 wert)
    {
        clsNothalt::Befehl b;
        b.befehl = art;
        b.adresse = adresse;
        b.wert = wert;
        return b;
    }
    static clsNothalt::Befehl Schaltung(qint16 adresse, qint16 wert)
    {
        return Befehl(QStringLiteral("Weiche"), adresse, wert);
    }
    // A main signal's stop aspect.
    static clsNothalt::Befehl Halt(qint16 adresse)
    {
        clsNothalt::Befehl b = Schaltung(adresse, 0);
        b.haltbegriff = true;
        return b;
    }
    static clsNothalt::Befehl Lok(qint16 adresse, qint16 stufe) { return Befehl(QStringLiteral("Lok"), adresse, stufe); }
    static QStringList Liste(const clsNothalt& halt)
    {
        QStringList liste;
        for (const clsNothalt::Befehl& b : halt.Befehle())
            liste << QStringLiteral("%1 %2=%3%4").arg(b.befehl).arg(b.adresse).arg(b.wert).arg(b.nachBelegung ? "*" : "");
        return liste;
    }

private Q_SLOTS:
    void reihenfolge_data()
    {
        QTest::addColumn<QList<clsNothalt::Befehl>>("befehle");
        QTest::addColumn<QStringList>("gehalten");
        // Two routes share turnout 27: the second's command repeats the
        // first's, and the first's signal 34 stays behind it.
        QTest::newRow("gleiche Schaltung noch einmal")
            << QList<clsNothalt::Befehl>{Schaltung(27, -1), Schaltung(34, -1), Schaltung(27, -1), Schaltung(29, -1)}
            << QStringList{"Weiche 27=-1", "Weiche 34=-1", "Weiche 29=-1"};
        // Turned the other way: the last position, in the place of the last
        // command.
        QTest::newRow("andere Lage")
            << QList<clsNothalt::Befehl>{Schaltung(27, -1), Schaltung(34, -1), Schaltung(27, 0)}
            << QStringList{"Weiche 34=-1", "Weiche 27=0"};
        // A route released and set anew from the same signal: its stop
        // aspect stays (it goes first at GO), the new proceed aspect after
        // the new route's turnouts.
        QTest::newRow("Halt, dann neue Fahrt")
            << QList<clsNothalt::Befehl>{Halt(42), Schaltung(30, 0), Schaltung(42, -1)}
            << QStringList{"Weiche 42=0", "Weiche 30=0", "Weiche 42=-1"};
        QTest::newRow("Fahrt, dann Halt")
            << QList<clsNothalt::Befehl>{Halt(42), Schaltung(30, 0), Schaltung(42, -1), Halt(42)}
            << QStringList{"Weiche 30=0", "Weiche 42=0"};
        // Released, set again and released again: the last stop aspect
        // comes after the proceed aspect at the signal's other address 21.
        QTest::newRow("Halt noch einmal")
            << QList<clsNothalt::Befehl>{Halt(20), Schaltung(16, 0), Schaltung(21, -1), Halt(20)}
            << QStringList{"Weiche 16=0", "Weiche 21=-1", "Weiche 20=0"};
        QTest::newRow("Lok: der letzte Stand am Ende")
            << QList<clsNothalt::Befehl>{Lok(3, 4), Schaltung(27, -1), Lok(3, 4)}
            << QStringList{"Weiche 27=-1", "Lok 3=4"};
    }
    void reihenfolge()
    {
        QFETCH(QList<clsNothalt::Befehl>, befehle);
        QFETCH(QStringList, gehalten);
        clsNothalt halt;
        halt.Anhalten(QString());
        for (const clsNothalt::Befehl& b : std::as_const(befehle))
            halt.Zurueckhalten(b);
        QCOMPARE(Liste(halt), gehalten);
    }

    // A switching held again after an input reported occupied counts from
    // its last command: the program gave it knowing of the report.
    void wiederholtNachBelegung()
    {
        clsNothalt halt;
        halt.Anhalten(QString());
        halt.Zurueckhalten(Schaltung(27, -1));
        halt.Zurueckhalten(Schaltung(34, -1));
        halt.Eingang(5, true);
        QCOMPARE(Liste(halt), (QStringList{"Weiche 27=-1*", "Weiche 34=-1*"}));
        halt.Zurueckhalten(Schaltung(27, -1));
        QCOMPARE(Liste(halt), (QStringList{"Weiche 27=-1", "Weiche 34=-1*"}));
    }
};

RALVENTO_TEST_MAIN(tst_Nothaltliste)
#include "tst_Nothaltliste.moc"
