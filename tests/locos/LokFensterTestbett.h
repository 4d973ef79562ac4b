#pragma once

// Test bed of the locomotive and decoder windows: a root with the real main
// window (offscreen, its timer stopped), scripted dialogs, the clock set, and
// a Märklin interface double as the default device, online, whose
// locomotive commands the protocol keeps ("M:Lok ..."). The settings store
// starts empty; Neustart ends the program's objects (writing the settings)
// and makes them again, as a restart does.

#include "LokTestbasis.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"

#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/ui/mdiKelm.h"
#include "comm/clsSenden.h"
#include "locos/clsDecoderVerwaltung.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLoks.h"
#include "locos/ui/frmDecoder.h"
#include "locos/ui/frmDecoderEigenschaften.h"
#include "locos/ui/frmFahrpult.h"
#include "locos/ui/frmLokEditor.h"
#include "locos/ui/frmLokbilder.h"
#include "locos/ui/frmLokverwaltung.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class clsLokFensterTestbett
{
public:
    clsLokFensterTestbett()
    {
        LokTestbasis::Vorbereiten();
        dialoge = std::make_unique<clsSkriptDialoge>();
        quelle = std::make_unique<clsTestTreiberquelle>();
        Starten();
        LokTestbasis::MaerklinOnline(Router(), *quelle);
    }

    ~clsLokFensterTestbett()
    {
        Beenden();
        quelle.reset();
        dialoge.reset();
        clsUhr::Freigeben();
    }

    // The program's objects go (the settings are written) and come again.
    void Neustart()
    {
        Beenden();
        Starten();
    }

    clsKelmEdit* App() const { return app->Anwendung(); }
    clsSenden* Router() const { return App()->Senden(); }
    clsLokomotiven* Verwaltung() const { return App()->Lokomotiven(); }
    clsDecoderVerwaltung* Decoder() const { return Verwaltung()->DecoderVerwaltung(); }
    colLoks* Loks() const { return Verwaltung()->Loks(); }

    // A locomotive in the roster with its address and running number.
    clsLok* Lok(const QString& key, qint16 adresse, const QString& loknummer = QString(),
                const QString& beschreibung = QString())
    {
        clsLok* lok = Loks()->Add(key);
        lok->setLoknummer(loknummer.isNull() ? QStringLiteral("Nr ") + key : loknummer);
        lok->setBeschreibung(beschreibung);
        lok->setMaxSpeed(14);
        lok->setAdresse(adresse);
        return lok;
    }

    // The open windows (windows let go are gone first).
    template <class T>
    T* Fenster() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (T* f : haupt->findChildren<T*>()) {
            if (f->isVisible())
                return f;
        }
        return nullptr;
    }
    frmLokverwaltung* Liste() const { return Fenster<frmLokverwaltung>(); }
    frmDecoder* DecoderListe() const { return Fenster<frmDecoder>(); }
    frmDecoderEigenschaften* Definition() const { return Fenster<frmDecoderEigenschaften>(); }
    // The open throttle window of a locomotive (nullptr for none).
    frmFahrpult* Fahrpultfenster(const QString& key) const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (frmFahrpult* f : haupt->findChildren<frmFahrpult*>()) {
            if (f->isVisibleTo(haupt.get()) && f->ParentClass() && f->ParentClass()->Key() == key)
                return f;
        }
        return nullptr;
    }
    // How many windows of a kind exist, hidden ones that are not let go
    // included.
    template <class T>
    int Anzahl() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return int(haupt->findChildren<T*>().size());
    }

    // Runs tat with the modal dialog of type T once it is open (inside its
    // event loop). A dialog that tat leaves open is closed without storing,
    // so a failing check never leaves a test waiting.
    template <class T>
    static void Waehrend(std::function<void(T*)> tat)
    {
        QTimer::singleShot(0, [tat] {
            QPointer<T> dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!dialog) {
                QFAIL("Der erwartete Dialog ist nicht offen.");
                return;
            }
            tat(dialog);
            if (dialog && dialog->isVisible())
                dialog->reject();
            if (dialog && dialog->isVisible())
                dialog->hide();
        });
    }

    // The locomotive commands the device handed on since the last Leeren.
    QStringList Befehle() const { return LokTestbasis::Lokbefehle(quelle->Protokoll); }

    std::unique_ptr<clsSkriptDialoge> dialoge;
    std::unique_ptr<clsTestTreiberquelle> quelle;
    std::unique_ptr<clsTestAnwendung> app;
    std::unique_ptr<mdiKelm> haupt;

private:
    void Starten()
    {
        app = std::make_unique<clsTestAnwendung>();
        haupt = std::make_unique<mdiKelm>();
        haupt->setParentClass(App());
        // Ramps step when a test ticks, not on their own.
        haupt->ZentralTimer(false);
    }

    void Beenden()
    {
        if (app && Router()->Online())
            Router()->setOnline(false);
        haupt.reset();
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
