#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The print dialog "Drucken" as the print command sees it: the documents to
// tick, the page margins in centimetres and the printer. The window
// implements it; clsKelmEdit::setDruckdialogFabrik installs its maker.
class clsDruckdialog
{
public:
    enum Seite { Oben, Unten, Links, Rechts };

    virtual ~clsDruckdialog() = default;

    // The printer shown under "Aktuelles Gerät:".
    virtual void setDruckername(const QString& text) = 0;
    // The rows of the tab "Gleisbilder": key and caption of each diagram,
    // in order, none ticked.
    virtual void Gleisbilder(const QList<QPair<QString, QString>>& zeilen) = 0;
    // Shows the dialog modally; true when it was closed with OK (which
    // takes only margins that modDrucken::RandLesen accepts).
    virtual bool Zeigen() = 0;
    // Keys of the ticked rows in list order.
    virtual QStringList Angekreuzt() const = 0;
    // The text of a margin field.
    virtual QString Rand(Seite seite) const = 0;
};
