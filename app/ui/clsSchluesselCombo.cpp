/*
 * Stores each entry's key as item data beside its visible text, so that code selects and reads by
 * key while the user sees texts.
 */
#include "app/ui/clsSchluesselCombo.h"

clsSchluesselCombo::clsSchluesselCombo(QWidget* parent) : QComboBox(parent) {}

void clsSchluesselCombo::Hinzu(const QString& key, const QString& text)
{
    addItem(text, key);
}

bool clsSchluesselCombo::Waehlen(const QString& key)
{
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toString().compare(key, Qt::CaseInsensitive) == 0) {
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

QString clsSchluesselCombo::Schluessel() const
{
    // With nothing selected currentIndex() is -1, which the range check of the overload turns into
    // an empty key.
    return Schluessel(currentIndex());
}

QString clsSchluesselCombo::Schluessel(int position) const
{
    if (position < 0 || position >= count())
        return QString();
    return itemData(position).toString();
}
