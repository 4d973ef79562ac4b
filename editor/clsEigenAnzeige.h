#pragma once

// What the property editor asks of its window "Eigenschaften". The window
// implements it and shows the editor's grid; without one (tools, tests) the
// editor works on its grid alone.
class clsEigenAnzeige
{
public:
    virtual ~clsEigenAnzeige() = default;

    // Places the window at left, top (twips) and shows it modeless, owned by
    // the main window.
    virtual void Zeigen(float links, float oben) = 0;
    // Hides the window; left and top receive the place it had.
    virtual void Verbergen(float& links, float& oben) = 0;
    // Closes the window for good; the window disposes of itself.
    virtual void Entladen() = 0;
};
