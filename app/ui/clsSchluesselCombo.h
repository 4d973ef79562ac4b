#pragma once

#include <QComboBox>
#include <QString>

// A combo box whose entries carry a key besides their text: entries are
// added with key and text, chosen by key, and the chosen entry's key is
// read back. Keys compare exactly.
class clsSchluesselCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit clsSchluesselCombo(QWidget* parent = nullptr);

    // Appends an entry.
    void Hinzu(const QString& key, const QString& text);
    // Chooses the first entry with that key; false (the choice stays) when
    // no entry has it.
    bool Waehlen(const QString& key);
    // The key of the chosen entry, "" when none is chosen.
    QString Schluessel() const;
    // The key of the entry at a position, "" outside the list.
    QString Schluessel(int position) const;
};
