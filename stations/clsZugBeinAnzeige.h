#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The rule dialog "Zugbeinflussung" as the station manager sees it: it
// fills and reads the controls; the dialog reports its buttons as signals.
class clsZugBeinAnzeige
{
public:
    using Eintraege = QList<QPair<QString, QString>>;

    // What the controls hold.
    struct Felder
    {
        qint16 kriterium = 0;       // cmbWenn: 0 "Typ", 1 "Nummer", 2 "Alle Züge"
        QString typKey;             // icbBedingung
        QString nummer;             // txtBedingung
        QString einfahrt = QStringLiteral("Alle"); // icbEinfahrt
        QString gleis = QStringLiteral("Alle");    // icbGleise
        qint16 funktion = 1;        // cmbTun
        QString aufenthalt = QStringLiteral("10"); // txtAufenthalt
        qint16 zugnummer = 0;       // cmbZugnummer
        QString zugnummerText;      // lblZugnummer
    };

    virtual ~clsZugBeinAnzeige() = default;

    virtual void Zeigen() = 0;
    virtual void Entladen() = 0;

    // The entry tracks (the selector hides without any) and the station
    // tracks, each after its "all" entry.
    virtual void setGleise(const Eintraege& einfahrten, const Eintraege& gleise) = 0;
    virtual Felder Werte() const = 0;
    // Writes the controls without asking for a new number.
    virtual void setWerte(const Felder& felder) = 0;
    virtual void setZugnummerText(const QString& text) = 0;

    // The dependency list: a row replaces the row of its key (moving it to
    // the end) and is selected.
    virtual void AbhZeile(const QString& key, const QStringList& spalten) = 0;
    virtual void AbhEntfernen(const QString& key) = 0;
};
