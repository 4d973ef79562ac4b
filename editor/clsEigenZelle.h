#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class clsEigenBox;

// One cell of the property grid: a caption and a value, edited by its
// template (plain entry, yes/no, colour, list of entries). The value keeps
// the type of the field it came from. A cell without a key is shown only:
// no change can name it.
//
// Whatever the program sets on a cell is shown and reported to no one; only
// the user's commit (Uebernehmen) raises the grid's Change.
class clsEigenZelle : public QObject
{
    Q_OBJECT

public:
    // The templates.
    enum Vorlagen { Eingabe = 0, JaNein = 7, Farbe = 8, Liste = 16 };

    // One entry of a list cell: its text and the value it stands for.
    struct Listeneintrag
    {
        QString text;
        qint32 itemData = 0;
        bool operator==(const Listeneintrag&) const = default;
    };

    clsEigenZelle(clsEigenBox* box, const QString& key, const QString& caption, const QVariant& wert, int vorlage,
                  const QString& gruppe, const QString& tooltip);

    QString Key() const { return m_key; }
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // The key of the group the cell is shown under; "" for none.
    QString Gruppe() const { return m_gruppe; }
    QString Tooltip() const { return m_tooltip; }
    int Vorlage() const { return m_vorlage; }

    QVariant Value() const { return m_wert; }
    void setValue(const QVariant& wert);
    // 0 text, 1 list. A list cell starts as a list, every other as text.
    int Style() const { return m_style; }
    void setStyle(int style);
    // False: read-only.
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Most characters the user can type, 0 for no limit. It limits typing
    // only: a longer value stays whole, and showing the cell never shortens
    // it.
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int laenge);
    // The entry whose item data equals the value, counted from 1; 0 when
    // none does. Setting it takes that entry's item data as the value; a
    // number past the entries changes nothing.
    int ListIndex() const;
    void setListIndex(int index);
    QList<Listeneintrag> Listitems() const { return m_eintraege; }
    void ListitemAdd(const QString& text, qint32 itemData);
    void ListitemsClear();
    // Gives the cell the input focus of the grid.
    void SetFocus();

    // What the grid shows: the text of the list entry that matches the
    // value, else the value itself; "Ja" or "Nein" for yes/no; a colour as
    // #RRGGBB.
    QString Anzeigetext() const;
    // Whether the grid lets the user pick from the entries (a list cell in
    // list style that has entries).
    bool Auswahl() const;

    // The user's commit of a new value: a value that differs is stored and
    // raises the grid's Change with the cell's key. The cell may be gone
    // when this returns (the change may rebuild the grid).
    void Uebernehmen(const QVariant& wert);

    // A value as the lists compare it: a whole number, True being -1. False
    // when the value reads as no number.
    static bool Zahl(const QVariant& wert, qint64& zahl);

private:
    void Gesetzt();

    clsEigenBox* m_box = nullptr;
    QString m_key;
    QString m_caption;
    QString m_gruppe;
    QString m_tooltip;
    int m_vorlage = Eingabe;
    QVariant m_wert;
    int m_style = 0;
    bool m_enabled = true;
    int m_maxLength = 0;
    QList<Listeneintrag> m_eintraege;
};
