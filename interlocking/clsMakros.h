#pragma once

#include <QObject>

class clsElemente;
class clsGleisbild;

// The stored route macros and their overview window.
class clsMakros : public QObject
{
    Q_OBJECT

public:
    explicit clsMakros(QObject* parent = nullptr);
    ~clsMakros() override;

    // Opens / closes the macro overview.
    void ShowMakrouebersicht();
    void HideMakrouebersicht();
    // Whether the overview is open.
    bool MakrouebersichtSichtbar() const { return m_sichtbar; }

    // A cell clicked in the macro mode (element none for an empty cell);
    // geschaltet tells that the click switched it. While the macro editor is
    // open the editor takes the element as a step of the macro being
    // edited; otherwise nothing happens.
    virtual void Schritt(clsGleisbild* gleisbild, clsElemente* element, bool geschaltet);

private:
    bool m_sichtbar = false;
};
