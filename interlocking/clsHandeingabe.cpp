/*
 * Runs a typed command that sets a route between two named signals. Characters collect in a
 * buffer, Enter moves the text on to be split at its point, both names are looked up in the
 * diagrams, and the route list is asked for the route. The window comes from a registered factory
 * and is checked before each use, so the command logic also runs without one. The factory must be
 * registered before the input is shown, or no window appears.
 */
#include "interlocking/clsHandeingabe.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsHandeingabeAnzeige.h"

namespace {
// The function-local static is built on first use, so registering a factory does not depend on the
// order in which source files are initialised.
clsHandeingabe::FensterFabrik& Handeingabefabrik()
{
    static clsHandeingabe::FensterFabrik fabrik;
    return fabrik;
}

clsSettings* HandeingabeSettings()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung ? anwendung->Settings() : nullptr;
}
}

clsHandeingabe::clsHandeingabe(QObject* parent) : QObject(parent) {}

clsHandeingabe::~clsHandeingabe()
{
    // Both members are cleared before unloading, so a FensterGeschlossen call coming back from
    // Entladen finds no current window and returns at once.
    if (clsHandeingabeAnzeige* fenster = Fenster()) {
        m_fenster = nullptr;
        m_fensterObjekt = nullptr;
        fenster->Entladen();
    }
}

void clsHandeingabe::setFensterFabrik(FensterFabrik fabrik)
{
    Handeingabefabrik() = std::move(fabrik);
}

clsHandeingabeAnzeige* clsHandeingabe::Fenster() const
{
    return m_fensterObjekt ? m_fenster : nullptr;
}

void clsHandeingabe::LageMerken()
{
    clsHandeingabeAnzeige* fenster = Fenster();
    clsSettings* settings = HandeingabeSettings();
    if (!fenster || !settings)
        return;
    const QPoint lage = fenster->Lage();
    settings->setHandEgX(float(lage.x()));
    settings->setHandEgY(float(lage.y()));
}

void clsHandeingabe::setVisible(bool sichtbar)
{
    m_sichtbar = sichtbar;
    clsSettings* settings = HandeingabeSettings();
    if (!sichtbar) {
        if (clsHandeingabeAnzeige* fenster = Fenster()) {
            // The position has to be saved first, because LageMerken reaches the window through
            // the members cleared next.
            LageMerken();
            m_fenster = nullptr;
            m_fensterObjekt = nullptr;
            fenster->Entladen();
        }
    } else if (!Fenster() && Handeingabefabrik()) {
        // Reached only while no window exists, so showing twice keeps the first one.
        m_fenster = Handeingabefabrik()(this);
        // A window that is not a QObject gives null here, and Fenster() then treats it as absent.
        m_fensterObjekt = dynamic_cast<QObject*>(m_fenster);
        if (clsHandeingabeAnzeige* fenster = Fenster()) {
            // A new window starts with empty lines.
            m_befehlszeile.clear();
            m_vorgang.clear();
            m_status.clear();
            if (settings)
                fenster->setLage(QPoint(int(settings->HandEgX()), int(settings->HandEgY())));
            fenster->Zeigen();
        }
    }
    // Stores the requested visibility, even if no window was made.
    if (settings)
        settings->setHandEgVisible(sichtbar);
}

void clsHandeingabe::FensterGeschlossen(clsHandeingabeAnzeige* fenster)
{
    // Only the current window may change the state; a report from one already let go is ignored.
    if (!fenster || fenster != Fenster())
        return;
    LageMerken();
    m_fenster = nullptr;
    m_fensterObjekt = nullptr;
    m_sichtbar = false;
    if (clsSettings* settings = HandeingabeSettings())
        settings->setHandEgVisible(false);
}

void clsHandeingabe::KeyEreignisse(qint16 keyAscii)
{
    // Taste returns 0 for Enter, and a 0 passed in here adds no character.
    if (!m_sichtbar || keyAscii <= 0)
        return;
    m_befehlszeile += QChar(char16_t(keyAscii)).toUpper();
    if (clsHandeingabeAnzeige* fenster = Fenster()) {
        fenster->setBefehlszeile(m_befehlszeile);
        fenster->Fokus();
    }
}

qint16 clsHandeingabe::Taste(qint16 keyAscii)
{
    if (keyAscii == 13) {
        // The command is copied and the buffer emptied before the search, so the next input starts
        // on a fresh line.
        m_vorgang = m_befehlszeile;
        m_befehlszeile.clear();
        if (clsHandeingabeAnzeige* fenster = Fenster()) {
            fenster->setVQ(m_vorgang);
            fenster->setBefehlszeile(QString());
        }
        Suchen(m_vorgang);
        return 0;
    }
    // A comma becomes the point at which Suchen splits the names.
    if (keyAscii == 44)
        keyAscii = 46;
    // Lower-case a to z and ä, ö, ü lie 32 above their capitals: ä is 228 and becomes 196, Ä.
    if ((keyAscii >= 97 && keyAscii <= 122) || keyAscii == 228 || keyAscii == 246 || keyAscii == 252)
        keyAscii = qint16(keyAscii - 32);
    // The first key after a command removes its echo. The character itself is only returned here;
    // KeyEreignisse is what appends it.
    if (keyAscii > 0) {
        m_vorgang.clear();
        if (clsHandeingabeAnzeige* fenster = Fenster())
            fenster->setVQ(QString());
    }
    return keyAscii;
}

void clsHandeingabe::StatusZeigen(const QString& text)
{
    m_status = text;
    if (clsHandeingabeAnzeige* fenster = Fenster())
        fenster->setST(text);
}

clsElemente* clsHandeingabe::SignalSuchen(const QString& namen)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung)
        return nullptr;
    clsElemente* gefunden = nullptr;
    for (clsGleisbild* gleisbild : *anwendung->Gleisbilder()) {
        for (clsElemente* element : *gleisbild->Elemente()) {
            if (element->Signalinfo() && element->Signalinfo()->Namen() == namen) {
                gefunden = element;
                // Leaves only the inner loop, so later diagrams are still searched. If two
                // diagrams hold the same name, the later one's signal is returned.
                break;
            }
        }
    }
    return gefunden;
}

void clsHandeingabe::Suchen(const QString& befehl)
{
    StatusZeigen(QStringLiteral("ausführen"));
    clsHandeingabeAnzeige* fenster = Fenster();
    if (fenster)
        fenster->Sperren(true);
    // The first point separates the names: "A.B.C" gives start "A" and target "B.C".
    const int punkt = befehl.indexOf(QLatin1Char('.'));
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (punkt < 0) {
        StatusZeigen(QStringLiteral("Ungültiger Befehl"));
    } else if (anwendung && anwendung->Fahrstrassen()) {
        const QString startname = befehl.left(punkt);
        const QString zielname = befehl.mid(punkt + 1);
        clsElemente* start = SignalSuchen(startname);
        clsElemente* ziel = SignalSuchen(zielname);
        if (!start || !ziel) {
            // A name no signal carries: the command is refused, and the
            // status bar names it.
            StatusZeigen(QStringLiteral("Abgewiesen"));
            modVantrel::Statusmeldung(QStringLiteral("Kein Signal heißt \"%1\".").arg(start ? zielname : startname));
        } else {
            clsGleisbild* startGB = start->ParentGBild();
            clsGleisbild* zielGB = ziel->ParentGBild();
            // The direction goes through StartZiel first and is used only if that call accepts the
            // pair. Otherwise the key stays empty, which counts as refused.
            qint16 richtung = 0;
            clsFahrstrassen* fahrstrassen = anwendung->Fahrstrassen();
            QString key;
            if (fahrstrassen->StartZiel(startGB, start, zielGB, ziel, richtung))
                key = fahrstrassen->Fahrstrasse(start, richtung, 0, 0, QString());
            StatusZeigen(!key.isEmpty() ? QStringLiteral("wird ausgeführt") : QStringLiteral("Abgewiesen"));
            std::function<bool()> gilt;
            // Called with an empty key as well, so a refused route also gets its status bar text
            // from here.
            const QString text = fahrstrassen->Antwort(key, &gilt);
            modVantrel::Statusmeldung(text, std::move(gilt));
        }
    }
    // The window may have gone while the route was set.
    if (clsHandeingabeAnzeige* noch = Fenster())
        noch->Sperren(false);
}
