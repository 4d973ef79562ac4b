#include "diagram/clsGleisbild.h"

#include "app/modBereich.h"
#include "app/clsPfade.h"
#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsDialoge.h"
#include "app/clsHauptfenster.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/colFensterPositionen.h"
#include "app/modVantrel.h"
#include "automation/clsAusFahrweg.h"
#include "automation/clsBlockpruefung.h"
#include "automation/clsFahrwege.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "automation/colAusFahrwege.h"
#include "comm/clsSenden.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsTextfeld.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "editor/clsEigenEdit.h"
#include "editor/clsPastCopy.h"
#include "editor/clsUndoFunktionen.h"
#include "editor/colUndoSteps.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/clsMakros.h"
#include "interlocking/clsWeichensteuerung.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/colFlankenSchutz.h"
#include "interlocking/colFsSchritte.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "trains/clsZug.h"
#include "trains/clsZugsteuerung.h"
#include "trains/clsZugverwaltung.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {
clsGleisbild::AnzeigeFabrik& Fensterfabrik()
{
    static clsGleisbild::AnzeigeFabrik fabrik;
    return fabrik;
}

const QString& Version11()
{
    static const QString v = QStringLiteral("Version 1.1");
    return v;
}

void Melden(const QString& text, clsDialoge::Symbol symbol = clsDialoge::Warnung)
{
    clsDialoge::Dienst().Meldung(text, clsDialoge::NurOk, symbol);
}

using modBereich::Zwischen;

// Turnout cells that a click switches.
bool Schaltbar(int typ)
{
    return Zwischen(typ, 0, 16) || Zwischen(typ, 18, 20);
}

bool Hauptsignal(int typ)
{
    return Zwischen(typ, 128, 131);
}

// Why a click in operation leaves a turnout as it lies: held by a route,
// or a train may be on it; "" when it may be turned.
QString Weichenhaltegrund(clsElemente* element)
{
    QString grund = clsWeichensteuerung::Haltegrund(element);
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsWeichensteuerung* weichen =
        anwendung && anwendung->Senden() ? anwendung->Senden()->Weichensteuerung() : nullptr;
    if (grund.isEmpty() && weichen)
        grund = weichen->Sperrgrund(element);
    return grund;
}


// The grid cell size in pixels.
int Zellgroesse()
{
    return modVantrel::RasterX > 0 ? modVantrel::RasterX : 21;
}

// Twips to a pixel.
constexpr int Twips = 15;
}

bool clsGleisbild::ZweiteZelle(int typ, int& dx, int& dy)
{
    switch (typ) {
    case 17:
    case 21:
    case 113:
    case 117:
    case 121:
    case 125:
    case 126:
        dx = -1;
        dy = 0;
        return true;
    case 22:
    case 23:
    case 108:
    case 109:
    case 110:
    case 118:
    case 122:
        dx = 0;
        dy = -1;
        return true;
    default:
        return false;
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
    if (!m_form && Fensterfabrik())
        m_form = Fensterfabrik()(this);
    return m_form.get();
}

void clsGleisbild::setAnzeigeFabrik(AnzeigeFabrik fabrik)
{
    Fensterfabrik() = std::move(fabrik);
}

void clsGleisbild::FormFreigeben(clsGleisbildAnzeige* fenster)
{
    if (!fenster || m_form.get() != fenster)
        return;
    (void)m_form.release();
    m_visible = false;
    m_beimMarkiern = false;
    if (!m_elemente)
        return;
    for (clsElemente* e : *m_elemente) {
        if (clsTextfeld* feld = e->Textfeld())
            feld->setLabelIndex(0);
    }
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
    if (!datei.ZeilePruefen(1) || id <= 0 || datei.MitBom()) {
        m_ladefehler = datei.MitBom()
                           ? QStringLiteral("Die Gleisbilddatei \"%1\" kann nicht gelesen werden. Zeile 1: %2\n\nDie "
                                            "Datei wird nicht geladen.")
                                 .arg(ziel, clsDateiLeser::BomText())
                           : QStringLiteral("Die Datei \"%1\" ist keine Gleisbilddatei oder ist beschädigt: "
                                            "ihre erste Zeile kann nicht gelesen werden.\n\nDie Datei wird nicht "
                                            "geladen.")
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

    m_schutz.Beginnen();
    bool ganz = true;
    qint32 anzahl = 0;
    const int zeile = datei.Zeile();
    if (version == Version11()) {
        qint16 iface = 0;
        datei.Satz(clsDateiLeser::Anzahl{anzahl}, m_hintergrundfarbe, iface, m_frei);
        m_interface = iface;
    } else {
        datei.Lesen(clsDateiLeser::Anzahl{anzahl});
    }
    ganz = datei.ZeilePruefen(zeile);
    // Each element takes a line at least: a damaged count reserves no more
    // than the file could hold.
    if (ganz)
        Elemente()->Reservieren(Elemente()->Count() + std::min(anzahl, qint32(datei.LetzteZeile())));

    // The count may be larger than the groups in the file (the writer counts
    // the elements it skips): the groups past the end yield nothing.
    qint32 i = 0;
    for (; ganz && i < anzahl && !datei.AmEnde(); ++i) {
        const int gruppenzeile = datei.Zeile();
        QString elementKey;
        bool ersetzt = false;
        Elemente()->Add(elementKey, datei, this, version, &ganz, &ersetzt);
        if (!ganz)
            break;
        // Groups the writer would not write back as they were read: they
        // are read, but the file is not written over unasked.
        if (!clsElemente::Schreibbar(elementKey))
            m_schutz.Verworfen(gruppenzeile, QStringLiteral("ein Element ohne Schlüssel"));
        else if (ersetzt)
            m_schutz.Verworfen(gruppenzeile, QStringLiteral("ein zweites Element mit dem Schlüssel %1; es ersetzt "
                                                            "das erste")
                                                 .arg(elementKey));
    }

    if (!ganz) {
        // A group cut off or damaged: the diagram is refused and not shown.
        const int fehlerzeile = datei.Fehlerzeile() > 0 ? datei.Fehlerzeile() : datei.Zeile();
        const QString grund =
            datei.Fehlgeschlagen() && fehlerzeile >= datei.LetzteZeile()
                ? QStringLiteral("Die Gleisbilddatei \"%1\" ist unvollständig: sie endet vor Zeile %2.")
                : QStringLiteral("Die Gleisbilddatei \"%1\" ist beschädigt oder hat ein unbekanntes Format: "
                                 "Zeile %2 kann nicht gelesen werden.");
        m_ladefehler = grund.arg(ziel).arg(fehlerzeile)
                       + QStringLiteral("\n\nDas Gleisbild wird nicht in das Projekt übernommen; die Datei bleibt "
                                        "unverändert.");
        m_schutz.Beginnen();
        m_schutz.Festhalten(ziel);
        Melden(m_ladefehler);
        return false;
    }

    // Fewer groups than counted read as they always did, but the count does
    // not come back as it was read, and the file may have lost its end.
    if (i < anzahl)
        m_schutz.Verworfen(zeile, QStringLiteral("Die Datei zählt %1 Elemente, es folgen aber nur %2; vielleicht fehlt "
                                                 "ihr Ende.")
                                      .arg(anzahl)
                                      .arg(i));
    if (!m_schutz.Beenden(datei, true, QStringLiteral("Das Gleisbild wird geladen.")))
        m_ladefehler = m_schutz.Meldung();

    // The file's text is read through: it goes before the picture is built.
    datei = clsDateiLeser();
    Anzeigen();
    return true;
}

bool clsGleisbild::Speichern(const QString& pfad, bool speichernUnter)
{
    clsDateiSchreiber datei;
    QString ziel;
    return SpeichernVorbereiten(pfad, speichernUnter, datei, ziel) && SpeichernAbschliessen(datei, ziel);
}

bool clsGleisbild::SpeichernVorbereiten(const QString& pfad, bool speichernUnter, clsDateiSchreiber& datei,
                                        QString& ziel)
{
    ziel.clear();
    if (m_key == QStringLiteral("System"))
        return false;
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
    // Not over another file of the project (it would lose what it holds,
    // and the project would list one file twice), and not under a path the
    // project file cannot name.
    if (!clsPfade::GleicheDatei(ziel, m_pfad)) {
        if (clsKelmEdit* anwendung = modVantrel::Anwendung()) {
            const QString belegt = anwendung->DateiImProjekt(ziel, this);
            if (!belegt.isEmpty()) {
                Melden(QStringLiteral("Das Gleisbild \u201E%1\u201C kann nicht unter \"%2\" gespeichert werden: "
                                      "diese Datei gehört schon zum Projekt, als %3. Sie bleibt, wie sie ist; "
                                      "bitte einen anderen Namen wählen.")
                           .arg(m_caption, ziel, belegt),
                       clsDialoge::Warnung);
                return false;
            }
            if (const QString ablehnung = anwendung->PfadAblehnung(ziel); !ablehnung.isEmpty()) {
                Melden(ablehnung + QStringLiteral("\n\nDas Gleisbild \u201E%1\u201C wird nicht gespeichert.")
                                       .arg(m_caption),
                       clsDialoge::Warnung);
                return false;
            }
        }
    }

    if (datei.Oeffnen(ziel)) {
        m_schutz.Vorbereiten(datei);
        Inhalt(datei);
        if (!m_schutz.Ueberschreiben(datei, QStringLiteral("Das Gleisbild \"%1\"").arg(m_caption))) {
            datei.Verwerfen();
            return false;
        }
        if (datei.Pruefen())
            return true;
    }
    datei.Verwerfen();
    Melden(QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\n\n%2").arg(ziel, datei.Fehlertext()),
           clsDialoge::Kritisch);
    return false;
}

bool clsGleisbild::SpeichernAbschliessen(clsDateiSchreiber& datei, const QString& ziel)
{
    if (!datei.Schliessen()) {
        Melden(QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\n\n%2").arg(ziel, datei.Fehlertext()),
               clsDialoge::Kritisch);
        return false;
    }
    m_pfad = ziel;
    m_schutz.Geschrieben(ziel);
    return true;
}

void clsGleisbild::Inhalt(clsDateiSchreiber& datei)
{
    datei.Schreiben(Version11(), m_caption, m_idNummer);
    qint32 anzahl = 0;
    for (const clsElemente* e : *Elemente()) {
        if (clsElemente::Schreibbar(e->Key()))
            ++anzahl;
    }
    datei.Schreiben(anzahl, m_hintergrundfarbe, m_interface, m_frei);
    for (const clsElemente* e : *Elemente()) {
        if (clsElemente::Schreibbar(e->Key()))
            e->Speichern(datei);
    }
}

QPoint clsGleisbild::GroessteZelle() const
{
    QPoint groesste(m_maxX, m_maxY);
    if (!m_elemente)
        return groesste;
    if (m_zellindex.Aktuell(m_elemente.get())) {
        const QRect umriss = m_zellindex.Umriss();
        if (umriss.isValid()) {
            groesste.rx() = qMax<int>(groesste.x(), umriss.right());
            groesste.ry() = qMax<int>(groesste.y(), umriss.bottom());
        }
        return groesste;
    }
    for (const clsElemente* e : *m_elemente) {
        groesste.rx() = qMax<int>(groesste.x(), e->x());
        groesste.ry() = qMax<int>(groesste.y(), e->y());
    }
    return groesste;
}

void clsGleisbild::Anzeigen()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsSettings* einstellungen = anwendung ? anwendung->Settings() : nullptr;
    clsSymbol* symbol = anwendung ? anwendung->Symbol() : nullptr;
    const int zelle = Zellgroesse();

    // The window with its picture, title, diagram and saved place.
    clsGleisbildAnzeige* fenster = Form();
    clsZeichenflaeche* bild = fenster && symbol ? fenster->picGleise() : nullptr;
    if (fenster) {
        Zellindex();
        const QPoint groesste = GroessteZelle();
        // Cleared before it takes its size: nothing of the picture before
        // is kept.
        if (bild)
            bild->setBackColor(einstellungen ? einstellungen->FarbeGleisbildhintergrund() : 0xFFFFFF);
        fenster->BildAnpassen(QSize((groesste.x() + 1) * zelle, (groesste.y() + 1) * zelle));
        fenster->Titel(m_caption);
        fenster->setParentClass(this);
        if (einstellungen) {
            if (const clsFensterPos* p = einstellungen->FensterPositionen()->Item(m_key))
                fenster->setLage(QRect(p->pLeft(), p->pTop(), p->pWidth(), p->pHeight()));
        }
    }

    // Every element, drawn where the picture is first needed; the window
    // grows to the largest used cells.
    if (bild && !Elemente()->isEmpty()) {
        QPointer<clsGleisbild> ich(this);
        bild->SchichtSetzen(
            [ich, bild](const QRect& bereich) {
                if (ich)
                    ich->ElementeZeichnen(bild, bereich);
            },
            symbol->Symbolgroesse());
    }
    // Every text field shows its label; the window grows to the largest
    // used cells.
    const QRect umriss = Zellindex().Umriss();
    if (umriss.isValid()) {
        if (umriss.right() > m_maxX) {
            m_maxX = umriss.right();
            if (fenster) {
                QRect lage = fenster->Lage();
                const int soll = (m_maxX + 1) * zelle * Twips;
                if (lage.width() < soll) {
                    lage.setWidth(soll);
                    fenster->setLage(lage);
                }
            }
        }
        if (umriss.bottom() > m_maxY) {
            m_maxY = umriss.bottom();
            if (fenster) {
                // Two rows more than the grid: the frame and the title bar
                // take about that, so rows 0 to maxY stay in sight.
                QRect lage = fenster->Lage();
                const int soll = (m_maxY + 3) * zelle * Twips;
                if (lage.height() < soll) {
                    lage.setHeight(soll);
                    fenster->setLage(lage);
                }
            }
        }
    }
    for (clsElemente* e : std::vector<clsElemente*>(Zellindex().Textfelder())) {
        if (e->Textfeld())
            e->Textfeld()->TextAusgabe(true);
    }
    if (fenster) {
        m_visible = true;
        fenster->Zeigen();
    }

    // The boxes with their trains. (Whether a side uses its exit rules is
    // read from the rules when the box is left.)
    for (clsElemente* e : std::vector<clsElemente*>(Zellindex().Boxen())) {
        clsZugbox* box = e->ZugBox();
        if (box && box->Zug())
            box->ZugnummerEintragen(true);
    }

    if (fenster && m_maxX > 0 && m_maxY > 0 && einstellungen && einstellungen->Autosize()) {
        QRect lage = fenster->Lage();
        const QSize innen = fenster->Innengroesse();
        lage.setWidth((m_maxX + 2) * zelle * Twips + lage.width() - innen.width());
        lage.setHeight((m_maxY + 2) * zelle * Twips + lage.height() - innen.height());
        fenster->setLage(lage);
    }

    // Operation: occupancy, and the routes that touch this diagram. Each
    // route is drawn again once, however many of its steps lie here.
    if (anwendung && anwendung->Modus() > 10) {
        Belegungausleuchten(false);
        if (fenster)
            m_visible = true;
        if (clsFahrstrassen* engine = anwendung->Fahrstrassen()) {
            for (clsFarhrstasse* route : engine->Fahrstrassenliste()->Schnappschuss()) {
                if (!route)
                    continue;
                bool hier = false;
                for (const clsFsSchritt* schritt : *route->FsSchritte()) {
                    if (schritt->GBild() && schritt->GBild()->Key() == m_key) {
                        hier = true;
                        break;
                    }
                }
                if (hier)
                    route->Eintragen(true, false);
            }
        }
    }

    if (bild && m_key != QStringLiteral("System") && einstellungen && einstellungen->Raster())
        symbol->Rastern(bild, true);
    if (bild)
        bild->Refresh();
    if (fenster)
        fenster->NachVorne();
}

const clsZellindex& clsGleisbild::Zellindex()
{
    if (!m_zellindex.Aktuell(Elemente()))
        m_zellindex.Aufbauen(Elemente());
    return m_zellindex;
}

void clsGleisbild::ElementeZeichnen(clsZeichenflaeche* bild, const QRect& bereich)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsSymbol* symbol = anwendung ? anwendung->Symbol() : nullptr;
    if (!symbol || !m_elemente)
        return;
    Zellindex();
    // The cells whose drawing may reach into the area: an element at cell
    // x, y draws within its cell widened by the renderer's reach.
    const int s = std::max(1, int(symbol->Symbolgroesse()));
    const QMargins weite = symbol->Reichweite(m_zellindex.LaengsterName());
    const auto zelle = [s](int p) { return p >= 0 ? p / s : -((s - 1 - p) / s); };
    const QRect zellen(QPoint(zelle(bereich.left() - s - weite.right()), zelle(bereich.top() - s - weite.bottom())),
                       QPoint(zelle(bereich.right() + weite.left()), zelle(bereich.bottom() + weite.top())));
    std::vector<clsElemente*> elemente;
    m_zellindex.Elemente(zellen, elemente);
    for (clsElemente* e : elemente)
        symbol->SymbolZeichnen(bild, e->x(), e->y(), e->Typ(), e, false);
}

void clsGleisbild::Belegungausleuchten(bool aus, Belegung welche)
{
    if (aus) {
        for (clsElemente* e : Elemente()->Schnappschuss()) {
            if (!e)
                continue;
            if (clsZugbox* box = e->ZugBox()) {
                box->RichtungsChek(true);
                box->setBlockLO(nullptr);
                box->setBlockRU(nullptr);
            } else if (clsKontakt* kontakt = e->Kontakt()) {
                kontakt->Belegungausleuchten(true);
            }
        }
        return;
    }
    // The free ones first: an empty box's block drawn after an occupied
    // one's would hide where the train is.
    const QList<QPointer<clsElemente>> elemente = Elemente()->Schnappschuss();
    if (welche != Belegung::NurBelegte) {
        for (clsElemente* e : elemente) {
            if (!e)
                continue;
            if (clsZugbox* box = e->ZugBox())
                box->RichtungsChek(false);
            else if (clsKontakt* kontakt = e->Kontakt(); kontakt && !kontakt->Belegt())
                kontakt->Belegungausleuchten(false);
        }
    }
    if (welche == Belegung::NurFreie)
        return;
    for (clsElemente* e : elemente) {
        if (!e)
            continue;
        if (clsZugbox* box = e->ZugBox(); box && box->Zug())
            box->RichtungsChek(false);
        else if (clsKontakt* kontakt = e->ZugBox() ? nullptr : e->Kontakt(); kontakt && kontakt->Belegt())
            kontakt->Belegungausleuchten(false);
    }
}

void clsGleisbild::Click(qint16 x, qint16 y, qint16 shift, qint16 button)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung)
        return;
    const qint16 modus = anwendung->Modus();
    const QString key = colElemente::Schluessel(x, y);
    QPointer<clsElemente> element = Elemente()->Item(key);
    const bool betrieb = Zwischen(modus, 11, 13);

    // A second cell of a multi-cell symbol first acts on the cell before it.
    if (element && ((modus == 3 && button == 2) || modus == 10 || betrieb)) {
        int dx = 0, dy = 0;
        if (clsGleisbild::ZweiteZelle(element->Typ(), dx, dy))
            Click(qint16(x + dx), qint16(y + dy), shift, button);
        if (!element)
            return;
    }

    clsWeichensteuerung* weichen = anwendung->Senden() ? anwendung->Senden()->Weichensteuerung() : nullptr;
    switch (modus) {
    case 1:
        if (anwendung->PaintMode() == 0) {
            Zeichnen(element, x, y);
        } else if (anwendung->PaintMode() == 1) {
            Loeschen(element, x, y);
        } else if (anwendung->PaintMode() == 2 && button == 1) {
            clsPastCopy* pastCopy = anwendung->PastCopy();
            if (pastCopy && pastCopy->MarkierungVorhanden()) {
                pastCopy->Markieren(false, 0, 0, 0, 0, nullptr);
            } else {
                m_beimMarkiern = true;
                m_markX = x;
                m_markY = y;
            }
        }
        break;
    case 2:
        if (!anwendung->EigenEdit())
            break;
        if (button == 1)
            anwendung->EigenEdit()->Eintragen(this, element);
        else if (button == 2 && element)
            anwendung->EigenEdit()->Secundaer(this, element);
        break;
    case 3:
        if (!anwendung->Makros())
            break;
        if (button == 1) {
            anwendung->Makros()->Schritt(this, element, false);
        } else if (button == 2 && element) {
            // A turnout a route holds stays; the status bar says why.
            if (Schaltbar(element->Typ()) && weichen) {
                if (const QString grund = clsWeichensteuerung::Haltegrund(element); !grund.isEmpty())
                    modVantrel::Statusmeldung(grund, [e = QPointer<clsElemente>(element), grund] {
                        return e && clsWeichensteuerung::Haltegrund(e) == grund;
                    });
                else
                    weichen->StellungAendern(element, 0, true);
            }
            if (element)
                anwendung->Makros()->Schritt(this, element, true);
        }
        break;
    case 4:
        if (button == 1 && anwendung->Fahrwege())
            anwendung->Fahrwege()->Eintragen(this, element);
        break;
    case 8:
        if (button == 1 && anwendung->Bahnhofsverwaltung())
            anwendung->Bahnhofsverwaltung()->BahnhofEintragen(this, element);
        break;
    case 10:
        if (button == 1 && element) {
            const int typ = element->Typ();
            // A turnout a route holds is turned only once the route is
            // released, its signals at stop; while a train is on the route
            // or may be running onto it, the route stays (the train is
            // stopped first, and the route released once it stands). No
            // lock is passed: a locked turnout may lie under a train.
            if (Schaltbar(typ) && weichen && anwendung->Fahrstrassen()
                && !clsWeichensteuerung::Haltegrund(element).isEmpty()) {
                const QString grund = anwendung->Fahrstrassen()->HaltendeAufloesen(element);
                if (!grund.isEmpty()) {
                    modVantrel::Statusmeldung(grund, [e = QPointer<clsElemente>(element)] {
                        return e && !clsWeichensteuerung::Haltegrund(e).isEmpty();
                    });
                    if (element)
                        Auffrischen();
                    break;
                }
            }
            if (element && (Schaltbar(typ) || Hauptsignal(typ) || Zwischen(typ, 136, 139)) && weichen)
                weichen->StellungAendern(element, 0, true);
            if (element)
                Auffrischen();
        }
        break;
    case 11:
    case 12:
    case 13:
        if (element)
            Betrieb(element, button);
        break;
    default:
        break;
    }
}

void clsGleisbild::Betrieb(clsElemente* element, qint16 button)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    QPointer<clsElemente> e = element;
    const int typ = e->Typ();
    if (Schaltbar(typ)) {
        clsWeicheninfo* weiche = e->Weicheninfo1();
        clsWeichensteuerung* weichen = anwendung->Senden() ? anwendung->Senden()->Weichensteuerung() : nullptr;
        // Locked by a route, in an overlap or held as flank protection: the
        // turnout stays. So it does while a train may be on it; the status
        // bar says why.
        if (weiche && weiche->Adresse() >= 1 && weichen) {
            const QString grund = Weichenhaltegrund(e);
            if (!grund.isEmpty())
                modVantrel::Statusmeldung(grund, [e, grund] { return e && Weichenhaltegrund(e) == grund; });
            else
                weichen->StellungAendern(e, 0, true);
        }
    } else if (Hauptsignal(typ)) {
        clsSignalinfo* signal = e->Signalinfo();
        clsFahrstrassen* engine = anwendung->Fahrstrassen();
        if (signal && signal->Adresse1() >= 1 && engine) {
            // The state at the click decides: a signal at stop asks for a
            // route, a cleared one releases the route it starts. The train
            // stays in its box: a train moves on to the next box only by a
            // contact or by the user's hand in the box dialog. A route with
            // a train on it is not released, and one whose train may be
            // moving onto it only once the train stands (the signal goes to
            // stop and the train is stopped at once). A refused request
            // says why in the status bar.
            if (signal->Stellung() == 0 && signal->FSKey().isEmpty()) {
                if (button == 1 || (button == 2 && signal->Signaltyp() >= 3)) {
                    const QString key = engine->Fahrstrasse(e, 0, button == 2 ? 1 : 0, 0, QString());
                    std::function<bool()> gilt;
                    const QString text = KlickErgebnis(engine, key, gilt);
                    modVantrel::Statusmeldung(text, std::move(gilt));
                }
            } else if (!signal->FSKey().isEmpty()) {
                std::function<bool()> gilt;
                if (const QString grund = engine->VonHandAufloesen(signal->FSKey(), &gilt); !grund.isEmpty())
                    modVantrel::Statusmeldung(grund, std::move(gilt));
            }
        }
    } else if (typ == 114 || typ == 124) {
        clsZugverwaltung* zuege = anwendung->Zugverwaltung();
        if (button == 2 && zuege) {
            zuege->ShowZugbox(this, e);
        } else if (button == 1 && zuege && e->ZugBox() && e->ZugBox()->Zug()) {
            if (clsZugsteuerung* steuerung = zuege->Zugsteuerung())
                steuerung->Zugeintragen(e->ZugBox()->Zug()->Key());
        }
    }
    Auffrischen();
}

QString clsGleisbild::KlickErgebnis(clsFahrstrassen* engine, const QString& key, std::function<bool()>& gilt)
{
    const QString text = engine->Antwort(key, &gilt);
    // After a refused click the user clicks again once the cause has gone
    // (the message shows it by going), unless the program has set the route
    // by then (the signal no longer shows stop).
    if (key.isEmpty() && gilt)
        return text + QStringLiteral(" Sobald das nicht mehr gilt, verschwindet diese Meldung; zeigt das Signal dann "
                                     "noch Halt, klicken Sie es noch einmal an.");
    return text;
}

void clsGleisbild::Zeichnen(clsElemente* element, qint16 x, qint16 y)
{
    Q_UNUSED(element)
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsSymbol* symbol = anwendung->Symbol();
    clsUndoFunktionen* undo = anwendung->UndoFunktionen();
    // Without a chosen symbol a click places nothing and leaves the cell as
    // it is.
    if (!symbol || !symbol->SymbolGewaehlt() || !undo)
        return;
    const qint16 nummer = symbol->SymbolNummer();
    // One step holds everything the symbol covers and overwrites: each
    // element under one of its cells goes whole into the step, with all
    // the cells of its own symbol.
    clsUndoStep* schritt = undo->UndoSteps()->Add(this);
    schritt->setx(x);
    schritt->sety(y);
    schritt->setEigenschaft(QStringLiteral("Zeichnen"));
    const auto abdeckung = colElemente::Abdeckung(nummer, x, y);
    for (const auto& [zelle, typ] : abdeckung)
        schritt->SymbolHerausnehmen(zelle.x(), zelle.y());
    QString key = colElemente::Schluessel(x, y);
    Elemente()->Add(key, nummer, x, y, this, QString());
    for (const auto& [zelle, typ] : abdeckung)
        schritt->Eingesetzt(Elemente()->Item(colElemente::Schluessel(zelle.x(), zelle.y())));
    undo->RedoClear();
    ZellenZeichnen(schritt->Zellen());
}

void clsGleisbild::Loeschen(clsElemente* element, qint16 x, qint16 y)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsUndoFunktionen* undo = anwendung->UndoFunktionen();
    if (!element || !undo)
        return;
    // The symbol goes whole into the step, every cell of it: out of the
    // grid its elements leave the registries and, a station, the station
    // list.
    clsUndoStep* schritt = undo->UndoSteps()->Add(this);
    schritt->setx(x);
    schritt->sety(y);
    schritt->setEigenschaft(QStringLiteral("Löschen"));
    schritt->SymbolHerausnehmen(x, y);
    undo->RedoClear();
    ZellenZeichnen(schritt->Zellen());
}

void clsGleisbild::ZellenZeichnen(const QList<QPoint>& zellen)
{
    for (const QPoint& zelle : zellen)
        Ausdehnen(zelle.x(), zelle.y());
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsSymbol* symbol = anwendung ? anwendung->Symbol() : nullptr;
    clsGleisbildAnzeige* fenster = FormVorhanden();
    clsZeichenflaeche* bild = fenster && symbol ? fenster->picGleise() : nullptr;
    if (!bild)
        return;
    // The empty cells first, then the elements in the grid's order, as the
    // whole diagram is drawn: a symbol whose text reaches into the next
    // cell looks the same either way.
    QList<clsElemente*> elemente;
    for (const QPoint& zelle : zellen) {
        if (clsElemente* element = Elemente()->Item(colElemente::Schluessel(zelle.x(), zelle.y())))
            elemente << element;
        else
            symbol->SymbolZeichnen(bild, qint16(zelle.x()), qint16(zelle.y()), 999, nullptr, false);
    }
    if (elemente.size() > 1) {
        // A few are looked up, many ranked in one walk of the grid.
        QHash<const clsElemente*, int> rang;
        if (elemente.size() <= 16) {
            for (const clsElemente* e : std::as_const(elemente))
                rang.insert(e, Elemente()->Position(e));
        } else {
            int i = 0;
            for (const clsElemente* e : *Elemente())
                rang.insert(e, i++);
        }
        std::sort(elemente.begin(), elemente.end(),
                  [&rang](const clsElemente* a, const clsElemente* b) { return rang.value(a) < rang.value(b); });
    }
    for (clsElemente* element : std::as_const(elemente))
        symbol->SymbolZeichnen(bild, element->x(), element->y(), element->Typ(), element, false);
    // The boxes' train numbers over the symbols.
    for (clsElemente* element : std::as_const(elemente)) {
        if (clsZugbox* box = element->ZugBox(); box && box->Zug())
            box->ZugnummerEintragen(false);
    }
    if (m_key != QStringLiteral("System"))
        bild->Refresh();
}

void clsGleisbild::Ausdehnen(int x, int y)
{
    if (m_key == QStringLiteral("System") || x < 0 || y < 0)
        return;
    clsGleisbildAnzeige* fenster = FormVorhanden();
    clsZeichenflaeche* bild = fenster ? fenster->picGleise() : nullptr;
    if (!bild)
        return;
    const int zelle = Zellgroesse();
    const int breite = (x + 1) * zelle, hoehe = (y + 1) * zelle;
    if (breite <= bild->Breite() && hoehe <= bild->Hoehe())
        return;
    fenster->BildAnpassen(QSize(qMax(breite, bild->Breite()), qMax(hoehe, bild->Hoehe())));
    // The new part gets the grid dots, as when the window grows.
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (anwendung && anwendung->Settings() && anwendung->Settings()->Raster() && anwendung->Symbol())
        anwendung->Symbol()->Rastern(bild, true);
}

void clsGleisbild::Auffrischen()
{
    if (clsGleisbildAnzeige* fenster = FormVorhanden())
        if (clsZeichenflaeche* bild = fenster->picGleise())
            bild->Refresh();
}

void clsGleisbild::MausStart(qint16 x, qint16 y)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsPastCopy* pastCopy = anwendung ? anwendung->PastCopy() : nullptr;
    if (pastCopy && pastCopy->MarkierungVorhanden()) {
        pastCopy->Markieren(false, 0, 0, 0, 0, nullptr);
        return;
    }
    m_beimMarkiern = true;
    m_markX = x;
    m_markY = y;
}

void clsGleisbild::MausInBewegung(qint16 x, qint16 y)
{
    if (m_beimMarkiern) {
        if (clsGleisbildAnzeige* fenster = FormVorhanden()) {
            const int zelle = Zellgroesse();
            const QRect alt = fenster->MarkeRechteck();
            const int breite = (x + 1 - m_markX) * zelle;
            const int hoehe = (y + 1 - m_markY) * zelle;
            // Left of or above the start cell the frame keeps its extent in
            // that direction.
            fenster->setMarkeRechteck(QRect(m_markX * zelle, m_markY * zelle, breite >= 0 ? breite : alt.width(),
                                            hoehe >= 0 ? hoehe : alt.height()));
            fenster->MarkeSichtbar(true);
        }
    }
    if (clsHauptfenster* haupt = modVantrel::Hauptfenster())
        haupt->Statustext(QStringLiteral("XYPos"), QStringLiteral("x %1, y %2").arg(x).arg(y));
}

void clsGleisbild::MausIstFertig(qint16 x, qint16 y)
{
    if (clsGleisbildAnzeige* fenster = FormVorhanden())
        fenster->MarkeSichtbar(false);
    m_beimMarkiern = false;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (anwendung && anwendung->PastCopy())
        anwendung->PastCopy()->Markieren(true, m_markX, m_markY, x, y, this);
    m_markX = 0;
    m_markY = 0;
}

void clsGleisbild::RahmenUmschalten(const QRect& zellen)
{
    const int vorhanden = m_rahmen.indexOf(zellen);
    if (vorhanden >= 0)
        m_rahmen.removeAt(vorhanden);
    else
        m_rahmen.append(zellen);
    const int zelle = Zellgroesse();
    RahmenNeuzeichnen(QRect(zellen.x() * zelle, zellen.y() * zelle, zellen.width() * zelle, zellen.height() * zelle));
}

void clsGleisbild::RahmenUmschaltenPixel(const QRect& pixel)
{
    const int vorhanden = m_rahmenPixel.indexOf(pixel);
    if (vorhanden >= 0)
        m_rahmenPixel.removeAt(vorhanden);
    else
        m_rahmenPixel.append(pixel);
    RahmenNeuzeichnen(pixel);
}

void clsGleisbild::RahmenNeuzeichnen(const QRect& pixel)
{
    clsGleisbildAnzeige* fenster = FormVorhanden();
    if (clsZeichenflaeche* bild = fenster ? fenster->picGleise() : nullptr) {
        bild->Aendern(pixel);
        bild->Refresh();
    }
}

QList<QRect> clsGleisbild::InvertierteRahmenPixel() const
{
    const int zelle = Zellgroesse();
    QList<QRect> pixel;
    for (const QRect& r : m_rahmen)
        pixel << QRect(r.x() * zelle, r.y() * zelle, r.width() * zelle, r.height() * zelle);
    return pixel + m_rahmenPixel;
}
