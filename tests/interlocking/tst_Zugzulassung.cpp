// Whether a train may enter a train-number box: the track length and the
// box's lock list in both of its modes, with categories (a type's category
// "2" is the category T2), train types and train numbers.

#include "Testumgebung.h"

#include "automation/clsSperrZug.h"
#include "automation/clsZugbox.h"
#include "automation/colSperrliste.h"
#include "interlocking/clsFahrstrassen.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"

// Builds a box and a train from a table row and compares the verdict of
// clsFahrstrassen::Zugzulassung with the expected one. tabelle_data supplies the rows and Qt Test
// runs tabelle once per row, so the two share nothing but the column names and types. The rows pin
// two rules that interact: the length check, and a lock list that forbids its trains in mode 1 and
// admits them in mode -1. ohneBoxOderZug covers what the table cannot express, null arguments and
// a train without type.
class tst_Zugzulassung : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tabelle_data()
    {
        // Names and types must match the QFETCH calls in tabelle, and the values of a row are
        // streamed in this column order.
        QTest::addColumn<int>("gleis");
        QTest::addColumn<int>("laenge");
        QTest::addColumn<int>("modus");
        // Lock entries "<kind>:<criterion>", kind 0 category, 1 type, 2 number.
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<bool>("zugelassen");

        // The train: type RE (key "ZRE"), number 4711.
        const QStringList leer;
        // The length counts only when track and train both have a positive one; then a train of 12
        // is refused on 10 and admitted on 12.
        QTest::newRow("ohne Längen") << 0 << 0 << 0 << leer << "T2" << true;
        QTest::newRow("Gleis ohne Länge") << 0 << 12 << 0 << leer << "T2" << true;
        QTest::newRow("Zug ohne Länge") << 10 << 0 << 0 << leer << "T2" << true;
        QTest::newRow("Zug zu lang") << 10 << 12 << 0 << leer << "T2" << false;
        QTest::newRow("gleich lang") << 12 << 12 << 0 << leer << "T2" << true;
        QTest::newRow("negativ: keine Länge") << -5 << 12 << 0 << leer << "T2" << true;

        // In mode 1 a matching entry refuses the train; without a match the length still decides.
        QTest::newRow("1: Gattung gesperrt") << 0 << 0 << 1 << QStringList{"0:T2"} << "T2" << false;
        QTest::newRow("1: andere Gattung") << 0 << 0 << 1 << QStringList{"0:T3"} << "T2" << true;
        QTest::newRow("1: Grundtyp 2 ist T2") << 0 << 0 << 1 << QStringList{"0:T2"} << "2" << false;
        // Only the category of the train is translated from "2" to "T2"; the criterion of an entry
        // is compared as written.
        QTest::newRow("1: Eintrag 2 ist keine Gattung") << 0 << 0 << 1 << QStringList{"0:2"} << "2" << true;
        QTest::newRow("1: Groß und klein") << 0 << 0 << 1 << QStringList{"0:t2"} << "T2" << true;
        QTest::newRow("1: Zugtyp") << 0 << 0 << 1 << QStringList{"1:ZRE"} << "T2" << false;
        QTest::newRow("1: anderer Zugtyp") << 0 << 0 << 1 << QStringList{"1:ZIC"} << "T2" << true;
        // A type entry is compared with the key "ZRE", not with the abbreviation "RE".
        QTest::newRow("1: Zugtyp ohne Z") << 0 << 0 << 1 << QStringList{"1:RE"} << "T2" << true;
        QTest::newRow("1: Nummer") << 0 << 0 << 1 << QStringList{"2:4711"} << "T2" << false;
        QTest::newRow("1: andere Nummer") << 0 << 0 << 1 << QStringList{"2:4712"} << "T2" << true;
        // A number entry matches the bare number or abbreviation, blank and number. "IC 4711" in
        // the next row must not match through its digits alone.
        QTest::newRow("1: Zugnummer wie angezeigt") << 0 << 0 << 1 << QStringList{"2:RE 4711"} << "T2" << false;
        QTest::newRow("1: andere Zugnummer") << 0 << 0 << 1 << QStringList{"2:IC 4711"} << "T2" << true;
        QTest::newRow("1: Buchstaben") << 0 << 0 << 1 << QStringList{"2:ICE"} << "T2" << true;
        QTest::newRow("1: unbekannte Art") << 0 << 0 << 1 << QStringList{"3:4711"} << "T2" << true;
        QTest::newRow("1: zweiter Eintrag trifft") << 0 << 0 << 1 << QStringList{"0:T5", "2:4711"} << "T2" << false;
        QTest::newRow("1: Länge gilt weiter") << 10 << 12 << 1 << QStringList{"0:T5"} << "T2" << false;

        // In mode -1 a match admits the train even when it is too long, and a list without a match
        // refuses it even when it fits, as 12 on 50 below.
        QTest::newRow("-1: Gattung zugelassen") << 0 << 0 << -1 << QStringList{"0:T2"} << "T2" << true;
        QTest::newRow("-1: auch zu lang") << 10 << 12 << -1 << QStringList{"0:T2"} << "T2" << true;
        QTest::newRow("-1: Grundtyp 2 ist T2") << 0 << 0 << -1 << QStringList{"0:T2"} << "2" << true;
        QTest::newRow("-1: nur andere Züge")
            << 50 << 12 << -1 << QStringList{"0:T3", "1:ZIC", "2:815"} << "T2" << false;
        QTest::newRow("-1: Nummer") << 0 << 0 << -1 << QStringList{"2:4711"} << "T2" << true;
        QTest::newRow("-1: Nummer mit Leerzeichen") << 0 << 0 << -1 << QStringList{"2: 4711 "} << "T2" << true;
        QTest::newRow("-1: Zugnummer wie angezeigt") << 0 << 0 << -1 << QStringList{"2:RE 4711"} << "T2" << true;
        QTest::newRow("-1: Buchstaben") << 0 << 0 << -1 << QStringList{"2:ICE"} << "T2" << false;
        QTest::newRow("-1: unbekannte Art") << 0 << 0 << -1 << QStringList{"3:4711"} << "T2" << false;
        QTest::newRow("-1: dritter Eintrag trifft")
            << 0 << 0 << -1 << QStringList{"0:T5", "1:ZIC", "1:ZRE"} << "T2" << true;
        // An empty list in mode -1 does not shut out every train; the length decides instead.
        QTest::newRow("-1 leer: nur die Länge") << 10 << 12 << -1 << leer << "T2" << false;
        QTest::newRow("-1 leer: passt") << 12 << 10 << -1 << leer << "T2" << true;

        // The entry matches in both rows, so a list wrongly applied would show: as in mode 1 it
        // would refuse the first train, as in mode -1 it would admit the second despite 12 on 10.
        QTest::newRow("0: Liste gilt nicht") << 0 << 0 << 0 << QStringList{"0:T2"} << "T2" << true;
        QTest::newRow("2: Liste gilt nicht") << 10 << 12 << 2 << QStringList{"0:T2"} << "T2" << false;
    }
    void tabelle()
    {
        QFETCH(int, gleis);
        QFETCH(int, laenge);
        QFETCH(int, modus);
        QFETCH(QStringList, liste);
        QFETCH(QString, klasse);
        QFETCH(bool, zugelassen);

        clsZugbox box;
        box.setGleislaenge(qint16(gleis));
        box.setResSperr(qint16(modus));
        for (int i = 0; i < liste.size(); ++i) {
            clsSperrZug* eintrag = box.Sperrliste()->Add(QStringLiteral("S%1").arg(i));
            eintrag->setBedingung(qint16(liste.at(i).section(QLatin1Char(':'), 0, 0).toInt()));
            // Takes everything after the first colon, blanks included, so "2: 4711 " reaches the
            // entry as " 4711 ".
            eintrag->setKriterium(liste.at(i).section(QLatin1Char(':'), 1));
        }
        // Declared before the train, which is given its address, so it is destroyed after the
        // train.
        clsZugTyp typ;
        typ.setKuerzel(QStringLiteral("RE"));
        typ.setKey(QStringLiteral("ZRE"));
        typ.setKlasse(klasse);
        clsZug zug;
        zug.setTyp(&typ);
        zug.setNummer(4711);
        zug.setLaenge(qint16(laenge));

        QCOMPARE(clsFahrstrassen::Zugzulassung(&box, &zug), zugelassen);
    }

    void ohneBoxOderZug()
    {
        clsZugbox box;
        box.setResSperr(-1);
        // The entry keeps the list from being empty; otherwise mode -1 would fall back to the
        // length and admit the train below.
        box.Sperrliste()->Add(QStringLiteral("S"))->setKriterium(QStringLiteral("T1"));
        clsZug zug;
        zug.setLaenge(99);
        QVERIFY(clsFahrstrassen::Zugzulassung(nullptr, &zug));
        QVERIFY(clsFahrstrassen::Zugzulassung(&box, nullptr));
        // A train without type matches no category or type entry.
        QVERIFY(!clsFahrstrassen::Zugzulassung(&box, &zug));
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this source file.
RALVENTO_TEST_MAIN(tst_Zugzulassung)
#include "tst_Zugzulassung.moc"
