// The status panel "Status": a message that comes with the check whether
// its cause still holds stands while it does and goes on the first tick of
// the central timer after it no longer does; a message without a check
// stays, and a text that took its place is left alone.
#include "Testumgebung.h"
#include "clsTestAnwendung.h"
#include "clsTestHauptfenster.h"

#include "app/clsZentralTakt.h"
#include "app/modVantrel.h"

#include <memory>

class tst_Statusmeldung : public QObject
{
    Q_OBJECT

    enum Danach { Nichts, NeueMeldung, NeueMeldungMitPruefung, Direkt };

private Q_SLOTS:
    void meldungGehtMitIhremGrund_data()
    {
        QTest::addColumn<bool>("mitPruefung");
        QTest::addColumn<int>("danach");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Grund fällt weg") << true << int(Nichts) << QString();
        QTest::newRow("ohne Prüfung") << false << int(Nichts) << QStringLiteral("Die Box ist besetzt (Zug IC 2019).");
        QTest::newRow("neue Meldung danach") << true << int(NeueMeldung) << QStringLiteral("Fahrstraße gestellt.");
        QTest::newRow("neue Meldung mit eigener Prüfung")
            << true << int(NeueMeldungMitPruefung) << QStringLiteral("Fahrstraße gestellt.");
        QTest::newRow("Feld anders beschrieben") << true << int(Direkt) << QStringLiteral("Verbunden.");
    }
    void meldungGehtMitIhremGrund()
    {
        QFETCH(bool, mitPruefung);
        QFETCH(int, danach);
        QFETCH(QString, erwartet);
        clsTestAnwendung app;
        clsTestHauptfenster fenster;
        clsZentralTakt takt;
        auto grund = std::make_shared<bool>(true);
        const QString text = QStringLiteral("Die Box ist besetzt (Zug IC 2019).");
        if (mitPruefung)
            modVantrel::Statusmeldung(text, [grund] { return *grund; });
        else
            modVantrel::Statusmeldung(text);
        // While the cause holds, the message stands.
        for (int i = 0; i < 3; ++i)
            takt.Tick();
        QCOMPARE(fenster.Panels.value(QStringLiteral("Status")), text);

        // A later message whose own cause still holds.
        auto neuerGrund = std::make_shared<bool>(true);
        switch (danach) {
        case NeueMeldung:
            modVantrel::Statusmeldung(QStringLiteral("Fahrstraße gestellt."));
            break;
        case NeueMeldungMitPruefung:
            modVantrel::Statusmeldung(QStringLiteral("Fahrstraße gestellt."), [neuerGrund] { return *neuerGrund; });
            break;
        case Direkt:
            fenster.Statustext(QStringLiteral("Status"), QStringLiteral("Verbunden."));
            break;
        default:
            break;
        }
        *grund = false;
        takt.Tick();
        QCOMPARE(fenster.Panels.value(QStringLiteral("Status")), erwartet);
        // And a message goes once only: what stands there later stays.
        if (erwartet.isEmpty()) {
            fenster.Statustext(QStringLiteral("Status"), QStringLiteral("Verbunden."));
            takt.Tick();
            QCOMPARE(fenster.Panels.value(QStringLiteral("Status")), QStringLiteral("Verbunden."));
        }
    }
};

RALVENTO_TEST_MAIN(tst_Statusmeldung)
#include "tst_Statusmeldung.moc"
