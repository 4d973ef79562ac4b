#include "trains/clsZugverwaltung.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsDialoge.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsZugbox.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLoks.h"
#include "trains/clsZugVerzoegerung.h"
#include "trains/clsZugsteuerung.h"
#include "trains/colZugGatttungen.h"
#include "trains/colZugLoks.h"
#include "trains/colZugTypen.h"
#include "trains/colZuege.h"

#include <QPointer>

namespace {
const QString ZugdateiVersion = QStringLiteral("Version 1.1");

// The roster, when there is one.
const colLoks* ZugLokliste()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung && anwendung->Lokomotiven() ? anwendung->Lokomotiven()->Loks() : nullptr;
}

// A count written as the first field of a file without version line.
bool ZugdateiAnzahl(const QString& text, qint32& anzahl)
{
    clsDateiLeser zahl;
    zahl.Inhalt(text.toLatin1());
    return zahl.Lesen(anzahl) && !zahl.Formatfehler();
}
}

clsZugverwaltung::clsZugverwaltung(QObject* parent)
    : QObject(parent),
      m_datei({QStringLiteral("Kelm-Zugtypdatei *.rzx|*.rzx"), QStringLiteral("rzx"), QStringLiteral("Zugtypdatei")})
{
    setZugsteuerung(std::make_unique<clsZugsteuerung>());
    struct Gattung
    {
        const char* key;
        const char* name;
        qint32 grundTyp;
    };
    static const Gattung gattungen[] = {
        {"T1", "Fernverkehr", 0},       {"T2", "Regionalverkehr", 0}, {"T3", "Nahverkehr", 0},
        {"T4", "Güterfernverkehr", 1}, {"T5", "Güternahverkehr", 1}, {"T6", "Sonstige Fahrten", 2},
    };
    for (const Gattung& g : gattungen)
        ZugGattungen()->Add(QString::fromUtf8(g.key), QString::fromUtf8(g.name), g.grundTyp);
    m_verzoegerung = std::make_unique<clsZugVerzoegerung>();
}

clsZugverwaltung::~clsZugverwaltung()
{
    m_verzoegerung.reset();
    m_gattungen.reset();
    m_zugsteuerung.reset();
    // Trains refer to their types by guarded references only.
    m_typen.reset();
    m_zuege.reset();
}

colZuege* clsZugverwaltung::Zuege()
{
    if (!m_zuege)
        m_zuege = std::make_unique<colZuege>();
    return m_zuege.get();
}

void clsZugverwaltung::setZuege(std::unique_ptr<colZuege> zuege)
{
    m_zuege = std::move(zuege);
}

colZugTypen* clsZugverwaltung::ZugTypen()
{
    if (!m_typen)
        m_typen = std::make_unique<colZugTypen>();
    return m_typen.get();
}

void clsZugverwaltung::setZugTypen(std::unique_ptr<colZugTypen> typen)
{
    m_typen = std::move(typen);
}

colZugGatttungen* clsZugverwaltung::ZugGattungen()
{
    if (!m_gattungen)
        m_gattungen = std::make_unique<colZugGatttungen>();
    return m_gattungen.get();
}

void clsZugverwaltung::setZugGattungen(std::unique_ptr<colZugGatttungen> gattungen)
{
    m_gattungen = std::move(gattungen);
}

void clsZugverwaltung::setZugVerzoegerung(std::unique_ptr<clsZugVerzoegerung> verzoegerung)
{
    if (verzoegerung)
        m_verzoegerung = std::move(verzoegerung);
}

void clsZugverwaltung::setZugsteuerung(std::unique_ptr<clsZugsteuerung> steuerung)
{
    if (!steuerung)
        return;
    m_zugsteuerung = std::move(steuerung);
    m_zugsteuerung->setParentClass(this);
}

void clsZugverwaltung::ShowZugbox(clsGleisbild* gleisbild, clsElemente* element)
{
    // The train-box dialog is not part of the program yet.
}

void clsZugverwaltung::ShowZugGatt()
{
    // The train-type window comes with the train windows.
}

void clsZugverwaltung::ZugGeschwindigkeit(clsZug* zug, qint32 code, qint16 wert)
{
    if (!zug)
        return;
    const qint32 zugMax = zug->MaxSpeed();
    // A command may end up in a message box that lets the event loop run:
    // the walk goes over the locomotives as they stood and skips one that
    // has gone meanwhile.
    const QList<QPointer<clsLok>> loks = zug->ZugLoks()->Loks();
    for (const QPointer<clsLok>& lok : loks) {
        if (!lok)
            continue;
        switch (code) {
        case Halt:
            lok->setSollSpeed(0);
            break;
        case Schleichen:
            lok->setSollSpeed(qint32(lok->MinSpeed()) + 2);
            break;
        case Schleichen2:
            lok->setSollSpeed(qint32(lok->MinSpeed()) + 3);
            break;
        case Fahren: {
            const qint32 lokMax = lok->MaxSpeed();
            if (wert >= 1 && wert < zugMax)
                lok->setSollSpeed(qMin<qint32>(lokMax, wert));
            else if (zugMax >= 1)
                lok->setSollSpeed(qMin(lokMax, zugMax));
            else
                lok->setSollSpeed(lokMax);
            break;
        }
        case Umkehren:
            lok->setRichtung(!lok->Richtung());
            break;
        default:
            return;
        }
    }
}

void clsZugverwaltung::Zugbewegung(const QString& zugKey)
{
    Q_EMIT Zugliste(4, zugKey);
}

void clsZugverwaltung::Basiszugarten()
{
    const char* const typen[][2] = {{"D", "1"}, {"E", "2"}, {"N", "3"}, {"Dg", "4"}, {"Ng", "5"}, {"Lz", "6"}};
    for (const auto& typ : typen)
        ZugTypen()->Add(QString::fromUtf8(typ[0]), QString::fromUtf8(typ[1]));
}

clsZug* clsZugverwaltung::NeuerZug(const QString& typKey, qint32 nummer)
{
    return Zuege()->Add(ZugTypen()->Item(typKey), nummer);
}

void clsZugverwaltung::DeleteZug(const QString& zugKey)
{
    QPointer<clsZug> zug = Zuege()->Item(zugKey);
    if (!zug)
        return;
    if (clsZugbox* box = zug->ZugBox()) {
        const QString frage = QStringLiteral("Der Zug '") + zug->Zugnummer()
                              + QStringLiteral("' befindet sich im Moment im Einsatz. Soll er trotzdem aufgelöst "
                                               "werden?");
        if (clsDialoge::Dienst().Meldung(frage, clsDialoge::JaNeinVorgabeNein, clsDialoge::Frage)
            != clsDialoge::Ja)
            return;
        if (!zug)
            return;
        box->setZug(nullptr);
    }
    // Its departure never runs: a train that is gone does not start.
    if (m_verzoegerung)
        m_verzoegerung->Entfernen(zugKey);
    if (!zug)
        return;
    for (const QPointer<clsLok>& lok : zug->ZugLoks()->Loks()) {
        if (lok && lok->Zug() == zug)
            lok->setZug(nullptr);
    }
    if (!zug)
        return;
    Zuege()->Remove(Zuege()->Position(zug.data()));
    Q_EMIT Zugliste(2, zugKey);
}

void clsZugverwaltung::LoksVerknuepfen()
{
    const colLoks* loks = ZugLokliste();
    for (clsZug* zug : Zuege()->Schnappschuss()) {
        if (zug)
            zug->Verknuepfen(ZugTypen(), loks);
    }
}

void clsZugverwaltung::LokAustragen(clsLok* lok)
{
    if (!lok)
        return;
    QPointer<clsLok> weg(lok);
    for (const QPointer<clsZug>& zug : Zuege()->Schnappschuss()) {
        if (!zug || !weg)
            continue;
        colZugLoks* loks = zug->ZugLoks();
        bool geaendert = false;
        for (int i = loks->Count(); i >= 1; --i) {
            if (loks->Lok(i) == weg.data()) {
                loks->Remove(i);
                geaendert = true;
            }
        }
        if (weg && weg->Zug() == zug.data()) {
            weg->setZug(nullptr);
            geaendert = true;
        }
        if (geaendert && zug)
            Q_EMIT Zugliste(3, zug->Key());
    }
    if (weg && weg->Zug())
        weg->setZug(nullptr);
}

bool clsZugverwaltung::TypenLaden(const QString& pfad)
{
    clsDateiLeser datei;
    if (!m_datei.Oeffnen(datei, pfad))
        return false;

    // A file without version line begins with the number of types.
    int zeile = datei.Zeile();
    QString version;
    qint32 typen = 0;
    datei.Lesen(version);
    bool ganz = true;
    if (version.left(3) == QStringLiteral("Ver")) {
        ganz = datei.ZeilePruefen(zeile);
        zeile = datei.Zeile();
        datei.Lesen(typen);
    } else {
        ganz = ZugdateiAnzahl(version, typen);
        version.clear();
        if (!ganz)
            datei.FehlerAn(zeile);
    }
    ganz = datei.ZeilePruefen(zeile) && ganz;

    for (qint32 i = 0; ganz && i < typen; ++i)
        ganz = ZugTypen()->Add(colZugTypen::Laden, datei) != nullptr;

    qint32 zuege = 0;
    if (ganz) {
        zeile = datei.Zeile();
        datei.Lesen(zuege);
        ganz = datei.ZeilePruefen(zeile);
    }
    const colLoks* loks = ZugLokliste();
    for (qint32 i = 0; ganz && i < zuege; ++i) {
        zeile = datei.Zeile();
        bool verworfen = false;
        clsZug* zug = Zuege()->Add(colZuege::Laden, datei, version, &ganz, &verworfen);
        if (zug)
            zug->Verknuepfen(ZugTypen(), loks);
        else if (verworfen)
            m_datei.Verworfen(zeile, QStringLiteral("Der Zug hat keinen Schlüssel oder einen, der schon vergeben "
                                                    "ist; er wird nicht übernommen."));
    }
    if (!ganz)
        m_datei.Abgebrochen(datei);

    ganz = m_datei.LadenBeenden(datei);
    if (ZugTypen()->Count() > 0)
        modVantrel::ProjektKnoten(QStringLiteral("Zusätze"), Datei(), QStringLiteral("Zugverwaltung"), false);
    return ganz;
}

bool clsZugverwaltung::TypenSpeichern(const QString& pfad, bool speichernUnter)
{
    const QString ziel = m_datei.SpeicherPfad(pfad, speichernUnter);
    return m_datei.Schreiben(ziel, [this](clsDateiSchreiber& datei) {
        datei.Schreiben(ZugdateiVersion);
        datei.Schreiben(qint32(ZugTypen()->Count()));
        for (const clsZugTyp* typ : *ZugTypen())
            typ->Speichern(datei);
        datei.Schreiben(qint32(Zuege()->Count()));
        for (const clsZug* zug : *Zuege())
            zug->Speichern(datei);
    });
}

void clsZugverwaltung::Leeren()
{
    // One by one, as closing the project empties the lists.
    for (int i = ZugTypen()->Count(); i > 0; --i)
        ZugTypen()->Remove(1);
    for (int i = Zuege()->Count(); i > 0; --i)
        Zuege()->Remove(1);
    m_datei.Vergessen();
}
