/*
 * Logs each dialog request in Anfragen before answering it, so a test can read the whole sequence
 * afterwards. Message boxes with a choice, inputs, files, colours and devices draw on one
 * first-in, first-out queue that does not check the kind of answer. A test must therefore queue
 * its answers in the order the program will ask.
 */
#include "clsSkriptDialoge.h"

clsSkriptDialoge::clsSkriptDialoge()
{
    clsDialoge::Setzen(this);
}

clsSkriptDialoge::~clsSkriptDialoge()
{
    // A double created later may have taken over the service; clearing it then would uninstall
    // that one.
    if (&clsDialoge::Dienst() == this)
        clsDialoge::Setzen(nullptr);
}

QStringList clsSkriptDialoge::Meldungen() const
{
    QStringList texte;
    for (const Anfrage& a : Anfragen) {
        if (a.art == QLatin1String("Meldung"))
            texte << a.text;
    }
    return texte;
}

bool clsSkriptDialoge::Naechste(QVariant& antwort)
{
    if (m_antworten.isEmpty()) {
        ++Unbeantwortet;
        return false;
    }
    antwort = m_antworten.takeFirst();
    return true;
}

clsDialoge::Antwort clsSkriptDialoge::Meldung(const QString& text, Knoepfe knoepfe, Symbol symbol,
                                              const QString& titel)
{
    Anfrage a;
    a.art = QStringLiteral("Meldung");
    a.text = text;
    a.knoepfe = knoepfe;
    a.symbol = symbol;
    a.titel = titel;
    Anfragen << a;
    if (knoepfe == NurOk)
        return Ok; // a plain message needs no script
    // An answer from here leaves the queue untouched and does not count as unanswered.
    if (Beantworter)
        if (const std::optional<Antwort> antwort = Beantworter(text))
            return *antwort;
    QVariant v;
    // With an empty queue, JaNeinVorgabeJa yields Ja, the other two yes/no sets Nein, the rest
    // Abbrechen.
    if (!Naechste(v))
        return knoepfe == JaNeinVorgabeJa ? Ja : knoepfe == JaNein || knoepfe == JaNeinVorgabeNein ? Nein : Abbrechen;
    return Antwort(v.toInt());
}

bool clsSkriptDialoge::Eingabe(const QString& frage, const QString&, const QString&, QString& ergebnis)
{
    Anfrage a;
    a.art = QStringLiteral("Eingabe");
    a.text = frage;
    Anfragen << a;
    QVariant v;
    // A queued cancel is an invalid QVariant: it is used up but not counted in Unbeantwortet, and
    // ergebnis stays unchanged.
    if (!Naechste(v) || !v.isValid())
        return false;
    ergebnis = v.toString();
    return true;
}

QString clsSkriptDialoge::Datei(const DateiWahl& wahl)
{
    Anfrage a;
    a.art = QStringLiteral("Datei");
    a.text = wahl.titel;
    a.datei = wahl;
    Anfragen << a;
    QVariant v;
    if (!Naechste(v))
        return QString();
    return v.toString();
}

qint32 clsSkriptDialoge::Farbe(qint32 vorgabe, bool vorbelegen)
{
    Anfrage a;
    a.art = QStringLiteral("Farbe");
    a.farbe = vorgabe;
    a.vorbelegt = vorbelegen;
    Anfragen << a;
    QVariant v;
    if (!Naechste(v))
        return -1;
    return qint32(v.toLongLong());
}

qint32 clsSkriptDialoge::GeraetWaehlen(const QList<Listeneintrag>& eintraege)
{
    Anfrage a;
    a.art = QStringLiteral("Gerät");
    a.eintraege = eintraege;
    Anfragen << a;
    QVariant v;
    // Unscripted, the first entry's wert is returned, or 0 for an empty list.
    if (!Naechste(v))
        return eintraege.isEmpty() ? 0 : eintraege.first().wert;
    return qint32(v.toLongLong());
}

void clsSkriptDialoge::DruckerEinrichten()
{
    Anfrage a;
    a.art = QStringLiteral("Drucker");
    Anfragen << a;
    if (Einrichten)
        Einrichten();
}
