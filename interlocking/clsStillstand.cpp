#include "interlocking/clsStillstand.h"

#include "app/clsKelmEdit.h"
#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "comm/clsSenden.h"
#include "locos/clsLok.h"
#include "trains/clsZug.h"
#include "trains/colZugLoks.h"

#include <QPointer>

void clsStillstand::Merken(const QList<clsZug*>& zuege)
{
    for (clsZug* zug : zuege) {
        for (const QPointer<clsLok>& lok : zug->ZugLoks()->Loks()) {
            if (!lok)
                continue;
            m_stufe = qMax<qint32>(m_stufe, qMax(qMax(lok->IstSpeed(), lok->SollSpeed()), lok->AuslaufStufe()));
            // The momentum it ran with, or the one given since, whichever is longer.
            m_verzoegerung = qMax<qint32>(m_verzoegerung, qMax<qint32>(lok->AuslaufVerzoegerung(), lok->Beschleuigung()));
        }
    }
}

bool clsStillstand::Steht(const QList<clsZug*>& zuege)
{
    const clsKelmEdit* anwendung = modVantrel::Anwendung();
    const clsSenden* senden = anwendung ? anwendung->Senden() : nullptr;
    if (!senden)
        return false;
    QDateTime seit;
    for (clsZug* zug : zuege) {
        for (const QPointer<clsLok>& lok : zug->ZugLoks()->Loks()) {
            if (!lok)
                continue;
            // The momentum it ran with, or the one given since, whichever is longer.
            m_verzoegerung = qMax<qint32>(m_verzoegerung, qMax<qint32>(lok->AuslaufVerzoegerung(), lok->Beschleuigung()));
            if (lok->IstSpeed() > 0 || lok->SollSpeed() > 0) {
                m_stufe = qMax<qint32>(m_stufe, qMax(lok->IstSpeed(), lok->SollSpeed()));
                return false;
            }
            // Its stop has not reached the layout yet.
            if (senden->LokUngesendet(lok->Adresse()))
                return false;
            const QDateTime halt = senden->LokHaltSeit(lok->Adresse());
            if (halt.isValid() && (!seit.isValid() || halt > seit))
                seit = halt;
        }
    }
    // No stop on the layout since it last moved: it has not moved since the
    // program began, or its last command was one it stood by.
    if (!seit.isValid())
        return true;
    return seit.msecsTo(clsUhr::BetriebszeitGenau()) >= clsLok::Auslaufzeit(m_stufe, m_verzoegerung);
}

bool clsStillstand::StehenGewiss(const QList<clsZug*>& zuege)
{
    clsStillstand stillstand;
    stillstand.Merken(zuege);
    return stillstand.Steht(zuege);
}

void clsStillstand::Vergessen()
{
    m_stufe = 0;
    m_verzoegerung = 0;
}
