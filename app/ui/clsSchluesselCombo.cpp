#include "app/ui/clsSchluesselCombo.h"

namespace {
constexpr int ComboSchluesselRolle = Qt::UserRole + 1;
}

clsSchluesselCombo::clsSchluesselCombo(QWidget* parent) : QComboBox(parent) {}

void clsSchluesselCombo::Hinzu(const QString& key, const QString& text)
{
    addItem(text);
    setItemData(count() - 1, key, ComboSchluesselRolle);
}

bool clsSchluesselCombo::Waehlen(const QString& key)
{
    for (int i = 0; i < count(); ++i) {
        if (itemData(i, ComboSchluesselRolle).toString().compare(key, Qt::CaseInsensitive) == 0) {
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

QString clsSchluesselCombo::Schluessel() const
{
    return currentIndex() < 0 ? QString() : itemData(currentIndex(), ComboSchluesselRolle).toString();
}
