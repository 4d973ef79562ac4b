/*
 * Runs a station: it chooses the rule for a train, keeps the trains that wait under a rule, and
 * lets them leave when their dependencies are met and their dwell is over. ZugPruefen picks the
 * rule, ZugWarten files the waiting entry, and ZugAnkunft goes through these entries and either
 * releases a train or books its departure for later. The list of present trains supplies the boxes
 * and arrival times for these decisions. Speichern and Laden write and read tracks, rules and
 * dependencies in one fixed order of records, so a change to one needs the same change in the
 * other.
 */
#include "stations/clsBahnhof.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "app/clsUhr.h"
#include "automation/clsAusfahrt.h"
#include "automation/clsFahrwuensche.h"
#include "automation/clsSperrZug.h"
#include "automation/clsZugbox.h"
#include "automation/colAusfahrten.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "stations/colBFZuege.h"
#include "stations/colBahnhofsgleise.h"
#include "stations/colBahnhofzuege.h"
#include "stations/colWartendeZuege.h"
#include "stations/colKZuege.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugTypen.h"
#include "diagram/clsZellindex.h"

#include <cmath>

namespace {
// Typed as qint16 because Laden reads these places of a record into a qint16.
const qint16 Null = 0;

// The box of an element among the diagrams there are now: those of the
// project and the one being read.
clsZugbox* BoxSuchen(const QString& gbKey, const QString& elementKey, clsGleisbild* eigenes)
{
    if (elementKey.isEmpty())
        return nullptr;
    clsGleisbild* gb = nullptr;
    // The station's own diagram is tried first, ignoring case, because it may not be in the
    // project's list while it is still being read.
    if (eigenes && eigenes->Key().compare(gbKey, Qt::CaseInsensitive) == 0)
        gb = eigenes;
    else if (clsKelmEdit* anwendung = modVantrel::Anwendung())
        gb = anwendung->Gleisbilder()->Item(gbKey);
    clsElemente* element = gb ? gb->Elemente()->Item(elementKey) : nullptr;
    return element ? element->ZugBox() : nullptr;
}
}

clsBahnhof::clsBahnhof(QObject* parent) : QObject(parent) {}

clsBahnhof::~clsBahnhof()
{
    // Waiting entries refer to rules, so they go before the rules do.
    m_wartendeZuege.reset();
    m_bfZuege.reset();
}

clsElemente* clsBahnhof::ParentClass() const
{
    return m_parent.data();
}

void clsBahnhof::setParentClass(clsElemente* element)
{
    m_parent = element;
}

// Like the five accessors below, makes its list on first use and never returns nullptr. The
// station keeps ownership.
colBahnhofsgleise* clsBahnhof::Bahnhofsgleise()
{
    if (!m_bahnhofsgleise)
        m_bahnhofsgleise = std::make_unique<colBahnhofsgleise>();
    return m_bahnhofsgleise.get();
}

colBahnhofsgleise* clsBahnhof::EinfahrGleise()
{
    if (!m_einfahrGleise)
        m_einfahrGleise = std::make_unique<colBahnhofsgleise>();
    return m_einfahrGleise.get();
}

colBahnhofsgleise* clsBahnhof::AusfahrGleise()
{
    if (!m_ausfahrGleise)
        m_ausfahrGleise = std::make_unique<colBahnhofsgleise>();
    return m_ausfahrGleise.get();
}

colBFZuege* clsBahnhof::BFZuege()
{
    if (!m_bfZuege)
        m_bfZuege = std::make_unique<colBFZuege>();
    return m_bfZuege.get();
}

colBahnhofzuege* clsBahnhof::Bahnhofzuege()
{
    if (!m_bahnhofzuege)
        m_bahnhofzuege = std::make_unique<colBahnhofzuege>();
    return m_bahnhofzuege.get();
}

colWartendeZuege* clsBahnhof::WartendeZuege()
{
    if (!m_wartendeZuege)
        m_wartendeZuege = std::make_unique<colWartendeZuege>();
    return m_wartendeZuege.get();
}

// A rule without a box accepts any box on that side. When both boxes are given they are compared
// directly; otherwise the train's entry among the present trains supplies them, and a single given
// box is not looked at. A train without an entry then fits only rules that name no box.
bool clsBahnhof::BoxenPassen(const clsBFZug* regel, clsZug* zug, clsZugbox* einfahrbox, clsZugbox* bhfbox)
{
    clsZugbox* bhf = regel->BhfZugbox();
    clsZugbox* ein = regel->Einfahrzugbox();
    if (einfahrbox && bhfbox)
        return (!bhf || bhf == bhfbox) && (!ein || ein == einfahrbox);
    const clsBahnhofszug* eintrag = zug ? Bahnhofzuege()->Item(zug->Key()) : nullptr;
    return (!bhf || (eintrag && eintrag->Bahnhofsgleis() == bhf))
           && (!ein || (eintrag && eintrag->EinfahrGleis() == ein));
}

// Looks for the rule in stages: criterion 1 first, then criterion 0, and criterion 2 only if
// neither gave a hit. Returns false with regel set to nullptr when no rule is found.
bool clsBahnhof::ZugPruefen(clsZug* zug, clsBFZug*& regel, clsZugbox* einfahrbox, clsZugbox* bhfbox)
{
    regel = nullptr;
    if (!zug)
        return false;
    const QString typKey = zug->Typ() ? zug->Typ()->Key() : QString();
    int treffer = 0;
    QList<clsBFZug*> kandidaten;
    const QList<clsBFZug*> regeln = BFZuege()->Objekte();
    for (int k : {1, 0}) {
        for (clsBFZug* r : regeln) {
            if (r->Kriterium() != k)
                continue;
            if (r->Bedingung() == typKey && BoxenPassen(r, zug, einfahrbox, bhfbox)) {
                ++treffer;
                kandidaten << r;
                // Holds the rule only while it is the sole hit. From the second hit on, the choice
                // is left to the ranking below.
                regel = treffer == 1 ? r : nullptr;
            }
            if (zug->NummerPasst(r->Bedingung()) && BoxenPassen(r, zug, einfahrbox, bhfbox)) {
                ++treffer;
                regel = r;
                // Ends only the pass over the rules of this criterion; whether the next criterion
                // is tried is decided after the loop.
                break;
            }
        }
        // A single hit under criterion 1 is final, so the rules with criterion 0 are not looked
        // at.
        if (k == 1 && treffer == 1)
            break;
    }
    if (treffer == 0) {
        for (clsBFZug* r : regeln) {
            if (r->Kriterium() == 2 && BoxenPassen(r, zug, einfahrbox, bhfbox)) {
                ++treffer;
                kandidaten << r;
                regel = treffer == 1 ? r : nullptr;
            }
        }
    }
    if (treffer == 0)
        return false;
    // Among several candidates the one tied to more boxes wins: both boxes, then the station track
    // alone, then the entry track alone, then none. With one candidate naming both boxes and
    // another naming none, the first is taken wherever it stands in the list. Within a rank the
    // list order decides.
    if (treffer >= 2) {
        regel = nullptr;
        for (int p = 1; p <= 4 && !regel; ++p) {
            for (clsBFZug* r : kandidaten) {
                const bool bhf = r->BhfZugbox(), ein = r->Einfahrzugbox();
                if ((p == 1 && bhf && ein) || (p == 2 && bhf && !ein) || (p == 3 && !bhf && ein)
                    || (p == 4 && !bhf && !ein)) {
                    regel = r;
                    break;
                }
            }
        }
    }
    if (!regel)
        return false;
    // The rule checks its dependencies against the trains of its parent station, so it must point
    // here before it is used.
    regel->setParentClass(this);
    return true;
}

// Files the train as waiting without checking its dependencies; ZugAnkunft does that later. The
// key joins rule and train. When Add gives no entry, nullptr goes back to the caller.
clsWarteZug* clsBahnhof::ZugWarten(clsBFZug* regel, clsZugbox* box, clsZug* zug)
{
    if (!regel || !box || !zug)
        return nullptr;
    clsWarteZug* w = WartendeZuege()->Add(colWartendeZuege::Schluessel(regel->Key(), zug->Key()));
    if (w) {
        w->setBfZug(regel);
        w->setZugBox(box);
        w->setZug(zug);
    }
    return w;
}

void clsBahnhof::NeuPruefen(clsZugbox* box, clsZug* zug)
{
    clsBFZug* regel = nullptr;
    // Without a fitting rule, or under one that lets trains pass through, the train leaves at
    // once. No entry box is passed, so BoxenPassen takes both boxes from the train's present
    // entry.
    if (!ZugPruefen(zug, regel, nullptr, box) || !regel || regel->ZugFunktion() == 0) {
        box->Ausfahren(true, zug);
        return;
    }
    // Parked it stays; to dwell or turn it waits, and the next look at the
    // waiting trains lets it go when its dependencies are met.
    if (regel->ZugFunktion() == 1 || regel->ZugFunktion() == 2)
        ZugWarten(regel, box, zug);
}

// Enters the trains that stand in the station's boxes but are not yet listed as present. Existing
// entries stay untouched, so a further call does not reset arrival times.
void clsBahnhof::AnwesendeAufbauen()
{
    // Station tracks come first: a train found there is already listed when the entry tracks are
    // gone through and keeps its station track.
    for (colBahnhofsgleise* liste : {Bahnhofsgleise(), EinfahrGleise()}) {
        const bool bahnhofsgleis = liste == Bahnhofsgleise();
        for (const clsBahnhofsgleis* gleis : *liste) {
            clsZugbox* box = gleis->ZugBox();
            clsZug* zug = box ? box->Zug() : nullptr;
            if (!zug || Bahnhofzuege()->Item(zug->Key()))
                continue;
            clsBahnhofszug* eintrag = Bahnhofzuege()->Eintrag(zug->Key());
            eintrag->setZug(zug);
            if (bahnhofsgleis) {
                eintrag->setBahnhofsgleis(box);
                // The real arrival is not known here, so dwell and waiting times count from now.
                // Trains on entry tracks get no arrival time.
                eintrag->setEinfahrzeit(clsUhr::Betriebszeit());
            } else {
                eintrag->setEinfahrGleis(box);
            }
        }
    }
}

// Checks each waiting train and releases it, books its departure or leaves it waiting. Entries
// come off the list before Ausfahren runs, so that a nested look at the list does not release the
// same train twice.
void clsBahnhof::ZugAnkunft()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    // Ausfahren may have effects that reach as far as this station, so its existence is checked
    // again before members are used.
    QPointer<clsBahnhof> selbst = this;
    const bool betrieb = anwendung && (anwendung->Modus() == 12 || anwendung->Modus() == 13);
    bool neuGeprueft = false;
    // Releasing a train runs the route engine, which may add or drop
    // waiting entries: every entry there at the start is looked at once.
    for (const QPointer<clsWarteZug>& w : WartendeZuege()->Schnappschuss()) {
        if (!selbst)
            return;
        // An earlier release in this loop may have removed the entry.
        if (!w)
            continue;
        QPointer<clsZugbox> box = w->ZugBox();
        QPointer<clsZug> zug = box ? box->Zug() : nullptr;
        clsBFZug* regel = w->BfZug();
        // The train has left its box (or another stands there now): nothing
        // to release.
        if (!zug || (w->Zug() && w->Zug() != zug)) {
            WartendeZuege()->Remove(WartendeZuege()->Position(w.data()));
            continue;
        }
        // Its rule was deleted: the train is looked at again under the rules
        // that remain, once it can leave.
        if (!regel) {
            if (betrieb) {
                WartendeZuege()->Remove(WartendeZuege()->Position(w.data()));
                NeuPruefen(box.data(), zug.data());
                neuGeprueft = true;
            }
            continue;
        }
        const clsBahnhofszug* eigen = Bahnhofzuege()->Item(zug->Key());
        if (!regel->AbhaengigkeitsKontrolle(eigen))
            continue;
        // Read while the train still stands in the box; it names the planned departure below.
        const QString key = box->AusfahrtKey();
        const qint16 aufenthalt = regel->Auftenthaltszeit();
        // The entry may be gone after this line, so w must not be used any more; box, train and
        // rule were fetched before.
        WartendeZuege()->Remove(WartendeZuege()->Position(w.data()));
        // Without an arrival time (the box's station link changed since the
        // train began to wait) the dwell counts as over.
        const QDateTime ende =
            eigen && eigen->Einfahrzeit().isValid() ? eigen->Einfahrzeit().addSecs(aufenthalt) : QDateTime();
        // With an arrival at 10:00:00 and a dwell of 60, a check at 10:00:20 books the departure
        // for 10:01:00, while a check at 10:01:00 or later releases the train at once.
        if (ende.isValid() && ende > clsUhr::Betriebszeit()) {
            if (anwendung && anwendung->Fahrwuensche())
                anwendung->Fahrwuensche()->Ausfahrten()->Add(key, ende, box.data());
        } else {
            box->Ausfahren(true, zug.data());
        }
    }
    // A train that waits under another rule now may go at once.
    if (selbst && neuGeprueft)
        ZugAnkunft();
}

// Writes the counts ahead of the lists, since Laden relies on them to know how many records
// follow.
void clsBahnhof::Speichern(clsDateiSchreiber& datei)
{
    datei.Schreiben(QStringLiteral("Version 1.1"), m_key, m_bezeichnung, m_kuerzel, Null, Null, Null, Null, Null);
    datei.Schreiben(qint16(Bahnhofsgleise()->Count()), qint16(EinfahrGleise()->Count()),
                    qint16(AusfahrGleise()->Count()), qint16(BFZuege()->Count()), Null, Null);
    // Laden tells the three lists apart only by this order and their counts.
    for (colBahnhofsgleise* liste : {Bahnhofsgleise(), EinfahrGleise(), AusfahrGleise()}) {
        for (const clsBahnhofsgleis* gleis : *liste)
            datei.Schreiben(gleis->Key(), gleis->BoxElementKey(), gleis->BoxGleisBildKey(), Null, Null, Null);
    }
    for (clsBFZug* regel : *BFZuege()) {
        // The keys come from the rule rather than from its boxes, so a box that is not loaded
        // keeps its place in the file.
        datei.Schreiben(regel->Key(), regel->Auftenthaltszeit(), regel->Bedingung(), regel->EinfahrElementKey(),
                        regel->EinfahrGleisBildKey(), regel->BhfElementKey(), regel->BhfGleisBildKey());
        datei.Schreiben(regel->Kriterium(), qint16(regel->KZuege()->Count()), regel->NeuZugNummer(),
                        regel->ZugFunktion(), regel->ZugnummerAendern());
        datei.Schreiben(regel->NeuZugTypKey(), Null, Null, Null, Null, Null, Null, Null);
        // Each dependency takes two records, its key alone and then its values.
        for (const clsSperrZug* abh : *regel->KZuege()) {
            datei.Schreiben(abh->Key());
            datei.Schreiben(abh->Bedingung(), abh->Funktion(), abh->Kriterium(), abh->Richtung(), abh->SchonImBf(),
                            abh->WarteZeit(), Null, Null, Null, Null);
        }
    }
}

// Stops with false at the first record that fails its check, and what was read up to then stays in
// the station. The line number is taken before each record so that an error points to where that
// record began.
bool clsBahnhof::Laden(clsDateiLeser& datei)
{
    // A name read anew counts as set.
    clsZellindex::NameGeaendert();
    int zeile = datei.Zeile();
    QString version;
    qint16 frei = 0;
    datei.Satz(version, m_key, m_bezeichnung, m_kuerzel, frei, frei, frei, frei, frei);
    if (!datei.ZeilePruefen(zeile))
        return false;
    // Only this exact version text is accepted, because the layout of everything below depends on
    // it.
    if (version != QStringLiteral("Version 1.1")) {
        datei.FehlerAn(zeile);
        return false;
    }

    zeile = datei.Zeile();
    qint16 anzahl[4] = {0, 0, 0, 0};
    datei.Satz(anzahl[0], anzahl[1], anzahl[2], anzahl[3], frei, frei);
    if (!datei.ZeilePruefen(zeile))
        return false;

    // Must stay in the order of the counts just read; index 0 also marks the station tracks
    // further down.
    colBahnhofsgleise* listen[3] = {Bahnhofsgleise(), EinfahrGleise(), AusfahrGleise()};
    for (int l = 0; l < 3; ++l) {
        for (int i = 0; i < anzahl[l]; ++i) {
            zeile = datei.Zeile();
            QString key, elementKey, gbKey;
            datei.Satz(key, elementKey, gbKey, frei, frei, frei);
            if (!datei.ZeilePruefen(zeile))
                return false;
            // A second track under a key that is in use is dropped.
            if (clsBahnhofsgleis* gleis = listen[l]->Add(key)) {
                gleis->setGleisBildKey(gbKey);
                gleis->setZugBoxKey(elementKey);
                if (l == 0)
                    gleis->setBinBfGleis(true);
            } else {
                datei.Vermerken(zeile, QStringLiteral("Der Bahnhof %1 hat ein zweites Gleis mit dem Schlüssel %2; es "
                                                      "wird nicht übernommen.")
                                           .arg(m_key, key));
            }
        }
    }

    clsKelmEdit* anwendung = modVantrel::Anwendung();
    // Needs the parent element to be set before loading. Otherwise boxes on a diagram that is
    // still being read can be found only if the project already lists it.
    clsGleisbild* eigenes = m_parent ? m_parent->ParentGBild() : nullptr;
    for (int r = 0; r < anzahl[3]; ++r) {
        zeile = datei.Zeile();
        QString key, bedingung, einEl, einGb, bhfEl, bhfGb;
        qint16 aufenthalt = 0;
        datei.Satz(key, aufenthalt, bedingung, einEl, einGb, bhfEl, bhfGb);
        if (!datei.ZeilePruefen(zeile))
            return false;
        // A second rule under a key in use replaces the first.
        if (BFZuege()->Exists(key))
            datei.Vermerken(zeile, QStringLiteral("Der Bahnhof %1 hat eine zweite Zugregel mit dem Schlüssel %2; sie "
                                                  "ersetzt die erste.")
                                       .arg(m_key, key));
        clsBFZug* regel = BFZuege()->Add(key);
        regel->setParentClass(this);
        regel->setAuftenthaltszeit(aufenthalt);
        regel->setBedingung(bedingung);
        // Each box setter overwrites the kept keys, with empty ones if no box was found, so
        // setGeleseneKeys has to come after both.
        regel->setEinfahrzugbox(BoxSuchen(einGb, einEl, eigenes));
        regel->setBhfZugbox(BoxSuchen(bhfGb, bhfEl, eigenes));
        // Boxes on diagrams that are not loaded yet keep their keys.
        regel->setGeleseneKeys(einEl, einGb, bhfEl, bhfGb);

        zeile = datei.Zeile();
        qint16 kriterium = 0, abhaengigkeiten = 0, funktion = 0, aendern = 0;
        qint32 neuNummer = 0;
        datei.Satz(kriterium, abhaengigkeiten, neuNummer, funktion, aendern);
        if (!datei.ZeilePruefen(zeile))
            return false;
        regel->setKriterium(kriterium);
        regel->setNeuZugNummer(neuNummer);
        regel->setZugFunktion(funktion);
        regel->setZugnummerAendern(aendern);

        zeile = datei.Zeile();
        QString typKey;
        datei.Satz(typKey, frei, frei, frei, frei, frei, frei, frei);
        if (!datei.ZeilePruefen(zeile))
            return false;
        if (!typKey.isEmpty()) {
            // Setting the type also sets its kept key, so the key that was read is put back only
            // afterwards, when no type was found.
            regel->setNeuZugTyp(anwendung ? anwendung->Zugverwaltung()->ZugTypen()->Item(typKey) : nullptr);
            // A type that is not loaded stays named in the record.
            if (!regel->NeuZugTyp())
                regel->setNeuZugTypGelesen(typKey);
        }

        for (int a = 0; a < abhaengigkeiten; ++a) {
            // The key has a record to itself, ahead of the values. The note on a duplicate uses
            // zeile - 1 to point back at it.
            zeile = datei.Zeile();
            QString abhKey;
            datei.Lesen(abhKey);
            if (!datei.ZeilePruefen(zeile))
                return false;
            zeile = datei.Zeile();
            qint16 abhBedingung = 0, abhFunktion = 0;
            QString abhKriterium, richtung;
            bool schonImBf = true;
            double warteZeit = 0;
            datei.Satz(abhBedingung, abhFunktion, abhKriterium, richtung, schonImBf, warteZeit, frei, frei, frei,
                       frei);
            if (!datei.ZeilePruefen(zeile))
                return false;
            // So does a second dependency of a rule.
            if (regel->KZuege()->Exists(abhKey))
                datei.Vermerken(zeile - 1, QStringLiteral("Die Zugregel %1 des Bahnhofs %2 hat eine zweite "
                                                          "Abhängigkeit mit dem Schlüssel %3; sie ersetzt die erste.")
                                               .arg(key, m_key, abhKey));
            clsSperrZug* abh = regel->KZuege()->Add(abhKey);
            abh->setBedingung(abhBedingung);
            abh->setFunktion(abhFunktion);
            abh->setKriterium(abhKriterium);
            abh->setRichtung(richtung);
            abh->setSchonImBf(schonImBf);
            // The time is read as a double, rounded and limited to the qint32 range before the
            // cast, since converting a value outside that range is undefined. A value of
            // 3000000000 becomes 2147483647.
            abh->setWarteZeit(qint32(qBound(-2147483648.0, std::nearbyint(warteZeit), 2147483647.0)));
            abh->setParentClass(regel);
        }
    }
    return true;
}

void clsBahnhof::setKuerzel(const QString& text)
{
    m_kuerzel = text;
    // Reports the changed name to clsZellindex, as Laden does for a name it reads.
    clsZellindex::NameGeaendert();
}
