#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class clsLokomotiven;

// The locomotive editor "Lokomotive bearbeiten" as the locomotive manager
// sees it. Its controls are reached by their names:
//   text boxes (their text): txtAdresse, txtLoknummer, txtBeschreibung,
//     txtFSmin, txtFSmax, txtFSverz, txtFunktion, txt30, txt80, txt100,
//     txtMax;
//   function lists (the text they show): cmbF1 .. cmbF4; setting one puts
//     the text in as typed, with no entry chosen;
//   check boxes (true when ticked): chkF1Tast .. chkF4Tast.
// The window implements it; clsLokomotiven::setEditorFabrik installs its
// maker.
class clsLokEditorAnzeige
{
public:
    // An entry of the decoder list: the type's description and number, and
    // whether it has the main function and the auxiliary functions.
    struct Decodereintrag
    {
        QString text;
        qint32 id = 0;
        bool funktion = false;
        bool zusatzfunktionen = false;
    };
    // An entry of the function lists: the caption and the type number.
    struct Funktionseintrag
    {
        QString text;
        qint16 index = 0;
    };

    virtual ~clsLokEditorAnzeige() = default;

    // Fills the decoder list and the four function lists, in the order
    // given.
    virtual void ListenFuellen(const QList<Decodereintrag>& decoder, const QList<Funktionseintrag>& funktionen) = 0;
    // The manager the dialog's buttons and its closing call.
    virtual void setParentClass(clsLokomotiven* verwaltung) = 0;

    virtual QVariant Wert(const QString& steuerelement) const = 0;
    virtual void setWert(const QString& steuerelement, const QVariant& wert) = 0;
    // Puts the focus on a control (after its value was refused).
    virtual void Fokus(const QString& steuerelement) = 0;

    // The number of the decoder type chosen. Setting it chooses the entry
    // with that number, which shows or hides the main function and the
    // auxiliary functions as the type has them; when no entry has it, the
    // choice stays as it is.
    virtual qint32 DecoderTyp() const = 0;
    virtual void setDecoderTyp(qint32 id) = 0;
    // An entry of the decoder list is chosen.
    virtual bool DecoderGewaehlt() const = 0;
    // Chooses the first entry of the decoder list.
    virtual void ErstenDecoderWaehlen() = 0;

    // Function list n (1 .. 4): true with the entry's type number when an
    // entry is chosen and the box shows its caption (text typed over it
    // counts as typed).
    virtual bool FunktionGewaehlt(int n, qint16& index) const = 0;
    // Chooses the entry of list n with that type number; false (and the
    // box as it was) when none has it.
    virtual bool FunktionWaehlen(int n, qint16 index) = 0;

    // The picture: "kein Bild" ticked and no picture; or the picture of a
    // file (false when the file cannot be read as a picture: the path is
    // kept, the preview stays empty). BildPfad is the full path chosen, ""
    // for none.
    virtual void KeinBild() = 0;
    virtual bool BildLaden(const QString& pfad) = 0;
    virtual QString BildPfad() const = 0;

    // Set by OK; false when the dialog is made.
    virtual bool Uebernommen() const = 0;
    virtual void setUebernommen(bool wert) = 0;
    // Key of the locomotive edited; "" for a new one.
    virtual QString Lokkey() const = 0;
    virtual void setLokkey(const QString& key) = 0;

    // Shows the dialog modally and returns when it is hidden or closed.
    virtual void Zeigen() = 0;
    // Hides the dialog and lets it go: the object disposes of itself.
    virtual void Entladen() = 0;
};
