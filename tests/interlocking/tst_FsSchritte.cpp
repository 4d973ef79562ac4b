// The records of a route: step lists with their keys, flank claims on a
// turnout drive, the commanded turnouts, and the lists a route creates on
// first read.

#include "Testumgebung.h"
#include "clsTestAnwendung.h"

#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFlankenSchutz.h"
#include "interlocking/colFsSchritte.h"
#include "interlocking/colWeichenSollstellungen.h"

#include <memory>

class tst_FsSchritte : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestAnwendung> m_app;
    clsGleisbild* m_gb = nullptr;
    clsGleisbild* m_anderes = nullptr;

    clsElemente* Zelle(clsGleisbild* gb, int x, int y)
    {
        QString key = colElemente::Schluessel(x, y);
        if (clsElemente* e = gb->Elemente()->Item(key))
            return e;
        return gb->Elemente()->Add(key, 24, qint16(x), qint16(y), gb);
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<clsTestAnwendung>();
        m_gb = m_app->NeuesGleisbild(1, QStringLiteral("Eins"));
        m_anderes = m_app->NeuesGleisbild(2, QStringLiteral("Zwei"));
    }
    void cleanup() { m_app.reset(); }

    // Keys are diagram, element and suffix; a cell added again under the
    // same suffix moves to the end as a fresh step; the same cell under
    // another suffix or on another diagram is a step of its own.
    void schritte()
    {
        colFsSchritte liste;
        clsElemente* a = Zelle(m_gb, 1, 2);
        clsElemente* b = Zelle(m_gb, 2, 2);
        clsElemente* c = Zelle(m_anderes, 1, 2);
        clsFsSchritt* erster = liste.Add(a, m_gb, QString());
        QCOMPARE(erster->Key(), QStringLiteral("GB1E001002"));
        QCOMPARE(erster->Element(), a);
        QCOMPARE(erster->GBild(), m_gb);
        erster->setSymbol(5);
        erster->setSperren(true);
        liste.Add(b, m_gb, QString());
        liste.Add(c, m_anderes, QString());
        liste.Add(a, m_gb, QStringLiteral("GB1E000002"));
        QCOMPARE(liste.Count(), 4);

        clsFsSchritt* neu = liste.Add(a, m_gb, QString());
        QCOMPARE(liste.Count(), 4);
        QCOMPARE(liste.Key(4), QStringLiteral("GB1E001002"));
        QCOMPARE(liste.Item(4), neu);
        QCOMPARE(liste.Item(QStringLiteral("GB1E001002")), neu);
        QCOMPARE(neu->Symbol(), qint16(0));
        QVERIFY(!neu->Sperren());
        QCOMPARE(liste.Schluessel(), (QStringList{"GB1E002002", "GB2E001002", "GB1E001002GB1E000002", "GB1E001002"}));
        QVERIFY(!liste.Item(QStringLiteral("GB1E009009")));
    }

    // Every field starts empty.
    void schrittLeer()
    {
        clsFsSchritt s;
        QVERIFY(s.Key().isEmpty() && !s.Element() && !s.GBild());
        QVERIFY(!s.SignalInFahrrichtung() && !s.KontaktInFahrrichtung() && !s.WeicheAbzweigend());
        QVERIFY(!s.Sperren() && !s.Beruecksichtigen());
        QCOMPARE(s.Symbol() + s.Richtung() + s.Versatz(), 0);
    }

    // One claim per route; the count is what a click and the release look at.
    void flankenSchutz()
    {
        colFlankenSchutz claims;
        clsFanken* erste = claims.Add(QStringLiteral("A"), QStringLiteral("A"));
        QCOMPARE(erste->Key(), QStringLiteral("A"));
        claims.Add(QStringLiteral("B"));
        QCOMPARE(claims.Count(), 2);
        QCOMPARE(claims.Add(QStringLiteral("A"), QStringLiteral("A")), erste);
        QCOMPARE(claims.Count(), 2);
        claims.Remove(QStringLiteral("A"));
        QCOMPARE(claims.Count(), 1);
        claims.Remove(QStringLiteral("A"));
        QCOMPARE(claims.Count(), 1);
        QCOMPARE(claims.Item(1)->Key(), QStringLiteral("B"));
        // An empty key appends the claim without key.
        claims.Add(QStringLiteral("C"), QString());
        claims.Add(QStringLiteral("C"), QString());
        QCOMPARE(claims.Count(), 3);
    }

    // The commanded turnouts keep duplicates, unreached.
    void weichenSollstellungen()
    {
        colWeichenSollstellungen liste;
        clsElemente* w = Zelle(m_gb, 3, 3);
        liste.Add(w, 16, 0x408000, 1);
        clsWeichenSollstellung* zweite = liste.Add(w, 9, 0xFFFFFF, 0);
        QCOMPARE(liste.Count(), 2);
        QCOMPARE(zweite->Element(), w);
        QCOMPARE(zweite->Symbol(), qint16(9));
        QCOMPARE(zweite->Farbe(), qint32(0xFFFFFF));
        QCOMPARE(zweite->Versatz(), qint16(0));
        QVERIFY(!liste.Item(1)->StellungOK() && !zweite->StellungOK());
    }

    // A route's lists are made on first read and stay the same.
    void listenDerRoute()
    {
        clsFarhrstasse fs;
        colFsSchritte* schritte = fs.FsSchritte();
        QCOMPARE(schritte->Count(), 0);
        QCOMPARE(fs.FsSchritte(), schritte);
        QVERIFY(fs.DWegSchritte() != schritte);
        QCOMPARE(fs.DWegSchritte(), fs.DWegSchritte());
        QCOMPARE(fs.FlankenSchutz(), fs.FlankenSchutz());
        QCOMPARE(fs.WeichenSollstellungen()->Count(), 0);
        QCOMPARE(fs.WeichenSollstellungen(), fs.WeichenSollstellungen());
        QCOMPARE(fs.Typ(), 0);
        QVERIFY(!fs.Eingetragen() && !fs.DWegOK() && !fs.FlankenschutzOK());
    }
};

RALVENTO_TEST_MAIN(tst_FsSchritte)
#include "tst_FsSchritte.moc"
