// Testmarke: asan
// The send monitor window: opened and closed through the dispatcher's
// logging switch, its columns, newest rows on top, the button that empties
// the list, its layout, and its close box.

#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"

#include "app/ui/mdiKelm.h"
#include "interlocking/clsSendeliste.h"
#include "interlocking/ui/frmSendemonitor.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>

#include <memory>

class tst_Sendemonitor : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsSkriptDialoge> dialoge;
    std::unique_ptr<clsTestAnwendung> app;
    std::unique_ptr<mdiKelm> haupt;

    clsTestWeichensteuerung* W() { return app->Weichen(); }
    frmSendemonitor* Fenster() { return dynamic_cast<frmSendemonitor*>(W()->Sendemonitor()); }
    static QString Zeile(QTreeView* liste, int zeile)
    {
        QStringList t;
        for (int s = 0; s < liste->model()->columnCount(); ++s)
            t << liste->model()->index(zeile, s).data().toString();
        return t.join(QLatin1Char(','));
    }

private Q_SLOTS:
    void init()
    {
        dialoge = std::make_unique<clsSkriptDialoge>();
        app = std::make_unique<clsTestAnwendung>();
        haupt = std::make_unique<mdiKelm>();
        haupt->setParentClass(app->Anwendung());
    }
    void cleanup()
    {
        app.reset();
        haupt.reset();
        dialoge.reset();
    }

    void monitor()
    {
        W()->setSendeMontoring(true);
        frmSendemonitor* f = Fenster();
        QVERIFY(f);
        QVERIFY(f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("Sendemonitor"));
        QCOMPARE(f->parentWidget(), haupt.get());
        QCOMPARE(f->cmdLeeren->text(), QStringLiteral("Liste leeren"));
        QTreeView* liste = f->lvwBefehle;
        QStringList koepfe;
        for (int s = 0; s < liste->model()->columnCount(); ++s)
            koepfe << liste->model()->headerData(s, Qt::Horizontal).toString();
        QCOMPARE(koepfe, (QStringList{"ADR", "STL", "IFnr", "Rück"}));
        QCOMPARE(liste->columnWidth(0), 36);
        QCOMPARE(liste->columnWidth(3), 50);

        // Offline, a command and a report (the list's owner is the
        // dispatcher; the window shows it).
        W()->Stellen(12, -1, 705, false);
        W()->Stellen(12, -1, 17, true);
        QCOMPARE(liste->model()->rowCount(), 2);
        QCOMPARE(Zeile(liste, 0), QStringLiteral("12,Wahr,17,Wahr"));
        QCOMPARE(Zeile(liste, 1), QStringLiteral("12,Wahr,705,Falsch"));

        // Emptied while logging goes on: the next rows newest first.
        QTest::mouseClick(f->cmdLeeren, Qt::LeftButton);
        QCOMPARE(liste->model()->rowCount(), 0);
        W()->Stellen(5, 0, 1, false);
        W()->Stellen(6, 0, 1, false);
        QCOMPARE(Zeile(liste, 0), QStringLiteral("6,Falsch,1,Falsch"));

        // The list fills the window below the button.
        f->resize(300, 200);
        QCOMPARE(liste->geometry(), QRect(0, 16, f->contentsRect().width(), f->contentsRect().height() - 16));
        QCOMPARE(f->cmdLeeren->width(), f->contentsRect().width());

        // The close box: the rows go, the logging goes on.
        QPointer<frmSendemonitor> alt = f;
        f->close();
        QTRY_VERIFY(!alt);
        QVERIFY(W()->SendeMontoring());
        QVERIFY(!W()->Sendemonitor());
        QCOMPARE(W()->Sendeliste()->Zeilenzahl(), 0);
        W()->Stellen(7, 0, 1, false);
        QCOMPARE(W()->Sendeliste()->Zeilenzahl(), 1);

        // Off: no window, no rows, no logging; on again: an empty list.
        W()->setSendeMontoring(false);
        QCOMPARE(W()->Sendeliste()->Zeilenzahl(), 0);
        W()->setSendeMontoring(true);
        QVERIFY(Fenster() && Fenster()->isVisible());
        QCOMPARE(Fenster()->lvwBefehle->model()->rowCount(), 0);
        alt = Fenster();
        W()->setSendeMontoring(false);
        QTRY_VERIFY(!alt);
        W()->Stellen(8, 0, 1, false);
        QCOMPARE(W()->Sendeliste()->Zeilenzahl(), 0);
    }
};

RALVENTO_TEST_MAIN(tst_Sendemonitor)
#include "tst_Sendemonitor.moc"
