#include "automation/clsFahrwuensche.h"

#include "app/clsHauptfenster.h"
#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "automation/clsFahrwunschAnzeige.h"
#include "automation/clsZugbox.h"
#include "automation/colAusfahrten.h"
#include "trains/clsZug.h"

namespace {
clsFahrwuensche::AnzeigeFabrik& Fahrwunschfabrik()
{
    static clsFahrwuensche::AnzeigeFabrik fabrik;
    return fabrik;
}

// The row of a timed exit: the box's name, the number of the train standing
// in it now, the due time (as a time of day: the due time is kept on the
// operating time, which lags behind after a stop of the layout).
QStringList FahrwunschZeile(const clsAusfahrt* ausfahrt)
{
    const clsZugbox* box = ausfahrt->ZugBox();
    const clsZug* zug = box ? box->Zug() : nullptr;
    return {box ? box->Namen() : QString(), zug ? QString::number(zug->Nummer()) : QString(),
            clsUhr::Uhrzeit(ausfahrt->Ausfahrzeit()).toString(QStringLiteral("HH:mm"))};
}
}

clsFahrwuensche::clsFahrwuensche(QObject* parent) : QObject(parent) {}

clsFahrwuensche::~clsFahrwuensche()
{
    AnzeigeSchliessen();
    m_ausfahrten.reset();
}

colAusfahrten* clsFahrwuensche::Ausfahrten()
{
    if (!m_ausfahrten)
        m_ausfahrten = std::make_unique<colAusfahrten>(this);
    return m_ausfahrten.get();
}

void clsFahrwuensche::setAusfahrten(std::unique_ptr<colAusfahrten> ausfahrten)
{
    m_ausfahrten = std::move(ausfahrten);
    if (m_ausfahrten)
        m_ausfahrten->setFahrwuensche(this);
}

void clsFahrwuensche::Fahrversuch()
{
    const QDateTime jetzt = clsUhr::Betriebszeit();
    // A try may file and drop exits, this one among them: the walk goes
    // over the exits there were, skips those that have gone, and drops an
    // exit only while it is still the one in the list.
    for (const QPointer<clsAusfahrt>& ausfahrt : Ausfahrten()->Schnappschuss()) {
        if (!ausfahrt || !(ausfahrt->Ausfahrzeit() < jetzt))
            continue;
        QPointer<clsZugbox> box = ausfahrt->ZugBox();
        bool erledigt = false;
        if (!box)
            erledigt = true;
        else if (!box->Zug())
            erledigt = !box->StartBox() || box->Ausfahren(true, nullptr);
        else if (box->Zug()->Bereit())
            erledigt = box->Ausfahren(true, nullptr);
        if (erledigt && ausfahrt)
            Ausfahrten()->Entfernen(ausfahrt);
    }
}

clsFahrwunschAnzeige* clsFahrwuensche::Anzeige() const
{
    if (!m_anzeige || (m_anzeigeIstObjekt && !m_anzeigeObjekt))
        return nullptr;
    return m_anzeige;
}

void clsFahrwuensche::setAnzeigeFabrik(AnzeigeFabrik fabrik)
{
    Fahrwunschfabrik() = std::move(fabrik);
}

void clsFahrwuensche::AnzeigeSchliessen()
{
    clsFahrwunschAnzeige* anzeige = Anzeige();
    m_anzeige = nullptr;
    m_anzeigeObjekt = nullptr;
    m_anzeigeIstObjekt = false;
    if (anzeige)
        anzeige->Schliessen();
}

void clsFahrwuensche::setVisibleFahrwuensche(bool sichtbar)
{
    m_sichtbar = sichtbar;
    AnzeigeSchliessen();
    if (sichtbar && Fahrwunschfabrik()) {
        if (std::unique_ptr<clsFahrwunschAnzeige> neu = Fahrwunschfabrik()()) {
            m_anzeige = neu.release();
            m_anzeigeObjekt = dynamic_cast<QObject*>(m_anzeige);
            m_anzeigeIstObjekt = m_anzeigeObjekt != nullptr;
            for (const QPointer<clsAusfahrt>& ausfahrt : Ausfahrten()->Schnappschuss()) {
                if (ausfahrt)
                    AddFahrwunsch(ausfahrt);
            }
            if (clsFahrwunschAnzeige* a = Anzeige())
                a->Zeigen();
        }
    }
    MenueHaken();
}

void clsFahrwuensche::AnzeigeGeschlossen(clsFahrwunschAnzeige* anzeige)
{
    if (!anzeige || anzeige != m_anzeige)
        return;
    m_anzeige = nullptr;
    m_anzeigeObjekt = nullptr;
    m_anzeigeIstObjekt = false;
    m_sichtbar = false;
    MenueHaken();
}

void clsFahrwuensche::MenueHaken()
{
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
        fenster->MenueHaken(QStringLiteral("mnuAnsicht"), 54, m_sichtbar);
}

void clsFahrwuensche::AddFahrwunsch(clsAusfahrt* ausfahrt)
{
    clsFahrwunschAnzeige* anzeige = Anzeige();
    if (m_sichtbar && anzeige && ausfahrt)
        anzeige->ZeileHinzu(ausfahrt->Key(), FahrwunschZeile(ausfahrt));
}

void clsFahrwuensche::RemoveFahrwunsch(const QString& key)
{
    if (clsFahrwunschAnzeige* anzeige = Anzeige())
        anzeige->ZeileEntfernen(key);
}
