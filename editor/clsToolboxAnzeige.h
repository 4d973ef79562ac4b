#pragma once

// What the symbol sheets ask of the toolbox window. The window implements
// it; without one (tools, tests) the toolbox has no window and only keeps
// its place.
class clsToolboxAnzeige
{
public:
    virtual ~clsToolboxAnzeige() = default;

    // Places the window at left, top (twips) and shows it modeless, owned by
    // the main window.
    virtual void Zeigen(float links, float oben) = 0;
    // Hides the window; left and top receive the place it had.
    virtual void Verbergen(float& links, float& oben) = 0;
};
