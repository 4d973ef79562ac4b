#include "interlocking/clsMakros.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsDialoge.h"
#include "app/modVantrel.h"
#include "interlocking/colMSchritte.h"
#include "interlocking/colMakros.h"

#include <QStringList>

namespace {
const QString MakrodateiVersion = QStringLiteral("Version 1.1");
}

clsMakros::clsMakros(QObject* parent)
    : QObject(parent),
      m_datei({QStringLiteral("Kelm-Fahrweg *.rfx|*.rfx"), QStringLiteral("rfx"), QStringLiteral("Fahrwegdatei")})
{
}

clsMakros::~clsMakros() = default;

void clsMakros::ShowMakrouebersicht()
{
    m_sichtbar = true;
}

void clsMakros::HideMakrouebersicht()
{
    m_sichtbar = false;
}

void clsMakros::Schritt(clsGleisbild* gleisbild, clsElemente* element, bool geschaltet)
{
    // There is no macro editor yet, so none is open: nothing to record.
}

colMakros* clsMakros::Makros()
{
    if (!m_makros)
        m_makros = std::make_unique<colMakros>();
    return m_makros.get();
}

void clsMakros::setMakros(std::unique_ptr<colMakros> makros)
{
    m_makros = std::move(makros);
}

bool clsMakros::Laden(const QString& pfad)
{
    clsDateiLeser datei;
    if (!m_datei.Oeffnen(datei, pfad))
        return false;

    const int kopf = datei.Zeile();
    QString version;
    qint32 anzahl = 0;
    datei.Satz(version, anzahl);
    // The version tells how many fields a step has: with any other, every
    // record after the header would be misread.
    if (version != QStringLiteral("Version 1.0") && version != MakrodateiVersion)
        datei.FehlerAn(kopf);
    if (!datei.ZeilePruefen(kopf) || datei.Fehlerzeile() == kopf) {
        m_datei.Abgebrochen(datei);
        anzahl = 0;
    }

    const int vorher = Makros()->Count();
    for (qint32 i = 0; i < anzahl; ++i) {
        QString key;
        QList<int> doppelt;
        const clsMakro* makro = Makros()->Add(key, datei, version, &doppelt);
        for (int zeile : std::as_const(doppelt))
            m_datei.Verworfen(zeile, QStringLiteral("Ein Schritt mit diesem Schlüssel steht schon in dem Fahrweg; er "
                                                    "wird nicht übernommen."));
        if (!makro) {
            m_datei.Abgebrochen(datei);
            break;
        }
    }
    const bool ganz = m_datei.LadenBeenden(datei);
    FremdeSchritteMelden(vorher + 1);
    if (Makros()->Count() > 0)
        modVantrel::ProjektKnoten(QStringLiteral("Zusätze"), Datei(), Datei(), false);
    return ganz;
}

void clsMakros::FremdeSchritteMelden(int ab) const
{
    QStringList schritte;
    for (int i = ab; i <= m_makros->Count(); ++i) {
        clsMakro* makro = m_makros->Item(i);
        for (const clsSchritt* schritt : *makro->MSchritte()) {
            if (schritt->Key().isEmpty() || (schritt->Gleisbild() && (schritt->Adressschritt() || schritt->Element())))
                continue;
            schritte << QStringLiteral("Fahrweg \"%1\", Schritt %2: Gleisbild %3, Element %4")
                            .arg(makro->Namen(), schritt->Key(), schritt->GleisbildKey(), schritt->ElementKey());
        }
    }
    if (schritte.isEmpty())
        return;
    constexpr int Hoechstens = 10;
    QStringList liste = schritte.mid(0, Hoechstens);
    if (schritte.size() > Hoechstens)
        liste << QStringLiteral("und %1 weitere").arg(schritte.size() - Hoechstens);
    clsDialoge::Dienst().Meldung(
        QStringLiteral("In der Fahrwegdatei \"%1\" stehen Schritte, deren Gleisbild oder Element es im Projekt nicht "
                       "gibt:\n\n%2\n\nDiese Schritte bleiben im Fahrweg und werden mit ihm gespeichert; beim "
                       "Ausführen des Fahrwegs werden sie übergangen.")
            .arg(DateiPfad(), liste.join(QLatin1Char('\n'))),
        clsDialoge::NurOk, clsDialoge::Warnung);
}

bool clsMakros::Speichern(const QString& pfad)
{
    const QString ziel = m_datei.SpeicherPfad(pfad, false);
    return m_datei.Schreiben(ziel, [this](clsDateiSchreiber& datei) {
        datei.Schreiben(MakrodateiVersion, qint32(Makros()->Count()));
        for (const clsMakro* makro : *Makros())
            makro->Speichern(datei);
    });
}
