#include "app/ui/mdiKelm.h"

#include "app/clsAufgaben.h"
#include "app/clsDialoge.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "app/ui/clsBilder.h"
#include "app/ui/clsQtDialoge.h"
#include "app/ui/frmAbout.h"
#include "diagram/clsGleisbild.h"
#include "diagram/ui/frmGleisbild.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/ui/frmIBConnect.h"
#include "comm/ui/frmKontakte.h"
#include "interlocking/clsWeichensteuerung.h"
#include "interlocking/ui/frmKeyboard.h"
#include "interlocking/ui/frmSendemonitor.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {
constexpr int SchluesselRolle = Qt::UserRole;
constexpr int BildRolle = Qt::UserRole + 1;
constexpr int SortiertRolle = Qt::UserRole + 2;

QLabel* PanelLabel(QWidget* eltern, const QString& key)
{
    auto* l = new QLabel(eltern);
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

    for (QWidget* w : {picViewer, picProjekt, picToDo})
        w->installEventFilter(this);

    BaumAufbauen();
    LeisteAufbauen();
    StatusleisteAufbauen();
    AufgabenAufbauen();
    MenuesAufbauen();

    // A mouse over anything but a diagram empties the cell position.
    for (QWidget* w : {static_cast<QWidget*>(m_mdi->viewport()), static_cast<QWidget*>(tobSteuerleiste),
                       static_cast<QWidget*>(stbStatus), tvwProjekt->viewport()}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    resize(688, 642 + 42 + 20 + menuBar()->sizeHint().height());

    modVantrel::setHauptfenster(this);
    modVantrel::setProjektBaum(this);

    // Every diagram window is a child window of the client area.
    clsGleisbild::setAnzeigeFabrik([mdi = QPointer<QMdiArea>(m_mdi)](clsGleisbild* gleisbild) {
        auto fenster = std::make_unique<frmGleisbild>(gleisbild);
        if (mdi)
            mdi->addSubWindow(fenster.get());
        return std::unique_ptr<clsGleisbildAnzeige>(std::move(fenster));
    });
    // The router's and the devices' tool windows belong to this window.
    clsSenden::setKontaktMonitorFabrik([fenster = QPointer<mdiKelm>(this)] {
        return std::unique_ptr<clsKontaktMonitor>(new frmKontakte(fenster));
    });
    clsGeraet::setIBAnzeigeFabrik([fenster = QPointer<mdiKelm>(this)] {
        return std::unique_ptr<clsIBAnzeige>(new frmIBConnect(fenster));
    });
    // So are the dispatcher's turnout keyboard and send monitor.
    clsWeichensteuerung::setKeyboardFabrik([fenster = QPointer<mdiKelm>(this)](clsWeichensteuerung* steuerung) {
        return static_cast<clsKeyboardAnzeige*>(new frmKeyboard(steuerung, fenster));
    });
    clsWeichensteuerung::setSendemonitorFabrik([fenster = QPointer<mdiKelm>(this)](clsWeichensteuerung* steuerung) {
        return static_cast<clsSendemonitorAnzeige*>(new frmSendemonitor(steuerung, fenster));
    });
    m_takt.setLaeuft(true);
}

mdiKelm::~mdiKelm()
{
    m_takt.setLaeuft(false);
    clsGleisbild::setAnzeigeFabrik(nullptr);
    clsSenden::setKontaktMonitorFabrik(nullptr);
    clsGeraet::setIBAnzeigeFabrik(nullptr);
    clsWeichensteuerung::setKeyboardFabrik(nullptr);
    clsWeichensteuerung::setSendemonitorFabrik(nullptr);
    if (modVantrel::Hauptfenster() == this)
        modVantrel::setHauptfenster(nullptr);
    if (modVantrel::ProjektBaum() == this)
        modVantrel::setProjektBaum(nullptr);
    for (const auto& v : std::as_const(m_aufgabenVerbindungen))
        disconnect(v);
}

// --- building ---------------------------------------------------------------

void mdiKelm::BaumAufbauen()
{
    tvwProjekt->setHeaderHidden(true);
    tvwProjekt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvwProjekt->setIconSize(QSize(16, 16));
    KnotenHinzu(QString(), QStringLiteral("Anlage"), QStringLiteral("Projekt:(Anlage1)"),
                QStringLiteral("Arbeitsplatz"));
    KnotenHinzu(QStringLiteral("Anlage"), QStringLiteral("Gleisbild"), QStringLiteral("Gleisbilder"),
                QStringLiteral("OGleise"));
    KnotenHinzu(QStringLiteral("Anlage"), QStringLiteral("Zusätze"), QStringLiteral("Zusätze"),
                QStringLiteral("OADDs"));
    for (const QString& key : {QStringLiteral("Anlage"), QStringLiteral("Gleisbild"), QStringLiteral("Zusätze")})
        m_knoten.value(key)->setExpanded(true);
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

    struct Knopf
    {
        QString key, text, bild, tip;
        QList<QPair<QString, QString>> liste;
    };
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
                m_schaltflaechen.insert(key, eintrag);
            }
            aktion->setMenu(liste);
        }
        tobSteuerleiste->addAction(aktion);
        if (!k.liste.isEmpty()) {
            if (auto* knopf = qobject_cast<QToolButton*>(tobSteuerleiste->widgetForAction(aktion)))
                knopf->setPopupMode(QToolButton::MenuButtonPopup);
        }
        m_schaltflaechen.insert(k.key, aktion);
        m_schaltflaechenFolge << k.key;
    }
    m_schaltflaechen.value(QStringLiteral("Disconnect"))->setVisible(false);
    m_schaltflaechen.value(QStringLiteral("Stop"))->setEnabled(false);
    m_schaltflaechen.value(QStringLiteral("Go"))->setEnabled(false);

    // Connection, stop and go go to the router.
    connect(m_schaltflaechen.value(QStringLiteral("Connect")), &QAction::triggered, this, [this] { Verbinden(true); });
    connect(m_schaltflaechen.value(QStringLiteral("Disconnect")), &QAction::triggered, this,
            [this] { Verbinden(false); });
    connect(m_schaltflaechen.value(QStringLiteral("Stop")), &QAction::triggered, this, [this] { Nothalt(); });
    connect(m_schaltflaechen.value(QStringLiteral("Go")), &QAction::triggered, this, [this] { Weiterfahren(); });
}

clsSenden* mdiKelm::Router() const
{
    return m_anwendung ? m_anwendung->Senden() : nullptr;
}

void mdiKelm::Verbinden(bool online)
{
    if (clsSenden* router = Router())
        router->setOnline(online);
}

void mdiKelm::VerbindenUmschalten()
{
    if (clsSenden* router = Router())
        router->setOnline(!router->Online());
}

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
    connect(lvwToDo, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* zeile, int spalte) {
        if (m_aufgabenFuellen || spalte != 0 || !m_anwendung || !m_anwendung->Aufgaben())
            return;
        m_anwendung->Aufgaben()->ItemClick(zeile->data(0, SchluesselRolle).toString(),
                                           zeile->checkState(0) == Qt::Checked);
    });
}

QAction* mdiKelm::Eintrag(QMenu* menue, const QString& name, int index, const QString& text)
{
    QAction* aktion = menue->addAction(text);
    aktion->setObjectName(QStringLiteral("%1_%2").arg(name).arg(index));
    m_menue.insert({name, index}, aktion);
    return aktion;
}

void mdiKelm::MenuesAufbauen()
{
    const auto kopf = [this](int index, const QString& text) {
        QMenu* m = menuBar()->addMenu(text);
        m->setObjectName(QStringLiteral("mnuHeader_%1").arg(index));
        m_koepfe.insert(index, m);
        return m;
    };

    QMenu* datei = kopf(10, QStringLiteral("&Datei"));
    connect(Eintrag(datei, QStringLiteral("mnuDatei"), 100, QStringLiteral("Be&enden")), &QAction::triggered, this,
            [] { modVantrel::ProgrammEnde(); });

    const QString mnuModus = QStringLiteral("mnuModus");
    QMenu* modus = kopf(40, QStringLiteral("&Modus"));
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
        if (index == 3 || index == 6)
            a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, index = index] { ModusGewaehlt(index); });
    }

    const QString mnuAnsicht = QStringLiteral("mnuAnsicht");
    QMenu* ansicht = kopf(80, QStringLiteral("&Ansicht"));
    QAction* monitor = Eintrag(ansicht, mnuAnsicht, 52, QStringLiteral("&Kontaktmonitor"));
    monitor->setCheckable(true);
    connect(monitor, &QAction::triggered, this, [this] {
        if (clsSenden* router = Router())
            router->setVisibleKontaktMoitior(!router->VisibleKontaktMoitior());
        MenueHaken(QStringLiteral("mnuAnsicht"), 52, Router() && Router()->VisibleKontaktMoitior());
    });

    const QString mnuExtra = QStringLiteral("mnuExtra");
    QMenu* extra = kopf(100, QStringLiteral("&Extras"));
    QAction* verbinden = Eintrag(extra, mnuExtra, 30, QStringLiteral("&Verbinden"));
    verbinden->setShortcut(QKeySequence(Qt::Key_F5));
    connect(verbinden, &QAction::triggered, this, [this] { VerbindenUmschalten(); });
    QAction* nothalt = Eintrag(extra, mnuExtra, 40, QStringLiteral("&Nothalt    (STOP)"));
    nothalt->setShortcut(QKeySequence(Qt::Key_F9));
    nothalt->setEnabled(false);
    connect(nothalt, &QAction::triggered, this, [this] { Nothalt(); });
    QAction* weiter = Eintrag(extra, mnuExtra, 42, QStringLiteral("&Weiter     (GO)"));
    weiter->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F9));
    weiter->setEnabled(false);
    connect(weiter, &QAction::triggered, this, [this] { Weiterfahren(); });

    QMenu* hilfe = kopf(200, QStringLiteral("&?"));
    connect(Eintrag(hilfe, QStringLiteral("mnuInfo"), 100, QStringLiteral("&Über Ralvento")), &QAction::triggered,
            this, [this] {
                frmAbout about(this);
                about.exec();
            });
}

// --- layout -----------------------------------------------------------------

void mdiKelm::ViewerAnordnen()
{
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

bool mdiKelm::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::Resize) {
        if (objekt == picViewer)
            ViewerAnordnen();
        else if (objekt == picProjekt)
            ProjektAnordnen();
        else if (objekt == picToDo)
            ToDoAnordnen();
    } else if (ereignis->type() == QEvent::MouseMove) {
        Statustext(QStringLiteral("XYPos"), QString());
    } else if (ereignis->type() == QEvent::MouseButtonDblClick && objekt == m_panels.value(QStringLiteral("Online"))) {
        VerbindenUmschalten();
        return true;
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}

// --- window -------------------------------------------------------------------

clsKelmEdit* mdiKelm::ParentClass() const
{
    return m_anwendung;
}

void mdiKelm::setParentClass(clsKelmEdit* anwendung)
{
    for (const auto& v : std::as_const(m_aufgabenVerbindungen))
        disconnect(v);
    m_aufgabenVerbindungen.clear();
    m_anwendung = anwendung;
    if (anwendung && anwendung->Aufgaben()) {
        m_aufgabenVerbindungen << connect(anwendung->Aufgaben(), &clsAufgaben::ZeileHinzu, this,
                                          &mdiKelm::AufgabeHinzu);
        m_aufgabenVerbindungen << connect(anwendung->Aufgaben(), &clsAufgaben::ZeileEntfernen, this,
                                          &mdiKelm::AufgabeEntfernen);
    }
}

void mdiKelm::Zeigen()
{
    show();
}

void mdiKelm::Entladen()
{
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

// --- status bar, toolbar, menus ---------------------------------------------------

void mdiKelm::Statustext(const QString& panel, const QString& text)
{
    QLabel* l = m_panels.value(panel);
    if (!l)
        return;
    l->setText(text);
    if (panel == QStringLiteral("Modus")) {
        // From the first mode change on the panel fits its text.
        l->setFixedWidth(l->fontMetrics().horizontalAdvance(text) + 2 * l->frameWidth() + 12);
    }
}

void mdiKelm::PanelBild(const QString& panel, const QString& bild, const QString& tooltip)
{
    QLabel* l = m_panels.value(panel);
    if (!l)
        return;
    l->setPixmap(clsBilder::Werkzeugbild(bild));
    l->setProperty("bild", bild);
    if (!tooltip.isNull())
        l->setToolTip(tooltip);
}

void mdiKelm::PanelTooltip(const QString& panel, const QString& tooltip)
{
    if (QLabel* l = m_panels.value(panel))
        l->setToolTip(tooltip);
}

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

void mdiKelm::ModusGewaehlt(int modus)
{
    if (!m_anwendung)
        return;
    const QString mnuModus = QStringLiteral("mnuModus");
    if (m_anwendung->Modus() > 0)
        MenueHaken(mnuModus, m_anwendung->Modus(), false);
    MenueHaken(mnuModus, modus, true);
    m_anwendung->setModus(qint16(modus));
}

// --- task list ----------------------------------------------------------------------

QTreeWidgetItem* mdiKelm::Aufgabe(const QString& key) const
{
    for (int i = 0; i < lvwToDo->topLevelItemCount(); ++i) {
        QTreeWidgetItem* zeile = lvwToDo->topLevelItem(i);
        if (zeile->data(0, SchluesselRolle).toString() == key)
            return zeile;
    }
    return nullptr;
}

void mdiKelm::AufgabeHinzu(const QString& key, const QString& text)
{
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
    delete Aufgabe(key);
}

// --- project tree ---------------------------------------------------------------------

bool mdiKelm::KnotenVorhanden(const QString& key) const
{
    return m_knoten.contains(key);
}

void mdiKelm::KnotenHinzu(const QString& elternKey, const QString& key, const QString& text, const QString& bild)
{
    if (key.isEmpty() || m_knoten.contains(key))
        return;
    QTreeWidgetItem* eltern = elternKey.isEmpty() ? nullptr : m_knoten.value(elternKey);
    if (!elternKey.isEmpty() && !eltern)
        return;
    auto* knoten = new QTreeWidgetItem(QStringList{text});
    knoten->setData(0, SchluesselRolle, key);
    knoten->setData(0, BildRolle, bild);
    knoten->setIcon(0, QIcon(clsBilder::Projektbild(bild)));
    if (eltern) {
        eltern->addChild(knoten);
        if (eltern->data(0, SortiertRolle).toBool())
            eltern->sortChildren(0, Qt::AscendingOrder);
    } else {
        tvwProjekt->addTopLevelItem(knoten);
    }
    m_knoten.insert(key, knoten);
}

void mdiKelm::KnotenBild(const QString& key, const QString& bild)
{
    if (QTreeWidgetItem* knoten = m_knoten.value(key)) {
        knoten->setData(0, BildRolle, bild);
        knoten->setIcon(0, QIcon(clsBilder::Projektbild(bild)));
    }
}

void mdiKelm::KnotenFett(const QString& key, bool fett)
{
    if (QTreeWidgetItem* knoten = m_knoten.value(key)) {
        QFont schrift = knoten->font(0);
        schrift.setBold(fett);
        knoten->setFont(0, schrift);
    }
}

void mdiKelm::KnotenOffen(const QString& key, bool offen)
{
    if (QTreeWidgetItem* knoten = m_knoten.value(key))
        knoten->setExpanded(offen);
}

void mdiKelm::KnotenSortiert(const QString& key, bool sortiert)
{
    if (QTreeWidgetItem* knoten = m_knoten.value(key)) {
        knoten->setData(0, SortiertRolle, sortiert);
        if (sortiert)
            knoten->sortChildren(0, Qt::AscendingOrder);
    }
}

void mdiKelm::KnotenText(const QString& key, const QString& text)
{
    if (QTreeWidgetItem* knoten = m_knoten.value(key)) {
        knoten->setText(0, text);
        QTreeWidgetItem* eltern = knoten->parent();
        if (eltern && eltern->data(0, SortiertRolle).toBool())
            eltern->sortChildren(0, Qt::AscendingOrder);
    }
}

void mdiKelm::KnotenVergessen(QTreeWidgetItem* knoten)
{
    for (int i = 0; i < knoten->childCount(); ++i)
        KnotenVergessen(knoten->child(i));
    m_knoten.remove(knoten->data(0, SchluesselRolle).toString());
}

void mdiKelm::KnotenEntfernen(const QString& key)
{
    QTreeWidgetItem* knoten = m_knoten.value(key);
    if (!knoten)
        return;
    KnotenVergessen(knoten);
    delete knoten;
}

void mdiKelm::KnotenWaehlen(const QString& key)
{
    if (QTreeWidgetItem* knoten = m_knoten.value(key))
        tvwProjekt->setCurrentItem(knoten);
}
