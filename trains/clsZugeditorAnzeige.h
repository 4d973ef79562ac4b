#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class clsZugverwaltung;

// The train editor "Zugeditor" as the train manager sees it. Its fields are
// reached by their names:
//   icbZugtyp: the key of the selected train type;
//   txtZugnummer, txtMaxSpeed, txtZuglaenge: their text;
//   chkWendezug: true when ticked.
// The window keeps its two locomotive lists itself: every locomotive of the
// roster with the train it belongs to, and the locomotives of the train
// being made up, which the user fills by "<" and ">" or by dragging. Until
// OK nothing but these lists changes. The window implements it;
// clsZugverwaltung::setZugeditorFabrik installs its maker.
class clsZugeditorAnzeige
{
public:
    virtual ~clsZugeditorAnzeige() = default;

    // The manager that OK and Abbrechen call back (HideEditor).
    virtual void setParentClass(clsZugverwaltung* verwaltung) = 0;

    // Appends a train type to icbZugtyp; the first one is selected.
    virtual void TypHinzu(const QString& key, const QString& kuerzel) = 0;
    // A locomotive of the roster: key, running number, address and the
    // display number of the train it belongs to ("": free). A free one that
    // stands in the train's list is marked as the train's own there, and its
    // row in the train's list shows the running number; one of another train
    // leaves the train's list.
    virtual void LokHinzu(const QString& key, const QString& loknummer, qint16 adresse, const QString& zug) = 0;
    // Empties the roster list (it is filled anew); the train's list keeps
    // its rows, each showing its key until LokHinzu names it.
    virtual void LokenLeeren() = 0;
    // A locomotive that left the roster: its rows go from both lists.
    virtual void LokEntfernen(const QString& key) = 0;
    // Empties icbZugtyp (the types are added anew).
    virtual void TypenLeeren() = 0;
    // Puts a locomotive of the train being edited into the train's list,
    // whatever its state, and marks its row in the roster list as the
    // train's own. A key the train's list holds already is left alone.
    virtual void ZuglokHinzu(const QString& key, const QString& text) = 0;
    // The keys of the train's list, from the leading locomotive on.
    virtual QStringList Zugloks() const = 0;

    virtual QVariant Wert(const QString& feld) const = 0;
    virtual void setWert(const QString& feld, const QVariant& wert) = 0;
    // Selects the text of a field and gives it the focus.
    virtual void Fokus(const QString& feld) = 0;

    // 1 a new train is made up, 3 an existing train is changed.
    virtual qint32 EditMode() const = 0;
    virtual void setEditMode(qint32 modus) = 0;
    // The key of the train being changed; after OK on a new train, its key.
    virtual QString Zugkey() const = 0;
    virtual void setZugkey(const QString& key) = 0;
    // Set by OK before the window asks the manager to close it.
    virtual bool Uebernommen() const = 0;
    virtual void setUebernommen(bool wert) = 0;

    // Shows the window modeless, or brings it to the front.
    virtual void Zeigen() = 0;
    // Hides the window and lets it go: it disposes of itself.
    virtual void Entladen() = 0;
};
