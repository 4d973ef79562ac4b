#pragma once

#include "automation/clsFahrwege.h"
#include "editor/clsEigenEdit.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/clsMakros.h"
#include "interlocking/clsStartZielZuodnung.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "trains/clsZugsteuerung.h"
#include "trains/clsZugverwaltung.h"

#include <QStringList>

class clsTestAnwendung;

// Recording stand-ins for the services a click on a diagram calls. Each
// writes one line per call into a shared protocol: the operation, the
// element's full key ("-" for none) and the flags that matter.

class clsTestEigenEdit : public clsEigenEdit
{
public:
    void Eintragen(clsGleisbild* gleisbild, clsElemente* element) override;
    void Secundaer(clsGleisbild* gleisbild, clsElemente* element) override;
    QStringList* Protokoll = nullptr;
};

class clsTestMakros : public clsMakros
{
public:
    void Schritt(clsGleisbild* gleisbild, clsElemente* element, bool geschaltet) override;
    QStringList* Protokoll = nullptr;
};

class clsTestFahrwege : public clsFahrwege
{
public:
    void Eintragen(clsGleisbild* gleisbild, clsElemente* element) override;
    QStringList* Protokoll = nullptr;
};

class clsTestBahnhofsverwaltung : public clsBahnhofsverwaltung
{
public:
    void BahnhofEintragen(clsGleisbild* gleisbild, clsElemente* element) override;
    QStringList* Protokoll = nullptr;
};

class clsTestZugsteuerung : public clsZugsteuerung
{
public:
    void Zugeintragen(const QString& zugKey) override;
    QStringList* Protokoll = nullptr;
};

class clsTestZugverwaltung : public clsZugverwaltung
{
public:
    void ShowZugbox(clsGleisbild* gleisbild, clsElemente* element) override;
    QStringList* Protokoll = nullptr;
};

// Route engine: "Fahrstrasse <key> <rangieren>" and "RichtungsKontrolle <key>".
class clsTestRoutenwerk : public clsFahrstrassen
{
public:
    QString Fahrstrasse(clsElemente* start, qint16 schalter1, qint16 rangieren, qint16 schalter2,
                        const QString& text) override;
    QString RichtungsKontrolle(clsElemente* element) override;
    QStringList* Protokoll = nullptr;
};

// Established route: "Eintragen <key> <0|1> <0|1>"; "Aufgeloest <key>" when
// it is released.
class clsTestRoute : public clsFarhrstasse
{
public:
    void Eintragen(bool ersterSchalter, bool zweiterSchalter) override;
    void Entfernen(bool ohneUebergabe) override;
    QStringList* Protokoll = nullptr;
};

// Start/target picking: "ZielFeld <key>" (the start is kept as it is).
class clsTestStartZiel : public clsStartZielZuodnung
{
public:
    void setZielFeld(clsElemente* element) override;
    QStringList* Protokoll = nullptr;
};

// Puts every stand-in above (and the recording turnout dispatcher of the
// test root) into the root, all writing into protokoll. Call it before trains
// are made: the train manager is replaced.
void DiensteEinsetzen(clsTestAnwendung& anwendung, QStringList* protokoll);
