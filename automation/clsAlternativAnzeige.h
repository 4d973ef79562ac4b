#pragma once

#include <QString>

// The dialog "Alternativziel" as the exit-rule editor sees it: the kind of
// the alternative, its function, the label of its target box. "OK" and
// "Abbrechen" (also its close box) come as signals.
class clsAlternativAnzeige
{
public:
    virtual ~clsAlternativAnzeige() = default;

    virtual void Zeigen() = 0;
    // Closes the dialog for good without reporting; it disposes of itself.
    virtual void Entladen() = 0;

    // 0 "Funktion", 1 "Zielbox".
    virtual qint16 Zieltyp() const = 0;
    virtual void setZieltyp(qint16 typ) = 0;
    virtual qint16 FunktionID() const = 0;
    virtual void FunktionWaehlen(qint16 id) = 0;
    virtual QString Zielbox() const = 0;
    virtual void setZielbox(const QString& text) = 0;
};
