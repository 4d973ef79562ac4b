#pragma once

#include <QObject>
#include <QString>

class clsDateiLeser;
class clsDateiSchreiber;

// A train type: the short code shown in front of the train number, the
// category it belongs to and the two colours of the train-number label.
class clsZugTyp : public QObject
{
    Q_OBJECT

public:
    static const QString SchwarzeSchrift; // "&H00000000&"
    static const QString WeisserGrund;    // "&H00FFFFFF&"

    explicit clsZugTyp(QObject* parent = nullptr) : QObject(parent) {}

    // "Z" followed by the short code, with a two-place number at its end
    // when that key was taken already.
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // Short code shown in front of the train number.
    QString Kuerzel() const { return m_kuerzel; }
    void setKuerzel(const QString& kuerzel) { m_kuerzel = kuerzel; }
    // The category as stored: "T1" to "T6", or the bare number "1" to "6"
    // for the built-in base types and types read from older files.
    QString Klasse() const { return m_klasse; }
    void setKlasse(const QString& klasse) { m_klasse = klasse; }
    // The category's key: Klasse with "T" put in front when it does not
    // begin with one. Every comparison with a category key uses it.
    QString Gattung() const;
    // The key form of a category held either way ("3" gives "T3").
    static QString GattungsKey(const QString& klasse);
    // Colours of the label as colour literals: "&H", eight hexadecimal
    // places holding 0x00BBGGRR, and "&".
    QString Textfarbe() const { return m_textfarbe; }
    void setTextfarbe(const QString& farbe) { m_textfarbe = farbe; }
    QString Hintergrundfarbe() const { return m_hintergrundfarbe; }
    void setHintergrundfarbe(const QString& farbe) { m_hintergrundfarbe = farbe; }
    // The colour of a literal as 0x00BBGGRR: the last character dropped,
    // the rest after "&H" read as a hexadecimal number; -1 when it does not
    // read.
    static qint32 Farbwert(const QString& literal);
    // Kept only; not saved.
    QString Caption() const { return m_caption; }
    void setCaption(const QString& text) { m_caption = text; }
    QString Symbol() const { return m_symbol; }
    void setSymbol(const QString& text) { m_symbol = text; }

    // The type's line in the train file. Laden reads the key as stored and
    // gives an empty colour its default (the older layouts leave colours
    // empty; in the present one, neueSchicht, that is told, for the line
    // does not come back as it was read); true when the line was read whole.
    void Speichern(clsDateiSchreiber& datei) const;
    bool Laden(clsDateiLeser& datei, bool neueSchicht = false);

private:
    QString m_key;
    QString m_kuerzel;
    QString m_klasse;
    QString m_textfarbe = SchwarzeSchrift;
    QString m_hintergrundfarbe = WeisserGrund;
    QString m_caption;
    QString m_symbol;
};
