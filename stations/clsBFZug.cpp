/*
 * Holds one station train rule and decides whether the trains a waiting train depends on have
 * come. AbhaengigkeitsKontrolle asks Erfuellt for each dependency, and Erfuellt first looks at the
 * waiting time and then runs Trifft over the trains present in the station. Wartegrund goes
 * through the same Erfuellt, so the text shown agrees with the decision. The rule also keeps weak
 * links to boxes and a train type, next to the keys they had, so that a record can be written
 * while a link is empty. The dependency check needs setParentClass to have been called first.
 */
#include "stations/clsBFZug.h"

#include "app/clsUhr.h"
#include "automation/clsSperrZug.h"
#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "stations/clsBahnhof.h"
#include "stations/clsBahnhofszug.h"
#include "stations/colBahnhofsgleise.h"
#include "stations/colBahnhofzuege.h"
#include "stations/colKZuege.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"

namespace {
QString ElementKeyVon(const clsZugbox* box)
{
    return box && box->PClass() ? box->PClass()->Key() : QString();
}

QString GleisBildKeyVon(const clsZugbox* box)
{
    return box && box->PClass() && box->PClass()->ParentGBild() ? box->PClass()->ParentGBild()->Key() : QString();
}
}

clsBFZug::clsBFZug(QObject* parent) : QObject(parent) {}

clsBFZug::~clsBFZug() = default;

clsZugTyp* clsBFZug::NeuZugTyp() const
{
    return m_neuZugTyp.data();
}

void clsBFZug::setNeuZugTyp(clsZugTyp* typ)
{
    // The key stays when the type leaves the list (its file is replaced).
    m_neuZugTyp = typ;
    // Passing nullptr clears the kept key as well. A key read from the file must therefore be set
    // with setNeuZugTypGelesen after this call, as clsBahnhof::Laden does.
    m_neuZugTypGelesen = typ ? typ->Key() : QString();
}

QString clsBFZug::NeuZugTypKey() const
{
    return m_neuZugTyp ? m_neuZugTyp->Key() : m_neuZugTypGelesen;
}

clsZugbox* clsBFZug::Einfahrzugbox() const
{
    return m_einfahrzugbox.data();
}

// Replaces the kept keys even for nullptr, which leaves both empty. Keys read from the file have
// to be given through setGeleseneKeys afterwards.
void clsBFZug::setEinfahrzugbox(clsZugbox* box)
{
    m_einfahrzugbox = box;
    m_einfahrElementKey = ElementKeyVon(box);
    m_einfahrGleisBildKey = GleisBildKeyVon(box);
}

clsZugbox* clsBFZug::BhfZugbox() const
{
    return m_bhfZugbox.data();
}

void clsBFZug::setBhfZugbox(clsZugbox* box)
{
    m_bhfZugbox = box;
    m_bhfElementKey = ElementKeyVon(box);
    m_bhfGleisBildKey = GleisBildKeyVon(box);
}

QString clsBFZug::EinfahrElementKey() const
{
    // A linked box without an element has no key to give, so the kept key serves then too. The
    // three getters below follow the same pattern.
    return m_einfahrzugbox && m_einfahrzugbox->PClass() ? ElementKeyVon(m_einfahrzugbox) : m_einfahrElementKey;
}

QString clsBFZug::EinfahrGleisBildKey() const
{
    return m_einfahrzugbox && m_einfahrzugbox->PClass() ? GleisBildKeyVon(m_einfahrzugbox) : m_einfahrGleisBildKey;
}

QString clsBFZug::BhfElementKey() const
{
    return m_bhfZugbox && m_bhfZugbox->PClass() ? ElementKeyVon(m_bhfZugbox) : m_bhfElementKey;
}

QString clsBFZug::BhfGleisBildKey() const
{
    return m_bhfZugbox && m_bhfZugbox->PClass() ? GleisBildKeyVon(m_bhfZugbox) : m_bhfGleisBildKey;
}

void clsBFZug::setGeleseneKeys(const QString& einfahrElement, const QString& einfahrGleisBild,
                               const QString& bhfElement, const QString& bhfGleisBild)
{
    m_einfahrElementKey = einfahrElement;
    m_einfahrGleisBildKey = einfahrGleisBild;
    m_bhfElementKey = bhfElement;
    m_bhfGleisBildKey = bhfGleisBild;
}

colKZuege* clsBFZug::KZuege()
{
    // Made on first use, so callers get a list even when the rule has no dependencies. The const
    // methods read m_kzuege directly and have to allow for nullptr.
    if (!m_kzuege)
        m_kzuege = std::make_unique<colKZuege>();
    return m_kzuege.get();
}

void clsBFZug::setKZuege(std::unique_ptr<colKZuege> liste)
{
    m_kzuege = std::move(liste);
}

clsBahnhof* clsBFZug::ParentClass() const
{
    return m_parent.data();
}

void clsBFZug::setParentClass(clsBahnhof* bahnhof)
{
    m_parent = bahnhof;
}

void clsBFZug::NummerAendern(clsZug* zug) const
{
    if (!zug)
        return;
    if (m_zugnummerAendern == 1) {
        // The last place counts from 0 to 9 within its ten.
        qint32 n = zug->Nummer() + 1;
        // Keeps the number within its ten: 1234 becomes 1235, while 1239 gives 1240 and goes back
        // to 1230.
        if (n % 10 == 0)
            n -= 10;
        zug->NummerAendern(n, nullptr);
    } else if (m_zugnummerAendern == 2) {
        zug->NummerAendern(m_neuZugNummer, m_neuZugTyp.data());
    }
}

namespace {
// When the own train's waiting under a dependency ends by time: its arrival
// plus the dependency's waiting time; none for no waiting time or no
// arrival.
QDateTime WarteEnde(const clsSperrZug* abh, const clsBahnhofszug* eigen)
{
    if (abh->WarteZeit() <= 0 || !eigen || !eigen->Einfahrzeit().isValid())
        return QDateTime();
    // An arrival at 10:00:00 with a waiting time of 90 ends at 10:01:30.
    return eigen->Einfahrzeit().addSecs(abh->WarteZeit());
}

// The train a dependency names, as the user reads it.
QString Erwartet(const clsSperrZug* abh)
{
    switch (abh->Bedingung()) {
    case 0:
        return QStringLiteral("einen Zug der Gattung %1").arg(abh->Kriterium());
    case 1:
        // A leading Z is dropped for display only, so "Z12" reads as "12". Trifft compares the
        // whole key.
        return QStringLiteral("einen Zug vom Typ %1").arg(abh->Kriterium().startsWith(QLatin1Char('Z'))
                                                               ? abh->Kriterium().mid(1)
                                                               : abh->Kriterium());
    case 2:
        return QStringLiteral("Zug %1").arg(abh->Kriterium());
    default:
        return QStringLiteral("einen beliebigen Zug");
    }
}
}

bool clsBFZug::Erfuellt(const clsSperrZug* abh, const clsBahnhofszug* eigen) const
{
    // The elapsed waiting time settles the dependency before any train is looked at, and the end
    // moment itself already counts.
    const QDateTime ende = WarteEnde(abh, eigen);
    if (ende.isValid() && ende <= clsUhr::Betriebszeit())
        return true;
    clsBahnhof* bahnhof = m_parent.data();
    if (!bahnhof)
        return false;
    for (const clsBahnhofszug* p : bahnhof->Bahnhofzuege()->Objekte()) {
        if (p && Trifft(abh, p, eigen))
            return true;
    }
    return false;
}

bool clsBFZug::AbhaengigkeitsKontrolle(const clsBahnhofszug* eigen) const
{
    // A rule without dependencies lets the train go even when it has no station. With dependencies
    // but no station it does not, whatever the waiting time.
    if (!m_kzuege || m_kzuege->Count() == 0)
        return true;
    if (!m_parent)
        return false;
    // All dependencies must be met, but one present train may meet several of them.
    for (const clsSperrZug* abh : *m_kzuege) {
        if (!Erfuellt(abh, eigen))
            return false;
    }
    return true;
}

QString clsBFZug::Wartegrund(const clsBahnhofszug* eigen) const
{
    QStringList offen;
    if (m_kzuege) {
        for (const clsSperrZug* abh : *m_kzuege) {
            if (Erfuellt(abh, eigen))
                continue;
            QString art = abh->Funktion() == 0 ? QStringLiteral("Ankunft abwarten")
                                               : QStringLiteral("Überholung abwarten");
            const QDateTime ende = WarteEnde(abh, eigen);
            if (ende.isValid())
                art += QStringLiteral(", höchstens bis %1").arg(clsUhr::Uhrzeit(ende).toString(QStringLiteral("HH:mm:ss")));
            offen << QStringLiteral("%1 (%2)").arg(Erwartet(abh), art);
        }
    }
    const QString bahnhof = m_parent ? (m_parent->Bezeichnung().isEmpty() ? m_parent->Key() : m_parent->Bezeichnung())
                                     : QString();
    // Nothing is open when the rule has no dependencies or all are met, so the text names the rule
    // instead.
    if (offen.isEmpty())
        return QStringLiteral("Wartet im Bahnhof %1 nach der Regel %2.").arg(bahnhof, m_key);
    return QStringLiteral("Wartet im Bahnhof %1 auf %2.").arg(bahnhof, offen.join(QStringLiteral(" und ")));
}

// Tests train, direction, departure and times in turn, and the first that fails rules p out. An
// entry without a train can only meet condition 3, which asks nothing of the train.
bool clsBFZug::Trifft(const clsSperrZug* abh, const clsBahnhofszug* p, const clsBahnhofszug* eigen) const
{
    const clsZug* zug = p->Zug();
    const clsZugTyp* typ = zug ? zug->Typ() : nullptr;
    // The train. A category is compared by its key, whichever form the
    // type or the dependency holds it in.
    switch (abh->Bedingung()) {
    case 0:
        if (!typ || typ->Gattung() != clsZugTyp::GattungsKey(abh->Kriterium()))
            return false;
        break;
    case 1:
        if (!typ || typ->Key() != abh->Kriterium())
            return false;
        break;
    case 2:
        if (!zug || !zug->NummerPasst(abh->Kriterium()))
            return false;
        break;
    case 3:
        break;
    default:
        // An unknown condition matches no train, so such a dependency can end only through its
        // waiting time.
        return false;
    }
    // The direction: an empty one (stored when the station had no entry
    // tracks) means every direction, as "ALLE" does.
    if (p->EinfahrGleis() && !abh->Richtung().isEmpty() && abh->Richtung() != QStringLiteral("ALLE")) {
        // The direction is the key of an entry track, and the train must have come in through that
        // track's box. A key the station does not have matches nothing, while an entry without an
        // entry track skips this test.
        const clsBahnhofsgleis* gleis =
            m_parent ? m_parent->EinfahrGleise()->Item(abh->Richtung()) : nullptr;
        if (!gleis || gleis->ZugBox() != p->EinfahrGleis())
            return false;
    }
    // Waiting to be overtaken: the other train has left a station track.
    const bool abgefahren = p->Ausfahrzeit().isValid();
    if (abh->Funktion() != 0 && !abgefahren)
        return false;
    // Without an entry for the own train there are no times to compare, so the tests so far
    // decide.
    if (!eigen)
        return true;
    // With the own arrival at 10:00, a train that left at 9:55 does not count, but one that left
    // at 10:05 or is still there does. When SchonImBf is off, the other train must have arrived
    // after 10:00, and a missing arrival time on either side means no match.
    if (abh->SchonImBf()) {
        // A train that left before the own train arrived does not count.
        return !(abgefahren && eigen->Einfahrzeit().isValid() && p->Ausfahrzeit() < eigen->Einfahrzeit());
    }
    // Not yet in the station: the awaited train arrives after the own one.
    return p->Einfahrzeit().isValid() && eigen->Einfahrzeit().isValid() && p->Einfahrzeit() > eigen->Einfahrzeit();
}
