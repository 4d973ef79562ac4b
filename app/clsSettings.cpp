/*
 * Moves the program's options between the settings store, the fields of clsSettings and the
 * settings dialog. One table ties section, key and default text to a field, and Laden and
 * Speichern both walk it, so they cannot disagree about a name. The places of the diagram windows
 * are stored beside it as numbered entries with a count. ShowSettings copies the fields into the
 * dialog and shows it; HideSettings checks the number fields and copies the controls back. Both
 * compare m_dialog with their own pointer at the end, so the one that gets there first unloads the
 * dialog.
 */
#include "app/clsSettings.h"

#include "app/clsDialoge.h"
#include "app/clsEinstellungsSpeicher.h"
#include "app/modVantrel.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"

#include <cmath>
#include <variant>

// Every read and write below uses this name for the store. Under a changed name Laden would look
// elsewhere and miss the values saved so far.
const char* const clsSettings::Anwendungsname = "KelmEdit";

namespace {

using Feld = std::variant<bool clsSettings::*, QString clsSettings::*, qint16 clsSettings::*,
                          qint32 clsSettings::*, float clsSettings::*>;

// One stored option: its place in the store, its default and the field it fills. The default is
// kept as text so that it passes through the same conversion as a stored value.
struct Option
{
    const char* abschnitt;
    const char* schluessel;
    const char* vorgabe;
    Feld feld;
};

}

// Friend access to the fields goes through this table only.
struct clsSettingsTabelle
{
    // The struct around this table stands outside the unnamed namespaces because the friend
    // declaration in the header means the global one. Inside, it would be a different type without
    // access to the private fields.
    static const std::vector<Option>& Optionen()
    {
        // Built once, on the first call. Section and key identify a stored value, so renaming
        // either one cuts off what users have saved. These defaults override the initialisers in
        // the header once the constructor has run Laden, so both are changed together: 4227072
        // here is 0x408000 there.
        static const std::vector<Option> tabelle = {
            {"Anzeige", "LoadLast", "0", &clsSettings::m_LoadLastProject},
            {"Anzeige", "Projektpfad", "", &clsSettings::m_Projektpfad},
            {"Anzeige", "Fahrpulte", "4", &clsSettings::m_Fahrpulte},
            {"Anzeige", "AutoSize", "0", &clsSettings::m_Autosize},
            {"Anzeige", "Raster", "-1", &clsSettings::m_Raster},
            {"Anzeige", "HandEg", "0", &clsSettings::m_HandEgVisible},
            {"Start", "AutoConnect", "0", &clsSettings::m_AutoConnect},
            {"Start", "AutoLastMode", "0", &clsSettings::m_AutoLastMode},
            {"Start", "LastMode", "0", &clsSettings::m_LastMode},
            {"Verhalten", "Schritte", "6", &clsSettings::m_Ausfahrtschritte},
            {"Verhalten", "Blockschritte", "1", &clsSettings::m_VorBlockSchritte},
            {"Verhalten", "SoftHalt", "0", &clsSettings::m_SoftwareZugHalt},
            {"Verhalten", "LokKmh", "0", &clsSettings::m_LokKmh},
            {"Verhalten", "ESTWSignale", "0", &clsSettings::m_ESTWSignale},
            {"Verhalten", "Ende", "1", &clsSettings::m_VerhaltenEnde},
            {"Verhalten", "FreiZeit", "3", &clsSettings::m_Freimeldezeit},
            {"Farbe", "Fahren", "4227072", &clsSettings::m_FarbeFahrstrasse},
            {"Farbe", "Rangieren", "16711680", &clsSettings::m_FarbeRangierstrasse},
            {"Farbe", "Gleisbild", "16777215", &clsSettings::m_FarbeGleisbildhintergrund},
            {"Farbe", "Belegt", "255", &clsSettings::m_FarbeBelegt},
            {"Farbe", "Überwachung", "4128767", &clsSettings::m_FarbeUeberwachung},
            {"Position", "ToolboxX", "1000", &clsSettings::m_ToolBoxX},
            {"Position", "ToolboxY", "1000", &clsSettings::m_ToolBoxY},
            {"Position", "PropEditX", "1000", &clsSettings::m_PropEditX},
            {"Position", "PropEditY", "1000", &clsSettings::m_PropEditY},
            {"Position", "LokVWX", "1000", &clsSettings::m_LokVWX},
            {"Position", "LokVWY", "1000", &clsSettings::m_LokVWY},
            {"Position", "ZugVWX", "1000", &clsSettings::m_ZugVWX},
            {"Position", "ZugVWY", "1000", &clsSettings::m_ZugVWY},
            {"Position", "HandEgX", "200", &clsSettings::m_HandEgX},
            {"Position", "HandEgY", "200", &clsSettings::m_HandEgY},
            {"Position", "BFX", "200", &clsSettings::m_BfX},
            {"Position", "BFY", "200", &clsSettings::m_BfY},
            {"Hilfe", "Webseite", "https://example.org/ralvento", &clsSettings::m_Webseite},
            {"Hilfe", "Mail", "mailto:support@example.org", &clsSettings::m_Mailadresse},
        };
        return tabelle;
    }
};

namespace {
using S = clsEinstellungsSpeicher;

QString Speicheranwendung()
{
    return QString::fromLatin1(clsSettings::Anwendungsname);
}

// Converts a stored text into one field; std::visit picks the overload by the type of the field. A
// type added to Feld needs an overload here and in Schreiber, otherwise the visits do not compile.
struct Leser
{
    clsSettings* s;
    QString text;
    QString vorgabe;
    // A stored value that does not fit its type falls back to the default.
    void operator()(bool clsSettings::*f) const { s->*f = S::ZuBool(text, S::ZuBool(vorgabe, false)); }
    // Any text fits a text field, so it is taken as it stands, even an empty one.
    void operator()(QString clsSettings::*f) const { s->*f = text; }
    // The inner 0 counts only if the default in the table cannot be read either. With "abc" stored
    // for "Blockschritte", the default "1" is converted and the field becomes 1.
    void operator()(qint16 clsSettings::*f) const { s->*f = S::ZuInteger(text, S::ZuInteger(vorgabe, 0)); }
    void operator()(qint32 clsSettings::*f) const { s->*f = S::ZuLong(text, S::ZuLong(vorgabe, 0)); }
    void operator()(float clsSettings::*f) const { s->*f = S::ZuSingle(text, S::ZuSingle(vorgabe, 0)); }
};

// The way back from field to text. All overloads return QString because std::visit demands one
// result type, and each must write a form that its counterpart in Leser can read again.
struct Schreiber
{
    const clsSettings* s;
    QString operator()(bool clsSettings::*f) const { return S::AusBool(s->*f); }
    QString operator()(QString clsSettings::*f) const { return s->*f; }
    QString operator()(qint16 clsSettings::*f) const { return QString::number(s->*f); }
    QString operator()(qint32 clsSettings::*f) const { return QString::number(s->*f); }
    QString operator()(float clsSettings::*f) const { return S::AusSingle(s->*f); }
};
}

clsSettings::clsSettings(QObject* parent) : QObject(parent)
{
    Laden();
}

clsSettings::~clsSettings()
{
    // The open dialog goes before the values are saved. release() empties m_dialog first, so a
    // HideSettings called from within Entladen finds no dialog and returns at once.
    if (m_dialog)
        m_dialog.release()->Entladen();
    Speichern();
}

// Writes the fields directly, past the setters, so neither of the two signals is raised. The
// window places are replaced as a whole: a pointer obtained earlier from FensterPositionen() must
// not be used after this.
void clsSettings::Laden()
{
    const QString app = Speicheranwendung();
    // Named, so that it lives until the function ends. An unnamed temporary would be destroyed at
    // the end of this statement, before the first read.
    const S::Stapel stapel(app);
    for (const Option& o : clsSettingsTabelle::Optionen()) {
        const QString vorgabe = QString::fromUtf8(o.vorgabe);
        // The names are decoded as UTF-8 because the key "Überwachung" has a letter outside ASCII.
        const QString text = S::Lesen(app, QString::fromUtf8(o.abschnitt), QString::fromUtf8(o.schluessel), vorgabe);
        std::visit(Leser{this, text, vorgabe}, o.feld);
    }

    auto positionen = std::make_unique<colFensterPositionen>();
    const QString fenster = QStringLiteral("Fenster");
    // An unreadable count becomes 0, and no window place is loaded.
    const qint32 anzahl = S::ZuLong(S::Lesen(app, fenster, QStringLiteral("Anzahl"), QStringLiteral("0")), 0);
    for (qint32 i = 1; i <= anzahl; ++i) {
        const QString n = QString::number(i);
        const QString key = S::Lesen(app, fenster, QStringLiteral("Key") + n);
        // Marks a number that is missing or unreadable. 0 would not do, as it is a valid position.
        // The comparison below can be exact because the same float comes back as the fallback.
        const float unbekannt = -1e30f;
        const float w = S::ZuSingle(S::Lesen(app, fenster, QStringLiteral("Width") + n), unbekannt);
        const float h = S::ZuSingle(S::Lesen(app, fenster, QStringLiteral("Height") + n), unbekannt);
        const float t = S::ZuSingle(S::Lesen(app, fenster, QStringLiteral("Top") + n), unbekannt);
        const float l = S::ZuSingle(S::Lesen(app, fenster, QStringLiteral("Left") + n), unbekannt);
        // An incomplete or damaged entry is left out.
        if (key.isEmpty() || w == unbekannt || h == unbekannt || t == unbekannt || l == unbekannt)
            continue;
        // Of two entries with the same key the first one wins. Add takes left, width, height, top,
        // which is not the order of reading above; swapped arguments would still compile.
        // Fractions are cut off, so 1200.7 becomes 1200.
        if (!positionen->Exists(key))
            positionen->Add(key, qint32(l), qint32(w), qint32(h), qint32(t));
    }
    m_fensterPositionen = std::move(positionen);
}

// Writes every option, changed or not, and numbers the window places afresh from 1. If Laden left
// out one of three entries, the other two are written as 1 and 2 and "Anzahl" becomes 2.
void clsSettings::Speichern()
{
    const QString app = Speicheranwendung();
    const S::Stapel stapel(app);
    for (const Option& o : clsSettingsTabelle::Optionen()) {
        S::Schreiben(app, QString::fromUtf8(o.abschnitt), QString::fromUtf8(o.schluessel),
                     std::visit(Schreiber{this}, o.feld));
    }
    const QString fenster = QStringLiteral("Fenster");
    int i = 0;
    // FensterPositionen() creates an empty collection where there is none, so it can be
    // dereferenced here; i then stays 0.
    for (const clsFensterPos* p : *FensterPositionen()) {
        ++i;
        const QString n = QString::number(i);
        S::Schreiben(app, fenster, QStringLiteral("Width") + n, QString::number(p->pWidth()));
        S::Schreiben(app, fenster, QStringLiteral("Height") + n, QString::number(p->pHeight()));
        S::Schreiben(app, fenster, QStringLiteral("Top") + n, QString::number(p->pTop()));
        S::Schreiben(app, fenster, QStringLiteral("Left") + n, QString::number(p->pLeft()));
        S::Schreiben(app, fenster, QStringLiteral("Key") + n, p->Key());
    }
    // Entries with higher numbers from an earlier, longer list are not removed here. This count is
    // what makes Laden stop before them.
    S::Schreiben(app, fenster, QStringLiteral("Anzahl"), QString::number(i));
}

void clsSettings::setRaster(bool wert)
{
    // Stored before the signal goes out, so that a slot asking Raster() already gets the new
    // value.
    m_Raster = wert;
    Q_EMIT RasterGesetzt(wert);
}

void clsSettings::setFarbeGleisbildhintergrund(qint32 farbe)
{
    if (farbe == m_FarbeGleisbildhintergrund)
        return;
    m_FarbeGleisbildhintergrund = farbe;
    Q_EMIT GleisbildhintergrundGesetzt(farbe);
}

void clsSettings::FensterPos(const QString& gleisbildKey, qint32 left, qint32 width, qint32 height, qint32 top)
{
    if (gleisbildKey.isEmpty())
        return;
    clsFensterPos* p = FensterPositionen()->Item(gleisbildKey);
    if (!p) {
        FensterPositionen()->Add(gleisbildKey, left, width, height, top);
        return;
    }
    p->setpHeight(height);
    p->setpTop(top);
    p->setpLeft(left);
    p->setpWidth(width);
}

// Never returns null, not even after setFensterPositionen(nullptr). The collection stays owned
// here, and the pointer is valid only until Laden or setFensterPositionen replaces it.
colFensterPositionen* clsSettings::FensterPositionen()
{
    if (!m_fensterPositionen)
        m_fensterPositionen = std::make_unique<colFensterPositionen>();
    return m_fensterPositionen.get();
}

void clsSettings::setFensterPositionen(std::unique_ptr<colFensterPositionen> positionen)
{
    m_fensterPositionen = std::move(positionen);
}

// --- settings dialog -----------------------------------------------------------

namespace {

// One factory shared by all clsSettings objects. Held inside a function, it is constructed on
// first use, however early setDialogFabrik is called.
clsSettings::DialogFabrik& Dialogfabrik()
{
    static clsSettings::DialogFabrik fabrik;
    return fabrik;
}

// A number field of the dialog with the values its use allows.
struct Zahlenfeld
{
    const char* steuerelement;
    QString name;
    double kleinste;
    double groesste;
    bool ganz;
};

// The order of the rows matters: HideSettings puts the value of row i into zahl[i] and stores 0 as
// Fahrpulte, 1 as Ausfahrtschritte, 2 as Freimeldezeit and 3 as VorBlockSchritte. A new row
// belongs at the end, and zahl must grow with it.
const QList<Zahlenfeld>& Zahlenfelder()
{
    // Throttle windows: at least one, or none could ever open. The check
    // steps and the blocks reserved ahead are counts the route and block
    // walks loop on. The free-report delay is limited as the dialog says.
    static const QList<Zahlenfeld> felder = {
        {"txtFPulte", QStringLiteral("Maximale Anzahl Lokfahrpulte"), 1, 99, true},
        {"txtSchritte", QStringLiteral("Prüfschritte bei Ausfahrt"), 0, 99, true},
        {"txtFreiSec", QStringLiteral("Gleisabschnitt freimelden nach"), 2, 12, false},
        {"txtVorBlock", QStringLiteral("Blockabschnitte vorbelegen"), 0, 99, true},
    };
    return felder;
}

// The number in a field's text; a comma counts as decimal point.
bool ZahlLesen(const QString& text, const Zahlenfeld& feld, double& wert)
{
    const QString t = text.trimmed();
    bool ok = false;
    if (feld.ganz) {
        // Takes whole decimal numbers only: "3,5", "3.5" and an empty field leave ok false.
        const qint64 n = t.toLongLong(&ok, 10);
        wert = double(n);
    } else {
        // "2,5" becomes "2.5" and is read as 2.5. With a thousands separator, "1.000,5" turns into
        // "1.000.5" and is refused.
        QString d = t;
        d.replace(QLatin1Char(','), QLatin1Char('.'));
        wert = d.toDouble(&ok);
    }
    return ok && std::isfinite(wert) && wert >= feld.kleinste && wert <= feld.groesste;
}

// Builds the message for a refused entry. "100" for the throttle windows gives „100“, the name of
// the field and "eine ganze Zahl von 1 bis 99".
QString ZahlFehler(const QString& text, const Zahlenfeld& feld)
{
    const QString bereich = feld.ganz
                                ? QStringLiteral("eine ganze Zahl von %1 bis %2").arg(feld.kleinste).arg(feld.groesste)
                                : QStringLiteral("eine Zahl von %1 bis %2 (Sekunden)").arg(feld.kleinste).arg(feld.groesste);
    // The three texts go into one arg call, which fills all places in a single pass. With chained
    // calls, a "%2" typed by the user would be replaced as well.
    return QStringLiteral("„%1“ ist keine gültige Eingabe für „%2“.\nBitte %3 eingeben.")
        .arg(text.trimmed(), feld.name, bereich);
}

// The dialog finds its controls by these names, so a misspelt one is not noticed by the compiler.
// The four txt names must also equal those in Zahlenfelder: ShowSettings fills the fields by the
// constants, HideSettings reads them by the table.
const QString chkLetzterModus = QStringLiteral("chkLetzterModus");
const QString chkAutokonnect = QStringLiteral("chkAutokonnect");
const QString chkLetztesGBild = QStringLiteral("chkLetztesGBild");
const QString chkAutosize = QStringLiteral("chkAutosize");
const QString chkRaster = QStringLiteral("chkRaster");
const QString chkESTW = QStringLiteral("chkESTW");
const QString chkZugStop = QStringLiteral("chkZugStop");
const QString txtFPulte = QStringLiteral("txtFPulte");
const QString txtSchritte = QStringLiteral("txtSchritte");
const QString txtFreiSec = QStringLiteral("txtFreiSec");
const QString txtVorBlock = QStringLiteral("txtVorBlock");
const QString picFarbeGB = QStringLiteral("picFarbeGB");
const QString picFarbeBelegt = QStringLiteral("picFarbeBelegt");
const QString picFarbeFrei = QStringLiteral("picFarbeFrei");
const QString picFarbeFahren = QStringLiteral("picFarbeFahren");
const QString picFarbeRangier = QStringLiteral("picFarbeRangier");
const QString optEnde = QStringLiteral("optEnde");
const QString optLokSpeed = QStringLiteral("optLokSpeed");
}

// Answers from the table that HideSettings checks against, so limits shown by a caller agree with
// those enforced on OK.
clsSettings::Zahlenbereich clsSettings::Bereich(const QString& steuerelement)
{
    for (const Zahlenfeld& feld : Zahlenfelder()) {
        if (steuerelement == QLatin1String(feld.steuerelement))
            return {feld.kleinste, feld.groesste, feld.ganz};
    }
    return {};
}

void clsSettings::setDialogFabrik(DialogFabrik fabrik)
{
    Dialogfabrik() = std::move(fabrik);
}

void clsSettings::ShowSettings()
{
    if (!Dialogfabrik())
        return;
    // Called again while a dialog is open: that one goes first.
    if (m_dialog)
        m_dialog.release()->Entladen();
    m_dialog = Dialogfabrik()();
    if (!m_dialog)
        return;
    // Kept for the comparison after Zeigen. By then HideSettings may have released this dialog, or
    // a nested ShowSettings may have put another in its place.
    clsEinstellungsdialog* d = m_dialog.get();

    // The device page only while offline, and only with a router to edit.
    clsSenden* senden = modVantrel::Senden();
    d->Laden(senden && !senden->Online());
    d->setParentClass(this);

    d->setWert(chkLetzterModus, m_AutoLastMode);
    d->setWert(chkAutokonnect, m_AutoConnect);
    d->setWert(chkLetztesGBild, m_LoadLastProject);
    d->setWert(chkAutosize, m_Autosize);
    d->setWert(chkRaster, m_Raster);
    d->setWert(chkESTW, m_ESTWSignale);
    d->setWert(chkZugStop, m_SoftwareZugHalt);
    d->setWert(txtFPulte, QString::number(m_Fahrpulte));
    d->setWert(txtSchritte, QString::number(m_Ausfahrtschritte));
    // QString::number writes six significant digits, which hides the rounding of the float: 2.1f
    // is about 2.0999999 as a double but appears as "2.1". The decimal point is accepted again by
    // ZahlLesen.
    d->setWert(txtFreiSec, QString::number(double(m_Freimeldezeit)));
    d->setWert(txtVorBlock, QString::number(m_VorBlockSchritte));
    d->setWert(picFarbeFahren, m_FarbeFahrstrasse);
    d->setWert(picFarbeRangier, m_FarbeRangierstrasse);
    d->setWert(picFarbeGB, m_FarbeGleisbildhintergrund);
    d->setWert(picFarbeBelegt, m_FarbeBelegt);
    d->setWert(picFarbeFrei, m_FarbeUeberwachung);
    d->setWert(optEnde, m_VerhaltenEnde);
    // A choice of two: 1 stands for LokKmh being set, 0 for not set. HideSettings turns it back by
    // comparing with 1.
    d->setWert(optLokSpeed, m_LokKmh ? 1 : 0);

    // GeraeteListeFuellen writes into m_dialog, so the rows can be added only after the dialog has
    // been made.
    if (senden) {
        for (const clsGeraet* g : senden->Geraete()->Schnappschuss())
            GeraeteListeFuellen(g);
    }

    // Blocks until the dialog closes, so all controls must be filled before. HideSettings runs
    // within this call.
    d->Zeigen();

    // Closed by its frame: nothing is applied.
    if (m_dialog.get() == d)
        m_dialog.release()->Entladen();
}

// Ends the dialog for OK and for Abbrechen; Bestaetigt() tells them apart. It works in two passes,
// first checking all number fields and then storing, so a refused entry leaves every option as it
// was.
void clsSettings::HideSettings()
{
    clsEinstellungsdialog* d = m_dialog.get();
    if (!d)
        return;

    if (d->Bestaetigt()) {
        // Every number field is checked before anything is stored.
        double zahl[4] = {};
        const QList<Zahlenfeld>& felder = Zahlenfelder();
        for (int i = 0; i < felder.size(); ++i) {
            const QString name = QString::fromLatin1(felder.at(i).steuerelement);
            const QString text = d->Wert(name).toString();
            if (!ZahlLesen(text, felder.at(i), zahl[i])) {
                // Takes the OK back; otherwise a later Abbrechen could still be treated as
                // confirmed. With "13" in txtFreiSec, row 2 exceeds its limit of 12, and the
                // method returns with the dialog still open.
                d->setBestaetigt(false);
                clsDialoge::Dienst().Meldung(ZahlFehler(text, felder.at(i)), clsDialoge::NurOk,
                                             clsDialoge::Information);
                d->Fokus(name);
                return;
            }
        }

        // Only hidden, not unloaded, because the controls are still read below.
        d->Verbergen();
        setAutoConnect(d->Wert(chkAutokonnect).toBool());
        setAutoLastMode(d->Wert(chkLetzterModus).toBool());
        // The casts from double lose nothing in the whole-number fields: ZahlLesen has accepted
        // only whole numbers up to 99, which also fit the qint16 further down.
        setFahrpulte(qint32(zahl[0]));
        setAutosize(d->Wert(chkAutosize).toBool());
        setLoadLastProject(d->Wert(chkLetztesGBild).toBool());
        setFarbeFahrstrasse(d->Wert(picFarbeFahren).toInt());
        setFarbeRangierstrasse(d->Wert(picFarbeRangier).toInt());
        setFarbeGleisbildhintergrund(d->Wert(picFarbeGB).toInt());
        setFarbeBelegt(d->Wert(picFarbeBelegt).toInt());
        setFarbeUeberwachung(d->Wert(picFarbeFrei).toInt());
        // Raises its signal on every OK, even with the grid unchanged. It comes after the five
        // colours, so a slot that redraws finds them all stored.
        setRaster(d->Wert(chkRaster).toBool());
        setSoftwareZugHalt(d->Wert(chkZugStop).toBool());
        setAusfahrtschritte(qint32(zahl[1]));
        setFreimeldezeit(float(zahl[2]));
        setESTWSignale(d->Wert(chkESTW).toBool());
        setVorBlockSchritte(qint16(zahl[3]));
        setLokKmh(d->Wert(optLokSpeed).toInt() == 1);
        // No option selected (a stored value none stands for): it stays.
        if (d->Wert(optEnde).toInt() >= 0)
            setVerhaltenEnde(d->Wert(optEnde).toInt());
    } else {
        d->Verbergen();
    }

    // Storing redraws the diagrams; the dialog may have gone meanwhile.
    if (m_dialog.get() == d)
        m_dialog.release()->Entladen();
}

// Does nothing without an open dialog, so it may be called at any time.
void clsSettings::GeraeteListeFuellen(const clsGeraet* geraet)
{
    if (!m_dialog || !geraet)
        return;
    QString anschluss;
    // Port 3 is shown as "COM3", port 7 as plain "7", and port 0 leaves the cell empty.
    if (geraet->Port() > 0) {
        anschluss = QString::number(geraet->Port());
        if (geraet->Port() < 5)
            anschluss = QStringLiteral("COM") + anschluss;
    }
    // For this device type the address replaces whatever the port has given.
    if (geraet->GTyp() == 30)
        anschluss = geraet->IPAdresse();
    const QString baudrate = geraet->Baudrate() > 0 ? QString::number(geraet->Baudrate()) : QString();
    m_dialog->GeraeteZeile(geraet->Key(), geraet->Bezeichnung(), anschluss, baudrate, geraet->Defaultgeraet());
}
