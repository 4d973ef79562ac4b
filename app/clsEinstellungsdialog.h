#pragma once

#include <QString>
#include <QVariant>

class clsSettings;

// The settings dialog "Einstellungen" as the settings object sees it. Its
// controls are reached by their names:
//   check boxes (true when ticked): chkLetzterModus, chkAutokonnect,
//     chkLetztesGBild, chkAutosize, chkRaster, chkESTW, chkZugStop;
//   number fields (their text): txtFPulte, txtSchritte, txtFreiSec,
//     txtVorBlock;
//   colour boxes (0x00BBGGRR): picFarbeGB, picFarbeBelegt, picFarbeFrei,
//     picFarbeFahren, picFarbeRangier;
//   option groups (the number of the selected option): optEnde (0, 1, 2),
//     optLokSpeed (1 km/h, 0 speed steps).
// The window implements it; clsSettings::setDialogFabrik installs its maker.
class clsEinstellungsdialog
{
public:
    virtual ~clsEinstellungsdialog() = default;

    // Builds the pages: "Start", "Anzeige", "Verhalten" and, with
    // mitGeraeten, "Geräte" last; the page "Start" is shown.
    virtual void Laden(bool mitGeraeten) = 0;
    // The settings object the dialog's buttons work on.
    virtual void setParentClass(clsSettings* settings) = 0;

    virtual QVariant Wert(const QString& steuerelement) const = 0;
    virtual void setWert(const QString& steuerelement, const QVariant& wert) = 0;
    // Puts the focus on a control (after its value was refused).
    virtual void Fokus(const QString& steuerelement) = 0;

    // The row of a device in the device list: added at the end, or
    // rewritten whole when a row with the key exists. anschluss and
    // baudrate are the texts of the second and third column.
    virtual void GeraeteZeile(const QString& key, const QString& text, const QString& anschluss,
                              const QString& baudrate, bool fett) = 0;

    // Set by OK; false when the dialog is made.
    virtual bool Bestaetigt() const = 0;
    virtual void setBestaetigt(bool wert) = 0;

    // Shows the dialog modally and returns when it is hidden or closed.
    virtual void Zeigen() = 0;
    virtual void Verbergen() = 0;
    // Hides the dialog and lets it go: the object disposes of itself.
    virtual void Entladen() = 0;
};
