#include "trains/clsZugverwaltung.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsDialoge.h"
#include "app/clsHauptfenster.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLoks.h"
#include "trains/clsZugTypEditAnzeige.h"
#include "trains/clsZugVerzoegerung.h"
#include "trains/clsZugartenAnzeige.h"
#include "trains/clsZugboxAnzeige.h"
#include "trains/clsZugeditorAnzeige.h"
#include "trains/clsZugsteuerung.h"
#include "trains/colZugGatttungen.h"
#include "trains/colZugLoks.h"
#include "trains/colZugTypen.h"
#include "trains/colZuege.h"

#include <QLocale>
#include <QPointer>

#include <cmath>
#include <limits>

namespace {
const QString ZugdateiVersion = QStringLiteral("Version 1.1");

// The roster, when there is one.
const colLoks* ZugLokliste()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung && anwendung->Lokomotiven() ? anwendung->Lokomotiven()->Loks() : nullptr;
}

clsZugverwaltung::ZugeditorFabrik& Zugeditorfabrik()
{
    static clsZugverwaltung::ZugeditorFabrik fabrik;
    return fabrik;
}

clsZugverwaltung::ZugartenFabrik& Zugartenfabrik()
{
    static clsZugverwaltung::ZugartenFabrik fabrik;
    return fabrik;
}

clsZugverwaltung::ZugTypEditFabrik& ZugTypEditfabrik()
{
    static clsZugverwaltung::ZugTypEditFabrik fabrik;
    return fabrik;
}

clsZugverwaltung::ZugboxFabrik& Zugboxfabrik()
{
    static clsZugverwaltung::ZugboxFabrik fabrik;
    return fabrik;
}

// A field of the train editor as a whole number: the text read as a number
// in the user's locale and rounded, halves to the even neighbour (12,5 is
// 12, 13,5 is 14). False when it does not read as a number or the result
// lies outside kleinste .. groesste.
bool ZugeditorZahl(const QString& text, qint64 kleinste, qint64 groesste, qint64& wert)
{
    bool ok = false;
    const double zahl = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(zahl))
        return false;
    double gerundet = std::floor(zahl);
    const double rest = zahl - gerundet;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(gerundet, 2.0) != 0.0))
        gerundet += 1.0;
    if (gerundet < double(kleinste) || gerundet > double(groesste))
        return false;
    wert = qint64(gerundet);
    return true;
}

// A count written as the first field of a file without version line.
bool ZugdateiAnzahl(const QString& text, qint32& anzahl)
{
    clsDateiLeser zahl;
    zahl.Inhalt(text.toLatin1());
    return zahl.Lesen(clsDateiLeser::Anzahl{anzahl}) && !zahl.Formatfehler();
}
}

clsZugverwaltung::clsZugverwaltung(QObject* parent)
    : QObject(parent),
      m_datei({QStringLiteral("Kelm-Zugtypdatei *.rzx|*.rzx"), QStringLiteral("rzx"), QStringLiteral("Zugtypdatei")})
{
    setZugsteuerung(std::make_unique<clsZugsteuerung>());
    struct Gattung
    {
        const char* key;
        const char* name;
        qint32 grundTyp;
    };
    static const Gattung gattungen[] = {
        {"T1", "Fernverkehr", 0},       {"T2", "Regionalverkehr", 0}, {"T3", "Nahverkehr", 0},
        {"T4", "Güterfernverkehr", 1}, {"T5", "Güternahverkehr", 1}, {"T6", "Sonstige Fahrten", 2},
    };
    for (const Gattung& g : gattungen)
        ZugGattungen()->Add(QString::fromUtf8(g.key), QString::fromUtf8(g.name), g.grundTyp);
    m_verzoegerung = std::make_unique<clsZugVerzoegerung>();
}

clsZugverwaltung::~clsZugverwaltung()
{
    ZugTypEditorSchliessen();
    ZugeditorSchliessen();
    ZugartenSchliessen();
    m_verzoegerung.reset();
    m_gattungen.reset();
    m_zugsteuerung.reset();
    // Trains refer to their types by guarded references only.
    m_typen.reset();
    m_zuege.reset();
}

colZuege* clsZugverwaltung::Zuege()
{
    if (!m_zuege)
        m_zuege = std::make_unique<colZuege>();
    return m_zuege.get();
}

void clsZugverwaltung::setZuege(std::unique_ptr<colZuege> zuege)
{
    m_zuege = std::move(zuege);
}

colZugTypen* clsZugverwaltung::ZugTypen()
{
    if (!m_typen)
        m_typen = std::make_unique<colZugTypen>();
    return m_typen.get();
}

void clsZugverwaltung::setZugTypen(std::unique_ptr<colZugTypen> typen)
{
    m_typen = std::move(typen);
}

colZugGatttungen* clsZugverwaltung::ZugGattungen()
{
    if (!m_gattungen)
        m_gattungen = std::make_unique<colZugGatttungen>();
    return m_gattungen.get();
}

void clsZugverwaltung::setZugGattungen(std::unique_ptr<colZugGatttungen> gattungen)
{
    m_gattungen = std::move(gattungen);
}

void clsZugverwaltung::setZugVerzoegerung(std::unique_ptr<clsZugVerzoegerung> verzoegerung)
{
    if (verzoegerung)
        m_verzoegerung = std::move(verzoegerung);
}

void clsZugverwaltung::setZugsteuerung(std::unique_ptr<clsZugsteuerung> steuerung)
{
    if (!steuerung)
        return;
    m_zugsteuerung = std::move(steuerung);
    m_zugsteuerung->setParentClass(this);
}

void clsZugverwaltung::ShowZugbox(clsGleisbild* gleisbild, clsElemente* element)
{
    if (!element || !element->ZugBox() || m_zugboxObjekt || !Zugboxfabrik())
        return;
    clsZugboxAnzeige* dialog = Zugboxfabrik()();
    if (!dialog)
        return;
    m_zugboxObjekt = dynamic_cast<QObject*>(dialog);
    QPointer<QObject> fenster = m_zugboxObjekt;
    dialog->setGleisbild(gleisbild);
    dialog->setElement(element);
    dialog->Zeigen();
    // Closed: the next request may open one at once.
    m_zugboxObjekt = nullptr;
    // Gone already when its owner went while it was open.
    if (fenster)
        dialog->Entladen();
}

// --- the windows --------------------------------------------------------------

void clsZugverwaltung::setZugeditorFabrik(ZugeditorFabrik fabrik)
{
    Zugeditorfabrik() = std::move(fabrik);
}

void clsZugverwaltung::setZugartenFabrik(ZugartenFabrik fabrik)
{
    Zugartenfabrik() = std::move(fabrik);
}

void clsZugverwaltung::setZugTypEditFabrik(ZugTypEditFabrik fabrik)
{
    ZugTypEditfabrik() = std::move(fabrik);
}

void clsZugverwaltung::setZugboxFabrik(ZugboxFabrik fabrik)
{
    Zugboxfabrik() = std::move(fabrik);
}

clsZugeditorAnzeige* clsZugverwaltung::Zugeditor() const
{
    return m_zugeditorObjekt ? m_zugeditor : nullptr;
}

clsZugartenAnzeige* clsZugverwaltung::Zugarten() const
{
    return m_zugartenObjekt ? m_zugarten : nullptr;
}

clsZugTypEditAnzeige* clsZugverwaltung::ZugTypEditor() const
{
    return m_typEditorObjekt ? m_typEditor : nullptr;
}

void clsZugverwaltung::ZugeditorSchliessen()
{
    clsZugeditorAnzeige* editor = Zugeditor();
    m_zugeditor = nullptr;
    m_zugeditorObjekt = nullptr;
    if (editor)
        editor->Entladen();
}

void clsZugverwaltung::ZugTypEditorSchliessen()
{
    clsZugTypEditAnzeige* editor = ZugTypEditor();
    m_typEditor = nullptr;
    m_typEditorObjekt = nullptr;
    m_typKey.clear();
    if (editor)
        editor->Entladen();
}

QString clsZugverwaltung::Gattungsname(const clsZugTyp* typ)
{
    const clsZugGattung* gattung = typ ? ZugGattungen()->Item(typ->Gattung()) : nullptr;
    return gattung ? gattung->Gattungsname() : QString();
}

// --- train editor -------------------------------------------------------------

clsZugeditorAnzeige* clsZugverwaltung::ZugeditorLaden()
{
    if (!Zugeditorfabrik())
        return nullptr;
    clsZugeditorAnzeige* editor = Zugeditorfabrik()();
    if (!editor)
        return nullptr;
    m_zugeditor = editor;
    m_zugeditorObjekt = dynamic_cast<QObject*>(editor);
    editor->setParentClass(this);
    editor->setUebernommen(false);

    if (ZugTypen()->Count() == 0)
        Basiszugarten();
    ZugeditorTypen(editor);
    ZugeditorLoks(editor);
    return editor;
}

void clsZugverwaltung::ZugeditorTypen(clsZugeditorAnzeige* editor)
{
    for (const clsZugTyp* typ : *ZugTypen())
        editor->TypHinzu(typ->Key(), typ->Kuerzel());
}

void clsZugverwaltung::ZugeditorLoks(clsZugeditorAnzeige* editor)
{
    const colLoks* loks = ZugLokliste();
    if (!loks)
        return;
    // The locomotives of the train being changed are its own in the dialog:
    // free once the user has taken them out of its list.
    const clsZug* eigen = editor->EditMode() == 3 ? Zuege()->Item(editor->Zugkey()) : nullptr;
    for (const clsLok* lok : *loks) {
        // A locomotive of a train is never offered as free, also when its
        // train has no type to make a display number of.
        QString zug;
        if (const clsZug* z = lok->Zug(); z && z != eigen)
            zug = z->Zugnummer().isEmpty() ? QString::number(z->Nummer()) : z->Zugnummer();
        editor->LokHinzu(lok->Key(), lok->Anzeigename(), lok->Adresse(), zug);
    }
}

void clsZugverwaltung::NeuZug()
{
    if (clsZugeditorAnzeige* offen = Zugeditor()) {
        offen->Zeigen();
        return;
    }
    clsZugeditorAnzeige* editor = ZugeditorLaden();
    if (!editor)
        return;
    editor->setEditMode(1);
    editor->setWert(QStringLiteral("txtMaxSpeed"), QStringLiteral("10"));
    editor->Zeigen();
}

void clsZugverwaltung::EditZug(const QString& zugKey)
{
    if (clsZugeditorAnzeige* offen = Zugeditor()) {
        offen->Zeigen();
        return;
    }
    clsZug* zug = Zuege()->Item(zugKey);
    if (!zug)
        return;
    clsZugeditorAnzeige* editor = ZugeditorLaden();
    if (!editor)
        return;
    editor->setZugkey(zug->Key());
    m_editorZug = zug;
    // A place whose locomotive is not loaded shows its key and stays in the
    // train unless the user takes it out.
    for (const clsZugLok* platz : *zug->ZugLoks()) {
        if (platz->Key().isEmpty())
            continue;
        editor->ZuglokHinzu(platz->Key(), platz->Lok() ? platz->Lok()->Anzeigename() : platz->Key());
    }
    editor->setWert(QStringLiteral("txtZugnummer"), QString::number(zug->Nummer()));
    editor->setWert(QStringLiteral("txtMaxSpeed"), QString::number(zug->MaxSpeed()));
    editor->setWert(QStringLiteral("icbZugtyp"), zug->TypKey());
    editor->setWert(QStringLiteral("chkWendezug"), zug->Wendezug());
    editor->setWert(QStringLiteral("txtZuglaenge"), QString::number(zug->Laenge()));
    editor->setEditMode(3);
    editor->Zeigen();
}

void clsZugverwaltung::HideEditor()
{
    QPointer<QObject> fenster = m_zugeditorObjekt;
    clsZugeditorAnzeige* editor = Zugeditor();
    if (!editor)
        return;
    if (!editor->Uebernommen()) {
        ZugeditorSchliessen();
        return;
    }

    qint64 nummer = 0;
    if (!ZugeditorZahl(editor->Wert(QStringLiteral("txtZugnummer")).toString(),
                       std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), nummer)) {
        // Refused: a later Abbrechen must not store.
        editor->setUebernommen(false);
        clsDialoge::Dienst().Meldung(QStringLiteral("Bitte eine Zugnummer eintragen"));
        if (fenster && Zugeditor() == editor)
            editor->Fokus(QStringLiteral("txtZugnummer"));
        return;
    }

    const qint32 code = editor->EditMode() == 3 ? 3 : 1;
    const QString key = ZugUebernehmen(editor, qint32(nummer));
    if (fenster && Zugeditor() == editor)
        ZugeditorSchliessen();
    if (!key.isEmpty())
        Q_EMIT Zugliste(code, key);
}

QString clsZugverwaltung::ZugUebernehmen(clsZugeditorAnzeige* editor, qint32 nummer)
{
    const QString typKey = editor->Wert(QStringLiteral("icbZugtyp")).toString();
    QPointer<clsZug> zug;
    if (editor->EditMode() == 3) {
        zug = Zuege()->Item(editor->Zugkey());
        if (!zug)
            return QString();
        zug->setNummer(nummer);
        zug->setTyp(ZugTypen()->Item(typKey));
    } else {
        // A train the list did not take gets no locomotives and is never
        // announced.
        zug = NeuerZug(typKey, nummer);
        if (!zug)
            return QString();
        editor->setZugkey(zug->Key());
    }
    const QString key = zug->Key();

    qint64 wert = 0;
    const qint64 kleinste = std::numeric_limits<qint16>::min();
    const qint64 groesste = std::numeric_limits<qint16>::max();
    if (ZugeditorZahl(editor->Wert(QStringLiteral("txtMaxSpeed")).toString(), kleinste, groesste, wert))
        zug->setMaxSpeed(qint16(wert));
    if (ZugeditorZahl(editor->Wert(QStringLiteral("txtZuglaenge")).toString(), kleinste, groesste, wert))
        zug->setLaenge(qint16(wert));
    zug->setWendezug(editor->Wert(QStringLiteral("chkWendezug")).toBool());
    const QStringList listeKeys = editor->Zugloks();
    // A key the roster does not have is kept only for a place of the train
    // whose locomotive was not loaded (the train file names it, and writes
    // it back): one that left the roster while the dialog was open never
    // comes back.
    QStringList offen;
    for (const clsZugLok* platz : *zug->ZugLoks()) {
        if (!platz->Lok())
            offen << platz->Key();
    }

    // Every locomotive leaves the train, then those listed join it in
    // their order. Handlers of the locomotives' Zugwechsel run in between:
    // the walk goes over what stood there.
    for (const QPointer<clsLok>& lok : zug->ZugLoks()->Loks()) {
        if (lok && zug && lok->Zug() == zug)
            lok->setZug(nullptr);
    }
    if (!zug)
        return QString();
    zug->setZugLoks(std::make_unique<colZugLoks>());
    for (const QString& lokKey : listeKeys) {
        if (!zug)
            return QString();
        const colLoks* loks = ZugLokliste();
        clsLok* lok = loks ? loks->Item(lokKey) : nullptr;
        if (!lok) {
            // Not loaded: the place keeps its key, as the train file has it.
            const qsizetype platz = offen.indexOf(lokKey);
            if (platz >= 0) {
                offen.removeAt(platz);
                zug->ZugLoks()->AddSchluessel(lokKey);
            }
            continue;
        }
        // A locomotive stands in one train at most: one that another train
        // took meanwhile stays there.
        if (lok->Zug() && lok->Zug() != zug)
            continue;
        zug->ZugLoks()->Add(lok, lokKey);
        lok->setZug(zug);
    }
    return zug ? key : QString();
}

// --- train types ------------------------------------------------------------

void clsZugverwaltung::ShowZugGatt()
{
    clsZugartenAnzeige* liste = Zugarten();
    if (!liste && Zugartenfabrik()) {
        liste = Zugartenfabrik()();
        m_zugarten = liste;
        m_zugartenObjekt = dynamic_cast<QObject*>(liste);
    }
    if (!liste)
        return;
    liste->setParentClass(this);
    ZugartenZeilen(liste);
    liste->Zeigen();
    m_visibleZugGatt = true;
}

void clsZugverwaltung::ZugartenZeilen(clsZugartenAnzeige* liste)
{
    for (const clsZugTyp* typ : *ZugTypen())
        liste->ZeileHinzu(typ->Key(), typ->Kuerzel(), Gattungsname(typ));
}

void clsZugverwaltung::ZugartenSchliessen()
{
    clsZugartenAnzeige* liste = Zugarten();
    m_zugarten = nullptr;
    m_zugartenObjekt = nullptr;
    if (liste)
        liste->Entladen();
}

void clsZugverwaltung::HideZugGatt()
{
    ZugartenSchliessen();
    if (clsHauptfenster* haupt = modVantrel::Hauptfenster())
        haupt->Fokus();
}

clsZugTypEditAnzeige* clsZugverwaltung::ZugTypEditorLaden()
{
    // The editor is modal: there is never a second one.
    if (ZugTypEditor() || !ZugTypEditfabrik())
        return nullptr;
    clsZugTypEditAnzeige* editor = ZugTypEditfabrik()();
    if (!editor)
        return nullptr;
    m_typEditor = editor;
    m_typEditorObjekt = dynamic_cast<QObject*>(editor);
    editor->setParentClass(this);
    for (const clsZugGattung* gattung : *ZugGattungen())
        editor->GattungHinzu(gattung->Key(), gattung->Gattungsname());
    return editor;
}

void clsZugverwaltung::ZugTypEditorZeigen(clsZugTypEditAnzeige* editor)
{
    editor->Zeigen();
    // Closed without OK or Abbrechen reaching here (its owner went): the
    // editor is let go all the same.
    if (ZugTypEditor() == editor)
        ZugTypEditorSchliessen();
}

void clsZugverwaltung::NewZugTyp()
{
    clsZugTypEditAnzeige* editor = ZugTypEditorLaden();
    if (!editor)
        return;
    m_typKey.clear();
    ZugTypEditorZeigen(editor);
}

void clsZugverwaltung::EditZugTyp()
{
    clsZugartenAnzeige* liste = Zugarten();
    if (!liste || liste->Zeilen() == 0)
        return;
    clsZugTyp* typ = ZugTypen()->Item(liste->GewaehlteZeile());
    if (!typ)
        return;
    clsZugTypEditAnzeige* editor = ZugTypEditorLaden();
    if (!editor)
        return;
    m_typKey = typ->Key();
    editor->setWert(QStringLiteral("icmbHintergrund"), typ->Hintergrundfarbe());
    editor->setWert(QStringLiteral("icmbTextFarbe"), typ->Textfarbe());
    // A bare figure stands for the category "T" and the figure; the type
    // keeps the full form from now on.
    bool zahl = false;
    typ->Klasse().toLongLong(&zahl);
    if (zahl)
        typ->setKlasse(QStringLiteral("T") + typ->Klasse());
    editor->setWert(QStringLiteral("icbZugtyp"), typ->Klasse());
    editor->setWert(QStringLiteral("txtZuggatt"), typ->Kuerzel());
    // Trains and the train file name the type by its key, made of the
    // short code: the code of an existing type is not changed here.
    editor->setKuerzelGesperrt(true);
    ZugTypEditorZeigen(editor);
}

void clsZugverwaltung::HideZugTyp(bool uebernehmen)
{
    clsZugTypEditAnzeige* editor = ZugTypEditor();
    if (!editor)
        return;
    const QString kuerzel = editor->Wert(QStringLiteral("txtZuggatt")).toString();
    if (uebernehmen && kuerzel.isEmpty()) {
        QPointer<QObject> fenster = m_typEditorObjekt;
        clsDialoge::Dienst().Meldung(QStringLiteral("Bitte eine Zuggattung eintragen!"), clsDialoge::NurOk,
                                     clsDialoge::Information);
        if (fenster && ZugTypEditor() == editor)
            editor->Fokus(QStringLiteral("txtZuggatt"));
        return;
    }
    editor->Verbergen();

    if (uebernehmen) {
        const QString gattung = editor->Wert(QStringLiteral("icbZugtyp")).toString();
        clsZugartenAnzeige* liste = Zugarten();
        const bool neu = m_typKey.isEmpty();
        clsZugTyp* typ = nullptr;
        if (neu) {
            typ = ZugTypen()->Add(kuerzel, gattung);
            if (typ && liste)
                liste->ZeileHinzu(typ->Key(), typ->Kuerzel(), QString());
        } else {
            typ = ZugTypen()->Item(m_typKey);
        }
        if (typ) {
            // A stored colour that none of the entries has left the list at
            // its first choice: it stays as it was unless the user picks.
            const QString hintergrund = QStringLiteral("icmbHintergrund");
            const QString text = QStringLiteral("icmbTextFarbe");
            if (neu || editor->Gewaehlt(hintergrund))
                typ->setHintergrundfarbe(editor->Wert(hintergrund).toString());
            if (neu || editor->Gewaehlt(text))
                typ->setTextfarbe(editor->Wert(text).toString());
            typ->setKlasse(gattung);
            if (liste)
                liste->ZeileAendern(typ->Key(), typ->Kuerzel(), Gattungsname(typ));
        }
    }
    ZugTypEditorSchliessen();
}

void clsZugverwaltung::ZugGeschwindigkeit(clsZug* zug, qint32 code, qint16 wert)
{
    if (!zug)
        return;
    const qint32 zugMax = zug->MaxSpeed();
    // A command may end up in a message box that lets the event loop run:
    // the walk goes over the locomotives as they stood and skips one that
    // has gone meanwhile.
    const QList<QPointer<clsLok>> loks = zug->ZugLoks()->Loks();
    for (const QPointer<clsLok>& lok : loks) {
        if (!lok)
            continue;
        // The program drives it from here: its steps above 0 go only with
        // the train's movement authority.
        if (code != Umkehren && !zug->Handgesteuert())
            lok->setProgrammFahrt(true);
        switch (code) {
        case Halt:
            lok->setSollSpeed(0);
            break;
        case Schleichen:
            lok->setSollSpeed(qint32(lok->MinSpeed()) + 2);
            break;
        case Schleichen2:
            lok->setSollSpeed(qint32(lok->MinSpeed()) + 3);
            break;
        case Fahren: {
            const qint32 lokMax = lok->MaxSpeed();
            if (wert >= 1 && wert < zugMax)
                lok->setSollSpeed(qMin<qint32>(lokMax, wert));
            else if (zugMax >= 1)
                lok->setSollSpeed(qMin(lokMax, zugMax));
            else
                lok->setSollSpeed(lokMax);
            break;
        }
        case Umkehren:
            lok->setRichtung(!lok->Richtung());
            break;
        default:
            return;
        }
    }
}

void clsZugverwaltung::Zugbewegung(const QString& zugKey)
{
    Q_EMIT Zugliste(4, zugKey);
}

void clsZugverwaltung::Basiszugarten()
{
    const char* const typen[][2] = {{"D", "1"}, {"E", "2"}, {"N", "3"}, {"Dg", "4"}, {"Ng", "5"}, {"Lz", "6"}};
    for (const auto& typ : typen)
        ZugTypen()->Add(QString::fromUtf8(typ[0]), QString::fromUtf8(typ[1]));
}

clsZug* clsZugverwaltung::NeuerZug(const QString& typKey, qint32 nummer)
{
    return Zuege()->Add(ZugTypen()->Item(typKey), nummer);
}

void clsZugverwaltung::DeleteZug(const QString& zugKey)
{
    QPointer<clsZug> zug = Zuege()->Item(zugKey);
    if (!zug)
        return;
    if (clsZugbox* box = zug->ZugBox()) {
        const QString frage = QStringLiteral("Der Zug '") + zug->Zugnummer()
                              + QStringLiteral("' befindet sich im Moment im Einsatz. Soll er trotzdem aufgelöst "
                                               "werden?");
        if (clsDialoge::Dienst().Meldung(frage, clsDialoge::JaNeinVorgabeNein, clsDialoge::Frage)
            != clsDialoge::Ja)
            return;
        if (!zug)
            return;
        box->setZug(nullptr);
    }
    // Its departure never runs: a train that is gone does not start.
    if (m_verzoegerung)
        m_verzoegerung->Entfernen(zugKey);
    if (!zug)
        return;
    for (const QPointer<clsLok>& lok : zug->ZugLoks()->Loks()) {
        if (lok && lok->Zug() == zug)
            lok->setZug(nullptr);
    }
    if (!zug)
        return;
    Zuege()->Remove(Zuege()->Position(zug.data()));
    // An editor open on the train has nothing left to store into.
    if (clsZugeditorAnzeige* editor = Zugeditor();
        editor && editor->EditMode() == 3 && editor->Zugkey().compare(zugKey, Qt::CaseInsensitive) == 0)
        ZugeditorSchliessen();
    Q_EMIT Zugliste(2, zugKey);
}

void clsZugverwaltung::LoksVerknuepfen()
{
    const colLoks* loks = ZugLokliste();
    QStringList fehlend;
    for (clsZug* zug : Zuege()->Schnappschuss()) {
        if (!zug)
            continue;
        zug->Verknuepfen(ZugTypen(), loks);
        QStringList keys;
        for (const clsZugLok* platz : *zug->ZugLoks()) {
            if (!platz->Lok())
                keys << QLatin1Char('"') + platz->Key() + QLatin1Char('"');
        }
        if (!keys.isEmpty())
            fehlend << (zug->Zugnummer().isEmpty() ? zug->Key() : zug->Zugnummer()) + QStringLiteral(": ")
                           + keys.join(QStringLiteral(", "));
    }
    FensterAuffrischen();
    // The places stay, empty: the train file names them as before.
    if (!fehlend.isEmpty())
        clsDialoge::Dienst().Meldung(QStringLiteral("Diese Züge nennen Loks, die nicht geladen sind:\n\n%1\n\nIhre "
                                                    "Plätze bleiben leer, und die Zugtypdatei nennt die Loks weiter. "
                                                    "Eine Lokdatei mit diesen Loks setzt sie ein.")
                                         .arg(fehlend.join(QLatin1Char('\n'))),
                                     clsDialoge::NurOk, clsDialoge::Information);
}

void clsZugverwaltung::FensterAuffrischen()
{
    if (clsZugartenAnzeige* liste = Zugarten()) {
        liste->Leeren();
        ZugartenZeilen(liste);
    }
    if (clsZugeditorAnzeige* editor = Zugeditor()) {
        if (editor->EditMode() == 3 && (!m_editorZug || Zuege()->Item(editor->Zugkey()) != m_editorZug)) {
            // Its train's record is gone (a train read under its key is
            // another record): nothing is left to store into.
            ZugeditorSchliessen();
        } else {
            // What the user put into the dialog stays; the lists show the
            // types and locomotives of now.
            const QString typ = editor->Wert(QStringLiteral("icbZugtyp")).toString();
            editor->TypenLeeren();
            ZugeditorTypen(editor);
            editor->setWert(QStringLiteral("icbZugtyp"), typ);
            editor->LokenLeeren();
            ZugeditorLoks(editor);
        }
    }
    if (m_zugsteuerung)
        m_zugsteuerung->ListeNeu();
}

void clsZugverwaltung::LokAustragen(clsLok* lok)
{
    if (!lok)
        return;
    QPointer<clsLok> weg(lok);
    for (const QPointer<clsZug>& zug : Zuege()->Schnappschuss()) {
        if (!zug || !weg)
            continue;
        colZugLoks* loks = zug->ZugLoks();
        bool geaendert = false;
        for (int i = loks->Count(); i >= 1; --i) {
            if (loks->Lok(i) == weg.data()) {
                loks->Remove(i);
                geaendert = true;
            }
        }
        if (weg && weg->Zug() == zug.data()) {
            weg->setZug(nullptr);
            geaendert = true;
        }
        if (geaendert && zug)
            Q_EMIT Zugliste(3, zug->Key());
    }
    if (weg && weg->Zug())
        weg->setZug(nullptr);
    // The open train editor neither lists it nor stores it.
    if (clsZugeditorAnzeige* editor = Zugeditor(); editor && weg)
        editor->LokEntfernen(weg->Key());
}

bool clsZugverwaltung::TypenLaden(const QString& pfad)
{
    clsDateiLeser datei;
    if (!m_datei.Oeffnen(datei, pfad))
        return false;

    // A file without version line begins with the number of types.
    int zeile = datei.Zeile();
    QString version;
    qint32 typen = 0;
    datei.Lesen(version);
    bool ganz = true;
    if (version.left(3) == QStringLiteral("Ver")) {
        ganz = datei.ZeilePruefen(zeile);
        zeile = datei.Zeile();
        datei.Lesen(clsDateiLeser::Anzahl{typen});
    } else {
        ganz = ZugdateiAnzahl(version, typen);
        version.clear();
        if (!ganz)
            datei.FehlerAn(zeile);
    }
    ganz = datei.ZeilePruefen(zeile) && ganz;

    // Into an empty list the types come in the file's order, so a file
    // loaded and saved comes back as it was; added to types present, each
    // goes to its place among them.
    const bool leer = ZugTypen()->Count() == 0;
    int platz = 0;
    for (qint32 i = 0; ganz && i < typen; ++i)
        ganz = ZugTypen()->Add(colZugTypen::Laden, datei, leer ? &platz : nullptr, version == ZugdateiVersion)
               != nullptr;

    qint32 zuege = 0;
    if (ganz) {
        zeile = datei.Zeile();
        datei.Lesen(clsDateiLeser::Anzahl{zuege});
        ganz = datei.ZeilePruefen(zeile);
    }
    const colLoks* loks = ZugLokliste();
    for (qint32 i = 0; ganz && i < zuege; ++i) {
        zeile = datei.Zeile();
        bool verworfen = false;
        clsZug* zug = Zuege()->Add(colZuege::Laden, datei, version, &ganz, &verworfen);
        if (zug)
            zug->Verknuepfen(ZugTypen(), loks);
        else if (verworfen)
            m_datei.Verworfen(zeile, QStringLiteral("Der Zug hat keinen Schlüssel oder einen, der schon vergeben "
                                                    "ist; er wird nicht übernommen."));
    }
    if (!ganz)
        m_datei.Abgebrochen(datei);

    ganz = m_datei.LadenBeenden(datei);
    if (ZugTypen()->Count() > 0)
        modVantrel::ProjektKnoten(QStringLiteral("Zusätze"), Datei(), QStringLiteral("Zugverwaltung"), false);
    return ganz;
}

bool clsZugverwaltung::TypenSpeichern(const QString& pfad, bool speichernUnter)
{
    const QString ziel = m_datei.SpeicherPfad(pfad, speichernUnter);
    return m_datei.Schreiben(ziel, [this](clsDateiSchreiber& datei) { Inhalt(datei); });
}

void clsZugverwaltung::Inhalt(clsDateiSchreiber& datei)
{
    datei.Schreiben(ZugdateiVersion);
    datei.Schreiben(qint32(ZugTypen()->Count()));
    for (const clsZugTyp* typ : *ZugTypen())
        typ->Speichern(datei);
    datei.Schreiben(qint32(Zuege()->Count()));
    for (const clsZug* zug : *Zuege())
        zug->Speichern(datei);
}

void clsZugverwaltung::Leeren()
{
    // The locomotives leave their trains first, so their throttles show no
    // train that is gone.
    for (const QPointer<clsZug>& zug : Zuege()->Schnappschuss()) {
        if (!zug)
            continue;
        for (const QPointer<clsLok>& lok : zug->ZugLoks()->Loks()) {
            if (lok && zug && lok->Zug() == zug)
                lok->setZug(nullptr);
        }
    }
    // One by one, as closing the project empties the lists.
    for (int i = ZugTypen()->Count(); i > 0; --i)
        ZugTypen()->Remove(1);
    for (int i = Zuege()->Count(); i > 0; --i)
        Zuege()->Remove(1);
    m_datei.Vergessen();
}
