#pragma once

#include "app/clsLadeschutz.h"
#include "app/clsRohfeld.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class clsAufgaben;
class clsBahnhof;
class clsBahnhofsverwaltung;
class clsDruckdialog;
class clsEigenEdit;
class clsEntscheiden;
class clsFahrstrassen;
class clsFahrwege;
class clsFahrwuensche;
class clsGleisbild;
class clsHandeingabe;
class clsLokomotiven;
class clsMakros;
class clsPastCopy;
class clsSenden;
class clsSettings;
class clsStartZielZuodnung;
class clsSymbol;
class clsUndoFunktionen;
class clsZugverwaltung;
class colGleisbilder;

// The one application object. It owns every manager; every part of the
// program reaches the others through it (modVantrel::Anwendung()).
class clsKelmEdit : public QObject
{
    Q_OBJECT

public:
    // Creates the settings, loads the toolbox hidden and creates the
    // managers in their fixed order. The diagrams come on first use.
    explicit clsKelmEdit(QObject* parent = nullptr);
    // Writes the device list while the router is held, drops the diagrams
    // (while the registries they are entered in still exist), then the
    // managers in their fixed order, and unloads the toolbox.
    ~clsKelmEdit() override;

    // The managers. A set only replaces the object held (the old one goes).
    clsSettings* Settings() const { return m_settings.get(); }
    void setSettings(std::unique_ptr<clsSettings> settings);
    clsSymbol* Symbol() const { return m_symbol.get(); }
    void setSymbol(std::unique_ptr<clsSymbol> symbol);
    clsSenden* Senden() const { return m_senden.get(); }
    void setSenden(std::unique_ptr<clsSenden> senden);
    clsEigenEdit* EigenEdit() const { return m_eigenEdit.get(); }
    void setEigenEdit(std::unique_ptr<clsEigenEdit> eigenEdit);
    clsFahrstrassen* Fahrstrassen() const { return m_fahrstrassen.get(); }
    void setFahrstrassen(std::unique_ptr<clsFahrstrassen> fahrstrassen);
    clsZugverwaltung* Zugverwaltung() const { return m_zugverwaltung.get(); }
    void setZugverwaltung(std::unique_ptr<clsZugverwaltung> zugverwaltung);
    clsMakros* Makros() const { return m_makros.get(); }
    void setMakros(std::unique_ptr<clsMakros> makros);
    clsEntscheiden* Entscheiden() const { return m_entscheiden.get(); }
    void setEntscheiden(std::unique_ptr<clsEntscheiden> entscheiden);
    clsLokomotiven* Lokomotiven() const { return m_lokomotiven.get(); }
    void setLokomotiven(std::unique_ptr<clsLokomotiven> lokomotiven);
    clsFahrwuensche* Fahrwuensche() const { return m_fahrwuensche.get(); }
    void setFahrwuensche(std::unique_ptr<clsFahrwuensche> fahrwuensche);
    clsUndoFunktionen* UndoFunktionen() const { return m_undoFunktionen.get(); }
    void setUndoFunktionen(std::unique_ptr<clsUndoFunktionen> undoFunktionen);
    clsPastCopy* PastCopy() const { return m_pastCopy.get(); }
    void setPastCopy(std::unique_ptr<clsPastCopy> pastCopy);
    clsStartZielZuodnung* StartZielZuodnung() const { return m_startZielZuodnung.get(); }
    void setStartZielZuodnung(std::unique_ptr<clsStartZielZuodnung> startZielZuodnung);
    clsHandeingabe* Handeingabe() const { return m_handeingabe.get(); }
    void setHandeingabe(std::unique_ptr<clsHandeingabe> handeingabe);
    clsFahrwege* Fahrwege() const { return m_fahrwege.get(); }
    void setFahrwege(std::unique_ptr<clsFahrwege> fahrwege);
    clsBahnhofsverwaltung* Bahnhofsverwaltung() const { return m_bahnhofsverwaltung.get(); }
    void setBahnhofsverwaltung(std::unique_ptr<clsBahnhofsverwaltung> bahnhofsverwaltung);
    clsAufgaben* Aufgaben() const { return m_aufgaben.get(); }
    void setAufgaben(std::unique_ptr<clsAufgaben> aufgaben);
    // The diagrams, created on the first read.
    colGleisbilder* Gleisbilder();
    void setGleisbilder(std::unique_ptr<colGleisbilder> gleisbilder);

    // The application mode (0 to 13). Writing switches modes: the old mode's
    // tool window closes, the new one's opens, the mode menu, the status bar
    // and the stored last mode follow, and the diagrams show or clear
    // occupancy and routes. Other values are no mode and are ignored.
    qint16 Modus() const { return m_modus; }
    void setModus(qint16 modus);
    // Drawing tool inside the draw mode: 0 place, 1 erase, 2 mark.
    qint32 PaintMode() const { return m_paintMode; }
    void setPaintMode(qint32 paintMode);
    // Grid cell size in pixels (21, 25 or 29). Writing passes it to the
    // symbol renderer and, outside start-up, redraws the shown diagrams.
    qint16 Rastermass() const { return m_rastermass; }
    void setRastermass(qint16 rastermass);
    // True while the start-up builds the application.
    bool StartUp() const { return m_startUp; }
    void setStartUp(bool startUp) { m_startUp = startUp; }
    // Full path of the project file; "" for a project not yet saved.
    QString Pfad() const { return m_pfad; }
    void setPfad(const QString& pfad) { m_pfad = pfad; }
    // Folder of the project file with its closing separator.
    QString Projektpfad() const { return m_projektpfad; }
    void setProjektpfad(const QString& projektpfad) { m_projektpfad = projektpfad; }

    // The diagram that shows the locator marker. Setting hides the marker on
    // the diagram held so far and gives the new one three seconds.
    clsGleisbild* ZeigerFe() const;
    void setZeigerFe(clsGleisbild* gleisbild);
    // One step of the locator marker (every tick of the central timer): its
    // frame thins as the three seconds run out, then it goes.
    void Zeigerkontrolle();
    // Selects the project-tree node of the key; a missing node is ignored.
    void AktivesFenster(const QString& key);

    // Opens the project file at pfad into what is loaded (an empty path asks
    // for one): every file it lists, each by the manager its keyword names,
    // then the stations are linked to their boxes. A listed file that is
    // missing is reported, one message each; a diagram file that fails to
    // read stays out of the project. A project file that does not exist
    // loads nothing and says nothing, but becomes the project's path.
    // A record that loads nothing (a keyword the program does not know, a
    // file listed a second time, a second file of a kind the project holds
    // once, a file that is missing or refused) is kept as it was read and
    // written back so by the next save; an unknown keyword and a file listed
    // twice are told, and the project file is then not written over unless
    // the user agrees.
    virtual void Laden(const QString& pfad);
    // Saves every diagram, then writes the project file to pfad (an empty
    // path asks for one) with the files of the managers that hold data or
    // whose file exists (an empty list is written into it), and the records
    // the load kept after the record they followed. Files in the project
    // folder or below are listed relative to it, and so is a file the
    // project file listed relatively; a path that was read is written as it
    // was read while it still names the same file. Every file is made ready
    // before any is written. One the user keeps from being written over, or
    // one that cannot be written, leaves out only what would contradict it:
    // the train file when it names a locomotive only the new locomotive file
    // holds or drops a train a diagram's box names on disk, a diagram whose
    // box names a train only the new train file holds, the locomotive file
    // when it drops a locomotive the train file on disk names (and the
    // other way round); a changed file that may name what it holds, when it
    // changed too (the diagrams, route and decision files among themselves
    // and with the train file; the locomotive and decoder files); and the
    // project file when it would name a diagram otherwise
    // than the diagram's file on disk does (and then a diagram whose file
    // would name itself otherwise than the project file on disk). The user
    // is told at the end which files were not saved, and which were left out
    // for which.
    virtual void Speichern(const QString& pfad);
    // Asks for a project file; only once one is chosen, and the open project
    // may go (ErsetzenErlaubt), closes the project and opens that file.
    void ProjektOeffnen();
    // Once the open project may go (ErsetzenErlaubt), closes it and starts
    // a new one with one empty diagram, with no path and the tree root
    // "Projekt:(Anlage<n>)".
    void NeuesProjekt();
    // Whether anything a save would write changed since the project was
    // opened, saved or made new: the records of a file, or which files the
    // project lists under which paths. False before the first StandMerken.
    bool Geaendert();
    // What the project holds now counts as unchanged (opening, saving and
    // a new project do this themselves; the start-up once its project is
    // there).
    void StandMerken();
    // The file of the open project that the local path names, in the user's
    // words ("die Projektdatei", "das Gleisbild „Bahnhof“", "die Lokdatei",
    // ...); "" when it names none. The file of ausser does not count.
    QString DateiImProjekt(const QString& pfad, const clsGleisbild* ausser = nullptr);
    // Why a file at that local path cannot be listed in the project file
    // (its path as the project file would hold it has characters the file
    // cannot hold); "" when it can.
    QString PfadAblehnung(const QString& pfad) const;
    // Removes the diagrams, the additional-file nodes and the stations, and
    // empties the train types, macros, decision trees, locomotives and trains
    // (the managers forget their files). The decoder types and the project's
    // path stay.
    void Schliessen();
    // Asks for one additional file and has its manager load it by its
    // extension; a list that holds data already is replaced when the user
    // agrees. A locomotive or train file is linked as opening a project
    // links it.
    void ZusatzLaden();
    // Adds a diagram file chosen in the open dialog to the project and
    // links what it names and what names it, as opening a project does.
    void DateiZufuegen();
    // Saves the diagram or the locomotive or train-type file selected in the
    // project tree (speichernUnter: under a name chosen in the save dialog).
    void DateiSpeichern(bool speichernUnter);
    // Removes the diagram selected in the project tree; with alle every
    // diagram and every additional-file node.
    void DateiEntfernen(bool alle);
    // The print command: the print dialog lists every diagram but the
    // hidden "System"; after OK the ticked ones go to the printer of the
    // dialog service with the margins entered (modDrucken::Drucken).
    virtual void Drucken();
    // Makes the print dialog (installed by the main window; none: no dialog).
    using DruckdialogFabrik = std::function<std::unique_ptr<clsDruckdialog>()>;
    static void setDruckdialogFabrik(DruckdialogFabrik fabrik);

    // Number of the last new project of this run (0 before the first).
    qint16 AnlagenNummer() const { return m_anlagenNummer; }
    // What the last Laden could not load, one German text per file (shown
    // to the user as the messages say).
    QStringList Ladefehler() const { return m_ladefehler; }
    // The last Speichern wrote the project file and saved every file it
    // lists (none was refused, none failed).
    bool Gespeichert() const { return m_gespeichert; }

    // Start-up only: shows the main window, restores the last mode and the
    // connection when the settings ask for it, and the typed-command window.
    void HauptfensterStarten();

    // Loading and unloading the drawing toolbox. Whoever provides the toolbox
    // installs these; the root loads it (hidden, its background cell in the
    // diagram background colour with the grid dot when the grid is on)
    // before it creates the managers, and the teardown and the exit routine
    // unload it.
    struct Werkzeugkasten
    {
        std::function<void(const clsSettings&)> laden;
        std::function<void()> entladen;
    };
    static void setWerkzeugkasten(Werkzeugkasten werkzeugkasten);
    static void WerkzeugkastenEntladen();

Q_SIGNALS:
    // The mode or the drawing tool changed (the main window keeps its edit
    // commands current with it).
    void ModusGeaendert();

private:
    // Before another project replaces this one: when it changed, asks as
    // the exit does whether to save it first, with "Abbrechen" too. True
    // when it may go: saved whole ("Ja"), or given up ("Nein").
    bool ErsetzenErlaubt();
    // A checksum of each file a save writes ("GleisBild|<key>", "Decoder",
    // "Lokomotiven", "Zuggattungen", "Fahrwege", "Entscheide") and of the
    // list of files with their paths ("Projekt").
    QHash<QString, QByteArray> Stand();
    // One entry of Stand counts as unchanged (its file was saved alone).
    void StandNachtragen(const QString& eintrag);
    void BaumWurzel(const QString& text);
    QString ListenPfad(const QString& lokal, const QString& gelesen) const;
    void GleisbildEntfernen(const QString& key);
    // Links what the diagrams and files name by key, the same way for
    // every path that brings a diagram or a file in: the stations' tracks
    // and their rules' boxes, the boxes' trains, the rules' new train types,
    // the trains' locomotives (those told by the train manager); then the
    // stations take the trains on their tracks as present. Gives each key
    // that names nothing, with the diagram that names it (none: a file).
    QList<QPair<const clsGleisbild*, QString>> Verknuepfen();
    // Verknuepfen, and tells the user in one message what names nothing.
    void VerknuepfenUndMelden();
    bool ZusatzErsetzen(const QString& text, const QString& titel);
    void LokdateiLeeren();
    void DecoderdateiLeeren();
    void ZugdateiLeeren();
    void MakrodateiLeeren();
    void EntscheiddateiLeeren();

    std::unique_ptr<clsSettings> m_settings;
    std::unique_ptr<clsSymbol> m_symbol;
    std::unique_ptr<clsSenden> m_senden;
    std::unique_ptr<clsEigenEdit> m_eigenEdit;
    std::unique_ptr<clsFahrstrassen> m_fahrstrassen;
    std::unique_ptr<clsZugverwaltung> m_zugverwaltung;
    std::unique_ptr<clsMakros> m_makros;
    std::unique_ptr<clsEntscheiden> m_entscheiden;
    std::unique_ptr<clsLokomotiven> m_lokomotiven;
    std::unique_ptr<clsFahrwuensche> m_fahrwuensche;
    std::unique_ptr<clsUndoFunktionen> m_undoFunktionen;
    std::unique_ptr<clsPastCopy> m_pastCopy;
    std::unique_ptr<clsStartZielZuodnung> m_startZielZuodnung;
    std::unique_ptr<clsHandeingabe> m_handeingabe;
    std::unique_ptr<clsFahrwege> m_fahrwege;
    std::unique_ptr<clsBahnhofsverwaltung> m_bahnhofsverwaltung;
    std::unique_ptr<clsAufgaben> m_aufgaben;
    std::unique_ptr<colGleisbilder> m_gleisbilder;

    qint16 m_modus = 0;
    qint32 m_paintMode = 0;
    qint16 m_rastermass = 21;
    bool m_startUp = false;
    QString m_pfad;
    QString m_projektpfad;
    qint16 m_anlagenNummer = 0;
    QStringList m_ladefehler;
    bool m_gespeichert = false;
    // Counts the projects opened, made or closed: what is said of one
    // project does not hold for the next.
    quint64 m_projektNummer = 0;
    // A project file that was not read whole: it is not written over without
    // asking.
    clsLadeschutz m_schutz{QStringLiteral("Projektdatei")};
    // A record of the project file that loaded nothing, written back as it
    // was read after the record it followed (nach: keyword and file of that
    // record, "" at the start); a relative path in it (feld, naming lokal)
    // stays relative when the project goes to another folder.
    struct Belassen
    {
        QString zeile;
        QString nach;
        QString feld;
        QString lokal;
    };
    QString BelassenerSatz(const Belassen& satz) const;
    QList<Belassen> m_belassen;
    // How each listed file's record was read, by the file's local path: the
    // path text, and the name and number fields, which a record of a
    // manager's file writes back as they were read.
    struct Gelesen
    {
        QString pfad;
        clsRohfeld name;
        clsRohfeld nummer;
    };
    QHash<QString, Gelesen> m_gelesen;
    QPointer<clsGleisbild> m_zeigerFe;
    QDateTime m_zeigerZeit;
    // What the project held when it was last opened, saved or made new.
    QHash<QString, QByteArray> m_stand;
    bool m_standGemerkt = false;
    // What the files hold of each other's keys, as they were last read or
    // written along with m_stand: the locomotives of the locomotive file,
    // the trains and train types of the train file and the locomotives the
    // trains name, the trains each diagram's boxes name and the train types
    // its station rules name (by the diagram's key). A save that leaves out
    // one of these files measures the others by it.
    struct Verweise
    {
        QSet<QString> loks;
        QSet<QString> zuege;
        QSet<QString> zugLoks;
        QHash<QString, QSet<QString>> boxZuege;
    };
    Verweise VerweiseJetzt();
    // The occupancy display of every diagram off (aus) or on.
    void BelegungAusleuchten(bool aus);
    // The part of m_verweise for the file of an entry of Stand, taken from
    // jetzt.
    void VerweiseNachtragen(const QString& eintrag, const Verweise& jetzt);
    Verweise m_verweise;
};
