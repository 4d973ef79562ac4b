/*
 * Shows a driver message as a modal box over the active window and returns once the user has
 * closed it.
 */
#include "drivers/common/ui/clsTreiberMeldungenQt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

clsTreiberMeldungenQt::clsTreiberMeldungenQt(const QString& standardtitel)
    : m_standardtitel(standardtitel)
{
}

void clsTreiberMeldungenQt::Meldung(const QString& text, Knoepfe knoepfe, Symbol symbol, const QString& titel)
{
    QMessageBox box(symbol == Information ? QMessageBox::Information
                    : symbol == Kritisch  ? QMessageBox::Critical
                                          : QMessageBox::NoIcon,
                    titel.isEmpty() ? m_standardtitel : titel, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // German names whatever the system's language.
    box.addButton(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    if (knoepfe == OkAbbrechen)
        box.addButton(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    // Runs an event loop of its own, so timers and other events are still handled while the caller
    // waits here.
    box.exec();
}
