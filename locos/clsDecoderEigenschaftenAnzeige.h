#pragma once

#include <QString>
#include <QVariant>

class clsDecoderVerwaltung;

// The dialog "Decoderdefinition" as the decoder-type manager sees it. Its
// controls are reached by their names:
//   text boxes (their text): txtBeschreibung, txtKuerzel;
//   check boxes (true when ticked): chkProgrammierbar, chk256Adressen,
//     chkRegelung, chkAbsoluteFR, chkZusatzF, chkFunktion.
// The window implements it; clsDecoderVerwaltung::setDefinitionFabrik
// installs its maker.
class clsDecoderEigenschaftenAnzeige
{
public:
    virtual ~clsDecoderEigenschaftenAnzeige() = default;

    // The manager the dialog's buttons call.
    virtual void setParentClass(clsDecoderVerwaltung* verwaltung) = 0;
    // Empty texts, nothing ticked, DecoderID 0.
    virtual void Leeren() = 0;

    virtual QVariant Wert(const QString& steuerelement) const = 0;
    virtual void setWert(const QString& steuerelement, const QVariant& wert) = 0;

    // The number of the type edited; 0 for a new one.
    virtual qint32 DecoderID() const = 0;
    virtual void setDecoderID(qint32 id) = 0;

    // Shows the dialog modeless, owned by the main window, in front.
    virtual void Zeigen() = 0;
    // Closes the dialog for good; the dialog disposes of itself.
    virtual void Entladen() = 0;
};
