// Element grid: placing symbols with their records and companion cells,
// replacing and erasing cells, and what elements register and unregister.
// Testmarke: asan
#include "Testumgebung.h"

#include "app/modVantrel.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestAnzeige.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsTextfeld.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBahnhof.h"
#include "stations/clsBahnhofsverwaltung.h"

#include <QSignalSpy>

// Qt Test runs init and cleanup around every test function and every data row, so each case works
// on its own application and an empty diagram. The tests place symbols through Setzen and then
// compare the grid, the station list and the calls recorded by the test doubles for turnouts
// (Weichen) and feedback contacts (Rueckmelder).
class tst_Elemente : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsTestAnwendung> m_app;
    // Raw pointer to a diagram obtained from m_app; init sets it anew, so it must not be used once
    // cleanup has reset the application.
    clsGleisbild* m_gb = nullptr;

    // Places a symbol the way the program does, through colElemente::Add with the key built from
    // the coordinates. For symbols of several cells the returned element is the one at x, y; the
    // companions have to be fetched with Item. An element already in the cell is destroyed, so
    // earlier pointers to it dangle.
    clsElemente* Setzen(qint16 typ, qint16 x, qint16 y, clsGleisbild* gb = nullptr)
    {
        gb = gb ? gb : m_gb;
        QString key = colElemente::Schluessel(x, y);
        return gb->Elemente()->Add(key, typ, x, y, gb);
    }
    // Elements are bound in the test doubles under the diagram key followed by the cell key,
    // because a cell key alone repeats from diagram to diagram.
    QString Voll(const QString& key) const { return m_gb->Key() + key; }
    // The station list belongs to the application and not to the diagram, so an element that goes
    // away has to take its station out of it.
    Bahnhoefe* Stationen() const { return (*m_app)->Bahnhofsverwaltung()->Bahnhoefe(); }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<clsTestAnwendung>();
        m_gb = m_app->NeuesGleisbild();
    }
    // Resetting here ends the old application before init builds the next; the assignment in init
    // alone would construct the new one while the old still existed.
    void cleanup() { m_app.reset(); }

    // Each coordinate is filled with zeros to at least three digits, x first. Longer values are
    // not cut: 1000 and 7 give E1000007, 7 and 1000 give E0071000.
    void zellschluessel()
    {
        QCOMPARE(colElemente::Schluessel(12, 3), QStringLiteral("E012003"));
        QCOMPARE(colElemente::Schluessel(0, 0), QStringLiteral("E000000"));
        QCOMPARE(colElemente::Schluessel(1000, 7), QStringLiteral("E1000007"));
        QCOMPARE(colElemente::Schluessel(999, 999), QStringLiteral("E999999"));
        QCOMPARE(colElemente::Schluessel(7, 1000), QStringLiteral("E0071000"));
    }

    // The symbol numbers follow the position of the companion: one more per cell to the right
    // (124, 125, 126), four more per cell downwards (114, 118, 122).
    void begleitzellen_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QStringList>("zellen"); // key:Typ in order of placing
        QTest::newRow("Box liegend") << 124 << QStringList{"E005002:124", "E006002:125", "E007002:126"};
        QTest::newRow("Box stehend") << 114 << QStringList{"E005002:114", "E005003:118", "E005004:122"};
        QTest::newRow("DKW rechts") << 16 << QStringList{"E005002:16", "E006002:17"};
        QTest::newRow("DKW unten") << 18 << QStringList{"E005002:18", "E005003:22"};
        QTest::newRow("Kreuzung") << 104 << QStringList{"E005002:104", "E005003:108"};
        QTest::newRow("Bahnhof") << 332 << QStringList{"E005002:332", "E006002:333", "E007002:334"};
        QTest::newRow("3-Weg") << 0 << QStringList{"E005002:0"};
        QTest::newRow("Blockstelle") << 330 << QStringList{"E005002:330"};
    }
    void begleitzellen()
    {
        QFETCH(int, typ);
        QFETCH(QStringList, zellen);
        QVERIFY(Setzen(qint16(typ), 5, 2));
        QStringList ist;
        // The grid is walked in the order of placing, and the whole list is compared afterwards,
        // so a missing, surplus or misplaced companion fails the row.
        for (const clsElemente* e : *m_gb->Elemente()) {
            ist << e->Key() + QLatin1Char(':') + QString::number(e->Typ());
            QCOMPARE(e->Key(), colElemente::Schluessel(e->x(), e->y()));
            QCOMPARE(e->ParentGBild(), m_gb);
        }
        QCOMPARE(ist, zellen);
    }

    void datensaetzeNachTyp()
    {
        clsElemente* dreiweg = Setzen(0, 1, 1);
        QVERIFY(dreiweg->Weicheninfo1() && dreiweg->Weicheninfo2());
        QCOMPARE(dreiweg->Weicheninfo1()->PClass(), dreiweg);
        // A new drive starts with -1 here, not with 0.
        QCOMPARE(dreiweg->Weicheninfo1()->NachAufloesenStellung(), qint16(-1));

        Setzen(16, 1, 2);
        QVERIFY(m_gb->Elemente()->Item("E001002")->Weicheninfo1());
        QVERIFY(m_gb->Elemente()->Item("E002002")->Weicheninfo1()); // the second cell has its own drive
        QVERIFY(!m_gb->Elemente()->Item("E002002")->Weicheninfo2());

        // The symbol decides which side of the contact gets the function: 130 and 137 have it on
        // LO, 128 and 139 on RU. The value is 111 for 130 and 128, and 112 for 137 and 139.
        clsElemente* signal = Setzen(130, 1, 3);
        QVERIFY(signal->Signalinfo() && signal->MitKontakt() && signal->Kontakt());
        QCOMPARE(signal->Kontakt()->FunktionLO(), 111);
        QCOMPARE(signal->Kontakt()->FunktionRU(), 0);
        QCOMPARE(signal->Kontakt()->PClass(), signal);
        QCOMPARE(Setzen(128, 2, 3)->Kontakt()->FunktionRU(), 111);
        QCOMPARE(Setzen(139, 3, 3)->Kontakt()->FunktionRU(), 112);
        QCOMPARE(Setzen(137, 4, 3)->Kontakt()->FunktionLO(), 112);
        QVERIFY(!Setzen(132, 5, 3)->Signalinfo()); // shunting sign

        clsElemente* tempo = Setzen(115, 1, 4);
        QVERIFY(tempo->Kontakt());
        // Unlike the contacts of the signals above, this one starts without a function on either
        // side.
        QCOMPARE(tempo->Kontakt()->FunktionLO() + tempo->Kontakt()->FunktionRU(), 0);

        clsElemente* box = Setzen(124, 1, 5);
        QVERIFY(box->ZugBox() && box->Kontakt());
        QCOMPARE(box->ZugBox()->PClass(), box);
        QCOMPARE(box->ZugBox()->Einfahrt(), qint16(310));
        QCOMPARE(box->ZugBox()->AusfahrtLO(), qint16(201));
        // Only the first cell of a box carries the train box; the companion to its right has none.
        QVERIFY(!m_gb->Elemente()->Item("E002005")->ZugBox());

        QVERIFY(Setzen(37, 1, 6)->Verkuepfen());
        QVERIFY(Setzen(328, 1, 7)->Textfeld());
        clsElemente* leer = Setzen(330, 1, 8);
        QVERIFY(!leer->MitKontakt() && !leer->Kontakt() && !leer->Weicheninfo1());

        clsElemente* bf = Setzen(332, 12, 3);
        QVERIFY(bf->Bahnhof());
        // The station's key is made like a binding name, from diagram key and cell key, and the
        // list must return the very object the element holds.
        QCOMPARE(bf->Bahnhof()->Key(), m_gb->Key() + QStringLiteral("E012003"));
        QCOMPARE(bf->Bahnhof()->ParentClass(), bf);
        QCOMPARE(Stationen()->Item(bf->Bahnhof()->Key()), bf->Bahnhof());
    }

    void besetzteZelleWirdErsetzt()
    {
        clsElemente* bf = Setzen(332, 5, 5);
        const QString bfKey = bf->Bahnhof()->Key();
        QVERIFY(Stationen()->Exists(bfKey));
        // Three cells at this point: the station at 5,5 and its companions at 6,5 and 7,5.
        const int vorher = m_gb->Elemente()->Count();

        // QPointer turns null when its object is destroyed, which shows that the old element is
        // really deleted and not just taken out of the grid.
        QPointer<clsElemente> alt(bf);
        clsElemente* weiche = Setzen(16, 5, 5);
        QVERIFY(alt.isNull());
        QCOMPARE(m_gb->Elemente()->Item("E005005"), weiche);
        QCOMPARE(m_gb->Elemente()->Item("E006005")->Typ(), qint16(17));
        QCOMPARE(m_gb->Elemente()->Count(), vorher); // 333 at 6,5 replaced by 17; 334 stays
        QVERIFY(!Stationen()->Exists(bfKey));

        // A station drawn over a station: the new one stays in the list.
        clsElemente* bf1 = Setzen(332, 1, 1);
        // Both stations share the key E001001. If the old one were struck off by key after the new
        // one was entered, the list would lose the new station.
        clsElemente* bf2 = Setzen(332, 1, 1);
        QVERIFY(bf1 != bf2);
        QCOMPARE(Stationen()->Item(m_gb->Key() + QStringLiteral("E001001")), bf2->Bahnhof());
        // Just one entry, since the station from 5,5 is gone and the companion cells 333 and 334
        // enter none of their own.
        QCOMPARE(Stationen()->Count(), 1);
    }

    void mitKontakt()
    {
        clsElemente* gleis = Setzen(24, 2, 2);
        QVERIFY(!gleis->Kontakt());
        gleis->setMitKontakt(true);
        QPointer<clsKontakt> k(gleis->Kontakt());
        // Switching on a second time must keep the existing contact; a fresh one would lose its
        // number and settings.
        gleis->setMitKontakt(true);
        QCOMPARE(gleis->Kontakt(), k.data());
        k->setKontaktNr(5);
        QCOMPARE(m_app->Rueckmelder()->Gebunden(5), QStringList{Voll("E002002")});
        // Switching off destroys the contact, and that has to release its feedback number too, or
        // the double would still list the cell under 5.
        gleis->setMitKontakt(false);
        QVERIFY(k.isNull());
        QVERIFY(!gleis->Kontakt());
        QVERIFY(m_app->Rueckmelder()->Gebunden(5).isEmpty());
    }

    // Sixteen contacts per module, counted from module 1: module 2, contact 5 gives 16 + 5 = 21,
    // and module 3, contact 16 gives 32 + 16 = 48. Module 0 counts like module 1, and contact 0
    // gives 0 whatever the module.
    void rueckmeldenummer_data()
    {
        QTest::addColumn<int>("modul");
        QTest::addColumn<int>("kontakt");
        QTest::addColumn<int>("nummer");
        QTest::newRow("Modul 0") << 0 << 5 << 5;
        QTest::newRow("Modul 1") << 1 << 5 << 5;
        QTest::newRow("Modul 2") << 2 << 5 << 21;
        QTest::newRow("Modul 3 Kontakt 16") << 3 << 16 << 48;
        QTest::newRow("ohne Kontakt") << 1 << 0 << 0;
        QTest::newRow("Modul 3 ohne Kontakt") << 3 << 0 << 0;
    }
    void rueckmeldenummer()
    {
        QFETCH(int, modul);
        QFETCH(int, kontakt);
        QFETCH(int, nummer);
        clsElemente* gleis = Setzen(24, 2, 2);
        gleis->setMitKontakt(true);
        gleis->Kontakt()->setModul(qint16(modul));
        gleis->Kontakt()->setKontaktNr(qint16(kontakt));
        QCOMPARE(int(gleis->Kontakt()->Rueckmeldenummer()), nummer);
        // Keeps the address of the last registration. It stays 0 if there was none, which is what
        // the rows without a contact expect.
        int eingetragen = 0;
        for (const Registrierung& r : m_app->Rueckmelder()->Aufrufe) {
            QVERIFY(r.adresse >= 1); // a number below 1 is never registered
            if (r.eintragen)
                eingetragen = r.adresse;
        }
        QCOMPARE(eingetragen, nummer);
        if (nummer > 0)
            QCOMPARE(m_app->Rueckmelder()->Gebunden(qint16(nummer)), QStringList{Voll("E002002")});
    }

    void weichenadresse()
    {
        clsElemente* w = Setzen(5, 3, 2);
        clsWeicheninfo* info = w->Weicheninfo1();
        // A reference to the double's own record, so each clear() below starts the count afresh
        // for the next step.
        auto& aufrufe = m_app->Weichen()->Aufrufe;

        info->setInterfaceNr(4); // no address: nothing is called
        QVERIFY(aufrufe.isEmpty());

        info->setAdresse(12);
        QCOMPARE(aufrufe.size(), 1);
        QVERIFY(aufrufe[0].eintragen);
        QCOMPARE(aufrufe[0].adresse, 12);
        QCOMPARE(aufrufe[0].typ, 0);
        // The interface number set before there was an address is kept and goes along with the
        // first registration.
        QCOMPARE(aufrufe[0].interfaceNr, 4);
        QCOMPARE(m_app->Weichen()->Art(12, Voll("E003002")), 1);

        aufrufe.clear();
        info->setAdresse(12); // the same address: unbind and bind again
        QCOMPARE(aufrufe.size(), 2);
        QVERIFY(!aufrufe[0].eintragen && aufrufe[1].eintragen);

        aufrufe.clear();
        // Changing the interface of a bound drive binds it again: the first call still carries the
        // old number 4, the second the new 2. The release therefore has to happen before the new
        // value is stored.
        info->setInterfaceNr(2);
        QCOMPARE(aufrufe.size(), 2);
        QCOMPARE(aufrufe[0].interfaceNr, 4);
        QCOMPARE(aufrufe[1].interfaceNr, 2);

        aufrufe.clear();
        // Address 0 means no address, so the old binding is released and nothing is registered in
        // its place.
        info->setAdresse(0);
        QCOMPARE(aufrufe.size(), 1);
        QVERIFY(!aufrufe[0].eintragen);
        QVERIFY(m_app->Weichen()->Gebunden(12).isEmpty());
    }

    // The kind recorded with a binding tells which output an address drives: 1 and 2 for the two
    // drives of a turnout, 3 and 4 for the two addresses of a signal.
    void dreiwegWeicheBindetBeideAntriebe()
    {
        clsElemente* w = Setzen(2, 4, 4);
        w->Weicheninfo1()->setAdresse(20);
        w->Weicheninfo2()->setAdresse(21);
        QCOMPARE(m_app->Weichen()->Art(20, Voll("E004004")), 1);
        QCOMPARE(m_app->Weichen()->Art(21, Voll("E004004")), 2);
    }

    void signaladressen()
    {
        clsElemente* s = Setzen(128, 3, 3);
        s->Signalinfo()->setAdresse1(30);
        s->Signalinfo()->setAdresse2(31);
        QCOMPARE(m_app->Weichen()->Art(30, Voll("E003003")), 3);
        QCOMPARE(m_app->Weichen()->Art(31, Voll("E003003")), 4);
        // Clearing the first address releases 30 alone; the second output stays bound at 31.
        s->Signalinfo()->setAdresse1(0);
        QVERIFY(m_app->Weichen()->Gebunden(30).isEmpty());
        QCOMPARE(m_app->Weichen()->Gebunden(31).size(), 1);
    }

    // Both outputs of an element on one address: moving one of them keeps
    // the element bound there for the other.
    void zweiAusgaengeEineAdresse_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("geaendert"); // 1 the first output, 2 the second
        QTest::newRow("Signal, erste Adresse") << 128 << 1;
        QTest::newRow("Signal, zweite Adresse") << 128 << 2;
        QTest::newRow("Dreiwegweiche, erster Antrieb") << 2 << 1;
        QTest::newRow("Dreiwegweiche, zweiter Antrieb") << 2 << 2;
    }
    void zweiAusgaengeEineAdresse()
    {
        QFETCH(int, typ);
        QFETCH(int, geaendert);
        clsElemente* e = Setzen(qint16(typ), 3, 3);
        // Sets the address of output 1 or 2 on either sort of element; the presence of a
        // Signalinfo decides which record is used.
        const auto setzen = [e](int ausgang, qint16 adresse) {
            if (e->Signalinfo())
                ausgang == 1 ? e->Signalinfo()->setAdresse1(adresse) : e->Signalinfo()->setAdresse2(adresse);
            else
                (ausgang == 1 ? e->Weicheninfo1() : e->Weicheninfo2())->setAdresse(adresse);
        };
        setzen(1, 30);
        setzen(2, 30);
        // Two outputs on one address still make a single entry for the element.
        QCOMPARE(m_app->Weichen()->Gebunden(30), QStringList{Voll("E003003")});
        setzen(geaendert, 31);
        QCOMPARE(m_app->Weichen()->Gebunden(30), QStringList{Voll("E003003")});
        QCOMPARE(m_app->Weichen()->Gebunden(31), QStringList{Voll("E003003")});
        // The output left on 30 drives it.
        const int art = typ == 128 ? 2 : 0;
        // The kind must now be that of the output left behind. For a signal whose first address
        // moved this is 2 + 2 = 4, for a turnout whose second drive moved 0 + 1 = 1.
        QCOMPARE(m_app->Weichen()->Art(30, Voll("E003003")), art + (geaendert == 1 ? 2 : 1));
        // 3 - geaendert is the other output, the last one on 30, so clearing it must empty that
        // address.
        setzen(3 - geaendert, 0);
        QVERIFY(m_app->Weichen()->Gebunden(30).isEmpty());
    }

    void geloeschteElementeTragenSichAus_data()
    {
        QTest::addColumn<int>("weg"); // 0 erase the cell, 1 draw over it, 2 remove the diagram
        QTest::newRow("loeschen") << 0;
        QTest::newRow("ueberzeichnen") << 1;
        QTest::newRow("Gleisbild entfernen") << 2;
    }
    // The turnout holds 40 and 41, the signal holds 42, contact 7 and a partner to its right. All
    // of these must be released whichever way the elements disappear.
    void geloeschteElementeTragenSichAus()
    {
        QFETCH(int, weg);
        clsElemente* w = Setzen(1, 2, 2);
        w->Weicheninfo1()->setAdresse(40);
        w->Weicheninfo2()->setAdresse(41);
        clsElemente* s = Setzen(131, 3, 2);
        s->Signalinfo()->setAdresse1(42);
        s->Kontakt()->setKontaktNr(7);
        clsElemente* v = Setzen(139, 4, 2);
        v->Signalinfo()->setHVKombination(true);
        QCOMPARE(s->Signalinfo()->HVParnter(), v->Signalinfo());
        // w and s dangle after the removal, so the check goes through QPointers.
        QPointer<clsElemente> wp(w), sp(s);

        if (weg == 0) {
            m_gb->Elemente()->Remove("E002002");
            m_gb->Elemente()->Remove("E003002");
        } else if (weg == 1) {
            Setzen(24, 2, 2);
            Setzen(24, 3, 2);
        } else {
            (*m_app)->Gleisbilder()->Remove(m_gb->Key());
        }
        QVERIFY(wp.isNull() && sp.isNull());
        for (qint16 a : {40, 41, 42})
            QVERIFY2(m_app->Weichen()->Gebunden(a).isEmpty(), qPrintable(QString::number(a)));
        QVERIFY(m_app->Rueckmelder()->Gebunden(7).isEmpty());
        // When the diagram itself is removed, v goes with it and may no longer be read.
        if (weg != 2)
            QVERIFY(!v->Signalinfo()->HVParnter()); // the partner lets go as well
    }

    // The partner cell depends on the symbol: below for 128 (5,7 and 5,8), to the right for 131
    // (10,10 and 11,10). Either signal can make or dissolve the pair, and both ends are kept in
    // step.
    void signalpaare()
    {
        clsElemente* haupt = Setzen(128, 5, 7);
        clsElemente* vor = Setzen(136, 5, 8);
        haupt->Signalinfo()->setHVKombination(true);
        QCOMPARE(haupt->Signalinfo()->HVParnter(), vor->Signalinfo());
        QCOMPARE(vor->Signalinfo()->HVParnter(), haupt->Signalinfo());

        vor->Signalinfo()->setHVKombination(true);
        vor->Signalinfo()->setHVKombination(false);
        QVERIFY(!haupt->Signalinfo()->HVParnter() && !vor->Signalinfo()->HVParnter());
        // Dissolving from the partner's side also clears the flag on the main signal, where it was
        // set first.
        QVERIFY(!haupt->Signalinfo()->HVKombination());

        clsElemente* allein = Setzen(131, 10, 10);
        allein->Signalinfo()->setHVKombination(true);
        // The flag stays set without a partner, so a set flag does not guarantee that HVParnter is
        // non-null.
        QVERIFY(allein->Signalinfo()->HVKombination());
        QVERIFY(!allein->Signalinfo()->HVParnter());
        Setzen(24, 11, 10); // a track in the partner cell: no signal, no pair
        allein->Signalinfo()->setHVKombination(true);
        QVERIFY(!allein->Signalinfo()->HVParnter());
    }

    void stellenZeichnetNurSichtbare()
    {
        clsTestAnzeige::Fabrik fabrik;
        clsGleisbild* gb = m_app->NeuesGleisbild(1215304013, QStringLiteral("Sichtbar"));
        clsElemente* w = Setzen(5, 1, 1, gb);
        clsElemente* s = Setzen(130, 2, 1, gb);
        // The position is stored although the diagram is hidden, which is why setting true again
        // after Anzeigen counts as unchanged.
        w->Weicheninfo1()->setStellung(true);
        QVERIFY(!gb->FormVorhanden()); // hidden: nothing drawn, no window made

        gb->Anzeigen();
        clsTestAnzeige* fenster = clsTestAnzeige::Fabrik::Letzte;
        QVERIFY(fenster && gb->Visible());
        QCOMPARE(fenster->TitelText, QStringLiteral("Sichtbar"));
        w->Weicheninfo1()->setStellung(true); // unchanged: no redraw
        QCOMPARE(fenster->Gezeichnet.size(), 0);
        w->Weicheninfo1()->setStellung(false);
        QCOMPARE(fenster->Gezeichnet.size(), 1);

        QSignalSpy spy(s->Signalinfo(), &clsSignalinfo::SignalStellung);
        s->Signalinfo()->setStellung(0); // unchanged: redrawn and announced all the same
        s->Signalinfo()->setStellung(2);
        // One redraw from the turnout and two from the signal, which does not compare with its old
        // position as the turnout does.
        QCOMPARE(fenster->Gezeichnet.size(), 3);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1).at(0).value<qint16>(), qint16(2));
    }

    // Without a name the place is given by coordinates and the diagram's caption; once the train
    // box has a name, that name replaces both. A null element gives an empty text.
    void elementOrt()
    {
        clsElemente* box = Setzen(124, 12, 5);
        m_gb->setCaption(QStringLiteral("Nord"));
        QCOMPARE(modVantrel::ElementOrt(box), QStringLiteral("X:12  Y: 5 (Nord)"));
        box->ZugBox()->setNamen(QStringLiteral("Gleis 3"));
        QCOMPARE(modVantrel::ElementOrt(box), QStringLiteral("Gleis 3"));
        QCOMPARE(modVantrel::ElementOrt(nullptr), QString());
        QCOMPARE(modVantrel::ElementOrt(Setzen(24, 1, 0)), QStringLiteral("X:1  Y: 0 (Nord)"));
    }

    // With an empty key Add places nothing, returns null and reports through a message box; the
    // scripted dialogs take the message, so the test can compare it.
    void leererSchluesselMeldetFehler()
    {
        clsSkriptDialoge dialoge;
        QString key;
        QVERIFY(!m_gb->Elemente()->Add(key, qint16(24), qint16(1), qint16(1), m_gb));
        QCOMPARE(dialoge.Meldungen(), QStringList{QStringLiteral("Fehler in colElemente.Add")});
    }
};

RALVENTO_TEST_MAIN(tst_Elemente)
#include "tst_Elemente.moc"
