#include "automation/clsZugbox.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/colAusFahrwege.h"
#include "automation/colSperrliste.h"
#include "diagram/clsElemente.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBahnhof.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZuege.h"

#include <cstdlib>

clsZugbox::clsZugbox(QObject* parent) : QObject(parent) {}

clsZugbox::~clsZugbox()
{
    m_sperrliste.reset();
    m_ausFahrwege.reset();
}

clsElemente* clsZugbox::PClass() const
{
    return m_pclass.data();
}

void clsZugbox::setPClass(clsElemente* element)
{
    m_pclass = element;
}

clsZugbox* clsZugbox::StartBox() const
{
    return m_startBox.data();
}

clsZugbox* clsZugbox::Zielbox() const
{
    return m_zielbox.data();
}

void clsZugbox::setZielbox(clsZugbox* box)
{
    m_zielbox = box;
}

colAusFahrwege* clsZugbox::AusFahrwege()
{
    if (!m_ausFahrwege)
        m_ausFahrwege = std::make_unique<colAusFahrwege>();
    return m_ausFahrwege.get();
}

void clsZugbox::setAusFahrwege(std::unique_ptr<colAusFahrwege> regeln)
{
    m_ausFahrwege = std::move(regeln);
}

colSperrliste* clsZugbox::Sperrliste()
{
    if (!m_sperrliste)
        m_sperrliste = std::make_unique<colSperrliste>();
    return m_sperrliste.get();
}

void clsZugbox::setSperrliste(std::unique_ptr<colSperrliste> liste)
{
    m_sperrliste = std::move(liste);
}

Bahnhoefe* clsZugbox::EinfahrgleisVon()
{
    if (!m_einfahrgleisVon)
        m_einfahrgleisVon = std::make_unique<Bahnhoefe>();
    return m_einfahrgleisVon.get();
}

Bahnhoefe* clsZugbox::AusfahrgleisVon()
{
    if (!m_ausfahrgleisVon)
        m_ausfahrgleisVon = std::make_unique<Bahnhoefe>();
    return m_ausfahrgleisVon.get();
}

clsBahnhof* clsZugbox::Bahnhof() const
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (m_bahnhofKey.isEmpty() || !anwendung)
        return nullptr;
    return anwendung->Bahnhofsverwaltung()->Bahnhoefe()->Item(m_bahnhofKey);
}

void clsZugbox::setBahnhof(clsBahnhof* bahnhof)
{
    m_bahnhofKey = bahnhof ? bahnhof->Key() : QString();
}

clsZug* clsZugbox::Zug() const
{
    return m_zug.data();
}

void clsZugbox::Speichern(clsDateiSchreiber& datei) const
{
    const qint32 regeln = m_ausFahrwege ? m_ausFahrwege->Count() : 0;
    const qint32 sperren = m_sperrliste ? m_sperrliste->Count() : 0;
    const qint16 sperrwert = qint16(qBound(-32768, m_resSperr * sperren, 32767));
    datei.Schreiben(m_einfahrt, m_ausfahrtLO, m_ausLOEntscheid, m_ausfahrtRU, m_ausRUEntscheid, m_namen,
                    m_automatikmodus, m_gleislaenge, m_zug ? m_zug->Key() : QString(), regeln, sperrwert);
    if (m_ausFahrwege) {
        for (const clsAusFahrweg* regel : *m_ausFahrwege)
            regel->Speichern(datei);
    }
    if (sperrwert != 0) {
        for (const clsSperrZug* eintrag : *m_sperrliste)
            datei.Schreiben(eintrag->Key(), eintrag->Bedingung(), eintrag->Kriterium());
    }
}

bool clsZugbox::Laden(clsDateiLeser& datei, const QString& version)
{
    const bool neu = version == QStringLiteral("Version 1.1");
    int zeile = datei.Zeile();
    QString zugKey;
    qint32 regeln = 0;
    qint16 sperrwert = 0;
    datei.Satz(m_einfahrt, m_ausfahrtLO, m_ausLOEntscheid, m_ausfahrtRU, m_ausRUEntscheid, m_namen,
               m_automatikmodus, m_gleislaenge, zugKey);
    if (neu)
        datei.Satz(regeln, sperrwert);
    if (!datei.ZeilePruefen(zeile))
        return false;

    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!zugKey.isEmpty() && anwendung) {
        if (clsZug* zug = anwendung->Zugverwaltung()->Zuege()->Item(zugKey)) {
            m_zug = zug;
            zug->setZugBox(this);
        }
    }
    if (!neu)
        return true;

    for (qint32 i = 0; i < regeln; ++i) {
        zeile = datei.Zeile();
        QString key;
        datei.Lesen(key);
        // A key that is present already reads its line and is dropped.
        clsAusFahrweg dummy;
        clsAusFahrweg* regel = AusFahrwege()->Add(key);
        if (!(regel ? regel : &dummy)->Laden(datei, zeile))
            return false;
    }

    const int sperren = std::abs(int(sperrwert));
    for (int i = 0; i < sperren; ++i) {
        zeile = datei.Zeile();
        QString key, kriterium;
        qint16 bedingung = 0;
        datei.Satz(key, bedingung, kriterium);
        if (!datei.ZeilePruefen(zeile))
            return false;
        if (clsSperrZug* eintrag = Sperrliste()->Add(key)) {
            eintrag->setBedingung(bedingung);
            eintrag->setKriterium(kriterium);
        }
    }
    if (sperrwert > 0)
        m_resSperr = 1;
    else if (sperrwert < 0)
        m_resSperr = -1;
    return true;
}
