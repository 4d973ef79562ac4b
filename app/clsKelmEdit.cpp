#include "app/clsKelmEdit.h"

#include "app/clsAufgaben.h"
#include "app/clsDialoge.h"
#include "app/clsDruckdialog.h"
#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsHauptfenster.h"
#include "app/clsPfade.h"
#include "app/clsProjektbaum.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/clsZeichensatz.h"
#include "app/modAufwand.h"
#include "app/modDrucken.h"
#include "app/modVantrel.h"
#include "automation/clsEntscheiden.h"
#include "automation/clsZugbox.h"
#include "automation/colEBaeume.h"
#include "automation/clsFahrwege.h"
#include "automation/clsFahrwuensche.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "editor/clsEigenEdit.h"
#include "editor/clsPastCopy.h"
#include "editor/clsUndoFunktionen.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsHandeingabe.h"
#include "interlocking/clsMakros.h"
#include "interlocking/colMakros.h"
#include "interlocking/clsStartZielZuodnung.h"
#include "interlocking/clsWeichensteuerung.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/clsFsSchritt.h"
#include "interlocking/colFsSchritte.h"
#include "locos/clsDecoderVerwaltung.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colDecodertypen.h"
#include "locos/colLoks.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBahnhof.h"
#include "stations/clsBahnhofsgleis.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "stations/colBahnhofsgleise.h"
#include "stations/clsBFZug.h"
#include "stations/colBFZuege.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colZugTypen.h"
#include "trains/colZuege.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <optional>
#include <vector>

namespace {

clsKelmEdit::Werkzeugkasten& Kasten()
{
    static clsKelmEdit::Werkzeugkasten kasten;
    return kasten;
}

QString Statustext(qint16 modus)
{
    switch (modus) {
    case 1:
        return QStringLiteral("Zeichnen");
    case 2:
        return QStringLiteral("Eigenschaften");
    case 3:
    case 4:
        return QStringLiteral("Fahrwege");
    case 6:
        return QStringLiteral("Entscheide");
    case 8:
        return QStringLiteral("Bahnhöfe");
    case 10:
        return QStringLiteral("Direkt");
    case 11:
        return QStringLiteral("Handbetrieb");
    case 12:
        return QStringLiteral("Halbautomatik");
    case 13:
        return QStringLiteral("Vollautomatik");
    default:
        return QString();
    }
}

const QString MenueModus = QStringLiteral("mnuModus");

// Removes the first entry as many times as the list holds entries.
template <class Liste>
void Leeren(Liste* liste)
{
    const int anzahl = liste->Count();
    for (int i = 0; i < anzahl; ++i)
        liste->Remove(1);
}

// Every node key of the tree below key, in the order of the tree.
void KnotenSammeln(const clsProjektbaum& baum, const QString& key, QStringList& keys)
{
    for (const QString& kind : baum.Kinder(key)) {
        keys << kind;
        KnotenSammeln(baum, kind, keys);
    }
}

const QString Gleisbilderkategorie = QStringLiteral("Gleisbilder");
const QString Zusatzkategorie = QStringLiteral("Zusätze");

}

clsKelmEdit::clsKelmEdit(QObject* parent) : QObject(parent)
{
    m_settings = std::make_unique<clsSettings>();
    if (Kasten().laden)
        Kasten().laden(*m_settings);

    m_symbol = std::make_unique<clsSymbol>(m_settings.get());
    m_senden = std::make_unique<clsSenden>();
    m_eigenEdit = std::make_unique<clsEigenEdit>();
    m_fahrstrassen = std::make_unique<clsFahrstrassen>();
    m_zugverwaltung = std::make_unique<clsZugverwaltung>();
    m_makros = std::make_unique<clsMakros>();
    m_entscheiden = std::make_unique<clsEntscheiden>();
    m_lokomotiven = std::make_unique<clsLokomotiven>();
    m_fahrwuensche = std::make_unique<clsFahrwuensche>();
    m_undoFunktionen = std::make_unique<clsUndoFunktionen>();
    m_pastCopy = std::make_unique<clsPastCopy>();
    m_startZielZuodnung = std::make_unique<clsStartZielZuodnung>();
    m_handeingabe = std::make_unique<clsHandeingabe>();
    m_fahrwege = std::make_unique<clsFahrwege>();
    m_bahnhofsverwaltung = std::make_unique<clsBahnhofsverwaltung>();
    m_aufgaben = std::make_unique<clsAufgaben>();
}

clsKelmEdit::~clsKelmEdit()
{
    if (m_senden)
        m_senden->SettingSave();

    // The elements unregister from the router's registries and the station
    // list and let go of trains and functions: the diagrams go first, and
    // the elements the undo steps hold before them.
    if (m_undoFunktionen)
        m_undoFunktionen->Leeren();
    if (m_gleisbilder)
        m_gleisbilder->Clear();

    m_aufgaben.reset();
    m_bahnhofsverwaltung.reset();
    m_fahrwege.reset();
    m_handeingabe.reset();
    m_startZielZuodnung.reset();
    m_pastCopy.reset();
    m_undoFunktionen.reset();
    m_settings.reset();
    m_fahrwuensche.reset();
    m_lokomotiven.reset();
    m_entscheiden.reset();
    m_eigenEdit.reset();
    m_makros.reset();
    m_zugverwaltung.reset();
    m_fahrstrassen.reset();
    m_senden.reset();
    m_symbol.reset();
    m_gleisbilder.reset();
    m_zeigerFe = nullptr;

    WerkzeugkastenEntladen();
    if (modVantrel::Anwendung() == this)
        modVantrel::setAnwendung(nullptr);
}

void clsKelmEdit::setWerkzeugkasten(Werkzeugkasten werkzeugkasten)
{
    Kasten() = std::move(werkzeugkasten);
}

void clsKelmEdit::WerkzeugkastenEntladen()
{
    if (Kasten().entladen)
        Kasten().entladen();
}

void clsKelmEdit::setSettings(std::unique_ptr<clsSettings> settings)
{
    m_settings = std::move(settings);
}

void clsKelmEdit::setSymbol(std::unique_ptr<clsSymbol> symbol)
{
    m_symbol = std::move(symbol);
}

void clsKelmEdit::setSenden(std::unique_ptr<clsSenden> senden)
{
    m_senden = std::move(senden);
}

void clsKelmEdit::setEigenEdit(std::unique_ptr<clsEigenEdit> eigenEdit)
{
    m_eigenEdit = std::move(eigenEdit);
}

void clsKelmEdit::setFahrstrassen(std::unique_ptr<clsFahrstrassen> fahrstrassen)
{
    m_fahrstrassen = std::move(fahrstrassen);
}

void clsKelmEdit::setZugverwaltung(std::unique_ptr<clsZugverwaltung> zugverwaltung)
{
    m_zugverwaltung = std::move(zugverwaltung);
}

void clsKelmEdit::setMakros(std::unique_ptr<clsMakros> makros)
{
    m_makros = std::move(makros);
}

void clsKelmEdit::setEntscheiden(std::unique_ptr<clsEntscheiden> entscheiden)
{
    m_entscheiden = std::move(entscheiden);
}

void clsKelmEdit::setLokomotiven(std::unique_ptr<clsLokomotiven> lokomotiven)
{
    m_lokomotiven = std::move(lokomotiven);
}

void clsKelmEdit::setFahrwuensche(std::unique_ptr<clsFahrwuensche> fahrwuensche)
{
    m_fahrwuensche = std::move(fahrwuensche);
}

void clsKelmEdit::setUndoFunktionen(std::unique_ptr<clsUndoFunktionen> undoFunktionen)
{
    m_undoFunktionen = std::move(undoFunktionen);
}

void clsKelmEdit::setPastCopy(std::unique_ptr<clsPastCopy> pastCopy)
{
    m_pastCopy = std::move(pastCopy);
}

void clsKelmEdit::setStartZielZuodnung(std::unique_ptr<clsStartZielZuodnung> startZielZuodnung)
{
    m_startZielZuodnung = std::move(startZielZuodnung);
}

void clsKelmEdit::setHandeingabe(std::unique_ptr<clsHandeingabe> handeingabe)
{
    m_handeingabe = std::move(handeingabe);
}

void clsKelmEdit::setFahrwege(std::unique_ptr<clsFahrwege> fahrwege)
{
    m_fahrwege = std::move(fahrwege);
}

void clsKelmEdit::setBahnhofsverwaltung(std::unique_ptr<clsBahnhofsverwaltung> bahnhofsverwaltung)
{
    m_bahnhofsverwaltung = std::move(bahnhofsverwaltung);
}

void clsKelmEdit::setAufgaben(std::unique_ptr<clsAufgaben> aufgaben)
{
    m_aufgaben = std::move(aufgaben);
}

colGleisbilder* clsKelmEdit::Gleisbilder()
{
    if (!m_gleisbilder)
        m_gleisbilder = std::make_unique<colGleisbilder>();
    return m_gleisbilder.get();
}

void clsKelmEdit::setGleisbilder(std::unique_ptr<colGleisbilder> gleisbilder)
{
    m_gleisbilder = std::move(gleisbilder);
}

void clsKelmEdit::setRastermass(qint16 rastermass)
{
    m_rastermass = rastermass;
    if (m_symbol)
        m_symbol->setSymbolgroesse(rastermass);
    if (m_startUp)
        return;
    for (clsGleisbild* gb : Gleisbilder()->Schnappschuss()) {
        if (gb && gb->Visible())
            gb->Anzeigen();
    }
}

void clsKelmEdit::setPaintMode(qint32 paintMode)
{
    if (paintMode == m_paintMode)
        return;
    m_paintMode = paintMode;
    Q_EMIT ModusGeaendert();
}

void clsKelmEdit::setModus(qint16 modus)
{
    if (modus == m_modus || modus < 0 || modus > 13)
        return;
    clsHauptfenster* fenster = modVantrel::Hauptfenster();

    // Leave the current mode.
    switch (m_modus) {
    case 1:
        if (m_symbol)
            m_symbol->setToolbox(false);
        if (m_pastCopy && m_pastCopy->MarkierungVorhanden())
            m_pastCopy->Markieren(false, 0, 0, 0, 0, nullptr);
        break;
    case 2:
        if (m_eigenEdit)
            m_eigenEdit->HideForm();
        break;
    case 3:
        if (m_makros)
            m_makros->HideMakrouebersicht();
        break;
    case 4:
        if (m_fahrwege)
            m_fahrwege->HideForm();
        break;
    case 6:
        if (m_entscheiden)
            m_entscheiden->HideUebersicht();
        break;
    case 8:
        if (m_bahnhofsverwaltung)
            m_bahnhofsverwaltung->setVisibleBfEigen(false);
        break;
    default:
        break;
    }
    if (m_modus > 0 && fenster)
        fenster->MenueHaken(MenueModus, m_modus, false);
    // Out of automatic operation: the departures it tries again end, and
    // the trains it drives stop at the box their routes lead into.
    const bool automatik = m_modus == 12 || m_modus == 13;
    const bool wirdAutomatik = modus == 12 || modus == 13;
    QString ende;
    if (automatik && !wirdAutomatik && m_fahrwuensche)
        ende = m_fahrwuensche->AutomatikBeenden();

    m_modus = modus;

    // Enter the new one.
    switch (modus) {
    case 0:
        if (fenster)
            fenster->Fokus();
        break;
    case 1:
        if (m_symbol)
            m_symbol->setToolbox(true);
        break;
    case 2:
        if (m_eigenEdit)
            m_eigenEdit->ShowForm(false);
        break;
    case 3:
        if (m_makros)
            m_makros->ShowMakrouebersicht();
        break;
    case 4:
        if (m_fahrwege)
            m_fahrwege->ShowForm();
        break;
    case 6:
        if (m_entscheiden)
            m_entscheiden->ShowUebersicht();
        break;
    case 8:
        if (m_bahnhofsverwaltung)
            m_bahnhofsverwaltung->setVisibleBfEigen(true);
        break;
    default:
        break;
    }
    if (modus > 0) {
        if (fenster)
            fenster->MenueHaken(MenueModus, modus, true);
        if (m_settings)
            m_settings->setLastMode(modus);
    }

    // Routes and occupancy: editing modes and direct switching keep the
    // routes set but drawn white and show no occupancy; operation draws the
    // routes in their colours and shows occupancy. Either way a route is set
    // again, not new: its contacts stay as they are.
    colFahrstrassenliste* routen = m_fahrstrassen ? m_fahrstrassen->Fahrstrassenliste() : nullptr;
    if (modus < 11 && routen) {
        for (clsFarhrstasse* fs : routen->Schnappschuss())
            if (fs)
                fs->Eintragen(true, true);
    }
    BelegungAusleuchten(modus < 11);
    if (modus > 10 && routen) {
        for (clsFarhrstasse* fs : routen->Schnappschuss())
            if (fs)
                fs->Eintragen(true, false);
    }

    if (fenster)
        fenster->Statustext(QStringLiteral("Modus"), Statustext(modus));
    // That no train starts any more holds until automatic operation comes
    // back.
    if (!ende.isEmpty())
        modVantrel::Statusmeldung(ende, [] {
            clsKelmEdit* a = modVantrel::Anwendung();
            return a && a->Modus() != 12 && a->Modus() != 13;
        });
    // Into automatic operation: every standing train is looked at again.
    if (!automatik && wirdAutomatik && m_fahrwuensche)
        m_fahrwuensche->AutomatikBeginnen();
    Q_EMIT ModusGeaendert();
}

clsGleisbild* clsKelmEdit::ZeigerFe() const
{
    return m_zeigerFe;
}

void clsKelmEdit::setZeigerFe(clsGleisbild* gleisbild)
{
    if (m_zeigerFe) {
        if (clsGleisbildAnzeige* form = m_zeigerFe->FormVorhanden())
            form->MarkeSichtbar(false);
    }
    m_zeigerFe = gleisbild;
    m_zeigerZeit = clsUhr::JetztGenau().addSecs(3);
}

void clsKelmEdit::Zeigerkontrolle()
{
    if (!m_zeigerFe)
        return;
    const QDateTime jetzt = clsUhr::JetztGenau();
    clsGleisbildAnzeige* form = m_zeigerFe->FormVorhanden();
    if (jetzt > m_zeigerZeit) {
        if (form) {
            form->MarkeSichtbar(false);
            form->MarkeRahmenbreite(1);
            form->MarkeRahmenfarbe(0);
        }
        m_zeigerFe = nullptr;
        return;
    }
    if (!form)
        return;
    if (jetzt > m_zeigerZeit.addSecs(-1))
        form->MarkeRahmenbreite(1);
    else if (jetzt > m_zeigerZeit.addSecs(-2))
        form->MarkeRahmenbreite(2);
    else if (jetzt > m_zeigerZeit.addSecs(-3))
        form->MarkeRahmenbreite(3);
    else if (jetzt > m_zeigerZeit.addSecs(-4))
        form->MarkeRahmenbreite(4);
}

void clsKelmEdit::AktivesFenster(const QString& key)
{
    if (clsProjektbaum* baum = modVantrel::ProjektBaum())
        baum->KnotenWaehlen(key);
}

// --- the project file -----------------------------------------------------

void clsKelmEdit::BaumWurzel(const QString& text)
{
    if (clsProjektbaum* baum = modVantrel::ProjektBaum())
        baum->KnotenText(QStringLiteral("Anlage"), text);
}

namespace {
// The form of a local path by which the project's lists are compared.
QString Vergleichspfad(const QString& lokal)
{
    return lokal.isEmpty() ? QString() : QFileInfo(lokal).absoluteFilePath();
}

// Keywords of the files the project holds at most one of.
bool Einmalig(const QString& schluesselwort)
{
    return schluesselwort == QStringLiteral("Decoder") || schluesselwort == QStringLiteral("Lokomotiven")
           || schluesselwort == QStringLiteral("Zuggattungen") || schluesselwort == QStringLiteral("Fahrwege")
           || schluesselwort == QStringLiteral("Entscheide");
}

bool Bekannt(const QString& schluesselwort)
{
    return Einmalig(schluesselwort) || schluesselwort == QStringLiteral("GleisBild")
           || schluesselwort == QStringLiteral("Bahnhof");
}
}

void clsKelmEdit::Laden(const QString& pfad)
{
    QString gewaehlt = pfad;
    if (gewaehlt.isEmpty()) {
        gewaehlt = modVantrel::DateiDialog(true, QStringLiteral("rpx"), QString(),
                                           QStringLiteral("Kelm-Projektdatei *.rpx|*.rpx"), 0,
                                           QStringLiteral("Projektdatei öffnen"));
        if (gewaehlt.isEmpty())
            return;
    }
    m_ladefehler.clear();
    m_schutz.Vergessen();
    m_belassen.clear();
    m_gelesen.clear();
    ++m_projektNummer;

    // A path from the command line or the settings may be relative, carry
    // backslashes or differ in case from the file.
    const QString ziel = clsPfade::ZuLokal(gewaehlt, QDir::currentPath());
    m_pfad = ziel;
    m_projektpfad = clsPfade::OrdnerMitTrenner(ziel);

    if (!QFileInfo(ziel).isFile()) {
        m_ladefehler << modVantrel::DateiFehltText(ziel);
        StandMerken();
        return;
    }
    BaumWurzel(QStringLiteral("Projekt:(") + modVantrel::DateiTitel(ziel) + QStringLiteral(")"));

    clsDateiLeser datei;
    if (!datei.Oeffnen(ziel)) {
        const QString text = QStringLiteral("Die Projektdatei \"%1\" kann nicht gelesen werden.").arg(ziel);
        m_ladefehler << text;
        clsDialoge::Dienst().Meldung(text, clsDialoge::NurOk, clsDialoge::Warnung);
        StandMerken();
        return;
    }

    const auto fehlgeschlagen = [this](const QString& pfad) {
        m_ladefehler << QStringLiteral("Die Datei \"%1\" konnte nicht geladen werden.").arg(pfad);
    };
    // What was loaded, to find a file listed twice and a second file of a
    // kind held once; the record a kept one follows.
    QHash<QString, QString> geladen; // local path -> keyword
    QHash<QString, QString> einmalig; // keyword -> local path
    QHash<QString, int> gleisbildZeilen; // diagram key -> line of its record
    QString vorher;
    while (!datei.AmEnde()) {
        const int zeile = datei.Zeile();
        QString feld, schluesselwort;
        clsRohfeld name = clsRohfeld::Text(), nummer = clsRohfeld::Text();
        datei.Satz(feld, name, nummer, schluesselwort);
        if (!datei.ZeilePruefen(zeile)) {
            // What follows cannot be told apart from the damage: the records
            // read so far stay, and the file is kept from being written over.
            m_schutz.Abgebrochen(datei);
            break;
        }
        const QString dateipfad = clsPfade::ZuLokal(feld, m_projektpfad);
        const QString vergleich = Vergleichspfad(dateipfad);
        const auto behalten = [&] { m_belassen.append({datei.Rohzeile(zeile), vorher, feld, dateipfad}); };

        if (!Bekannt(schluesselwort)) {
            QString text = QStringLiteral("Die Dateiart \"%1\" ist unbekannt").arg(schluesselwort);
            for (const char* art : {"Decoder", "Lokomotiven", "Zuggattungen", "GleisBild", "Fahrwege", "Entscheide"}) {
                if (schluesselwort.trimmed().compare(QLatin1String(art), Qt::CaseInsensitive) == 0)
                    text += QStringLiteral(" (gemeint ist vielleicht \"%1\", so muss es geschrieben sein)")
                                .arg(QLatin1String(art));
            }
            m_schutz.Verworfen(zeile, text + QStringLiteral("; \"%1\" wird nicht geladen, der Eintrag bleibt aber "
                                                            "stehen.")
                                                 .arg(feld));
            behalten();
            continue;
        }
        if (schluesselwort == QStringLiteral("Bahnhof")) {
            // Reserved: read and kept, but it loads nothing.
            behalten();
            continue;
        }
        if (geladen.contains(vergleich)) {
            m_schutz.Verworfen(zeile, QStringLiteral("\"%1\" ist schon als %2 geladen; der Eintrag wird nicht noch "
                                                     "einmal geladen, bleibt aber stehen.")
                                          .arg(feld, geladen.value(vergleich)));
            behalten();
            continue;
        }
        if (Einmalig(schluesselwort) && einmalig.contains(schluesselwort)) {
            m_schutz.Verworfen(zeile, QStringLiteral("Ein Projekt hat nur eine Datei der Art \"%1\", und \"%2\" ist "
                                                     "schon geladen; \"%3\" wird nicht geladen, der Eintrag bleibt "
                                                     "aber stehen.")
                                          .arg(schluesselwort, einmalig.value(schluesselwort), feld));
            behalten();
            continue;
        }

        if (dateipfad.isEmpty() || !QFileInfo(dateipfad).isFile()) {
            const QString text = modVantrel::DateiFehltText(dateipfad.isEmpty() ? m_projektpfad : dateipfad);
            m_ladefehler << text;
            clsDialoge::Dienst().Meldung(text, clsDialoge::NurOk, clsDialoge::Information);
            // The project keeps naming the file.
            behalten();
            continue;
        }

        m_gelesen.insert(vergleich, {feld, name, nummer});
        bool uebernommen = true;
        if (schluesselwort == QStringLiteral("GleisBild")) {
            // A refused diagram stays out of the project. One read with
            // groups that a save would lose stays in, and its file is not
            // written over unasked.
            auto gleisbild = std::make_unique<clsGleisbild>();
            const bool gelesen = gleisbild->Laden(dateipfad);
            if (gelesen && !gleisbild->Key().isEmpty() && !gleisbild->Pfad().isEmpty()) {
                if (!gleisbild->Unvollstaendig().isEmpty())
                    m_ladefehler << gleisbild->Ladefehler();
                gleisbildZeilen.insert(gleisbild->Key().toLower(), zeile);
                // The record names the diagram as its file did when the
                // project was saved; a save writes what the file says now.
                bool zahl = false;
                const double id = nummer.text.trimmed().toDouble(&zahl);
                if (name.text != gleisbild->Caption() || !zahl || id != double(gleisbild->IDNummer()))
                    m_schutz.Verworfen(zeile, QStringLiteral("Der Eintrag nennt das Gleisbild \"%1\" mit der Nummer "
                                                             "%2, die Datei \"%3\" aber \"%4\" mit der Nummer %5; "
                                                             "gespeichert wird, was die Datei sagt.")
                                                  .arg(name.text, nummer.text, feld, gleisbild->Caption())
                                                  .arg(gleisbild->IDNummer()));
                QString key;
                if (!Gleisbilder()->Add(key, false, std::move(gleisbild))) {
                    fehlgeschlagen(dateipfad);
                    uebernommen = false;
                }
            } else {
                if (!gleisbild->Ladefehler().isEmpty())
                    m_ladefehler << gleisbild->Ladefehler();
                else
                    fehlgeschlagen(dateipfad);
                uebernommen = false;
            }
        } else if (schluesselwort == QStringLiteral("Zuggattungen")) {
            if (!m_zugverwaltung || !m_zugverwaltung->TypenLaden(dateipfad))
                fehlgeschlagen(dateipfad);
        } else if (schluesselwort == QStringLiteral("Fahrwege")) {
            if (!m_makros || !m_makros->Laden(dateipfad))
                fehlgeschlagen(dateipfad);
        } else if (schluesselwort == QStringLiteral("Entscheide")) {
            if (!m_entscheiden || !m_entscheiden->Laden(dateipfad))
                fehlgeschlagen(dateipfad);
        } else if (schluesselwort == QStringLiteral("Lokomotiven")) {
            if (!m_lokomotiven || !m_lokomotiven->Laden(dateipfad))
                fehlgeschlagen(dateipfad);
        } else if (schluesselwort == QStringLiteral("Decoder")) {
            if (!m_lokomotiven || !m_lokomotiven->DecoderVerwaltung()->Laden(dateipfad))
                fehlgeschlagen(dateipfad);
        }
        if (!uebernommen) {
            // The project keeps naming the diagram it could not take in.
            behalten();
            continue;
        }
        geladen.insert(vergleich, schluesselwort);
        if (Einmalig(schluesselwort))
            einmalig.insert(schluesselwort, feld);
        vorher = schluesselwort + QLatin1Char('|') + vergleich;
    }
    // Every file is there now: what the diagrams and files name by key is
    // linked. A key that names nothing stays named in its file, and the
    // user is told.
    for (const auto& [gb, text] : Verknuepfen())
        m_schutz.Belassen(gb ? gleisbildZeilen.value(gb->Key().toLower()) : 0, text);
    if (!m_schutz.Beenden(datei, false,
                          QStringLiteral("Die übrigen Einträge sind geladen; was nicht geladen wurde, bleibt in der "
                                         "Projektdatei stehen, soweit es gelesen werden konnte.")))
        m_ladefehler << m_schutz.Meldung();

    if (m_settings)
        m_settings->setProjektpfad(m_pfad);
    // The layout's signals show what some session before left them at.
    if (m_senden)
        m_senden->ProjektGeoeffnet();

    const bool betrieb = m_startUp ? (m_settings && m_settings->AutoLastMode() && m_settings->LastMode() >= 11)
                                   : m_modus > 10;
    if (betrieb)
        BelegungAusleuchten(false);
    StandMerken();
}

QString clsKelmEdit::ListenPfad(const QString& lokal, const QString& gelesen) const
{
    const bool gleich = !gelesen.isEmpty()
                        && Vergleichspfad(clsPfade::ZuLokal(gelesen, m_projektpfad)) == Vergleichspfad(lokal);
    QString pfad;
    if (!gelesen.isEmpty() && !clsPfade::IstAbsolut(gelesen)) {
        // Read relative: as it was read while it still names the file from
        // here, else relative to the project's new folder.
        if (gleich)
            return gelesen;
        pfad = QDir(m_projektpfad).relativeFilePath(lokal);
    } else {
        // Relative in the project folder or below, else the full path; a
        // full path as it was read.
        pfad = clsPfade::ZuGespeichert(lokal, m_projektpfad);
        if (gleich && clsPfade::IstAbsolut(pfad))
            return gelesen;
    }
    // The separator the file used.
    if (gelesen.contains(QLatin1Char('/')) && !gelesen.contains(QLatin1Char('\\')))
        pfad.replace(QLatin1Char('\\'), QLatin1Char('/'));
    else
        pfad.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return pfad;
}

QString clsKelmEdit::BelassenerSatz(const Belassen& satz) const
{
    const QString alt = QLatin1Char('"') + satz.feld + QLatin1Char('"');
    if (satz.feld.isEmpty() || clsPfade::IstAbsolut(satz.feld) || !satz.zeile.startsWith(alt))
        return satz.zeile;
    return QLatin1Char('"') + ListenPfad(satz.lokal, satz.feld) + QLatin1Char('"') + satz.zeile.mid(alt.size());
}

QList<QPair<const clsGleisbild*, QString>> clsKelmEdit::Verknuepfen()
{
    QList<QPair<const clsGleisbild*, QString>> fehlend;
    const auto gleisbildVon = [](const clsElemente* element) -> const clsGleisbild* {
        return element ? element->ParentGBild() : nullptr;
    };
    const auto suchen = [this](const QString& gbKey, const QString& elementKey) -> clsZugbox* {
        clsGleisbild* gb = Gleisbilder()->Item(gbKey);
        clsElemente* element = gb ? gb->Elemente()->Item(elementKey) : nullptr;
        return element ? element->ZugBox() : nullptr;
    };

    // The stations: their tracks and their rules' boxes, by the keys they
    // were read with (a box on a diagram read later, or later in the same
    // file, is found now). A key that names no box stays named in the file;
    // the track then has no box, the rule holds for every direction or
    // track.
    if (m_bahnhofsverwaltung) {
        for (clsBahnhof* bahnhof : m_bahnhofsverwaltung->Bahnhoefe()->Schnappschuss()) {
            if (!bahnhof)
                continue;
            const clsGleisbild* eigenes = gleisbildVon(bahnhof->ParentClass());
            const QString name = bahnhof->Bezeichnung().isEmpty() ? bahnhof->Key() : bahnhof->Bezeichnung();
            const auto gleisbox = [&](clsBahnhofsgleis* gleis, const QString& art) -> clsZugbox* {
                clsZugbox* zugbox = suchen(gleis->GleisBildKey(), gleis->ZugBoxKey());
                gleis->setZugBox(zugbox);
                gleis->setpBahnhof(bahnhof);
                if (!zugbox && !gleis->ZugBoxKey().isEmpty())
                    fehlend.append({eigenes, QStringLiteral("Das %1 %2 des Bahnhofs \"%3\" nennt die Zugnummernbox %4 "
                                                            "im Gleisbild %5, die es nicht gibt.")
                                                 .arg(art, gleis->Key(), name, gleis->ZugBoxKey(),
                                                      gleis->GleisBildKey())});
                return zugbox;
            };
            for (clsBahnhofsgleis* gleis : *bahnhof->Bahnhofsgleise()) {
                if (clsZugbox* zugbox = gleisbox(gleis, QStringLiteral("Gleis")))
                    zugbox->setBahnhof(bahnhof);
                gleis->setBinBfGleis(true);
            }
            for (clsBahnhofsgleis* gleis : *bahnhof->EinfahrGleise()) {
                clsZugbox* zugbox = gleisbox(gleis, QStringLiteral("Einfahrgleis"));
                if (zugbox && !zugbox->EinfahrgleisVon()->Exists(bahnhof->Key()))
                    zugbox->EinfahrgleisVon()->Add(bahnhof->Key(), bahnhof);
            }
            for (clsBahnhofsgleis* gleis : *bahnhof->AusfahrGleise()) {
                clsZugbox* zugbox = gleisbox(gleis, QStringLiteral("Ausfahrgleis"));
                if (zugbox && !zugbox->AusfahrgleisVon()->Exists(bahnhof->Key()))
                    zugbox->AusfahrgleisVon()->Add(bahnhof->Key(), bahnhof);
            }
            for (clsBFZug* regel : *bahnhof->BFZuege()) {
                const auto verknuepfen = [&](const QString& elementKey, const QString& gbKey, bool einfahrt) {
                    if (elementKey.isEmpty())
                        return;
                    if (clsZugbox* zugbox = suchen(gbKey, elementKey)) {
                        if (einfahrt)
                            regel->setEinfahrzugbox(zugbox);
                        else
                            regel->setBhfZugbox(zugbox);
                        return;
                    }
                    fehlend.append(
                        {eigenes,
                         QStringLiteral("Die Zugregel %1 des Bahnhofs \"%2\" nennt als %3 die Zugnummernbox %4 im "
                                        "Gleisbild %5, die es nicht gibt; die Regel gilt so %6.")
                             .arg(regel->Key(), name,
                                  einfahrt ? QStringLiteral("Einfahrgleis") : QStringLiteral("Bahnhofsgleis"),
                                  elementKey, gbKey,
                                  einfahrt ? QStringLiteral("für Züge aus allen Richtungen")
                                           : QStringLiteral("auf allen Gleisen"))});
                };
                verknuepfen(regel->EinfahrElementKey(), regel->EinfahrGleisBildKey(), true);
                verknuepfen(regel->BhfElementKey(), regel->BhfGleisBildKey(), false);
            }
        }
    }

    // The trains and types the boxes and the station rules name (trains
    // read after the diagrams, or in place of those that went).
    if (m_zugverwaltung) {
        colZuege* zuege = m_zugverwaltung->Zuege();
        colZugTypen* typen = m_zugverwaltung->ZugTypen();
        for (clsGleisbild* gb : Gleisbilder()->Schnappschuss()) {
            if (!gb)
                continue;
            // The boxes only: a large diagram is not walked cell by cell.
            QList<QPointer<clsElemente>> boxen;
            for (clsElemente* element : gb->Zellindex().Boxen())
                boxen << element;
            for (clsElemente* element : std::as_const(boxen)) {
                clsZugbox* box = element ? element->ZugBox() : nullptr;
                if (!box || box->Zug() || box->ZugKeyGelesen().isEmpty())
                    continue;
                if (clsZug* zug = zuege->Item(box->ZugKeyGelesen()))
                    box->setZug(zug);
                else
                    fehlend.append({gb, QStringLiteral("Die Zugnummernbox \"%1\" nennt den Zug %2, den es nicht gibt; "
                                                       "sie bleibt leer.")
                                            .arg(modVantrel::ElementOrt(element), box->ZugKeyGelesen())});
            }
        }
        if (m_bahnhofsverwaltung) {
            for (clsBahnhof* bahnhof : m_bahnhofsverwaltung->Bahnhoefe()->Schnappschuss()) {
                if (!bahnhof)
                    continue;
                for (clsBFZug* regel : *bahnhof->BFZuege()) {
                    if (regel->NeuZugTyp() || regel->NeuZugTypKey().isEmpty())
                        continue;
                    if (clsZugTyp* typ = typen->Item(regel->NeuZugTypKey()))
                        regel->setNeuZugTyp(typ);
                    else
                        fehlend.append({gleisbildVon(bahnhof->ParentClass()),
                                        QStringLiteral("Die Zugregel %1 des Bahnhofs \"%2\" nennt die Zuggattung %3, "
                                                       "die es nicht gibt.")
                                            .arg(regel->Key(),
                                                 bahnhof->Bezeichnung().isEmpty() ? bahnhof->Key()
                                                                                  : bahnhof->Bezeichnung(),
                                                 regel->NeuZugTypKey())});
                }
            }
        }
        // Locomotives take their places in the trains (those that name
        // none are told there).
        m_zugverwaltung->LoksVerknuepfen();
    }

    // The trains standing on the stations' tracks are present there.
    if (m_bahnhofsverwaltung) {
        for (clsBahnhof* bahnhof : m_bahnhofsverwaltung->Bahnhoefe()->Schnappschuss())
            if (bahnhof)
                bahnhof->AnwesendeAufbauen();
    }
    return fehlend;
}

void clsKelmEdit::VerknuepfenUndMelden()
{
    QStringList texte;
    for (const auto& [gb, text] : Verknuepfen())
        texte << text;
    if (!texte.isEmpty())
        clsDialoge::Dienst().Meldung(QStringLiteral("Im Projekt wird genannt, was es darin nicht gibt:\n\n%1\n\nEs "
                                                    "bleibt so in den Dateien stehen und wird beim Speichern wieder "
                                                    "geschrieben.")
                                         .arg(clsLadeschutz::Liste(texte)),
                                     clsDialoge::NurOk, clsDialoge::Information);
}

namespace {
// The caption and number a diagram file begins with as it lies on disk;
// false when there is no such file or its first line cannot be read.
bool Dateikopf(const QString& pfad, QString& caption, qint32& id)
{
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return false;
    clsDateiLeser datei;
    if (!datei.Oeffnen(pfad))
        return false;
    QString version;
    datei.Satz(version, caption, id);
    return datei.ZeilePruefen(1);
}

// Whether two files of a project (by their keys in Stand) may name what the
// other holds, when the keys they name are not looked at one by one: the
// diagrams (their stations, links and exit rules), the route and decision
// files among themselves and with the train file; the locomotive file and
// the decoder file. The train file is measured by its keys against the
// diagrams' boxes and the locomotive file (clsKelmEdit::Verweise).
bool Verbunden(const QString& a, const QString& b)
{
    const QString x = a.section(QLatin1Char('|'), 0, 0);
    const QString y = b.section(QLatin1Char('|'), 0, 0);
    const auto anlage = [](const QString& art) {
        return art == QStringLiteral("GleisBild") || art == QStringLiteral("Zuggattungen")
               || art == QStringLiteral("Fahrwege") || art == QStringLiteral("Entscheide");
    };
    const auto paar = [&](const QString& p, const QString& q) { return (x == p && y == q) || (x == q && y == p); };
    if (paar(QStringLiteral("GleisBild"), QStringLiteral("Zuggattungen")))
        return false;
    return (anlage(x) && anlage(y)) || paar(QStringLiteral("Lokomotiven"), QStringLiteral("Decoder"));
}

// Whether a key of namen lies in neu but not in alt: a file names what only
// the new content of another holds.
bool NeuGenannt(const QSet<QString>& namen, const QSet<QString>& neu, const QSet<QString>& alt)
{
    for (const QString& key : namen)
        if (neu.contains(key) && !alt.contains(key))
            return true;
    return false;
}
}

void clsKelmEdit::Speichern(const QString& pfad)
{
    m_gespeichert = false;
    // Every file of the save is made ready first (its place, the question
    // for a file not read whole, its texts, the writing into a temporary
    // file), and none takes the place of the old one before each is ready.
    // A file that cannot be written leaves out every file that would then
    // contradict it; the rest are written, and the user is told at the end
    // which were not, and why.
    struct Datei
    {
        QString stand; // its key in Stand()
        QString name;  // in the user's words
        QString wort;  // its keyword in the project file
        QString ziel;
        // Ready to take the old file's place; none when it is not written.
        std::unique_ptr<clsDateiSchreiber> schreiber;
        // The file it would contradict, when it is left out for that.
        QString wegen;
        std::function<bool(clsDateiSchreiber&)> abschliessen;
        // Its path as it stands (before it is written).
        std::function<QString()> pfadVon;
        QPointer<clsGleisbild> gb;
        bool geschrieben = false;
    };
    std::vector<Datei> dateien;
    const auto benannt = [](const QString& art, const QString& lokal) {
        return lokal.isEmpty() ? art : QStringLiteral("%1 \"%2\"").arg(art, lokal);
    };

    for (clsGleisbild* gb : Gleisbilder()->Schnappschuss()) {
        if (!gb || gb->Key() == QStringLiteral("System"))
            continue;
        Datei d;
        d.stand = QStringLiteral("GleisBild|") + gb->Key();
        d.wort = QStringLiteral("GleisBild");
        d.gb = gb;
        auto schreiber = std::make_unique<clsDateiSchreiber>();
        if (gb->SpeichernVorbereiten(QString(), false, *schreiber, d.ziel))
            d.schreiber = std::move(schreiber);
        if (!d.gb)
            continue;
        d.name = gb->Pfad().isEmpty() ? QStringLiteral("das Gleisbild \"%1\" (ohne Datei)").arg(gb->Caption())
                                      : QStringLiteral("das Gleisbild \"%1\" (\"%2\")").arg(gb->Caption(), gb->Pfad());
        d.abschliessen = [g = d.gb, ziel = d.ziel](clsDateiSchreiber& s) { return g && g->SpeichernAbschliessen(s, ziel); };
        d.pfadVon = [g = d.gb] { return g ? g->Pfad() : QString(); };
        dateien.push_back(std::move(d));
    }

    QString ziel = pfad;
    if (ziel.isEmpty()) {
        const QString titel = QStringLiteral("Projektdatei speichern unter");
        if (m_pfad.isEmpty())
            ziel = modVantrel::DateiDialog(false, QStringLiteral("rpx"), QStringLiteral("Projekt1.rpx"),
                                           QStringLiteral("Kelm-Projektdatei *.rpx|*.rpx"), 0, titel);
        else
            ziel = modVantrel::DateiDialog(false, QStringLiteral("rpx"), m_pfad, QString(), 0, titel);
    }
    // Cancelled: no project file and no manager's file is written; the
    // diagrams are, but for one whose file would then name it otherwise
    // than the project file on disk.
    const bool abgebrochen = ziel.isEmpty();
    if (!abgebrochen) {
        ziel = QFileInfo(ziel).absoluteFilePath();
        m_pfad = ziel;
        if (m_settings)
            m_settings->setProjektpfad(ziel);
        BaumWurzel(QStringLiteral("Projekt:(") + modVantrel::DateiTitel(ziel) + QStringLiteral(")"));
        m_projektpfad = clsPfade::OrdnerMitTrenner(ziel);
    }

    // A manager's file is saved and listed while its list holds data, while
    // it was not read whole, and while it exists (a list emptied, or a file
    // that was empty, stays listed and is written as it is now).
    const auto gefuehrt = [](const QString& lokal) { return !lokal.isEmpty() && QFileInfo(lokal).isFile(); };
    const auto zusatz = [&](bool daten, bool unvollstaendig, clsDatendatei& datei,
                            const std::function<void(clsDateiSchreiber&)>& inhalt, const QString& art,
                            const QString& wort) {
        if (!daten && !unvollstaendig && !gefuehrt(datei.DateiPfad()))
            return;
        Datei d;
        d.stand = wort;
        d.wort = wort;
        d.ziel = datei.SpeicherPfad(QString(), false);
        auto schreiber = std::make_unique<clsDateiSchreiber>();
        if (datei.Vorbereiten(d.ziel, inhalt, *schreiber))
            d.schreiber = std::move(schreiber);
        d.name = benannt(art, datei.DateiPfad());
        d.abschliessen = [&datei, z = d.ziel](clsDateiSchreiber& s) { return datei.Abschliessen(z, s); };
        d.pfadVon = [&datei] { return datei.DateiPfad(); };
        dateien.push_back(std::move(d));
    };
    clsDecoderVerwaltung* decoder = m_lokomotiven && !abgebrochen ? m_lokomotiven->DecoderVerwaltung() : nullptr;
    if (decoder)
        zusatz(decoder->EigeneTypen(), decoder->DateiUnvollstaendig(), decoder->Datendatei(),
               [decoder](clsDateiSchreiber& s) { decoder->Inhalt(s); }, QStringLiteral("die Decoderdatei"),
               QStringLiteral("Decoder"));
    if (clsLokomotiven* loks = abgebrochen ? nullptr : m_lokomotiven.get())
        zusatz(loks->Loks()->Count() > 0, loks->DateiUnvollstaendig(), loks->Datendatei(),
               [loks](clsDateiSchreiber& s) { loks->Inhalt(s); }, QStringLiteral("die Lokdatei"),
               QStringLiteral("Lokomotiven"));
    if (clsZugverwaltung* zuege = abgebrochen ? nullptr : m_zugverwaltung.get())
        zusatz(zuege->ZugTypen()->Count() > 0 || zuege->Zuege()->Count() > 0, zuege->DateiUnvollstaendig(),
               zuege->Datendatei(), [zuege](clsDateiSchreiber& s) { zuege->Inhalt(s); },
               QStringLiteral("die Zugtypdatei"), QStringLiteral("Zuggattungen"));
    if (clsMakros* makros = abgebrochen ? nullptr : m_makros.get())
        zusatz(makros->Makros()->Count() > 0, makros->DateiUnvollstaendig(), makros->Datendatei(),
               [makros](clsDateiSchreiber& s) { makros->Inhalt(s); }, QStringLiteral("die Fahrwegdatei"),
               QStringLiteral("Fahrwege"));
    if (clsEntscheiden* entscheide = abgebrochen ? nullptr : m_entscheiden.get())
        zusatz(entscheide->EBaeume()->Count() > 0, entscheide->DateiUnvollstaendig(), entscheide->Datendatei(),
               [entscheide](clsDateiSchreiber& s) { entscheide->Inhalt(s); }, QStringLiteral("die Entscheiddatei"),
               QStringLiteral("Entscheide"));

    // What changed since the files were last read or written, asked once
    // a file is left out.
    std::optional<QHash<QString, QByteArray>> jetzt;
    const auto geaendert = [&](const QString& stand) {
        if (!m_standGemerkt)
            return true;
        if (!jetzt)
            jetzt = Stand();
        return !m_stand.contains(stand) || m_stand.value(stand) != jetzt->value(stand);
    };
    // Whether file x, written, would contradict file y as it stays on disk:
    // x names what only the new content of y holds, or y on disk names what
    // x held and no longer does. Where the keys are not looked at one by
    // one, two files that may name each other's keys contradict once both
    // changed.
    std::optional<Verweise> verweise;
    const auto widerspraeche = [&](const Datei& x, const Datei& y) {
        const QString a = x.stand.section(QLatin1Char('|'), 0, 0);
        const QString b = y.stand.section(QLatin1Char('|'), 0, 0);
        const auto neu = [&]() -> const Verweise& {
            if (!verweise)
                verweise = VerweiseJetzt();
            return *verweise;
        };
        const Verweise& alt = m_verweise;
        const bool bekannt = m_standGemerkt;
        if (a == QStringLiteral("Zuggattungen") && b == QStringLiteral("Lokomotiven"))
            return !bekannt || NeuGenannt(neu().zugLoks, neu().loks, alt.loks);
        if (a == QStringLiteral("Lokomotiven") && b == QStringLiteral("Zuggattungen"))
            return !bekannt || NeuGenannt(alt.zugLoks, alt.loks, neu().loks);
        if (a == QStringLiteral("GleisBild") && b == QStringLiteral("Zuggattungen"))
            return !bekannt
                   || NeuGenannt(neu().boxZuege.value(x.stand.section(QLatin1Char('|'), 1)), neu().zuege, alt.zuege);
        if (a == QStringLiteral("Zuggattungen") && b == QStringLiteral("GleisBild"))
            return !bekannt
                   || NeuGenannt(alt.boxZuege.value(y.stand.section(QLatin1Char('|'), 1)), alt.zuege, neu().zuege);
        return Verbunden(x.stand, y.stand) && geaendert(x.stand) && geaendert(y.stand);
    };
    // A file that would contradict one that is not written is left out;
    // and so on, for the files it would contradict in turn.
    const auto weglassen = [&](Datei& d, const QString& wegen) {
        if (d.schreiber)
            d.schreiber->Verwerfen();
        d.schreiber.reset();
        d.wegen = wegen;
    };
    const auto zusammenhalten = [&] {
        for (bool weiter = true; weiter;) {
            weiter = false;
            for (Datei& x : dateien) {
                if (!x.schreiber)
                    continue;
                for (const Datei& y : dateien) {
                    if (&x == &y || y.schreiber || !widerspraeche(x, y))
                        continue;
                    weglassen(x, y.name);
                    weiter = true;
                    break;
                }
            }
        }
    };
    zusammenhalten();

    // The project file names each diagram as its file does. One that is not
    // written must still say so on disk, or the project file is not written
    // either (nor, once it is not, a diagram whose file would then say
    // otherwise than the project file on disk).
    const auto kopfStimmt = [](const clsGleisbild* gb) {
        QString caption;
        qint32 id = 0;
        return gb && Dateikopf(gb->Pfad(), caption, id) && caption == gb->Caption() && id == gb->IDNummer();
    };
    const auto projektWiderspricht = [&]() -> QString {
        for (const Datei& d : dateien) {
            if (!d.schreiber && !d.geschrieben && d.gb && !d.gb->Pfad().isEmpty() && !kopfStimmt(d.gb))
                return d.name;
        }
        return QString();
    };

    // The project file itself, last: one that was not read whole is written
    // over only when nothing of it is lost or the user agrees. Its records
    // name each file where it will lie after the save.
    clsDateiSchreiber datei;
    QString projektWegen = abgebrochen ? QString() : projektWiderspricht();
    bool projektBereit = !abgebrochen && projektWegen.isEmpty() && datei.Oeffnen(ziel);
    if (projektBereit) {
        m_schutz.Vorbereiten(datei);
        // The records the load kept, each after the record it followed.
        // Grouped by that record once, so each group is found at once.
        QHash<QString, QList<qsizetype>> belassen;
        for (qsizetype i = 0; i < m_belassen.size(); ++i)
            belassen[m_belassen.at(i).nach].append(i);
        modAufwand::Schritte(quint64(m_belassen.size()));
        const auto nachholen = [&](const QString& nach) {
            const auto it = belassen.constFind(nach);
            if (it == belassen.constEnd())
                return;
            for (const qsizetype i : it.value())
                datei.Drucken(BelassenerSatz(m_belassen.at(i)));
            modAufwand::Schritte(quint64(it.value().size()) + 1);
            belassen.erase(it);
        };
        // A diagram's record names it as its file does; a manager's record
        // holds its name and number fields as they were read (empty for a
        // file the project did not list).
        const auto eintrag = [&](const Datei& d) {
            const QString lokal = d.schreiber ? d.ziel : d.pfadVon();
            if (d.wort == QStringLiteral("GleisBild") && !d.gb)
                return;
            const QString vergleich = Vergleichspfad(lokal);
            const Gelesen gelesen = m_gelesen.value(vergleich, Gelesen{QString(), {QString(), true}, {QString(), true}});
            const QString listenpfad = ListenPfad(lokal, gelesen.pfad);
            if (d.gb)
                datei.Schreiben(listenpfad, d.gb->Caption(), d.gb->IDNummer(), d.wort);
            else
                datei.Schreiben(listenpfad, gelesen.name, gelesen.nummer, d.wort);
            nachholen(d.wort + QLatin1Char('|') + vergleich);
        };
        nachholen(QString());
        for (const QString& wort : {QStringLiteral("Decoder"), QStringLiteral("Lokomotiven"),
                                    QStringLiteral("Zuggattungen"), QStringLiteral("GleisBild"),
                                    QStringLiteral("Fahrwege"), QStringLiteral("Entscheide")}) {
            for (const Datei& d : dateien)
                if (d.wort == wort)
                    eintrag(d);
        }
        // Those whose record went (its list emptied, its diagram removed) at
        // the end, in their order.
        modAufwand::Schritte(quint64(m_belassen.size()));
        for (const Belassen& b : std::as_const(m_belassen)) {
            if (belassen.contains(b.nach))
                datei.Drucken(BelassenerSatz(b));
        }
        if (!m_schutz.Ueberschreiben(datei)) {
            datei.Verwerfen();
            projektBereit = false;
        } else if (!datei.Pruefen()) {
            clsDialoge::Dienst().Meldung(QStringLiteral("Die Projektdatei \"%1\" konnte nicht gespeichert werden.\n\n%2")
                                             .arg(ziel, datei.Fehlertext()),
                                         clsDialoge::NurOk, clsDialoge::Kritisch);
            datei.Verwerfen();
            projektBereit = false;
        }
    } else if (!abgebrochen && projektWegen.isEmpty()) {
        clsDialoge::Dienst().Meldung(QStringLiteral("Die Projektdatei \"%1\" konnte nicht gespeichert werden.\n\n%2")
                                         .arg(ziel, datei.Fehlertext()),
                                     clsDialoge::NurOk, clsDialoge::Kritisch);
    }
    const QString projektName = benannt(QStringLiteral("die Projektdatei"), ziel);
    // The project file stays as it is: a diagram whose file would then name
    // it otherwise is not written either.
    const auto ohneProjektdatei = [&] {
        for (Datei& d : dateien) {
            if (d.schreiber && d.gb && QFileInfo(d.gb->Pfad()).isFile() && !kopfStimmt(d.gb) && geaendert(d.stand))
                weglassen(d, projektName);
        }
        zusammenhalten();
    };
    if (!projektBereit)
        ohneProjektdatei();

    // Now the files take the places of the old ones.
    for (Datei& d : dateien) {
        if (d.schreiber)
            d.geschrieben = d.abschliessen(*d.schreiber);
        d.schreiber.reset();
    }
    bool projektGeschrieben = false;
    if (projektBereit) {
        // A file that failed only now may leave the project file naming a
        // diagram otherwise than its file does.
        projektWegen = projektWiderspricht();
        if (!projektWegen.isEmpty()) {
            datei.Verwerfen();
        } else if (!datei.Schliessen()) {
            clsDialoge::Dienst().Meldung(QStringLiteral("Die Projektdatei \"%1\" konnte nicht gespeichert werden.\n\n%2")
                                             .arg(ziel, datei.Fehlertext()),
                                         clsDialoge::NurOk, clsDialoge::Kritisch);
        } else {
            m_schutz.Geschrieben(ziel);
            projektGeschrieben = true;
        }
    }

    // What was written is what the program holds now; the rest stays
    // changed.
    const auto geschriebenMerken = [&] {
        if (!m_standGemerkt)
            return;
        const QHash<QString, QByteArray> nachher = Stand();
        const Verweise jetztVerweise = VerweiseJetzt();
        for (const Datei& d : dateien) {
            if (!d.geschrieben)
                continue;
            m_stand.insert(d.stand, nachher.value(d.stand));
            VerweiseNachtragen(d.stand, jetztVerweise);
        }
        if (projektGeschrieben)
            m_stand.insert(QStringLiteral("Projekt"), nachher.value(QStringLiteral("Projekt")));
    };
    if (abgebrochen) {
        geschriebenMerken();
        return;
    }
    QStringList nichtGespeichert;
    QStringList widersprueche;
    for (const Datei& d : dateien) {
        if (d.geschrieben)
            continue;
        nichtGespeichert << d.name;
        if (!d.wegen.isEmpty())
            widersprueche << QStringLiteral("%1 (wegen: %2)").arg(d.name, d.wegen);
    }
    if (!projektGeschrieben) {
        nichtGespeichert << projektName;
        if (!projektWegen.isEmpty())
            widersprueche << QStringLiteral("%1 (wegen: %2)").arg(projektName, projektWegen);
    }
    m_gespeichert = nichtGespeichert.isEmpty();
    if (m_gespeichert) {
        StandMerken();
        return;
    }
    geschriebenMerken();
    QString text = QStringLiteral("Nicht gespeichert wurden:\n\n%1").arg(clsLadeschutz::Liste(nichtGespeichert));
    if (!widersprueche.isEmpty())
        text += QStringLiteral("\n\nNicht geschrieben, damit die Dateien des Projekts zueinander passen:\n\n%1")
                    .arg(clsLadeschutz::Liste(widersprueche));
    text += QStringLiteral("\n\nWas sich darin seit dem letzten Speichern geändert hat, ist nur im Programm.");
    clsDialoge::Dienst().Meldung(text, clsDialoge::NurOk, clsDialoge::Warnung);
}

void clsKelmEdit::ProjektOeffnen()
{
    // The file first: a cancelled dialog leaves the project as it is.
    const QString pfad = modVantrel::DateiDialog(true, QStringLiteral("rpx"), QString(),
                                                 QStringLiteral("Kelm-Projektdatei *.rpx|*.rpx"), 0,
                                                 QStringLiteral("Projektdatei öffnen"));
    if (pfad.isEmpty())
        return;
    // The project's changes before anything goes: "Abbrechen" leaves it all
    // as it is, the locomotives running too.
    if (!ErsetzenErlaubt())
        return;
    // The locomotives go with the project: the program lets go of them.
    if (m_senden)
        m_senden->FahrendeAnhalten(QStringLiteral("ein anderes Projekt geöffnet wird"));
    Schliessen();
    Laden(pfad);
}

void clsKelmEdit::NeuesProjekt()
{
    if (!ErsetzenErlaubt())
        return;
    if (m_senden)
        m_senden->FahrendeAnhalten(QStringLiteral("ein neues Projekt angelegt wird"));
    Schliessen();
    m_pfad.clear();
    ++m_anlagenNummer;
    BaumWurzel(QStringLiteral("Projekt:(Anlage%1)").arg(m_anlagenNummer));
    QString key;
    Gleisbilder()->Add(key, true);
    StandMerken();
}

bool clsKelmEdit::ErsetzenErlaubt()
{
    if (!Geaendert())
        return true;
    switch (modVantrel::SpeichernFragen(true)) {
    case clsDialoge::Ja:
        Speichern(m_pfad);
        // What was not saved has been named; the project stays open.
        // Said until a save of this project succeeds or another one comes.
        if (!m_gespeichert)
            modVantrel::Statusmeldung(QStringLiteral("Das Projekt bleibt geöffnet: es ist nicht ganz gespeichert."),
                                      [projekt = m_projektNummer] {
                                          clsKelmEdit* a = modVantrel::Anwendung();
                                          return a && !a->Gespeichert() && a->m_projektNummer == projekt;
                                      });
        return m_gespeichert;
    case clsDialoge::Nein:
        return true;
    default:
        return false;
    }
}

QHash<QString, QByteArray> clsKelmEdit::Stand()
{
    QHash<QString, QByteArray> stand;
    const auto abdruck = [](const std::function<void(clsDateiSchreiber&)>& inhalt) {
        clsDateiSchreiber datei;
        datei.ImSpeicherOeffnen();
        inhalt(datei);
        datei.Schliessen();
        return datei.Pruefsumme();
    };
    // The list of the project file: the files and their paths.
    QString liste = m_pfad;
    for (clsGleisbild* gb : Gleisbilder()->Schnappschuss()) {
        if (!gb || gb->Key() == QStringLiteral("System"))
            continue;
        stand.insert(QStringLiteral("GleisBild|") + gb->Key(),
                     abdruck([gb](clsDateiSchreiber& datei) { gb->Inhalt(datei); }));
        liste += QLatin1Char('\n') + gb->Key() + QLatin1Char('|') + gb->Pfad();
    }
    const auto zusatz = [&](const QString& wort, const QString& pfad,
                            const std::function<void(clsDateiSchreiber&)>& inhalt) {
        stand.insert(wort, abdruck(inhalt));
        liste += QLatin1Char('\n') + wort + QLatin1Char('|') + pfad;
    };
    if (clsLokomotiven* loks = m_lokomotiven.get()) {
        zusatz(QStringLiteral("Lokomotiven"), loks->DateiPfad(),
               [loks](clsDateiSchreiber& datei) { loks->Inhalt(datei); });
        if (clsDecoderVerwaltung* decoder = loks->DecoderVerwaltung())
            zusatz(QStringLiteral("Decoder"), decoder->DateiPfad(),
                   [decoder](clsDateiSchreiber& datei) { decoder->Inhalt(datei); });
    }
    if (clsZugverwaltung* zuege = m_zugverwaltung.get())
        zusatz(QStringLiteral("Zuggattungen"), zuege->PfadGattung(),
               [zuege](clsDateiSchreiber& datei) { zuege->Inhalt(datei); });
    if (clsMakros* makros = m_makros.get())
        zusatz(QStringLiteral("Fahrwege"), makros->DateiPfad(),
               [makros](clsDateiSchreiber& datei) { makros->Inhalt(datei); });
    if (clsEntscheiden* entscheide = m_entscheiden.get())
        zusatz(QStringLiteral("Entscheide"), entscheide->DateiPfad(),
               [entscheide](clsDateiSchreiber& datei) { entscheide->Inhalt(datei); });
    stand.insert(QStringLiteral("Projekt"), liste.toUtf8());
    return stand;
}

bool clsKelmEdit::Geaendert()
{
    return m_standGemerkt && Stand() != m_stand;
}

void clsKelmEdit::BelegungAusleuchten(bool aus)
{
    // A block reaches into other diagrams: every free one is drawn before
    // any occupied one, so occupied shows where they meet.
    const QList<QPointer<clsGleisbild>> gleisbilder = Gleisbilder()->Schnappschuss();
    for (clsGleisbild* gb : gleisbilder)
        if (gb)
            gb->Belegungausleuchten(aus, aus ? clsGleisbild::Belegung::Alle : clsGleisbild::Belegung::NurFreie);
    if (aus)
        return;
    for (clsGleisbild* gb : gleisbilder)
        if (gb)
            gb->Belegungausleuchten(false, clsGleisbild::Belegung::NurBelegte);
}

void clsKelmEdit::StandMerken()
{
    m_stand = Stand();
    m_verweise = VerweiseJetzt();
    m_standGemerkt = true;
}

clsKelmEdit::Verweise clsKelmEdit::VerweiseJetzt()
{
    Verweise v;
    if (m_lokomotiven)
        for (const clsLok* lok : *m_lokomotiven->Loks())
            v.loks.insert(lok->Key());
    // Trains and train types, told apart by a mark.
    const QString typ = QStringLiteral("Typ:");
    if (m_zugverwaltung) {
        for (clsZug* zug : *m_zugverwaltung->Zuege()) {
            v.zuege.insert(zug->Key());
            for (const QPointer<clsLok>& lok : zug->ZugLoks()->Loks())
                if (lok)
                    v.zugLoks.insert(lok->Key());
        }
        for (const clsZugTyp* t : *m_zugverwaltung->ZugTypen())
            v.zuege.insert(typ + t->Key());
    }
    // The train types the station rules of a diagram name.
    if (m_bahnhofsverwaltung) {
        for (clsBahnhof* bahnhof : *m_bahnhofsverwaltung->Bahnhoefe()) {
            const clsElemente* element = bahnhof ? bahnhof->ParentClass() : nullptr;
            const clsGleisbild* gb = element ? element->ParentGBild() : nullptr;
            if (!gb)
                continue;
            for (const clsBFZug* regel : *bahnhof->BFZuege()) {
                const QString key = regel->NeuZugTyp() ? regel->NeuZugTyp()->Key() : regel->NeuZugTypKey();
                if (!key.isEmpty())
                    v.boxZuege[gb->Key()].insert(typ + key);
            }
        }
    }
    for (clsGleisbild* gb : *Gleisbilder()) {
        if (gb->Key() == QStringLiteral("System"))
            continue;
        // As the file writes them: the train in the box, else the key read.
        QSet<QString>& namen = v.boxZuege[gb->Key()];
        for (clsElemente* element : gb->Zellindex().Boxen()) {
            const clsZugbox* box = element ? element->ZugBox() : nullptr;
            const QString key = !box ? QString() : box->Zug() ? box->Zug()->Key() : box->ZugKeyGelesen();
            if (!key.isEmpty())
                namen.insert(key);
        }
    }
    return v;
}

void clsKelmEdit::VerweiseNachtragen(const QString& eintrag, const Verweise& jetzt)
{
    if (eintrag == QStringLiteral("Lokomotiven")) {
        m_verweise.loks = jetzt.loks;
    } else if (eintrag == QStringLiteral("Zuggattungen")) {
        m_verweise.zuege = jetzt.zuege;
        m_verweise.zugLoks = jetzt.zugLoks;
    } else if (eintrag.startsWith(QStringLiteral("GleisBild|"))) {
        const QString key = eintrag.section(QLatin1Char('|'), 1);
        m_verweise.boxZuege.insert(key, jetzt.boxZuege.value(key));
    }
}

void clsKelmEdit::StandNachtragen(const QString& eintrag)
{
    if (!m_standGemerkt)
        return;
    const QHash<QString, QByteArray> jetzt = Stand();
    if (jetzt.contains(eintrag))
        m_stand.insert(eintrag, jetzt.value(eintrag));
    VerweiseNachtragen(eintrag, VerweiseJetzt());
}

QString clsKelmEdit::DateiImProjekt(const QString& pfad, const clsGleisbild* ausser)
{
    const auto gleich = [&pfad](const QString& anderer) { return clsPfade::GleicheDatei(pfad, anderer); };
    if (gleich(m_pfad))
        return QStringLiteral("die Projektdatei");
    for (const clsGleisbild* gb : *Gleisbilder()) {
        if (gb != ausser && gb->Key() != QStringLiteral("System") && gleich(gb->Pfad()))
            return QStringLiteral("das Gleisbild \u201E%1\u201C").arg(gb->Caption());
    }
    if (m_lokomotiven) {
        if (gleich(m_lokomotiven->DateiPfad()))
            return QStringLiteral("die Lokdatei");
        if (m_lokomotiven->DecoderVerwaltung() && gleich(m_lokomotiven->DecoderVerwaltung()->DateiPfad()))
            return QStringLiteral("die Decoderdatei");
    }
    if (m_zugverwaltung && gleich(m_zugverwaltung->PfadGattung()))
        return QStringLiteral("die Zugtypdatei");
    if (m_makros && gleich(m_makros->DateiPfad()))
        return QStringLiteral("die Fahrwegdatei");
    if (m_entscheiden && gleich(m_entscheiden->DateiPfad()))
        return QStringLiteral("die Entscheiddatei");
    // A file the project file names but that was not loaded (damaged,
    // missing, of an unknown kind, listed twice) is the project's all the
    // same: its record stays and is written back.
    for (const Belassen& b : std::as_const(m_belassen)) {
        if (!b.lokal.isEmpty() && gleich(b.lokal))
            return QStringLiteral("Eintrag der Projektdatei (\"%1\", nicht geladen)").arg(b.feld);
    }
    return QString();
}

QString clsKelmEdit::PfadAblehnung(const QString& pfad) const
{
    // As a new entry of the project file names it: relative in the
    // project's folder or below, else whole.
    return clsZeichensatz::Ablehnung(QStringLiteral("Der Pfad"), ListenPfad(pfad, QString()));
}

void clsKelmEdit::Schliessen()
{
    ++m_projektNummer;
    // The signals shown at proceed and those of the set routes, before the
    // routes go and take their aspects back in the model only: a route's
    // proceed may be on its way to the layout with the model still at stop.
    QList<QPointer<clsElemente>> fahrt;
    if (m_fahrstrassen) {
        for (const QPointer<clsFarhrstasse>& route : m_fahrstrassen->Fahrstrassenliste()->Schnappschuss()) {
            if (!route || route->Aufgeloest() || !route->Eingetragen())
                continue;
            for (const QPointer<clsFsSchritt>& schritt : route->FsSchritte()->Schnappschuss()) {
                clsElemente* element = schritt && schritt->SignalInFahrrichtung() ? schritt->Element() : nullptr;
                if (element && element->Signalinfo() && element->Signalinfo()->Adresse1() >= 1 && !fahrt.contains(element))
                    fahrt << element;
            }
        }
    }
    if (m_gleisbilder) {
        for (clsGleisbild* gb : *m_gleisbilder) {
            for (clsElemente* element : *gb->Elemente()) {
                const clsSignalinfo* signal = element->Signalinfo();
                if (signal && signal->Adresse1() >= 1 && signal->Stellung() > 0 && !fahrt.contains(element))
                    fahrt << element;
            }
        }
    }
    // The project's routes go with it: left set, they would hold their
    // keys and contact registrations into the next project. Nothing goes
    // out for their release.
    if (m_fahrstrassen)
        m_fahrstrassen->ProjektSchliessen();
    // Then a signal shown at proceed goes to stop on the layout: nothing
    // of the project holds its way any more. No turnout is commanded; a
    // train left running (the user said so) is not stopped by it.
    // So does a main signal whose stop the layout may not hold (shown at
    // stop by the base positions only, or its command on its way).
    if (m_senden && m_senden->Online() && m_senden->Weichensteuerung() && m_gleisbilder) {
        const clsWeichensteuerung* weichen = m_senden->Weichensteuerung();
        QList<QPointer<clsElemente>> signale = fahrt;
        for (clsGleisbild* gb : *m_gleisbilder) {
            for (clsElemente* element : *gb->Elemente()) {
                const clsSignalinfo* signal = element->Signalinfo();
                if (!signal || signal->Adresse1() < 1)
                    continue;
                const bool hauptsignal = element->Typ() >= 128 && element->Typ() <= 131;
                if ((signal->Stellung() > 0 || (hauptsignal && !weichen->HaeltGewiss(signal->Adresse1(), signal->Tausche1())))
                    && !signale.contains(element))
                    signale << element;
            }
        }
        QPointer<clsKelmEdit> ich(this);
        for (const QPointer<clsElemente>& element : std::as_const(signale)) {
            if (!ich || !m_senden || !m_senden->Weichensteuerung())
                return;
            if (!element)
                continue;
            const clsWeichensteuerung::Stellwerksbefehl stellwerk;
            m_senden->Weichensteuerung()->StellungAendern(element, 0, false);
        }
    }
    // The switchings the project's routes queued at the station and the
    // station has not taken yet go with the project; a stop aspect still
    // goes (it moves nothing, and its signal may show proceed).
    if (m_senden) {
        const clsWeichensteuerung* weichen = m_senden->Weichensteuerung();
        m_senden->WarteschlangeVerwerfen([weichen](qint16 adresse, bool ausgang) {
            return !weichen || !weichen->Haltbegriff(adresse, ausgang);
        });
    }
    DateiEntfernen(true);
    if (m_zugverwaltung)
        Leeren(m_zugverwaltung->ZugTypen());
    if (m_makros)
        Leeren(m_makros->Makros());
    if (m_entscheiden)
        Leeren(m_entscheiden->EBaeume());
    // The locomotive list, when open, shows none of them any more.
    if (m_lokomotiven)
        m_lokomotiven->Leeren();
    if (m_zugverwaltung) {
        QStringList zuege;
        for (const clsZug* zug : *m_zugverwaltung->Zuege())
            zuege << zug->Key();
        Leeren(m_zugverwaltung->Zuege());
        // The train control lets go of each train and drops its row, as
        // when a train is deleted.
        for (const QString& key : std::as_const(zuege)) {
            if (m_zugverwaltung)
                Q_EMIT m_zugverwaltung->Zugliste(2, key);
        }
    }

    // Undo and redo belong to the project that goes.
    if (m_undoFunktionen)
        m_undoFunktionen->Leeren();

    // The stations went with their diagrams; none is left listed. The
    // managers forget their files, so the next project's save does not
    // write over this project's files.
    if (m_bahnhofsverwaltung)
        m_bahnhofsverwaltung->Bahnhoefe()->Clear();
    // Nor does it write the records this project's file kept.
    m_belassen.clear();
    m_gelesen.clear();
    if (m_zugverwaltung)
        m_zugverwaltung->DateiVergessen();
    if (m_makros)
        m_makros->DateiVergessen();
    if (m_entscheiden)
        m_entscheiden->DateiVergessen();
    if (m_lokomotiven)
        m_lokomotiven->DateiVergessen();
    // The user's own decoder types came with this project's decoder file
    // and go with it, the built-in types stay: otherwise opening the
    // project again finds its types present and refuses them, and the
    // next project's save writes into this project's decoder file.
    if (m_lokomotiven && m_lokomotiven->DecoderVerwaltung())
        m_lokomotiven->DecoderVerwaltung()->Leeren();
}

bool clsKelmEdit::ZusatzErsetzen(const QString& text, const QString& titel)
{
    return clsDialoge::Dienst().Meldung(text, clsDialoge::JaNeinVorgabeNein, clsDialoge::Frage, titel)
           == clsDialoge::Ja;
}

void clsKelmEdit::LokdateiLeeren()
{
    // Every locomotive leaves the address registry as it goes; trains keep
    // the keys of theirs for the new file.
    m_lokomotiven->Leeren();
    modVantrel::ProjektKnoten(QString(), QString(), QStringLiteral("Lokverwaltung"), true);
}

void clsKelmEdit::DecoderdateiLeeren()
{
    // The built-in decoder types stay; those of the file go.
    m_lokomotiven->DecoderVerwaltung()->Leeren();
    modVantrel::ProjektKnoten(QString(), QString(), QStringLiteral("Decoder"), true);
}

void clsKelmEdit::ZugdateiLeeren()
{
    // Boxes and station rules keep the keys of their trains and types for
    // the new file.
    m_zugverwaltung->Leeren();
    modVantrel::ProjektKnoten(QString(), QString(), QStringLiteral("Zugverwaltung"), true);
}

void clsKelmEdit::MakrodateiLeeren()
{
    const QString knoten = m_makros->Datei();
    Leeren(m_makros->Makros());
    m_makros->DateiVergessen();
    if (!knoten.isEmpty())
        modVantrel::ProjektKnoten(QString(), QString(), knoten, true);
}

void clsKelmEdit::EntscheiddateiLeeren()
{
    const QString knoten = m_entscheiden->Datei();
    Leeren(m_entscheiden->EBaeume());
    m_entscheiden->DateiVergessen();
    if (!knoten.isEmpty())
        modVantrel::ProjektKnoten(QString(), QString(), knoten, true);
}

void clsKelmEdit::ZusatzLaden()
{
    const QString filter = QStringLiteral("Zusatzdateien |*.rex;*.rlx;*.rfx;*.rzx") + QStringLiteral("|Lokdatei *.rlx|*.rlx")
                           + QStringLiteral("|Entscheide *.rex|*.rex") + QStringLiteral("|Fahrwege *.rfx|*.rfx")
                           + QStringLiteral("|Zugtypen *.rzx|*.rzx") + QStringLiteral("|Decoder *.rcx|*.rcx");
    const QString pfad = modVantrel::DateiDialog(true, QString(), QString(), filter, 0, QString());
    if (pfad.isEmpty())
        return;

    // A list that holds data already, or whose file is known, is emptied
    // first, so the new file replaces it.
    const QString endung = pfad.right(3);
    if (endung == QStringLiteral("rlx") && m_lokomotiven) {
        if (m_lokomotiven->Loks()->Count() > 0 || !m_lokomotiven->DateiPfad().isEmpty()) {
            if (!ZusatzErsetzen(QStringLiteral("Es kann nur eine Lokdatei in einem Projekt enthalten sein. Um dies zu "
                                               "ersetzten wählen Sie 'Ja'"),
                                QStringLiteral("Lokdatei ersetzen?")))
                return;
            LokdateiLeeren();
        }
        m_lokomotiven->Laden(pfad);
        VerknuepfenUndMelden();
    } else if (endung == QStringLiteral("rcx") && m_lokomotiven) {
        clsDecoderVerwaltung* decoder = m_lokomotiven->DecoderVerwaltung();
        if (decoder->EigeneTypen() || !decoder->DateiPfad().isEmpty()) {
            if (!ZusatzErsetzen(QStringLiteral("Es kann nur eine Decoderdatei in einem Projekt enthalten sein. Um dies "
                                               "zu ersetzten wählen Sie 'Ja'"),
                                QStringLiteral("Decoderdatei ersetzen?")))
                return;
            DecoderdateiLeeren();
        }
        decoder->Laden(pfad);
    } else if (endung == QStringLiteral("rex") && m_entscheiden) {
        if (m_entscheiden->EBaeume()->Count() > 0 || !m_entscheiden->DateiPfad().isEmpty()) {
            if (!ZusatzErsetzen(QStringLiteral("Es kann nur eine Entscheiddatei in einem Projekt enthalten sein. Um "
                                               "dies zu ersetzten wählen Sie 'Ja'"),
                                QStringLiteral("Entscheiddatei ersetzen?")))
                return;
            EntscheiddateiLeeren();
        }
        m_entscheiden->Laden(pfad);
    } else if (endung == QStringLiteral("rfx") && m_makros) {
        if (m_makros->Makros()->Count() > 0 || !m_makros->DateiPfad().isEmpty()) {
            if (!ZusatzErsetzen(QStringLiteral("Es kann nur eine Fahrwegdatei in einem Projekt enthalten sein. Um dies "
                                               "zu ersetzten wählen Sie 'Ja'"),
                                QStringLiteral("Fahrwegdatei ersetzen?")))
                return;
            MakrodateiLeeren();
        }
        m_makros->Laden(pfad);
    } else if (endung == QStringLiteral("rzx") && m_zugverwaltung) {
        if (m_zugverwaltung->ZugTypen()->Count() > 0 || m_zugverwaltung->Zuege()->Count() > 0
            || !m_zugverwaltung->PfadGattung().isEmpty()) {
            if (!ZusatzErsetzen(QStringLiteral("Es kann nur eine Zugtypdatei in einem Projekt enthalten sein. Um dies "
                                               "zu ersetzten wählen Sie 'Ja'"),
                                QStringLiteral("Zugtypdatei ersetzen?")))
                return;
            ZugdateiLeeren();
        }
        m_zugverwaltung->TypenLaden(pfad);
        VerknuepfenUndMelden();
    } else {
        clsDialoge::Dienst().Meldung(QStringLiteral("Falsches Dateiformat! Datei kann nicht geladen werden!"),
                                     clsDialoge::NurOk, clsDialoge::Information);
    }
}

// --- single files of the project ------------------------------------------------

void clsKelmEdit::DateiZufuegen()
{
    const QString pfad = modVantrel::DateiDialog(true, QStringLiteral("rgx"), QString(),
                                                 QStringLiteral("Gleisbilddatei *.rgx|*.rgx"), 0, QString());
    if (pfad.isEmpty())
        return;
    // Only a regular file is read: a pipe or a device would block or never
    // end.
    if (!QFileInfo(pfad).isFile()) {
        clsDialoge::Dienst().Meldung(modVantrel::DateiFehltText(pfad), clsDialoge::NurOk, clsDialoge::Information);
        return;
    }
    // The project file must be able to name it.
    if (const QString ablehnung = PfadAblehnung(pfad); !ablehnung.isEmpty()) {
        clsDialoge::Dienst().Meldung(ablehnung + QStringLiteral("\n\nDas Gleisbild wird nicht hinzugefügt."),
                                     clsDialoge::NurOk, clsDialoge::Warnung);
        return;
    }
    // A refused file, or one already in the project, stays out; the
    // diagram's reading has said why.
    auto gleisbild = std::make_unique<clsGleisbild>();
    if (!gleisbild->Laden(pfad) || gleisbild->Key().isEmpty() || gleisbild->Pfad().isEmpty())
        return;
    if (Gleisbilder()->Exists(gleisbild->Key())) {
        gleisbild.reset();
        clsDialoge::Dienst().Meldung(QStringLiteral("Sie haben dieses Gleisbild bereits geladen!"));
        return;
    }
    QString key;
    Gleisbilder()->Add(key, false, std::move(gleisbild));
    // Its stations, boxes and rules are linked as when a project opens.
    VerknuepfenUndMelden();
}

void clsKelmEdit::DateiSpeichern(bool speichernUnter)
{
    clsProjektbaum* baum = modVantrel::ProjektBaum();
    if (!baum)
        return;
    const QString knoten = baum->GewaehlterKnoten();
    const QString eltern = knoten.isEmpty() ? QString() : baum->Elternknoten(knoten);
    if (eltern.isEmpty())
        return;
    const QString kategorie = baum->Knotentext(eltern);
    // A file saved alone counts as unchanged; the project file, which
    // lists its path, does not.
    if (kategorie == Gleisbilderkategorie) {
        if (clsGleisbild* gb = Gleisbilder()->Item(knoten); gb && gb->Speichern(QString(), speichernUnter))
            StandNachtragen(QStringLiteral("GleisBild|") + gb->Key());
    } else if (kategorie == Zusatzkategorie) {
        if (knoten == QStringLiteral("Lokverwaltung") && m_lokomotiven) {
            if (m_lokomotiven->Speichern(QString(), speichernUnter))
                StandNachtragen(QStringLiteral("Lokomotiven"));
        } else if (knoten == QStringLiteral("Zugverwaltung") && m_zugverwaltung) {
            if (m_zugverwaltung->TypenSpeichern(QString(), speichernUnter))
                StandNachtragen(QStringLiteral("Zuggattungen"));
        }
    }
}

void clsKelmEdit::GleisbildEntfernen(const QString& key)
{
    clsGleisbild* gb = Gleisbilder()->Item(key);
    if (!gb || key == QStringLiteral("System"))
        return;
    // A marking or the locator on the diagram ends with it.
    if (m_pastCopy && m_pastCopy->MarkierungVorhanden() && m_pastCopy->MarkierungGleisbild() == gb)
        m_pastCopy->Markieren(false, 0, 0, 0, 0, nullptr);
    if (m_zeigerFe == gb)
        m_zeigerFe = nullptr;
    // So do its undo and redo steps.
    if (m_undoFunktionen)
        m_undoFunktionen->GleisbildEntfernt(gb);
    // Out of the collection first, then the grid goes (every element
    // unregisters, its station leaves the station list), then the diagram
    // with its window.
    std::unique_ptr<clsGleisbild> gehalten = Gleisbilder()->Take(key);
    if (gehalten)
        gehalten->setElemente(nullptr);
}

void clsKelmEdit::DateiEntfernen(bool alle)
{
    clsProjektbaum* baum = modVantrel::ProjektBaum();
    if (!alle) {
        if (!baum)
            return;
        const QString knoten = baum->GewaehlterKnoten();
        if (knoten.isEmpty() || baum->Knotentext(baum->Elternknoten(knoten)) != Gleisbilderkategorie)
            return;
        GleisbildEntfernen(knoten);
        baum->KnotenEntfernen(knoten);
        return;
    }

    if (!baum) {
        // Without a tree (headless) every diagram but the hidden one goes.
        for (const QString& key : Gleisbilder()->Schluessel())
            GleisbildEntfernen(key);
        return;
    }
    QStringList knoten;
    KnotenSammeln(*baum, QString(), knoten);
    for (qsizetype i = knoten.size() - 1; i >= 0; --i) {
        const QString& key = knoten.at(i);
        const QString kategorie = baum->Knotentext(baum->Elternknoten(key));
        if (kategorie == Gleisbilderkategorie) {
            GleisbildEntfernen(key);
            baum->KnotenEntfernen(key);
        } else if (kategorie == Zusatzkategorie) {
            baum->KnotenEntfernen(key);
        }
    }
}

void clsKelmEdit::HauptfensterStarten()
{
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster()) {
        fenster->setParentClass(this);
        fenster->Zeigen();
    }
    if (!m_settings)
        return;
    if (m_settings->AutoLastMode())
        setModus(m_settings->LastMode());
    if (m_settings->AutoConnect() && m_senden)
        m_senden->setOnline(true);
    if (m_handeingabe)
        m_handeingabe->setVisible(m_settings->HandEgVisible());
}

// --- printing -------------------------------------------------------------------

namespace {
clsKelmEdit::DruckdialogFabrik& Druckdialoge()
{
    static clsKelmEdit::DruckdialogFabrik fabrik;
    return fabrik;
}
}

void clsKelmEdit::setDruckdialogFabrik(DruckdialogFabrik fabrik)
{
    Druckdialoge() = std::move(fabrik);
}

void clsKelmEdit::Drucken()
{
    if (!Druckdialoge())
        return;
    const std::unique_ptr<clsDruckdialog> dialog = Druckdialoge()();
    if (!dialog)
        return;
    dialog->setDruckername(clsDialoge::Dienst().Druckername());
    QList<QPair<QString, QString>> zeilen;
    for (const clsGleisbild* gb : *Gleisbilder()) {
        if (gb->Key() != QStringLiteral("System"))
            zeilen.append({gb->Key(), gb->Caption()});
    }
    dialog->Gleisbilder(zeilen);
    if (!dialog->Zeigen())
        return;

    // The dialog took only margins that can be read.
    modDrucken::Raender raender;
    modDrucken::RandLesen(dialog->Rand(clsDruckdialog::Oben), raender.oben);
    modDrucken::RandLesen(dialog->Rand(clsDruckdialog::Unten), raender.unten);
    modDrucken::RandLesen(dialog->Rand(clsDruckdialog::Links), raender.links);
    modDrucken::RandLesen(dialog->Rand(clsDruckdialog::Rechts), raender.rechts);

    QList<clsGleisbild*> gleisbilder;
    for (const QString& key : dialog->Angekreuzt()) {
        if (clsGleisbild* gb = Gleisbilder()->Item(key))
            gleisbilder << gb;
    }
    modDrucken::Drucken(clsDialoge::Dienst().Drucker(), gleisbilder, raender);
}
