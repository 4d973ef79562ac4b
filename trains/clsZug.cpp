/*
 * Holds a train's data, carries it to and from the train file and ties it to its type, box and
 * locomotives. Loading yields keys only; Verknuepfen later turns them into pointers, and until
 * then Zugnummer is empty while TypKey answers with the key read. A key that finds no type stays,
 * so saving writes it back unchanged.
 */
#include "trains/clsZug.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsZugbox.h"
#include "locos/colLoks.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colZugTypen.h"

clsZug::clsZug(QObject* parent) : QObject(parent) {}

clsZug::~clsZug() = default;

void clsZug::setTyp(clsZugTyp* typ)
{
    m_typ = typ;
    // The copy outlives the type: once the type object is destroyed, m_typ turns null and TypKey
    // falls back on it.
    m_typKey = typ ? typ->Key() : QString();
}

QString clsZug::TypKey() const
{
    return m_typ ? m_typ->Key() : m_typKey;
}

void clsZug::NummerAendern(qint32 nummer, clsZugTyp* typ)
{
    m_nummer = nummer;
    if (typ)
        setTyp(typ);
    // Raised after both values are in place, so a receiver that asks for Zugnummer gets the new
    // one.
    Q_EMIT Nummernwechsel();
}

QString clsZug::Zugnummer() const
{
    if (!m_typ)
        return QString();
    return m_typ->Kuerzel() + QLatin1Char(' ') + QString::number(m_nummer);
}

bool clsZug::NummerPasst(const QString& kriterium) const
{
    const QString text = kriterium.trimmed();
    // A train without a type has an empty Zugnummer, so a blank criterion would match it in the
    // next comparison.
    if (text.isEmpty())
        return false;
    if (text == Zugnummer())
        return true;
    bool zahl = false;
    const qint64 nummer = text.toLongLong(&zahl);
    return zahl && nummer == m_nummer;
}

clsZugbox* clsZug::ZugBox() const
{
    return m_zugBox.data();
}

void clsZug::setZugBox(clsZugbox* box)
{
    m_zugBox = box;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (anwendung && anwendung->Zugverwaltung())
        anwendung->Zugverwaltung()->Zugbewegung(m_key);
}

colZugLoks* clsZug::ZugLoks()
{
    if (!m_zugLoks)
        m_zugLoks = std::make_unique<colZugLoks>();
    return m_zugLoks.get();
}

void clsZug::setZugLoks(std::unique_ptr<colZugLoks> loks)
{
    m_zugLoks = std::move(loks);
}

void clsZug::Speichern(clsDateiSchreiber& datei) const
{
    // Laden reads exactly this many locomotive lines, so the count has to agree with the lines
    // written below.
    const qint32 anzahl = m_zugLoks ? m_zugLoks->Count() : 0;
    datei.Schreiben(m_key, m_nummer, m_namen, TypKey(), anzahl, m_maxSpeed, m_laenge, m_wendezug, m_handgesteuert,
                    m_frei);
    if (m_zugLoks) {
        for (const clsZugLok* platz : *m_zugLoks)
            datei.Schreiben(platz->Key());
    }
}

bool clsZug::Laden(clsDateiLeser& datei, const QString& version)
{
    int zeile = datei.Zeile();
    qint32 anzahl = 0;
    datei.Satz(m_key, m_nummer, m_namen, m_typKey, clsDateiLeser::Anzahl{anzahl}, m_maxSpeed);
    if (version == QStringLiteral("Version 1.1")) {
        datei.Satz(m_laenge, m_wendezug, m_handgesteuert, m_frei);
    }
    if (!datei.ZeilePruefen(zeile))
        return false;
    // Drops a type linked earlier; otherwise Verknuepfen would skip the key just read.
    m_typ = nullptr;
    for (qint32 i = 0; i < anzahl; ++i) {
        zeile = datei.Zeile();
        QString lokKey;
        datei.Lesen(lokKey);
        if (!datei.ZeilePruefen(zeile))
            return false;
        ZugLoks()->AddSchluessel(lokKey);
    }
    return true;
}

void clsZug::Verknuepfen(const colZugTypen* typen, const colLoks* loks)
{
    if (!m_typ && !m_typKey.isEmpty() && typen)
        m_typ = typen->Item(m_typKey);
    if (!loks || !m_zugLoks)
        return;
    for (clsLok* lok : m_zugLoks->Verknuepfen(*loks))
        lok->setZug(this);
}
