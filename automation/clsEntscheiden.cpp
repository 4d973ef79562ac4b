/*
 * Keeps the decision trees, loads and saves them, and drives the overview window and the tree
 * editor. Editing happens on a detached tree, m_bearbeitet: NewEntsch or EditEntsch fills it, the
 * option methods change it, and HideEntscheide either stores it or drops it. Both windows come
 * from installed makers and are reached through Uebersicht() and Editor(), which may return null
 * at any time. Trees, macros and functions are linked by number: an option stores the number as
 * text, and a prefix turns it back into a key.
 */
#include "automation/clsEntscheiden.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsDialoge.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsEntscheidVWAnzeige.h"
#include "automation/clsEntscheideAnzeige.h"
#include "automation/colEBaeume.h"
#include "automation/colEOptionen.h"
#include "automation/colFunktionen.h"
#include "interlocking/clsMakro.h"
#include "interlocking/clsMakros.h"
#include "interlocking/colMakros.h"
#include "trains/clsZugGattung.h"
#include "trains/clsZugTyp.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugGatttungen.h"
#include "trains/colZugTypen.h"

namespace {

// A function-local static is built at the first call, so a maker can be installed regardless of
// the initialisation order of other files. All managers share it.
clsEntscheiden::UebersichtFabrik& EntscheidUebersichtfabrik()
{
    static clsEntscheiden::UebersichtFabrik fabrik;
    return fabrik;
}

clsEntscheiden::EditorFabrik& EntscheidEditorfabrik()
{
    static clsEntscheiden::EditorFabrik fabrik;
    return fabrik;
}

// The route macros, when there are any.
colMakros* EntscheidMakros()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung && anwendung->Makros() ? anwendung->Makros()->Makros() : nullptr;
}

// Null while there is no application object; callers then work with empty lists and texts.
clsZugverwaltung* EntscheidZugverwaltung()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung ? anwendung->Zugverwaltung() : nullptr;
}

}

clsEntscheiden::clsEntscheiden(QObject* parent)
    : QObject(parent),
      m_datei({QStringLiteral("Kelm-Enscheide *.rex|*.rex"), QStringLiteral("rex"), QStringLiteral("Entscheiddatei")})
{
    // Filled here because Konsequenzen and ZeilenTexte are const and read m_funktionen directly,
    // without the creation on first use that Funktionen() offers.
    auto& f = *Funktionen();
    f.Add(QStringLiteral("[keine Regelung]"), 0, 0, 0, false);
    f.Add(QStringLiteral("Halt bei HP0"), 111, 1, 0, false);
    f.Add(QStringLiteral("Verzögern bei Halt"), 112, 1, 0, false);
    f.Add(QStringLiteral("Zughalt"), 101, 1, 0, false);
    f.Add(QStringLiteral("Reisegeschwindigkeit"), 103, 1, 0, false);
    f.Add(QStringLiteral("Richtungswechsel"), 120, 1, 15, true);
    f.Add(QStringLiteral("Aufenthalt 15"), 215, 1, 15, false);
    f.Add(QStringLiteral("Aufenthalt 30"), 230, 1, 30, false);
    f.Add(QStringLiteral("Aufenthalt 60"), 260, 1, 60, false);
    f.Add(QStringLiteral("Bestehender Fahrweg"), 201, 2, 0, false);
    f.Add(QStringLiteral("Freies Gleis"), 202, 2, 0, false);
    f.Add(QStringLiteral("Nach Eingang"), 310, 3, 0, false);
    f.Add(QStringLiteral("Zufällig"), 320, 3, 0, false);
}

clsEntscheiden::~clsEntscheiden()
{
    // Closes the editor without storing; a tree still being edited is lost with the members.
    EditorSchliessen();
    if (clsEntscheidVWAnzeige* fenster = Uebersicht()) {
        // Both pointers are cleared before Entladen, so a call back from the closing window
        // already finds Uebersicht() empty and cannot unload it twice.
        m_uebersichtFenster = nullptr;
        m_uebersichtObjekt = nullptr;
        fenster->Entladen();
    }
}

void clsEntscheiden::setUebersichtFabrik(UebersichtFabrik fabrik)
{
    EntscheidUebersichtfabrik() = std::move(fabrik);
}

void clsEntscheiden::setEditorFabrik(EditorFabrik fabrik)
{
    EntscheidEditorfabrik() = std::move(fabrik);
}

clsEntscheidVWAnzeige* clsEntscheiden::Uebersicht() const
{
    // The interface pointer is handed out only while the QObject pointer is set. A window class
    // that is not a QObject leaves that pointer null after the dynamic_cast and counts as no
    // window.
    return m_uebersichtObjekt ? m_uebersichtFenster : nullptr;
}

clsEntscheideAnzeige* clsEntscheiden::Editor() const
{
    return m_editorObjekt ? m_editor : nullptr;
}

colFunktionen* clsEntscheiden::Funktionen()
{
    if (!m_funktionen)
        m_funktionen = std::make_unique<colFunktionen>();
    return m_funktionen.get();
}

void clsEntscheiden::setFunktionen(std::unique_ptr<colFunktionen> funktionen)
{
    m_funktionen = std::move(funktionen);
}

colEBaeume* clsEntscheiden::EBaeume()
{
    if (!m_baeume)
        m_baeume = std::make_unique<colEBaeume>();
    return m_baeume.get();
}

void clsEntscheiden::setEBaeume(std::unique_ptr<colEBaeume> baeume)
{
    // Destroys the former collection, so pointers obtained from it end here. After a null is set,
    // the next EBaeume() call starts an empty one.
    m_baeume = std::move(baeume);
}

void clsEntscheiden::ShowUebersicht()
{
    // Set even when no maker is installed and no window appears.
    m_uebersicht = true;
    clsEntscheidVWAnzeige* fenster = Uebersicht();
    if (!fenster && EntscheidUebersichtfabrik()) {
        fenster = EntscheidUebersichtfabrik()();
        m_uebersichtFenster = fenster;
        m_uebersichtObjekt = dynamic_cast<QObject*>(fenster);
        if (fenster)
            fenster->setParentClass(this);
    }
    if (!fenster)
        return;
    // Refills the rows on every call, also for a window that was open already, so it shows the
    // current trees.
    setBereich(m_bereich);
    fenster->Zeigen();
}

// Tests m_bearbeitet as well as the editor, because EditorOeffnen can return without a window and
// leave the working tree behind; it is dropped here too.
void clsEntscheiden::HideUebersicht()
{
    // The editor belongs to the overview: it goes with it.
    if (m_bearbeitet || Editor())
        HideEntscheide(false);
    m_uebersicht = false;
    clsEntscheidVWAnzeige* fenster = Uebersicht();
    m_uebersichtFenster = nullptr;
    m_uebersichtObjekt = nullptr;
    if (fenster)
        fenster->Entladen();
}

void clsEntscheiden::setBereich(qint16 bereich)
{
    // Has to come before EntscheideAuflisten, which filters by m_bereich. A tree open in the
    // editor keeps its own area, see EditBereich.
    m_bereich = bereich;
    clsEntscheidVWAnzeige* fenster = Uebersicht();
    if (!fenster)
        return;
    fenster->ZeilenLeeren();
    for (const QString& key : EntscheideAuflisten())
        fenster->ZeileHinzu(key, EBaeume()->Item(key)->Namen());
}

// Adds the file's trees to those already held; nothing is cleared first, and on equal keys the
// tree that is already there stays.
bool clsEntscheiden::Laden(const QString& pfad)
{
    clsDateiLeser datei;
    if (!m_datei.Oeffnen(datei, pfad))
        return false;
    const qint32 anzahl = m_datei.Kopf(datei);
    for (qint32 i = 0; i < anzahl; ++i) {
        // Taken before reading, so that a rejected tree is reported at the line where it begins.
        const int zeile = datei.Zeile();
        auto baum = std::make_unique<clsEBaum>();
        QList<int> doppelt;
        // A tree not read whole is dropped and ends the loop, as the position of the next one is
        // then unknown. The trees before it stay, and LadenBeenden still runs.
        if (!baum->Laden(datei, &doppelt)) {
            m_datei.Abgebrochen(datei);
            break;
        }
        for (int z : doppelt)
            m_datei.Verworfen(z, QStringLiteral("Eine Option mit diesem Schlüssel hat der Entscheid schon; sie wird "
                                                "nicht übernommen."));
        // Copied out first, because baum is empty once it has been moved into Add.
        const QString key = baum->Key();
        if (!EBaeume()->Add(std::move(baum), key))
            m_datei.Verworfen(zeile, QStringLiteral("Ein Entscheid mit diesem Schlüssel ist schon vorhanden; er wird "
                                                    "nicht übernommen."));
    }
    const bool ganz = m_datei.LadenBeenden(datei);
    // Counts all trees held, so the project node is also set when this file brought none but
    // earlier ones exist.
    if (EBaeume()->Count() > 0)
        modVantrel::ProjektKnoten(QStringLiteral("Zusätze"), Datei(), Datei(), false);
    return ganz;
}

bool clsEntscheiden::Speichern(const QString& pfad, bool speichernUnter)
{
    const QString ziel = m_datei.SpeicherPfad(pfad, speichernUnter);
    return m_datei.Schreiben(ziel, [this](clsDateiSchreiber& datei) { Inhalt(datei); });
}

void clsEntscheiden::Inhalt(clsDateiSchreiber& datei)
{
    // The count lets Laden know how many trees to read. Two trees with three and no options give
    // six records: this head, one plus three for the first tree, and one for the second.
    datei.Schreiben(QStringLiteral("Version 1.0"), qint32(EBaeume()->Count()));
    for (const clsEBaum* baum : *EBaeume())
        baum->Speichern(datei);
}

QStringList clsEntscheiden::EntscheideAuflisten() const
{
    QStringList keys;
    if (!m_baeume)
        return keys;
    // The collection counts from 1, so the last index is Count() itself.
    for (int i = 1; i <= m_baeume->Count(); ++i) {
        if (m_baeume->Item(i)->Typ() == m_bereich)
            keys << m_baeume->Key(i);
    }
    return keys;
}

QString clsEntscheiden::NeuerKey()
{
    colEBaeume* baeume = EBaeume();
    // A number is taken when "EB" plus that number is already stored. The working tree is not in
    // the collection and so is not considered, which is why HideEntscheide tests its key again.
    const qint32 nummer = modVantrel::ZeitNummerFrei(
        [baeume](qint32 n) { return baeume->Exists(QStringLiteral("EB") + QString::number(n)); });
    return QStringLiteral("EB") + QString::number(nummer);
}

void clsEntscheiden::NewEntsch()
{
    // There is one working tree at a time: while an editor is open it is only brought forward, and
    // its input stays.
    if (clsEntscheideAnzeige* editor = Editor()) {
        editor->Zeigen();
        return;
    }
    auto baum = std::make_unique<clsEBaum>();
    baum->setKey(NeuerKey());
    // A suggestion only: with four trees stored it reads "EBaum5". It can repeat a name after
    // deletions, as trees are told apart by key.
    baum->setNamen(QStringLiteral("EBaum") + QString::number(EBaeume()->Count() + 1));
    baum->setTyp(m_bereich);
    m_bearbeitet = std::move(baum);
    // Tells HideEntscheide whether a stored tree has to be replaced or a new one added.
    m_neu = true;
    EditorOeffnen();
}

void clsEntscheiden::EditEntsch(const QString& key)
{
    if (clsEntscheideAnzeige* editor = Editor()) {
        editor->Zeigen();
        return;
    }
    const clsEBaum* gespeichert = EBaeume()->Item(key);
    if (!gespeichert)
        return;
    // The editor works on copies of the options too, so nothing it does
    // reaches the stored tree before OK.
    m_bearbeitet = gespeichert->Kopie();
    m_neu = false;
    EditorOeffnen();
}

void clsEntscheiden::DeleteEntsch(const QString& key)
{
    if (key.isEmpty())
        return;
    EBaeume()->Remove(key);
    if (clsEntscheidVWAnzeige* fenster = Uebersicht())
        fenster->ZeileEntfernen(key);
}

void clsEntscheiden::HideEntscheide(bool uebernommen)
{
    // Taken out of the member before the window closes, so EditorOK or OptionEintragen called
    // during the unloading find no working tree and do nothing.
    std::unique_ptr<clsEBaum> baum = std::move(m_bearbeitet);
    const bool neu = m_neu;
    m_neu = false;
    EditorSchliessen();
    if (!uebernommen || !baum)
        return;
    colEBaeume* baeume = EBaeume();
    clsEntscheidVWAnzeige* fenster = Uebersicht();
    // An edited tree kept its key, and Add refuses a key that is present, so the stored one goes
    // first. The tree is replaced by another object: pointers to the old one must not be kept
    // across an edit.
    if (!neu) {
        baeume->Remove(baum->Key());
        if (fenster)
            fenster->ZeileEntfernen(baum->Key());
    } else if (baeume->Exists(baum->Key())) {
        // A file loaded while the editor was open brought the key: the new
        // tree takes the next free one.
        baum->setKey(NeuerKey());
    }
    // Key, name and area are read before the move below empties baum.
    const QString key = baum->Key();
    const QString name = baum->Namen();
    // The list shows one area: a tree of the other one gets no row there.
    const bool zeile = baum->Typ() == m_bereich;
    // Add has to stand first in the condition: after a false operand it would be skipped, and with
    // no overview open the tree would not be stored.
    if (baeume->Add(std::move(baum), key) && fenster && zeile)
        fenster->ZeileHinzu(key, name);
}

void clsEntscheiden::EditorOeffnen()
{
    // Without a maker the working tree stays set and no window opens; the next NewEntsch or
    // EditEntsch overwrites it.
    if (!m_bearbeitet || !EntscheidEditorfabrik())
        return;
    // The overview is passed as owner and may be null.
    clsEntscheideAnzeige* editor = EntscheidEditorfabrik()(Uebersicht());
    if (!editor)
        return;
    // Both pointers must be set before the option rows are written, because ItemEdit reaches the
    // window through Editor().
    m_editor = editor;
    m_editorObjekt = dynamic_cast<QObject*>(editor);
    editor->setParentClass(this);
    editor->setText(QStringLiteral("txtNamen"), m_bearbeitet->Namen());
    editor->setText(QStringLiteral("txtBeschreibung"), m_bearbeitet->Beschreibung());
    for (const clsEOption* option : *m_bearbeitet->EOptionen())
        ItemEdit(option, false);
    editor->setBereich(m_bearbeitet->Typ());
    editor->Zeigen();
}

void clsEntscheiden::EditorSchliessen()
{
    // Leaves m_bearbeitet alone; storing or dropping the tree is the task of HideEntscheide. The
    // pointers are cleared first for the same reason as with the overview.
    clsEntscheideAnzeige* editor = Editor();
    m_editor = nullptr;
    m_editorObjekt = nullptr;
    if (editor)
        editor->Entladen();
}

qint16 clsEntscheiden::EditBereich() const
{
    // The edited tree's area goes before the overview's: if the overview changes to area 1 while a
    // tree of area 0 is open, the editor still gets the choices for area 0.
    return m_bearbeitet ? m_bearbeitet->Typ() : m_bereich;
}

// Pairs of key and shown text. The key is what ends up in Kriterium and what clsEBaum::Entscheiden
// compares with the train. Number and "otherwise" give an empty list, since there is nothing to
// pick.
QList<clsEntscheiden::Eintrag> clsEntscheiden::Bedingungen(qint32 wenn) const
{
    QList<Eintrag> liste;
    clsZugverwaltung* verwaltung = EntscheidZugverwaltung();
    if (!verwaltung)
        return liste;
    if (wenn == 0) {
        for (const clsZugGattung* gattung : *verwaltung->ZugGattungen())
            liste.append({gattung->Key(), gattung->Gattungsname()});
    } else if (wenn == 1) {
        for (const clsZugTyp* typ : *verwaltung->ZugTypen())
            liste.append({typ->Key(), typ->Kuerzel()});
    }
    return liste;
}

QList<clsEntscheiden::Eintrag> clsEntscheiden::Konsequenzen(qint16 befehltyp) const
{
    QList<Eintrag> liste;
    const qint16 bereich = EditBereich();
    if (befehltyp == 1) {
        // Area 0 takes functions of type 2, any other area those of type 1. Type 0 fits both, and
        // further types are not offered.
        const qint16 gruppe = bereich == 0 ? 2 : 1;
        if (m_funktionen) {
            for (const clsFunktion* f : *m_funktionen) {
                if (f->Typ() == 0 || f->Typ() == gruppe)
                    liste.append({QString::number(f->FunktionID()), f->Beschreibung()});
            }
        }
    } else if (befehltyp == 2) {
        if (colMakros* makros = EntscheidMakros()) {
            // Cuts off the two-letter prefix: key "MA123" becomes "123", to which ZeilenTexte adds
            // "MA" again.
            for (int i = 1; i <= makros->Count(); ++i)
                liste.append({QString::number(makros->Key(i).mid(2).toLongLong()), makros->Item(i)->Namen()});
        }
    } else if (befehltyp == 3 && m_baeume) {
        // Keeps a tree from being offered as its own consequence. This matters for stored trees
        // being edited; a new one is not in the collection yet.
        const QString selbst = m_bearbeitet ? m_bearbeitet->Key() : QString();
        for (int i = 1; i <= m_baeume->Count(); ++i) {
            const clsEBaum* baum = m_baeume->Item(i);
            if (baum->Typ() == bereich && baum->Key().compare(selbst, Qt::CaseInsensitive) != 0)
                liste.append({QString::number(baum->Key().mid(2).toLongLong()), baum->Namen()});
        }
    }
    return liste;
}

bool clsEntscheiden::OptionLesen(const QString& key, OptionFelder& felder) const
{
    const clsEOption* option = m_bearbeitet ? m_bearbeitet->EOptionen()->Item(key) : nullptr;
    if (!option)
        return false;
    felder.wenn = option->EntscheidenNach();
    felder.kriterium = option->Kriterium();
    felder.befehltyp = option->Befehltyp();
    // Text that is not a number gives 0. When false is returned, felder is untouched.
    felder.befehl = qint32(option->Befehl().toLongLong());
    return true;
}

// Works on the working tree only and returns the option's key, or an empty string when nothing was
// entered.
QString clsEntscheiden::OptionEintragen(bool neu, const QString& zeilenKey, const OptionFelder& felder)
{
    if (!m_bearbeitet)
        return QString();
    colEOptionen* optionen = m_bearbeitet->EOptionen();
    clsEOption* option = nullptr;
    if (neu) {
        // The last pass of clsEBaum::Entscheiden stops at the first "otherwise" option, so a
        // second one would not be reached there.
        if (felder.wenn == 3) {
            for (const clsEOption* o : *optionen) {
                if (o->EntscheidenNach() == 3) {
                    clsDialoge::Dienst().Meldung(QStringLiteral("Sie können nur eine 'Ansonsten'-Optionen anlegen"),
                                                 clsDialoge::NurOk);
                    return QString();
                }
            }
        }
        // Two options made within one second would share the clock number.
        QString key = optionen->NeuerKey();
        option = optionen->Add(key);
    } else {
        option = optionen->Item(zeilenKey);
    }
    if (!option)
        return QString();
    option->setEntscheidenNach(felder.wenn);
    if (felder.wenn != 3)
        option->setKriterium(felder.kriterium);
    option->setBefehltyp(felder.befehltyp);
    // Only the number is kept; Befehltyp decides the prefix, so 5 means "F5", "MA5" or "EB5" for
    // the kinds 1, 2 and 3.
    option->setBefehl(QString::number(felder.befehl));
    // Comes after the setters because the row text is read from the option. For an existing option
    // the selected row is rewritten, so the row of zeilenKey must be the one selected.
    ItemEdit(option, !neu);
    return option->Key();
}

void clsEntscheiden::OptionLoeschen(const QString& key)
{
    // The stored tree keeps the option until OK, so leaving the editor without OK undoes the
    // deletion.
    if (m_bearbeitet && !key.isEmpty())
        m_bearbeitet->EOptionen()->Remove(key);
}

QStringList clsEntscheiden::ZeilenTexte(const clsEOption* option) const
{
    static const QStringList Tests = {QStringLiteral("Gattung"), QStringLiteral("Typ"), QStringLiteral("Zugnummer"),
                                      QStringLiteral("Ansonsten")};
    static const QStringList Arten = {QStringLiteral("Funktion"), QStringLiteral("Fahrweg"),
                                      QStringLiteral("Entscheid")};
    // Test, criterion, kind and consequence, in that order. A key that finds nothing leaves its
    // column empty, so an option naming a deleted tree still gets its row.
    QStringList texte(4);
    const qint32 wenn = option->EntscheidenNach();
    texte[0] = Tests.value(wenn);
    clsZugverwaltung* verwaltung = EntscheidZugverwaltung();
    if (wenn == 0) {
        const clsZugGattung* gattung = verwaltung ? verwaltung->ZugGattungen()->Item(option->Kriterium()) : nullptr;
        texte[1] = gattung ? gattung->Gattungsname() : QString();
    } else if (wenn == 1) {
        const clsZugTyp* typ = verwaltung ? verwaltung->ZugTypen()->Item(option->Kriterium()) : nullptr;
        texte[1] = typ ? typ->Kuerzel() : QString();
    } else if (wenn == 2) {
        texte[1] = option->Kriterium();
    } else {
        texte[1] = QStringLiteral("---");
    }
    const qint16 art = option->Befehltyp();
    // Kinds count from 1 and the list from 0. For kind 0 the index is -1, for which value()
    // returns an empty string.
    texte[2] = Arten.value(art - 1);
    if (art == 1) {
        const clsFunktion* f = m_funktionen ? m_funktionen->Item(QStringLiteral("F") + option->Befehl()) : nullptr;
        texte[3] = f ? f->Beschreibung() : QString();
    } else if (art == 2) {
        colMakros* makros = EntscheidMakros();
        const clsMakro* m = makros ? makros->Item(QStringLiteral("MA") + option->Befehl()) : nullptr;
        texte[3] = m ? m->Namen() : QString();
    } else if (art == 3) {
        const clsEBaum* b = m_baeume ? m_baeume->Item(QStringLiteral("EB") + option->Befehl()) : nullptr;
        texte[3] = b ? b->Namen() : QString();
    }
    return texte;
}

void clsEntscheiden::ItemEdit(const clsEOption* option, bool ersetzen)
{
    if (clsEntscheideAnzeige* editor = Editor(); editor && option)
        editor->ZeileSchreiben(option->Key(), ZeilenTexte(option), ersetzen);
}

bool clsEntscheiden::EditorOK(const QString& name, const QString& beschreibung)
{
    if (!m_bearbeitet)
        return false;
    // Written before the name is tested, which only touches the working tree. With an empty name
    // the editor stays open and can be confirmed again.
    m_bearbeitet->setNamen(name);
    m_bearbeitet->setBeschreibung(beschreibung);
    if (name.isEmpty()) {
        clsDialoge::Dienst().Meldung(QStringLiteral("Bitte geben Sie dem Entscheid einen Namen"), clsDialoge::NurOk);
        return false;
    }
    // Moves the working tree into the collection and unloads the editor, so a second OK finds no
    // tree and returns false.
    HideEntscheide(true);
    return true;
}
