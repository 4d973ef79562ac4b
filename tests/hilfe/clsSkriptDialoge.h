#pragma once

#include "app/clsDialoge.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// Test double of the dialog service: records every request and answers from
// a script. An unscripted request is answered with its cancel value and
// counted in Unbeantwortet.
class clsSkriptDialoge : public clsDialoge
{
public:
    struct Anfrage
    {
        QString art; // "Meldung", "Eingabe", "Datei", "Farbe", "Gerät", "Drucker"
        QString text;
        QString titel;
        Knoepfe knoepfe = NurOk;
        Symbol symbol = KeinSymbol;
        DateiWahl datei;
        qint32 farbe = 0;
        bool vorbelegt = false;
        QList<Listeneintrag> eintraege;
    };

    clsSkriptDialoge();  // installs itself
    ~clsSkriptDialoge() override; // uninstalls itself

    void Antworte(Antwort antwort) { m_antworten << QVariant::fromValue(int(antwort)); }
    void AntworteEingabe(const QString& text) { m_antworten << QVariant(text); }
    void AntworteEingabeAbbruch() { m_antworten << QVariant(); }
    void AntworteDatei(const QString& pfad) { m_antworten << QVariant(pfad); }
    void AntworteFarbe(qint32 farbe) { m_antworten << QVariant::fromValue(qint64(farbe)); }
    void AntworteGeraet(qint32 wert) { m_antworten << QVariant::fromValue(qint64(wert)); }

    // Asked first for a question of a message box: an answer, or none to
    // go on to the script.
    std::function<std::optional<Antwort>(const QString& text)> Beantworter;

    // Forgets the answers not asked for.
    void AntwortenVerwerfen() { m_antworten.clear(); }

    QList<Anfrage> Anfragen;
    int Unbeantwortet = 0;
    int Offen() const { return int(m_antworten.size()); }
    // Texts of all message boxes so far.
    QStringList Meldungen() const;

    Antwort Meldung(const QString& text, Knoepfe knoepfe, Symbol symbol, const QString& titel) override;
    bool Eingabe(const QString& frage, const QString& titel, const QString& vorgabe, QString& ergebnis) override;
    QString Datei(const DateiWahl& wahl) override;
    qint32 Farbe(qint32 vorgabe, bool vorbelegen) override;
    qint32 GeraetWaehlen(const QList<Listeneintrag>& eintraege) override;

    // The printer handed out (a test sets, say, a printer that writes a PDF
    // file) and its name. The printer setup is recorded as "Drucker" and
    // runs Einrichten when one is set.
    QPagedPaintDevice* DruckGeraet = nullptr;
    QString DruckerText;
    std::function<void()> Einrichten;
    QPagedPaintDevice* Drucker() override { return DruckGeraet; }
    QString Druckername() override { return DruckerText; }
    void DruckerEinrichten() override;

private:
    bool Naechste(QVariant& antwort);
    QList<QVariant> m_antworten;
};
