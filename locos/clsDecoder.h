#pragma once

#include "app/clsRohfeld.h"

#include <QObject>
#include <QString>

class clsDateiLeser;
class clsDateiSchreiber;

// A decoder type of the catalogue: its short name, description, number and
// the abilities of the decoder. Built-in types have the numbers 0 to 12;
// types made by the user a clock number above 10000.
class clsDecoder : public QObject
{
    Q_OBJECT

public:
    explicit clsDecoder(QObject* parent = nullptr) : QObject(parent) {}

    // "D" followed by the number.
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    qint32 DecoderID() const { return m_decoderID; }
    void setDecoderID(qint32 id) { m_decoderID = id; }
    // Shown in lists.
    QString Beschreibung() const { return m_beschreibung; }
    void setBeschreibung(const QString& text) { m_beschreibung = text; }
    // Shown in the throttle.
    QString Kuerzel() const { return m_kuerzel; }
    void setKuerzel(const QString& text) { m_kuerzel = text; }
    // Kept and saved only.
    QString Protokoll() const { return m_protokoll; }
    void setProtokoll(const QString& text) { m_protokoll = text; }

    // The decoder has the main function, the auxiliary functions, an
    // absolute direction of travel, load regulation, up to 256 addresses,
    // and can be programmed.
    bool Funktion() const { return m_funktion; }
    void setFunktion(bool wert) { m_funktion = wert; }
    bool Zusatzfunktionen() const { return m_zusatzfunktionen; }
    void setZusatzfunktionen(bool wert) { m_zusatzfunktionen = wert; }
    bool AbsoluteRichtung() const { return m_absoluteRichtung; }
    void setAbsoluteRichtung(bool wert) { m_absoluteRichtung = wert; }
    bool Geregelt() const { return m_geregelt; }
    void setGeregelt(bool wert) { m_geregelt = wert; }
    bool Bis256Adressen() const { return m_bis256Adressen; }
    void setBis256Adressen(bool wert) { m_bis256Adressen = wert; }
    bool Programmierbar() const { return m_programmierbar; }
    void setProgrammierbar(bool wert) { m_programmierbar = wert; }

    // A type made by the user (one the decoder file holds).
    bool Eigener() const { return m_decoderID > 10000; }

    // The type's line in the decoder file. Laden is true when the line was
    // read whole.
    void Speichern(clsDateiSchreiber& datei) const;
    bool Laden(clsDateiLeser& datei);

private:
    QString m_key;
    qint32 m_decoderID = 0;
    QString m_beschreibung;
    QString m_kuerzel;
    QString m_protokoll;
    // The reserved fields of the file's line, written back as they were read.
    clsRohfelder<4> m_frei;
    bool m_funktion = false;
    bool m_zusatzfunktionen = false;
    bool m_absoluteRichtung = false;
    bool m_geregelt = false;
    bool m_bis256Adressen = false;
    bool m_programmierbar = false;
};
