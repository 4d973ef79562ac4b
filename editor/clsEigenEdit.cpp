#include "editor/clsEigenEdit.h"

#include "app/clsHauptfenster.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modBereich.h"
#include "app/modVantrel.h"
#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsTextfeld.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "editor/clsEigenAnzeige.h"
#include "editor/clsEigenBox.h"
#include "editor/colEigenGruppen.h"
#include "editor/colEigenZellen.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBahnhof.h"

namespace {

using modBereich::Zwischen;

clsEigenEdit::AnzeigeFabrik& Eigenfabrik()
{
    static clsEigenEdit::AnzeigeFabrik fabrik;
    return fabrik;
}

// The kind of a symbol as the "Typ" cell names it, and its help topic.
QString EigenArt(int typ, int& thema)
{
    struct Art
    {
        int von;
        int bis;
        const char* text;
        int thema;
    };
    static const Art arten[] = {
        {0, 3, "3-Weg-Weiche", 3220},
        {4, 11, "Weiche", 3210},
        {12, 15, "Y-Weiche", 3210},
        {16, 16, "Doppel Kreuzweiche", 3210},
        {18, 20, "Doppel Kreuzweiche", 3210},
        {24, 24, "Gerades Gleis", 3250},
        {26, 26, "Gerades Gleis", 3250},
        {25, 25, "Niveau Kruezung", 3200},
        {27, 27, "Niveau Kruezung", 3200},
        {105, 106, "Niveau Kruezung", 3200},
        {116, 116, "Niveau Kruezung", 3200},
        {120, 120, "Niveau Kruezung", 3200},
        {28, 31, "Gleis", 3250},
        {100, 101, "Gleis", 3200},
        {32, 35, "Prellbock", 3200},
        {36, 39, "Ebenenverknüpfen", 3260},
        {114, 114, "Zugnummernbox", 3240},
        {124, 124, "Zugnummernbox", 3240},
        {104, 104, "Kreuzung", 3200},
        {112, 112, "Kreuzung", 3200},
        {128, 131, "Signal", 3230},
        {132, 135, "Rangierende", 3280},
        {136, 139, "Vorsignal", 0},
        {115, 115, "Geschwindigkeitszeichen", 0},
        {119, 119, "Geschwindigkeitszeichen", 0},
        {123, 123, "Geschwindigkeitszeichen", 0},
        {127, 127, "Geschwindigkeitszeichen", 0},
        {328, 328, "Textfeld", 0},
        {330, 330, "Blockstelle", 0},
        {332, 332, "Bahnhof", 0},
    };
    for (const Art& art : arten) {
        if (Zwischen(typ, art.von, art.bis)) {
            thema = art.thema;
            return QString::fromUtf8(art.text);
        }
    }
    thema = 0;
    return QString();
}

// A companion cell of a multi-cell symbol, and the way to the cell that
// stands before it: the diagram's second cells, and the second cell of a
// text field, a block post or a station.
bool EigenBegleitzelle(int typ, int& dx, int& dy)
{
    if (clsGleisbild::ZweiteZelle(typ, dx, dy))
        return true;
    if (typ != 329 && typ != 333 && typ != 334)
        return false;
    dx = -1;
    dy = 0;
    return true;
}

bool EigenVerknuepfung(const clsElemente* element)
{
    return element && Zwischen(element->Typ(), 36, 39);
}

clsSettings* EigenEinstellungen()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung ? anwendung->Settings() : nullptr;
}

// A cell shown as text that the user cannot change.
void EigenNurLesen(clsEigenZelle* zelle)
{
    if (zelle) {
        zelle->setStyle(0);
        zelle->setEnabled(false);
    }
}

void EigenTextstil(clsEigenZelle* zelle)
{
    if (zelle)
        zelle->setStyle(0);
}

void EigenEintraege(clsEigenZelle* zelle, std::initializer_list<std::pair<const char*, qint32>> eintraege)
{
    if (!zelle)
        return;
    for (const auto& [text, daten] : eintraege)
        zelle->ListitemAdd(QString::fromUtf8(text), daten);
}

}

clsEigenEdit::clsEigenEdit(QObject* parent) : QObject(parent), m_box(std::make_unique<clsEigenBox>())
{
    connect(m_box.get(), &clsEigenBox::Change, this, &clsEigenEdit::Aenderungen);
}

clsEigenEdit::~clsEigenEdit()
{
    if (m_markeGezeigt)
        RahmenZeichnen();
    if (clsEigenAnzeige* f = Form()) {
        m_form = nullptr;
        m_formObjekt = nullptr;
        f->Entladen();
    }
}

void clsEigenEdit::setAnzeigeFabrik(AnzeigeFabrik fabrik)
{
    Eigenfabrik() = std::move(fabrik);
}

clsEigenAnzeige* clsEigenEdit::Form() const
{
    return m_formObjekt ? m_form : nullptr;
}

clsGleisbild* clsEigenEdit::Gleisbild() const
{
    return m_gleisbild.data();
}

clsElemente* clsEigenEdit::Element() const
{
    return m_element.data();
}

// --- the window -------------------------------------------------------------

void clsEigenEdit::ShowForm(bool wert)
{
    if (wert) {
        Entladen();
        return;
    }
    m_sichtbar = true;
    if (!Form() && Eigenfabrik()) {
        m_form = Eigenfabrik()(this);
        m_formObjekt = dynamic_cast<QObject*>(m_form);
    }
    // The window starts with an empty grid and no element.
    if (m_markeGezeigt)
        RahmenZeichnen();
    m_element = nullptr;
    m_gleisbild = nullptr;
    m_box->Clear();
    m_hilfethema = 0;
    m_box->setHelpContextID(0);
    const clsSettings* einstellungen = EigenEinstellungen();
    if (clsEigenAnzeige* f = Form())
        f->Zeigen(einstellungen ? einstellungen->PropEditX() : 1000, einstellungen ? einstellungen->PropEditY() : 1000);
    clsHauptfenster* haupt = modVantrel::Hauptfenster();
    if (clsGleisbild* gleisbild = haupt ? haupt->AktivesGleisbild() : nullptr) {
        GleisbildZellen(gleisbild);
        m_gleisbild = gleisbild;
    }
    m_box->Refresh();
}

void clsEigenEdit::HideForm()
{
    if (clsEigenAnzeige* f = Form()) {
        float links = 0, oben = 0;
        f->Verbergen(links, oben);
        PlatzMerken(links, oben);
    }
    Entladen();
}

void clsEigenEdit::FormGeschlossen(float links, float oben)
{
    PlatzMerken(links, oben);
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (anwendung && anwendung->Modus() == 2 && anwendung->EigenEdit() == this) {
        anwendung->setModus(0);
        return;
    }
    Entladen();
}

void clsEigenEdit::Entladen()
{
    if (m_markeGezeigt)
        RahmenZeichnen();
    m_element = nullptr;
    m_sichtbar = false;
}

void clsEigenEdit::PlatzMerken(float links, float oben)
{
    if (clsSettings* einstellungen = EigenEinstellungen()) {
        einstellungen->setPropEditX(links);
        einstellungen->setPropEditY(oben);
    }
}

// --- selecting ------------------------------------------------------------------

void clsEigenEdit::Eintragen(clsGleisbild* gleisbild, clsElemente* element)
{
    if (!gleisbild && element)
        gleisbild = element->ParentGBild();
    // A companion cell stands for the cell before it, until the main cell.
    int dx = 0, dy = 0;
    while (element && gleisbild && EigenBegleitzelle(element->Typ(), dx, dy))
        element = gleisbild->Elemente()->Item(colElemente::Schluessel(element->x() + dx, element->y() + dy));

    if (m_markeGezeigt)
        RahmenZeichnen();
    if (element)
        ElementZellen(element);
    else
        GleisbildZellen(gleisbild);
    m_gleisbild = gleisbild;
    m_element = element;
    if (element)
        RahmenZeichnen();
}

void clsEigenEdit::Secundaer(clsGleisbild* gleisbild, clsElemente* element)
{
    clsElemente* bearbeitet = m_element;
    if (!EigenVerknuepfung(element) || !EigenVerknuepfung(bearbeitet))
        return;
    if (clsVerkuepfen* link = bearbeitet->Verkuepfen()) {
        if (gleisbild)
            link->setGegenID(gleisbild->IDNummer());
        link->setx(element->x());
        link->sety(element->y());
    }
    if (clsVerkuepfen* link = element->Verkuepfen()) {
        link->setx(bearbeitet->x());
        link->sety(bearbeitet->y());
        if (m_gleisbild)
            link->setGegenID(m_gleisbild->IDNummer());
    }
    colEigenZellen* zellen = m_box->Cells();
    if (clsEigenZelle* zelle = zellen->Item(QStringLiteral("GegenGBild")); zelle && gleisbild)
        zelle->setValue(gleisbild->Caption());
    if (clsEigenZelle* zelle = zellen->Item(QStringLiteral("GegenX")))
        zelle->setValue(element->x());
    if (clsEigenZelle* zelle = zellen->Item(QStringLiteral("GegenY")))
        zelle->setValue(element->y());
}

void clsEigenEdit::Aenderungen(const QString& key, const QVariant& wert)
{
    // Writing a changed cell into its record is the apply step's; until it
    // exists a change stays in the grid.
}

// --- the cells ------------------------------------------------------------------

void clsEigenEdit::GleisbildZellen(clsGleisbild* gleisbild)
{
    m_box->Clear();
    if (gleisbild) {
        colEigenZellen* zellen = m_box->Cells();
        m_box->Groups()->Add(QStringLiteral("Stammdaten"), QString());
        EigenNurLesen(zellen->Add(0, QString(), QStringLiteral("Typ"), QStringLiteral("Gleisbild")));
        EigenNurLesen(zellen->Add(0, QString(), QStringLiteral("Key"), gleisbild->IDNummer()));
        EigenNurLesen(zellen->Add(0, QString(), QStringLiteral("Elemente"), gleisbild->Elemente()->Count()));
        m_box->Groups()->Add(QStringLiteral("Eigenschaften"), QString());
        zellen->Add(0, QStringLiteral("FormCaption"), QStringLiteral("Namen"), gleisbild->Caption());
    }
    m_box->Refresh();
}

void clsEigenEdit::ElementZellen(clsElemente* element)
{
    const int typ = element->Typ();
    int thema = 0;
    const QString art = EigenArt(typ, thema);
    m_hilfethema = thema;
    m_box->setHelpContextID(thema);

    m_box->Clear();
    colEigenZellen* zellen = m_box->Cells();
    colEigenGruppen* gruppen = m_box->Groups();
    const QString stamm = QStringLiteral("Stammdaten");
    gruppen->Add(stamm, QString());
    EigenNurLesen(zellen->Add(0, QString(), QStringLiteral("Typ"), art, clsEigenZelle::Eingabe, stamm));
    EigenNurLesen(zellen->Add(0, QString(), QStringLiteral("X-Pos"), element->x(), clsEigenZelle::Eingabe, stamm));
    EigenNurLesen(zellen->Add(0, QString(), QStringLiteral("Y-Pos"), element->y(), clsEigenZelle::Eingabe, stamm));
    m_box->Refresh();

    const auto zelle = [zellen](const char* key, const char* caption, const QVariant& wert,
                                int vorlage = clsEigenZelle::Eingabe) {
        return zellen->Add(0, QString::fromUtf8(key), QString::fromUtf8(caption), wert, vorlage);
    };
    const auto gruppe = [gruppen](const char* key) { gruppen->Add(QString::fromUtf8(key), QString()); };
    const auto fokus = [zellen] {
        if (clsEigenZelle* adresse = zellen->Item(QStringLiteral("Adresse")))
            adresse->SetFocus();
    };
    constexpr int Liste = clsEigenZelle::Liste;
    constexpr int JaNein = clsEigenZelle::JaNein;
    constexpr int Farbe = clsEigenZelle::Farbe;

    if (typ == 330) {
        gruppe("Blockstelle");
    } else if (typ == 332) {
        gruppe("Bahnhof");
        if (clsBahnhof* bahnhof = element->Bahnhof()) {
            EigenTextstil(zelle("BfName", "Bahnhofsname", bahnhof->Bezeichnung()));
            // The station editor takes short names of up to 4 characters.
            if (clsEigenZelle* kuerzel = zelle("BfKürzel", "Bahnhofkürzel", bahnhof->Kuerzel())) {
                kuerzel->setStyle(0);
                kuerzel->setMaxLength(4);
            }
            EigenTextstil(zelle("BfLänge", "Symbolbreite", bahnhof->Laenge()));
        }
    } else if (Zwischen(typ, 0, 3)) {
        gruppe("Weichendaten");
        clsWeicheninfo* antrieb1 = element->Weicheninfo1();
        clsWeicheninfo* antrieb2 = element->Weicheninfo2();
        if (antrieb1 && antrieb2) {
            const qint16 stellung = antrieb1->Stellung() ? 1 : antrieb2->Stellung() ? 2 : 0;
            EigenEintraege(zelle("Stellung", "Stellung", stellung, Liste), {{"gerade", 0}, {"links", 1}, {"rechts", 2}});
        }
        if (antrieb1) {
            EigenTextstil(zelle("Adresse", "Adresse1", antrieb1->Adresse()));
            zelle("Tausche", "Tausche1", antrieb1->Tausche(), JaNein);
            EigenTextstil(zelle("Schaltdauer", "Schaltdauer", antrieb1->Schaltdauer()));
        }
        if (antrieb2) {
            EigenTextstil(zelle("Adresse2", "Adresse2", antrieb2->Adresse()));
            zelle("Tausche2", "Tausche2", antrieb2->Tausche(), JaNein);
            zelle("Schaltdauer2", "Schaltdauer2", antrieb2->Schaltdauer());
        }
        StellinterfaceZelle(element);
        EigenTextstil(zellen->Item(QStringLiteral("Schaltdauer2")));
        fokus();
    } else if (Zwischen(typ, 4, 16) || Zwischen(typ, 18, 20)) {
        gruppe("Weichendaten");
        if (clsWeicheninfo* antrieb = element->Weicheninfo1()) {
            EigenEintraege(zelle("Stellung", "Stellung", antrieb->Stellung(), Liste), {{"gerade", 0}, {"abzweigen", -1}});
            EigenTextstil(zelle("Adresse", "Adresse", antrieb->Adresse()));
            zelle("Tausche", "Tausche", antrieb->Tausche(), JaNein);
            zelle("Schaltdauer", "Schaltdauer", antrieb->Schaltdauer());
            StellinterfaceZelle(element);
            EigenTextstil(zellen->Item(QStringLiteral("Schaltdauer")));
            // A double slip has no number of its own.
            if (typ < 16)
                zelle("Namen", "Weichennummer", antrieb->Namen());
            EigenEintraege(zelle("SollStellung", "Sollstellung", antrieb->NachAufloesenStellung(), Liste),
                           {{"undeffiniert", -1}, {"gerade", 0}, {"abzweigen", 1}});
            fokus();
        }
    } else if (Zwischen(typ, 36, 39)) {
        gruppe("Verknüpfungsdaten");
        if (clsVerkuepfen* link = element->Verkuepfen()) {
            // The link is shown as it is stored: one that leads to a diagram
            // not loaded now keeps its target.
            QString gegen = QStringLiteral("[keines]");
            clsKelmEdit* anwendung = modVantrel::Anwendung();
            if (link->GegenID() >= 1 && anwendung) {
                if (clsGleisbild* ziel = anwendung->Gleisbilder()->Item(QStringLiteral("GB%1").arg(link->GegenID())))
                    gegen = ziel->Caption();
            }
            EigenNurLesen(zelle("GegenGBild", "GegenDatei", gegen));
            EigenNurLesen(zelle("GegenX", "Gegen X", link->x()));
            EigenNurLesen(zelle("GegenY", "Gegen Y", link->y()));
            EigenEintraege(zelle("VKRichtung", "Richtung", link->Richtung(), Liste),
                           {{"beide", 0}, {"hinein", 1}, {"heraus", 2}});
        }
    } else if (typ == 24 || typ == 26 || Zwischen(typ, 28, 31)) {
        gruppe("Zusatzangaben");
        zelle("ÜGrenze", "Überwachungsgrenze", element->UeGrenze(), JaNein);
        zelle("MitRückmelder", "Rückmeldekontakt", element->MitKontakt(), JaNein);
        if (element->Kontakt())
            KontaktZellen(true, element);
    } else if (typ == 114 || typ == 124) {
        KontaktZellen(true, element);
        if (clsZugbox* box = element->ZugBox()) {
            zelle("GleisLänge", "GleisLänge", box->Gleislaenge());
            zelle("GleisName", "GleisName", box->Namen());
            clsBahnhof* bahnhof = box->Bahnhof();
            Bahnhoefe* einfahrt = box->EinfahrgleisVon();
            Bahnhoefe* ausfahrt = box->AusfahrgleisVon();
            if (bahnhof || einfahrt->Count() >= 1 || ausfahrt->Count() >= 1) {
                gruppe("Bahnhofsdaten (nur lesen)");
                if (bahnhof)
                    EigenNurLesen(zellen->Add(0, QString(), QStringLiteral("Bahnhofsgleis von"), bahnhof->Bezeichnung()));
                const auto liste = [zellen](const QString& caption, Bahnhoefe* bahnhoefe) {
                    if (bahnhoefe->Count() < 1)
                        return;
                    clsEigenZelle* z = zellen->Add(0, QString(), caption, 0, clsEigenZelle::Liste);
                    qint32 nummer = 0;
                    for (clsBahnhof* b : *bahnhoefe) {
                        if (b)
                            z->ListitemAdd(b->Bezeichnung(), nummer++);
                    }
                    z->setEnabled(false);
                };
                liste(QStringLiteral("Einfahrgleis von"), einfahrt);
                liste(QStringLiteral("Ausfahrgleis von"), ausfahrt);
            }
        }
    } else if (typ == 115 || typ == 119 || typ == 123 || typ == 127) {
        gruppe("Zeichendaten");
        KontaktZellen(true, element);
    } else if (Zwischen(typ, 128, 131) || Zwischen(typ, 136, 139)) {
        const bool vorsignal = typ >= 136;
        gruppe("Singnaldaten");
        if (clsSignalinfo* signal = element->Signalinfo()) {
            if (clsEigenZelle* z = zelle("Signaltyp", "Signaltyp", signal->Signaltyp(), Liste)) {
                if (vorsignal)
                    EigenEintraege(z, {{"Blocksignal VR0/VR1", 0}, {"Blocksignal VR0/VR2", 1},
                                       {"Einfahrsignal VR0/VR1/VR2", 2}});
                else
                    EigenEintraege(z, {{"Blocksignal HP0/HP1", 0}, {"Blocksignal HP0/HP2", 1},
                                       {"Einfahrsignal HP0/HP1/HP2", 2}, {"Ausfahrsignal HP00/SH1", 3},
                                       {"Sperrsignal Sh0/Sh1", 4}});
                z->setListIndex(signal->Signaltyp() + 1);
                z->setStyle(1);
            }
            if (clsEigenZelle* z = zelle("Signalart", "Signalart", signal->SignalArt(), Liste)) {
                EigenEintraege(z, {{"Lichtsignal", 0}, {"Flügelsignal", 1}});
                z->setListIndex(signal->SignalArt() + 1);
                z->setStyle(1);
            }
            if (vorsignal)
                EigenEintraege(zelle("Stellung", "Stellung", signal->Stellung(), Liste),
                               {{"Halt erwarten (VR0)", 0}, {"Fahr erwarten (VR1)", 1}});
            else
                EigenEintraege(zelle("Stellung", "Stellung", signal->Stellung(), Liste),
                               {{"Halt (HP0)", 0}, {"Fahr (HP1)", 1}});
            EigenTextstil(zelle("Adresse", "Adresse1", signal->Adresse1()));
            EigenTextstil(zelle("Adresse2", "Adresse2", signal->Adresse2()));
            zelle("Tausche", "Tausche1", signal->Tausche1(), JaNein);
            zelle("Tausche2", "Tausche2", signal->Tausche2(), JaNein);
            StellinterfaceZelle(element);
            if (!vorsignal)
                zelle("Namen", "Signalnummer", signal->Namen());
            EigenTextstil(zelle("Schaltdauer", "Schaltdauer", signal->Schaltdauer()));
            zelle("HV", "H/V-Kombination", signal->HVKombination(), JaNein);
            if (!vorsignal) {
                zelle("Gegensperre", "Gegenrichtungssperre", signal->GgenRiSperre(), JaNein);
                EigenTextstil(zelle("DWeg", "D-Weg Länge", signal->DWeg()));
            }
            fokus();
        }
        KontaktZellen(true, element);
    } else if (typ == 328) {
        gruppe("Textangaben");
        if (clsTextfeld* text = element->Textfeld()) {
            zelle("Text", "Text", text->Caption());
            zelle("TextRahmen", "Rahmen", text->Rahmen(), JaNein);
            zelle("TextFarbe", "Farbe", text->Textfarbe(), Farbe);
            zelle("HintergrundFarbe", "Hintergrund", text->Hintergrundfarbe(), Farbe);
        }
    }
    m_box->Refresh();
}

void clsEigenEdit::KontaktZellen(bool zeigen, clsElemente* element)
{
    // The contact and train-box cells come with the apply step.
}

void clsEigenEdit::StellinterfaceZelle(clsElemente* element)
{
    // The device cell comes with the apply step; with one device there is
    // none anyway.
}

// --- the selection mark ---------------------------------------------------------

void clsEigenEdit::RahmenZeichnen()
{
    // A mark on the picture comes off exactly as it was put on, also when
    // the cell size or the symbol's width has changed since.
    if (m_markeGezeigt) {
        m_markeGezeigt = false;
        if (m_markeGleisbild)
            m_markeGleisbild->RahmenUmschaltenPixel(m_marke);
        m_markeGleisbild = nullptr;
        m_marke = QRect();
        return;
    }
    clsElemente* element = m_element;
    clsGleisbild* gleisbild = m_gleisbild;
    if (!element || !gleisbild)
        return;
    const int c = modVantrel::RasterX > 0 ? modVantrel::RasterX : 21;
    const int x1 = element->x() * c;
    const int y1 = element->y() * c;
    // One cell's mark is 21 pixels square at every cell size.
    int x2 = x1 + 20;
    int y2 = y1 + 20;
    switch (element->Typ()) {
    case 16:
    case 20:
    case 112:
    case 116:
    case 120:
        x2 = x1 + 2 * c - 1;
        break;
    case 124:
        x2 = x1 + 3 * c - 1;
        break;
    case 18:
    case 19:
    case 104:
    case 105:
    case 106:
        y2 = y1 + 2 * c - 1;
        break;
    case 114:
        y2 = y1 + 3 * c - 1;
        break;
    case 332:
        if (const clsBahnhof* bahnhof = element->Bahnhof())
            x2 = x1 + bahnhof->Laenge() * c - 1;
        break;
    default:
        break;
    }
    m_marke = QRect(QPoint(x1, y1), QPoint(x2, y2));
    m_markeGleisbild = gleisbild;
    m_markeGezeigt = true;
    gleisbild->RahmenUmschaltenPixel(m_marke);
}
