// The train editor "Zugeditor" offscreen, with scripted dialogs: its
// defaults and lists, the train number read in the user's locale, the fields
// that keep their values, the two locomotive lists by "<", ">" and by
// dragging (a locomotive of another train is refused, four at most), OK and
// Abbrechen with the Zugliste codes, a second request, and deleting a train
// (asked in a box, the editor open on it closed).

#include "Testumgebung.h"
#include "tests/locos/LokTestbett.h"

#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colZugTypen.h"
#include "trains/colZuege.h"
#include "trains/ui/frmZugeditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <memory>

// A train manager whose train list takes no new train.
class clsVolleZugverwaltung : public clsZugverwaltung
{
public:
    clsZug* NeuerZug(const QString&, qint32) override { return nullptr; }
};

class tst_Zugeditor : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsLokTestbett> t;

    clsZugverwaltung* Verwaltung() const { return (*t->app)->Zugverwaltung(); }
    frmZugeditor* Editor() const { return dynamic_cast<frmZugeditor*>(Verwaltung()->Zugeditor()); }
    static void Aufraeumen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A locomotive of the roster with its running number.
    clsLok* Lok(const QString& key, const QString& nummer, qint16 adresse)
    {
        clsLok* lok = t->Lok(key, adresse);
        lok->setLoknummer(nummer);
        return lok;
    }
    // A train of type D with these locomotives.
    clsZug* Zug(qint32 nummer, const QList<clsLok*>& loks)
    {
        if (Verwaltung()->ZugTypen()->Count() == 0)
            Verwaltung()->Basiszugarten();
        clsZug* zug = Verwaltung()->NeuerZug(QStringLiteral("ZD"), nummer);
        for (clsLok* lok : loks) {
            zug->ZugLoks()->Add(lok, lok->Key());
            lok->setZug(zug);
        }
        return zug;
    }
    static QStringList Keys(clsZug* zug)
    {
        QStringList keys;
        for (int i = 1; i <= zug->ZugLoks()->Count(); ++i)
            keys << zug->ZugLoks()->Item(i)->Key();
        return keys;
    }

    // A roster row: its three texts and its weight.
    QStringList Zeile(const QString& key) const
    {
        QTreeWidgetItem* zeile = Editor()->Lokzeile(key);
        if (!zeile)
            return {QStringLiteral("<keine Zeile>")};
        return {zeile->text(0), zeile->text(1), zeile->text(2),
                zeile->font(0).bold() ? QStringLiteral("fett") : QStringLiteral("normal")};
    }
    // The texts of the train's list.
    QStringList Zugloks() const
    {
        QStringList texte;
        for (int i = 0; i < Editor()->lvwZugloks->topLevelItemCount(); ++i)
            texte << Editor()->lvwZugloks->topLevelItem(i)->text(0);
        return texte;
    }
    // Selects a roster row and presses "<".
    void Hinzu(const QString& key)
    {
        Editor()->lvwLoks->setCurrentItem(Editor()->Lokzeile(key));
        Editor()->cmdAdd->click();
    }
    // Selects a row of the train's list and presses ">".
    void Weg(int zeile)
    {
        Editor()->lvwZugloks->setCurrentItem(Editor()->lvwZugloks->topLevelItem(zeile));
        Editor()->cmdRemove->click();
    }
    // A left press on a roster row and a move within the row with the
    // button held, as the platform sends them; the drag begun, or none.
    QDrag* Ziehen(const QString& key)
    {
        QTreeWidget* liste = Editor()->lvwLoks;
        const QPoint punkt = liste->visualItemRect(Editor()->Lokzeile(key)).center();
        QTest::mousePress(liste->viewport(), Qt::LeftButton, Qt::NoModifier, punkt);
        const QPoint weiter = punkt + QPoint(QApplication::startDragDistance() + 2, 0);
        QMouseEvent bewegen(QEvent::MouseMove, QPointF(weiter), liste->viewport()->mapToGlobal(QPointF(weiter)),
                            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(liste->viewport(), &bewegen);
        QTest::mouseRelease(liste->viewport(), Qt::LeftButton, Qt::NoModifier, weiter);
        return Editor()->Ziehen();
    }
    // A drag carrying the locomotive over the train's list and dropped
    // there: whether the list took it on entering, while moving and on the
    // drop.
    QList<bool> Ablegen(const QString& key)
    {
        std::unique_ptr<QMimeData> daten(frmZugeditor::LokDaten(key));
        QWidget* flaeche = Editor()->lvwZugloks->viewport();
        const QPoint punkt(5, 5);
        QDragEnterEvent hinein(punkt, Qt::CopyAction, daten.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(flaeche, &hinein);
        QDragMoveEvent ueber(punkt, Qt::CopyAction, daten.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(flaeche, &ueber);
        QDropEvent ab(QPointF(punkt), Qt::CopyAction, daten.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(flaeche, &ab);
        return {hinein.isAccepted(), ueber.isAccepted(), ab.isAccepted()};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The user's locale: a decimal comma.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void init()
    {
        t = std::make_unique<clsLokTestbett>();
        clsZugverwaltung::setZugeditorFabrik([] { return static_cast<clsZugeditorAnzeige*>(new frmZugeditor); });
    }

    void cleanup()
    {
        t.reset();
        clsZugverwaltung::setZugeditorFabrik(nullptr);
        Aufraeumen();
    }

    void neuerZug()
    {
        // No type yet: the base types come first. The roster is listed in
        // the order of the running numbers as text; a locomotive of another
        // train shows its number, also when that train has no type.
        Lok(QStringLiteral("L3"), QStringLiteral("3"), 3);
        Lok(QStringLiteral("L20"), QStringLiteral("20"), 20);
        clsLok* belegt = Lok(QStringLiteral("L103"), QStringLiteral("103"), 10003);
        clsZug* ohneTyp = Verwaltung()->NeuerZug(QStringLiteral("ZD"), 7);
        QVERIFY(!ohneTyp->Typ());
        ohneTyp->ZugLoks()->Add(belegt, belegt->Key());
        belegt->setZug(ohneTyp);
        QSignalSpy liste(Verwaltung(), &clsZugverwaltung::Zugliste);

        Verwaltung()->NeuZug();
        QCOMPARE(Verwaltung()->ZugTypen()->Count(), 6);
        frmZugeditor* f = Editor();
        QVERIFY(f);
        QVERIFY(f->isVisible());
        QVERIFY(!f->isModal());
        QCOMPARE(f->windowTitle(), QStringLiteral("Zugeditor"));
        QCOMPARE(f->EditMode(), 1);
        QVERIFY(!f->Uebernommen());

        QStringList typen;
        for (int i = 0; i < f->icbZugtyp->count(); ++i)
            typen << f->icbZugtyp->itemText(i) + QLatin1Char('=') + f->icbZugtyp->itemData(i).toString();
        QCOMPARE(typen, (QStringList{"D=ZD", "Dg=ZDg", "E=ZE", "Lz=ZLz", "N=ZN", "Ng=ZNg"}));
        QCOMPARE(f->icbZugtyp->currentIndex(), 0);
        QCOMPARE(f->txtMaxSpeed->text(), QStringLiteral("10"));
        QVERIFY(f->txtZugnummer->text().isEmpty());
        QVERIFY(f->txtZuglaenge->text().isEmpty());
        QVERIFY(!f->chkWendezug->isChecked());
        QVERIFY(f->cmdAdd->isEnabled());
        QVERIFY(!f->cmdRemove->isEnabled());
        QCOMPARE(f->cmdAdd->toolTip(), QStringLiteral("Lok zu Zug hinzufügen"));
        QCOMPARE(f->cmdRemove->toolTip(), QStringLiteral("Lok aus Zug entfernen"));

        QTreeWidget* loks = f->lvwLoks;
        QCOMPARE(loks->headerItem()->text(0), QStringLiteral("Loknummer"));
        QCOMPARE(loks->headerItem()->text(1), QStringLiteral("Adr"));
        QCOMPARE(loks->headerItem()->text(2), QStringLiteral("Zug"));
        QCOMPARE(loks->columnWidth(0), 68);
        QCOMPARE(loks->columnWidth(1), 28);
        QCOMPARE(loks->columnWidth(2), 60);
        QStringList reihe;
        for (int i = 0; i < loks->topLevelItemCount(); ++i)
            reihe << loks->topLevelItem(i)->text(0);
        QCOMPARE(reihe, (QStringList{"103", "20", "3"}));
        QVERIFY(loks->topLevelItem(0)->textAlignment(1) & Qt::AlignRight);
        QCOMPARE(Zeile(QStringLiteral("L103")), (QStringList{"103", "10003", "7", "normal"}));
        QCOMPARE(Zeile(QStringLiteral("L3")), (QStringList{"3", "3", "", "normal"}));
        Hinzu(QStringLiteral("L103"));
        QVERIFY(Zugloks().isEmpty());
        QVERIFY(f->lvwZugloks->isHeaderHidden());

        // The number field takes five characters.
        QTest::keyClicks(f->txtZugnummer, QStringLiteral("123456"));
        QCOMPARE(f->txtZugnummer->text(), QStringLiteral("12345"));

        f->cmdOK->click();
        Aufraeumen();
        QVERIFY(!Verwaltung()->Zugeditor());
        QCOMPARE(liste.count(), 1);
        QCOMPARE(liste.at(0).at(0).toInt(), 1);
        const QString key = liste.at(0).at(1).toString();
        clsZug* zug = Verwaltung()->Zuege()->Item(key);
        QVERIFY(zug);
        QVERIFY(zug != ohneTyp);
        QCOMPARE(zug->Zugnummer(), QStringLiteral("D 12345"));
        QCOMPARE(zug->MaxSpeed(), qint16(10));
        QCOMPARE(zug->Laenge(), qint16(0));
        QVERIFY(!zug->Wendezug());
        QCOMPARE(zug->ZugLoks()->Count(), 0);
        QCOMPARE(t->dialoge->Anfragen.size(), 0);
    }

    void zugnummer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gilt");
        QTest::addColumn<qint32>("nummer");
        QTest::newRow("12,5") << "12,5" << true << 12;
        QTest::newRow("13,5") << "13,5" << true << 14;
        QTest::newRow("-2,5") << "-2,5" << true << -2;
        QTest::newRow("0,5") << "0,5" << true << 0;
        QTest::newRow("12,51") << "12,51" << true << 13;
        QTest::newRow("-3") << "-3" << true << -3;
        QTest::newRow("Blanks") << " 42 " << true << 42;
        QTest::newRow("99999") << "99999" << true << 99999;
        QTest::newRow("1e9") << "1e9" << true << 1000000000;
        QTest::newRow("leer") << "" << false << 0;
        QTest::newRow("abc") << "abc" << false << 0;
        QTest::newRow("12abc") << "12abc" << false << 0;
        QTest::newRow("zu groß") << "9e9" << false << 0;
    }
    void zugnummer()
    {
        QFETCH(QString, text);
        QFETCH(bool, gilt);
        QFETCH(qint32, nummer);
        clsZug* zug = Zug(77, {});
        QSignalSpy liste(Verwaltung(), &clsZugverwaltung::Zugliste);
        Verwaltung()->EditZug(zug->Key());
        QCOMPARE(Editor()->txtZugnummer->text(), QStringLiteral("77"));
        Editor()->txtZugnummer->setText(text);
        Editor()->cmdOK->click();
        if (gilt) {
            QCOMPARE(zug->Nummer(), nummer);
            QCOMPARE(liste.count(), 1);
            QVERIFY(t->dialoge->Anfragen.isEmpty());
            return;
        }
        // Refused: the message, the text selected, the editor open; a
        // later Abbrechen stores nothing.
        QCOMPARE(t->dialoge->Meldungen(), QStringList{"Bitte eine Zugnummer eintragen"});
        QCOMPARE(t->dialoge->Anfragen.last().knoepfe, clsDialoge::NurOk);
        QCOMPARE(t->dialoge->Anfragen.last().symbol, clsDialoge::KeinSymbol);
        frmZugeditor* f = Editor();
        QVERIFY(f && f->isVisible());
        QVERIFY(!f->Uebernommen());
        QCOMPARE(f->txtZugnummer->selectedText(), text);
        f->cmdCancel->click();
        QVERIFY(!Verwaltung()->Zugeditor());
        QCOMPARE(zug->Nummer(), 77);
        QCOMPARE(liste.count(), 0);
    }

    void felderBehalten_data()
    {
        QTest::addColumn<QString>("maxSpeed");
        QTest::addColumn<QString>("laenge");
        QTest::addColumn<qint16>("neuMax");
        QTest::addColumn<qint16>("neuLaenge");
        QTest::newRow("Zahlen") << "8" << "120" << qint16(8) << qint16(120);
        QTest::newRow("gerundet") << "7,5" << "2,5" << qint16(8) << qint16(2);
        QTest::newRow("negativ") << "-1" << "-40" << qint16(-1) << qint16(-40);
        QTest::newRow("leer") << "" << "" << qint16(12) << qint16(30);
        QTest::newRow("keine Zahl") << "schnell" << "lang" << qint16(12) << qint16(30);
        QTest::newRow("zu groß") << "40000" << "-32769" << qint16(12) << qint16(30);
        QTest::newRow("Rand") << "32767" << "-32768" << qint16(32767) << qint16(-32768);
    }
    void felderBehalten()
    {
        // A field that does not convert keeps the train's value; the others
        // are stored all the same.
        QFETCH(QString, maxSpeed);
        QFETCH(QString, laenge);
        QFETCH(qint16, neuMax);
        QFETCH(qint16, neuLaenge);
        clsZug* zug = Zug(5, {});
        zug->setMaxSpeed(12);
        zug->setLaenge(30);
        Verwaltung()->EditZug(zug->Key());
        QCOMPARE(Editor()->txtMaxSpeed->text(), QStringLiteral("12"));
        QCOMPARE(Editor()->txtZuglaenge->text(), QStringLiteral("30"));
        Editor()->txtMaxSpeed->setText(maxSpeed);
        Editor()->txtZuglaenge->setText(laenge);
        Editor()->chkWendezug->setChecked(true);
        Editor()->cmdOK->click();
        QCOMPARE(zug->MaxSpeed(), neuMax);
        QCOMPARE(zug->Laenge(), neuLaenge);
        QVERIFY(zug->Wendezug());
    }

    void fremdeLok()
    {
        // A locomotive of another train can be neither added nor dragged.
        clsLok* fremd = Lok(QStringLiteral("L1"), QStringLiteral("111"), 1);
        Lok(QStringLiteral("L2"), QStringLiteral("222"), 2);
        Zug(7, {fremd});
        Verwaltung()->NeuZug();
        QCOMPARE(Zeile(QStringLiteral("L1")), (QStringList{"111", "1", "D 7", "normal"}));

        Hinzu(QStringLiteral("L1"));
        QVERIFY(Zugloks().isEmpty());
        QVERIFY(!Ziehen(QStringLiteral("L1")));
        QCOMPARE(Ablegen(QStringLiteral("L1")), (QList<bool>{false, false, false}));
        QVERIFY(Zugloks().isEmpty());
        QCOMPARE(Zeile(QStringLiteral("L1")), (QStringList{"111", "1", "D 7", "normal"}));
        QVERIFY(!Editor()->cmdRemove->isEnabled());

        // A free one is dragged and dropped: the train's, in bold; dragged
        // again, it is not free any more.
        QDrag* drag = Ziehen(QStringLiteral("L2"));
        QVERIFY(drag);
        QCOMPARE(QString::fromUtf8(drag->mimeData()->data(frmZugeditor::LokTyp())), QStringLiteral("L2"));
        QCOMPARE(Ablegen(QStringLiteral("L2")), (QList<bool>{true, true, true}));
        QCOMPARE(Zugloks(), QStringList{"222"});
        QCOMPARE(Zeile(QStringLiteral("L2")), (QStringList{"222", "2", "akt. Zug", "fett"}));
        QVERIFY(Editor()->cmdRemove->isEnabled());
        delete drag;
        QVERIFY(!Ziehen(QStringLiteral("L2")));
        QCOMPARE(Ablegen(QStringLiteral("L2")), (QList<bool>{false, false, false}));
        Hinzu(QStringLiteral("L2"));
        QCOMPARE(Zugloks(), QStringList{"222"});
        // Data of another kind is no locomotive.
        QMimeData fremdeDaten;
        fremdeDaten.setText(QStringLiteral("L2"));
        QDragEnterEvent hinein(QPoint(5, 5), Qt::CopyAction, &fremdeDaten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Editor()->lvwZugloks->viewport(), &hinein);
        QVERIFY(!hinein.isAccepted());
    }

    void vierLoks()
    {
        // Four at most: "<" is disabled at four and a drop is refused, until
        // one is taken out.
        QStringList keys;
        for (int i = 1; i <= 5; ++i) {
            Lok(QStringLiteral("L%1").arg(i), QStringLiteral("Lok %1").arg(i), qint16(i));
            keys << QStringLiteral("L%1").arg(i);
        }
        Verwaltung()->NeuZug();
        for (int i = 0; i < 3; ++i)
            Hinzu(keys.at(i));
        QVERIFY(Editor()->cmdAdd->isEnabled());
        QCOMPARE(Ablegen(keys.at(3)), (QList<bool>{true, true, true}));
        QVERIFY(!Editor()->cmdAdd->isEnabled());
        QCOMPARE(Ablegen(keys.at(4)), (QList<bool>{false, false, false}));
        Hinzu(keys.at(4));
        QCOMPARE(Zugloks(), (QStringList{"Lok 1", "Lok 2", "Lok 3", "Lok 4"}));
        QCOMPARE(Zeile(keys.at(4)).at(2), QString());

        Weg(0);
        QCOMPARE(Zugloks(), (QStringList{"Lok 2", "Lok 3", "Lok 4"}));
        QCOMPARE(Zeile(keys.at(0)), (QStringList{"Lok 1", "1", "", "normal"}));
        QVERIFY(Editor()->cmdAdd->isEnabled());
        Hinzu(keys.at(0));
        // A new locomotive goes to the end.
        QCOMPARE(Zugloks(), (QStringList{"Lok 2", "Lok 3", "Lok 4", "Lok 1"}));
        Editor()->txtZugnummer->setText(QStringLiteral("1"));
        Editor()->cmdOK->click();
        clsZug* zug = Verwaltung()->Zuege()->Item(1);
        QCOMPARE(Keys(zug), (QStringList{"L2", "L3", "L4", "L1"}));

        // Opened on a train of four: "<" disabled, drops refused; taking all
        // out disables ">".
        Verwaltung()->EditZug(zug->Key());
        QVERIFY(!Editor()->cmdAdd->isEnabled());
        QVERIFY(Editor()->cmdRemove->isEnabled());
        QCOMPARE(Ablegen(keys.at(4)), (QList<bool>{false, false, false}));
        for (int i = 0; i < 4; ++i)
            Weg(0);
        QVERIFY(!Editor()->cmdRemove->isEnabled());
        Editor()->cmdRemove->click();
        QVERIFY(Zugloks().isEmpty());
    }

    void abbrechenAendertNichts()
    {
        // Taking out, adding and Abbrechen (button, close box, Escape):
        // train and locomotives stay as they were, and no Zugliste comes,
        // also after an OK in an earlier opening.
        clsLok* a = Lok(QStringLiteral("LA"), QStringLiteral("A"), 1);
        clsLok* b = Lok(QStringLiteral("LB"), QStringLiteral("B"), 2);
        clsLok* c = Lok(QStringLiteral("LC"), QStringLiteral("C"), 3);
        clsZug* zug = Zug(4, {a, b});
        Verwaltung()->EditZug(zug->Key());
        Editor()->cmdOK->click();
        QSignalSpy liste(Verwaltung(), &clsZugverwaltung::Zugliste);

        for (int weg = 0; weg < 3; ++weg) {
            Verwaltung()->EditZug(zug->Key());
            frmZugeditor* f = Editor();
            QCOMPARE(Zugloks(), (QStringList{"A", "B"}));
            QCOMPARE(Zeile(QStringLiteral("LA")), (QStringList{"A", "1", "akt. Zug", "fett"}));
            QCOMPARE(f->EditMode(), 3);
            QCOMPARE(f->Zugkey(), zug->Key());
            Weg(0);
            Hinzu(QStringLiteral("LC"));
            f->txtZugnummer->setText(QStringLiteral("99"));
            if (weg == 0)
                f->cmdCancel->click();
            else if (weg == 1)
                f->close();
            else
                QTest::keyClick(f, Qt::Key_Escape);
            QVERIFY(!Verwaltung()->Zugeditor());
            QVERIFY(!f->isVisible());
            Aufraeumen();
            QCOMPARE(Keys(zug), (QStringList{"LA", "LB"}));
            QCOMPARE(a->Zug(), zug);
            QCOMPARE(b->Zug(), zug);
            QVERIFY(!c->Zug());
            QCOMPARE(zug->Nummer(), 4);
        }
        QCOMPARE(liste.count(), 0);
    }

    void okNachEntfernen()
    {
        // OK: the locomotive taken out belongs to no train; the train has the
        // others in the order listed, its number and type (the number set
        // without a number change) and Zugliste 3 with its key.
        clsLok* a = Lok(QStringLiteral("LA"), QStringLiteral("A"), 1);
        clsLok* b = Lok(QStringLiteral("LB"), QStringLiteral("B"), 2);
        clsLok* c = Lok(QStringLiteral("LC"), QStringLiteral("C"), 3);
        a->setSollSpeed(6);
        clsZug* zug = Zug(4, {a, b});
        QSignalSpy liste(Verwaltung(), &clsZugverwaltung::Zugliste);
        QSignalSpy wechsel(zug, &clsZug::Nummernwechsel);
        QSignalSpy lokWechsel(a, &clsLok::Zugwechsel);
        Verwaltung()->EditZug(zug->Key());
        Weg(0);
        Hinzu(QStringLiteral("LC"));
        Editor()->txtZugnummer->setText(QStringLiteral("815"));
        Editor()->icbZugtyp->setCurrentIndex(Editor()->icbZugtyp->findData(QStringLiteral("ZE")));
        Editor()->cmdOK->click();
        QVERIFY(!Verwaltung()->Zugeditor());

        QCOMPARE(Keys(zug), (QStringList{"LB", "LC"}));
        QVERIFY(!a->Zug());
        QCOMPARE(b->Zug(), zug);
        QCOMPARE(c->Zug(), zug);
        QCOMPARE(a->SollSpeed(), qint16(6));
        QCOMPARE(lokWechsel.count(), 1);
        QCOMPARE(zug->Zugnummer(), QStringLiteral("E 815"));
        QCOMPARE(wechsel.count(), 0);
        QCOMPARE(liste.count(), 1);
        QCOMPARE(liste.at(0).at(0).toInt(), 3);
        QCOMPARE(liste.at(0).at(1).toString(), zug->Key());
        Aufraeumen();

        // Reopened, the freed locomotive is free again.
        Verwaltung()->NeuZug();
        QCOMPARE(Zeile(QStringLiteral("LA")).at(2), QString());
        QCOMPARE(Zeile(QStringLiteral("LB")).at(2), QStringLiteral("E 815"));
    }

    void nichtGeladeneLok()
    {
        // A place whose locomotive is not loaded shows its key and stays in
        // the train through an OK, unless it is taken out.
        clsLok* a = Lok(QStringLiteral("LA"), QStringLiteral("A"), 1);
        clsZug* zug = Zug(4, {a});
        zug->ZugLoks()->AddSchluessel(QStringLiteral("L99"));
        Verwaltung()->EditZug(zug->Key());
        QCOMPARE(Zugloks(), (QStringList{"A", "L99"}));
        Editor()->cmdOK->click();
        QCOMPARE(Keys(zug), (QStringList{"LA", "L99"}));
        QVERIFY(!zug->ZugLoks()->Lok(2));

        Verwaltung()->EditZug(zug->Key());
        Weg(1);
        Editor()->cmdOK->click();
        QCOMPARE(Keys(zug), QStringList{"LA"});
    }

    // A locomotive without running number is named by its address, in the
    // roster and in the train, also once moved into the train.
    void lokOhneNummer()
    {
        clsLok* a = Lok(QStringLiteral("LA"), QString(), 7);
        Lok(QStringLiteral("LB"), QString(), 8);
        clsZug* zug = Zug(4, {a});
        Verwaltung()->EditZug(zug->Key());
        QCOMPARE(Zugloks(), QStringList{"Adr. 7"});
        QCOMPARE(Zeile(QStringLiteral("LB")).mid(0, 2), (QStringList{"Adr. 8", "8"}));
        Hinzu(QStringLiteral("LB"));
        QCOMPARE(Zugloks(), (QStringList{"Adr. 7", "Adr. 8"}));
        Editor()->cmdCancel->click();
    }

    void zweiteAnfrage()
    {
        // One editor at most: a second request brings the open one forward
        // and changes nothing in it.
        clsZug* zug = Zug(4, {});
        Verwaltung()->NeuZug();
        frmZugeditor* f = Editor();
        f->txtZugnummer->setText(QStringLiteral("12"));
        Verwaltung()->EditZug(zug->Key());
        Verwaltung()->NeuZug();
        QCOMPARE(Editor(), f);
        QCOMPARE(f->EditMode(), 1);
        QCOMPARE(f->txtZugnummer->text(), QStringLiteral("12"));
        QVERIFY(f->isVisible());
        // A key that names no train opens nothing.
        f->cmdCancel->click();
        Verwaltung()->EditZug(QStringLiteral("ZN1"));
        QVERIFY(!Verwaltung()->Zugeditor());

        // The trains emptied (the project closed) while the editor is open
        // on one: OK finds nothing to store into and announces nothing.
        clsLok* a = Lok(QStringLiteral("LA"), QStringLiteral("A"), 1);
        zug = Zug(5, {a});
        Verwaltung()->EditZug(zug->Key());
        Verwaltung()->Leeren();
        QSignalSpy liste(Verwaltung(), &clsZugverwaltung::Zugliste);
        Editor()->cmdOK->click();
        QVERIFY(!Verwaltung()->Zugeditor());
        QCOMPARE(liste.count(), 0);
        QCOMPARE(Verwaltung()->Zuege()->Count(), 0);
        QVERIFY(!a->Zug());
    }

    void zugAufloesen()
    {
        // A train in a box is asked for (Yes/No, No the default): No keeps
        // everything; Yes empties the box, frees the locomotives (which keep
        // running) and removes the train, and an editor open on it closes
        // without storing. A train in no box goes without a question.
        clsGleisbild* gb = t->app->NeuesGleisbild();
        QString boxKey = colElemente::Schluessel(2, 2);
        clsElemente* element = gb->Elemente()->Add(boxKey, 124, 2, 2, gb);
        clsLok* a = Lok(QStringLiteral("LA"), QStringLiteral("A"), 1);
        clsLok* b = Lok(QStringLiteral("LB"), QStringLiteral("B"), 2);
        clsZug* zug = Zug(4, {a});
        clsZug* frei = Zug(5, {b});
        element->ZugBox()->setZug(zug);
        a->setSollSpeed(8);
        const QString key = zug->Key();
        Verwaltung()->EditZug(key);
        QPointer<frmZugeditor> f = Editor();
        QSignalSpy liste(Verwaltung(), &clsZugverwaltung::Zugliste);

        t->dialoge->Antworte(clsDialoge::Nein);
        Verwaltung()->DeleteZug(key);
        QCOMPARE(t->dialoge->Meldungen(),
                 QStringList{"Der Zug 'D 4' befindet sich im Moment im Einsatz. Soll er trotzdem aufgelöst werden?"});
        QCOMPARE(t->dialoge->Anfragen.last().knoepfe, clsDialoge::JaNeinVorgabeNein);
        QCOMPARE(t->dialoge->Anfragen.last().symbol, clsDialoge::Frage);
        QCOMPARE(Verwaltung()->Zuege()->Item(key), zug);
        QCOMPARE(element->ZugBox()->Zug(), zug);
        QCOMPARE(Editor(), f.data());
        QCOMPARE(liste.count(), 0);

        t->dialoge->Antworte(clsDialoge::Ja);
        Verwaltung()->DeleteZug(key);
        QVERIFY(!Verwaltung()->Zuege()->Item(key));
        QVERIFY(!element->ZugBox()->Zug());
        QVERIFY(!a->Zug());
        QCOMPARE(a->SollSpeed(), qint16(8));
        QVERIFY(!Verwaltung()->Zugeditor());
        Aufraeumen();
        QVERIFY(!f);
        QCOMPARE(liste.count(), 1);
        QCOMPARE(liste.at(0).at(0).toInt(), 2);
        QCOMPARE(liste.at(0).at(1).toString(), key);

        // In no box: no question; an editor open on another train stays.
        Verwaltung()->NeuZug();
        const int fragen = t->dialoge->Anfragen.size();
        Verwaltung()->DeleteZug(frei->Key());
        QCOMPARE(t->dialoge->Anfragen.size(), fragen);
        QCOMPARE(Verwaltung()->Zuege()->Count(), 0);
        QVERIFY(!b->Zug());
        QVERIFY(Editor());
        QCOMPARE(liste.count(), 2);
    }

    void nichtAufgenommen()
    {
        // A new train that the list did not take: no locomotive is bound to
        // it and nothing is announced.
        clsLok* a = Lok(QStringLiteral("LA"), QStringLiteral("A"), 1);
        (*t->app)->setZugverwaltung(std::make_unique<clsVolleZugverwaltung>());
        Verwaltung()->Basiszugarten();
        QSignalSpy liste(Verwaltung(), &clsZugverwaltung::Zugliste);
        Verwaltung()->NeuZug();
        Hinzu(QStringLiteral("LA"));
        Editor()->txtZugnummer->setText(QStringLiteral("1"));
        Editor()->cmdOK->click();
        QVERIFY(!Verwaltung()->Zugeditor());
        QVERIFY(!a->Zug());
        QCOMPARE(Verwaltung()->Zuege()->Count(), 0);
        QCOMPARE(liste.count(), 0);
    }
};

RALVENTO_TEST_MAIN(tst_Zugeditor)
#include "tst_Zugeditor.moc"
