#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class clsElemente;
class clsGleisbild;
class clsMakro;
class clsMakroEditorAnzeige;
class clsMakros;
class clsSchritt;
class clsWeicheninfo;

// The macro editor behind its window "Fahrweg": it holds the macro being
// edited (a new one or a copy of a stored one), records steps from clicks
// on the diagrams in the macro mode and from the dialog for address-only
// steps, marks each recorded cell on its diagram window and shows the
// step's position there. The macro manager opens it and, when the window
// is closed, takes the macro over on confirmation (clsMakros::HideEditor).
//
// Showing a step's position changes only what the diagram shows. Every
// shown position is remembered with the one it replaced, and
// StellungenZurueck puts those back when the editor closes, so a route
// set afterwards finds the turnouts as they really lie.
class clsMakroEditor : public QObject
{
    Q_OBJECT

public:
    // Makes the window through the installed maker (none without one).
    explicit clsMakroEditor(clsMakros* manager, QObject* parent = nullptr);
    ~clsMakroEditor() override;

    clsMakroEditorAnzeige* Fenster() const;

    // True when the window was closed with "OK".
    bool Bestaetigt() const { return m_bestaetigt; }
    void setBestaetigt(bool wert) { m_bestaetigt = wert; }

    // The macro edited; setting it fills the window and shows every step.
    clsMakro* cMakro() const { return m_makro.get(); }
    void setcMakro(std::unique_ptr<clsMakro> makro);
    // Hands the macro over (after confirmation).
    std::unique_ptr<clsMakro> MakroNehmen();

    // A click of the macro mode (see clsMakros::Schritt).
    void Schritt(clsGleisbild* gleisbild, clsElemente* element, bool geschaltet);

    // The boxes "Name" and "Beschreibung" changed.
    void setNamen(const QString& text);
    void setBeschreibung(const QString& text);
    // "Schritt löschen": the step of the selected row goes.
    void SchrittLoeschen();
    // "Neuer Handschritt": asks for an address-only step and adds it.
    void NeuerHandschritt();
    // Adds an address-only step as the dialog gives it: the address text
    // and the position (true "Rot / Abzweigen"). False when the text is no
    // address.
    bool Handschritt(const QString& adresse, bool abzweigen);
    // "OK", "Abbrechen" and the close box: the manager closes the editor.
    void OK();
    void Abbrechen();
    void Geschlossen();

    // While the manager closes the editor: hides the window, unloads the
    // step markers, puts the shown positions back, lets the window go.
    void Verbergen();
    void MarkenEntladen();
    void StellungenZurueck();
    void Entladen();

    // The address of an address-only step from the text typed: its leading
    // whole number (blanks before it and a sign allowed). False when it is
    // 0, missing or outside -32768..32767.
    static bool Adresswert(const QString& text, qint16& adresse);
    // "Abzweigen", "Gerade", "Rechts", "Links" for -1, 0, 1, 2; "" for others.
    static QString Stellungstext(qint16 stellung);

private:
    enum Aktion { Hinzu = 1, Auffrischen = 0, Entfernen = -1, Loeschen = -100 };
    void SchrittAnzeigen(clsSchritt* schritt, Aktion aktion);
    qint32 MarkeLaden(clsGleisbild* gleisbild, clsElemente* element);
    void MarkeEntladen(clsSchritt* schritt);
    void StellungZeigen(clsWeicheninfo* weiche, bool stellung);
    void GezeigteVergessen(clsElemente* element);
    static qint16 ElementStellung(const clsElemente* element);

    struct Gezeigt
    {
        QPointer<clsWeicheninfo> weiche;
        bool vorher = false;
        bool gezeigt = false;
    };

    QPointer<clsMakros> m_manager;
    clsMakroEditorAnzeige* m_fenster = nullptr;
    QPointer<QObject> m_fensterObjekt;
    std::unique_ptr<clsMakro> m_makro;
    bool m_bestaetigt = false;
    qint32 m_marken = 0;
    QList<Gezeigt> m_gezeigt;
};
