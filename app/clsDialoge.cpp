#include "app/clsDialoge.h"

#include <QtGlobal>

namespace {

// Answers every request with its cancel value and says so on stderr.
class clsStilleDialoge : public clsDialoge
{
public:
    Antwort Meldung(const QString& text, Knoepfe knoepfe, Symbol, const QString&) override
    {
        qWarning("Meldung ohne Dialogdienst: %s", qUtf8Printable(text));
        // JaNeinVorgabeJa is the exception that agrees, as a box closed without a choice does.
        switch (knoepfe) {
        case NurOk:
            return Ok;
        case JaNein:
        case JaNeinVorgabeNein:
            return Nein;
        case JaNeinVorgabeJa:
            return Ja;
        default:
            return Abbrechen;
        }
    }
    bool Eingabe(const QString&, const QString&, const QString&, QString&) override { return false; }
    QString Datei(const DateiWahl&) override { return QString(); }
    qint32 Farbe(qint32, bool) override { return -1; }
};

clsStilleDialoge g_still;
clsDialoge* g_dienst = nullptr;
}

clsDialoge& clsDialoge::Dienst()
{
    // The pointer is not owned, so Setzen(nullptr) must come before an installed service is
    // destroyed.
    return g_dienst ? *g_dienst : g_still;
}

void clsDialoge::Setzen(clsDialoge* dienst)
{
    g_dienst = dienst;
}

qint32 clsDialoge::GeraetWaehlen(const QList<Listeneintrag>& eintraege)
{
    return eintraege.isEmpty() ? 0 : eintraege.first().wert;
}

QString clsDialoge::Programmtitel()
{
    return QStringLiteral("Ralvento");
}

QStringList clsDialoge::QtFilter(const QString& filter)
{
    QStringList ergebnis;
    const QStringList teile = filter.split(QLatin1Char('|'));
    // Takes whole pairs only: "A|*.x;*.y|B" gives "A (*.x *.y)", and the leftover "B" is added
    // unchanged below.
    for (int i = 0; i + 1 < teile.size(); i += 2) {
        QString muster = teile.at(i + 1).trimmed();
        muster.replace(QLatin1Char(';'), QLatin1Char(' '));
        ergebnis << QStringLiteral("%1 (%2)").arg(teile.at(i).trimmed(), muster);
    }
    if (teile.size() % 2 == 1 && !teile.last().trimmed().isEmpty())
        ergebnis << teile.last().trimmed();
    return ergebnis;
}
