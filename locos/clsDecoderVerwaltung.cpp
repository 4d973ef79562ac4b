/*
 * Manages the decoder types: it creates the built-in ones, loads and saves the user's own, and
 * drives a list window and an edit dialog through abstract interfaces. The windows come from
 * makers installed by the two static setters; without a maker no window opens. An edit starts in
 * NewDecoder or EditDecoder, which fill the dialog, and ends in EditUpdate, which copies the
 * controls into a type and refreshes its row. Each window is held as a pair, the interface and its
 * QObject, and Verwaltung() and Definition() return the interface only while the QObject is set.
 */
#include "locos/clsDecoderVerwaltung.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsDialoge.h"
#include "app/clsHauptfenster.h"
#include "app/modVantrel.h"
#include "locos/clsDecoderAnzeige.h"
#include "locos/clsDecoderEigenschaftenAnzeige.h"
#include "locos/colDecodertypen.h"

namespace {
clsDecoderVerwaltung::ListenFabrik& DecoderListenfabrik()
{
    // A static inside the function is built at the first call, so a maker can be installed at any
    // time, even during program start. All managers share it.
    static clsDecoderVerwaltung::ListenFabrik fabrik;
    return fabrik;
}

clsDecoderVerwaltung::DefinitionFabrik& DecoderDefinitionsfabrik()
{
    static clsDecoderVerwaltung::DefinitionFabrik fabrik;
    return fabrik;
}

// The dialog's check boxes and the flags they stand for.
struct DecoderFaehigkeit
{
    const char* steuerelement;
    bool (clsDecoder::*lesen)() const;
    void (clsDecoder::*setzen)(bool);
};

// EditDecoder and EditUpdate both run through this table, so a flag with a check box needs just
// one row here to be shown and taken over. The names must match those the dialog knows.
const DecoderFaehigkeit DecoderFaehigkeiten[] = {
    {"chkProgrammierbar", &clsDecoder::Programmierbar, &clsDecoder::setProgrammierbar},
    {"chk256Adressen", &clsDecoder::Bis256Adressen, &clsDecoder::setBis256Adressen},
    {"chkRegelung", &clsDecoder::Geregelt, &clsDecoder::setGeregelt},
    {"chkAbsoluteFR", &clsDecoder::AbsoluteRichtung, &clsDecoder::setAbsoluteRichtung},
    {"chkZusatzF", &clsDecoder::Zusatzfunktionen, &clsDecoder::setZusatzfunktionen},
    {"chkFunktion", &clsDecoder::Funktion, &clsDecoder::setFunktion},
};
}

clsDecoderVerwaltung::clsDecoderVerwaltung(QObject* parent)
    : QObject(parent),
      m_datei({QStringLiteral("Kelm-Decoder *.rcx|*.rcx"), QStringLiteral("rcx"), QStringLiteral("Decoderdatei")})
{
    DecodertypenAnlegen();
}

clsDecoderVerwaltung::~clsDecoderVerwaltung()
{
    if (clsDecoderEigenschaftenAnzeige* dialog = Definition()) {
        // The pair is cleared before Entladen, so that a closing window calling back into this
        // manager finds nothing left to close. HideVerwaltung and DefinitionEntladen keep the same
        // order.
        m_definition = nullptr;
        m_definitionObjekt = nullptr;
        dialog->Entladen();
    }
    if (clsDecoderAnzeige* liste = Verwaltung()) {
        m_liste = nullptr;
        m_listeObjekt = nullptr;
        liste->Entladen();
    }
}

colDecodertypen* clsDecoderVerwaltung::Decodertypen()
{
    // Created on first use, so callers get a collection even after setDecodertypen was given a
    // null pointer.
    if (!m_typen)
        m_typen = std::make_unique<colDecodertypen>();
    return m_typen.get();
}

void clsDecoderVerwaltung::setDecodertypen(std::unique_ptr<colDecodertypen> typen)
{
    // The former collection is destroyed here, and the built-in types are not added to the new
    // one.
    m_typen = std::move(typen);
}

void clsDecoderVerwaltung::DecodertypenAnlegen()
{
    // One bit for each ability, combined in faehig: F | G is 1 + 8 = 9, so the tests below find F
    // and G set and the other three not. The 256-address flag has no bit and is not touched here.
    enum : quint8 { F = 1, Z = 2, A = 4, G = 8, P = 16 };
    struct Eingebaut
    {
        qint32 id;
        const char* kuerzel;
        const char* beschreibung;
        quint8 faehig;
    };
    static const Eingebaut typen[] = {
        {0, "Keiner", "[keiner]", 0},
        {3, "C80", "Märklin C80 (6080)", F},
        {4, "c90", "Märklin c90 (6090)", F | G},
        {9, "fX", "Märklin fX (6090x)", F | Z | A | G},
        {7, "DELTA", "Märklin DELTA", 0},
        {8, "Delta X", "Märklin Delta X", A},
        {10, "D XF", "Märklin Delta XF", F | A},
        {11, "U 750", "Uhlenbrock 750", F | P | A},
        {12, "U 755", "Uhlenbrock 755", F | Z | A | P | G},
    };
    for (const Eingebaut& t : typen) {
        clsDecoder* typ = Decodertypen()->Add(QString::fromUtf8(t.kuerzel), t.id);
        if (!typ)
            continue;
        typ->setBeschreibung(QString::fromUtf8(t.beschreibung));
        typ->setFunktion(t.faehig & F);
        typ->setZusatzfunktionen(t.faehig & Z);
        typ->setAbsoluteRichtung(t.faehig & A);
        typ->setGeregelt(t.faehig & G);
        typ->setProgrammierbar(t.faehig & P);
    }
}

bool clsDecoderVerwaltung::Laden(const QString& pfad)
{
    clsDateiLeser datei;
    if (!m_datei.Oeffnen(datei, pfad))
        return false;
    const qint32 anzahl = m_datei.Kopf(datei);
    // The types read are added to those already there; nothing is cleared first.
    for (qint32 i = 0; i < anzahl; ++i) {
        // Noted before Add reads on, so that a rejected type is reported with the line it began
        // on.
        const int zeile = datei.Zeile();
        bool ganz = true;
        clsDecoder* typ = Decodertypen()->Add(colDecodertypen::Laden, datei, &ganz);
        // A record not read whole ends the loop, as the place where the next one starts is no
        // longer certain. The types read before it stay.
        if (!ganz) {
            m_datei.Abgebrochen(datei);
            break;
        }
        if (!typ)
            m_datei.Verworfen(zeile, QStringLiteral("Ein Decodertyp mit diesem Schlüssel ist schon vorhanden; er "
                                                    "wird nicht übernommen."));
        else if (!typ->Eigener())
            m_datei.Verworfen(zeile, QStringLiteral("Der Decodertyp %1 ist kein eigener Typ; er wird nicht wieder "
                                                    "geschrieben.")
                                         .arg(typ->Key()));
    }
    const bool ganz = m_datei.LadenBeenden(datei);
    modVantrel::ProjektKnoten(QStringLiteral("Zusätze"), Datei(), QStringLiteral("Decoder"), false);
    return ganz;
}

bool clsDecoderVerwaltung::Speichern(const QString& pfad, bool speichernUnter)
{
    const QString ziel = m_datei.SpeicherPfad(pfad, speichernUnter);
    return m_datei.Schreiben(ziel, [this](clsDateiSchreiber& datei) { Inhalt(datei); });
}

void clsDecoderVerwaltung::Inhalt(clsDateiSchreiber& datei)
{
    qint32 anzahl = 0;
    // Counts with the same test as the writing loop below. Laden reads as many records as the head
    // announces, so the two must agree.
    for (const clsDecoder* typ : *Decodertypen())
        anzahl += typ->Eigener() ? 1 : 0;
    datei.Schreiben(QStringLiteral("Version 1.0"), anzahl);
    for (const clsDecoder* typ : *Decodertypen()) {
        if (typ->Eigener())
            typ->Speichern(datei);
    }
}

void clsDecoderVerwaltung::Leeren()
{
    // Positions start at 1, and the loop runs from the end because a removal moves up what
    // follows. Going forward with own types at 10 and 11, removing 10 would bring the second to 10
    // while the loop went on to 11.
    for (int i = Decodertypen()->Count(); i >= 1; --i) {
        if (Decodertypen()->Item(i)->Eigener())
            Decodertypen()->Remove(i);
    }
    m_datei.Vergessen();
}

clsDecoder* clsDecoderVerwaltung::NeuerDecoder(const QString& kuerzel)
{
    // Candidate numbers are tested by their key against the collection, so the new type does not
    // take the number of an existing one.
    const qint32 id = modVantrel::ZeitNummerFrei(
        [this](qint32 n) { return Decodertypen()->Exists(colDecodertypen::Schluessel(n)); });
    return Decodertypen()->Add(kuerzel, id);
}

bool clsDecoderVerwaltung::EigeneTypen()
{
    for (const clsDecoder* typ : *Decodertypen()) {
        if (typ->Eigener())
            return true;
    }
    return false;
}

void clsDecoderVerwaltung::setListenFabrik(ListenFabrik fabrik)
{
    DecoderListenfabrik() = std::move(fabrik);
}

void clsDecoderVerwaltung::setDefinitionFabrik(DefinitionFabrik fabrik)
{
    DecoderDefinitionsfabrik() = std::move(fabrik);
}

clsDecoderAnzeige* clsDecoderVerwaltung::Verwaltung() const
{
    return m_listeObjekt ? m_liste : nullptr;
}

clsDecoderEigenschaftenAnzeige* clsDecoderVerwaltung::Definition() const
{
    return m_definitionObjekt ? m_definition : nullptr;
}

void clsDecoderVerwaltung::ShowVerwaltung()
{
    if (!Verwaltung() && DecoderListenfabrik()) {
        m_liste = DecoderListenfabrik()();
        // The interface is not a QObject itself, so the window must derive from both. For one that
        // does not, the cast gives null and Verwaltung() treats the list as not open.
        m_listeObjekt = dynamic_cast<QObject*>(m_liste);
    }
    clsDecoderAnzeige* liste = Verwaltung();
    if (!liste)
        return;
    liste->setParentClass(this);
    // An open list is built anew: no row twice, and what changed meanwhile
    // (a decoder file loaded) shows.
    liste->Leeren();
    for (const clsDecoder* typ : *Decodertypen()) {
        // Leaves out the type with number 0, the entry for no decoder, so that it can be neither
        // edited nor deleted from the list.
        if (typ->DecoderID() > 0)
            liste->Zeile(typ->Key(), typ->Beschreibung());
    }
    liste->Zeigen();
}

void clsDecoderVerwaltung::HideVerwaltung()
{
    clsDecoderAnzeige* liste = Verwaltung();
    if (!liste)
        return;
    m_liste = nullptr;
    m_listeObjekt = nullptr;
    liste->Entladen();
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
        fenster->Fokus();
}

clsDecoder* clsDecoderVerwaltung::GewaehlterTyp() const
{
    const clsDecoderAnzeige* liste = Verwaltung();
    if (!liste || liste->Zeilen() == 0)
        return nullptr;
    const QString key = liste->GewaehlteZeile();
    // An empty key means no row is selected. m_typen is used directly because this const method
    // cannot call Decodertypen(), which may create the collection.
    return key.isEmpty() || !m_typen ? nullptr : m_typen->Item(key);
}

clsDecoderEigenschaftenAnzeige* clsDecoderVerwaltung::DefinitionLeer()
{
    // A dialog still open is used again; Leeren below then discards what was typed into it.
    if (!Definition() && DecoderDefinitionsfabrik()) {
        m_definition = DecoderDefinitionsfabrik()();
        m_definitionObjekt = dynamic_cast<QObject*>(m_definition);
    }
    clsDecoderEigenschaftenAnzeige* dialog = Definition();
    if (!dialog)
        return nullptr;
    dialog->setParentClass(this);
    dialog->Leeren();
    return dialog;
}

void clsDecoderVerwaltung::NewDecoder()
{
    if (clsDecoderEigenschaftenAnzeige* dialog = DefinitionLeer()) {
        // Number 0 tells EditUpdate to create a type instead of looking one up.
        dialog->setDecoderID(0);
        dialog->Zeigen();
    }
}

void clsDecoderVerwaltung::EditDecoder()
{
    const clsDecoder* typ = GewaehlterTyp();
    if (!typ)
        return;
    clsDecoderEigenschaftenAnzeige* dialog = DefinitionLeer();
    if (!dialog)
        return;
    dialog->setWert(QStringLiteral("txtBeschreibung"), typ->Beschreibung());
    dialog->setWert(QStringLiteral("txtKuerzel"), typ->Kuerzel());
    for (const DecoderFaehigkeit& f : DecoderFaehigkeiten)
        dialog->setWert(QString::fromLatin1(f.steuerelement), (typ->*f.lesen)());
    // The dialog keeps only the number, not a pointer, and EditUpdate looks the type up again. A
    // type deleted while the dialog is open therefore leaves no dangling pointer.
    dialog->setDecoderID(typ->DecoderID());
    dialog->Zeigen();
}

void clsDecoderVerwaltung::DeleteDecoder()
{
    // The question below runs its own event loop, in which the type can be deleted; the QPointer
    // then turns null and the second check ends the method.
    QPointer<clsDecoder> typ = GewaehlterTyp();
    if (!typ)
        return;
    // Copied now, because the row is removed after the type itself has gone.
    const QString key = typ->Key();
    const QString frage = QStringLiteral("Sind Sie sicher, daß sie den Decoder\n") + typ->Beschreibung()
                          + QStringLiteral("\nlöschen wollen?");
    if (clsDialoge::Dienst().Meldung(frage, clsDialoge::JaNein, clsDialoge::Frage, QString()) != clsDialoge::Ja)
        return;
    if (!typ)
        return;
    // The position is looked up only after the answer, as it may have moved while the question was
    // open.
    if (const int position = Decodertypen()->Position(typ.data()); position > 0)
        Decodertypen()->Remove(position);
    if (clsDecoderAnzeige* liste = Verwaltung())
        liste->ZeileEntfernen(key);
}

void clsDecoderVerwaltung::EditUpdate()
{
    clsDecoderEigenschaftenAnzeige* dialog = Definition();
    if (!dialog)
        return;
    const QString beschreibung = dialog->Wert(QStringLiteral("txtBeschreibung")).toString();
    const QString kuerzel = dialog->Wert(QStringLiteral("txtKuerzel")).toString();
    clsDecoder* typ = nullptr;
    // An existing type is found through the key made from its number; 0 creates a new one, which
    // gets its number in NeuerDecoder.
    if (dialog->DecoderID() != 0)
        typ = Decodertypen()->Item(colDecodertypen::Schluessel(dialog->DecoderID()));
    else
        typ = NeuerDecoder(kuerzel);
    if (!typ)
        return;
    typ->setBeschreibung(beschreibung);
    typ->setKuerzel(kuerzel);
    for (const DecoderFaehigkeit& f : DecoderFaehigkeiten)
        (typ->*f.setzen)(dialog->Wert(QString::fromLatin1(f.steuerelement)).toBool());
    // With the list open, this rewrites the row of an edited type or appends one for a new type,
    // without rebuilding the list.
    if (clsDecoderAnzeige* liste = Verwaltung())
        liste->Zeile(typ->Key(), beschreibung);
}

void clsDecoderVerwaltung::DefinitionEntladen()
{
    clsDecoderEigenschaftenAnzeige* dialog = Definition();
    if (!dialog)
        return;
    m_definition = nullptr;
    m_definitionObjekt = nullptr;
    dialog->Entladen();
}
