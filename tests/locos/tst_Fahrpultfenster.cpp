// The throttle window of a locomotive as a real child window of the main
// window (offscreen): how it is filled from the locomotive and its decoder
// type, the pictures and tooltips of the keys F1 to F4, the display following
// the locomotive whoever drives it, the keys and the keypad, the speed
// control (also when code moves it), the train number in its type's colours,
// two throttles on one address, and opening from the list window and the
// project tree. The locomotive commands go through the address registry to a
// Märklin interface double.

#include "Testumgebung.h"
#include "tests/locos/LokFensterTestbett.h"

#include "clsTestRegistrierung.h"
#include "locos/clsFahrpult.h"
#include "locos/clsLoksteuerung.h"
#include "locos/colFahrpulte.h"
#include "locos/ui/clsLcdLabel.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>

class tst_Fahrpultfenster : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsLokFensterTestbett> t;

    frmFahrpult* Oeffnen(const clsLok* lok)
    {
        t->Verwaltung()->LokSteuern(lok->Key());
        return t->Fahrpultfenster(lok->Key());
    }
    clsFahrpult* Pult(const QString& key) const { return t->Verwaltung()->Fahrpulte()->Item(key); }
    // The registry's calls: "adresse,stufe,richtung,funktion,f1,f2,f3,f4,feedback".
    QStringList& Aufrufe() const { return t->app->Loks()->Aufrufe; }
    void Takte(int n) const
    {
        for (int i = 0; i < n; ++i)
            t->Verwaltung()->LokSpeed();
    }
    static bool Gezeigt(const QWidget* w) { return !w->isHidden(); }
    static QColor Grund(const QLabel* l) { return l->palette().color(QPalette::Window); }

private Q_SLOTS:
    void init() { t = std::make_unique<clsLokFensterTestbett>(); }
    void cleanup() { t.reset(); }

    void fuellen_data()
    {
        QTest::addColumn<int>("adresse");
        QTest::addColumn<int>("decoder");
        QTest::addColumn<QString>("adresstext");
        QTest::addColumn<QString>("kuerzel");
        QTest::addColumn<bool>("funktionstaste");
        QTest::addColumn<bool>("zusatz");
        QTest::newRow("fX, Adresse 5") << 5 << 9 << "05" << "fX" << true << true;
        QTest::newRow("C80, Adresse 123") << 123 << 3 << "123" << "C80" << true << false;
        QTest::newRow("U 755, Adresse 10") << 10 << 12 << "10" << "U 755" << true << true;
        QTest::newRow("DELTA") << 78 << 7 << "78" << "DELTA" << false << false;
        QTest::newRow("Typ fehlt im Katalog") << 1 << 4711 << "01" << "Keiner" << false << false;
    }
    void fuellen()
    {
        QFETCH(int, adresse);
        QFETCH(int, decoder);
        QFETCH(QString, adresstext);
        QFETCH(QString, kuerzel);
        QFETCH(bool, funktionstaste);
        QFETCH(bool, zusatz);
        clsLok* lok = t->Lok(QStringLiteral("L1"), qint16(adresse), QStringLiteral("BR 218 001"),
                             QStringLiteral("Diesellok"));
        lok->setDekodertyp(decoder);
        lok->setFunkText(QStringLiteral("Spitzenlicht"));
        lok->setSollSpeed(7);
        lok->setRichtung(true);
        lok->setFunktion(true);
        lok->setF2(true);

        frmFahrpult* f = Oeffnen(lok);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("BR 218 001"));
        QCOMPARE(f->lblAdresse->text(), adresstext);
        QCOMPARE(f->lblBeschreibung->text(), QStringLiteral("Diesellok"));
        QCOMPARE(f->lblSoll->text(), QStringLiteral("7"));
        QCOMPARE(f->lblFahrstufe->text(), QStringLiteral("7 "));
        QCOMPARE(f->lblFahrstufe->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(f->lblDecoder->text(), kuerzel);
        QCOMPARE(f->updSpeed->value(), 7);
        QVERIFY(!Gezeigt(f->lblUp) && !Gezeigt(f->lblDown));
        QVERIFY(!Gezeigt(f->picVorwaerts) && Gezeigt(f->picRueckwaerts));
        QVERIFY(Gezeigt(f->picFunktion));
        QCOMPARE((QList<bool>{Gezeigt(f->picF[0]), Gezeigt(f->picF[1]), Gezeigt(f->picF[2]), Gezeigt(f->picF[3])}),
                 (QList<bool>{false, true, false, false}));
        QCOMPARE(f->cmdFunktion->toolTip(), QStringLiteral("Spitzenlicht"));
        QCOMPARE(Gezeigt(f->cmdFunktion), funktionstaste);
        QCOMPARE(Gezeigt(f->picZusatz), zusatz);
        QCOMPARE(Gezeigt(f->picDispZusatz), zusatz);
        QCOMPARE(f->lblZug->text(), QString());

        // A child window of the main window's client area with a fixed
        // frame, the close box only; 3855 twips wide inside, 3930 or 3525
        // high outside.
        QVERIFY(t->haupt->Arbeitsbereich()->subWindowList().contains(f));
        QVERIFY(!(f->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(f->windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(f->minimumSize(), f->maximumSize());
        QCOMPARE(f->height(), zusatz ? 262 : 235);
        QCOMPARE(f->widget()->width(), 257);
        QCOMPARE(f->widget(), f->Inhalt);
        QCOMPARE(t->haupt->Arbeitsbereich()->activeSubWindow(), f);

        // The display: olive, with its legends.
        QCOMPARE(f->picDisplay->palette().color(QPalette::Window), QColor(192, 192, 0));
        QCOMPARE((QStringList{f->lblBez[0]->text(), f->lblBez[1]->text(), f->lblBez[2]->text()}),
                 (QStringList{"IST", "ADR", "SOLL"}));
        // Opening a moving locomotive moved the control: that counts as a
        // use.
        QCOMPARE(Pult(QStringLiteral("L1"))->LetzterZugriff(), clsUhr::Jetzt());
        QVERIFY(t->dialoge->Meldungen().isEmpty());
    }

    void unberuehrt()
    {
        // A standing locomotive leaves the control where it is: the throttle
        // counts as never used.
        clsLok* lok = t->Lok(QStringLiteral("L1"), 3);
        QVERIFY(Oeffnen(lok));
        QVERIFY(!Pult(QStringLiteral("L1"))->LetzterZugriff().isValid());
        QCOMPARE(lok->SollSpeed(), qint16(0));
        QVERIFY(Aufrufe().isEmpty());
        QVERIFY(t->Befehle().isEmpty());
    }

    void tastenbilder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("an");
        QTest::addColumn<int>("bild");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("-200 aus") << "-200" << false << int(clsFahrpult::BildGlocke) << "Glocke";
        QTest::newRow("-200 an") << "-200" << true << int(clsFahrpult::BildGlocke) << "Glocke";
        QTest::newRow("-221 an") << "-221" << true << int(clsFahrpult::BildSchlusslichtVorn) << "Schlusslicht vorn";
        QTest::newRow("-120 aus") << "-120" << false << int(clsFahrpult::BildScheinwerferHinten)
                                  << "Fernscheinwerfer hinten";
        QTest::newRow("Rangiergang an") << "-900" << true << int(clsFahrpult::BildAn) << "Rangiergang";
        QTest::newRow("Rangiergang aus") << "-900" << false << int(clsFahrpult::BildAus) << "Rangiergang";
        QTest::newRow("Licht aus") << "Licht" << false << int(clsFahrpult::BildAus) << "Licht";
        QTest::newRow("Licht an") << "Licht" << true << int(clsFahrpult::BildAn) << "Licht";
        QTest::newRow("leer aus") << "" << false << int(clsFahrpult::BildAus) << "";
        QTest::newRow("leer an") << "" << true << int(clsFahrpult::BildAn) << "";
        QTest::newRow("0 an") << "0" << true << int(clsFahrpult::BildAus) << "";
        QTest::newRow("5 an, kein Typ") << "5" << true << int(clsFahrpult::BildAn) << "";
        QTest::newRow("5 aus, kein Typ") << "5" << false << int(clsFahrpult::BildAus) << "";
    }
    void tastenbilder()
    {
        QFETCH(QString, text);
        QFETCH(bool, an);
        QFETCH(int, bild);
        QFETCH(QString, tooltip);
        clsLok* lok = t->Lok(QStringLiteral("L1"), 3);
        lok->setDekodertyp(9);
        lok->setF3Text(text);
        lok->setF3(an);
        frmFahrpult* f = Oeffnen(lok);
        QVERIFY(f);
        QCOMPARE(f->Tastenbild(3), bild);
        QCOMPARE(f->cmdF[2]->toolTip(), tooltip);
        QVERIFY(!f->cmdF[2]->icon().isNull());
        QCOMPARE(f->cmdF[2]->text(), QString());
        // The other keys have empty labels: OFF, no tooltip.
        for (int k : {1, 2, 4}) {
            QCOMPARE(f->Tastenbild(k), int(clsFahrpult::BildAus));
            QCOMPARE(f->cmdF[k - 1]->toolTip(), QString());
        }
    }

    void tastenImSchritt()
    {
        // The keys follow the function states: a free text switches between
        // ON and OFF, a type with its own picture keeps it; a number that
        // names no type leaves the tooltip as it was.
        clsLok* lok = t->Lok(QStringLiteral("L1"), 3);
        lok->setDekodertyp(9);
        lok->setF1Text(QStringLiteral("-130"));
        lok->setF4Text(QStringLiteral("Kupplung"));
        frmFahrpult* f = Oeffnen(lok);
        QVERIFY(f);
        QCOMPARE(f->Tastenbild(1), int(clsFahrpult::BildHorn));
        QCOMPARE(f->cmdF[0]->toolTip(), QStringLiteral("Signalhorn"));
        f->cmdF[0]->click();
        QVERIFY(lok->F1());
        QCOMPARE(f->Tastenbild(1), int(clsFahrpult::BildHorn));
        QVERIFY(Gezeigt(f->picF[0]));

        lok->setF1Text(QStringLiteral("5"));
        f->cmdF[0]->click();
        QVERIFY(!lok->F1());
        QCOMPARE(f->Tastenbild(1), int(clsFahrpult::BildAus));
        QCOMPARE(f->cmdF[0]->toolTip(), QStringLiteral("Signalhorn"));
        QVERIFY(!Gezeigt(f->picF[0]));
        f->cmdF[0]->click();
        QCOMPARE(f->Tastenbild(1), int(clsFahrpult::BildAn));
        QCOMPARE(f->cmdF[0]->toolTip(), QStringLiteral("Signalhorn"));

        QCOMPARE(f->Tastenbild(4), int(clsFahrpult::BildAus));
        f->cmdF[3]->click();
        QCOMPARE(f->Tastenbild(4), int(clsFahrpult::BildAn));
        QCOMPARE(f->cmdF[3]->toolTip(), QStringLiteral("Kupplung"));
        QVERIFY(Gezeigt(f->picF[3]));
    }

    void anzeigeFolgtDerLok()
    {
        // Target above actual shows the arrow up, below it the arrow down,
        // equal neither; the control follows the target.
        clsLok* lok = t->Lok(QStringLiteral("L1"), 3);
        lok->setBeschleuigung(1);
        frmFahrpult* f = Oeffnen(lok);
        QVERIFY(f);
        lok->setSollSpeed(8);
        QCOMPARE(f->updSpeed->value(), 8);
        QCOMPARE(f->lblSoll->text(), QStringLiteral("8"));
        QCOMPARE(f->lblFahrstufe->text(), QStringLiteral("0 "));
        QVERIFY(Gezeigt(f->lblUp) && !Gezeigt(f->lblDown));
        Takte(9);
        QCOMPARE(lok->IstSpeed(), qint16(5));
        QCOMPARE(f->lblFahrstufe->text(), QStringLiteral("5 "));
        QVERIFY(Gezeigt(f->lblUp));
        Takte(6);
        QCOMPARE(f->lblFahrstufe->text(), QStringLiteral("8 "));
        QVERIFY(!Gezeigt(f->lblUp) && !Gezeigt(f->lblDown));
        lok->setSollSpeed(0);
        QCOMPARE(f->updSpeed->value(), 0);
        QVERIFY(!Gezeigt(f->lblUp) && Gezeigt(f->lblDown));

        // Direction and functions, whoever sets them.
        lok->setRichtung(true);
        QVERIFY(!Gezeigt(f->picVorwaerts) && Gezeigt(f->picRueckwaerts));
        lok->setFunktion(true);
        QVERIFY(Gezeigt(f->picFunktion));
        lok->setF3(true);
        QVERIFY(Gezeigt(f->picF[2]));
        lok->setF3(false);
        QVERIFY(!Gezeigt(f->picF[2]));
    }

    void reglerUndZugriff()
    {
        clsLok* lok = t->Lok(QStringLiteral("L1"), 4);
        lok->setMinSpeed(2);
        frmFahrpult* f = Oeffnen(lok);
        QVERIFY(f);
        clsFahrpult* pult = Pult(QStringLiteral("L1"));

        // The user moves the control: the target follows (the lowest
        // running step is 2), and it counts as a use.
        QTest::keyClick(f->updSpeed, Qt::Key_Up);
        QCOMPARE(lok->SollSpeed(), qint16(2));
        QCOMPARE(f->updSpeed->value(), 2);
        QCOMPARE(pult->LetzterZugriff(), clsUhr::Jetzt());
        QCOMPARE(t->Befehle(), QStringList{"4,2,0,0,0,1"});

        // Moved by code from elsewhere: the control follows, and that counts
        // as a use too.
        clsUhr::Vorstellen(5000);
        lok->setSollSpeed(9);
        QCOMPARE(f->updSpeed->value(), 9);
        QCOMPARE(pult->LetzterZugriff(), clsUhr::Jetzt());

        // A state the command station reports: the control follows, its
        // write is only stored, nothing is sent.
        clsUhr::Vorstellen(5000);
        t->quelle->Protokoll.clear();
        t->Router()->LokSteuerung()->Steuern(4, 6, false, false, false, false, false, false, true);
        QCOMPARE(lok->SollSpeed(), qint16(6));
        QCOMPARE(lok->IstSpeed(), qint16(6));
        QCOMPARE(f->updSpeed->value(), 6);
        QCOMPARE(f->lblFahrstufe->text(), QStringLiteral("6 "));
        QCOMPARE(pult->LetzterZugriff(), clsUhr::Jetzt());
        QVERIFY(t->Befehle().isEmpty());
    }

    void klicks()
    {
        clsLok* lok = t->Lok(QStringLiteral("L1"), 5);
        lok->setDekodertyp(12);
        lok->setMomentF2(true);
        frmFahrpult* f = Oeffnen(lok);
        QVERIFY(f);
        clsFahrpult* pult = Pult(QStringLiteral("L1"));
        const auto zugriffGesetzt = [&] {
            const bool gesetzt = pult->LetzterZugriff() == clsUhr::Jetzt() && f->focusWidget() == f->updSpeed;
            clsUhr::Vorstellen(2000);
            f->cmdStop->setFocus();
            return gesetzt;
        };
        f->cmdStop->setFocus();

        // F1 inverts its function through the registry, not as feedback.
        f->cmdF[0]->click();
        QCOMPARE(Aufrufe(), QStringList{"5,0,0,0,1,0,0,0,0"});
        QVERIFY(lok->F1());
        QVERIFY(zugriffGesetzt());

        // A momentary F2: one click, two commands, and it ends as it was.
        Aufrufe().clear();
        t->quelle->Protokoll.clear();
        f->cmdF[1]->click();
        QCOMPARE(Aufrufe(), (QStringList{"5,0,0,0,1,1,0,0,0", "5,0,0,0,1,0,0,0,0"}));
        QCOMPARE(t->Befehle(), (QStringList{"5,0,0,0,3,1", "5,0,0,0,1,1"}));
        QVERIFY(!lok->F2());
        QVERIFY(!Gezeigt(f->picF[1]));
        QVERIFY(zugriffGesetzt());

        // The main function has no momentary mode.
        Aufrufe().clear();
        f->cmdFunktion->click();
        QCOMPARE(Aufrufe(), QStringList{"5,0,0,1,1,0,0,0,0"});
        QVERIFY(lok->Funktion());
        QVERIFY(Gezeigt(f->picFunktion));
        QVERIFY(zugriffGesetzt());

        // STOP: target and actual step 0 at once.
        f->updSpeed->setValue(9);
        QCOMPARE(lok->IstSpeed(), qint16(9));
        clsUhr::Vorstellen(2000);
        f->cmdStop->click();
        QCOMPARE(lok->IstSpeed(), qint16(0));
        QCOMPARE(lok->SollSpeed(), qint16(0));
        QCOMPARE(f->updSpeed->value(), 0);
        QVERIFY(zugriffGesetzt());

        // Reverse, standing and without momentum: at once.
        f->cmdUmschalten->click();
        QVERIFY(lok->Richtung());
        QVERIFY(!Gezeigt(f->picVorwaerts) && Gezeigt(f->picRueckwaerts));
        QVERIFY(zugriffGesetzt());
    }

    void tastenblock()
    {
        clsLok* lok = t->Lok(QStringLiteral("L1"), 6);
        lok->setDekodertyp(0);
        frmFahrpult* f = Oeffnen(lok);
        QVERIFY(f);
        clsFahrpult* pult = Pult(QStringLiteral("L1"));
        const auto taste = [&](QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::KeypadModifier) {
            QTest::keyClick(w, k, m);
        };

        // "-" at 0 and "*" without the main-function key do nothing.
        taste(f->updSpeed, Qt::Key_Minus);
        taste(f->updSpeed, Qt::Key_Asterisk);
        QVERIFY(Aufrufe().isEmpty());
        QVERIFY(!pult->LetzterZugriff().isValid());
        QVERIFY(!lok->Funktion());

        // "+" whichever control has the focus.
        taste(f->cmdStop, Qt::Key_Plus);
        QCOMPARE(f->updSpeed->value(), 1);
        QCOMPARE(lok->SollSpeed(), qint16(1));
        QCOMPARE(pult->LetzterZugriff(), clsUhr::Jetzt());
        f->updSpeed->setValue(14);
        QCOMPARE(lok->SollSpeed(), qint16(14));
        t->quelle->Protokoll.clear();
        taste(f->picDisplay, Qt::Key_Plus);
        QCOMPARE(f->updSpeed->value(), 14);
        QVERIFY(t->Befehle().isEmpty());

        // "+" from 13 asks for 14; the locomotive keeps to its highest step
        // and the control follows it.
        f->updSpeed->setValue(13);
        lok->setMaxSpeed(12);
        taste(f->updSpeed, Qt::Key_Plus);
        QCOMPARE(lok->SollSpeed(), qint16(12));
        QCOMPARE(f->updSpeed->value(), 12);
        taste(f->updSpeed, Qt::Key_Minus);
        QCOMPARE(lok->SollSpeed(), qint16(11));

        // Other keys, and these keys off the keypad, are not the window's.
        t->quelle->Protokoll.clear();
        for (const Qt::Key k : {Qt::Key_8, Qt::Key_Period, Qt::Key_Enter})
            taste(f->cmdStop, k);
        taste(f->cmdStop, Qt::Key_Plus, Qt::NoModifier);
        taste(f->cmdStop, Qt::Key_Slash, Qt::NoModifier);
        QCOMPARE(lok->SollSpeed(), qint16(11));
        QVERIFY(!lok->SollRichtungWechseln());
        QVERIFY(t->Befehle().isEmpty());

        // "*" with the main-function key.
        lok->setDekodertyp(3);
        f->close();
        f = Oeffnen(lok);
        QVERIFY(f);
        Aufrufe().clear();
        taste(f->updSpeed, Qt::Key_Asterisk);
        QCOMPARE(Aufrufe(), QStringList{"6,11,0,1,0,0,0,0,0"});
        QVERIFY(Gezeigt(f->picFunktion));
    }

    void umschaltenWaehrendDerFahrt()
    {
        // "/" on a moving locomotive: the target drops to 0 and the control
        // follows; the locomotive brakes on its ramp, and when it stands the
        // direction changes over.
        clsLok* lok = t->Lok(QStringLiteral("L1"), 7);
        lok->setBeschleuigung(1);
        frmFahrpult* f = Oeffnen(lok);
        QVERIFY(f);
        f->updSpeed->setValue(4);
        Takte(8);
        QCOMPARE(lok->IstSpeed(), qint16(4));
        QTest::keyClick(f->updSpeed, Qt::Key_Slash, Qt::KeypadModifier);
        QVERIFY(lok->SollRichtungWechseln());
        QCOMPARE(lok->SollSpeed(), qint16(0));
        QCOMPARE(f->updSpeed->value(), 0);
        QVERIFY(Gezeigt(f->lblDown));
        QVERIFY(Gezeigt(f->picVorwaerts));
        Takte(6);
        QCOMPARE(lok->IstSpeed(), qint16(1));
        QVERIFY(Gezeigt(f->picVorwaerts) && !Gezeigt(f->picRueckwaerts));
        QVERIFY(!lok->Richtung());
        Takte(2);
        QCOMPARE(lok->IstSpeed(), qint16(0));
        QVERIFY(lok->Richtung());
        QVERIFY(!Gezeigt(f->picVorwaerts) && Gezeigt(f->picRueckwaerts));
        QCOMPARE(f->updSpeed->value(), 0);
        QVERIFY(!Gezeigt(f->lblDown));
    }

    void zugnummer()
    {
        clsZugTyp* ic = t->app->NeuerZugTyp(QStringLiteral("IC"));
        ic->setHintergrundfarbe(QStringLiteral("&H0000FF00&"));
        ic->setTextfarbe(QStringLiteral("&H000000FF&"));
        clsZug* zug = t->app->NeuerZug(QStringLiteral("ZN1"), ic, 2021);
        clsLok* lok = t->Lok(QStringLiteral("L1"), 8);
        lok->setZug(zug);
        frmFahrpult* f = Oeffnen(lok);
        QVERIFY(f);
        QCOMPARE(f->Zug(), zug);
        QCOMPARE(f->lblZug->text(), QStringLiteral("IC 2021"));
        QCOMPARE(Grund(f->lblZug), QColor(0, 255, 0));
        QCOMPARE(f->lblZug->palette().color(QPalette::WindowText), QColor(255, 0, 0));

        // A new number shows at once.
        zug->NummerAendern(2023, nullptr);
        QCOMPARE(f->lblZug->text(), QStringLiteral("IC 2023"));

        // A type whose colours do not read, a train without a type, no
        // train: the face of a button.
        const QColor knopf = f->palette().color(QPalette::Button);
        clsZugTyp* kaputt = t->app->NeuerZugTyp(QStringLiteral("RE"));
        kaputt->setHintergrundfarbe(QString());
        zug->NummerAendern(17, kaputt);
        QCOMPARE(f->lblZug->text(), QStringLiteral("RE 17"));
        QCOMPARE(Grund(f->lblZug), knopf);
        clsZug* ohneTyp = t->app->NeuerZug(QStringLiteral("ZN2"), nullptr, 5);
        lok->setZug(ohneTyp);
        QCOMPARE(f->lblZug->text(), QString());
        QCOMPARE(Grund(f->lblZug), knopf);
        lok->setZug(zug);
        zug->NummerAendern(18, ic);
        QCOMPARE(f->lblZug->text(), QStringLiteral("IC 18"));
        QCOMPARE(Grund(f->lblZug), QColor(0, 255, 0));
        lok->setZug(nullptr);
        QCOMPARE(f->lblZug->text(), QString());
        QCOMPARE(Grund(f->lblZug), knopf);
        // The train it left is followed no more.
        zug->NummerAendern(19, nullptr);
        QCOMPARE(f->lblZug->text(), QString());
    }

    void gemeinsameAdresse()
    {
        // Two locomotives on one address, both throttles open: a function
        // key in one shows in both; the actual step reaches both, the
        // targets stay their own.
        clsLok* a = t->Lok(QStringLiteral("L1"), 9);
        clsLok* b = t->Lok(QStringLiteral("L2"), 9);
        a->setDekodertyp(9);
        b->setDekodertyp(9);
        b->setF1Text(QStringLiteral("-220"));
        frmFahrpult* fa = Oeffnen(a);
        frmFahrpult* fb = Oeffnen(b);
        QVERIFY(fa && fb && fa != fb);
        fa->cmdF[0]->click();
        QVERIFY(a->F1() && b->F1());
        QVERIFY(Gezeigt(fa->picF[0]) && Gezeigt(fb->picF[0]));
        QCOMPARE(fa->Tastenbild(1), int(clsFahrpult::BildAn));
        QCOMPARE(fb->Tastenbild(1), int(clsFahrpult::BildSchlusslicht));
        fb->cmdF[0]->click();
        QVERIFY(!Gezeigt(fa->picF[0]) && !Gezeigt(fb->picF[0]));
        QCOMPARE(fa->Tastenbild(1), int(clsFahrpult::BildAus));

        fa->updSpeed->setValue(6);
        QCOMPARE(fa->lblFahrstufe->text(), QStringLiteral("6 "));
        QCOMPARE(fb->lblFahrstufe->text(), QStringLiteral("6 "));
        QCOMPARE(fb->lblSoll->text(), QStringLiteral("0"));
        QCOMPARE(fb->updSpeed->value(), 0);
        QVERIFY(Gezeigt(fb->lblDown));
    }

    void oeffnenAusListeUndBaum()
    {
        clsLok* lok = t->Lok(QStringLiteral("L1"), 11, QStringLiteral("E 10 228"));
        t->Lok(QStringLiteral("L2"), 12, QStringLiteral("E 40 128"));

        // The list's button: the selected row.
        t->Verwaltung()->ShowLokVW();
        frmLokverwaltung* liste = t->Liste();
        QVERIFY(liste);
        liste->lvwLoks->setCurrentItem(liste->Zeilenelement(QStringLiteral("L1")));
        liste->cmdFahrpult->click();
        frmFahrpult* f = t->Fahrpultfenster(QStringLiteral("L1"));
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("E 10 228"));

        // Asked again (the tree's popup, its double click): the same window
        // comes to the front, its last use unchanged.
        Pult(QStringLiteral("L1"))->setLetzterZugriff(clsUhr::Jetzt().addSecs(-60));
        t->Verwaltung()->LokSteuern(QStringLiteral("L2"));
        QCOMPARE(t->haupt->Arbeitsbereich()->activeSubWindow(), t->Fahrpultfenster(QStringLiteral("L2")));
        QTreeWidgetItem* knoten = t->haupt->Knoten(QStringLiteral("L1"));
        QVERIFY(knoten);
        t->haupt->tvwProjekt->setCurrentItem(knoten);
        t->haupt->Menueeintrag(QStringLiteral("mnuPopup4"), 2)->trigger();
        QCOMPARE(t->Fahrpultfenster(QStringLiteral("L1")), f);
        QCOMPARE(t->haupt->Arbeitsbereich()->activeSubWindow(), f);
        QCOMPARE(Pult(QStringLiteral("L1"))->LetzterZugriff(), clsUhr::Jetzt().addSecs(-60));
        t->haupt->tvwProjekt->scrollToItem(t->haupt->Knoten(QStringLiteral("L2")));
        t->haupt->KnotenDoppelklick(t->haupt->tvwProjekt->visualItemRect(t->haupt->Knoten(QStringLiteral("L2"))).center());
        QCOMPARE(t->haupt->Arbeitsbereich()->activeSubWindow(), t->Fahrpultfenster(QStringLiteral("L2")));
        QCOMPARE(t->Anzahl<frmFahrpult>(), 2);
        QCOMPARE(t->Verwaltung()->Fahrpulte()->Schluessel(), (QStringList{"L1", "L2"}));
        QVERIFY(lok);
    }
};

RALVENTO_TEST_MAIN(tst_Fahrpultfenster)
#include "tst_Fahrpultfenster.moc"
