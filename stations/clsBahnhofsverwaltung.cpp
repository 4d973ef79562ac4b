#include "stations/clsBahnhofsverwaltung.h"

#include "app/clsDialoge.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBahnhof.h"
#include "stations/colBFZuege.h"
#include "stations/colBahnhofsgleise.h"

clsBahnhofsverwaltung::clsBahnhofsverwaltung(QObject* parent) : QObject(parent) {}

clsBahnhofsverwaltung::~clsBahnhofsverwaltung() = default;

void clsBahnhofsverwaltung::Abfahrtkontrolle()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!m_bahnhoefe || !anwendung || (anwendung->Modus() != 12 && anwendung->Modus() != 13))
        return;
    for (const QPointer<clsBahnhof>& bahnhof : m_bahnhoefe->Schnappschuss()) {
        if (bahnhof)
            bahnhof->ZugAnkunft();
    }
}

void clsBahnhofsverwaltung::setVisibleBfEigen(bool sichtbar)
{
    m_bfEigen = sichtbar;
}

::Bahnhoefe* clsBahnhofsverwaltung::Bahnhoefe()
{
    if (!m_bahnhoefe)
        m_bahnhoefe = std::make_unique<::Bahnhoefe>();
    return m_bahnhoefe.get();
}

void clsBahnhofsverwaltung::BahnhofEintragen(clsGleisbild* gleisbild, clsElemente* element)
{
    if (!element)
        return;
    // The second and third cells of the symbol stand for its first.
    if (element->Typ() == 333 || element->Typ() == 334) {
        clsGleisbild* gb = element->ParentGBild() ? element->ParentGBild() : gleisbild;
        if (gb)
            BahnhofEintragen(gleisbild, gb->Elemente()->Item(colElemente::Schluessel(qint16(element->x() - 1),
                                                                                       element->y())));
        return;
    }
    if (element->Typ() != 332 || !element->Bahnhof())
        return;
    m_aktuellerBahnhof = element->Bahnhof();
    m_aktuellesGleisbild = gleisbild;
    m_aktuellesElement = element;
    Q_EMIT BahnhofGeladen();
}

clsElemente* clsBahnhofsverwaltung::NewBoxDD() const
{
    return m_newBoxDD.data();
}

void clsBahnhofsverwaltung::setNewBoxDD(clsElemente* element)
{
    m_newBoxDD = element;
}

clsBahnhof* clsBahnhofsverwaltung::AktuellerBahnhof() const
{
    return m_aktuellerBahnhof.data();
}

clsElemente* clsBahnhofsverwaltung::AktuellesElement() const
{
    return m_aktuellesElement.data();
}

clsGleisbild* clsBahnhofsverwaltung::AktuellesGleisbild() const
{
    return m_aktuellesGleisbild.data();
}

colBahnhofsgleise* clsBahnhofsverwaltung::Gleise(clsBahnhof* bahnhof, const QString& bereich) const
{
    if (!bahnhof)
        return nullptr;
    if (bereich == QStringLiteral("Einfahrgleise"))
        return bahnhof->EinfahrGleise();
    if (bereich == QStringLiteral("Ausfahrgleise"))
        return bahnhof->AusfahrGleise();
    return bahnhof->Bahnhofsgleise();
}

colBahnhofsgleise* clsBahnhofsverwaltung::Gleisliste() const
{
    return Gleise(m_aktuellerBahnhof.data(), m_gleisbereich);
}

void clsBahnhofsverwaltung::fBHF_Bereichswechsel(const QString& bereich)
{
    m_gleisbereich = bereich;
}

clsBahnhofsgleis* clsBahnhofsverwaltung::fBhf_NewGleis()
{
    clsBahnhof* bahnhof = m_aktuellerBahnhof.data();
    clsElemente* element = m_newBoxDD.data();
    clsZugbox* box = element ? element->ZugBox() : nullptr;
    if (!bahnhof || !box)
        return nullptr;
    const QString key = element->VollerKey();
    clsBahnhofsgleis* gleis = nullptr;
    if (m_gleisbereich == QStringLiteral("Einfahrgleise") || m_gleisbereich == QStringLiteral("Ausfahrgleise")) {
        const bool einfahrt = m_gleisbereich == QStringLiteral("Einfahrgleise");
        gleis = (einfahrt ? bahnhof->EinfahrGleise() : bahnhof->AusfahrGleise())->Add(key);
        if (!gleis)
            return nullptr;
        // Registered with the box at once: it leads into (or out of) the
        // station from now on, not only after the project is loaded again.
        ::Bahnhoefe* liste = einfahrt ? box->EinfahrgleisVon() : box->AusfahrgleisVon();
        if (!liste->Exists(bahnhof->Key()))
            liste->Add(bahnhof->Key(), bahnhof);
    } else {
        clsBahnhof* bisher = box->Bahnhof();
        if (bisher == bahnhof)
            return nullptr;
        if (bisher) {
            const QString text =
                QStringLiteral("Die Zugbox '") + modVantrel::ElementOrt(element)
                + QStringLiteral("' ist bereits Teil des Bahnhofes") + QStringLiteral("'") + bisher->Bezeichnung()
                + QStringLiteral("'") + QStringLiteral("\r\n\r\n")
                + QStringLiteral("Soll diese Zugbox vom bisherigen Bahnhof entfernt werden und dem Bahnhof ")
                + QStringLiteral("\r\n") + QStringLiteral("'") + bahnhof->Bezeichnung()
                + QStringLiteral("' angefügt werden?");
            QPointer<clsElemente> halt = element;
            QPointer<clsBahnhof> bahnhofHalt = bahnhof;
            const clsDialoge::Antwort antwort =
                clsDialoge::Dienst().Meldung(text, clsDialoge::JaNeinVorgabeNein, clsDialoge::Frage);
            // The question lets the event loop run.
            if (antwort != clsDialoge::Ja || !halt || !bahnhofHalt || !halt->ZugBox())
                return nullptr;
            box = halt->ZugBox();
            if (clsBahnhof* alt = box->Bahnhof())
                alt->Bahnhofsgleise()->Remove(key);
        }
        gleis = bahnhof->Bahnhofsgleise()->Add(key);
        if (!gleis)
            return nullptr;
        box->setBahnhof(bahnhof);
        gleis->setBinBfGleis(true);
    }
    gleis->setZugBox(box);
    gleis->setpBahnhof(bahnhof);
    gleis->setGleisBildKey(element->ParentGBild() ? element->ParentGBild()->Key() : QString());
    gleis->setZugBoxKey(element->Key());
    return gleis;
}

void clsBahnhofsverwaltung::fBHF_DeleteGleis(const QString& key)
{
    clsBahnhof* bahnhof = m_aktuellerBahnhof.data();
    colBahnhofsgleise* liste = Gleisliste();
    clsBahnhofsgleis* gleis = liste ? liste->Item(key) : nullptr;
    if (!gleis)
        return;
    if (clsZugbox* box = gleis->ZugBox()) {
        // Only a station track of this station ends the box's station link:
        // the box may be a station track elsewhere and an entry track here.
        if (m_gleisbereich == QStringLiteral("Einfahrgleise")) {
            box->EinfahrgleisVon()->Remove(bahnhof->Key());
        } else if (m_gleisbereich == QStringLiteral("Ausfahrgleise")) {
            box->AusfahrgleisVon()->Remove(bahnhof->Key());
        } else if (box->Bahnhof() == bahnhof) {
            box->setBahnhof(nullptr);
        }
    }
    liste->Remove(key);
}

void clsBahnhofsverwaltung::fBhf_NameChange(const QString& name, const QString& kuerzel)
{
    if (clsBahnhof* bahnhof = m_aktuellerBahnhof.data()) {
        bahnhof->setBezeichnung(name);
        bahnhof->setKuerzel(kuerzel);
    }
}

void clsBahnhofsverwaltung::fBHF_DeleteZug(const QString& key)
{
    if (clsBahnhof* bahnhof = m_aktuellerBahnhof.data())
        bahnhof->BFZuege()->Remove(key);
}
