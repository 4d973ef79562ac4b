#pragma once

#include "app/clsPlatzhalterDatei.h"

#include <QObject>
#include <QString>

#include <memory>

class clsElemente;
class clsGleisbild;
class clsZug;
class clsZugVerzoegerung;
class clsZugsteuerung;
class colZuege;
class colZugTypen;

// The train manager: the trains and the train types of the project, and
// their file (rzx).
class clsZugverwaltung : public QObject
{
    Q_OBJECT

public:
    explicit clsZugverwaltung(QObject* parent = nullptr);
    ~clsZugverwaltung() override;

    // Created on first use.
    colZuege* Zuege();
    colZugTypen* ZugTypen();

    // The delayed departures, created with the train manager.
    clsZugVerzoegerung* ZugVerzoegerung() const { return m_verzoegerung.get(); }
    void setZugVerzoegerung(std::unique_ptr<clsZugVerzoegerung> verzoegerung);

    // The train throttle controller, created with the train manager.
    clsZugsteuerung* Zugsteuerung() const { return m_zugsteuerung.get(); }
    void setZugsteuerung(std::unique_ptr<clsZugsteuerung> steuerung);

    // A speed command for the locomotives of a train (6: each runs at its
    // allowed top speed); a train that is none is ignored.
    // Stand-in: the train speed commands are not built yet, nothing is sent.
    virtual void ZugGeschwindigkeit(clsZug* zug, qint32 kommando, qint16 wert);

    // Opens the train-box dialog for the train-number box of an element.
    virtual void ShowZugbox(clsGleisbild* gleisbild, clsElemente* element);
    // Shows the train-type window (not part of the program yet).
    virtual void ShowZugGatt();

    // Path of the train-type file, "" when none; its file name.
    QString PfadGattung() const { return m_datei.DateiPfad(); }
    void setPfadGattung(const QString& pfad) { m_datei.setDateiPfad(pfad); }
    QString Datei() const { return m_datei.Datei(); }
    // The file is held without its types and trains read: it stays as it is.
    bool DateiUngelesen() const { return m_datei.Ungelesen(); }
    // Takes the train-type file (an empty path: the known one, else one
    // chosen in the open dialog) and enters it under "Zusätze" in the
    // project tree with the key "Zugverwaltung". The types and trains are not
    // read yet: the file is kept as it is. False when there is no such file
    // or none was chosen.
    virtual bool TypenLaden(const QString& pfad);
    // Saves the train-type file: to pfad, else to the known file, else (and
    // with speichernUnter always) to one chosen in the save dialog. A file
    // held unread is copied to a new place.
    virtual bool TypenSpeichern(const QString& pfad, bool speichernUnter);
    // Forgets the file.
    void DateiVergessen() { m_datei.Vergessen(); }

private:
    clsPlatzhalterDatei m_datei;
    std::unique_ptr<clsZugsteuerung> m_zugsteuerung;
    std::unique_ptr<clsZugVerzoegerung> m_verzoegerung;
    std::unique_ptr<colZuege> m_zuege;
    std::unique_ptr<colZugTypen> m_typen;
};
