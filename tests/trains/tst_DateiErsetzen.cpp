// Replacing the locomotive file and the train-type file from the file menu
// while the windows that show their records are open (real windows,
// offscreen): the train throttle takes its leading locomotive and its list
// anew, the locomotive list, the type list, the train editor and a
// locomotive throttle show the records of the new file.
// Testmarke: asan

#include "Testdateien.h"
#include "Testumgebung.h"
#include "tests/locos/LokFensterTestbett.h"

#include "trains/clsZug.h"
#include "trains/clsZugsteuerung.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colZuege.h"
#include "trains/ui/frmZugFahrpult.h"
#include "trains/ui/frmZugarten.h"
#include "trains/ui/frmZugeditor.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

namespace {
// A locomotive file of these records (key, address, running number).
QByteArray Lokdatei(const QList<std::tuple<const char*, int, const char*>>& loks)
{
    QByteArray inhalt = QStringLiteral("\"Version 1.0\",%1\r\n").arg(loks.size()).toLatin1();
    for (const auto& [key, adresse, nummer] : loks)
        inhalt += Testdateien::Lokrecord(QLatin1String(key), adresse, QLatin1String(nummer));
    return inhalt;
}

// A train file of one type and these trains (key, number, locomotives).
QByteArray Zugdatei(const char* kuerzel, const QList<std::tuple<const char*, int, QStringList>>& zuege)
{
    QByteArray inhalt = QStringLiteral("\"Version 1.1\"\r\n1\r\n\"Z%1\",\"%1\",\"&H00000000&\",\"&H00FFFFFF&\",\"1\"\r\n%2\r\n")
                            .arg(QLatin1String(kuerzel))
                            .arg(zuege.size())
                            .toLatin1();
    for (const auto& [key, nummer, loks] : zuege) {
        inhalt += QStringLiteral("\"%1\",%2,\"\",\"Z%3\",%4,10,0,#FALSE#,#FALSE#,0,0,0,0,0\r\n")
                      .arg(QLatin1String(key))
                      .arg(nummer)
                      .arg(QLatin1String(kuerzel))
                      .arg(loks.size())
                      .toLatin1();
        for (const QString& lok : loks)
            inhalt += "\"" + lok.toLatin1() + "\"\r\n";
    }
    return inhalt;
}

QStringList Texte(const QTreeWidget* liste, int spalte)
{
    QStringList texte;
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        texte << liste->topLevelItem(i)->text(spalte);
    return texte;
}
}

class tst_DateiErsetzen : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsLokFensterTestbett> t;
    std::unique_ptr<QTemporaryDir> ordner;

    clsZugverwaltung* Verwaltung() const { return t->App()->Zugverwaltung(); }
    clsZugsteuerung* Steuerung() const { return Verwaltung()->Zugsteuerung(); }
    QString Pfad(const char* name) const { return ordner->filePath(QLatin1String(name)); }
    // The file chosen in the file menu's "Zusatzdatei laden"; a list that
    // holds one already is replaced.
    void Laden(const char* name, bool ersetzen)
    {
        t->dialoge->AntworteDatei(Pfad(name));
        if (ersetzen)
            t->dialoge->Antworte(clsDialoge::Ja);
        t->App()->ZusatzLaden();
        QCOMPARE(t->dialoge->Offen(), 0);
    }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<clsLokFensterTestbett>();
        ordner = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        t.reset();
        ordner.reset();
    }

    // A new project replaces the open one while the windows that show its
    // records are open: none of them shows a record of the project that
    // went (the train control lets go of its train and lists none, the
    // locomotive list is empty, the throttle of a locomotive that went is
    // closed).
    void neuesProjektLeertDieFenster()
    {
        QVERIFY(Testdateien::Schreiben(Pfad("a.rlx"), Lokdatei({{"L1", 1, "Nr L1"}, {"L2", 2, "Nr L2"}})));
        QVERIFY(Testdateien::Schreiben(Pfad("a.rzx"), Zugdatei("IC", {{"ZN1", 1, {"L1", "L2"}}, {"ZN2", 2, {}}})));
        Laden("a.rlx", false);
        Laden("a.rzx", false);
        Steuerung()->Zugeintragen(QStringLiteral("ZN1"));
        auto* zf = dynamic_cast<frmZugFahrpult*>(Steuerung()->Fenster());
        QVERIFY(zf);
        QCOMPARE(zf->Zeilen(), 2);
        t->Verwaltung()->ShowLokVW();
        QCOMPARE(t->Liste()->Zeilen(), 2);
        t->Verwaltung()->LokSteuern(QStringLiteral("L1"));
        QVERIFY(t->Fahrpultfenster(QStringLiteral("L1")));

        t->App()->NeuesProjekt();
        QCOMPARE(t->Loks()->Count(), 0);
        QCOMPARE(Verwaltung()->Zuege()->Count(), 0);
        QVERIFY(!Steuerung()->AktiverZug());
        QCOMPARE(zf->Zeilen(), 0);
        QVERIFY(!zf->Zeile(QStringLiteral("ZN1")));
        QCOMPARE(t->Liste()->Zeilen(), 0);
        QVERIFY(!t->Fahrpultfenster(QStringLiteral("L1")));
    }

    void offeneFenster()
    {
        QVERIFY(Testdateien::Schreiben(Pfad("a.rlx"), Lokdatei({{"L1", 1, "Nr L1"}, {"L2", 2, "Nr L2"}})));
        QVERIFY(Testdateien::Schreiben(Pfad("b.rlx"), Lokdatei({{"L1", 1, "Neu L1"}, {"L3", 3, "Nr L3"}})));
        QVERIFY(Testdateien::Schreiben(Pfad("a.rzx"), Zugdatei("IC", {{"ZN1", 1, {"L1", "L2"}}, {"ZN2", 2, {}}})));
        QVERIFY(Testdateien::Schreiben(Pfad("c.rzx"), Zugdatei("RE", {{"ZN1", 5, {"L3"}}, {"ZN3", 6, {"L1"}}})));
        Laden("a.rlx", false);
        Laden("a.rzx", false);
        QVERIFY(t->dialoge->Meldungen().isEmpty());

        // Open: the train throttle on IC 1, the locomotive list, the type
        // list, the train editor on IC 1, the throttle of L1.
        Steuerung()->Zugeintragen(QStringLiteral("ZN1"));
        auto* zf = dynamic_cast<frmZugFahrpult*>(Steuerung()->Fenster());
        QVERIFY(zf);
        t->Verwaltung()->ShowLokVW();
        Verwaltung()->ShowZugGatt();
        auto* arten = dynamic_cast<frmZugarten*>(Verwaltung()->Zugarten());
        QVERIFY(arten);
        Verwaltung()->EditZug(QStringLiteral("ZN1"));
        auto* editor = dynamic_cast<frmZugeditor*>(Verwaltung()->Zugeditor());
        QVERIFY(editor);
        t->Verwaltung()->LokSteuern(QStringLiteral("L1"));
        QCOMPARE(t->Fahrpultfenster(QStringLiteral("L1"))->lblZug->text(), QStringLiteral("IC 1"));

        // The locomotive file replaced: the new L1 leads IC 1 at once; L2 is
        // missing and said so once; L1's old throttle closed.
        Laden("b.rlx", true);
        clsLok* l1 = t->Loks()->Item(QStringLiteral("L1"));
        QCOMPARE(Steuerung()->Lok(), l1);
        QCOMPARE(zf->lblLok[0]->text(), QStringLiteral("Neu L1"));
        QCOMPARE(zf->Zeile(QStringLiteral("ZN1"))->text(2), QStringLiteral("Neu L1"));
        QCOMPARE(t->Liste()->Reihenfolge(), (QStringList{"L1", "L3"}));
        QCOMPARE(Texte(editor->lvwLoks, 0), (QStringList{"Neu L1", "Nr L3"}));
        QCOMPARE(Texte(editor->lvwLoks, 2), (QStringList{"akt. Zug", ""}));
        QCOMPARE(Texte(editor->lvwZugloks, 0), (QStringList{"Neu L1", "L2"}));
        QVERIFY(!t->Fahrpultfenster(QStringLiteral("L1")));
        QCOMPARE(t->dialoge->Meldungen().size(), 2);
        QVERIFY2(t->dialoge->Meldungen().last().contains(QStringLiteral("IC 1: \"L2\"")),
                 qPrintable(t->dialoge->Meldungen().last()));
        t->Verwaltung()->LokSteuern(QStringLiteral("L1"));
        QCOMPARE(t->Fahrpultfenster(QStringLiteral("L1"))->lblZug->text(), QStringLiteral("IC 1"));
        // OK keeps the place of L2, which the file names.
        editor->cmdOK->click();
        QCOMPARE(Verwaltung()->Zuege()->Item(QStringLiteral("ZN1"))->ZugLoks()->Schluessel(),
                 (QStringList{"L1", "L2"}));

        // A new train being made up with L3.
        Verwaltung()->NeuZug();
        editor = dynamic_cast<frmZugeditor*>(Verwaltung()->Zugeditor());
        editor->lvwLoks->setCurrentItem(editor->Lokzeile(QStringLiteral("L3")));
        editor->cmdAdd->click();
        QCOMPARE(Texte(editor->lvwZugloks, 0), QStringList{"Nr L3"});

        // The train file replaced: the type list and the train throttle's
        // list hold the new records; the key ZN1 names RE 5 now, which stays
        // active with its L3. The editor offers the new type, and L3, which
        // RE 5 holds now, leaves its list; L1's throttle shows RE 6.
        Laden("c.rzx", true);
        QCOMPARE(Texte(arten->lvwZugtyp, 0), QStringList{"RE"});
        QCOMPARE(Texte(zf->lvwZuege, 0), (QStringList{"RE 5", "RE 6"}));
        QCOMPARE(Steuerung()->AktiverZug(), Verwaltung()->Zuege()->Item(QStringLiteral("ZN1")));
        QCOMPARE(zf->lblZugnummer->text(), QStringLiteral("RE 5"));
        QCOMPARE(Steuerung()->Lok(), t->Loks()->Item(QStringLiteral("L3")));
        QCOMPARE(zf->GewaehlteZeile(), QStringLiteral("ZN1"));
        QVERIFY(Verwaltung()->Zugeditor() == editor);
        QCOMPARE(editor->icbZugtyp->count(), 1);
        QCOMPARE(editor->icbZugtyp->currentData().toString(), QStringLiteral("ZRE"));
        QCOMPARE(Texte(editor->lvwLoks, 2), (QStringList{"RE 6", "RE 5"}));
        QVERIFY(Texte(editor->lvwZugloks, 0).isEmpty());
        QCOMPARE(t->Fahrpultfenster(QStringLiteral("L1"))->lblZug->text(), QStringLiteral("RE 6"));
        editor->cmdCancel->click();

        // An editor open on a train goes when the train's record is
        // replaced, without storing.
        Verwaltung()->EditZug(QStringLiteral("ZN1"));
        QVERIFY(Verwaltung()->Zugeditor());
        Laden("a.rzx", true);
        QVERIFY(!Verwaltung()->Zugeditor());
        QCOMPARE(Texte(zf->lvwZuege, 0), (QStringList{"IC 1", "IC 2"}));
        QCOMPARE(Verwaltung()->Zuege()->Item(QStringLiteral("ZN1"))->ZugLoks()->Schluessel(),
                 (QStringList{"L1", "L2"}));
    }
};

RALVENTO_TEST_MAIN(tst_DateiErsetzen)
#include "tst_DateiErsetzen.moc"
