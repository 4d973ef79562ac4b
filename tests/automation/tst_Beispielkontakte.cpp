// The contacts of the example projects (beispiele/): every contact side
// with "Halt bei HP0" stands in front of the main signal it guards, in the
// block before it, or in the signal's own cell: from the contact on, in the
// direction it acts, the track
// leads to a main signal for that direction without a turnout, a crossing
// or another acting contact between. A "Halt bei HP0" contact further back
// (in a station throat, right behind a start signal) stops a train before
// it reaches its box, where it holds the turnouts of its route for good.

#include "Testumgebung.h"
#include "clsTestAnwendung.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsKontakt.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"

#include <QDir>
#include <QDirIterator>

class tst_Beispielkontakte : public QObject
{
    Q_OBJECT

    static int Dx(int r) { return r == 1 ? 1 : (r == 3 ? -1 : 0); }
    static int Dy(int r) { return r == 4 ? 1 : (r == 2 ? -1 : 0); }

    // The direction out of a cell entered moving r: curves turn, level
    // links lead to their partner (the element and direction change), and
    // every other track runs straight on. 0: no way on for this check (a
    // turnout, a crossing, a buffer stop).
    static int Weiter(int typ, int r)
    {
        static const int links[5] = {0, 2, 1, 4, 3};
        static const int rechts[5] = {0, 4, 3, 2, 1};
        if (typ == 28 || typ == 29 || typ == 100 || typ == 224 || typ == 225)
            return links[r];
        if (typ == 30 || typ == 31 || typ == 101 || typ == 226 || typ == 227)
            return rechts[r];
        if (typ < 0 || (typ >= 0 && typ <= 23) || (typ >= 32 && typ <= 35) || typ == 25 || typ == 27
            || (typ >= 104 && typ <= 121 && typ != 114 && typ != 118))
            return 0;
        return r;
    }

    // Why the contact of an element, acting for trains moving r, does not
    // stand in front of the signal it guards; "" when it does.
    static QString Fehler(clsKelmEdit* a, clsElemente* kontakt, int r)
    {
        static const int richtung[4] = {2, 4, 1, 3};
        if (const int typ = kontakt->Typ(); typ >= 128 && typ <= 131 && richtung[typ - 128] == r)
            return QString();
        clsGleisbild* gb = kontakt->ParentGBild();
        int x = kontakt->x(), y = kontakt->y();
        bool gesprungen = false;
        for (int schritt = 0; schritt < 500; ++schritt) {
            clsElemente* e = gb->Elemente()->Item(colElemente::Schluessel(qint16(x), qint16(y)));
            if (e && e->Typ() >= 36 && e->Typ() <= 39 && !gesprungen && schritt > 0) {
                clsVerkuepfen* v = e->Verkuepfen();
                gb = v ? a->Gleisbilder()->Item(QStringLiteral("GB%1").arg(v->GegenID())) : nullptr;
                if (!gb)
                    return QStringLiteral("die Verknüpfung bei (%1,%2) führt nirgends hin").arg(x).arg(y);
                x = v->x();
                y = v->y();
                static const int ausfahrt[4] = {3, 1, 2, 4};
                if (clsElemente* p = gb->Elemente()->Item(colElemente::Schluessel(qint16(x), qint16(y)));
                    p && p->Typ() >= 36 && p->Typ() <= 39)
                    r = ausfahrt[p->Typ() - 36];
                gesprungen = true;
                continue;
            }
            gesprungen = false;
            x += Dx(r);
            y += Dy(r);
            e = gb->Elemente()->Item(colElemente::Schluessel(qint16(x), qint16(y)));
            const QString zelle = QStringLiteral("%1 (%2,%3)").arg(gb->Caption()).arg(x).arg(y);
            if (!e)
                return QStringLiteral("bei %1 endet das Gleis vor dem nächsten Signal").arg(zelle);
            const int typ = e->Typ();
            if (typ >= 128 && typ <= 131) {
                if (richtung[typ - 128] == r)
                    return QString();
            }
            qint16 seite = 0;
            if (clsKontakt* k = e->Kontakt(); k && k->Angeschlossen() && k->InRichtung(qint16(r), seite))
                return QStringLiteral("vor dem Signal liegt noch der Kontakt %1 bei %2").arg(k->Rueckmeldenummer()).arg(zelle);
            r = Weiter(typ, r);
            if (r == 0)
                return QStringLiteral("zwischen dem Kontakt und dem Signal liegt %1").arg(zelle);
        }
        return QStringLiteral("kein Signal in Sicht");
    }

private Q_SLOTS:
    void halteKontakteVorIhremSignal_data()
    {
        QTest::addColumn<QString>("projekt");
        QDirIterator it(QStringLiteral(RALVENTO_QUELLORDNER "/beispiele"), {QStringLiteral("*.rpx")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            QTest::newRow(qPrintable(QDir(QStringLiteral(RALVENTO_QUELLORDNER)).relativeFilePath(pfad))) << pfad;
        }
    }
    void halteKontakteVorIhremSignal()
    {
        QFETCH(QString, projekt);
        clsTestAnwendung app;
        clsKelmEdit* a = app.Anwendung();
        a->Laden(projekt);
        QVERIFY2(a->Ladefehler().isEmpty(), qPrintable(a->Ladefehler().join(QLatin1Char('|'))));
        QStringList fehler;
        int geprueft = 0;
        for (clsGleisbild* gb : *a->Gleisbilder())
            for (clsElemente* e : *gb->Elemente()) {
                clsKontakt* k = e->Kontakt();
                if (!k || !k->Angeschlossen())
                    continue;
                for (int r = 1; r <= 4; ++r) {
                    qint16 seite = 0;
                    if (!k->InRichtung(qint16(r), seite) || (seite == 1 ? k->FunktionLO() : k->FunktionRU()) != 111)
                        continue;
                    ++geprueft;
                    const QString grund = Fehler(a, e, r);
                    if (!grund.isEmpty())
                        fehler << QStringLiteral("Kontakt %1 bei %2 (%3,%4): %5")
                                      .arg(k->Rueckmeldenummer())
                                      .arg(gb->Caption())
                                      .arg(e->x())
                                      .arg(e->y())
                                      .arg(grund);
                }
            }
        QVERIFY(geprueft > 0);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QLatin1Char('\n'))));
    }
};

RALVENTO_TEST_MAIN(tst_Beispielkontakte)
#include "tst_Beispielkontakte.moc"
