// The train throttle with a recording window: opening with and without
// trains, the locomotive slots and the chooser, and the list following the
// train manager's Zugliste (the active train deleted or changed included).

#include "Testumgebung.h"
#include "tests/locos/LokTestbett.h"
#include "tests/trains/ZugTestHilfe.h"

#include "trains/clsZug.h"
#include "trains/clsZugsteuerung.h"
#include "trains/clsZugsteuerungAnzeige.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colZuege.h"

#include <QMap>
#include <QObject>

#include <memory>

// Keeps what the throttle wrote, as the window would show it.
class clsAufzeichnendeZugAnzeige : public QObject, public clsZugsteuerungAnzeige
{
public:
    // One locomotive place as last written by setSlot. The number is stored even when the place is
    // hidden, so readers must look at sichtbar first.
    struct Slot
    {
        bool sichtbar = false;
        QString loknummer;
    };
    // Row order lives here, because the map below sorts by key. Both must hold the same set of
    // keys.
    QStringList keys;
    QMap<QString, QStringList> zellen; // Zug, Block, Lok 1 .. Lok 4
    QString gewaehlt;
    // Starts as true so that a false can only come from an explicit call of the throttle, as when
    // the last train is deleted.
    bool steuerung = true;
    QString zugnummer;
    bool lokwahlAktiv = false;
    int lokwahlMax = 0;
    int lokwahl = 0;
    Slot plaetze[2];
    qint16 fahrstufe = -1;
    bool funktion = false;
    bool entladen = false;

    void setParentClass(clsZugsteuerung*) override {}
    void Platzieren(float, float) override {}
    // Both outputs are set although nothing was ever placed, so the caller does not read
    // uninitialised values.
    void Position(float& links, float& oben) const override { links = oben = 0; }
    void ZeileHinzu(const QString& key, const QString& zug, const QString& block, const QStringList& loks) override
    {
        keys << key;
        // The row must exist before setLoks runs, since that method ignores unknown keys.
        zellen[key] = QStringList{zug, block};
        setLoks(key, loks);
    }
    void setZeilentext(const QString& key, const QString& zug) override
    {
        if (zellen.contains(key))
            zellen[key][0] = zug;
    }
    void setBlock(const QString& key, const QString& block) override
    {
        if (zellen.contains(key))
            zellen[key][1] = block;
    }
    void setLoks(const QString& key, const QStringList& loks) override
    {
        if (!zellen.contains(key))
            return;
        QStringList& z = zellen[key];
        // Keeps train and block and rebuilds the rest, so a shorter list leaves no old locomotives
        // behind. The row always ends with six cells: missing entries become empty texts, and a
        // fifth locomotive is dropped.
        z = z.mid(0, 2);
        for (int i = 0; i < 4; ++i)
            z << loks.value(i);
    }
    void ZeileEntfernen(const QString& key) override
    {
        keys.removeAll(key);
        zellen.remove(key);
        // Removing the selected row leaves nothing selected. The recorder picks no neighbour, so a
        // new selection seen in a test was made by the throttle.
        if (gewaehlt == key)
            gewaehlt.clear();
    }
    int Zeilen() const override { return int(keys.size()); }
    QString ZeilenKey(int index) const override { return keys.value(index); }
    QString GewaehlteZeile() const override { return gewaehlt; }
    void ZeileWaehlen(const QString& key) override
    {
        // An unknown key leaves the old selection standing. The throttle is not told of the
        // change, which the case "2 aktiv" relies on.
        if (keys.contains(key))
            gewaehlt = key;
    }
    void setSteuerungSichtbar(bool sichtbar) override { steuerung = sichtbar; }
    void setZugnummer(const QString& text, qint32, qint32) override { zugnummer = text; }
    void setLokwahl(bool aktiv, int maximum, int wert) override
    {
        // Stored without clamping, so the limits checked in lokplaetze are those the throttle
        // worked out.
        lokwahlAktiv = aktiv;
        lokwahlMax = maximum;
        lokwahl = wert;
    }
    int Lokwahl() const override { return lokwahl; }
    void setSlot(int slot, bool sichtbar, const QString& loknummer, const QString&) override
    {
        // The index is not checked: only 0 and 1 are valid.
        plaetze[slot] = {sichtbar, loknummer};
    }
    void setFahrstufe(qint16 stufe) override { fahrstufe = stufe; }
    void setFunktion(bool an) override { funktion = an; }
    void Zeigen() override {}
    void Entladen() override
    {
        // The object stays alive until the deferred delete is delivered, so the throttle can
        // finish its call. The tests deliver it by hand with sendPostedEvents.
        entladen = true;
        deleteLater();
    }
};

// Each test drives the throttle through Zugeintragen, ZugSteuern or an emitted Zugliste and then
// reads the result from the recorder. The window appears only with the first Zugeintragen, so
// m_fenster is null before that.
class tst_Zugsteuerung : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsLokTestbett> t;
    // The latest window made, not owned here: it deletes itself after Entladen. Once that delete
    // is delivered, the pointer must not be used until the factory has made another window.
    clsAufzeichnendeZugAnzeige* m_fenster = nullptr;
    // Counts factory calls, which shows whether an open window was reused or a new one made.
    int m_gemacht = 0;

    clsZugverwaltung* Verwaltung() const { return (*t->app)->Zugverwaltung(); }
    clsZugsteuerung* Steuerung() const { return Verwaltung()->Zugsteuerung(); }

    // The expected values show the naming: train 2 with three locomotives has L21, L22 and L23,
    // displayed as "Nr L21" and so on.
    clsZug* Zug(qint32 nummer, int n) { return ZugMitLoks(Verwaltung(), *t, nummer, n); }
    QString Slots() const
    {
        // Gives both places as one text, with "-" for a hidden one, for example "Nr L11|-" for a
        // train with a single locomotive.
        QStringList s;
        for (const auto& slot : m_fenster->plaetze)
            s << (slot.sichtbar ? slot.loknummer : QStringLiteral("-"));
        return s.join(QLatin1Char('|'));
    }

private Q_SLOTS:
    void init()
    {
        // Must come first, because Verwaltung() reaches the train manager through t.
        t = std::make_unique<clsLokTestbett>();
        Verwaltung()->Basiszugarten();
        m_fenster = nullptr;
        m_gemacht = 0;
        clsZugsteuerung::setFensterFabrik([this] {
            ++m_gemacht;
            m_fenster = new clsAufzeichnendeZugAnzeige;
            return static_cast<clsZugsteuerungAnzeige*>(m_fenster);
        });
    }
    void cleanup()
    {
        // The factory is static and its lambda holds this test object, so it must not stay
        // installed after the test.
        clsZugsteuerung::setFensterFabrik(nullptr);
        t.reset();
        // Runs after the test bed is gone, so that windows let go during its teardown are deleted
        // too and do not leak into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void leererSchluessel()
    {
        // No trains: an empty list, no active train.
        Steuerung()->Zugeintragen(QString());
        QVERIFY(m_fenster);
        QCOMPARE(m_fenster->Zeilen(), 0);
        QVERIFY(!Steuerung()->AktiverZug());
        QVERIFY(Steuerung()->Zugkey().isEmpty());
        Steuerung()->HideFahrpult();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Trains: the first row becomes active, also after another one was.
        clsZug* a = Zug(1, 1);
        clsZug* b = Zug(2, 2);
        Steuerung()->Zugeintragen(QString());
        // One window for the empty list and one for this opening: after HideFahrpult the throttle
        // asks the factory again.
        QCOMPARE(m_gemacht, 2);
        QCOMPARE(m_fenster->keys, (QStringList{a->Key(), b->Key()}));
        // Two locomotives still give six cells: train, empty block, two numbers and two empty
        // texts.
        QCOMPARE(m_fenster->zellen[b->Key()], (QStringList{b->Zugnummer(), "", "Nr L21", "Nr L22", "", ""}));
        QCOMPARE(Steuerung()->AktiverZug(), a);
        QCOMPARE(m_fenster->gewaehlt, a->Key());
        Steuerung()->Zugeintragen(b->Key());
        QCOMPARE(m_fenster->gewaehlt, b->Key());
        QCOMPARE(m_gemacht, 2); // the open window is kept
        Steuerung()->HideFahrpult();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // With b active before the window was hidden, an empty key still goes back to the first
        // row and does not resume b.
        Steuerung()->Zugeintragen(QString());
        QCOMPARE(Steuerung()->AktiverZug(), a);
        QCOMPARE(m_fenster->zugnummer, a->Zugnummer());
    }

    // With more than two locomotives the chooser is active and its maximum is their number less
    // two, as two are shown at once. A value above that is cut: 5 locomotives and value 7 give
    // maximum 3, value 3 and the fourth and fifth locomotive. With two or fewer it is switched off
    // and reset to 0, even if it stood at 1.
    void lokplaetze_data()
    {
        QTest::addColumn<int>("loks");
        QTest::addColumn<int>("wahl"); // chooser value before
        QTest::addColumn<bool>("aktiv");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("wert");
        QTest::addColumn<QString>("plaetze");
        QTest::newRow("0") << 0 << 0 << false << 0 << 0 << "-|-";
        QTest::newRow("1") << 1 << 0 << false << 0 << 0 << "Nr L11|-";
        QTest::newRow("2") << 2 << 1 << false << 0 << 0 << "Nr L11|Nr L12";
        QTest::newRow("5 bei 0") << 5 << 0 << true << 3 << 0 << "Nr L11|Nr L12";
        QTest::newRow("5 bei 2") << 5 << 2 << true << 3 << 2 << "Nr L13|Nr L14";
        QTest::newRow("5 bei 7") << 5 << 7 << true << 3 << 3 << "Nr L14|Nr L15";
    }
    void lokplaetze()
    {
        QFETCH(int, loks);
        QFETCH(int, wahl);
        clsZug* zug = Zug(1, loks);
        // The window has to exist before its chooser can be preset. Unlike an empty key, an
        // unknown one does not fall back to the first train.
        Steuerung()->Zugeintragen(QStringLiteral("ZN0")); // opens, no train
        QCOMPARE(Slots(), QStringLiteral("-|-"));
        QVERIFY(!m_fenster->lokwahlAktiv);
        // 9 is a marker: a train with a locomotive overwrites it with 0, one without leaves it.
        m_fenster->fahrstufe = 9;
        m_fenster->lokwahl = wahl;
        Steuerung()->Zugeintragen(zug->Key());
        QTEST(m_fenster->lokwahlAktiv, "aktiv");
        QTEST(m_fenster->lokwahlMax, "maximum");
        QTEST(m_fenster->lokwahl, "wert");
        QTEST(Slots(), "plaetze");
        // Without locomotive the display keeps what it showed.
        QCOMPARE(m_fenster->fahrstufe, qint16(loks ? 0 : 9));
        // Lok counts from 1. The driven locomotive stays the first one wherever the chooser
        // stands: in "5 bei 2" the places show L13 and L14, yet L11 is driven.
        QCOMPARE(Steuerung()->Lok(), loks ? zug->ZugLoks()->Lok(1) : nullptr);
        if (loks == 5)
            QCOMPARE(m_fenster->zellen[zug->Key()].mid(2), (QStringList{"Nr L11", "Nr L12", "Nr L13", "Nr L14"}));
    }

    // The leading locomotive's speed and function reach the display.
    void anzeigeFolgt()
    {
        clsZug* zug = Zug(1, 2);
        Steuerung()->Zugeintragen(zug->Key());
        Steuerung()->ZugSteuern(QStringLiteral("Speed"), 6);
        QCOMPARE(m_fenster->fahrstufe, qint16(6));
        // The 0 is no "off": this command toggles, so a function that was off comes on.
        Steuerung()->ZugSteuern(QStringLiteral("Funktion"), 0);
        QVERIFY(m_fenster->funktion);
    }

    // The digit opening each row name is the first argument of Zugliste. Trains are named by
    // number here, and zugliste() translates them to keys.
    void zugliste_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QString>("gewaehlt");
        QTest::addColumn<QString>("aktiv"); // key of the active train, "" none
        QTest::addColumn<bool>("steuerung");
        QTest::addColumn<QString>("plaetze");
        // Trains Z1 (1 locomotive), Z2 (3), Z3 (2); Z2 active and selected.
        QTest::newRow("1 neu") << "1" << QStringList{"1", "2", "3", "4"} << "2" << "2" << true << "Nr L21|Nr L22";
        // A deleted selected row hands over to the one before it; the next row shows that the
        // first hands over to its successor.
        QTest::newRow("2 gewählt, mittlere") << "2" << QStringList{"1", "3"} << "1" << "1" << true << "Nr L11|-";
        QTest::newRow("2 gewählt, erste") << "2 erste" << QStringList{"2", "3"} << "2" << "2" << true
                                          << "Nr L21|Nr L22";
        QTest::newRow("2 nicht gewählt") << "2 andere" << QStringList{"2", "3"} << "2" << "2" << true
                                         << "Nr L21|Nr L22";
        // The active train deleted while another row is selected (a drag
        // selects without making active): the throttle drives nothing.
        QTest::newRow("2 aktiv, nicht gewählt") << "2 aktiv" << QStringList{"1", "3"} << "3" << "" << true << "-|-";
        // Only the empty list hides the controls; in the case above they stay visible, although no
        // train is active.
        QTest::newRow("2 letzte") << "2 letzte" << QStringList{} << "" << "" << false << "-|-";
        // The active train loses its leading locomotive.
        QTest::newRow("3 aktiv schrumpft") << "3" << QStringList{"1", "2", "3"} << "2" << "2" << true << "Nr L23|-";
        QTest::newRow("4 Block") << "4" << QStringList{"1", "2", "3"} << "2" << "2" << true << "Nr L21|Nr L22";
        QTest::newRow("5 nichts") << "5" << QStringList{"1", "2", "3"} << "2" << "2" << true << "Nr L21|Nr L22";
    }
    void zugliste()
    {
        QFETCH(QString, fall);
        QList<clsZug*> zuege{Zug(1, 1), Zug(2, 3), Zug(3, 2)};
        // Maps train number to key. The checks at the end search it backwards, where an unknown or
        // empty key yields an empty text.
        QMap<QString, QString> key;
        for (clsZug* z : zuege)
            key[QString::number(z->Nummer())] = z->Key();
        Steuerung()->Zugeintragen(key["2"]);
        const auto loeschen = [&](const QString& n) {
            const QString k = key[n];
            // The train leaves the collection before the event goes out, so the throttle handles
            // the event with the train already gone.
            Verwaltung()->Zuege()->Remove(k);
            Q_EMIT Verwaltung()->Zugliste(2, k);
        };
        if (fall == "1") {
            clsZug* neu = Zug(4, 1);
            key["4"] = neu->Key();
            Q_EMIT Verwaltung()->Zugliste(1, neu->Key());
            QCOMPARE(m_fenster->zellen[neu->Key()], (QStringList{neu->Zugnummer(), "", "Nr L41", "", "", ""}));
        } else if (fall == "2") {
            loeschen("2");
        } else if (fall == "2 erste") {
            Steuerung()->Zugeintragen(key["1"]);
            loeschen("1");
        } else if (fall == "2 andere") {
            loeschen("1");
        } else if (fall == "2 aktiv") {
            // Selects in the recorder only, so train 2 stays active while row 3 is marked.
            m_fenster->ZeileWaehlen(key["3"]);
            loeschen("2");
        } else if (fall == "2 letzte") {
            // Train 2 goes last, so it is still active and selected when the list becomes empty.
            loeschen("1");
            loeschen("3");
            loeschen("2");
        } else if (fall == "3") {
            clsZug* z = zuege[1];
            // L21 is switched on before it leaves. A throttle still going by its state would
            // toggle to off, and the check on L23 below would fail.
            z->ZugLoks()->Lok(1)->setFunktion(true);
            // Positions move up after a removal, so removing 1 twice takes L21 and then L22 and
            // leaves L23 leading.
            z->ZugLoks()->Remove(1);
            z->ZugLoks()->Remove(1);
            Q_EMIT Verwaltung()->Zugliste(3, z->Key());
            QCOMPARE(m_fenster->zellen[z->Key()].mid(2), (QStringList{"Nr L23", "", "", ""}));
            QCOMPARE(Steuerung()->Lok(), t->Verwaltung()->Loks()->Item("L23"));
            QVERIFY(!m_fenster->lokwahlAktiv);
            // "Funktion" follows the new leading locomotive: off before, on now.
            Steuerung()->ZugSteuern(QStringLiteral("Funktion"), 0);
            QVERIFY(t->Verwaltung()->Loks()->Item("L23")->Funktion());
            QVERIFY(m_fenster->funktion);
        } else if (fall == "4") {
            Q_EMIT Verwaltung()->Zugliste(4, key["2"]);
            QCOMPARE(m_fenster->zellen[key["2"]][1], QString());
        } else {
            Q_EMIT Verwaltung()->Zugliste(5, key["2"]);
        }
        QStringList zeilen;
        for (const QString& k : std::as_const(m_fenster->keys))
            zeilen << key.key(k);
        QTEST(zeilen, "zeilen");
        QTEST(key.key(m_fenster->gewaehlt), "gewaehlt");
        QFETCH(QString, aktiv);
        QCOMPARE(Steuerung()->AktiverZug() ? key.key(Steuerung()->AktiverZug()->Key()) : QString(), aktiv);
        QTEST(m_fenster->steuerung, "steuerung");
        QTEST(Slots(), "plaetze");
        // Applies to "2 aktiv" and "2 letzte". The command record is emptied first, so that only
        // commands from the two calls below could show up in it.
        if (aktiv.isEmpty()) {
            // Nothing is sent for a train that is gone.
            t->Leeren();
            Steuerung()->ZugSteuern(QStringLiteral("Speed"), 5);
            Steuerung()->ZugSteuern(QStringLiteral("Funktion"), 0);
            QVERIFY(t->Befehle().isEmpty());
            QVERIFY(!m_fenster->lokwahlAktiv);
        }
    }
};

RALVENTO_TEST_MAIN(tst_Zugsteuerung)
#include "tst_Zugsteuerung.moc"
