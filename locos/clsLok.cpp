/*
 * Keeps a locomotive's driving state and turns changes of its actual step into commands at the
 * address registry. A new target is fitted to the limits and told by signal; then the ramp set
 * moves the actual step towards it, or without momentum the step follows in the same call. A
 * pending direction change is carried out on that same path, once target and actual step meet.
 * Signals and commands can end in the locomotive's own deletion, so the longer methods hold a
 * guarded pointer to themselves and stop when it is empty. Loading bypasses the setters, so it
 * neither sends nor registers anything.
 */
#include "locos/clsLok.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsDialoge.h"
#include "app/clsKelmEdit.h"
#include "app/clsPfade.h"
#include "app/clsUhr.h"
#include "app/clsZentralTakt.h"
#include "app/modVantrel.h"
#include "comm/clsSenden.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLokVerzoe.h"
#include "locos/clsLoksteuerung.h"
#include "trains/clsZug.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace {
// Null while there is no sender; callers then skip the registry, and the locomotive changes its
// state without any command going out.
clsLoksteuerung* LokAdressregister()
{
    clsSenden* senden = modVantrel::Senden();
    return senden ? senden->LokSteuerung() : nullptr;
}

clsLokomotiven* LokVerwalter()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung ? anwendung->Lokomotiven() : nullptr;
}

// The program folder, without closing separator.
QString LokProgrammordner()
{
    return QCoreApplication::applicationDirPath();
}

// A folder of that name does not count as a picture.
bool LokBildVorhanden(const QString& pfad)
{
    const QFileInfo info(pfad);
    return !pfad.isEmpty() && info.exists() && info.isFile();
}
}

qint16 clsLok::Fahrstufe(qint64 wert)
{
    // Bounded while still 64 bits wide: 65536 becomes 14, where narrowing first would have wrapped
    // it to 0. A value of -3 becomes 0.
    return qint16(qBound(qint64(0), wert, qint64(HoechsteFahrstufe)));
}

clsLok::clsLok(QObject* parent) : QObject(parent) {}

clsLok::~clsLok()
{
    // Only this very locomotive is taken out: another record under the
    // same key stays registered.
    if (clsLoksteuerung* register_ = LokAdressregister())
        register_->Austragen(m_adresse, this);
    // The ramp set is left as well, so that it does not step a locomotive that is gone.
    if (clsLokomotiven* verwalter = LokVerwalter())
        verwalter->RampeVerlassen(this);
}

void clsLok::setAdresse(qint16 adresse)
{
    clsLoksteuerung* register_ = LokAdressregister();
    // The registration at the old address goes, whatever that address is
    // (a locomotive that is not registered there changes nothing).
    if (register_)
        register_->Austragen(m_adresse, this);
    // Changed between the two calls, because leaving the registry needs the old address and
    // entering it the new one.
    m_adresse = adresse;
    if (register_)
        register_->Eintragen(m_adresse, this);
}

void clsLok::AdresseEintragen()
{
    if (clsLoksteuerung* register_ = LokAdressregister())
        register_->Eintragen(m_adresse, this);
}

void clsLok::setSollSpeed(qint32 wert)
{
    const qint16 v = Fahrstufe(wert);
    // A copied state is taken without the min and max limits and without a signal.
    if (m_syncronisieren) {
        m_sollSpeed = v;
        return;
    }
    // With limits 3 and 12, a target lowered from 8 to 2 becomes 0, one raised from 0 to 1 becomes
    // 3, and one raised from 0 to 14 becomes 12. An equal value keeps the target, yet still
    // signals and continues below.
    if (v < m_sollSpeed)
        m_sollSpeed = v < m_minSpeed ? qint16(0) : v;
    else if (v > m_sollSpeed)
        m_sollSpeed = v < m_minSpeed ? m_minSpeed : (v > m_maxSpeed ? m_maxSpeed : v);

    QPointer<clsLok> ich(this);
    Q_EMIT Geschwindigkeit(m_sollSpeed, m_istSpeed);
    if (!ich)
        return;
    if (m_beschleuigung != 0) {
        if (clsLokomotiven* verwalter = LokVerwalter())
            verwalter->LokVerzoe()->Add(this);
    } else {
        setIstSpeed(m_sollSpeed);
    }
}

qint64 clsLok::Auslaufzeit(qint32 stufe, qint32 verzoegerung)
{
    // In milliseconds: step 10 with momentum 3 gives 10 * (250 + 750) = 10000, plus one tick.
    // Negative arguments count as 0.
    return qint64(qMax<qint32>(0, stufe)) * (250 + 250 * qint64(qMax<qint32>(0, verzoegerung)))
           + clsZentralTakt::Intervall;
}

bool clsLok::LaeuftNochAus() const
{
    const clsSenden* senden = modVantrel::Senden();
    if (!senden || m_auslaufStufe <= 0)
        return false;
    // While the sender still reports the address as unsent, the run-out time cannot be counted
    // yet, so the decoder is taken as running.
    if (senden->LokUngesendet(m_adresse))
        return true;
    const QDateTime halt = senden->LokHaltSeit(m_adresse);
    return halt.isValid()
           && halt.msecsTo(clsUhr::BetriebszeitGenau()) < Auslaufzeit(m_auslaufStufe, AuslaufVerzoegerung());
}

void clsLok::setIstSpeed(qint32 wert)
{
    const qint16 v = Fahrstufe(wert);
    // Must come before m_istSpeed changes, since the old 0 marks a start. A start after the
    // run-out is over replaces both peaks; step 0 leaves them alone, because LaeuftNochAus needs
    // them after the stop.
    if (v > 0 && m_istSpeed == 0 && !LaeuftNochAus()) {
        m_auslaufStufe = v;
        m_auslaufVerzoegerung = m_beschleuigung;
    } else if (v > 0 && m_istSpeed == 0) {
        // Started again while the decoder still runs out: the run before
        // counts as well.
        m_auslaufStufe = qMax(m_auslaufStufe, v);
        m_auslaufVerzoegerung = qMax(m_auslaufVerzoegerung, m_beschleuigung);
    } else if (v > 0) {
        m_auslaufStufe = qMax(m_auslaufStufe, v);
    }
    QPointer<clsLok> ich(this);
    if (m_syncronisieren) {
        m_istSpeed = v;
        Q_EMIT Geschwindigkeit(m_sollSpeed, m_istSpeed);
        return;
    }
    // Only a changed step is sent; a repeated one just signals again.
    if (v != m_istSpeed) {
        m_istSpeed = v;
        Senden(v);
        if (!ich)
            return;
    }
    Q_EMIT Geschwindigkeit(m_sollSpeed, m_istSpeed);
    if (!ich)
        return;

    // The values as they stand now: the registry's copy may have set them
    // again meanwhile.
    if (m_beschleuigung < 1) {
        if (m_sollRichtungWechseln)
            RichtungWechselnAusfuehren();
        return;
    }
    // The ramp is still under way; a pending direction change waits until the steps are equal.
    if (m_istSpeed != m_sollSpeed)
        return;
    if (m_sollRichtungWechseln) {
        // The ramp set is not left here. The pending mark is cleared by then, so a later call with
        // equal steps takes the other branch and leaves it.
        RichtungWechselnAusfuehren();
    } else if (clsLokomotiven* verwalter = LokVerwalter()) {
        verwalter->RampeVerlassen(this);
    }
}

void clsLok::RichtungWechselnAusfuehren()
{
    QPointer<clsLok> ich(this);
    setRichtung(!m_zustand.richtung);
    if (!ich)
        return;
    m_sollRichtungWechseln = false;
    // Sent directly, because setRichtung sends nothing and setIstSpeed would see no change at
    // standstill. Step 0 carries the new direction out.
    if (!m_syncronisieren)
        Senden(0);
}

void clsLok::Senden(qint16 stufe)
{
    if (clsLoksteuerung* register_ = LokAdressregister())
        register_->Lokbefehl(this, stufe);
}

void clsLok::setRichtung(bool wert)
{
    m_zustand.richtung = wert;
    Q_EMIT Richtungswechsel(wert);
}

void clsLok::setSollRichtungWechseln(bool wert)
{
    // Marked before the target falls: without momentum, setSollSpeed(0) reaches setIstSpeed in the
    // same call, and that reverses only if the mark is set. False withdraws the change but does
    // not restore the old target.
    m_sollRichtungWechseln = wert;
    if (wert)
        setSollSpeed(0);
}

void clsLok::setFunktion(bool wert)
{
    m_zustand.funktion = wert;
    Q_EMIT StatusFunktion(wert);
}

void clsLok::setF1(bool wert)
{
    // Stored before the signal, as with F2 to F4: the throttle's slot reads the state back from
    // the locomotive instead of using the argument.
    m_zustand.f1 = wert;
    Q_EMIT StatusF1(wert);
}

void clsLok::setF2(bool wert)
{
    m_zustand.f2 = wert;
    Q_EMIT StatusF2(wert);
}

void clsLok::setF3(bool wert)
{
    m_zustand.f3 = wert;
    Q_EMIT StatusF3(wert);
}

void clsLok::setF4(bool wert)
{
    m_zustand.f4 = wert;
    Q_EMIT StatusF4(wert);
}

void clsLok::Nothalt()
{
    QPointer<clsLok> ich(this);
    // Goes round the ramp, so step 0 is sent at once. Without momentum, the target's own call then
    // finds the step unchanged and sends nothing more.
    setIstSpeed(0);
    if (ich)
        setSollSpeed(0);
}

clsZug* clsLok::Zug() const
{
    // Reads as null once the train has been deleted.
    return m_zug;
}

void clsLok::setZug(clsZug* zug)
{
    m_zug = zug;
    Q_EMIT Zugwechsel(zug);
}

QString clsLok::BildPfad() const
{
    if (m_bildPfad.isEmpty())
        return QString();
    // A path beginning with "\" lies in the program folder; one that is not
    // found there may still be a full path of its own.
    if (m_bildPfad.startsWith(QLatin1Char('\\'))) {
        // The leading separator is cut off so that the rest is resolved below the program folder.
        const QString imOrdner = clsPfade::ZuLokal(m_bildPfad.mid(1), LokProgrammordner());
        if (LokBildVorhanden(imOrdner))
            return imOrdner;
    }
    const QString pfad = clsPfade::ZuLokal(m_bildPfad);
    if (LokBildVorhanden(pfad))
        return pfad;
    clsDialoge::Dienst().Meldung(
        QStringLiteral("Das gesünschte Lokbild ist am angegebenen Speicherplatz nicht verfügbar!"), clsDialoge::NurOk,
        clsDialoge::Information, QString());
    return QString();
}

void clsLok::setBildPfad(const QString& pfad)
{
    if (pfad.isEmpty()) {
        m_bildPfad.clear();
        return;
    }
    const QString gespeichert = clsPfade::ZuGespeichert(pfad);
    const QString ordner = clsPfade::ZuGespeichert(LokProgrammordner()) + QLatin1Char('\\');
    // The closing separator in the folder keeps C:\ProgAlt from matching C:\Prog. One character
    // less is cut, so C:\Prog\Bild\a.bmp is stored as \Bild\a.bmp, with the mark BildPfad looks
    // for. A path differing in case stays whole.
    if (gespeichert.startsWith(ordner, Qt::CaseSensitive) && gespeichert.size() > ordner.size())
        m_bildPfad = gespeichert.mid(ordner.size() - 1);
    else
        m_bildPfad = gespeichert;
}

void clsLok::Speichern(clsDateiSchreiber& datei) const
{
    // Order and grouping of the fields must match the reads in Laden. Target step and main
    // function are not saved.
    datei.Schreiben(m_key, m_adresse, m_dekodertyp, m_loknummer, m_beschleuigung, m_minSpeed, m_maxSpeed,
                    m_reserviert, m_beschreibung);
    datei.Schreiben(m_zustand.f1, m_zustand.f2, m_zustand.f3, m_zustand.f4, m_istSpeed, m_zustand.richtung, m_fText[0],
                    m_fText[1], m_fText[2], m_fText[3], m_funkText, m_bildPfad);
    // The closing true announces the speed table's line, which Laden reads only when this field is
    // set.
    datei.Schreiben(m_moment[0], m_moment[1], m_moment[2], m_moment[3], true);
    datei.Schreiben(m_speed30, m_speed40, m_speed80, m_speed100, m_speedMax, m_xFtOff, m_frei);
}

bool clsLok::Laden(clsDateiLeser& datei, QString* korrigiert)
{
    // A value the editor would refuse is taken corrected, and named.
    QStringList korrekturen;
    const auto nehmen = [&korrekturen](const char* feld, qint16 gelesen, qint16 genommen) {
        if (gelesen != genommen)
            korrekturen << QStringLiteral("%1 %2 gilt als %3").arg(QString::fromUtf8(feld)).arg(gelesen).arg(genommen);
        return genommen;
    };

    bool ganz = true;
    int zeile = datei.Zeile();
    // Read into locals first, so that the value read can be compared with the value taken.
    qint16 minSpeed = 0;
    qint16 maxSpeed = 0;
    qint16 beschleuigung = 0;
    datei.Satz(m_key, m_adresse, m_dekodertyp, m_loknummer, beschleuigung, minSpeed, maxSpeed, m_reserviert,
               m_beschreibung);
    // A negative momentum would step on every tick and never end its ramp.
    m_beschleuigung = nehmen("Verzögerung", beschleuigung, qMax(beschleuigung, qint16(0)));
    // Limits from a file are steps like any other.
    m_minSpeed = nehmen("Fahrstufe \"min\"", minSpeed, Fahrstufe(minSpeed));
    m_maxSpeed = nehmen("Fahrstufe \"max\"", maxSpeed, Fahrstufe(maxSpeed));
    // The check stands first in the expression so that it runs for this line even when an earlier
    // one has failed.
    ganz = datei.ZeilePruefen(zeile) && ganz;

    zeile = datei.Zeile();
    qint16 istSpeed = 0;
    datei.Satz(m_zustand.f1, m_zustand.f2, m_zustand.f3, m_zustand.f4, istSpeed, m_zustand.richtung, m_fText[0],
               m_fText[1], m_fText[2], m_fText[3], m_funkText, m_bildPfad);
    m_istSpeed = nehmen("Fahrstufe", istSpeed, Fahrstufe(istSpeed));
    ganz = datei.ZeilePruefen(zeile) && ganz;
    // Joined only now, since the actual step is the last value that can be corrected. A maximum of
    // 20 reads: Fahrstufe "max" 20 gilt als 14.
    if (korrigiert)
        *korrigiert = korrekturen.join(QStringLiteral(", "));

    zeile = datei.Zeile();
    bool tabelle = false;
    datei.Satz(m_moment[0], m_moment[1], m_moment[2], m_moment[3], tabelle);
    ganz = datei.ZeilePruefen(zeile) && ganz;

    // Without the table, the speed fields keep the values they had, in a new locomotive the
    // defaults 3, 4, 8, 10 and 160.
    if (tabelle) {
        zeile = datei.Zeile();
        datei.Satz(m_speed30, m_speed40, m_speed80, m_speed100, m_speedMax, m_xFtOff, m_frei);
        ganz = datei.ZeilePruefen(zeile) && ganz;
    }
    return ganz && !datei.Fehlgeschlagen();
}
