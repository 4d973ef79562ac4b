#pragma once

#include <QString>

// The occupancy-condition dialog "Regeln" as the exit-rule editor sees it:
// one train condition of a box's lock or reservation list. "OK" and
// "Abbrechen" (also its close box) come as signals.
class clsBelegungsAnzeige
{
public:
    virtual ~clsBelegungsAnzeige() = default;

    virtual void Zeigen() = 0;
    // Closes the dialog for good without reporting; it disposes of itself.
    virtual void Entladen() = 0;

    // The header: "Gesperrt für:" or "Reservieren für:".
    virtual void setModus(const QString& text) = 0;
    // 0 category, 1 type, 2 number; setting it fills the criterion list.
    virtual qint16 Bedingung() const = 0;
    virtual void setBedingung(qint16 art) = 0;
    virtual QString KriteriumKey() const = 0;
    virtual QString KriteriumText() const = 0;
    virtual void KriteriumWaehlen(const QString& key) = 0;
    virtual QString Nummer() const = 0;
    virtual void setNummer(const QString& text) = 0;
};
