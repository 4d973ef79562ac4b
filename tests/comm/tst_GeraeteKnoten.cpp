// Testmarke: asan
// The device nodes of the project tree and the re-mapping of device numbers
// that name no configured device: asked once per run, shared by the
// feedback registry and the switching-address registry.

#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"

#include "app/clsEinstellungsSpeicher.h"
#include "app/ui/mdiKelm.h"
#include "automation/clsKontakt.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colFehlAdressen.h"
#include "comm/colGeraete.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"

#include <QTreeWidgetItem>

#include <memory>

// Checks which device number a contact or turnout ends up with when it names device 0, a missing
// device or a configured one, whether the user is asked, and where the record hangs in the project
// tree. init() builds scripted dialogs, an application, a main window and a diagram afresh for
// every test function and data row. A test configures its devices first and queues an answer where
// a question is due, because the re-mapping is already done when Kontakt() and Weiche() return.
// Results are read back from the record, from the tree by node key, and from the requests the
// dialogs logged.
class tst_GeraeteKnoten : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsSkriptDialoge> dialoge;
    std::unique_ptr<clsTestAnwendung> app;
    std::unique_ptr<mdiKelm> fenster;
    // Not owned here. init() replaces it for every test, and it must not be used once cleanup()
    // has begun.
    clsGleisbild* gb = nullptr;

    // Marks as default the device whose number equals standard. A number outside the list, such as
    // 0 with {17, 23}, leaves every device unmarked.
    void Geraete(const QList<int>& nummern, int standard)
    {
        for (int nr : nummern) {
            clsGeraet* g = (*app)->Senden()->Geraete()->Add(colGeraete::SchluesselVon(nr));
            g->setIndex(nr);
            g->setBezeichnung(QStringLiteral("G%1").arg(nr));
            g->setDefaultgeraet(nr == standard);
        }
    }

    // Puts a contact of module 1 on the diagram at row 1, so x must differ between calls within a
    // test. The device number is set last, when the contact already has its numbers and its
    // element. The returned contact may therefore hold another device number than the one passed
    // in.
    clsKontakt* Kontakt(int x, int nr, int geraet)
    {
        QString key = colElemente::Schluessel(x, 1);
        clsElemente* e = gb->Elemente()->Add(key, qint16(24), qint16(x), qint16(1), gb);
        auto neu = std::make_unique<clsKontakt>();
        neu->setModul(1);
        neu->setKontaktNr(qint16(nr));
        // Taken before the move: afterwards neu is empty and the element owns the contact.
        clsKontakt* k = neu.get();
        e->setKontakt(std::move(neu));
        k->setPClass(e);
        k->setInterfaceNr(qint16(geraet));
        return k;
    }

    // Uses row 3, so a turnout and a contact with the same x get different element keys. Unlike
    // the contact, the turnout record is not created here but fetched from the element, and its
    // device number is set before its address.
    clsWeicheninfo* Weiche(int x, int adresse, int geraet)
    {
        QString key = colElemente::Schluessel(x, 3);
        clsElemente* e = gb->Elemente()->Add(key, qint16(4), qint16(x), qint16(3), gb);
        clsWeicheninfo* w = e->Weicheninfo1();
        w->setInterfaceNr(qint16(geraet));
        w->setAdresse(qint16(adresse));
        return w;
    }

    QTreeWidgetItem* Knoten(const QString& key) { return fenster->Knoten(key); }
    // Gives the key stored at the parent node. A missing node and a top-level node both give an
    // empty string, so a comparison with an expected key fails instead of dereferencing null.
    QString Eltern(const QString& key)
    {
        QTreeWidgetItem* k = Knoten(key);
        return k && k->parent() ? k->parent()->data(0, Qt::UserRole).toString() : QString();
    }
    int Fragen() const
    {
        int n = 0;
        for (const auto& a : dialoge->Anfragen)
            n += a.art == QStringLiteral("Gerät");
        return n;
    }

private Q_SLOTS:
    void init()
    {
        {
            // Clears every stored section so that settings left by an earlier test cannot reach
            // this one. The inner block ends the Stapel object before the application is created.
            const QString a = QStringLiteral("KelmEdit");
            clsEinstellungsSpeicher::Stapel stapel(a);
            for (const QString& abschnitt : clsEinstellungsSpeicher::Abschnitte(a))
                clsEinstellungsSpeicher::Loeschen(a, abschnitt);
        }
        dialoge = std::make_unique<clsSkriptDialoge>();
        app = std::make_unique<clsTestAnwendung>();
        fenster = std::make_unique<mdiKelm>();
        fenster->setParentClass(app->Anwendung());
        gb = app->NeuesGleisbild(1234, QStringLiteral("Bahnhof"));
    }

    void cleanup()
    {
        // Not the reverse of the creation order: the application goes before the window. The
        // dialogs go last, so they still exist while the other two are torn down.
        app.reset();
        fenster.reset();
        dialoge.reset();
    }

    void fehlendesGeraetWirdEinmalGefragt()
    {
        Geraete({17, 23}, 17);
        // Queued beforehand, because the question comes up inside the following Kontakt() call.
        dialoge->AntworteGeraet(23);
        clsKontakt* k = Kontakt(1, 5, 5);
        QCOMPARE(Fragen(), 1);
        const QList<clsDialoge::Listeneintrag> angeboten = dialoge->Anfragen.first().eintraege;
        // The default entry with value 0, then the two configured devices.
        QCOMPARE(angeboten.size(), 3);
        QCOMPARE(angeboten.at(0).text, QStringLiteral("Defaultgerät"));
        QCOMPARE(angeboten.at(0).wert, 0);
        QCOMPARE(angeboten.at(1).text, QStringLiteral("G17 (momentan default)"));
        QCOMPARE(angeboten.at(2).wert, 23);
        // The contact keeps the replacement and stands under device 23.
        QCOMPARE(k->InterfaceNr(), qint16(23));
        QCOMPARE(Knoten(QStringLiteral("Gerät23"))->text(0), QStringLiteral("G23"));
        QCOMPARE(Eltern(QStringLiteral("Gerät23")), QStringLiteral("Anlage"));
        QCOMPARE(Eltern(QStringLiteral("Rückmelder23")), QStringLiteral("Gerät23"));
        QCOMPARE(Eltern(QStringLiteral("RM0005")), QStringLiteral("Rückmelder23"));

        // Every further record on device 5 goes to 23 without asking, the
        // turnouts too.
        clsKontakt* k2 = Kontakt(2, 6, 5);
        clsWeicheninfo* w = Weiche(1, 12, 5);
        QCOMPARE(Fragen(), 1);
        QCOMPARE(k2->InterfaceNr(), qint16(23));
        QCOMPARE(w->InterfaceNr(), qint16(23));
        QCOMPARE(Eltern(QStringLiteral("Weichen23")), QStringLiteral("Gerät23"));
        QCOMPARE(Knoten(QStringLiteral("Weichen23"))->text(0), QStringLiteral("Schaltadressen"));
        QCOMPARE(Eltern(QStringLiteral("A0012")), QStringLiteral("Weichen23"));
        QCOMPARE(Knoten(QStringLiteral("A0012"))->text(0), QStringLiteral("Adr:   12"));
        // Three records named device 5, yet one entry remembers the replacement, keyed by the
        // missing number.
        QCOMPARE((*app)->Senden()->FehlAdressen()->Count(), 1);
        QCOMPARE((*app)->Senden()->FehlAdressen()->Item(QStringLiteral("FA5"))->NeueAdresse(), qint16(23));
    }

    void defaultgeraetGewaehlt()
    {
        Geraete({17, 23}, 23);
        dialoge->AntworteGeraet(0);
        clsKontakt* k = Kontakt(1, 5, 5);
        // The answer 0 is resolved to the marked device at once: the contact stores 23, not 0.
        QCOMPARE(k->InterfaceNr(), qint16(23));
        // Reached through the re-mapping: no default mark.
        QCOMPARE(Knoten(QStringLiteral("Gerät23"))->text(0), QStringLiteral("G23"));
        QVERIFY(!Knoten(QStringLiteral("Gerät23"))->font(0).bold());
    }

    void keinDefaultgeraetMarkiert()
    {
        // Neither device matches 0, so the answer 0 has nothing to resolve to. It stays in the
        // contact, and the tree groups the contact under a node for device 0.
        Geraete({17, 23}, 0);
        dialoge->AntworteGeraet(0);
        clsKontakt* k = Kontakt(1, 5, 5);
        QCOMPARE(k->InterfaceNr(), qint16(0));
        QCOMPARE(Knoten(QStringLiteral("Gerät0"))->text(0), QStringLiteral("Defaultgerät"));
        QCOMPARE(Eltern(QStringLiteral("RM0005")), QStringLiteral("Rückmelder0"));
    }

    void ohneFrage_data()
    {
        QTest::addColumn<QList<int>>("geraete");
        QTest::addColumn<int>("standard");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<int>("erwartet");
        // With fewer than two devices there is nothing to choose, so a missing number falls back
        // to the default without a question. Device 5 becomes 17 if 17 is marked, but 0 if it is
        // not, even though 17 is the only device. With two devices, 0 resolves to the default 23,
        // while the configured 17 stays 17 although 23 is the default.
        QTest::newRow("kein Gerät") << QList<int>{} << 0 << 5 << 0;
        QTest::newRow("ein Gerät, default") << QList<int>{17} << 17 << 5 << 17;
        QTest::newRow("ein Gerät, nicht default") << QList<int>{17} << 0 << 5 << 0;
        QTest::newRow("zwei Geräte, Nummer 0") << QList<int>{17, 23} << 23 << 0 << 23;
        QTest::newRow("zwei Geräte, vorhandene Nummer") << QList<int>{17, 23} << 23 << 17 << 17;
    }
    void ohneFrage()
    {
        QFETCH(QList<int>, geraete);
        QFETCH(int, standard);
        QFETCH(int, nummer);
        QFETCH(int, erwartet);
        Geraete(geraete, standard);
        clsKontakt* k = Kontakt(1, 5, nummer);
        QCOMPARE(Fragen(), 0);
        QCOMPARE(int(k->InterfaceNr()), erwartet);
        QVERIFY(Knoten(QStringLiteral("Rückmelder%1").arg(erwartet)));
    }

    void zweiterEintragAufDerselbenAdresse_data()
    {
        QTest::addColumn<int>("nummer");
        QTest::newRow("Gerät 0") << 0;
        QTest::newRow("fehlendes Gerät") << 5;
    }
    void zweiterEintragAufDerselbenAdresse()
    {
        // The second record on an address whose node exists is re-mapped
        // like the first, and saves the replacement.
        QFETCH(int, nummer);
        Geraete({17, 23}, 23);
        dialoge->AntworteGeraet(23);
        clsWeicheninfo* w1 = Weiche(1, 12, nummer);
        clsWeicheninfo* w2 = Weiche(2, 12, nummer);
        clsKontakt* k1 = Kontakt(1, 5, nummer);
        clsKontakt* k2 = Kontakt(2, 5, nummer);
        // Device 0 resolves to the default 23 and leaves the queued answer unused. Device 5 is
        // asked about for the first turnout only; the second turnout and both contacts reuse that
        // answer.
        QCOMPARE(Fragen(), nummer == 0 ? 0 : 1);
        for (qint16 nr : {w1->InterfaceNr(), w2->InterfaceNr(), k1->InterfaceNr(), k2->InterfaceNr()})
            QCOMPARE(nr, qint16(23));
        QCOMPARE(Eltern(QStringLiteral("A0012")), QStringLiteral("Weichen23"));
        QCOMPARE(Eltern(QStringLiteral("RM0005")), QStringLiteral("Rückmelder23"));
    }

    void defaultgeraetDirektGefunden()
    {
        Geraete({17, 23}, 17);
        Kontakt(1, 5, 17);
        QTreeWidgetItem* g = Knoten(QStringLiteral("Gerät17"));
        // The contact names 17 itself, so the node carries the default mark, is bold and stands
        // open.
        QCOMPARE(g->text(0), QStringLiteral("G17 [Default]"));
        QVERIFY(g->font(0).bold());
        QVERIFY(g->isExpanded());
        Kontakt(2, 5, 23);
        // Number 5 has its node already: the second contact hangs under it.
        QVERIFY(!Knoten(QStringLiteral("Gerät23")));
        // Number 6 has no node yet, so this contact is what brings the node of device 23 into the
        // tree.
        Kontakt(3, 6, 23);
        QCOMPARE(Knoten(QStringLiteral("Gerät23"))->text(0), QStringLiteral("G23"));
        QVERIFY(!Knoten(QStringLiteral("Gerät23"))->font(0).bold());
    }

    void registerTeilenDenGeraeteknoten_data()
    {
        QTest::addColumn<bool>("weicheZuerst");
        QTest::newRow("Weiche zuerst") << true;
        QTest::newRow("Kontakt zuerst") << false;
    }
    // Whichever registry comes first creates the device node, and the other must find it. Both
    // orders have to end in the same tree.
    void registerTeilenDenGeraeteknoten()
    {
        QFETCH(bool, weicheZuerst);
        Geraete({17, 23}, 17);
        if (weicheZuerst)
            Weiche(1, 12, 17);
        Kontakt(1, 5, 17);
        if (!weicheZuerst)
            Weiche(1, 12, 17);
        QTreeWidgetItem* g = Knoten(QStringLiteral("Gerät17"));
        // One folder per registry, both under the same device node.
        QCOMPARE(g->childCount(), 2);
        QCOMPARE(Eltern(QStringLiteral("Weichen17")), QStringLiteral("Gerät17"));
        QCOMPARE(Eltern(QStringLiteral("Rückmelder17")), QStringLiteral("Gerät17"));
        // The role after the key's holds the kind of folder, which differs between the two
        // registries.
        QCOMPARE(Knoten(QStringLiteral("Rückmelder17"))->data(0, Qt::UserRole + 1).toString(), QStringLiteral("S88"));
        QCOMPARE(Knoten(QStringLiteral("Weichen17"))->data(0, Qt::UserRole + 1).toString(), QStringLiteral("WAdr"));
    }

    void sortierteOrdner()
    {
        Geraete({17}, 17);
        // Added as 9, 1, 5, so insertion order would put 9 first; the checks below expect 1 first
        // and 9 last.
        Kontakt(1, 9, 17);
        Kontakt(2, 1, 17);
        Kontakt(3, 5, 17);
        QTreeWidgetItem* ordner = Knoten(QStringLiteral("Rückmelder17"));
        QVERIFY(!ordner->isExpanded());
        // Opened, the folder shows its numbers in order.
        ordner->setExpanded(true);
        QCOMPARE(ordner->childCount(), 3);
        QCOMPARE(ordner->child(0)->text(0), QStringLiteral("Kontakt:   1/ 1"));
        QCOMPARE(ordner->child(2)->text(0), QStringLiteral("Kontakt:   1/ 9"));
    }
};

RALVENTO_TEST_MAIN(tst_GeraeteKnoten)
#include "tst_GeraeteKnoten.moc"
