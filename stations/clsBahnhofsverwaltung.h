#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class Bahnhoefe;
class clsBahnhof;
class clsBahnhofsgleis;
class clsElemente;
class clsGleisbild;
class colBahnhofsgleise;

// The station manager: the list of all stations of the project, the station
// loaded for editing with the changes made to it, and the departure check
// of the waiting trains.
class clsBahnhofsverwaltung : public QObject
{
    Q_OBJECT

public:
    explicit clsBahnhofsverwaltung(QObject* parent = nullptr);
    ~clsBahnhofsverwaltung() override;

    // Created on first read.
    ::Bahnhoefe* Bahnhoefe();

    // The station departure check of the central timer: in automatic
    // operation every station checks its waiting trains again, so a train
    // that waits to be overtaken goes once the other train has left.
    virtual void Abfahrtkontrolle();
    // Opens (true) or closes the station editor.
    bool VisibleBfEigen() const { return m_bfEigen; }
    void setVisibleBfEigen(bool sichtbar);

    // A station element clicked in the station mode (any of its three
    // cells): its station becomes the loaded one. An empty cell (none) or
    // another element does nothing.
    virtual void BahnhofEintragen(clsGleisbild* gleisbild, clsElemente* element);
    // The train-number box whose drag began on a diagram; the station editor
    // takes it when the drag is dropped on it.
    clsElemente* NewBoxDD() const;
    void setNewBoxDD(clsElemente* element);

    // The loaded station, the element that carries it and its diagram.
    clsBahnhof* AktuellerBahnhof() const;
    clsElemente* AktuellesElement() const;
    clsGleisbild* AktuellesGleisbild() const;
    // The track area being edited: "Bahnhofsgleise", "Einfahrgleise" or
    // "Ausfahrgleise".
    QString AktuellerGleisbereich() const { return m_gleisbereich; }
    // The tracks of the loaded station in the area being edited; none
    // without a loaded station.
    colBahnhofsgleise* Gleisliste() const;

    // The editor's changes to the loaded station; each takes effect at once.
    void fBHF_Bereichswechsel(const QString& bereich);
    // Adds the box of NewBoxDD to the area being edited. A box that is a
    // station track of another station moves here when the user agrees.
    // An entry or exit track is registered with its box at once. Returns
    // the new track, none when nothing was added.
    clsBahnhofsgleis* fBhf_NewGleis();
    // Removes the track under the key from the area being edited and
    // unregisters it from its box.
    void fBHF_DeleteGleis(const QString& key);
    void fBhf_NameChange(const QString& name, const QString& kuerzel);
    void fBHF_DeleteZug(const QString& key);

Q_SIGNALS:
    // Another station was loaded for editing.
    void BahnhofGeladen();

private:
    colBahnhofsgleise* Gleise(clsBahnhof* bahnhof, const QString& bereich) const;

    bool m_bfEigen = false;
    QPointer<clsElemente> m_newBoxDD;
    QPointer<clsBahnhof> m_aktuellerBahnhof;
    QPointer<clsElemente> m_aktuellesElement;
    QPointer<clsGleisbild> m_aktuellesGleisbild;
    QString m_gleisbereich = QStringLiteral("Bahnhofsgleise");
    std::unique_ptr<::Bahnhoefe> m_bahnhoefe;
};
