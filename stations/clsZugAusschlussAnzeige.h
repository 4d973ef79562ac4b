#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The dependency dialog "Anschluss" as the station manager sees it.
class clsZugAusschlussAnzeige
{
public:
    using Eintraege = QList<QPair<QString, QString>>;

    struct Felder
    {
        qint16 bedingung = 0;   // cmbWenn: "Gattung", "Typ", "Nummer", "Nur Richtung"
        QString kriteriumKey;   // icbBedingung
        QString nummer;         // txtBedingung
        qint16 funktion = 0;    // cmbFunktion
        QString richtung;       // icbRichtung; "" when it is hidden
        bool schonDa = true;    // chkSchonDa
        QString zeit;           // txtZeit
    };

    virtual ~clsZugAusschlussAnzeige() = default;

    virtual void Zeigen() = 0;
    virtual void Entladen() = 0;
    // The entry tracks after "[alle Richtungen]"; without any the selector
    // hides and "Nur Richtung" is not offered.
    virtual void setRichtungen(const Eintraege& einfahrten) = 0;
    virtual Felder Werte() const = 0;
    virtual void setWerte(const Felder& felder) = 0;
    // Puts a waiting time back into its field.
    virtual void setZeit(const QString& zeit) = 0;
};
