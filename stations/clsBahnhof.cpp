#include "stations/clsBahnhof.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsSperrZug.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "stations/colBFZuege.h"
#include "stations/colBahnhofsgleise.h"
#include "stations/colKZuege.h"
#include "trains/clsZugTyp.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugTypen.h"

#include <cmath>

namespace {
const qint16 Null = 0;

// The box of an element among the diagrams there are now: those of the
// project and the one being read.
clsZugbox* BoxSuchen(const QString& gbKey, const QString& elementKey, clsGleisbild* eigenes)
{
    if (elementKey.isEmpty())
        return nullptr;
    clsGleisbild* gb = nullptr;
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

void clsBahnhof::Speichern(clsDateiSchreiber& datei)
{
    datei.Schreiben(QStringLiteral("Version 1.1"), m_key, m_bezeichnung, m_kuerzel, Null, Null, Null, Null, Null);
    datei.Schreiben(qint16(Bahnhofsgleise()->Count()), qint16(EinfahrGleise()->Count()),
                    qint16(AusfahrGleise()->Count()), qint16(BFZuege()->Count()), Null, Null);
    for (colBahnhofsgleise* liste : {Bahnhofsgleise(), EinfahrGleise(), AusfahrGleise()}) {
        for (const clsBahnhofsgleis* gleis : *liste)
            datei.Schreiben(gleis->Key(), gleis->BoxElementKey(), gleis->BoxGleisBildKey(), Null, Null, Null);
    }
    for (clsBFZug* regel : *BFZuege()) {
        datei.Schreiben(regel->Key(), regel->Auftenthaltszeit(), regel->Bedingung(), regel->EinfahrElementKey(),
                        regel->EinfahrGleisBildKey(), regel->BhfElementKey(), regel->BhfGleisBildKey());
        datei.Schreiben(regel->Kriterium(), qint16(regel->KZuege()->Count()), regel->NeuZugNummer(),
                        regel->ZugFunktion(), regel->ZugnummerAendern());
        datei.Schreiben(regel->NeuZugTypKey(), Null, Null, Null, Null, Null, Null, Null);
        for (const clsSperrZug* abh : *regel->KZuege()) {
            datei.Schreiben(abh->Key());
            datei.Schreiben(abh->Bedingung(), abh->Funktion(), abh->Kriterium(), abh->Richtung(), abh->SchonImBf(),
                            abh->WarteZeit(), Null, Null, Null, Null);
        }
    }
}

bool clsBahnhof::Laden(clsDateiLeser& datei)
{
    int zeile = datei.Zeile();
    QString version;
    qint16 frei = 0;
    datei.Satz(version, m_key, m_bezeichnung, m_kuerzel, frei, frei, frei, frei, frei);
    if (!datei.ZeilePruefen(zeile))
        return false;
    if (version != QStringLiteral("Version 1.1")) {
        datei.FehlerAn(zeile);
        return false;
    }

    zeile = datei.Zeile();
    qint16 anzahl[4] = {0, 0, 0, 0};
    datei.Satz(anzahl[0], anzahl[1], anzahl[2], anzahl[3], frei, frei);
    if (!datei.ZeilePruefen(zeile))
        return false;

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
            }
        }
    }

    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsGleisbild* eigenes = m_parent ? m_parent->ParentGBild() : nullptr;
    for (int r = 0; r < anzahl[3]; ++r) {
        zeile = datei.Zeile();
        QString key, bedingung, einEl, einGb, bhfEl, bhfGb;
        qint16 aufenthalt = 0;
        datei.Satz(key, aufenthalt, bedingung, einEl, einGb, bhfEl, bhfGb);
        if (!datei.ZeilePruefen(zeile))
            return false;
        clsBFZug* regel = BFZuege()->Add(key);
        regel->setParentClass(this);
        regel->setAuftenthaltszeit(aufenthalt);
        regel->setBedingung(bedingung);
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
            regel->setNeuZugTyp(anwendung ? anwendung->Zugverwaltung()->ZugTypen()->Item(typKey) : nullptr);
            // A type that is not loaded stays named in the record.
            if (!regel->NeuZugTyp())
                regel->setNeuZugTypGelesen(typKey);
        }

        for (int a = 0; a < abhaengigkeiten; ++a) {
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
            clsSperrZug* abh = regel->KZuege()->Add(abhKey);
            abh->setBedingung(abhBedingung);
            abh->setFunktion(abhFunktion);
            abh->setKriterium(abhKriterium);
            abh->setRichtung(richtung);
            abh->setSchonImBf(schonImBf);
            abh->setWarteZeit(qint32(qBound(-2147483648.0, std::nearbyint(warteZeit), 2147483647.0)));
            abh->setParentClass(regel);
        }
    }
    return true;
}
