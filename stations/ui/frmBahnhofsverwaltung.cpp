/*
 * Builds the station window and turns the user's actions into signals for the manager, while names
 * and rows come in through the public methods. The window changes no station data itself: a delete
 * button sends out the key of the row, and the row stays until one of the methods here takes it
 * out. The hint panel fills the window until BahnhofZeigen swaps it for the content. The window
 * ends through Entladen or through closeEvent, and both look at m_entladen before they save the
 * position.
 */
#include "stations/ui/frmBahnhofsverwaltung.h"

#include "app/clsHauptfenster.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "app/ui/modFenster.h"
#include "diagram/modZiehen.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "stations/ui/modBahnhofFenster.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using modFenster::Benannt;

// The order matters here: widgets first, then the handlers, then the manager's connections, and
// the tabs last, because filling the tabs already runs handlers that touch the panels and send a
// signal to the manager.
frmBahnhofsverwaltung::frmBahnhofsverwaltung(clsBahnhofsverwaltung* verwaltung, QWidget* parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmBahnhofsverwaltung"));
    setWindowTitle(QStringLiteral("Bahnhofsverwaltung"));

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(Benannt(new QLabel(QStringLiteral("Bahnhof"), this), QStringLiteral("Label1")));
    lblBfName = Benannt(new QLabel(this), QStringLiteral("lblBfName"));
    lblBfKuerzel = Benannt(new QLabel(this), QStringLiteral("lblBfKuerzel"));
    kopf->addWidget(lblBfName, 1);
    kopf->addWidget(lblBfKuerzel);

    // Shares its place in the layout with m_inhalt: both get the same stretch, and one is hidden
    // while the other shows.
    picStarthinweis = Benannt(new QWidget(this), QStringLiteral("picStarthinweis"));
    lblHinweis = Benannt(new QLabel(QStringLiteral("Bitte legen Sie zuerst den Bahnhof fest, welchen Sie bearbeiten "
                                                   "wollen"),
                                    picStarthinweis),
                         QStringLiteral("lblHinweis"));
    lblHinweis->setWordWrap(true);
    lblHinweis->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(picStarthinweis))->addWidget(lblHinweis);

    m_inhalt = new QWidget(this);
    tbsBereich = Benannt(new QTabBar(m_inhalt), QStringLiteral("tbsBereich"));

    // "Definieren": the tracks and the names.
    picDefinition = Benannt(new QWidget(m_inhalt), QStringLiteral("picDefinition"));
    tbsGleisbereich = Benannt(new QTabBar(picDefinition), QStringLiteral("tbsGleisbereich"));
    lvwGleise = modFenster::Zeilenliste(picDefinition, QStringLiteral("lvwGleise"));
    lvwGleise->setHeaderHidden(true);
    lvwGleise->setColumnCount(1);
    // With sorting on, rows stand in the order of the first column and not in the order in which
    // they were added.
    lvwGleise->setSortingEnabled(true);
    lvwGleise->sortByColumn(0, Qt::AscendingOrder);
    lvwGleise->setAcceptDrops(true);
    lvwGleise->viewport()->setAcceptDrops(true);
    // Drag and drop events of a scrolling view arrive at its viewport, so the filter has to sit
    // there; on lvwGleise itself it would not see them.
    lvwGleise->viewport()->installEventFilter(this);
    cmdNew = modBahnhofFenster::BahnhofKnopf(picDefinition, QStringLiteral("cmdNew"),
                                             QStringLiteral("Gleis hinzufügen"), QStyle::SP_FileIcon);
    cmdDelete = modBahnhofFenster::BahnhofKnopf(picDefinition, QStringLiteral("cmdDelete"),
                                                QStringLiteral("Gleis entfernen"), QStyle::SP_TrashIcon);
    txtBFName = Benannt(new QLineEdit(picDefinition), QStringLiteral("txtBFName"));
    txtBFKuerzel = Benannt(new QLineEdit(picDefinition), QStringLiteral("txtBFKuerzel"));
    // The limit also holds for text set by code: "ABCDE" would stand in the field as "ABCD".
    txtBFKuerzel->setMaxLength(4);
    // Both fields are watched for the loss of focus, so a name is reported when the user leaves
    // the field and not at each keystroke.
    txtBFName->installEventFilter(this);
    txtBFKuerzel->installEventFilter(this);
    auto* gleisKnoepfe = new QHBoxLayout;
    gleisKnoepfe->addWidget(cmdNew);
    gleisKnoepfe->addWidget(cmdDelete);
    gleisKnoepfe->addStretch();
    auto* namen = new QFormLayout;
    namen->addRow(QStringLiteral("Bahnhofsname:"), txtBFName);
    auto* kuerzel = new QHBoxLayout;
    kuerzel->addWidget(txtBFKuerzel);
    kuerzel->addWidget(new QLabel(QStringLiteral("max. 4 Zeichen"), picDefinition));
    namen->addRow(QStringLiteral("Bahnhofskürzel:"), kuerzel);
    auto* definition = new QVBoxLayout(picDefinition);
    definition->setContentsMargins(0, 0, 0, 0);
    definition->addWidget(tbsGleisbereich);
    definition->addWidget(lvwGleise);
    definition->addLayout(gleisKnoepfe);
    definition->addLayout(namen);

    // "Fahrplan": the train rules.
    picFahrplan = Benannt(new QWidget(m_inhalt), QStringLiteral("picFahrplan"));
    lvwZuege = modFenster::Zeilenliste(picFahrplan, QStringLiteral("lvwZuege"));
    const QStringList spalten{QStringLiteral("Zug"),       QStringLiteral("VerH"),     QStringLiteral("Zeit"),
                              QStringLiteral("AH"),        QStringLiteral("n. Nummer"), QStringLiteral("Richtung"),
                              QStringLiteral("Gleis")};
    lvwZuege->setHeaderLabels(spalten);
    // Otherwise the last column would grow to the edge of the list and ignore its width from the
    // table below.
    lvwZuege->header()->setStretchLastSection(false);
    // 1050, 600, 450, 450, 1050, 1200 and 1200 twips, 15 to a pixel.
    const int breiten[7] = {70, 40, 30, 30, 70, 80, 80};
    // The bound 7 has to match the entries of both spalten and breiten; a new column needs a
    // change in all three places.
    for (int i = 0; i < 7; ++i)
        lvwZuege->setColumnWidth(i, breiten[i]);
    lvwZuege->setSortingEnabled(true);
    lvwZuege->sortByColumn(0, Qt::AscendingOrder);
    cmdNewZug = modBahnhofFenster::BahnhofKnopf(picFahrplan, QStringLiteral("cmdNewZug"), QStringLiteral("Neuer Zug"),
                                                QStyle::SP_FileIcon);
    cmdEditZug = modBahnhofFenster::BahnhofKnopf(picFahrplan, QStringLiteral("cmdEditZug"),
                                                 QStringLiteral("Zug bearbeiten"), QStyle::SP_FileDialogDetailedView);
    cmdDeleteZug = modBahnhofFenster::BahnhofKnopf(picFahrplan, QStringLiteral("cmdDeleteZug"),
                                                   QStringLiteral("Zug Löschen"), QStyle::SP_TrashIcon);
    auto* zugKnoepfe = new QHBoxLayout;
    zugKnoepfe->addWidget(cmdNewZug);
    zugKnoepfe->addWidget(cmdEditZug);
    zugKnoepfe->addWidget(cmdDeleteZug);
    zugKnoepfe->addStretch();
    auto* fahrplan = new QVBoxLayout(picFahrplan);
    fahrplan->setContentsMargins(0, 0, 0, 0);
    fahrplan->addWidget(lvwZuege);
    fahrplan->addLayout(zugKnoepfe);

    auto* inhalt = new QVBoxLayout(m_inhalt);
    inhalt->setContentsMargins(0, 0, 0, 0);
    inhalt->addWidget(tbsBereich);
    inhalt->addWidget(picDefinition);
    inhalt->addWidget(picFahrplan);
    // No station is loaded yet, so the content stays hidden until BahnhofZeigen.
    m_inhalt->hide();

    cmdOK = Benannt(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdCancel = Benannt(new QPushButton(QStringLiteral("Abbrechen"), this), QStringLiteral("cmdCancel"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdCancel);

    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(kopf);
    spalte->addWidget(picStarthinweis, 1);
    spalte->addWidget(m_inhalt, 1);
    spalte->addLayout(knoepfe);
    resize(460, 360);

    // Shows the panel whose key is stored at the tab. Without a current tab, or with one that has
    // no data yet, the key is empty and both panels are hidden.
    connect(tbsBereich, &QTabBar::currentChanged, this, [this](int i) {
        const QString key = i >= 0 ? tbsBereich->tabData(i).toString() : QString();
        picDefinition->setVisible(key == QStringLiteral("Definieren"));
        picFahrplan->setVisible(key == QStringLiteral("Fahrplan"));
    });
    // Reports the kind of track to list. The window does not touch lvwGleise here; the new rows
    // have to come in through GleiseLeeren and GleisHinzu.
    connect(tbsGleisbereich, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0)
            Q_EMIT Bereichswechsel(tbsGleisbereich->tabData(i).toString());
    });
    modBahnhofFenster::BahnhofMitZeile(cmdDelete, lvwGleise, this,
                                       [this](const QString& key) { Q_EMIT DeleteGleis(key); });
    connect(cmdNewZug, &QToolButton::clicked, this, [this] { Q_EMIT NewZug(); });
    modBahnhofFenster::BahnhofMitZeile(cmdEditZug, lvwZuege, this, [this](const QString& key) { Q_EMIT EditZug(key); });
    modBahnhofFenster::BahnhofMitZeile(cmdDeleteZug, lvwZuege, this,
                                       [this](const QString& key) { Q_EMIT DeleteZug(key); });
    // Both buttons just report the choice. Neither closes the window, so without a manager they
    // have no effect.
    connect(cmdOK, &QPushButton::clicked, this, [this] { Q_EMIT FormClose(true); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Q_EMIT FormClose(false); });

    // Without a manager the window can still be built and filled; its signals then have no
    // receiver from here.
    if (verwaltung) {
        connect(this, &frmBahnhofsverwaltung::FormClose, verwaltung, &clsBahnhofsverwaltung::fBHF_FormClose);
        connect(this, &frmBahnhofsverwaltung::NewGleis, verwaltung, &clsBahnhofsverwaltung::fBHF_NewGleis);
        connect(this, &frmBahnhofsverwaltung::DeleteGleis, verwaltung, &clsBahnhofsverwaltung::fBHF_GleisLoeschen);
        connect(this, &frmBahnhofsverwaltung::NameChange, verwaltung, &clsBahnhofsverwaltung::fBHF_Name);
        connect(this, &frmBahnhofsverwaltung::NewZug, verwaltung, &clsBahnhofsverwaltung::fBHF_NewZug);
        connect(this, &frmBahnhofsverwaltung::DeleteZug, verwaltung, &clsBahnhofsverwaltung::fBHF_ZugLoeschen);
        connect(this, &frmBahnhofsverwaltung::EditZug, verwaltung, &clsBahnhofsverwaltung::fBHF_EditZug);
        connect(this, &frmBahnhofsverwaltung::Bereichswechsel, verwaltung, &clsBahnhofsverwaltung::fBHF_Bereich);
        connect(this, &frmBahnhofsverwaltung::Geschlossen, verwaltung, &clsBahnhofsverwaltung::fBHF_Geschlossen);
    }

    // The rule panel shows first; the track tabs start on the station
    // tracks.
    for (const char* key : {"Definieren", "Fahrplan"}) {
        // The first addTab makes its tab current at once, before setTabData has run, so the
        // handler above sees an empty key and hides both panels. The setCurrentIndex after the
        // loop puts this right.
        const int i = tbsBereich->addTab(QString::fromUtf8(key));
        tbsBereich->setTabData(i, QString::fromUtf8(key));
    }
    // Index 1 is "Fahrplan", the second key of the loop.
    tbsBereich->setCurrentIndex(1);
    // Adding the first tab would send Bereichswechsel with an empty key, since the tab data is set
    // one line later. The blocker keeps the tab bar silent until the constructor ends.
    const QSignalBlocker stumm(tbsGleisbereich);
    for (const char* key : {"Bahnhofsgleise", "Einfahrgleise", "Ausfahrgleise"}) {
        const int i = tbsGleisbereich->addTab(QString::fromUtf8(key));
        tbsGleisbereich->setTabData(i, QString::fromUtf8(key));
    }
    tbsGleisbereich->setCurrentIndex(0);
    // Sent by hand because the tab bar is muted; the blocker covers the tab bar's signals and not
    // those of this window. The manager's slot runs while the constructor is still at work, thus
    // before the caller of the constructor holds the pointer to the window.
    Q_EMIT Bereichswechsel(QStringLiteral("Bahnhofsgleise"));
}

// Takes the position in twips, 15 to a pixel, and moves the window before it is shown, so that it
// does not appear elsewhere first. 1500 and 750 give the pixel position 100, 50.
void frmBahnhofsverwaltung::Zeigen(float x, float y)
{
    move(qRound(x / 15.0f), qRound(y / 15.0f));
    show();
    raise();
}

// The inverse of Zeigen: pixels go back to twips, so 100 is stored as 1500 and read again as 100.
// Without an application object or its settings nothing is stored.
void frmBahnhofsverwaltung::PositionSpeichern()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (clsSettings* settings = anwendung ? anwendung->Settings() : nullptr) {
        settings->setBfX(float(x() * 15));
        settings->setBfY(float(y() * 15));
    }
}

// Closes the window on behalf of the program; unlike closeEvent it does not send Geschlossen
// itself. The position is read first, while the window still stands where the user left it.
void frmBahnhofsverwaltung::Entladen()
{
    if (!m_entladen)
        PositionSpeichern();
    modFenster::Entladen(this, m_entladen);
}

// The user closed the window. The first close saves the position and tells the manager; once
// m_entladen is set, a further close event is merely accepted.
void frmBahnhofsverwaltung::closeEvent(QCloseEvent* ereignis)
{
    ereignis->accept();
    if (!m_entladen) {
        PositionSpeichern();
        // Set before Geschlossen goes out: if a receiver calls Entladen in turn, the position is
        // not saved a second time.
        m_entladen = true;
        // The deletion waits for the event loop, so the object is still alive for the signal and
        // for the rest of this method.
        deleteLater();
        Q_EMIT Geschlossen();
    }
    // Outside the condition, so the main window gets the focus back on each close event, also
    // after an unload.
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
        fenster->Fokus();
}

// Serves three watched objects: the viewport of the track list for drops, and the two name fields
// for the loss of focus.
bool frmBahnhofsverwaltung::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == lvwGleise->viewport()) {
        switch (ereignis->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // The cast holds for both cases, since QDragEnterEvent derives from QDragMoveEvent.
            auto* ziehen = static_cast<QDragMoveEvent*>(ereignis);
            if (ziehen->mimeData() && ziehen->mimeData()->hasFormat(modZiehen::BoxTyp()))
                ziehen->acceptProposedAction();
            else
                ziehen->ignore();
            // Ends the event here, whether accepted or ignored, so the tree's own drag handling
            // does not get to overrule the decision.
            return true;
        }
        case QEvent::Drop: {
            // Only a box dragged from a diagram: the manager knows which.
            auto* ablage = static_cast<QDropEvent*>(ereignis);
            if (ablage->mimeData() && ablage->mimeData()->hasFormat(modZiehen::BoxTyp())) {
                ablage->acceptProposedAction();
                // Adds no row: the track shows up once GleisHinzu is called for it.
                Q_EMIT NewGleis();
            } else {
                ablage->ignore();
            }
            return true;
        }
        default:
            break;
        }
    } else if (ereignis->type() == QEvent::FocusOut && (objekt == txtBFName || objekt == txtBFKuerzel)) {
        // Sends both texts whichever field was left, so the receiver always gets a matching pair.
        // It is also sent when the text has not changed.
        Q_EMIT NameChange(txtBFName->text(), txtBFKuerzel->text());
        // The heading follows at once and without an answer from the manager, but just for the
        // field that was left.
        if (objekt == txtBFName)
            lblBfName->setText(txtBFName->text());
        else
            lblBfKuerzel->setText(txtBFKuerzel->text());
    }
    // The name fields get here after their signal as well. They need the event themselves to
    // finish losing the focus, so it must not be swallowed.
    return QWidget::eventFilter(objekt, ereignis);
}

// Leaves the start hint for good, as nothing here shows it again. Setting the texts by code is not
// a loss of focus and thus sends no NameChange by itself.
void frmBahnhofsverwaltung::BahnhofZeigen(const QString& name, const QString& kuerzel)
{
    picStarthinweis->hide();
    m_inhalt->show();
    lblBfName->setText(name);
    lblBfKuerzel->setText(kuerzel);
    txtBFName->setText(name);
    txtBFKuerzel->setText(kuerzel);
}

void frmBahnhofsverwaltung::GleiseLeeren()
{
    // Removes the rows and leaves the column setup and the sorting as they are.
    lvwGleise->clear();
}

// For a key in the list the call changes nothing: the row keeps its old text, and the new one is
// dropped.
void frmBahnhofsverwaltung::GleisHinzu(const QString& key, const QString& text)
{
    // A box the list holds already is not listed twice.
    if (modBahnhofFenster::BahnhofSchluessel(lvwGleise).contains(key))
        return;
    modBahnhofFenster::BahnhofZeile(lvwGleise, key, {text});
}

void frmBahnhofsverwaltung::GleisEntfernen(const QString& key)
{
    modBahnhofFenster::BahnhofZeileEntfernen(lvwGleise, key);
}

void frmBahnhofsverwaltung::ZuegeLeeren()
{
    // The column headings survive, since clear() removes just the rows of a QTreeWidget.
    lvwZuege->clear();
}

// The texts are expected in the order of the headings: train, VerH, time, AH, new number,
// direction, track. Unlike GleisHinzu this does not look for a row with the same key first.
void frmBahnhofsverwaltung::ZugZeile(const QString& key, const QStringList& spalten)
{
    modBahnhofFenster::BahnhofZeile(lvwZuege, key, spalten);
}

void frmBahnhofsverwaltung::ZugEntfernen(const QString& key)
{
    modBahnhofFenster::BahnhofZeileEntfernen(lvwZuege, key);
}

// Brings the window to the front and asks for the keyboard focus. It does not show a hidden
// window; that is left to Zeigen.
void frmBahnhofsverwaltung::Aktivieren()
{
    raise();
    activateWindow();
}
