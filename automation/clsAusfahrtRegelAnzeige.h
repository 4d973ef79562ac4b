#pragma once

#include <QString>

// The rule dialog "Ausfahrt regeln" as the exit-rule editor sees it: one
// rule, "Wenn" condition "=" criterion "->" "Dann" function or target box,
// and its alternative. It fills its own lists (categories or types for the
// condition kind chosen, the exit functions) and reports "OK",
// "Abbrechen" (also its close box) and "Bearbeiten" as signals.
class clsAusfahrtRegelAnzeige
{
public:
    virtual ~clsAusfahrtRegelAnzeige() = default;

    virtual void Zeigen() = 0;
    // Hides the dialog; its input stays.
    virtual void Verbergen() = 0;
    // Closes the dialog for good without reporting; it disposes of itself.
    virtual void Entladen() = 0;
    virtual void setAktiv(bool aktiv) = 0;

    // Condition kind 0 category, 1 type, 2 number, 3 otherwise; setting it
    // fills the criterion list and selects its first entry.
    virtual qint16 Bedingung() const = 0;
    virtual void setBedingung(qint16 art) = 0;
    // The criterion entry selected: key and shown text ("" when none);
    // selecting by key (nothing when no entry has it).
    virtual QString KriteriumKey() const = 0;
    virtual QString KriteriumText() const = 0;
    virtual void KriteriumWaehlen(const QString& key) = 0;
    // The number field.
    virtual QString Nummer() const = 0;
    virtual void setNummer(const QString& text) = 0;

    // Target kind: 0 "Funktion", 1 "Zielbox".
    virtual qint16 Zieltyp() const = 0;
    virtual void setZieltyp(qint16 typ) = 0;
    // Function ID of the function chosen; choosing by ID, or by position
    // (from 0) when no entry has it.
    virtual qint16 FunktionID() const = 0;
    virtual void FunktionWaehlen(qint16 id, int sonstPosition) = 0;
    // The target label.
    virtual QString Zielbox() const = 0;
    virtual void setZielbox(const QString& text) = 0;

    // "Alternative bei Belegung" and the alternative label.
    virtual bool Alternative() const = 0;
    virtual void setAlternative(bool an) = 0;
    virtual void setAlternativText(const QString& text) = 0;
};
