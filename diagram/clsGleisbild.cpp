#include "diagram/clsGleisbild.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsDialoge.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "automation/clsAusFahrweg.h"
#include "automation/clsZugbox.h"
#include "automation/colAusFahrwege.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsTextfeld.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"

#include <QFileInfo>

namespace {
clsGleisbild::AnzeigeFabrik& Fabrik()
{
    static clsGleisbild::AnzeigeFabrik fabrik;
    return fabrik;
}

const QString& Version11()
{
    static const QString v = QStringLiteral("Version 1.1");
    return v;
}

bool GleicheDatei(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

void Melden(const QString& text, clsDialoge::Symbol symbol = clsDialoge::Warnung)
{
    clsDialoge::Dienst().Meldung(text, clsDialoge::NurOk, symbol);
}
}

clsGleisbild::clsGleisbild(QObject* parent) : QObject(parent) {}

clsGleisbild::~clsGleisbild()
{
    if (m_elemente)
        m_elemente->Clear();
    m_elemente.reset();
    m_form.reset();
}

void clsGleisbild::setCaption(const QString& caption)
{
    m_caption = caption;
    if (caption == QStringLiteral("System") || m_key.isEmpty())
        return;
    if (m_form)
        m_form->Titel(caption);
    modVantrel::ProjektKnoten(QStringLiteral("Gleisbild"), caption, m_key, false);
}

colElemente* clsGleisbild::Elemente()
{
    if (!m_elemente)
        m_elemente = std::make_unique<colElemente>();
    return m_elemente.get();
}

void clsGleisbild::setElemente(std::unique_ptr<colElemente> elemente)
{
    if (m_elemente)
        m_elemente->Clear();
    m_elemente = std::move(elemente);
}

clsGleisbildAnzeige* clsGleisbild::Form()
{
    if (!m_form && Fabrik())
        m_form = Fabrik()(this);
    return m_form.get();
}

void clsGleisbild::setAnzeigeFabrik(AnzeigeFabrik fabrik)
{
    Fabrik() = std::move(fabrik);
}

bool clsGleisbild::Laden(const QString& pfad)
{
    QString ziel = pfad;
    if (ziel.isEmpty())
        ziel = m_pfad;
    if (ziel.isEmpty()) {
        ziel = modVantrel::DateiDialog(true, QStringLiteral("rgx"), QString(),
                                       QStringLiteral("Kelm-Gleisbilddatei *.rgx|*.rgx"), 0,
                                       QStringLiteral("Gleisbildatei öffnen"));
        if (ziel.isEmpty())
            return false;
    }
    const QString alterPfad = m_pfad;
    m_pfad = ziel;
    m_ladefehler.clear();

    clsDateiLeser datei;
    if (!datei.Oeffnen(ziel)) {
        switch (datei.Fehlerart()) {
        case clsDateiLeser::Oeffnungsfehler::OrdnerFehlt:
            m_ladefehler = QStringLiteral("Die Datei kann am angegebenen Ort nicht gefunden werden!\n\nPfad: ") + ziel
                           + QStringLiteral("\n\nBitte die gewünschte Datei von über Datei|Laden ... einfügen!");
            Melden(m_ladefehler, clsDialoge::Information);
            m_pfad.clear();
            break;
        case clsDateiLeser::Oeffnungsfehler::DateiFehlt:
            m_ladefehler = QStringLiteral("Die Datei \"%1\" gibt es nicht.").arg(ziel);
            break;
        default:
            m_ladefehler = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(ziel);
            Melden(m_ladefehler);
            m_pfad = alterPfad;
            break;
        }
        return false;
    }

    // The header decides whether the file is read at all: a file whose
    // first line is not a diagram header changes nothing.
    QString version, caption;
    qint32 id = 0;
    datei.Satz(version, caption, id);
    if (!datei.ZeilePruefen(1) || id <= 0) {
        m_ladefehler = QStringLiteral("Die Datei \"%1\" ist keine Gleisbilddatei oder ist beschädigt: "
                                      "ihre erste Zeile kann nicht gelesen werden.\n\nDie Datei wird nicht geladen.")
                           .arg(ziel);
        Melden(m_ladefehler);
        m_pfad = alterPfad;
        return false;
    }
    const QString key = QStringLiteral("GB") + QString::number(id);
    if (clsKelmEdit* anwendung = modVantrel::Anwendung()) {
        clsGleisbild* vorhanden = anwendung->Gleisbilder()->Item(key);
        if (vorhanden && vorhanden != this) {
            m_ladefehler = QStringLiteral("Sie haben dieses Gleisbild bereits geladen!");
            Melden(m_ladefehler, clsDialoge::KeinSymbol);
            m_pfad = alterPfad;
            return false;
        }
    }
    setCaption(caption);
    m_idNummer = id;
    m_key = key;

    bool ganz = true;
    bool dateiende = false;
    qint32 anzahl = 0;
    const int zeile = datei.Zeile();
    if (version == Version11()) {
        qint16 iface = 0, frei = 0;
        datei.Satz(anzahl, m_hintergrundfarbe, iface, frei);
        m_interface = iface;
    } else {
        datei.Lesen(anzahl);
    }
    ganz = datei.ZeilePruefen(zeile);

    for (qint32 i = 0; ganz && i < anzahl; ++i) {
        if (datei.AmEnde()) {
            // Groups past the end of the file yield nothing.
            datei.FehlerAn(datei.Zeile());
            dateiende = true;
            ganz = false;
            break;
        }
        QString elementKey;
        Elemente()->Add(elementKey, datei, this, version, &ganz);
    }
    if (ganz && !datei.AmEnde()) {
        datei.FehlerAn(datei.Zeile());
        ganz = false;
    }

    if (!ganz) {
        const int fehlerzeile = datei.Fehlerzeile() > 0 ? datei.Fehlerzeile() : datei.Zeile();
        const QString grund =
            dateiende || datei.Fehlgeschlagen()
                ? QStringLiteral("Die Gleisbilddatei \"%1\" ist unvollständig: sie endet vor Zeile %2.")
                : QStringLiteral("Die Gleisbilddatei \"%1\" ist beschädigt oder hat ein unbekanntes Format: "
                                 "Zeile %2 kann nicht gelesen werden.");
        m_ladefehler = grund.arg(ziel).arg(fehlerzeile)
                       + QStringLiteral("\n\nDas Gleisbild wurde nur bis dahin geladen. Es wird nicht ohne "
                                        "Rückfrage über diese Datei gespeichert.");
        m_unvollstaendig = ziel;
        Melden(m_ladefehler);
    } else if (GleicheDatei(ziel, m_unvollstaendig)) {
        m_unvollstaendig.clear();
    }

    Anzeigen();
    return ganz;
}

bool clsGleisbild::Speichern(const QString& pfad, bool speichernUnter)
{
    if (m_key == QStringLiteral("System"))
        return false;
    QString ziel;
    if (!speichernUnter && !pfad.isEmpty()) {
        ziel = pfad;
    } else if (!speichernUnter && !m_pfad.isEmpty()) {
        ziel = m_pfad;
    } else {
        ziel = modVantrel::DateiDialog(false, QStringLiteral("rgx"),
                                       m_pfad.isEmpty() ? m_caption + QStringLiteral(".rgx") : m_pfad,
                                       QStringLiteral("Gleisbilddatei *.rgx|*.rgx"), 0,
                                       QStringLiteral("Gleisbilddatei speichern unter"));
        if (ziel.isEmpty())
            return false;
    }

    if (GleicheDatei(ziel, m_unvollstaendig)) {
        const QString frage =
            QStringLiteral("Das Gleisbild \"%1\" wurde aus der Datei \"%2\" nicht vollständig gelesen.\n\n"
                           "Soll die Datei trotzdem überschrieben werden? Was beim Laden nicht gelesen wurde, "
                           "geht dabei verloren.")
                .arg(m_caption, ziel);
        if (clsDialoge::Dienst().Meldung(frage, clsDialoge::JaNein, clsDialoge::Warnung) != clsDialoge::Ja)
            return false;
    }

    clsDateiSchreiber datei;
    if (datei.Oeffnen(ziel)) {
        datei.Schreiben(Version11(), m_caption, m_idNummer);
        qint32 anzahl = 0;
        for (const clsElemente* e : *Elemente()) {
            if (!e->Key().isEmpty() && e->Key() != QStringLiteral("#FALSE#"))
                ++anzahl;
        }
        datei.Schreiben(anzahl, m_hintergrundfarbe, m_interface, qint16(0));
        for (const clsElemente* e : *Elemente()) {
            if (!e->Key().isEmpty() && e->Key() != QStringLiteral("#FALSE#"))
                e->Speichern(datei);
        }
    }
    if (!datei.Schliessen()) {
        Melden(QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\n\n%2").arg(ziel, datei.Fehlertext()),
               clsDialoge::Kritisch);
        return false;
    }
    m_pfad = ziel;
    if (GleicheDatei(ziel, m_unvollstaendig))
        m_unvollstaendig.clear();
    return true;
}

void clsGleisbild::Anzeigen()
{
    clsGleisbildAnzeige* fenster = Form();
    if (fenster)
        fenster->Titel(m_caption);
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsSymbol* symbol = anwendung ? anwendung->Symbol() : nullptr;
    clsZeichenflaeche* bild = fenster && symbol ? fenster->picGleise() : nullptr;
    if (bild)
        bild->setBackColor(anwendung->Settings()->FarbeGleisbildhintergrund());
    for (clsElemente* e : *Elemente()) {
        if (bild)
            symbol->SymbolZeichnen(bild, e->x(), e->y(), e->Typ(), e, false);
        if (e->x() > m_maxX)
            m_maxX = e->x();
        if (e->y() > m_maxY)
            m_maxY = e->y();
        if (e->Typ() == 328 && e->Textfeld())
            e->Textfeld()->TextAusgabe(true);
    }
    if (fenster)
        m_visible = true;
    for (clsElemente* e : *Elemente()) {
        clsZugbox* box = e->ZugBox();
        if (!box || box->AusFahrwege()->Count() == 0)
            continue;
        for (const clsAusFahrweg* regel : *box->AusFahrwege()) {
            if (regel->Richtung() == 1)
                box->setAusFwLO(true);
            else if (regel->Richtung() == 2)
                box->setAusFwRu(true);
        }
    }
    if (bild && m_key != QStringLiteral("System") && anwendung->Settings()->Raster())
        symbol->Rastern(bild, true);
    if (bild)
        bild->Refresh();
}

void clsGleisbild::Belegungausleuchten(bool aus)
{
    // Boxes and contacts draw no occupancy yet: there is nothing to switch.
}
