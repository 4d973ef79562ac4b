#include "drivers/common/ui/clsTreiberMeldungenQt.h"

#include <QApplication>
#include <QMessageBox>

clsTreiberMeldungenQt::clsTreiberMeldungenQt(const QString& standardtitel)
    : m_standardtitel(standardtitel)
{
}

void clsTreiberMeldungenQt::Meldung(const QString& text, Knoepfe knoepfe, Symbol symbol, const QString& titel)
{
    QMessageBox box(symbol == Information ? QMessageBox::Information
                    : symbol == Kritisch  ? QMessageBox::Critical
                                          : QMessageBox::NoIcon,
                    titel.isEmpty() ? m_standardtitel : titel, text,
                    knoepfe == OkAbbrechen ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}
