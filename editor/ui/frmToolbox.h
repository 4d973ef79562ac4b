#pragma once

#include "editor/clsToolboxAnzeige.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QAction;
class QActionGroup;
class QLabel;
class QScrollBar;
class QToolBar;
class clsSymbolblaetter;

// "Toolbox": the tool window of the draw mode, owned by the main window.
// Its toolbar chooses the drawing tool (place, erase, mark), its four tool
// pictures (one shown at a time, chosen by the scroll bar) offer every
// symbol, and a press on a tool cell chooses that symbol, framed. The
// window keeps nothing of its own: the sheets, the tool pictures and the
// choice belong to clsSymbolblaetter, which shows and hides the window
// through clsToolboxAnzeige. Its close box leaves the draw mode.
class frmToolbox : public QWidget, public clsToolboxAnzeige
{
    Q_OBJECT

public:
    frmToolbox(clsSymbolblaetter* blaetter, QWidget* parent = nullptr);
    ~frmToolbox() override;

    clsSymbolblaetter* Blaetter() const;

    // clsToolboxAnzeige (left and top in twips)
    void Zeigen(float links, float oben) override;
    void Verbergen(float& links, float& oben) override;

    // The toolbar's buttons in their order: "Zeichnen", "Löschen",
    // "Markieren" (button index 1 to 3; the tool is index − 1).
    QAction* Schaltflaeche(int index) const;
    // The pictures of the toolbar buttons, drawn here.
    static QIcon Werkzeugbild(int werkzeug);

    QToolBar* tobMode = nullptr;
    std::array<QWidget*, 4> picTools{};
    QScrollBar* scrSchieber = nullptr;
    QLabel* lblTool = nullptr;
    QLabel* lblBereich = nullptr;

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void AuswahlZeigen();
    void WerkzeugZeigen();

    QPointer<clsSymbolblaetter> m_blaetter;
    QActionGroup* m_werkzeuge = nullptr;
};
