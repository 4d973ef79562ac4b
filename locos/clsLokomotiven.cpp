#include "locos/clsLokomotiven.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsDialoge.h"
#include "app/clsHauptfenster.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/clsZeichensatz.h"
#include "app/modVantrel.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "locos/clsDecoderVerwaltung.h"
#include "locos/clsFahrpult.h"
#include "locos/clsLokEditorAnzeige.h"
#include "locos/clsLokVWAnzeige.h"
#include "locos/clsLoksteuerung.h"
#include "locos/colDecodertypen.h"
#include "locos/colFahrpulte.h"
#include "locos/colFunktionTypen.h"
#include "locos/colLokUmschalVZen.h"
#include "locos/colLokVerzoe.h"
#include "locos/colLoks.h"
#include "trains/clsZugverwaltung.h"

#include <algorithm>
#include <cmath>

namespace {
clsLokomotiven::LokVWFabrik& LokVWfabrik()
{
    static clsLokomotiven::LokVWFabrik fabrik;
    return fabrik;
}

clsLokomotiven::EditorFabrik& LokEditorfabrik()
{
    static clsLokomotiven::EditorFabrik fabrik;
    return fabrik;
}

clsSettings* LokEinstellungen()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung ? anwendung->Settings() : nullptr;
}

// The editor's box of function key n (1 .. 4).
QString LokFunktionsfeld(int n)
{
    return QStringLiteral("cmbF") + QString::number(n);
}

// A message of the editor's entry checks: only OK, no symbol, no title of
// its own.
void LokEingabeMelden(const QString& text)
{
    clsDialoge::Dienst().Meldung(text, clsDialoge::NurOk, clsDialoge::KeinSymbol, QString());
}
}

clsLokomotiven::clsLokomotiven(QObject* parent)
    : QObject(parent),
      m_datei({QStringLiteral("Kelm-Lokomotiven *.rlx|*.rlx"), QStringLiteral("rlx"), QStringLiteral("Lokdatei")}),
      m_decoder(std::make_unique<clsDecoderVerwaltung>())
{
    FunktionTypenAnlegen();
}

clsLokomotiven::~clsLokomotiven()
{
    // The throttles close before the locomotives they drive go.
    m_fahrpulte.reset();
    if (clsLokEditorAnzeige* editor = LokEditor()) {
        m_editor = nullptr;
        m_editorObjekt = nullptr;
        editor->Entladen();
    }
    if (clsLokVWAnzeige* liste = LokVW()) {
        m_lokVW = nullptr;
        m_lokVWObjekt = nullptr;
        liste->Entladen();
    }
    m_umschaltungen.reset();
    m_decoder.reset();
    m_funktionTypen.reset();
    m_lokVerzoe.reset();
    m_loks.reset();
}

colLoks* clsLokomotiven::Loks()
{
    if (!m_loks)
        m_loks = std::make_unique<colLoks>();
    return m_loks.get();
}

void clsLokomotiven::setLoks(std::unique_ptr<colLoks> loks)
{
    m_loks = std::move(loks);
}

void clsLokomotiven::setDecoderVerwaltung(std::unique_ptr<clsDecoderVerwaltung> verwaltung)
{
    if (verwaltung)
        m_decoder = std::move(verwaltung);
}

colFunktionTypen* clsLokomotiven::FunktionTypen()
{
    if (!m_funktionTypen)
        m_funktionTypen = std::make_unique<colFunktionTypen>();
    return m_funktionTypen.get();
}

void clsLokomotiven::setFunktionTypen(std::unique_ptr<colFunktionTypen> typen)
{
    m_funktionTypen = std::move(typen);
}

void clsLokomotiven::FunktionTypenAnlegen()
{
    struct Typ
    {
        qint16 nummer;
        const char* caption;
    };
    // The order is that of the editor's choice lists.
    static const Typ typen[] = {
        {0, ""},
        {-100, "Innenbeleuchtung"},
        {-110, "Fernscheinwerfer vorn"},
        {-120, "Fernscheinwerfer hinten"},
        {-130, "Signalhorn"},
        {-900, "Rangiergang"},
        {-150, "Rauchgenerator"},
        {-160, "Telex-Kupplung"},
        {-180, "Lichtwechsel hell/rot"},
        {-190, "Fahrwerksbeleuchtung"},
        {-200, "Glocke"},
        {-210, "Pfeife"},
        {-220, "Schlusslicht"},
        {-221, "Schlusslicht vorn"},
        {-222, "Schlusslicht hinten"},
        {-230, "Motorgeräusch"},
        {-240, "Dampfgeräusch"},
    };
    for (const Typ& t : typen)
        FunktionTypen()->Add(QStringLiteral("F") + QString::number(t.nummer), QString::fromUtf8(t.caption), t.nummer);
}

colLokVerzoe* clsLokomotiven::LokVerzoe()
{
    if (!m_lokVerzoe)
        m_lokVerzoe = std::make_unique<colLokVerzoe>();
    return m_lokVerzoe.get();
}

void clsLokomotiven::setLokVerzoe(std::unique_ptr<colLokVerzoe> verzoe)
{
    m_lokVerzoe = std::move(verzoe);
}

void clsLokomotiven::RampeVerlassen(const clsLok* lok)
{
    if (m_lokVerzoe)
        m_lokVerzoe->Remove(lok);
}

colLokUmschalVZen* clsLokomotiven::LokUmschalVZen()
{
    if (!m_umschaltungen)
        m_umschaltungen = std::make_unique<colLokUmschalVZen>();
    return m_umschaltungen.get();
}

void clsLokomotiven::setLokUmschalVZen(std::unique_ptr<colLokUmschalVZen> umschaltungen)
{
    m_umschaltungen = std::move(umschaltungen);
}

bool clsLokomotiven::Laden(const QString& pfad)
{
    clsDateiLeser datei;
    if (!m_datei.Oeffnen(datei, pfad))
        return false;
    const qint32 anzahl = m_datei.Kopf(datei);
    for (qint32 i = 0; i < anzahl; ++i) {
        const int zeile = datei.Zeile();
        bool ganz = true;
        QString korrigiert;
        const clsLok* lok = Loks()->Add(colLoks::Laden, &datei, &ganz, &korrigiert);
        if (!lok) {
            if (!ganz) {
                m_datei.Abgebrochen(datei);
                break;
            }
            m_datei.Verworfen(zeile, QStringLiteral("Eine Lok mit diesem Schlüssel ist schon vorhanden; sie wird "
                                                    "nicht übernommen."));
        } else if (!korrigiert.isEmpty()) {
            // Saving would write the corrected values: the file is kept as
            // one not read whole.
            const QString name = lok->Loknummer().isEmpty()
                                     ? lok->Key()
                                     : QStringLiteral("\"%1\" (%2)").arg(lok->Loknummer(), lok->Key());
            m_datei.Verworfen(zeile, QStringLiteral("Lok %1: %2.").arg(name, korrigiert));
        }
    }
    LokVWFuellen();
    const bool ganz = m_datei.LadenBeenden(datei);
    if (Loks()->Count() > 0)
        modVantrel::ProjektKnoten(QStringLiteral("Zusätze"), Datei(), QStringLiteral("Lokverwaltung"), false);
    return ganz;
}

bool clsLokomotiven::Speichern(const QString& pfad, bool speichernUnter)
{
    const QString ziel = m_datei.SpeicherPfad(pfad, speichernUnter);
    return m_datei.Schreiben(ziel, [this](clsDateiSchreiber& datei) { Inhalt(datei); });
}

void clsLokomotiven::Inhalt(clsDateiSchreiber& datei)
{
    datei.Schreiben(QStringLiteral("Version 1.0"), qint32(Loks()->Count()));
    for (const clsLok* lok : *Loks())
        lok->Speichern(datei);
}

void clsLokomotiven::Leeren()
{
    // Removed one by one: each locomotive leaves the address registry and
    // the ramps as it goes, so none is left registered and no ramp or
    // scheduled change reaches one.
    const int anzahl = Loks()->Count();
    for (int i = 0; i < anzahl; ++i)
        Loks()->Remove(1);
    m_datei.Vergessen();
    LokVWFuellen();
}

clsLok* clsLokomotiven::NeueLok()
{
    const qint32 nummer = modVantrel::ZeitNummerFrei(
        [this](qint32 n) { return Loks()->Exists(QStringLiteral("L") + QString::number(n)); });
    return Loks()->Add(QStringLiteral("L") + QString::number(nummer));
}

void clsLokomotiven::LokEntfernen(clsLok* lok)
{
    QPointer<clsLok> weg(lok);
    if (!weg || Loks()->Position(lok) == 0)
        return;
    // Whatever refers to the locomotive lets it go before it is destroyed:
    // no train drives it, no ramp steps it, no scheduled change turns it.
    if (clsKelmEdit* anwendung = modVantrel::Anwendung(); anwendung && anwendung->Zugverwaltung())
        anwendung->Zugverwaltung()->LokAustragen(weg);
    if (!weg)
        return;
    RampeVerlassen(weg);
    if (m_umschaltungen) {
        for (int i = m_umschaltungen->Count(); i >= 1; --i) {
            const clsLokUmschaltVZ* eintrag = m_umschaltungen->Item(i);
            if (eintrag && eintrag->Lok() == weg.data())
                m_umschaltungen->Remove(i);
        }
    }
    if (clsSenden* senden = modVantrel::Senden(); senden && senden->LokSteuerung())
        senden->LokSteuerung()->Austragen(weg->Adresse(), weg);
    if (weg) {
        if (const int position = Loks()->Position(weg.data()); position > 0)
            Loks()->Remove(position);
    }
}

// --- the list window ----------------------------------------------------------

void clsLokomotiven::setLokVWFabrik(LokVWFabrik fabrik)
{
    LokVWfabrik() = std::move(fabrik);
}

void clsLokomotiven::setEditorFabrik(EditorFabrik fabrik)
{
    LokEditorfabrik() = std::move(fabrik);
}

clsLokVWAnzeige* clsLokomotiven::LokVW() const
{
    return m_lokVWObjekt ? m_lokVW : nullptr;
}

clsLokEditorAnzeige* clsLokomotiven::LokEditor() const
{
    return m_editorObjekt ? m_editor : nullptr;
}

void clsLokomotiven::LokVWZeile(const clsLok* lok, const QString& adresse)
{
    if (clsLokVWAnzeige* liste = LokVW(); liste && lok)
        liste->Zeile(lok->Key(), adresse, lok->Loknummer(), lok->Beschreibung(), lok->Adresse());
}

void clsLokomotiven::ShowLokVW()
{
    if (!LokVW() && LokVWfabrik()) {
        m_lokVW = LokVWfabrik()();
        m_lokVWObjekt = dynamic_cast<QObject*>(m_lokVW);
    }
    clsLokVWAnzeige* liste = LokVW();
    if (!liste)
        return;
    liste->setParentClass(this);
    const clsSettings* einstellungen = LokEinstellungen();
    liste->Platzieren(einstellungen ? einstellungen->LokVWX() : 1000, einstellungen ? einstellungen->LokVWY() : 1000);
    LokVWFuellen();
    liste->Zeigen();
}

void clsLokomotiven::LokVWFuellen()
{
    clsLokVWAnzeige* liste = LokVW();
    if (!liste)
        return;
    liste->Leeren();
    for (const clsLok* lok : *Loks())
        LokVWZeile(lok, QString::number(lok->Adresse()));
    liste->NachAdresse();
}

void clsLokomotiven::HideLokVW()
{
    clsLokVWAnzeige* liste = LokVW();
    if (!liste)
        return;
    float links = 0, oben = 0;
    liste->Platz(links, oben);
    if (clsSettings* einstellungen = LokEinstellungen()) {
        einstellungen->setLokVWX(links);
        einstellungen->setLokVWY(oben);
    }
    m_lokVW = nullptr;
    m_lokVWObjekt = nullptr;
    liste->Entladen();
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
        fenster->Fokus();
}

void clsLokomotiven::DeleteLok()
{
    clsLokVWAnzeige* liste = LokVW();
    if (!liste || liste->Zeilen() == 0)
        return;
    const QString key = liste->GewaehlteZeile();
    QPointer<clsLok> lok = Loks()->Item(key);
    if (key.isEmpty() || !lok)
        return;
    // A locomotive that moves would run on out of the program's hand, and
    // stopped alone it would brake against the rest of its train: it is
    // kept until it stands.
    const auto faehrt = [&lok] {
        if (!lok || (lok->SollSpeed() <= 0 && lok->IstSpeed() <= 0))
            return false;
        clsDialoge::Dienst().Meldung(QStringLiteral("Die Lokomotive '%1' fährt (Fahrstufe %2) und wird nicht "
                                                    "gelöscht. Halten Sie sie zuerst an.")
                                         .arg(lok->Anzeigename())
                                         .arg(qMax(lok->SollSpeed(), lok->IstSpeed())),
                                     clsDialoge::NurOk, clsDialoge::Warnung, QString());
        return true;
    };
    if (faehrt())
        return;
    const QString frage = QStringLiteral("Sind Sie sicher,daß Sie die Lokomotive\n    '") + lok->Anzeigename()
                          + QStringLiteral("'\nlöschen möchten?");
    if (clsDialoge::Dienst().Meldung(frage, clsDialoge::JaNein, clsDialoge::Frage, QString()) != clsDialoge::Ja)
        return;
    // The roster may have changed while the question was open, and the
    // locomotive may have been started.
    if (!lok || Loks()->Item(key) != lok.data() || faehrt())
        return;
    LokEntfernen(lok);
    if (clsLokVWAnzeige* offen = LokVW())
        offen->ZeileEntfernen(key);
}

colFahrpulte* clsLokomotiven::Fahrpulte()
{
    if (!m_fahrpulte)
        m_fahrpulte = std::make_unique<colFahrpulte>();
    return m_fahrpulte.get();
}

void clsLokomotiven::setFahrpulte(std::unique_ptr<colFahrpulte> fahrpulte)
{
    m_fahrpulte = std::move(fahrpulte);
}

void clsLokomotiven::LokSteuern(const QString& key)
{
    // Nothing closes for a request that cannot open anything.
    QPointer<clsLok> lok = Loks()->Item(key);
    if (!lok || !clsFahrpult::FensterMoeglich())
        return;
    const clsSettings* einstellungen = LokEinstellungen();
    const qint32 grenze = qMax(qint32(1), einstellungen ? einstellungen->Fahrpulte() : qint32(4));
    // Exactly at the limit: a set above it (the limit was lowered) closes
    // nothing.
    if (Fahrpulte()->Count() == grenze) {
        if (clsFahrpult* alt = Fahrpulte()->AmLaengstenUnbenutzt())
            alt->HideFahrpult();
        if (!lok)
            return;
    }
    // The set is keyed by the locomotive's own key, whatever the case of
    // the key asked for.
    const QString lokKey = lok->Key();
    clsFahrpult* neu = Fahrpulte()->Add(lokKey, lokKey);
    if (!neu) {
        for (clsFahrpult* offen : *Fahrpulte()) {
            if (offen->Key() == lokKey) {
                offen->ZOrder();
                break;
            }
        }
        return;
    }
    neu->setLok(lok);
    neu->ShowFahrpult();
}

// --- the editor ---------------------------------------------------------------

bool clsLokomotiven::Ganzzahl(const QString& text, qint16& wert)
{
    QString zahl = text.trimmed();
    if (zahl.isEmpty())
        return false;
    // A comma counts as decimal point, as on a German system.
    zahl.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = zahl.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    // Halves go to the even neighbour.
    const double gerundet = std::nearbyint(d);
    if (gerundet < -32768.0 || gerundet > 32767.0)
        return false;
    wert = qint16(gerundet);
    return true;
}

clsLokEditorAnzeige* clsLokomotiven::EditorMachen()
{
    // One editor at a time: one still there goes first.
    if (clsLokEditorAnzeige* alt = LokEditor()) {
        m_editor = nullptr;
        m_editorObjekt = nullptr;
        alt->Entladen();
    }
    if (!LokEditorfabrik())
        return nullptr;
    m_editor = LokEditorfabrik()();
    m_editorObjekt = dynamic_cast<QObject*>(m_editor);
    clsLokEditorAnzeige* editor = LokEditor();
    if (!editor)
        return nullptr;
    QList<clsLokEditorAnzeige::Decodereintrag> decoder;
    for (const clsDecoder* typ : *DecoderVerwaltung()->Decodertypen())
        decoder << clsLokEditorAnzeige::Decodereintrag{typ->Beschreibung(), typ->DecoderID(), typ->Funktion(),
                                                       typ->Zusatzfunktionen()};
    QList<clsLokEditorAnzeige::Funktionseintrag> funktionen;
    for (const clsFunktionTyp* typ : *FunktionTypen())
        funktionen << clsLokEditorAnzeige::Funktionseintrag{typ->Caption(), typ->Index()};
    editor->ListenFuellen(decoder, funktionen);
    return editor;
}

void clsLokomotiven::NewLok()
{
    clsLokEditorAnzeige* editor = EditorMachen();
    if (!editor)
        return;
    editor->KeinBild();
    editor->setParentClass(this);
    editor->setDecoderTyp(0);
    editor->ErstenDecoderWaehlen();
    EditorAnfangMerken(editor);
    editor->Zeigen();
    // Closed some other way than through HideLokEditor: let it go.
    if (LokEditor() == editor) {
        m_editor = nullptr;
        m_editorObjekt = nullptr;
        editor->Entladen();
    }
}

void clsLokomotiven::EditLok(const QString& key)
{
    QPointer<clsLok> lok = Loks()->Item(key);
    if (!lok)
        return;
    clsLokEditorAnzeige* editor = EditorMachen();
    if (!editor)
        return;
    editor->setWert(QStringLiteral("txtAdresse"), QString::number(lok->Adresse()));
    editor->setWert(QStringLiteral("txtBeschreibung"), lok->Beschreibung());
    editor->setWert(QStringLiteral("chkF1Tast"), lok->MomentF1());
    editor->setWert(QStringLiteral("chkF2Tast"), lok->MomentF2());
    editor->setWert(QStringLiteral("chkF3Tast"), lok->MomentF3());
    editor->setWert(QStringLiteral("chkF4Tast"), lok->MomentF4());
    editor->setWert(QStringLiteral("txt30"), QString::number(lok->Speed30()));
    editor->setWert(QStringLiteral("txt100"), QString::number(lok->Speed100()));
    editor->setWert(QStringLiteral("txt80"), QString::number(lok->Speed80()));
    editor->setWert(QStringLiteral("txtMax"), QString::number(lok->SpeedMax()));
    const QString texte[4] = {lok->F1Text(), lok->F2Text(), lok->F3Text(), lok->F4Text()};
    for (int n = 1; n <= 4; ++n) {
        // A label naming a function type chooses it; any other label, a
        // number that names no type among them, is shown as it is.
        bool zahl = false;
        const int index = texte[n - 1].toInt(&zahl);
        if (!zahl || index < -32768 || index > 32767 || !editor->FunktionWaehlen(n, qint16(index)))
            editor->setWert(LokFunktionsfeld(n), texte[n - 1]);
    }
    editor->setWert(QStringLiteral("txtFSmax"), QString::number(lok->MaxSpeed()));
    editor->setWert(QStringLiteral("txtFSmin"), QString::number(lok->MinSpeed()));
    editor->setWert(QStringLiteral("txtFunktion"), lok->FunkText());
    editor->setWert(QStringLiteral("txtFSverz"), QString::number(lok->Beschleuigung()));
    editor->setWert(QStringLiteral("txtLoknummer"), lok->Loknummer());

    // A missing picture file is reported by the record and reads as none.
    const QString bild = lok ? lok->BildPfad() : QString();
    if (LokEditor() != editor || !lok)
        return;
    if (bild.isEmpty()) {
        editor->KeinBild();
    } else if (!editor->BildLaden(bild)) {
        clsDialoge::Dienst().Meldung(QStringLiteral("Unerwarteter Fehler\n481"), clsDialoge::NurOk,
                                     clsDialoge::KeinSymbol, QString());
        if (LokEditor() != editor || !lok)
            return;
    }

    editor->setParentClass(this);
    editor->setDecoderTyp(lok->Dekodertyp());
    editor->setLokkey(lok->Key());
    EditorAnfangMerken(editor);
    editor->Zeigen();
    if (LokEditor() == editor) {
        m_editor = nullptr;
        m_editorObjekt = nullptr;
        editor->Entladen();
    }
}

void clsLokomotiven::EditorAnfangMerken(clsLokEditorAnzeige* editor)
{
    m_editorAnfang.clear();
    for (const char* feld : {"txtAdresse", "txtFSmin", "txtFSmax", "txtFSverz", "txt30", "txt80", "txt100", "txtMax"})
        m_editorAnfang.insert(QString::fromLatin1(feld), editor->Wert(QString::fromLatin1(feld)));
}

bool clsLokomotiven::EditorPruefen(clsLokEditorAnzeige* editor)
{
    const auto text = [editor](const char* feld) { return editor->Wert(QString::fromLatin1(feld)).toString(); };
    const auto ablehnen = [this, editor](const QString& meldung, const char* feld) {
        LokEingabeMelden(meldung);
        if (clsLokEditorAnzeige* offen = LokEditor(); offen == editor)
            editor->Fokus(QString::fromLatin1(feld));
        return false;
    };

    // The locomotives go to the default device: the Märklin interface sends
    // an address in one byte.
    clsSenden* senden = modVantrel::Senden();
    const clsGeraet* geraet = senden ? senden->Standardgeraet() : nullptr;
    const bool maerklin = geraet && geraet->GTyp() == clsGeraet::MaerklinInterface;
    const qint16 hoechsteAdresse = maerklin ? qint16(255) : qint16(32767);

    // A number with a fraction is not rounded: refused as the property
    // editor refuses it, and the box shows its value from before again.
    const std::pair<const char*, std::pair<qint16, qint16>> zahlfelder[] = {
        {"txtAdresse", {1, hoechsteAdresse}},
        {"txtFSmin", {0, clsLok::HoechsteFahrstufe}},
        {"txtFSmax", {0, clsLok::HoechsteFahrstufe}},
        {"txtFSverz", {0, 32767}},
        {"txt30", {0, 32767}},
        {"txt80", {0, 32767}},
        {"txt100", {0, 32767}},
        {"txtMax", {0, 32767}},
    };
    for (const auto& [feld, bereich] : zahlfelder) {
        QString zahl = text(feld).trimmed();
        zahl.replace(QLatin1Char(','), QLatin1Char('.'));
        bool istZahl = false;
        zahl.toDouble(&istZahl);
        qint64 ganz = 0;
        if (!istZahl || modVantrel::GanzeZahl(text(feld), ganz))
            continue;
        editor->setWert(QString::fromLatin1(feld), m_editorAnfang.value(QString::fromLatin1(feld)));
        return ablehnen(modVantrel::GanzzahlBitte(bereich.first, bereich.second), feld);
    }

    qint16 adresse = 0;
    if (!Ganzzahl(text("txtAdresse"), adresse) || adresse < 1)
        return ablehnen(QStringLiteral("Sie müssen eine Adresse eintragen"), "txtAdresse");
    // Digits only: the list shows the address as typed, and "1e1" or
    // "12,0" would show there as what they are not.
    const QString adresstext = text("txtAdresse").trimmed();
    if (!std::all_of(adresstext.cbegin(), adresstext.cend(),
                     [](QChar z) { return z >= QLatin1Char('0') && z <= QLatin1Char('9'); })) {
        editor->setWert(QStringLiteral("txtAdresse"), m_editorAnfang.value(QStringLiteral("txtAdresse")));
        return ablehnen(modVantrel::GanzzahlBitte(1, hoechsteAdresse), "txtAdresse");
    }
    if (adresse > hoechsteAdresse)
        return ablehnen(QStringLiteral("Die Lokadresse %1 kann das Märklin-Interface \u201E%2\u201C, an das die "
                                       "Lokbefehle gehen, nicht senden: es erreicht nur die Lokadressen 1 bis %3.")
                            .arg(adresse)
                            .arg(geraet->Bezeichnung())
                            .arg(hoechsteAdresse),
                        "txtAdresse");

    // Texts go into the locomotive file as they are: one with a character
    // the file cannot hold is refused here, naming it.
    const std::pair<const char*, const char*> textfelder[] = {
        {"txtLoknummer", "Die Loknummer"},     {"txtBeschreibung", "Die Beschreibung"},
        {"txtFunktion", "Der Funktionstext"}, {"cmbF1", "Der Text der Funktion F1"},
        {"cmbF2", "Der Text der Funktion F2"}, {"cmbF3", "Der Text der Funktion F3"},
        {"cmbF4", "Der Text der Funktion F4"},
    };
    for (const auto& [feld, name] : textfelder) {
        const QString ablehnung = clsZeichensatz::Ablehnung(QString::fromUtf8(name), text(feld));
        if (!ablehnung.isEmpty())
            return ablehnen(ablehnung, feld);
    }
    if (const QString ablehnung = clsZeichensatz::Ablehnung(QStringLiteral("Der Pfad des Lokbilds"), editor->BildPfad());
        !ablehnung.isEmpty()) {
        LokEingabeMelden(ablehnung);
        return false;
    }

    // The limits as they will be stored: a box that does not convert keeps
    // the locomotive's value (for a new one the record's own).
    const clsLok* lok = editor->Lokkey().isEmpty() ? nullptr : Loks()->Item(editor->Lokkey());
    qint16 min = lok ? lok->MinSpeed() : 0;
    qint16 max = lok ? lok->MaxSpeed() : 0;
    qint16 wert = 0;
    if (Ganzzahl(text("txtFSmin"), wert)) {
        if (wert < 0 || wert > clsLok::HoechsteFahrstufe)
            return ablehnen(QStringLiteral("Die Fahrstufe \"min\" muss zwischen 0 und %1 liegen.")
                                .arg(clsLok::HoechsteFahrstufe),
                            "txtFSmin");
        min = wert;
    }
    if (Ganzzahl(text("txtFSmax"), wert)) {
        if (wert < 0 || wert > clsLok::HoechsteFahrstufe)
            return ablehnen(QStringLiteral("Die Fahrstufe \"max\" muss zwischen 0 und %1 liegen.")
                                .arg(clsLok::HoechsteFahrstufe),
                            "txtFSmax");
        max = wert;
    }
    if (min > max)
        return ablehnen(QStringLiteral("Die Fahrstufe \"min\" darf nicht über der Fahrstufe \"max\" liegen."),
                        "txtFSmin");
    if (Ganzzahl(text("txtFSverz"), wert) && wert < 0)
        return ablehnen(QStringLiteral("Die Verzögerung darf nicht negativ sein."), "txtFSverz");
    return true;
}

void clsLokomotiven::EditorSpeichern(clsLokEditorAnzeige* editor)
{
    const auto text = [editor](const QString& feld) { return editor->Wert(feld).toString(); };
    // A box whose text does not convert leaves the record's value.
    const auto zahl = [&text](const char* feld, clsLok* lok, void (clsLok::*setzen)(qint16)) {
        qint16 wert = 0;
        if (Ganzzahl(text(QString::fromLatin1(feld)), wert))
            (lok->*setzen)(wert);
    };

    const QString adressText = text(QStringLiteral("txtAdresse"));
    qint16 adresse = 0;
    Ganzzahl(adressText, adresse);
    QPointer<clsLok> lok;
    if (editor->Lokkey().isEmpty()) {
        lok = NeueLok();
        if (lok)
            LokVWZeile(lok, adressText);
    } else {
        lok = Loks()->Item(editor->Lokkey());
    }
    if (!lok)
        return;

    // The running number before the address: the registration names the
    // locomotive's node in the project tree by it.
    lok->setLoknummer(text(QStringLiteral("txtLoknummer")));
    lok->setAdresse(adresse);
    if (!lok)
        return;
    lok->setBeschreibung(text(QStringLiteral("txtBeschreibung")));
    lok->setBildPfad(editor->BildPfad());
    QString label[4];
    for (int n = 1; n <= 4; ++n) {
        // A function type chosen is stored by its number, the empty entry
        // and typed text as the text shown.
        qint16 index = 0;
        if (editor->FunktionGewaehlt(n, index) && index < 0)
            label[n - 1] = QString::number(index);
        else
            label[n - 1] = text(LokFunktionsfeld(n));
    }
    lok->setF1Text(label[0]);
    lok->setF2Text(label[1]);
    lok->setF3Text(label[2]);
    lok->setF4Text(label[3]);
    zahl("txt30", lok, &clsLok::setSpeed30);
    zahl("txt80", lok, &clsLok::setSpeed80);
    zahl("txt100", lok, &clsLok::setSpeed100);
    zahl("txtMax", lok, &clsLok::setSpeedMax);
    lok->setMomentF1(editor->Wert(QStringLiteral("chkF1Tast")).toBool());
    lok->setMomentF2(editor->Wert(QStringLiteral("chkF2Tast")).toBool());
    lok->setMomentF3(editor->Wert(QStringLiteral("chkF3Tast")).toBool());
    lok->setMomentF4(editor->Wert(QStringLiteral("chkF4Tast")).toBool());
    lok->setFunkText(text(QStringLiteral("txtFunktion")));
    qint16 wert = 0;
    if (Ganzzahl(text(QStringLiteral("txtFSmax")), wert))
        lok->setMaxSpeed(wert);
    if (Ganzzahl(text(QStringLiteral("txtFSmin")), wert))
        lok->setMinSpeed(wert);
    zahl("txtFSverz", lok, &clsLok::setBeschleuigung);
    // A type not in the catalogue chooses no entry and is kept.
    if (editor->DecoderGewaehlt())
        lok->setDekodertyp(editor->DecoderTyp());

    LokVWZeile(lok, adressText);
}

void clsLokomotiven::HideLokEditor()
{
    clsLokEditorAnzeige* editor = LokEditor();
    if (!editor)
        return;
    if (editor->Uebernommen()) {
        if (!EditorPruefen(editor)) {
            // Refused: the editor stays open, and only another OK stores.
            if (LokEditor() == editor)
                editor->setUebernommen(false);
            return;
        }
        if (LokEditor() != editor)
            return;
        EditorSpeichern(editor);
    }
    if (LokEditor() != editor)
        return;
    m_editor = nullptr;
    m_editorObjekt = nullptr;
    editor->Entladen();
}
void clsLokomotiven::LokSpeed()
{
    if (!m_lokVerzoe || m_lokVerzoe->isEmpty())
        return;
    // Each step sends a command and may end the ramp of this or another
    // locomotive, or take one away: the pass walks a snapshot and leaves
    // out whatever has left the set meanwhile.
    const QList<QPointer<clsLok>> loks = m_lokVerzoe->Schnappschuss();
    for (const QPointer<clsLok>& lok : loks) {
        if (!lok || !m_lokVerzoe || m_lokVerzoe->Position(lok.data()) == 0)
            continue;
        if (lok->Verzoegerunswert() > 0) {
            lok->setVerzoegerunswert(qint16(lok->Verzoegerunswert() - 1));
            continue;
        }
        // The countdown is loaded before the step, not after it: a tick that
        // runs while the step's command is still under way (a message shown
        // from inside it lets the timer run) finds it loaded and does not
        // step again.
        lok->setVerzoegerunswert(lok->Beschleuigung());
        // Sums in a wider type: a step never wraps round.
        const qint32 ist = lok->IstSpeed();
        const qint32 soll = lok->SollSpeed();
        const qint32 min = lok->MinSpeed();
        if (lok->SollRichtungWechseln() && ist == 0) {
            // At standstill the direction changes without a command; the
            // next command for the address carries it.
            lok->setSollRichtungWechseln(false);
            lok->setRichtung(!lok->Richtung());
        } else if (soll > ist) {
            lok->setIstSpeed(ist >= min ? ist + 1 : min);
        } else if (soll < ist) {
            lok->setIstSpeed(ist - 1 >= min ? ist - 1 : 0);
        }
    }
}

void clsLokomotiven::Umschaltkontrolle()
{
    if (!m_umschaltungen || m_umschaltungen->isEmpty())
        return;
    const QDateTime jetzt = clsUhr::Betriebszeit();
    const QList<QPointer<clsLokUmschaltVZ>> eintraege = m_umschaltungen->Schnappschuss();
    for (const QPointer<clsLokUmschaltVZ>& eintrag : eintraege) {
        if (!eintrag || !(eintrag->Zeitpunkt() < jetzt))
            continue;
        if (clsLok* lok = eintrag->Lok(); lok && lok->Richtung() != eintrag->Sollrichtung())
            lok->setSollRichtungWechseln(true);
        // Only this entry goes, not one that took its key meanwhile.
        if (eintrag && m_umschaltungen) {
            if (const int position = m_umschaltungen->Position(eintrag.data()); position > 0)
                m_umschaltungen->Remove(position);
        }
    }
}
