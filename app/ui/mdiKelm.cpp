/*
 * Builds the main window, with project tree and task list on the left, diagram windows beside
 * them, toolbar, status bar and menus, and passes the user's commands on to the application object
 * given by setParentClass. The constructor also hands the managers factories for their windows,
 * which the destructor withdraws. Managers write back by key: panels, buttons, menu entries and
 * tree nodes are looked up, and unknown keys do nothing. A tree node is either an item in m_knoten
 * or a record in m_wartend until its parent is opened, so the node methods deal with both forms.
 */
#include "app/ui/mdiKelm.h"

#include "app/clsAufgaben.h"
#include "app/clsDialoge.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "app/ui/clsBilder.h"
#include "app/ui/clsStatusfeld.h"
#include "app/ui/clsQtDialoge.h"
#include "automation/ui/modFahrwegeFenster.h"
#include "stations/ui/modBahnhofFenster.h"
#include "app/clsSettings.h"
#include "app/ui/frmAbout.h"
#include "app/ui/frmDrucken.h"
#include "app/ui/frmEinstellungen.h"
#include "diagram/clsGleisbild.h"
#include "diagram/ui/frmGleisbild.h"
#include "comm/clsGeraet.h"
#include "app/ui/frmHilfe.h"
#include "automation/clsFahrwuensche.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/colElemente.h"
#include "diagram/clsSymbol.h"
#include "diagram/colGleisbilder.h"
#include "diagram/ui/frmGleisbild.h"
#include "editor/clsEigenEdit.h"
#include "editor/clsPastCopy.h"
#include "editor/clsSymbolblaetter.h"
#include "editor/clsUndoFunktionen.h"
#include "editor/clsUndoStep.h"
#include "editor/colUndoSteps.h"
#include "editor/ui/frmProperty.h"
#include "editor/ui/frmToolbox.h"
#include "interlocking/clsHandeingabe.h"
#include "interlocking/clsHandeingabeAnzeige.h"
#include "interlocking/clsMakroEditorAnzeige.h"
#include "interlocking/clsMakros.h"
#include "interlocking/clsMakrouebersichtAnzeige.h"
#include "interlocking/ui/frmFahrstrasse.h"
#include "interlocking/ui/frmFahrstrassen.h"
#include "interlocking/ui/frmHandeingabe.h"
#include "interlocking/clsWeichensteuerung.h"
#include "locos/clsDecoderVerwaltung.h"
#include "locos/clsLokomotiven.h"
#include "locos/ui/modLokFenster.h"
#include "trains/clsZugsteuerung.h"
#include "trains/clsZugverwaltung.h"
#include "trains/ui/frmZugFahrpult.h"
#include "trains/ui/frmZugTypEdit.h"
#include "trains/ui/frmZugBox.h"
#include "automation/clsEntscheiden.h"
#include "automation/ui/frmEntscheidVW.h"
#include "automation/ui/frmEntscheide.h"
#include "trains/ui/frmZugarten.h"
#include "trains/ui/frmZugeditor.h"
#include "comm/clsGeraet.h"
#include "comm/ui/frmIBConnect.h"
#include "comm/ui/frmKontakte.h"
#include "automation/ui/frmTimerliste.h"
#include "interlocking/clsWeichensteuerung.h"
#include "interlocking/ui/frmKeyboard.h"
#include "interlocking/ui/frmSendemonitor.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>

namespace {
// Data kept on the tree items: the node's key, the name of its picture and whether its children
// are held in order. The rows of the task list carry their key under the first role too.
constexpr int SchluesselRolle = Qt::UserRole;
constexpr int BildRolle = Qt::UserRole + 1;
constexpr int SortiertRolle = Qt::UserRole + 2;

// The panel is a clsStatusfeld handed out as a plain QLabel; Statustext casts it back to use its
// own way of showing text. The parent widget owns it.
QLabel* PanelLabel(QWidget* eltern, const QString& key)
{
    auto* l = new clsStatusfeld(eltern);
    l->setObjectName(key);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}
}

mdiKelm::mdiKelm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mdiKelm"));
    setWindowTitle(QStringLiteral("Ralvento"));
    setWindowIcon(clsBilder::Programmsymbol());

    // The common dialog: over this window, starting in the program's folder.
    if (auto* dialoge = dynamic_cast<clsQtDialoge*>(&clsDialoge::Dienst())) {
        // These two settings exist on the Qt dialog service alone, so with another service in
        // place both calls are skipped.
        dialoge->setHauptfenster(this);
        dialoge->setStartordner(QCoreApplication::applicationDirPath());
    }

    // Client area: the left panel and the diagram windows beside it.
    auto* mitte = new QWidget(this);
    auto* reihe = new QHBoxLayout(mitte);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(0);

    picViewer = new QWidget(mitte);
    picViewer->setObjectName(QStringLiteral("picViewer"));
    picViewer->setFixedWidth(ViewerBreite);
    // picProjekt and picToDo are put into no layout. ViewerAnordnen places them when eventFilter
    // sees picViewer change its size, so a further part of the panel has to be placed there as
    // well.
    picProjekt = new QWidget(picViewer);
    picProjekt->setObjectName(QStringLiteral("picProjekt"));
    picToDo = new QWidget(picViewer);
    picToDo->setObjectName(QStringLiteral("picToDo"));

    lblProjekt = new QLabel(QStringLiteral("Projektübersicht"), picProjekt);
    lblProjekt->setObjectName(QStringLiteral("lblProjekt"));
    tvwProjekt = new QTreeWidget(picProjekt);
    tvwProjekt->setObjectName(QStringLiteral("tvwProjekt"));

    lblToDo = new QLabel(QStringLiteral(" Aufgabenliste"), picToDo);
    lblToDo->setObjectName(QStringLiteral("lblToDo"));
    lvwToDo = new QTreeWidget(picToDo);
    lvwToDo->setObjectName(QStringLiteral("lvwToDo"));

    // This label and the next are hidden at once: they hold a pixmap and take no part in the
    // placing done by ViewerAnordnen.
    picZugCur = new QLabel(picViewer);
    picZugCur->setObjectName(QStringLiteral("picZugCur"));
    picZugCur->setPixmap(clsBilder::ZugCur());
    picZugCur->hide();
    picStartZielIcon = new QLabel(picViewer);
    picStartZielIcon->setObjectName(QStringLiteral("picStartZielIcon"));
    picStartZielIcon->setPixmap(clsBilder::StartZielIcon());
    picStartZielIcon->hide();

    m_mdi = new QMdiArea(mitte);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));

    reihe->addWidget(picViewer);
    reihe->addWidget(m_mdi, 1);
    setCentralWidget(mitte);

    // Sizes travel down through this filter: a resize of picViewer sets the geometry of the two
    // parts, and their own resize events then place the heading and the list inside each.
    for (QWidget* w : {picViewer, picProjekt, picToDo})
        w->installEventFilter(this);

    // The menus come last because the view toggles are connected to tobSteuerleiste and stbStatus,
    // which must exist by then. The mouse filters further down need both as well.
    BaumAufbauen();
    LeisteAufbauen();
    StatusleisteAufbauen();
    AufgabenAufbauen();
    MenuesAufbauen();

    // A mouse over anything but a diagram empties the cell position.
    for (QWidget* w : {static_cast<QWidget*>(m_mdi->viewport()), static_cast<QWidget*>(tobSteuerleiste),
                       static_cast<QWidget*>(stbStatus), tvwProjekt->viewport()}) {
        // Without tracking, Qt reports mouse moves only while a button is held, and the cell
        // position would stay in the status bar after the mouse has left a diagram.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    // 42 is the toolbar's minimum height and 20 the status bar's fixed one. With a menu bar of 22
    // pixels the window becomes 642 + 42 + 20 + 22 = 726 high. The size hint is useful only after
    // MenuesAufbauen has filled the menu bar.
    resize(688, 642 + 42 + 20 + menuBar()->sizeHint().height());

    modVantrel::setHauptfenster(this);
    modVantrel::setProjektBaum(this);

    // Every diagram window is a child window of the client area.
    clsGleisbild::setAnzeigeFabrik([mdi = QPointer<QMdiArea>(m_mdi)](clsGleisbild* gleisbild) {
        // The caller owns the window through the returned unique_ptr, while the area shows it. The
        // window is a QMdiSubWindow itself, which is why AktivesGleisbild can cast the area's
        // current child straight to frmGleisbild. Once the area is gone, the QPointer is null and
        // the window is made without one.
        auto fenster = std::make_unique<frmGleisbild>(gleisbild);
        if (mdi)
            mdi->addSubWindow(fenster.get());
        return std::unique_ptr<clsGleisbildAnzeige>(std::move(fenster));
    });
    // The router's and the devices' tool windows belong to this window.
    clsSenden::setKontaktMonitorFabrik([fenster = QPointer<mdiKelm>(this)] {
        // The factories that capture fenster hold this window by QPointer. One that runs after the
        // window has gone passes null as the parent instead of a dangling pointer.
        return std::unique_ptr<clsKontaktMonitor>(new frmKontakte(fenster));
    });
    clsFahrwuensche::setAnzeigeFabrik([fenster = QPointer<mdiKelm>(this)] {
        return std::unique_ptr<clsFahrwunschAnzeige>(new frmTimerliste(fenster));
    });
    clsGeraet::setIBAnzeigeFabrik([fenster = QPointer<mdiKelm>(this)] {
        return std::unique_ptr<clsIBAnzeige>(new frmIBConnect(fenster));
    });
    // So are the dispatcher's turnout keyboard and send monitor.
    clsWeichensteuerung::setKeyboardFabrik([fenster = QPointer<mdiKelm>(this)](clsWeichensteuerung* steuerung) {
        // From here on many factories return a raw pointer to the interface. Unlike the unique_ptr
        // above, that type hands over no ownership by itself.
        return static_cast<clsKeyboardAnzeige*>(new frmKeyboard(steuerung, fenster));
    });
    clsWeichensteuerung::setSendemonitorFabrik([fenster = QPointer<mdiKelm>(this)](clsWeichensteuerung* steuerung) {
        return static_cast<clsSendemonitorAnzeige*>(new frmSendemonitor(steuerung, fenster));
    });
    // So are the locomotive and decoder windows; the throttles are child
    // windows.
    modLokFenster::Einrichten(this, m_mdi);
    // So is the property window; F1 there opens the help at its topic.
    clsEigenEdit::setAnzeigeFabrik([fenster = QPointer<mdiKelm>(this)](clsEigenEdit* editor) {
        auto* form = new frmProperty(editor, fenster);
        // fenster is the context of the connection too, so the handler is dropped by Qt when the
        // main window goes before the property window.
        if (fenster)
            connect(form, &frmProperty::HilfeGewuenscht, fenster, [fenster](int thema) { fenster->Hilfe(thema); });
        return static_cast<clsEigenAnzeige*>(form);
    });
    // The settings dialog has no owner window; the print dialog is this one's.
    clsSettings::setDialogFabrik([] { return std::unique_ptr<clsEinstellungsdialog>(new frmEinstellungen); });
    clsKelmEdit::setDruckdialogFabrik([fenster = QPointer<mdiKelm>(this)] {
        return std::unique_ptr<clsDruckdialog>(new frmDrucken(fenster));
    });
    // The train editor, the type list and the type editor belong to this
    // window.
    clsZugverwaltung::setZugeditorFabrik([fenster = QPointer<mdiKelm>(this)] {
        return static_cast<clsZugeditorAnzeige*>(new frmZugeditor(fenster));
    });
    clsZugverwaltung::setZugartenFabrik([fenster = QPointer<mdiKelm>(this)] {
        return static_cast<clsZugartenAnzeige*>(new frmZugarten(fenster));
    });
    clsZugverwaltung::setZugTypEditFabrik([fenster = QPointer<mdiKelm>(this)] {
        return static_cast<clsZugTypEditAnzeige*>(new frmZugTypEdit(fenster));
    });
    clsZugsteuerung::setFensterFabrik([fenster = QPointer<mdiKelm>(this)] {
        return static_cast<clsZugsteuerungAnzeige*>(new frmZugFahrpult(fenster));
    });
    // So are the exit-rule window and its dialogs.
    modFahrwegeFenster::FahrwegeEinrichten(this);
    modBahnhofFenster::BahnhofEinrichten(this);
    // So are the macro overview, the macro editor and the window for typed
    // route commands.
    clsMakros::setUebersichtFabrik([fenster = QPointer<mdiKelm>(this)](clsMakros* makros) {
        return static_cast<clsMakrouebersichtAnzeige*>(new frmFahrstrassen(makros, fenster));
    });
    clsMakros::setEditorFabrik([fenster = QPointer<mdiKelm>(this)](clsMakroEditor* editor) {
        return static_cast<clsMakroEditorAnzeige*>(new frmFahrstrasse(editor, fenster));
    });
    clsHandeingabe::setFensterFabrik([fenster = QPointer<mdiKelm>(this)](clsHandeingabe* handeingabe) {
        return static_cast<clsHandeingabeAnzeige*>(new frmHandeingabe(handeingabe, fenster));
    });
    clsZugverwaltung::setZugboxFabrik([fenster = QPointer<mdiKelm>(this)] {
        return static_cast<clsZugboxAnzeige*>(new frmZugBox(fenster));
    });
    // The decision windows: the tree manager belongs to this window, the
    // tree editor to the tree manager.
    clsEntscheiden::setUebersichtFabrik([fenster = QPointer<mdiKelm>(this)] {
        return static_cast<clsEntscheidVWAnzeige*>(new frmEntscheidVW(fenster));
    });
    clsEntscheiden::setEditorFabrik([](clsEntscheidVWAnzeige* besitzer) {
        // The interface type is not a widget, so the cast goes sideways to the widget part of the
        // same object. A null owner, or one that is no widget, gives an editor without a parent.
        return static_cast<clsEntscheideAnzeige*>(new frmEntscheide(dynamic_cast<QWidget*>(besitzer)));
    });
    // Started last, when the widgets and the factories above are in place.
    m_takt.setLaeuft(true);
}

// The factories are kept by the manager classes and would outlive this window, so each one set in
// the constructor needs its counterpart here. m_takt is stopped before the rest is taken apart.
mdiKelm::~mdiKelm()
{
    m_takt.setLaeuft(false);
    clsGleisbild::setAnzeigeFabrik(nullptr);
    clsSenden::setKontaktMonitorFabrik(nullptr);
    clsFahrwuensche::setAnzeigeFabrik(nullptr);
    clsGeraet::setIBAnzeigeFabrik(nullptr);
    clsWeichensteuerung::setKeyboardFabrik(nullptr);
    clsWeichensteuerung::setSendemonitorFabrik(nullptr);
    modLokFenster::Abbauen();
    clsEigenEdit::setAnzeigeFabrik(nullptr);
    clsSettings::setDialogFabrik(nullptr);
    clsKelmEdit::setDruckdialogFabrik(nullptr);
    clsZugverwaltung::setZugeditorFabrik(nullptr);
    clsZugverwaltung::setZugartenFabrik(nullptr);
    clsZugverwaltung::setZugTypEditFabrik(nullptr);
    clsZugsteuerung::setFensterFabrik(nullptr);
    modFahrwegeFenster::FahrwegeAbbauen();
    modBahnhofFenster::BahnhofAbbauen();
    clsMakros::setUebersichtFabrik(nullptr);
    clsMakros::setEditorFabrik(nullptr);
    clsHandeingabe::setFensterFabrik(nullptr);
    clsZugverwaltung::setZugboxFabrik(nullptr);
    clsEntscheiden::setUebersichtFabrik(nullptr);
    clsEntscheiden::setEditorFabrik(nullptr);
    // Given back only while the entry still names this window, so that another window registered
    // in the meantime keeps its place. The same holds for the project tree below.
    if (modVantrel::Hauptfenster() == this)
        modVantrel::setHauptfenster(nullptr);
    if (modVantrel::ProjektBaum() == this)
        modVantrel::setProjektBaum(nullptr);
    // Qt would cut these connections only in the QObject destructor, after the members of this
    // class are gone. Cutting them here keeps a signal from reaching a half-destroyed window.
    for (const auto& v : std::as_const(m_aufgabenVerbindungen) + std::as_const(m_bearbeitenVerbindungen))
        disconnect(v);
}

// --- building ---------------------------------------------------------------

void mdiKelm::BaumAufbauen()
{
    tvwProjekt->setHeaderHidden(true);
    tvwProjekt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvwProjekt->setIconSize(QSize(16, 16));
    // A parent has to be added before its children, since KnotenHinzu drops a node whose parent it
    // does not know. The root becomes an item at once; the two nodes under it wait at first,
    // because the root is still childless and closed.
    KnotenHinzu(QString(), QStringLiteral("Anlage"), QStringLiteral("Projekt:(Anlage1)"),
                QStringLiteral("Arbeitsplatz"));
    KnotenHinzu(QStringLiteral("Anlage"), QStringLiteral("Gleisbild"), QStringLiteral("Gleisbilder"),
                QStringLiteral("OGleise"));
    KnotenHinzu(QStringLiteral("Anlage"), QStringLiteral("Zusätze"), QStringLiteral("Zusätze"),
                QStringLiteral("OADDs"));
    // Opening "Anlage" turns its two waiting children into items, which the next two rounds then
    // open. An open node takes new children directly instead of letting them wait.
    for (const QString& key : {QStringLiteral("Anlage"), QStringLiteral("Gleisbild"), QStringLiteral("Zusätze")})
        KnotenOffen(key, true);
    // A node's waiting children are made when it opens (also when "*"
    // opens all below a node: the tree opens them one by one).
    connect(tvwProjekt, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* knoten) { KinderMachen(knoten); });
}

void mdiKelm::LeisteAufbauen()
{
    tobSteuerleiste = new QToolBar(this);
    tobSteuerleiste->setObjectName(QStringLiteral("tobSteuerleiste"));
    tobSteuerleiste->setMovable(false);
    tobSteuerleiste->setFloatable(false);
    tobSteuerleiste->setIconSize(QSize(16, 16));
    tobSteuerleiste->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tobSteuerleiste->setMinimumHeight(42);
    tobSteuerleiste->setStyleSheet(QStringLiteral("QToolBar { border: none; }"));
    addToolBar(Qt::TopToolBarArea, tobSteuerleiste);

    // One toolbar button: the key under which it is filed, the text below the icon, the name of
    // the picture, the tooltip and the entries of its drop-down list as pairs of key and text.
    struct Knopf
    {
        QString key, text, bild, tip;
        QList<QPair<QString, QString>> liste;
    };
    // The order here is the order on the toolbar, and an empty entry stands for a separator. Key
    // and visible text may differ: "Speichern" reads "Sichern" and "Disconnect" reads "Split", so
    // other code has to use the key.
    const QList<Knopf> knoepfe = {
        {},
        {QStringLiteral("Neu"), QStringLiteral("Neu"), QStringLiteral("Neu"), QStringLiteral("Neues Gleisbild hinzufügen"),
         {{QStringLiteral("NeuGleisbild"), QStringLiteral("Neues Gleisbild")},
          {QStringLiteral("NeuProjekt"), QStringLiteral("Neues Projekt")}}},
        {QStringLiteral("Öffnen"), QStringLiteral("Öffnen"), QStringLiteral("Öffnen"),
         QStringLiteral("Steuerungsprojekt öffnen"),
         {{QStringLiteral("ÖffneProjekt"), QStringLiteral("Projekt öffnen")},
          {QStringLiteral("ÖffneGleisbild"), QStringLiteral("Gleisbild hizufügen")}}},
        {QStringLiteral("Speichern"), QStringLiteral("Sichern"), QStringLiteral("Speichern"),
         QStringLiteral("Speichert den aktuellen Status"), {}},
        {},
        {QStringLiteral("Lok"), QStringLiteral("Loks"), QStringLiteral("Lok"), QStringLiteral("Lokverwaltung anzeigen"), {}},
        {QStringLiteral("Züge"), QStringLiteral("Züge"), QStringLiteral("Zug"), QStringLiteral("Zugsteuerung anzeigen"), {}},
        {},
        {QStringLiteral("Disconnect"), QStringLiteral("Split"), QStringLiteral("Disconnect"),
         QStringLiteral("Verbindung zum Interface trennen"), {}},
        {QStringLiteral("Connect"), QStringLiteral("Connect"), QStringLiteral("Connect"),
         QStringLiteral("Verbindung zum Interface herstellen"), {}},
        {},
        {QStringLiteral("Stop"), QStringLiteral("STOP"), QStringLiteral("Stop"), QStringLiteral("Nothalt auslösen"), {}},
        {QStringLiteral("Go"), QStringLiteral("GO"), QStringLiteral("Go"),
         QStringLiteral("Weiterbetrieb der Anlage (nach Nothalt/Kurzschluß)"), {}},
    };
    for (const Knopf& k : knoepfe) {
        // Separators are recorded as "-", so m_schaltflaechenFolge mirrors the whole bar from left
        // to right. Drop-down entries are not part of that list.
        if (k.key.isEmpty()) {
            tobSteuerleiste->addSeparator();
            m_schaltflaechenFolge << QStringLiteral("-");
            continue;
        }
        auto* aktion = new QAction(QIcon(clsBilder::Werkzeugbild(k.bild)), k.text, this);
        aktion->setObjectName(k.key);
        aktion->setToolTip(k.tip);
        if (!k.liste.isEmpty()) {
            auto* liste = new QMenu(this);
            for (const auto& [key, text] : k.liste) {
                QAction* eintrag = liste->addAction(text);
                eintrag->setObjectName(key);
                // Drop-down entries share one map with the buttons, so a key must be unique across
                // both; a repeated key would replace the earlier action, and its command would be
                // connected to the wrong one.
                m_schaltflaechen.insert(key, eintrag);
            }
            aktion->setMenu(liste);
        }
        tobSteuerleiste->addAction(aktion);
        // The toolbar makes a button for the action only when the action is added, so this has to
        // follow addAction. MenuButtonPopup splits the button: the arrow opens the list and the
        // rest triggers the button's own command.
        if (!k.liste.isEmpty()) {
            if (auto* knopf = qobject_cast<QToolButton*>(tobSteuerleiste->widgetForAction(aktion)))
                knopf->setPopupMode(QToolButton::MenuButtonPopup);
        }
        m_schaltflaechen.insert(k.key, aktion);
        m_schaltflaechenFolge << k.key;
    }
    // The bar starts in the unconnected state: "Connect" shows alone, and stop and go are greyed
    // until SchaltflaecheAktiv enables them.
    m_schaltflaechen.value(QStringLiteral("Disconnect"))->setVisible(false);
    m_schaltflaechen.value(QStringLiteral("Stop"))->setEnabled(false);
    m_schaltflaechen.value(QStringLiteral("Go"))->setEnabled(false);

    // The stopped layout, plainly beside the go button.
    lblNothalt = new QLabel(tobSteuerleiste);
    lblNothalt->setObjectName(QStringLiteral("lblNothalt"));
    lblNothalt->setStyleSheet(QStringLiteral("QLabel { background: #c00000; color: white; font-weight: bold; "
                                             "padding: 2px 10px; }"));
    // A widget inside a toolbar is shown and hidden through the action that addWidget returns, not
    // through the widget itself, so that action is kept.
    m_nothaltAktion = tobSteuerleiste->addWidget(lblNothalt);
    m_nothaltAktion->setVisible(false);

    // A click on a button runs its own command, a drop-down entry its own.
    const auto knopf = [this](const QString& key, auto&& ziel) {
        // The key must occur in the table above. An unknown one gives a null action, and no
        // connection is made.
        connect(m_schaltflaechen.value(key), &QAction::triggered, this, ziel);
    };
    const auto neuesGleisbild = [this] {
        if (m_anwendung) {
            QString key;
            m_anwendung->Gleisbilder()->Add(key, true);
        }
    };
    const auto projektOeffnen = [this] {
        if (m_anwendung)
            m_anwendung->ProjektOeffnen();
    };
    knopf(QStringLiteral("Neu"), neuesGleisbild);
    knopf(QStringLiteral("NeuGleisbild"), neuesGleisbild);
    // A new project starts without a path, so its first save asks for one.
    knopf(QStringLiteral("NeuProjekt"), [this] {
        if (m_anwendung)
            m_anwendung->NeuesProjekt();
    });
    knopf(QStringLiteral("Öffnen"), projektOeffnen);
    knopf(QStringLiteral("ÖffneProjekt"), projektOeffnen);
    knopf(QStringLiteral("ÖffneGleisbild"), [this] {
        if (m_anwendung)
            m_anwendung->DateiZufuegen();
    });
    knopf(QStringLiteral("Speichern"), [this] {
        if (m_anwendung)
            m_anwendung->Speichern(m_anwendung->Pfad());
    });
    knopf(QStringLiteral("Lok"), [this] {
        if (m_anwendung && m_anwendung->Lokomotiven())
            m_anwendung->Lokomotiven()->ShowLokVW();
    });
    knopf(QStringLiteral("Züge"), [this] {
        if (m_anwendung && m_anwendung->Zugverwaltung() && m_anwendung->Zugverwaltung()->Zugsteuerung())
            m_anwendung->Zugverwaltung()->Zugsteuerung()->Zugeintragen(QString());
    });
    // Connection, stop and go go to the router.
    knopf(QStringLiteral("Connect"), [this] { Verbinden(true); });
    knopf(QStringLiteral("Disconnect"), [this] { Verbinden(false); });
    knopf(QStringLiteral("Stop"), [this] { Nothalt(); });
    knopf(QStringLiteral("Go"), [this] { Weiterfahren(); });
}

clsSenden* mdiKelm::Router() const
{
    // Asked anew at each use, because setParentClass can exchange the application. Null while
    // there is none, so callers test the result.
    return m_anwendung ? m_anwendung->Senden() : nullptr;
}

// Both ways through here end in setOnline, after a check of their own: connecting needs a default
// device, and disconnecting first stops the trains the program drives. The toolbar, F5 and the
// double-click on the status panel all come through here.
void mdiKelm::Verbinden(bool online)
{
    // Held by QPointer and tested again before setOnline, because FahrendeAnhalten runs in
    // between.
    QPointer<clsSenden> router = Router();
    if (!router)
        return;
    // Only the default device connects: without one the user is told where
    // to set one up, instead of nothing happening.
    if (online && !router->Online()) {
        bool standard = false;
        // The snapshot holds QPointers, so a device that has been deleted shows up as null and is
        // passed over.
        for (const QPointer<clsGeraet>& g : router->Geraete()->Schnappschuss())
            standard = standard || (g && g->Defaultgeraet());
        if (!standard) {
            // Tells the two cases apart: with no device at all the user is sent to create one,
            // with devices but no default to choose one.
            const bool keines = router->Geraete()->Count() == 0;
            // Said while the program is not connected and there is still
            // no device, or no default device.
            modVantrel::Statusmeldung(keines ? QStringLiteral("Keine Verbindung: es ist kein Gerät eingerichtet "
                                                              "(„Extras → Einstellungen“, Seite „Geräte“).")
                                             : QStringLiteral("Keine Verbindung: kein Gerät ist „Standartgerät“ "
                                                              "(„Extras → Einstellungen“, Seite „Geräte“)."),
                                      [router, keines] {
                                          // This is the condition for the status message: true
                                          // while it still applies. It ends when the router has
                                          // gone or is online, or when the cause is removed. After
                                          // "no device", adding one raises the count from 0 to 1
                                          // and ends the message, even if that device is not the
                                          // default. It can be asked after Verbinden has returned,
                                          // so it keeps its own QPointer to the router.
                                          if (!router || router->Online())
                                              return false;
                                          if (keines)
                                              return router->Geraete()->Count() == 0;
                                          for (const QPointer<clsGeraet>& g : router->Geraete()->Schnappschuss())
                                              if (g && g->Defaultgeraet())
                                                  return false;
                                          return true;
                                      });
            clsDialoge::Dienst().Meldung(
                keines ? QStringLiteral("Es ist kein Gerät eingerichtet, mit dem sich das Programm verbinden "
                                        "könnte.\n\nEin Gerät richten Sie unter „Extras → Einstellungen“, Seite "
                                        "„Geräte“, mit „Neues Gerät“ ein und machen es zum „Standartgerät“.")
                       : QStringLiteral("Keines der eingerichteten Geräte ist „Standartgerät“; verbunden wird mit "
                                        "dem Standardgerät.\n\nDas Standardgerät wählen Sie unter „Extras → "
                                        "Einstellungen“, Seite „Geräte“."),
                clsDialoge::NurOk, clsDialoge::Information);
            // Leaves before setOnline, so the router's state is not touched by an attempt that
            // lacks a default device.
            return;
        }
    }
    // The program lets go of the trains it drives.
    if (!online && router->Online())
        router->FahrendeAnhalten(QStringLiteral("die Verbindung getrennt wird"));
    if (router)
        router->setOnline(online);
}

// Goes through Verbinden and not straight to setOnline, so the device check and the stopping of
// the trains apply here too.
void mdiKelm::VerbindenUmschalten()
{
    if (clsSenden* router = Router())
        Verbinden(!router->Online());
}

// Sends the stop to the router and does nothing without one. The red notice is not switched here;
// that is done by the overload that takes a text.
void mdiKelm::Nothalt()
{
    if (clsSenden* router = Router())
        router->NotAus();
}

void mdiKelm::Weiterfahren()
{
    if (clsSenden* router = Router())
        router->Weiter();
}

// Shows or hides the notice on the toolbar and sends nothing to the layout. A text such as
// "Nothalt" appears followed by the hint to go on with GO; an empty text clears label and tooltip
// and hides the notice.
void mdiKelm::Nothalt(const QString& text)
{
    if (!lblNothalt || !m_nothaltAktion)
        return;
    lblNothalt->setText(text.isEmpty() ? QString() : text + QStringLiteral(" \u2013 weiter mit \u201EGO\u201C"));
    lblNothalt->setToolTip(text.isEmpty() ? QString()
                                          : QStringLiteral("Die Anlage steht: bis \u201EGO\u201C geht kein Fahr-, "
                                                           "Weichen- oder Signalbefehl an die Anlage."));
    m_nothaltAktion->setVisible(!text.isEmpty());
}

void mdiKelm::StatusleisteAufbauen()
{
    stbStatus = new QStatusBar(this);
    stbStatus->setObjectName(QStringLiteral("stbStatus"));
    stbStatus->setSizeGripEnabled(false);
    stbStatus->setFixedHeight(20);
    setStatusBar(stbStatus);

    struct Feld
    {
        QString key;
        int breite; // pixels; 0 fills the rest
    };
    // "Status" has width 0 and takes what the others leave. Those need 60 + 70 + 44 + 18 = 192
    // pixels, until Statustext refits "Modus" to its text.
    const QList<Feld> felder = {{QStringLiteral("Status"), 0},
                                {QStringLiteral("XYPos"), 60},
                                {QStringLiteral("Modus"), 70},
                                {QStringLiteral("Port"), 44},
                                {QStringLiteral("Online"), 18}};
    for (const Feld& f : felder) {
        QLabel* panel = PanelLabel(stbStatus, f.key);
        if (f.breite == 0) {
            panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            stbStatus->addWidget(panel, 1);
        } else {
            panel->setAlignment(Qt::AlignCenter);
            panel->setFixedWidth(f.breite);
            stbStatus->addWidget(panel, 0);
        }
        // The keys are the names by which Statustext, PanelBild and PanelTooltip find their panel;
        // m_panelFolge keeps the order from left to right.
        m_panels.insert(f.key, panel);
        m_panelFolge << f.key;
    }
    PanelBild(QStringLiteral("Online"), QStringLiteral("Offline"), QStringLiteral("Nicht verbunden"));
    // A double-click on the connection panel connects or disconnects.
    m_panels.value(QStringLiteral("Online"))->installEventFilter(this);
}

void mdiKelm::AufgabenAufbauen()
{
    lvwToDo->setHeaderHidden(true);
    lvwToDo->setColumnCount(1);
    lvwToDo->setColumnWidth(0, ToDoSpalte);
    lvwToDo->setRootIsDecorated(false);
    lvwToDo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwToDo->header()->setStretchLastSection(false);
    // itemChanged also fires for changes made by the program. The flag m_aufgabenFuellen, set
    // while AufgabeHinzu works, keeps those from being reported to clsAufgaben as a tick by the
    // user.
    connect(lvwToDo, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* zeile, int spalte) {
        if (m_aufgabenFuellen || spalte != 0 || !m_anwendung || !m_anwendung->Aufgaben())
            return;
        m_anwendung->Aufgaben()->ItemClick(zeile->data(0, SchluesselRolle).toString(),
                                           zeile->checkState(0) == Qt::Checked);
    });
}

// Files the action under its name and number, so 10 in "mnuDatei" becomes the object name
// "mnuDatei_10". The numbers need not follow one another, but each pair may occur once only: a
// second entry would replace the first in m_menue, and later changes of text, tick or state would
// miss the first.
QAction* mdiKelm::Eintrag(QMenu* menue, const QString& name, int index, const QString& text)
{
    QAction* aktion = menue->addAction(text);
    aktion->setObjectName(QStringLiteral("%1_%2").arg(name).arg(index));
    m_menue.insert({name, index}, aktion);
    return aktion;
}

void mdiKelm::MenuesAufbauen()
{
    // The numbers of the menu heads serve as keys as well: FensterMenueAuffrischen finds its menu
    // under 180.
    const auto kopf = [this](int index, const QString& text) {
        QMenu* m = menuBar()->addMenu(text);
        m->setObjectName(QStringLiteral("mnuHeader_%1").arg(index));
        m_koepfe.insert(index, m);
        return m;
    };
    const auto befehl = [this](QAction* aktion, auto&& ziel) { connect(aktion, &QAction::triggered, this, ziel); };
    // Read when an entry is clicked and not when it is built: the menus are made in the
    // constructor, before setParentClass supplies the application. That is also why the handlers
    // test for null.
    const auto anwendung = [this]() -> clsKelmEdit* { return m_anwendung; };

    // --- Datei
    const QString mnuDatei = QStringLiteral("mnuDatei");
    QMenu* datei = kopf(10, QStringLiteral("&Datei"));
    befehl(Eintrag(datei, mnuDatei, 10, QStringLiteral("Neues Projekt")), [anwendung] {
        if (clsKelmEdit* a = anwendung())
            a->NeuesProjekt();
    });
    befehl(Eintrag(datei, mnuDatei, 12, QStringLiteral("Projekt öffnen")), [anwendung] {
        if (clsKelmEdit* a = anwendung())
            a->ProjektOeffnen();
    });
    befehl(Eintrag(datei, mnuDatei, 14, QStringLiteral("Projekt speichern")), [anwendung] {
        if (clsKelmEdit* a = anwendung())
            a->Speichern(a->Pfad());
    });
    // The empty path is what sets this apart from saving: Speichern then asks for one even if the
    // project already has a path.
    befehl(Eintrag(datei, mnuDatei, 16, QStringLiteral("Projekt speichern unter")), [anwendung] {
        if (clsKelmEdit* a = anwendung())
            a->Speichern(QString());
    });
    QAction* schliessen = Eintrag(datei, mnuDatei, 18, QStringLiteral("Projekt schließen"));
    schliessen->setVisible(false);
    befehl(schliessen, [anwendung] {
        if (clsKelmEdit* a = anwendung())
            a->Schliessen();
    });
    datei->addSeparator();
    befehl(Eintrag(datei, mnuDatei, 40, QStringLiteral("Neues Gleisbild")), [anwendung] {
        if (clsKelmEdit* a = anwendung()) {
            QString key;
            a->Gleisbilder()->Add(key, true);
        }
    });
    befehl(Eintrag(datei, mnuDatei, 42, QStringLiteral("Gleisbild hinzufügen")), [anwendung] {
        if (clsKelmEdit* a = anwendung())
            a->DateiZufuegen();
    });
    befehl(Eintrag(datei, mnuDatei, 44, QStringLiteral("Gleisbild speichern")), [anwendung] {
        if (clsKelmEdit* a = anwendung())
            a->DateiSpeichern(false);
    });
    befehl(Eintrag(datei, mnuDatei, 46, QStringLiteral("Gleisbild speichern unter")), [anwendung] {
        if (clsKelmEdit* a = anwendung())
            a->DateiSpeichern(true);
    });
    befehl(Eintrag(datei, mnuDatei, 48, QStringLiteral("Gleisbild enfernen")), [anwendung] {
        if (clsKelmEdit* a = anwendung())
            a->DateiEntfernen(false);
    });
    datei->addSeparator();
    befehl(Eintrag(datei, mnuDatei, 52, QStringLiteral("&Zusatzdatei laden")), [anwendung] {
        if (clsKelmEdit* a = anwendung())
            a->ZusatzLaden();
    });
    datei->addSeparator();
    befehl(Eintrag(datei, mnuDatei, 70, QStringLiteral("&Drucken")), [anwendung] {
        if (clsKelmEdit* a = anwendung())
            a->Drucken();
    });
    befehl(Eintrag(datei, mnuDatei, 72, QStringLiteral("&Drucker einrichten")),
           [] { clsDialoge::Dienst().DruckerEinrichten(); });
    datei->addSeparator();
    befehl(Eintrag(datei, mnuDatei, 100, QStringLiteral("Be&enden")), [] { modVantrel::ProgrammEnde(); });
    // Entries 44, 46 and 48 carry the name of the node selected in the tree, so their texts are
    // set afresh just before the menu appears.
    connect(datei, &QMenu::aboutToShow, this, &mdiKelm::DateiMenueAuffrischen);

    // --- Bearbeiten
    const QString mnuEdit = QStringLiteral("mnuEdit");
    QMenu* bearbeiten = kopf(20, QStringLiteral("&Bearbeiten"));
    QAction* undo = Eintrag(bearbeiten, mnuEdit, 10, QStringLiteral("Rückgänig: nicht möglich"));
    // Starts disabled and is switched by BearbeitenMenueAuffrischen, which also puts the name of
    // the step into the text. The same goes for the entry that restores.
    undo->setEnabled(false);
    befehl(undo, [anwendung] {
        if (clsKelmEdit* a = anwendung(); a && a->UndoFunktionen())
            a->UndoFunktionen()->Undo();
    });
    QAction* redo = Eintrag(bearbeiten, mnuEdit, 12, QStringLiteral("Wiederherstellen: nicht möglich "));
    redo->setEnabled(false);
    befehl(redo, [anwendung] {
        if (clsKelmEdit* a = anwendung(); a && a->UndoFunktionen())
            a->UndoFunktionen()->Redo();
    });
    bearbeiten->addSeparator();
    const auto ablage = [anwendung]() -> clsPastCopy* {
        clsKelmEdit* a = anwendung();
        return a ? a->PastCopy() : nullptr;
    };
    QAction* ausschneiden = Eintrag(bearbeiten, mnuEdit, 30, QStringLiteral("Ausschneiden"));
    ausschneiden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    // A disabled action ignores its shortcut too, so Ctrl+X does nothing until there is a marking.
    // This is why the states must be right even while the menu is closed.
    ausschneiden->setEnabled(false);
    befehl(ausschneiden, [ablage] {
        if (clsPastCopy* p = ablage())
            p->Ausschneiden();
    });
    QAction* kopieren = Eintrag(bearbeiten, mnuEdit, 32, QStringLiteral("Koperien"));
    kopieren->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    kopieren->setEnabled(false);
    befehl(kopieren, [ablage] {
        if (clsPastCopy* p = ablage())
            p->Kopieren(QString());
    });
    QAction* einfuegen = Eintrag(bearbeiten, mnuEdit, 34, QStringLiteral("Einfügen"));
    einfuegen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    einfuegen->setEnabled(false);
    befehl(einfuegen, [ablage] {
        if (clsPastCopy* p = ablage())
            p->Einfuegen(QString());
    });
    bearbeiten->addSeparator();
    QAction* alles = Eintrag(bearbeiten, mnuEdit, 38, QStringLiteral("Alles Markieren"));
    alles->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    befehl(alles, [this] { AllesMarkieren(); });
    QAction* loeschen = Eintrag(bearbeiten, mnuEdit, 40, QStringLiteral("Löschen"));
    loeschen->setShortcut(QKeySequence(Qt::Key_Delete));
    // While this is disabled, the Del key is not caught here and reaches the widget that has the
    // focus.
    loeschen->setEnabled(false);
    befehl(loeschen, [ablage] {
        if (clsPastCopy* p = ablage())
            p->Loeschen(0);
    });
    connect(bearbeiten, &QMenu::aboutToShow, this, &mdiKelm::BearbeitenMenueAuffrischen);

    // --- Modus
    const QString mnuModus = QStringLiteral("mnuModus");
    QMenu* modus = kopf(40, QStringLiteral("&Modus"));
    // The number is both the menu index and the value handed to setModus, so it cannot be changed
    // for the sake of order. The separator goes before 10, the first of the modes for running the
    // layout.
    const QList<QPair<int, QString>> modi = {{1, QStringLiteral("&Zeichnen")},
                                             {2, QStringLiteral("&Eigenschaften festlegen")},
                                             {3, QStringLiteral("&Fahrwege bearbeiten")},
                                             {4, QStringLiteral("Er&weiterte Zugboxeigenschaften")},
                                             {6, QStringLiteral("E&ntscheide bearbeiten")},
                                             {8, QStringLiteral("Erweitrerte &Bahnhofseigenschaften")},
                                             {10, QStringLiteral("&Direkt stellen (ohne Sicherung)")},
                                             {11, QStringLiteral("&Handbetrieb ")},
                                             {12, QStringLiteral("Halb &Automatisch")},
                                             {13, QStringLiteral("&Vollautomatisch")}};
    for (const auto& [index, text] : modi) {
        if (index == 10)
            modus->addSeparator();
        QAction* a = Eintrag(modus, mnuModus, index, text);
        a->setCheckable(true);
        // Both entries are built although hidden, so MenueHaken still finds them if one of these
        // modes is to be ticked or unticked.
        if (index == 3 || index == 6)
            a->setVisible(false);
        // triggered fires on a user's choice but not on setChecked, so the ticks set by MenueHaken
        // do not lead back into ModusGewaehlt. The number is copied by name because lambdas cannot
        // capture a structured binding before C++20.
        connect(a, &QAction::triggered, this, [this, index = index] { ModusGewaehlt(index); });
    }

    // --- Ansicht
    const QString mnuAnsicht = QStringLiteral("mnuAnsicht");
    QMenu* ansicht = kopf(80, QStringLiteral("&Ansicht"));
    befehl(Eintrag(ansicht, mnuAnsicht, 14, QStringLiteral("Zugt&ypen")), [anwendung] {
        if (clsKelmEdit* a = anwendung(); a && a->Zugverwaltung())
            a->Zugverwaltung()->ShowZugGatt();
    });
    befehl(Eintrag(ansicht, mnuAnsicht, 16, QStringLiteral("&Zugsteuerung")), [anwendung] {
        if (clsKelmEdit* a = anwendung(); a && a->Zugverwaltung() && a->Zugverwaltung()->Zugsteuerung())
            a->Zugverwaltung()->Zugsteuerung()->Zugeintragen(QString());
    });
    ansicht->addSeparator();
    befehl(Eintrag(ansicht, mnuAnsicht, 24, QStringLiteral("&Lokverwaltung")), [anwendung] {
        if (clsKelmEdit* a = anwendung(); a && a->Lokomotiven())
            a->Lokomotiven()->ShowLokVW();
    });
    befehl(Eintrag(ansicht, mnuAnsicht, 26, QStringLiteral("&Decoder verwalten")), [anwendung] {
        if (clsKelmEdit* a = anwendung(); a && a->Lokomotiven())
            a->Lokomotiven()->DecoderVerwaltung()->ShowVerwaltung();
    });
    ansicht->addSeparator();
    // The view toggles start ticked and follow their check mark.
    const auto anzeige = [&](int index, const QString& text, QWidget* teil) {
        QAction* a = Eintrag(ansicht, mnuAnsicht, index, text);
        a->setCheckable(true);
        a->setChecked(true);
        // Here toggled is used and not triggered, so a tick changed by the program through
        // MenueHaken shows or hides the part as well.
        connect(a, &QAction::toggled, teil, &QWidget::setVisible);
    };
    anzeige(36, QStringLiteral("&Projekttübersicht"), picViewer);
    anzeige(40, QStringLiteral("&Werkzeugleiste"), tobSteuerleiste);
    anzeige(42, QStringLiteral("&Statusleiste"), stbStatus);
    QMenu* symbole = ansicht->addMenu(QStringLiteral("S&ymbolgröße"));
    symbole->setObjectName(QStringLiteral("mnuAnsicht_46"));
    // A submenu has no entry made by Eintrag, so its own action is filed by hand and can be
    // reached by name and number like the others.
    m_menue.insert({mnuAnsicht, 46}, symbole->menuAction());
    const QString mnuSYmb = QStringLiteral("mnuSYmb");
    // The number is the cell size itself, which SymbolgroesseGewaehlt compares with Rastermass and
    // hands to setRastermass.
    for (const auto& [groesse, text] : QList<QPair<int, QString>>{
             {21, QStringLiteral("&Klein")}, {25, QStringLiteral("&Mittel")}, {29, QStringLiteral("&Groß")}}) {
        QAction* a = Eintrag(symbole, mnuSYmb, groesse, text);
        a->setCheckable(true);
        // 21 is ticked from the start; later ticks follow SymbolgroesseGewaehlt.
        a->setChecked(groesse == 21);
        if (groesse == 25) {
            a->setVisible(false);
            a->setEnabled(false);
        }
        connect(a, &QAction::triggered, this, [this, groesse = groesse] { SymbolgroesseGewaehlt(groesse); });
    }
    ansicht->addSeparator();
    // Windows of the managers: the check mark shows the manager's state
    // after each click.
    Umschalten(
        ansicht, 52, QStringLiteral("&Kontaktmonitor"), [this] { return Router() && Router()->VisibleKontaktMoitior(); },
        [this](bool an) {
            if (clsSenden* r = Router())
                r->setVisibleKontaktMoitior(an);
        });
    Umschalten(
        ansicht, 54, QStringLiteral("&Fahrw&ünsche"),
        [anwendung] {
            clsKelmEdit* a = anwendung();
            return a && a->Fahrwuensche() && a->Fahrwuensche()->VisibleFahrwuensche();
        },
        [anwendung](bool an) {
            if (clsKelmEdit* a = anwendung(); a && a->Fahrwuensche())
                a->Fahrwuensche()->setVisibleFahrwuensche(an);
        });
    Umschalten(
        ansicht, 58, QStringLiteral("Ke&yboard"),
        [this] { return Router() && Router()->Weichensteuerung() && Router()->Weichensteuerung()->KeyboardVisible(); },
        [this](bool an) {
            if (clsSenden* r = Router(); r && r->Weichensteuerung())
                r->Weichensteuerung()->setKeyboardVisible(an);
        });
    Umschalten(
        ansicht, 70, QStringLiteral("&Handeingabe"),
        [anwendung] {
            clsKelmEdit* a = anwendung();
            return a && a->Handeingabe() && a->Handeingabe()->Visible();
        },
        [anwendung](bool an) {
            if (clsKelmEdit* a = anwendung(); a && a->Handeingabe())
                a->Handeingabe()->setVisible(an);
        });
    // Unlike the entries made by Umschalten, this one passes its new tick straight on and does not
    // read the state back. As it listens to toggled, a tick set through MenueHaken calls
    // setSendeMontoring too.
    QAction* sendemonitor = Eintrag(ansicht, mnuAnsicht, 80, QStringLiteral("Sendem&onitor"));
    sendemonitor->setCheckable(true);
    connect(sendemonitor, &QAction::toggled, this, [this](bool an) {
        if (clsSenden* r = Router(); r && r->Weichensteuerung())
            r->Weichensteuerung()->setSendeMontoring(an);
    });

    // --- Extras
    const QString mnuExtra = QStringLiteral("mnuExtra");
    QMenu* extra = kopf(100, QStringLiteral("&Extras"));
    QAction* verbinden = Eintrag(extra, mnuExtra, 30, QStringLiteral("&Verbinden"));
    verbinden->setShortcut(QKeySequence(Qt::Key_F5));
    befehl(verbinden, [this] { VerbindenUmschalten(); });
    QAction* nothalt = Eintrag(extra, mnuExtra, 40, QStringLiteral("&Nothalt    (STOP)"));
    nothalt->setShortcut(QKeySequence(Qt::Key_F9));
    // Stop and go start disabled here just as on the toolbar. Menu and toolbar have separate
    // actions, so both must be switched: this one through MenueAktiv, the button through
    // SchaltflaecheAktiv.
    nothalt->setEnabled(false);
    befehl(nothalt, [this] { Nothalt(); });
    QAction* weiter = Eintrag(extra, mnuExtra, 42, QStringLiteral("&Weiter     (GO)"));
    weiter->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F9));
    weiter->setEnabled(false);
    befehl(weiter, [this] { Weiterfahren(); });
    extra->addSeparator();
    // The two entries differ in the argument alone: false sets everything to its basic position,
    // true the signals.
    befehl(Eintrag(extra, mnuExtra, 72, QStringLiteral("Alles in &Grundstellung")), [this] {
        if (clsSenden* r = Router(); r && r->Weichensteuerung())
            r->Weichensteuerung()->Grundstellung(false);
    });
    befehl(Eintrag(extra, mnuExtra, 74, QStringLiteral("&Signale in Grundstellung")), [this] {
        if (clsSenden* r = Router(); r && r->Weichensteuerung())
            r->Weichensteuerung()->Grundstellung(true);
    });
    extra->addSeparator();
    befehl(Eintrag(extra, mnuExtra, 120, QStringLiteral("&Einstellungen")), [anwendung] {
        if (clsKelmEdit* a = anwendung(); a && a->Settings())
            a->Settings()->ShowSettings();
    });

    // --- Fenster: arranging, then the open diagram windows.
    QMenu* fenster = kopf(180, QStringLiteral("&Fenster"));
    QMenu* anordnen = fenster->addMenu(QStringLiteral("&Anordnen"));
    anordnen->setObjectName(QStringLiteral("mnuFenster_Anordnen"));
    const QString mnuAnordnen = QStringLiteral("mnuAnordnen");
    // The numbers are the cases of Anordnen.
    for (const auto& [art, text] :
         QList<QPair<int, QString>>{{0, QStringLiteral("&Überlappend")},
                                    {1, QStringLiteral("&Untereinander")},
                                    {2, QStringLiteral("&Nebeneinander")},
                                    {3, QStringLiteral("&Symbole")}})
        befehl(Eintrag(anordnen, mnuAnordnen, art, text), [this, art = art] { Anordnen(art); });
    // The open windows are listed below this submenu each time the menu opens, so nothing has to
    // be updated when a window comes, goes or changes its title.
    connect(fenster, &QMenu::aboutToShow, this, &mdiKelm::FensterMenueAuffrischen);

    // --- ?
    const QString mnuInfo = QStringLiteral("mnuInfo");
    QMenu* hilfe = kopf(200, QStringLiteral("&?"));
    befehl(Eintrag(hilfe, mnuInfo, 10, QStringLiteral("&Inhalt")), [this] { Hilfe(0); });
    QAction* suchen = Eintrag(hilfe, mnuInfo, 20, QStringLiteral("&Suchen"));
    suchen->setVisible(false);
    befehl(suchen, [this] { Hilfe(0); });
    befehl(Eintrag(hilfe, mnuInfo, 30, QStringLiteral("&Einführung")), [this] { Hilfe(frmHilfe::Einfuehrung); });
    hilfe->addSeparator();
    befehl(Eintrag(hilfe, mnuInfo, 40, QStringLiteral("Informationen im &WEB")), [anwendung, this] {
        if (clsKelmEdit* a = anwendung(); a && a->Settings())
            AdresseOeffnen(a->Settings()->Webseite());
    });
    befehl(Eintrag(hilfe, mnuInfo, 44, QStringLiteral("&Mail an Progrmmautor")), [anwendung, this] {
        clsKelmEdit* a = anwendung();
        if (!a || !a->Settings())
            return;
        // The prefix is added when it is missing, whatever the case of its letters. An empty
        // address stays empty, so AdresseOeffnen reports it instead of opening a mail without a
        // receiver.
        QString adresse = a->Settings()->Mailadresse().trimmed();
        if (!adresse.isEmpty() && !adresse.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive))
            adresse.prepend(QStringLiteral("mailto:"));
        AdresseOeffnen(adresse);
    });
    hilfe->addSeparator();
    befehl(Eintrag(hilfe, mnuInfo, 100, QStringLiteral("&Über Ralvento")), [this] {
        frmAbout about(this);
        about.exec();
    });

    // --- Context menus of the project tree (no place in the menu bar).
    const auto kontext = [this](const QString& name) {
        auto* m = new QMenu(this);
        m->setObjectName(name);
        m_kontext.insert(name, m);
        return m;
    };
    const QString mnuPopup2 = QStringLiteral("mnuPopup2");
    QMenu* popup2 = kontext(mnuPopup2);
    befehl(Eintrag(popup2, mnuPopup2, 0, QStringLiteral("Zeigen")), [this] { ElementZeigen(false); });
    befehl(Eintrag(popup2, mnuPopup2, 4, QStringLiteral("Eigenschaften")), [this] { ElementZeigen(true); });
    popup2->addSeparator();
    // No command is connected: choosing the entry just closes the menu.
    Eintrag(popup2, mnuPopup2, 12, QStringLiteral("Abbrechen"));
    const QString mnuPopup4 = QStringLiteral("mnuPopup4");
    QMenu* popup4 = kontext(mnuPopup4);
    // Reads the current node when the entry is chosen. That is the node clicked, because
    // KnotenKlick makes it current before it opens the menu.
    const auto lokKnoten = [this]() -> QString {
        QTreeWidgetItem* k = tvwProjekt->currentItem();
        return k ? k->data(0, SchluesselRolle).toString() : QString();
    };
    befehl(Eintrag(popup4, mnuPopup4, 2, QStringLiteral("Fahrpult")), [anwendung, lokKnoten] {
        if (clsKelmEdit* a = anwendung(); a && a->Lokomotiven())
            a->Lokomotiven()->LokSteuern(lokKnoten());
    });
    befehl(Eintrag(popup4, mnuPopup4, 4, QStringLiteral("Eigenschaften")), [anwendung, lokKnoten] {
        if (clsKelmEdit* a = anwendung(); a && a->Lokomotiven())
            a->Lokomotiven()->EditLok(lokKnoten());
    });
    popup4->addSeparator();
    Eintrag(popup4, mnuPopup4, 12, QStringLiteral("Abbrechen"));
}

// Makes an entry of the view menu whose tick mirrors a state kept elsewhere: lesen asks for the
// state and setzen changes it.
QAction* mdiKelm::Umschalten(QMenu* menue, int index, const QString& text, const std::function<bool()>& lesen,
                            const std::function<void(bool)>& setzen)
{
    QAction* a = Eintrag(menue, QStringLiteral("mnuAnsicht"), index, text);
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [a, lesen, setzen] {
        // The click has already flipped the tick, so the state is taken from the manager, not from
        // the entry. A visible window gives true, setzen(false) hides it, and reading again gives
        // false. If the manager cannot follow, for instance without a router, the second reading
        // takes the tick off again.
        setzen(!lesen());
        a->setChecked(lesen());
    });
    return a;
}

// --- layout -----------------------------------------------------------------

void mdiKelm::ViewerAnordnen()
{
    // The tree gets three quarters of the height and the tasks one. Both values are cut to whole
    // pixels: a height of 601 gives 450 and 150, which leaves one pixel free at the bottom.
    const int w = picViewer->width();
    const double h = picViewer->height();
    const int oben = int(h / 4 * 3);
    picProjekt->setGeometry(0, 0, w, oben);
    picToDo->setGeometry(0, oben, w, int(h / 4));
}

void mdiKelm::ProjektAnordnen()
{
    const int w = picProjekt->width();
    lblProjekt->setGeometry(0, 0, w, LabelHoehe);
    tvwProjekt->setGeometry(0, LabelHoehe, w, qMax(0, picProjekt->height() - LabelHoehe));
}

void mdiKelm::ToDoAnordnen()
{
    const int w = picToDo->width();
    lblToDo->setGeometry(0, 0, picToDo->frameGeometry().width(), LabelHoehe);
    lvwToDo->setGeometry(0, LabelHoehe, w, qMax(0, picToDo->height() - LabelHoehe));
}

// Serves the widgets on which the constructor and StatusleisteAufbauen install it: resizes of the
// left panel, the double-click on the connection panel, clicks in the tree and mouse moves that
// empty the cell position. Returning true swallows an event, and the rest is passed to the base
// class.
bool mdiKelm::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::Resize) {
        if (objekt == picViewer)
            ViewerAnordnen();
        else if (objekt == picProjekt)
            ProjektAnordnen();
        else if (objekt == picToDo)
            ToDoAnordnen();
    } else if (ereignis->type() == QEvent::MouseButtonDblClick && objekt == m_panels.value(QStringLiteral("Online"))) {
        VerbindenUmschalten();
        return true;
    }
    // Mouse events of a tree reach its viewport and not the tree widget, so the viewport is what
    // is compared.
    if (objekt == tvwProjekt->viewport()) {
        switch (ereignis->type()) {
        case QEvent::MouseButtonPress: {
            // The button and the place of the press decide the node click.
            // A right press selects nothing by itself: the click does, and
            // not on the root.
            auto* maus = static_cast<QMouseEvent*>(ereignis);
            // Remembered for the release: a node click needs both halves with the same button on
            // the same node.
            m_baumKnopf = maus->button();
            m_baumPunkt = maus->position().toPoint();
            if (maus->button() == Qt::RightButton)
                return true;
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* maus = static_cast<QMouseEvent*>(ereignis);
            // A release of another button than the one pressed last is no click.
            if (maus->button() != m_baumKnopf)
                break;
            // The node under the press must also be the one under the release, so dragging off a
            // node before letting go cancels the click.
            QTreeWidgetItem* knoten = tvwProjekt->itemAt(m_baumPunkt);
            // KnotenKlick expects numbers for the buttons: 1 for left, 2 for right and 4 for any
            // other.
            const int knopf = m_baumKnopf == Qt::LeftButton ? 1 : m_baumKnopf == Qt::RightButton ? 2 : 4;
            const bool rechts = m_baumKnopf == Qt::RightButton;
            // Cleared before the click is carried out, because KnotenKlick can open windows and
            // further mouse events could arrive meanwhile. The kind of button is saved in rechts
            // beforehand for that reason.
            m_baumKnopf = Qt::NoButton;
            if (knoten && tvwProjekt->itemAt(maus->position().toPoint()) == knoten)
                KnotenKlick(knoten, knopf);
            // The tree did not get the right press, so it does not get the release either.
            if (rechts)
                return true;
            break;
        }
        // Qt sends the second press of a double-click as this event. It is stored like a press, so
        // the release after it counts as a further node click, following the KnotenDoppelklick
        // made here.
        case QEvent::MouseButtonDblClick: {
            auto* maus = static_cast<QMouseEvent*>(ereignis);
            m_baumKnopf = maus->button();
            m_baumPunkt = maus->position().toPoint();
            if (maus->button() == Qt::LeftButton)
                KnotenDoppelklick(m_baumPunkt);
            break;
        }
        case QEvent::MouseMove:
            Statustext(QStringLiteral("XYPos"), QString());
            break;
        default:
            break;
        }
        // Events of the tree end here, which is why the mouse move has its own case above and does
        // not reach the general one below.
        return QMainWindow::eventFilter(objekt, ereignis);
    }
    if (ereignis->type() == QEvent::MouseMove)
        Statustext(QStringLiteral("XYPos"), QString());
    return QMainWindow::eventFilter(objekt, ereignis);
}

// --- window -------------------------------------------------------------------

clsKelmEdit* mdiKelm::ParentClass() const
{
    return m_anwendung;
}

void mdiKelm::setParentClass(clsKelmEdit* anwendung)
{
    // Cut first, so that changes in the application held so far no longer reach the menus and the
    // task list. Passing null detaches the window without making new connections.
    for (const auto& v : std::as_const(m_aufgabenVerbindungen) + std::as_const(m_bearbeitenVerbindungen))
        disconnect(v);
    m_aufgabenVerbindungen.clear();
    m_bearbeitenVerbindungen.clear();
    m_anwendung = anwendung;
    // Reads m_anwendung, so it must come after the assignment. With null it removes the toolbox.
    ToolboxEinrichten();
    if (anwendung) {
        // The edit commands follow every change that decides them, so their
        // shortcuts never act on the states of an earlier menu opening.
        const auto auffrischen = [this] { BearbeitenMenueAuffrischen(); };
        m_bearbeitenVerbindungen << connect(anwendung, &clsKelmEdit::ModusGeaendert, this, auffrischen);
        if (anwendung->UndoFunktionen())
            m_bearbeitenVerbindungen << connect(anwendung->UndoFunktionen(), &clsUndoFunktionen::Geaendert, this,
                                                auffrischen);
        if (anwendung->PastCopy())
            m_bearbeitenVerbindungen << connect(anwendung->PastCopy(), &clsPastCopy::Geaendert, this, auffrischen);
    }
    if (anwendung && anwendung->Aufgaben()) {
        m_aufgabenVerbindungen << connect(anwendung->Aufgaben(), &clsAufgaben::ZeileHinzu, this,
                                          &mdiKelm::AufgabeHinzu);
        m_aufgabenVerbindungen << connect(anwendung->Aufgaben(), &clsAufgaben::ZeileEntfernen, this,
                                          &mdiKelm::AufgabeEntfernen);
    }
}

frmToolbox* mdiKelm::Toolbox() const
{
    return m_toolbox.data();
}

void mdiKelm::ToolboxEinrichten()
{
    // Null as soon as one link of the chain is missing, and then no toolbox is wanted.
    clsSymbolblaetter* blaetter =
        m_anwendung && m_anwendung->Symbol() ? m_anwendung->Symbol()->Blaetter() : nullptr;
    // The same sheets mean the same toolbox: it is kept, with whatever place and state it has,
    // rather than built again.
    if (m_toolbox && m_toolbox->Blaetter() == blaetter)
        return;
    // Deleting null does no harm, so the first call needs no test.
    delete m_toolbox.data();
    if (blaetter)
        m_toolbox = new frmToolbox(blaetter, this);
}

void mdiKelm::Zeigen()
{
    show();
}

void mdiKelm::Entladen()
{
    // Set before close(), because closeEvent would otherwise call ProgrammEnde, and the exit
    // routine would start again from within itself. A close by the user takes the other way:
    // closeEvent calls ProgrammEnde, which unloads the window through this method.
    m_entladen = true;
    m_takt.setLaeuft(false);
    close();
}

void mdiKelm::Fokus()
{
    activateWindow();
    setFocus();
}

void mdiKelm::closeEvent(QCloseEvent* ereignis)
{
    // Closing the window is the way out of the program: the exit routine
    // unloads the window itself.
    if (!m_entladen)
        modVantrel::ProgrammEnde();
    ereignis->accept();
}

void mdiKelm::ZentralTimer(bool laufen)
{
    m_takt.setLaeuft(laufen);
}

clsGleisbild* mdiKelm::AktivesGleisbild() const
{
    // The current child window stays current while a tool window has the
    // focus.
    auto* fenster = qobject_cast<frmGleisbild*>(m_mdi->currentSubWindow());
    // Throttles are child windows of the same area, so the current one need not be a diagram. The
    // cast then gives null, as it does with no window open, and callers must expect null.
    return fenster ? fenster->ParentClass() : nullptr;
}

// --- status bar, toolbar, menus ---------------------------------------------------

void mdiKelm::Statustext(const QString& panel, const QString& text)
{
    QLabel* l = m_panels.value(panel);
    if (!l)
        return;
    // Panels made by PanelLabel take this way; setText is the fallback for a plain label.
    if (auto* feld = qobject_cast<clsStatusfeld*>(l))
        feld->Anzeigen(text);
    else
        l->setText(text);
    // Replaces the 70 pixels given at the start. A text 80 pixels wide with a frame of 1 gives 80
    // + 2 + 12 = 94, so the panel grows and shrinks with the name of the mode.
    if (panel == QStringLiteral("Modus")) {
        // From the first mode change on the panel fits its text.
        l->setFixedWidth(l->fontMetrics().horizontalAdvance(text) + 2 * l->frameWidth() + 12);
    }
}

QString mdiKelm::Panelinhalt(const QString& panel) const
{
    const QLabel* l = m_panels.value(panel);
    return l ? l->text() : QString();
}

void mdiKelm::PanelBild(const QString& panel, const QString& bild, const QString& tooltip)
{
    QLabel* l = m_panels.value(panel);
    if (!l)
        return;
    l->setPixmap(clsBilder::Werkzeugbild(bild));
    // A pixmap does not tell which picture it came from, so the name is kept beside it as a
    // property.
    l->setProperty("bild", bild);
    // A null string means that the tooltip stays as it is; an empty one that is not null clears
    // it.
    if (!tooltip.isNull())
        l->setToolTip(tooltip);
}

void mdiKelm::PanelTooltip(const QString& panel, const QString& tooltip)
{
    if (QLabel* l = m_panels.value(panel))
        l->setToolTip(tooltip);
}

// The key is one from the table in LeisteAufbauen, drop-down entries included. An unknown key does
// nothing, here and in SchaltflaecheAktiv.
void mdiKelm::SchaltflaecheSichtbar(const QString& key, bool sichtbar)
{
    if (QAction* a = m_schaltflaechen.value(key))
        a->setVisible(sichtbar);
}

void mdiKelm::SchaltflaecheAktiv(const QString& key, bool aktiv)
{
    if (QAction* a = m_schaltflaechen.value(key))
        a->setEnabled(aktiv);
}

void mdiKelm::MenueHaken(const QString& menue, int index, bool haken)
{
    if (QAction* a = Menueeintrag(menue, index)) {
        // A tick needs a checkable entry, so an ordinary one is turned into such an entry on first
        // use.
        a->setCheckable(true);
        a->setChecked(haken);
    }
}

void mdiKelm::MenueText(const QString& menue, int index, const QString& text)
{
    if (QAction* a = Menueeintrag(menue, index))
        a->setText(text);
}

void mdiKelm::MenueAktiv(const QString& menue, int index, bool aktiv)
{
    if (QAction* a = Menueeintrag(menue, index))
        a->setEnabled(aktiv);
}

// Moves the tick before it sets the mode. Going from 1 to 10 unticks 1, ticks 10 and calls
// setModus(10). Choosing 1 again while it is active works too: the click has taken the tick off,
// and the second MenueHaken puts it back.
void mdiKelm::ModusGewaehlt(int modus)
{
    if (!m_anwendung)
        return;
    const QString mnuModus = QStringLiteral("mnuModus");
    // Must be asked before setModus, while the application still knows the mode being left. 0 and
    // below have no entry to untick.
    if (m_anwendung->Modus() > 0)
        MenueHaken(mnuModus, m_anwendung->Modus(), false);
    MenueHaken(mnuModus, modus, true);
    m_anwendung->setModus(qint16(modus));
}

// --- task list ----------------------------------------------------------------------

QTreeWidgetItem* mdiKelm::Aufgabe(const QString& key) const
{
    // Searches the rows one after another and compares keys, not texts, since two tasks may read
    // alike. Null when there is no such row.
    for (int i = 0; i < lvwToDo->topLevelItemCount(); ++i) {
        QTreeWidgetItem* zeile = lvwToDo->topLevelItem(i);
        if (zeile->data(0, SchluesselRolle).toString() == key)
            return zeile;
    }
    return nullptr;
}

void mdiKelm::AufgabeHinzu(const QString& key, const QString& text)
{
    // From here to the end itemChanged is ignored, so a new row does not report itself as a task
    // the user has just unticked.
    m_aufgabenFuellen = true;
    auto* zeile = new QTreeWidgetItem(QStringList{text});
    zeile->setData(0, SchluesselRolle, key);
    zeile->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    zeile->setCheckState(0, Qt::Unchecked);
    lvwToDo->addTopLevelItem(zeile);
    m_aufgabenFuellen = false;
}

void mdiKelm::AufgabeEntfernen(const QString& key)
{
    // Deleting an item also takes it out of the list. For an unknown key Aufgabe gives null, and
    // nothing happens.
    delete Aufgabe(key);
}

// --- project tree ---------------------------------------------------------------------

bool mdiKelm::KnotenVorhanden(const QString& key) const
{
    // A key stands either for an item or for a waiting record, so both places must be asked before
    // it counts as free.
    return m_knoten.contains(key) || m_wartend.Vorhanden(key);
}

QIcon mdiKelm::Projektbild(const QString& bild)
{
    // Each picture is loaded once per name and then shared by the nodes that use it, which matters
    // in a tree with many elements.
    auto it = m_projektbilder.constFind(bild);
    if (it == m_projektbilder.constEnd())
        it = m_projektbilder.insert(bild, QIcon(clsBilder::Projektbild(bild)));
    return it.value();
}

// Gives a loose item: it is neither in the tree nor in m_knoten yet. The caller has to do both, or
// the node cannot be found by its key.
QTreeWidgetItem* mdiKelm::NeuerKnoten(const QString& key, const QString& text, const QString& bild)
{
    auto* knoten = new QTreeWidgetItem(QStringList{text});
    knoten->setData(0, SchluesselRolle, key);
    knoten->setData(0, BildRolle, bild);
    knoten->setIcon(0, Projektbild(bild));
    return knoten;
}

void mdiKelm::KnotenHinzu(const QString& elternKey, const QString& key, const QString& text, const QString& bild)
{
    // A key already in use is ignored: the first node stays with its own text and picture.
    if (key.isEmpty() || KnotenVorhanden(key))
        return;
    QTreeWidgetItem* eltern = nullptr;
    if (!elternKey.isEmpty()) {
        eltern = m_knoten.value(elternKey);
        if (!eltern && !m_wartend.Vorhanden(elternKey))
            return;
        // Under a parent that has not been opened the node waits until it
        // is: nobody sees it before.
        if (!eltern || m_wartend.HatKinder(elternKey) || (eltern->childCount() == 0 && !eltern->isExpanded())) {
            // Three cases lead here: the parent is itself waiting, it has other children waiting,
            // or it is a closed item without children. The second keeps brothers and sisters
            // together, so a parent never has some children as items and others as records through
            // this method. Under the new root, "Gleisbild" waits by the third case and "Zusätze"
            // after it by the second.
            clsWartendeKnoten::Knoten neu;
            neu.eltern = elternKey;
            neu.text = text;
            neu.bild = bild;
            // The parent item has no real children yet. ShowIndicator gives it the mark for
            // opening all the same; without it the user could not open the node, and the children
            // would stay hidden.
            m_wartend.Hinzu(key, neu);
            if (eltern)
                eltern->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            return;
        }
    }
    QTreeWidgetItem* knoten = NeuerKnoten(key, text, bild);
    if (eltern) {
        int vor = eltern->childCount();
        if (eltern->data(0, SortiertRolle).toBool()) {
            // In order: after every child whose text does not come after.
            int unten = 0;
            // Halves the range until the place is found; equal texts count as not coming after.
            // With A, C, C, E and a new C the middle is 2, then 3, and the range closes at 3: the
            // node goes behind the second C.
            while (unten < vor) {
                const int mitte = (unten + vor) / 2;
                if (clsWartendeKnoten::Vor(text, eltern->child(mitte)->text(0)))
                    vor = mitte;
                else
                    unten = mitte + 1;
            }
        }
        eltern->insertChild(vor, knoten);
    } else {
        tvwProjekt->addTopLevelItem(knoten);
    }
    m_knoten.insert(key, knoten);
}

// Turns the records waiting under one node into tree items. It goes one level deep, except below
// children recorded as open, and does nothing when none are waiting, so it can be called before
// any access to the children.
void mdiKelm::KinderMachen(QTreeWidgetItem* knoten)
{
    if (!knoten)
        return;
    const QString key = knoten->data(0, SchluesselRolle).toString();
    if (!m_wartend.HatKinder(key))
        return;
    const bool sortiert = knoten->data(0, SortiertRolle).toBool();
    const QList<QPair<QString, clsWartendeKnoten::Knoten>> kinder = m_wartend.Nehmen(key);
    // Whether a child is to be open is kept beside it, because an item can be expanded only once
    // it is in a tree.
    QList<QPair<QTreeWidgetItem*, bool>> gemacht; // item, expanded
    gemacht.reserve(kinder.size());
    for (const auto& [kindKey, kind] : kinder) {
        QTreeWidgetItem* neu = NeuerKnoten(kindKey, kind.text, kind.bild);
        // The font is touched only if KnotenFett was called while the node waited; the others keep
        // following the font of the tree.
        if (kind.fettGesetzt) {
            QFont schrift = neu->font(0);
            schrift.setBold(kind.fett);
            neu->setFont(0, schrift);
        }
        if (kind.sortiert)
            neu->setData(0, SortiertRolle, true);
        // Grandchildren stay records. The mark tells the user that there is something to open.
        if (m_wartend.HatKinder(kindKey))
            neu->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        m_knoten.insert(kindKey, neu);
        gemacht.append({neu, kind.offen});
    }
    if (sortiert) {
        // The stable sort leaves children with equal texts in the order they were added, which
        // agrees with the search in KnotenHinzu that puts an equal text last.
        std::stable_sort(gemacht.begin(), gemacht.end(), [](const auto& a, const auto& b) {
            return clsWartendeKnoten::Vor(a.first->text(0), b.first->text(0));
        });
    }
    QList<QTreeWidgetItem*> items;
    items.reserve(gemacht.size());
    for (const auto& g : std::as_const(gemacht))
        items << g.first;
    // Real children now decide about the mark, so it disappears by itself if they are all removed
    // later.
    knoten->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    knoten->addChildren(items);
    // Done after the items are in the tree. The grandchildren are made before the child is opened,
    // so it already has something to show.
    for (const auto& [neu, offen] : std::as_const(gemacht)) {
        if (offen) {
            KinderMachen(neu);
            neu->setExpanded(true);
        }
    }
}

// Gives the item for a key and makes it first if it is still waiting. With A an item, B waiting
// under A and C under B, Machen(C) calls Machen(B), which makes the children of A; then those of B
// are made, C among them. Brothers and sisters are made along the way. Null for an unknown key.
QTreeWidgetItem* mdiKelm::Machen(const QString& key)
{
    if (QTreeWidgetItem* knoten = m_knoten.value(key))
        return knoten;
    const clsWartendeKnoten::Knoten* wartend = m_wartend.Item(key);
    if (!wartend)
        return nullptr;
    // Copied, because wartend points to a record inside m_wartend that need not outlast the making
    // of the children.
    const QString elternKey = wartend->eltern;
    KinderMachen(Machen(elternKey));
    return m_knoten.value(key);
}

// More than a lookup: asking for a waiting node turns it, its siblings and the nodes above it into
// items. To read a text or parent without that, use Knotentext or Elternknoten.
QTreeWidgetItem* mdiKelm::Knoten(const QString& key)
{
    return Machen(key);
}

// Changes the item if there is one, otherwise the record from which KinderMachen later builds it.
// Unknown keys are ignored. KnotenFett and KnotenOffen follow the same pattern.
void mdiKelm::KnotenBild(const QString& key, const QString& bild)
{
    if (QTreeWidgetItem* knoten = m_knoten.value(key)) {
        knoten->setData(0, BildRolle, bild);
        knoten->setIcon(0, Projektbild(bild));
    } else if (clsWartendeKnoten::Knoten* wartend = m_wartend.Item(key)) {
        wartend->bild = bild;
    }
}

void mdiKelm::KnotenFett(const QString& key, bool fett)
{
    if (QTreeWidgetItem* knoten = m_knoten.value(key)) {
        QFont schrift = knoten->font(0);
        schrift.setBold(fett);
        knoten->setFont(0, schrift);
    } else if (clsWartendeKnoten::Knoten* wartend = m_wartend.Item(key)) {
        // Marks that the font was set at all, so that even an explicit "not bold" is carried over
        // to the item.
        wartend->fettGesetzt = true;
        wartend->fett = fett;
    }
}

void mdiKelm::KnotenOffen(const QString& key, bool offen)
{
    if (QTreeWidgetItem* knoten = m_knoten.value(key)) {
        // The children must exist before the node is opened. Closing needs none, so they go on
        // waiting.
        if (offen)
            KinderMachen(knoten);
        knoten->setExpanded(offen);
    } else if (clsWartendeKnoten::Knoten* wartend = m_wartend.Item(key)) {
        // Only noted: KinderMachen opens the node once its parent has been opened.
        wartend->offen = offen;
    }
}

void mdiKelm::KnotenSortiert(const QString& key, bool sortiert)
{
    QTreeWidgetItem* knoten = m_knoten.value(key);
    if (!knoten) {
        clsWartendeKnoten::Knoten* wartend = m_wartend.Item(key);
        if (!wartend)
            return;
        // Children waiting in order keep that order when it ends.
        if (sortiert || !wartend->sortiert || !m_wartend.HatKinder(key)) {
            // The wish can simply be recorded when order is switched on, when it was off anyway or
            // when no children wait.
            wartend->sortiert = sortiert;
            return;
        }
        // What remains is switching off the order for a node with waiting children. It becomes an
        // item, so that the lines below can make the children in their sorted order.
        knoten = Machen(key);
    }
    // Must come before the flag is cleared: KinderMachen reads it to decide whether to sort, and
    // would otherwise add the children in the order they arrived.
    if (!sortiert && knoten->data(0, SortiertRolle).toBool())
        KinderMachen(knoten);
    knoten->setData(0, SortiertRolle, sortiert);
    // Sorts the children already there, once. Later ones are put in place by KnotenHinzu, and
    // waiting ones are sorted when they are made.
    if (sortiert && knoten->childCount() > 0)
        knoten->sortChildren(0, Qt::AscendingOrder);
}

void mdiKelm::KnotenText(const QString& key, const QString& text)
{
    QTreeWidgetItem* knoten = m_knoten.value(key);
    if (!knoten) {
        clsWartendeKnoten::Knoten* wartend = m_wartend.Item(key);
        if (!wartend)
            return;
        // The parent of a waiting node may be an item or a record itself, and its sort flag is
        // kept in a different place in each case.
        const QTreeWidgetItem* eltern = m_knoten.value(wartend->eltern);
        const clsWartendeKnoten::Knoten* wartendeEltern = m_wartend.Item(wartend->eltern);
        const bool sortiert = eltern ? eltern->data(0, SortiertRolle).toBool()
                                     : wartendeEltern && wartendeEltern->sortiert;
        // Without order the text does not affect the place, so changing the record is enough and
        // the node can go on waiting.
        if (!sortiert) {
            wartend->text = text;
            return;
        }
        // Among its sorted siblings the node moves as the tree moves it.
        knoten = Machen(key);
    }
    knoten->setText(0, text);
    QTreeWidgetItem* eltern = knoten->parent();
    // The new text may belong somewhere else, so the siblings are sorted again.
    if (eltern && eltern->data(0, SortiertRolle).toBool())
        eltern->sortChildren(0, Qt::AscendingOrder);
}

void mdiKelm::KnotenVergessen(QTreeWidgetItem* knoten)
{
    // Takes the whole branch out of the two registers, from the leaves up, without deleting an
    // item. It has to run before the branch is deleted: an item deletes its children with it, and
    // m_knoten would keep pointers to them.
    for (int i = 0; i < knoten->childCount(); ++i)
        KnotenVergessen(knoten->child(i));
    const QString key = knoten->data(0, SchluesselRolle).toString();
    m_wartend.KinderEntfernen(key);
    m_knoten.remove(key);
}

void mdiKelm::KnotenEntfernen(const QString& key)
{
    QTreeWidgetItem* knoten = m_knoten.value(key);
    if (!knoten) {
        const clsWartendeKnoten::Knoten* wartend = m_wartend.Item(key);
        if (!wartend)
            return;
        // Copied before Entfernen drops the record it comes from.
        const QString elternKey = wartend->eltern;
        m_wartend.Entfernen(key);
        QTreeWidgetItem* eltern = m_knoten.value(elternKey);
        // When the last waiting child has gone, the parent must lose the mark for opening, as
        // there is nothing left below it. A parent that is itself waiting has no item and needs
        // nothing.
        if (eltern && !m_wartend.HatKinder(elternKey))
            eltern->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
        return;
    }
    // The keys go first and the items after, so no key is left pointing to a deleted item. From
    // then on the key can be used again.
    KnotenVergessen(knoten);
    delete knoten;
}

// A waiting node is made first, since the tree can select only a real item.
void mdiKelm::KnotenWaehlen(const QString& key)
{
    if (QTreeWidgetItem* knoten = Machen(key))
        tvwProjekt->setCurrentItem(knoten);
}

// --- commands ---------------------------------------------------------------------------

void mdiKelm::SymbolgroesseGewaehlt(int groesse)
{
    const QString mnuSYmb = QStringLiteral("mnuSYmb");
    // The click has already flipped the tick of the size in use, so it is set again. Without an
    // application the second argument is false, and the tick comes off.
    if (!m_anwendung || groesse == m_anwendung->Rastermass()) {
        // The size in use keeps its tick.
        MenueHaken(mnuSYmb, groesse, m_anwendung && groesse == m_anwendung->Rastermass());
        return;
    }
    // Comes before setRastermass, because afterwards Rastermass gives the new size and the old
    // tick would stay. From 21 to 29: untick 21, set 29, tick 29.
    MenueHaken(mnuSYmb, m_anwendung->Rastermass(), false);
    m_anwendung->setRastermass(qint16(groesse));
    MenueHaken(mnuSYmb, groesse, true);
}

void mdiKelm::DateiMenueAuffrischen()
{
    QTreeWidgetItem* knoten = tvwProjekt->currentItem();
    // With nothing selected, or the root, the three entries keep the text and state they had.
    if (!knoten || !knoten->parent())
        return;
    const QString mnuDatei = QStringLiteral("mnuDatei");
    // The kind of node is told by the visible text of its parent, so these two headings must not
    // be renamed without changing this test and the one in KnotenKlick.
    const QString kategorie = knoten->parent()->text(0);
    const bool datei = kategorie == QStringLiteral("Zusätze") || kategorie == QStringLiteral("Gleisbilder");
    // A node "Nord" under "Gleisbilder" gives "Nord speichern"; a node elsewhere gives "Gleisbild
    // speichern", greyed.
    const QString name = datei ? knoten->text(0) : QStringLiteral("Gleisbild");
    MenueText(mnuDatei, 44, name + QStringLiteral(" speichern"));
    MenueText(mnuDatei, 46, name + QStringLiteral(" speichern unter"));
    MenueText(mnuDatei, 48, name + QStringLiteral(" entfernen"));
    for (int index : {44, 46, 48})
        MenueAktiv(mnuDatei, index, datei);
}

// Runs when the menu opens and after each change signalled through the connections of
// setParentClass, because the shortcuts depend on these states while the menu is closed.
void mdiKelm::BearbeitenMenueAuffrischen()
{
    if (!m_anwendung)
        return;
    const QString mnuEdit = QStringLiteral("mnuEdit");
    if (clsUndoFunktionen* undo = m_anwendung->UndoFunktionen()) {
        // Item(1) is the step that the menu names; null means that there is none, and the pointer
        // then serves as the false that greys the entry.
        const clsUndoStep* oben = undo->UndoSteps()->Item(1);
        MenueText(mnuEdit, 10,
                  oben ? QStringLiteral("Rückgänig: ") + oben->Eigenschaft() : QStringLiteral("Rückgänig: nicht möglich"));
        MenueAktiv(mnuEdit, 10, oben);
        const clsUndoStep* wieder = undo->RedoSteps()->Item(1);
        MenueText(mnuEdit, 12,
                  wieder ? QStringLiteral("Wiederholen: ") + wieder->Eigenschaft()
                         : QStringLiteral("Wiederholen: nicht möglich"));
        MenueAktiv(mnuEdit, 12, wieder);
    }
    // The same condition as in AllesMarkieren; the two have to be kept alike.
    MenueAktiv(mnuEdit, 38, m_anwendung->Modus() == 1 && m_anwendung->PaintMode() == 2);
    const clsPastCopy* ablage = m_anwendung->PastCopy();
    const bool markiert = ablage && ablage->MarkierungVorhanden();
    for (int index : {30, 32, 40})
        MenueAktiv(mnuEdit, index, markiert);
    // Pasting needs a marking as well as data. markiert is true only with a clipboard present, so
    // ablage is not null where it is used here.
    MenueAktiv(mnuEdit, 34, markiert && ablage->HabeDaten());
}

void mdiKelm::AllesMarkieren()
{
    auto* fenster = qobject_cast<frmGleisbild*>(m_mdi->activeSubWindow());
    clsGleisbild* gb = fenster ? fenster->ParentClass() : nullptr;
    clsPastCopy* ablage = m_anwendung ? m_anwendung->PastCopy() : nullptr;
    // Only the mark tool of the draw mode marks.
    if (!gb || !ablage || m_anwendung->Modus() != 1 || m_anwendung->PaintMode() != 2)
        return;
    // The old marking is taken away before the new one is set.
    if (ablage->MarkierungVorhanden())
        ablage->Markieren(false, 0, 0, 0, 0, nullptr);
    // Up to the largest cell in use: the recorded extent grows only when
    // the diagram is read or shown, not while the user draws.
    const QPoint groesste = gb->GroessteZelle();
    // The marking runs from cell 0,0 to the largest one: with 30,12 it covers columns 0 to 30 and
    // rows 0 to 12.
    ablage->Markieren(true, 0, 0, qint16(groesste.x()), qint16(groesste.y()), gb);
}

void mdiKelm::FensterMenueAuffrischen()
{
    QMenu* menue = m_koepfe.value(180);
    // removeAction takes an entry out of the menu but does not delete it, so that is done
    // separately and deferred to the event loop. The submenu for arranging is not in
    // m_fensterListe and stays.
    for (QAction* a : std::as_const(m_fensterListe)) {
        menue->removeAction(a);
        a->deleteLater();
    }
    m_fensterListe.clear();
    const QList<QMdiSubWindow*> fenster = m_mdi->subWindowList();
    if (fenster.isEmpty())
        return;
    // The separator is listed too, so it goes with the window entries next time and they do not
    // pile up.
    m_fensterListe << menue->addSeparator();
    int nummer = 0;
    for (QMdiSubWindow* f : fenster) {
        ++nummer;
        // The number in front serves as the access key: the first window appears as "1" with its
        // title, and the key 1 chooses it.
        QAction* a = menue->addAction(QStringLiteral("&%1 %2").arg(nummer).arg(f->windowTitle()));
        a->setCheckable(true);
        a->setChecked(f == m_mdi->activeSubWindow());
        // A window can be closed between the building of the menu and the click; the QPointer is
        // then null and nothing happens.
        connect(a, &QAction::triggered, this, [this, f = QPointer<QMdiSubWindow>(f)] {
            if (f)
                m_mdi->setActiveSubWindow(f);
        });
        m_fensterListe << a;
    }
}

void mdiKelm::Anordnen(int art)
{
    switch (art) {
    case 0:
        m_mdi->cascadeSubWindows();
        return;
    case 1:
    case 2: {
        // One below the other or side by side, each window a strip of the area.
        QList<QMdiSubWindow*> offen;
        // Hidden and minimised windows get no strip, so no gap is left for them.
        for (QMdiSubWindow* f : m_mdi->subWindowList())
            if (f->isVisible() && !f->isMinimized())
                offen << f;
        if (offen.isEmpty())
            return;
        const QRect flaeche = m_mdi->viewport()->rect();
        const int n = int(offen.size());
        for (int i = 0; i < n; ++i) {
            QMdiSubWindow* f = offen.at(i);
            // A maximised window is brought back to normal first, so that the geometry given next
            // applies to it.
            if (f->isMaximized())
                f->showNormal();
            if (art == 1) {
                // Whole pixels only: three windows in a height of 500 get 166 each, at 0, 166 and
                // 332, and 2 pixels stay free at the bottom. Side by side the same goes for the
                // width.
                const int h = flaeche.height() / n;
                f->setGeometry(0, i * h, flaeche.width(), h);
            } else {
                const int b = flaeche.width() / n;
                f->setGeometry(i * b, 0, b, flaeche.height());
            }
        }
        return;
    }
    case 3: {
        // The minimised windows in a row along the bottom edge.
        int x = 0;
        for (QMdiSubWindow* f : m_mdi->subWindowList()) {
            if (!f->isMinimized())
                continue;
            // Each window starts where the one before it ended, so they do not overlap even if
            // their widths differ.
            f->move(x, m_mdi->viewport()->height() - f->height());
            x += f->width();
        }
        return;
    }
    default:
        return;
    }
}

void mdiKelm::Hilfe(int kontext)
{
    // Made on first use and then used again, so the window keeps its size and place. The menu
    // entries and F1 in the property window share it.
    if (!m_hilfe)
        m_hilfe = new frmHilfe(this);
    m_hilfe->Zeigen(kontext);
}

void mdiKelm::AdresseOeffnen(const QString& adresse)
{
    const QUrl ziel = QUrl::fromUserInput(adresse);
    // The tests run from left to right, so the system is asked to open the address only if it is
    // neither blank nor invalid. The message covers all three ways of failing.
    if (adresse.trimmed().isEmpty() || !ziel.isValid() || !QDesktopServices::openUrl(ziel))
        clsDialoge::Dienst().Meldung(QStringLiteral("Die Adresse \"%1\" kann nicht geöffnet werden.").arg(adresse),
                                     clsDialoge::NurOk, clsDialoge::Information);
}

// --- project tree: reading, mouse, context menus ---------------------------------------------

QString mdiKelm::GewaehlterKnoten() const
{
    QTreeWidgetItem* knoten = tvwProjekt->currentItem();
    return knoten ? knoten->data(0, SchluesselRolle).toString() : QString();
}

QString mdiKelm::Elternknoten(const QString& key) const
{
    // Reads the record or the item without making one. The result is empty for the root and for an
    // unknown key alike; KnotenVorhanden tells the two apart. Knotentext works the same way.
    if (const clsWartendeKnoten::Knoten* wartend = m_wartend.Item(key))
        return wartend->eltern;
    QTreeWidgetItem* knoten = m_knoten.value(key);
    return knoten && knoten->parent() ? knoten->parent()->data(0, SchluesselRolle).toString() : QString();
}

QString mdiKelm::Knotentext(const QString& key) const
{
    if (const clsWartendeKnoten::Knoten* wartend = m_wartend.Item(key))
        return wartend->text;
    QTreeWidgetItem* knoten = m_knoten.value(key);
    return knoten ? knoten->text(0) : QString();
}

QStringList mdiKelm::Kinder(const QString& key) const
{
    QStringList keys;
    // The empty key stands for the tree itself and gives the top-level nodes.
    if (key.isEmpty()) {
        for (int i = 0; i < tvwProjekt->topLevelItemCount(); ++i)
            keys << tvwProjekt->topLevelItem(i)->data(0, SchluesselRolle).toString();
    } else if (const clsWartendeKnoten::Knoten* wartend = m_wartend.Item(key)) {
        keys = m_wartend.Kinder(key, wartend->sortiert);
    } else if (QTreeWidgetItem* knoten = m_knoten.value(key)) {
        // Children that still wait are listed from their records, in the order they would have in
        // the tree, so that a mere question does not build items.
        if (m_wartend.HatKinder(key))
            return m_wartend.Kinder(key, knoten->data(0, SortiertRolle).toBool());
        for (int i = 0; i < knoten->childCount(); ++i)
            keys << knoten->child(i)->data(0, SchluesselRolle).toString();
    }
    return keys;
}

bool mdiKelm::ElementknotenTeilen(const QString& knotenKey, bool weichenzweig, QString& gleisbildKey,
                                  QString& elementKey)
{
    // The key is the diagram's key followed by 7 characters for the element, and one more in the
    // turnout branch. "GB1E000042" gives "GB1" and "E000042"; as a turnout node "GB1E0000421"
    // gives the same two, and the last character is dropped.
    const int rest = weichenzweig ? 8 : 7;
    // A key that is too short leaves both results untouched, so they may be used only after true.
    if (knotenKey.size() < rest)
        return false;
    gleisbildKey = knotenKey.left(knotenKey.size() - rest);
    elementKey = knotenKey.mid(gleisbildKey.size(), 7);
    return true;
}

namespace {
// The branch of an element or locomotive node, by its grandparent's key.
QString Zweig(QTreeWidgetItem* knoten)
{
    // Nodes less than two levels below the top have no grandparent and belong to no branch.
    QTreeWidgetItem* gross = knoten && knoten->parent() ? knoten->parent()->parent() : nullptr;
    if (!gross)
        return QString();
    const QString key = gross->data(0, SchluesselRolle).toString();
    // The tests follow one another without else, so if a key held two of these words, the later
    // test would win. They look for part of the key, which may contain more than the word.
    QString zweig;
    if (key.contains(QStringLiteral("Weichen")))
        zweig = QStringLiteral("Weichen");
    if (key.contains(QStringLiteral("Rückmelder")))
        zweig = QStringLiteral("Rückmelder");
    if (key.contains(QStringLiteral("Loks")))
        zweig = QStringLiteral("Loks");
    return zweig;
}
}

void mdiKelm::KnotenKlick(QTreeWidgetItem* knoten, int knopf)
{
    // The root has no parent and reacts to no button.
    if (!knoten || !knoten->parent())
        return;
    // Needed for the right button above all: eventFilter withholds its press from the tree, so the
    // node would not be selected otherwise, and the commands of the context menus act on the
    // current node.
    tvwProjekt->setCurrentItem(knoten);
    const QString key = knoten->data(0, SchluesselRolle).toString();
    const QString kategorie = knoten->parent()->text(0);
    if (knopf == 1) {
        if (!m_anwendung)
            return;
        // What a left click opens depends on the heading above the node: a diagram by its key, or
        // the locomotive or train window by two fixed keys.
        if (kategorie == QStringLiteral("Gleisbilder")) {
            if (clsGleisbild* gb = m_anwendung->Gleisbilder()->Item(key))
                gb->Anzeigen();
        } else if (kategorie == QStringLiteral("Zusätze")) {
            if (key == QStringLiteral("Lokverwaltung") && m_anwendung->Lokomotiven())
                m_anwendung->Lokomotiven()->ShowLokVW();
            else if (key == QStringLiteral("Zugverwaltung") && m_anwendung->Zugverwaltung()
                     && m_anwendung->Zugverwaltung()->Zugsteuerung())
                m_anwendung->Zugverwaltung()->Zugsteuerung()->Zugeintragen(QString());
        }
    } else if (knopf == 2) {
        const QString zweig = Zweig(knoten);
        // The menu opens where the button was pressed, not where it was released.
        const QPoint wo = tvwProjekt->viewport()->mapToGlobal(m_baumPunkt);
        if (zweig == QStringLiteral("Weichen") || zweig == QStringLiteral("Rückmelder")) {
            // Properties can be opened from here in mode 2 alone. Set at each opening, since the
            // mode may have changed.
            Menueeintrag(QStringLiteral("mnuPopup2"), 4)->setVisible(m_anwendung && m_anwendung->Modus() == 2);
            m_kontext.value(QStringLiteral("mnuPopup2"))->popup(wo);
        } else if (zweig == QStringLiteral("Loks")) {
            m_kontext.value(QStringLiteral("mnuPopup4"))->popup(wo);
        }
    }
}

void mdiKelm::KnotenDoppelklick(const QPoint& punkt)
{
    QTreeWidgetItem* knoten = tvwProjekt->itemAt(punkt);
    // Other nodes are left to the usual double-click of the tree. For a locomotive this does the
    // same as "Fahrpult" in its context menu.
    if (!knoten || Zweig(knoten) != QStringLiteral("Loks") || !m_anwendung || !m_anwendung->Lokomotiven())
        return;
    m_anwendung->Lokomotiven()->LokSteuern(knoten->data(0, SchluesselRolle).toString());
}

void mdiKelm::ElementZeigen(bool eigenschaften)
{
    QTreeWidgetItem* knoten = tvwProjekt->currentItem();
    if (!knoten || !m_anwendung)
        return;
    QString gbKey, elKey;
    // Only nodes of the turnout branch carry the extra last character, so the branch has to be
    // known before the key is split.
    if (!ElementknotenTeilen(knoten->data(0, SchluesselRolle).toString(), Zweig(knoten) == QStringLiteral("Weichen"),
                             gbKey, elKey))
        return;
    clsGleisbild* gb = m_anwendung->Gleisbilder()->Item(gbKey);
    clsGleisbildAnzeige* fenster = gb ? gb->FormVorhanden() : nullptr;
    // Only a diagram whose window is shown.
    if (!gb || !fenster || !gb->Visible())
        return;
    // Held by QPointer, as the window is brought forward before the element is used.
    QPointer<clsElemente> element = gb->Elemente()->Item(elKey);
    fenster->NachVorne();
    if (eigenschaften) {
        // Properties are reached by passing on a click at the element's cell, so they open the
        // same way as from the diagram.
        if (element)
            gb->Click(qint16(element->x()), qint16(element->y()), 0, 1);
        return;
    }
    // Done even if the element is not found; without it there is no place for the marker, and the
    // method ends after this.
    m_anwendung->setZeigerFe(gb);
    if (!element)
        return;
    // Falls back to 21 while no cell size is set, as a size of 0 would give an empty marker. With
    // 21, an element at 4,2 gets a square of 21 pixels at 84,42.
    const int zelle = modVantrel::RasterX > 0 ? modVantrel::RasterX : 21;
    fenster->setMarkeRechteck(QRect(element->x() * zelle, element->y() * zelle, zelle, zelle));
    fenster->MarkeRahmenbreite(5);
    fenster->MarkeRahmenfarbe(255);
    fenster->MarkeSichtbar(true);
}
