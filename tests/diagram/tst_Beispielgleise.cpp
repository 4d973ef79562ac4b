// The example projects (beispiele/, and any under help/) are drawn as
// joined track: wherever a cell's track is drawn to the edge of the cell (a
// curve's end, a turnout's branch, the end of a straight track, a box or a
// signal), the neighbour across that edge is drawn towards it. The sides
// come from the program's own artwork, the tiles the diagram shows for each
// symbol, so a curve that opens the wrong way shows here as it shows on the
// screen. A level link is the end of its track; its partner is a link in
// the diagram it names.

#include "Testumgebung.h"
#include "clsTestAnwendung.h"

#include "app/clsKelmEdit.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsSymbolgrafik.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

class tst_Beispielgleise : public QObject
{
    Q_OBJECT

    // Sides in the order left, top, right, bottom, with the step to the
    // neighbour across each.
    static constexpr int Dx[4] = {-1, 0, 1, 0};
    static constexpr int Dy[4] = {0, -1, 0, 1};
    static constexpr const char* Seitenname[4] = {"links", "oben", "rechts", "unten"};

    // The sides at which the tile of a symbol (as the diagram draws it
    // plain) shows the interior of a track at the middle of the cell's edge;
    // bit i for side i.
    static int Seiten(int nummer)
    {
        const clsSymbolgrafik& satz = clsSymbolgrafik::Satz(21);
        const int s = satz.Kachelgroesse();
        const int m = (s - 1) / 2;
        int blatt = 0, kachel = 0;
        clsSymbol::Adresse(nummer, blatt, kachel);
        if (!clsSymbolgrafik::Gueltig(blatt, kachel))
            return 0;
        const QPoint mitte[4] = {{0, m}, {m, 0}, {s - 1, m}, {m, s - 1}};
        int seiten = 0;
        for (int i = 0; i < 4; ++i)
            if (satz.Innen(blatt, kachel, mitte[i].x(), mitte[i].y()))
                seiten |= 1 << i;
        return seiten;
    }

    // The example projects: every project file below beispiele/ and help/.
    static QStringList Projekte()
    {
        QStringList projekte;
        for (const char* ordner : {"/beispiele", "/help"}) {
            QDirIterator it(QStringLiteral(RALVENTO_QUELLORDNER) + QLatin1String(ordner), {QStringLiteral("*.rpx")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                projekte << it.next();
        }
        projekte.sort();
        return projekte;
    }

    // A copy of the project's folder in the temporary folder; the path of
    // the project file in it.
    static QString Kopie(const QString& projekt, const QTemporaryDir& ziel)
    {
        const QDir quelle = QFileInfo(projekt).dir();
        for (const QString& name : quelle.entryList(QDir::Files))
            if (!QFile::copy(quelle.filePath(name), ziel.filePath(name)))
                return QString();
        return ziel.filePath(QFileInfo(projekt).fileName());
    }

private Q_SLOTS:
    // What the check reads, for the symbols whose sides the contact
    // captions name: the curves and the straight tracks.
    void seitenDerGleise_data()
    {
        QTest::addColumn<int>("nummer");
        QTest::addColumn<int>("seiten");
        QTest::newRow("24 waagerecht") << 24 << (1 | 4);
        QTest::newRow("26 senkrecht") << 26 << (2 | 8);
        QTest::newRow("28 links und oben") << 28 << (1 | 2);
        QTest::newRow("29 rechts und unten") << 29 << (4 | 8);
        QTest::newRow("30 oben und rechts") << 30 << (2 | 4);
        QTest::newRow("31 links und unten") << 31 << (1 | 8);
    }
    void seitenDerGleise()
    {
        QFETCH(int, nummer);
        QFETCH(int, seiten);
        QCOMPARE(Seiten(nummer), seiten);
    }

    void gleiseVerbunden_data()
    {
        QTest::addColumn<QString>("projekt");
        const QStringList projekte = Projekte();
        QVERIFY(!projekte.isEmpty());
        for (const QString& pfad : projekte)
            QTest::newRow(qPrintable(QDir(QStringLiteral(RALVENTO_QUELLORDNER)).relativeFilePath(pfad))) << pfad;
    }
    void gleiseVerbunden()
    {
        QFETCH(QString, projekt);
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        const QString kopie = Kopie(projekt, ordner);
        QVERIFY(!kopie.isEmpty());
        clsTestAnwendung app;
        clsKelmEdit* a = app.Anwendung();
        a->Laden(kopie);
        QVERIFY2(a->Ladefehler().isEmpty(), qPrintable(a->Ladefehler().join(QLatin1Char('|'))));

        QStringList fehler;
        int kanten = 0;
        for (clsGleisbild* gb : *a->Gleisbilder()) {
            for (clsElemente* e : *gb->Elemente()) {
                const int seiten = Seiten(e->Typ());
                for (int i = 0; i < 4; ++i) {
                    if (!(seiten & (1 << i)))
                        continue;
                    ++kanten;
                    const int nx = e->x() + Dx[i], ny = e->y() + Dy[i];
                    clsElemente* nachbar = gb->Elemente()->Item(colElemente::Schluessel(qint16(nx), qint16(ny)));
                    const int gegen = (i + 2) % 4;
                    if (!nachbar || !(Seiten(nachbar->Typ()) & (1 << gegen)))
                        fehler << QStringLiteral("%1 (%2,%3), Symbol %4: das Gleis führt nach %5 zu %6")
                                      .arg(gb->Caption())
                                      .arg(e->x())
                                      .arg(e->y())
                                      .arg(e->Typ())
                                      .arg(QLatin1String(Seitenname[i]))
                                      .arg(nachbar ? QStringLiteral("Symbol %1 (%2,%3), das nicht dorthin führt")
                                                         .arg(nachbar->Typ())
                                                         .arg(nx)
                                                         .arg(ny)
                                                   : QStringLiteral("keinem Gleis (%1,%2)").arg(nx).arg(ny));
                }
                // A level link leads to a link in the diagram it names.
                if (e->Typ() >= 36 && e->Typ() <= 39) {
                    const clsVerkuepfen* v = e->Verkuepfen();
                    clsGleisbild* gegen =
                        v ? a->Gleisbilder()->Item(QStringLiteral("GB%1").arg(v->GegenID())) : nullptr;
                    clsElemente* partner =
                        gegen ? gegen->Elemente()->Item(colElemente::Schluessel(v->x(), v->y())) : nullptr;
                    if (!partner || partner->Typ() < 36 || partner->Typ() > 39)
                        fehler << QStringLiteral("%1 (%2,%3): die Verknüpfung führt zu keiner Verknüpfung")
                                      .arg(gb->Caption())
                                      .arg(e->x())
                                      .arg(e->y());
                }
            }
        }
        QVERIFY(kanten > 0);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QLatin1Char('\n'))));
    }
};

RALVENTO_TEST_MAIN(tst_Beispielgleise)
#include "tst_Beispielgleise.moc"
