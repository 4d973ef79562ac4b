#pragma once

#include <QComboBox>
#include <QString>

// A drop-down list whose entries carry a key besides their text: the
// criterion lists of the rule dialogs (categories, train types), the trains
// and decision trees offered, and the like. Keys compare without regard to
// case, as the program's lists do.
class clsSchluesselCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit clsSchluesselCombo(QWidget* parent = nullptr);

    // Adds an entry at the end.
    void Hinzu(const QString& key, const QString& text);
    // Selects the first entry of the key; false, with the selection
    // unchanged, when no entry has it.
    bool Waehlen(const QString& key);
    // Key of the selected entry; "" when none is selected.
    QString Schluessel() const;
    // Key of the entry at a position; "" outside the list.
    QString Schluessel(int position) const;
};
