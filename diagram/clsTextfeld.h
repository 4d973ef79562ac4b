#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class clsDateiLeser;
class clsDateiSchreiber;
class clsElemente;

// A line of text on a diagram, kept by a text-field element and shown as a
// label over its cell and the text-extension cells directly to its right.
class clsTextfeld : public QObject
{
    Q_OBJECT

public:
    explicit clsTextfeld(QObject* parent = nullptr);
    // Removes the label from the window.
    ~clsTextfeld() override;

    // Storing the text shows the field again.
    QString Caption() const { return m_caption; }
    void setCaption(const QString& text);
    QString Fontname() const { return m_fontname; }
    void setFontname(const QString& name) { m_fontname = name; }
    float Groesse() const { return m_groesse; }
    void setGroesse(float groesse) { m_groesse = groesse; }
    bool Fett() const { return m_fett; }
    void setFett(bool wert) { m_fett = wert; }
    bool Kursiv() const { return m_kursiv; }
    void setKursiv(bool wert) { m_kursiv = wert; }
    bool Unterstrichen() const { return m_unterstrichen; }
    void setUnterstrichen(bool wert) { m_unterstrichen = wert; }
    // Colours take effect at the next TextAusgabe.
    qint32 Hintergrundfarbe() const { return m_hintergrundfarbe; }
    void setHintergrundfarbe(qint32 farbe) { m_hintergrundfarbe = farbe; }
    qint32 Textfarbe() const { return m_textfarbe; }
    void setTextfarbe(qint32 farbe) { m_textfarbe = farbe; }
    bool Rahmen() const { return m_rahmen; }
    void setRahmen(bool wert) { m_rahmen = wert; }
    // Index of the field's label in the window, 0 while none is made.
    qint16 LabelIndex() const { return m_labelIndex; }
    void setLabelIndex(qint16 index) { m_labelIndex = index; }

    clsElemente* PClass() const;
    void setPClass(clsElemente* element);

    // Number of text-extension cells directly right of the field, up to 20;
    // a gap ends the count.
    qint16 Erweiterungen() const;
    // The label in pixels: a label once made keeps its left edge, top edge
    // and height; its width is one cell per cell of the field and its
    // extensions at the present cell size.
    QRect LabelRechteck() const;
    // Shows the field: makes the label on the diagram window when it has
    // none yet, then sets its width, text, colours and frame. Without a
    // window nothing is shown. The flag has no effect.
    void TextAusgabe(bool laden = false);
    // Takes the label off the window (the field left its diagram); the next
    // TextAusgabe makes it anew.
    void LabelEntladen();

    void Speichern(clsDateiSchreiber& datei) const;
    // Nine items in every layout; then shows the field. True when the line
    // was read whole.
    bool Laden(clsDateiLeser& datei, const QString& version);

private:
    QString m_caption;
    QString m_fontname;
    float m_groesse = 0;
    bool m_fett = false;
    bool m_kursiv = false;
    bool m_unterstrichen = false;
    qint32 m_hintergrundfarbe = 0xFFFFFF;
    qint32 m_textfarbe = 0;
    bool m_rahmen = false;
    qint16 m_labelIndex = 0;
    QRect m_labelOrt; // left, top and height of a made label
    QPointer<clsElemente> m_pclass;
};
