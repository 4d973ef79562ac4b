// The main window's entries for the settings, printing and the printer
// setup reach the dialogs the main window installs.
#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/ui/frmDrucken.h"
#include "app/ui/frmEinstellungen.h"
#include "app/ui/mdiKelm.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <memory>

// Drives the settings, print and printer setup entries through a real mdiKelm. init() builds
// scripted dialogs, application and main window anew for each test. Ausloesen() triggers an entry
// whose dialog blocks, and a queued check inspects that dialog from inside its event loop. The
// printer setup goes to the scripted dialogs instead and is read from their recorded requests.
class tst_Hauptfensterdialoge : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsSkriptDialoge> m_dialoge;
    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<mdiKelm> m_w;

    // Triggers the entry and hands the modal dialog it opens to pruefen,
    // which closes it.
    void Ausloesen(const char* menue, int index, const std::function<void(QWidget*)>& pruefen)
    {
        QAction* eintrag = m_w->Menueeintrag(QString::fromLatin1(menue), index);
        QVERIFY(eintrag);
        bool gesehen = false;
        // Queued before trigger(), because trigger() returns only after the modal dialog has
        // closed. The dialog's own event loop fires the timer, so the check runs while the dialog
        // is open.
        QTimer::singleShot(0, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            gesehen = dialog != nullptr;
            if (dialog) {
                pruefen(dialog);
                // A failed QVERIFY in pruefen leaves only that lambda, with the dialog still open.
                // Closing it here lets trigger() return.
                if (dialog->isVisible())
                    dialog->close();
            }
        });
        eintrag->trigger();
        // Without a dialog the check runs here, while its captures live.
        QCoreApplication::processEvents();
        QVERIFY(gesehen);
    }

private Q_SLOTS:
    void init()
    {
        m_dialoge = std::make_unique<clsSkriptDialoge>();
        m_app = std::make_unique<clsTestAnwendung>();
        m_w = std::make_unique<mdiKelm>();
        m_w->setParentClass(m_app->Anwendung());
        m_w->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    }
    void cleanup()
    {
        m_app.reset();
        m_w.reset();
        // The scripted dialogs go last, so they outlive both the application and the window that
        // may still ask them.
        m_dialoge.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void einstellungen()
    {
        Ausloesen("mnuExtra", 120, [this](QWidget* dialog) {
            auto* d = qobject_cast<frmEinstellungen*>(dialog);
            QVERIFY(d);
            QVERIFY(!d->parentWidget()); // no owner window
            d->chkAutosize->setChecked(true);
            d->cmdOK->click();
        });
        QVERIFY(m_app->Anwendung()->Settings()->Autosize());
        QVERIFY(!m_app->Anwendung()->Settings()->Dialog());
    }

    void drucken()
    {
        Ausloesen("mnuDatei", 70, [this](QWidget* dialog) {
            auto* d = qobject_cast<frmDrucken*>(dialog);
            QVERIFY(d);
            QCOMPARE(d->parentWidget(), static_cast<QWidget*>(m_w.get()));
            d->cmdCancel->click();
        });
    }

    void druckerEinrichten()
    {
        m_w->Menueeintrag(QStringLiteral("mnuDatei"), 72)->trigger();
        // No modal window opens here, so the entry is triggered directly, without the timer in
        // Ausloesen().
        QCOMPARE(m_dialoge->Anfragen.size(), 1);
        QCOMPARE(m_dialoge->Anfragen.first().art, QStringLiteral("Drucker"));
    }

    void ohneHauptfensterKeinDialog()
    {
        // The main window takes its dialogs with it.
        m_w.reset();
        // Both calls must cope with the missing window. cleanup() later resets the already empty
        // m_w, which does nothing.
        m_app->Anwendung()->Settings()->ShowSettings();
        m_app->Anwendung()->Drucken();
        QVERIFY(!QApplication::activeModalWidget());
    }
};

RALVENTO_TEST_MAIN(tst_Hauptfensterdialoge)
#include "tst_Hauptfensterdialoge.moc"
