#include "locos/clsFahrpult.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "locos/clsDecoderVerwaltung.h"
#include "locos/clsFahrpultAnzeige.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colDecodertypen.h"
#include "locos/colFahrpulte.h"
#include "locos/colFunktionTypen.h"

namespace {
clsFahrpult::FensterFabrik& FahrpultFensterfabrik()
{
    static clsFahrpult::FensterFabrik fabrik;
    return fabrik;
}

clsLokomotiven* FahrpultVerwalter()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung ? anwendung->Lokomotiven() : nullptr;
}

// An address with at least two places: "05", "78", "123".
QString FahrpultAdresse(qint16 adresse)
{
    if (adresse >= 0 && adresse < 10)
        return QStringLiteral("0") + QString::number(adresse);
    return QString::number(adresse);
}

QString FahrpultTaste(int k)
{
    return QStringLiteral("cmdF") + QString::number(k);
}
}

clsFahrpult::clsFahrpult(QObject* parent) : QObject(parent) {}

clsFahrpult::~clsFahrpult()
{
    if (clsFahrpultAnzeige* fenster = FahrPult()) {
        m_fenster = nullptr;
        m_fensterObjekt = nullptr;
        // Its unload finds no throttle to call back.
        fenster->setParentClass(nullptr);
        fenster->Entladen();
    }
}

void clsFahrpult::setFensterFabrik(FensterFabrik fabrik)
{
    FahrpultFensterfabrik() = std::move(fabrik);
}

bool clsFahrpult::FensterMoeglich()
{
    return bool(FahrpultFensterfabrik());
}

clsFahrpultAnzeige* clsFahrpult::FahrPult() const
{
    return m_fensterObjekt ? m_fenster : nullptr;
}

void clsFahrpult::setFahrPult(clsFahrpultAnzeige* fenster)
{
    m_fenster = fenster;
    m_fensterObjekt = dynamic_cast<QObject*>(fenster);
}

void clsFahrpult::setLok(clsLok* lok)
{
    for (const QMetaObject::Connection& v : std::as_const(m_lokVerbindungen))
        disconnect(v);
    m_lokVerbindungen.clear();
    m_lok = lok;
    if (!lok)
        return;
    m_lokVerbindungen << connect(lok, &clsLok::StatusF1, this, [this] { FunktionstasteAnzeigen(1); })
                      << connect(lok, &clsLok::StatusF2, this, [this] { FunktionstasteAnzeigen(2); })
                      << connect(lok, &clsLok::StatusF3, this, [this] { FunktionstasteAnzeigen(3); })
                      << connect(lok, &clsLok::StatusF4, this, [this] { FunktionstasteAnzeigen(4); })
                      << connect(lok, &QObject::destroyed, this, [this] { LokWeg(); });
}

void clsFahrpult::LokWeg()
{
    // A throttle never drives a locomotive that is gone: it closes.
    HideFahrpult();
}

void clsFahrpult::ShowFahrpult()
{
    // A new window on every call.
    setFahrPult(FahrpultFensterfabrik() ? FahrpultFensterfabrik()() : nullptr);
    clsFahrpultAnzeige* fenster = FahrPult();
    QPointer<clsLok> lok = m_lok;
    if (!fenster || !lok) {
        // Nothing to show: the throttle does not stay open without a window.
        HideFahrpult();
        return;
    }
    QPointer<clsFahrpult> ich(this);
    const auto offen = [&] { return ich && lok && FahrPult() == fenster; };

    fenster->setText(QStringLiteral("lblAdresse"), FahrpultAdresse(lok->Adresse()));
    fenster->setText(QStringLiteral("lblBeschreibung"), lok->Beschreibung());
    fenster->setText(QStringLiteral("lblSoll"), QString::number(lok->SollSpeed()));
    fenster->setText(QStringLiteral("lblFahrstufe"), QString::number(lok->IstSpeed()) + QLatin1Char(' '));
    fenster->setSichtbar(QStringLiteral("picVorwaerts"), !lok->Richtung());
    fenster->setSichtbar(QStringLiteral("picRueckwaerts"), lok->Richtung());
    fenster->setSichtbar(QStringLiteral("picFunktion"), lok->Funktion());
    const bool f[4] = {lok->F1(), lok->F2(), lok->F3(), lok->F4()};
    for (int k = 1; k <= 4; ++k)
        fenster->setSichtbar(QStringLiteral("picF") + QString::number(k), f[k - 1]);

    // A type not in the catalogue reads as "Keiner": no main function, no
    // additional functions.
    const clsLokomotiven* verwalter = FahrpultVerwalter();
    const clsDecoder* typ = verwalter && verwalter->DecoderVerwaltung()
                                ? verwalter->DecoderVerwaltung()->Decodertypen()->ItemOderKeiner(
                                      colDecodertypen::Schluessel(lok->Dekodertyp()))
                                : nullptr;
    fenster->setText(QStringLiteral("lblDecoder"), typ ? typ->Kuerzel() : QStringLiteral("Keiner"));
    fenster->setSichtbar(QStringLiteral("cmdFunktion"), typ && typ->Funktion());
    fenster->setZusatzfunktionen(typ && typ->Zusatzfunktionen());

    // From here on the window follows the locomotive.
    fenster->setcLok(lok);
    fenster->setParentClass(this);
    fenster->setTitel(lok->Loknummer());
    if (clsZug* zug = lok->Zug())
        fenster->Zugeintragen(zug);

    // A missing file is reported by the locomotive (a message) and reads
    // as none.
    const QString bild = lok->BildPfad();
    if (!offen())
        return;
    if (!bild.isEmpty())
        fenster->BildLaden(bild);

    for (int k = 1; k <= 4; ++k)
        FunktionstasteAnzeigen(k);
    fenster->setTooltip(QStringLiteral("cmdFunktion"), lok->FunkText());

    // A change of the control writes the target back and counts as a use.
    fenster->setSpeed(lok->SollSpeed());
    if (!offen())
        return;
    fenster->Zeigen();
}

void clsFahrpult::FunktionstasteAnzeigen(int k)
{
    clsFahrpultAnzeige* fenster = FahrPult();
    if (!fenster || !m_lok || k < 1 || k > 4)
        return;
    const QString texte[4] = {m_lok->F1Text(), m_lok->F2Text(), m_lok->F3Text(), m_lok->F4Text()};
    const bool zustaende[4] = {m_lok->F1(), m_lok->F2(), m_lok->F3(), m_lok->F4()};
    const QString& text = texte[k - 1];
    const bool an = zustaende[k - 1];
    const QString knopf = FahrpultTaste(k);
    qint16 nummer = 0;
    if (clsLokomotiven::Ganzzahl(text, nummer)) {
        // A function type by its number: its caption; a number that names
        // no type leaves the tooltip as it is.
        clsLokomotiven* verwalter = FahrpultVerwalter();
        if (const clsFunktionTyp* typ =
                verwalter ? verwalter->FunktionTypen()->Item(QStringLiteral("F") + QString::number(nummer)) : nullptr)
            fenster->setTooltip(knopf, typ->Caption());
        fenster->setTastenbild(knopf, Funktionsbild(nummer, an));
    } else {
        fenster->setTooltip(knopf, text);
        fenster->setTastenbild(knopf, Funktionsbild(an ? -1 : 0, false));
    }
}

int clsFahrpult::Funktionsbild(qint16 typ, bool an)
{
    switch (typ) {
    case -222:
        return BildSchlusslichtHinten;
    case -221:
        return BildSchlusslichtVorn;
    case -220:
        return BildSchlusslicht;
    case -210:
        return BildPfeife;
    case -200:
        return BildGlocke;
    case -190:
        return BildFahrwerk;
    case -150:
        return BildRauch;
    case -130:
        return BildHorn;
    case -120:
        return BildScheinwerferHinten;
    case -110:
        return BildScheinwerferVorn;
    case -100:
        return BildInnenlicht;
    case -1:
        return BildAn;
    case 0:
        return BildAus;
    default:
        return an ? BildAn : BildAus;
    }
}

void clsFahrpult::HideFahrpult()
{
    QPointer<clsFahrpult> ich(this);
    if (clsFahrpultAnzeige* fenster = FahrPult()) {
        // Its unload calls here once more; that pass finds the window
        // unloading and does the rest.
        fenster->Entladen();
        if (!ich)
            return;
    }
    m_fenster = nullptr;
    m_fensterObjekt = nullptr;
    // This very throttle, not one that took its key since.
    if (colFahrpulte* satz = m_satz)
        satz->Remove(this);
}

void clsFahrpult::ZOrder()
{
    if (clsFahrpultAnzeige* fenster = FahrPult())
        fenster->NachVorne();
}
