#pragma once

#include "app/clsHauptfenster.h"
#include "app/clsProjektbaum.h"
#include "app/clsZentralTakt.h"
#include "app/ui/clsWartendeKnoten.h"

#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QMap>
#include <QPair>
#include <QPointer>

#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class clsKelmEdit;
class clsSenden;
class frmHilfe;
class frmToolbox;

// The main window: the diagram windows in its client area, the toolbar, the
// left panel with the project tree and the task list, the status bar, the
// menus and the central timer. Building it installs it as the program's main
// window and project tree; closing it runs the exit routine.
class mdiKelm : public QMainWindow, public clsHauptfenster, public clsProjektbaum
{
    Q_OBJECT

public:
    explicit mdiKelm(QWidget* parent = nullptr);
    ~mdiKelm() override;

    clsKelmEdit* ParentClass() const;

    // clsHauptfenster
    void setParentClass(clsKelmEdit* anwendung) override;
    void Zeigen() override;
    void Entladen() override;
    void Fokus() override;
    void Statustext(const QString& panel, const QString& text) override;
    QString Panelinhalt(const QString& panel) const override;
    void PanelBild(const QString& panel, const QString& bild, const QString& tooltip) override;
    void PanelTooltip(const QString& panel, const QString& tooltip) override;
    void SchaltflaecheSichtbar(const QString& key, bool sichtbar) override;
    void SchaltflaecheAktiv(const QString& key, bool aktiv) override;
    void MenueHaken(const QString& menue, int index, bool haken) override;
    void MenueText(const QString& menue, int index, const QString& text) override;
    void MenueAktiv(const QString& menue, int index, bool aktiv) override;
    void ZentralTimer(bool laufen) override;
    clsGleisbild* AktivesGleisbild() const override;
    void Nothalt(const QString& text) override;

    // clsProjektbaum
    QString GewaehlterKnoten() const override;
    QString Elternknoten(const QString& key) const override;
    QString Knotentext(const QString& key) const override;
    QStringList Kinder(const QString& key) const override;
    bool KnotenVorhanden(const QString& key) const override;
    void KnotenHinzu(const QString& elternKey, const QString& key, const QString& text,
                     const QString& bild) override;
    void KnotenText(const QString& key, const QString& text) override;
    void KnotenEntfernen(const QString& key) override;
    void KnotenWaehlen(const QString& key) override;
    void KnotenBild(const QString& key, const QString& bild) override;
    void KnotenFett(const QString& key, bool fett) override;
    void KnotenOffen(const QString& key, bool offen) override;
    void KnotenSortiert(const QString& key, bool sortiert) override;

    // Controls by their keys.
    QLabel* Panel(const QString& key) const { return m_panels.value(key); }
    QStringList Panels() const { return m_panelFolge; }
    QAction* Schaltflaeche(const QString& key) const { return m_schaltflaechen.value(key); }
    // The toolbar's entries in order: button keys, "-" for a separator.
    QStringList Schaltflaechen() const { return m_schaltflaechenFolge; }
    QAction* Menueeintrag(const QString& menue, int index) const { return m_menue.value({menue, index}); }
    QMenu* Menuekopf(int index) const { return m_koepfe.value(index); }
    // The item of a node; a node still waiting for its parent to open is
    // made first (with its siblings). nullptr for a key without node.
    QTreeWidgetItem* Knoten(const QString& key);
    // The context menus of the project tree ("mnuPopup2", "mnuPopup4").
    QMenu* Kontextmenue(const QString& name) const { return m_kontext.value(name); }
    // The help window, once opened.
    frmHilfe* Hilfefenster() const { return m_hilfe; }
    // The drawing toolbox of the root the window serves.
    frmToolbox* Toolbox() const;

    // An element node's key cut into the diagram's key and the element's
    // key: the element key is the seven characters after the diagram key;
    // in a turnout branch one more character ends the node key. False when
    // the key is too short.
    static bool ElementknotenTeilen(const QString& knotenKey, bool weichenzweig, QString& gleisbildKey,
                                    QString& elementKey);

    // What the mouse does on the project tree (the tree's viewport hands
    // its mouse events here): a click on a node by button (1 left, 2 right)
    // and a double-click at a point of the tree.
    void KnotenKlick(QTreeWidgetItem* knoten, int knopf);
    void KnotenDoppelklick(const QPoint& punkt);
    // The row of the task list with the key.
    QTreeWidgetItem* Aufgabe(const QString& key) const;
    clsZentralTakt* timZentral() { return &m_takt; }

    QMdiArea* Arbeitsbereich() const { return m_mdi; }
    QToolBar* tobSteuerleiste = nullptr;
    QWidget* picViewer = nullptr;
    QWidget* picProjekt = nullptr;
    QWidget* picToDo = nullptr;
    QLabel* lblProjekt = nullptr;
    QLabel* lblToDo = nullptr;
    QTreeWidget* tvwProjekt = nullptr;
    QTreeWidget* lvwToDo = nullptr;
    QStatusBar* stbStatus = nullptr;
    QLabel* picZugCur = nullptr;
    // The banner of a stopped layout on the toolbar (hidden while it runs).
    QLabel* lblNothalt = nullptr;
    QLabel* picStartZielIcon = nullptr;

    // Lengths of the layout in pixels (15 twips to a pixel).
    static constexpr int ViewerBreite = 185;  // 2775 twips
    static constexpr int LabelHoehe = 16;     // 240 twips
    static constexpr int ToDoSpalte = 160;    // 2400 twips

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void BaumAufbauen();
    void LeisteAufbauen();
    void StatusleisteAufbauen();
    void AufgabenAufbauen();
    void MenuesAufbauen();
    QAction* Eintrag(QMenu* menue, const QString& name, int index, const QString& text);
    void ViewerAnordnen();
    void ProjektAnordnen();
    void ToDoAnordnen();
    void ModusGewaehlt(int modus);
    void SymbolgroesseGewaehlt(int groesse);
    void DateiMenueAuffrischen();
    void BearbeitenMenueAuffrischen();
    void FensterMenueAuffrischen();
    void Anordnen(int art);
    void AllesMarkieren();
    void ToolboxEinrichten();
    void ElementZeigen(bool eigenschaften);
    void Hilfe(int kontext);
    void AdresseOeffnen(const QString& adresse);
    QAction* Umschalten(QMenu* menue, int index, const QString& text, const std::function<bool()>& lesen,
                        const std::function<void(bool)>& setzen);
    clsSenden* Router() const;
    void Verbinden(bool online);
    void VerbindenUmschalten();
    void Nothalt();
    void Weiterfahren();
    void AufgabeHinzu(const QString& key, const QString& text);
    void AufgabeEntfernen(const QString& key);
    void KnotenVergessen(QTreeWidgetItem* knoten);
    // The tree's picture of an image key, made once.
    QIcon Projektbild(const QString& bild);
    QTreeWidgetItem* NeuerKnoten(const QString& key, const QString& text, const QString& bild);
    // Makes the waiting children of a made node, in one go, sorted once.
    void KinderMachen(QTreeWidgetItem* knoten);
    // Makes a waiting node (its parents' children on the way) and gives
    // its item; a made node's item as it is.
    QTreeWidgetItem* Machen(const QString& key);

    QPointer<clsKelmEdit> m_anwendung;
    QMdiArea* m_mdi = nullptr;
    clsZentralTakt m_takt;
    QHash<QString, QLabel*> m_panels;
    QStringList m_panelFolge;
    QHash<QString, QAction*> m_schaltflaechen;
    QStringList m_schaltflaechenFolge;
    QMap<QPair<QString, int>, QAction*> m_menue;
    QMap<int, QMenu*> m_koepfe;
    QHash<QString, QMenu*> m_kontext;
    QList<QAction*> m_fensterListe;
    frmHilfe* m_hilfe = nullptr;
    Qt::MouseButton m_baumKnopf = Qt::NoButton;
    QPoint m_baumPunkt;
    // The nodes made, and those waiting for their parent to open.
    QHash<QString, QTreeWidgetItem*> m_knoten;
    clsWartendeKnoten m_wartend;
    QHash<QString, QIcon> m_projektbilder;
    bool m_entladen = false;
    bool m_aufgabenFuellen = false;
    QList<QMetaObject::Connection> m_aufgabenVerbindungen;
    QList<QMetaObject::Connection> m_bearbeitenVerbindungen;
    QAction* m_nothaltAktion = nullptr;
    // The drawing toolbox, owned by this window.
    QPointer<frmToolbox> m_toolbox;
};
