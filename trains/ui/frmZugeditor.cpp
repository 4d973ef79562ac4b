/*
 * Keeps two tree lists in step, the roster and the train being edited, with a locomotive key in
 * the user data of column 0 joining their rows. The roster's third column doubles as the state:
 * empty text means free, so both the "<" button and a drop test it before they add a row. The
 * train manager fills the lists and fields through the display interface and reads them back by
 * field name. OK and cancel only record the outcome in a flag and then call the manager's
 * HideEditor. Mouse and drag events arrive through an event filter on the two viewports.
 */
#include "trains/ui/frmZugeditor.h"

#include "app/ui/modFenster.h"
#include "trains/clsZugverwaltung.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
using modFenster::Benannt;

// Column widths in pixels (15 twips to a pixel).
constexpr int ZugeditorSpalteLoknummer = 68; // 1020 twips
constexpr int ZugeditorSpalteAdresse = 28;   // 420 twips
constexpr int ZugeditorSpalteZug = 60;       // 900 twips
constexpr int ZugeditorSpalteZuglok = 76;    // 1140 twips

// This marker also blocks a second adding: Frei takes any text in the third column as "not free",
// so a locomotive already in this train fails the test just like one in another train.
const QString ZugeditorAktuell = QStringLiteral("akt. Zug");

// The row of a list whose key is that of a locomotive, or none.
QTreeWidgetItem* ZugeditorZeile(const QTreeWidget* liste, const QString& key)
{
    // A linear search that ignores case, so "L12" and "l12" name the same row. Rows are looked up
    // by key each time because the sorted roster moves them about.
    for (int i = 0; i < liste->topLevelItemCount(); ++i) {
        QTreeWidgetItem* zeile = liste->topLevelItem(i);
        if (zeile->data(0, Qt::UserRole).toString().compare(key, Qt::CaseInsensitive) == 0)
            return zeile;
    }
    return nullptr;
}

// The font belongs to each cell, so every column has to be changed for the whole row to look bold.
void ZugeditorFett(QTreeWidgetItem* zeile, bool fett)
{
    for (int spalte = 0; spalte < zeile->columnCount(); ++spalte) {
        QFont schrift = zeile->font(spalte);
        schrift.setBold(fett);
        zeile->setFont(spalte, schrift);
    }
}
}

frmZugeditor::frmZugeditor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZugeditor"));
    setWindowTitle(QStringLiteral("Zugeditor"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);

    icbZugtyp = Benannt(new QComboBox(this), QStringLiteral("icbZugtyp"));
    txtZugnummer = Benannt(new QLineEdit(this), QStringLiteral("txtZugnummer"));
    txtZugnummer->setMaxLength(5);

    lvwZugloks = Benannt(new QTreeWidget(this), QStringLiteral("lvwZugloks"));
    lvwZugloks->setColumnCount(1);
    lvwZugloks->setHeaderHidden(true);
    lvwZugloks->setRootIsDecorated(false);
    lvwZugloks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwZugloks->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwZugloks->setColumnWidth(0, ZugeditorSpalteZuglok);
    lvwZugloks->setFixedWidth(ZugeditorSpalteZuglok + 2 * lvwZugloks->frameWidth() + 4);
    lvwZugloks->setAcceptDrops(true);
    // Item views receive mouse and drag events on their viewport, so the filter must sit there and
    // not on the tree itself.
    lvwZugloks->viewport()->installEventFilter(this);

    cmdAdd = Benannt(new QPushButton(QStringLiteral("<"), this), QStringLiteral("cmdAdd"));
    cmdAdd->setToolTip(QStringLiteral("Lok zu Zug hinzufügen"));
    cmdRemove = Benannt(new QPushButton(QStringLiteral(">"), this), QStringLiteral("cmdRemove"));
    cmdRemove->setToolTip(QStringLiteral("Lok aus Zug entfernen"));
    cmdRemove->setEnabled(false);
    for (QPushButton* knopf : {cmdAdd, cmdRemove}) {
        // Without this an arrow button holding the focus would become the default, and Enter would
        // move a locomotive instead of pressing OK.
        knopf->setAutoDefault(false);
        knopf->setFixedWidth(28);
    }

    lvwLoks = Benannt(new QTreeWidget(this), QStringLiteral("lvwLoks"));
    lvwLoks->setColumnCount(3);
    lvwLoks->setHeaderLabels({QStringLiteral("Loknummer"), QStringLiteral("Adr"), QStringLiteral("Zug")});
    lvwLoks->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    lvwLoks->setRootIsDecorated(false);
    lvwLoks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwLoks->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwLoks->setColumnWidth(0, ZugeditorSpalteLoknummer);
    lvwLoks->setColumnWidth(1, ZugeditorSpalteAdresse);
    lvwLoks->setColumnWidth(2, ZugeditorSpalteZug);
    // Kept in the order of the running numbers as text; the headers do not
    // sort.
    lvwLoks->setSortingEnabled(true);
    // Sorting compares text, so "101" comes before "23". New rows are sorted in on insertion, so
    // the order of the LokHinzu calls does not decide their place.
    lvwLoks->sortByColumn(0, Qt::AscendingOrder);
    lvwLoks->header()->setSectionsClickable(false);
    lvwLoks->header()->setSortIndicatorShown(false);
    lvwLoks->header()->setStretchLastSection(false);
    lvwLoks->setMinimumWidth(ZugeditorSpalteLoknummer + ZugeditorSpalteAdresse + ZugeditorSpalteZug + 24);
    lvwLoks->viewport()->installEventFilter(this);

    txtMaxSpeed = Benannt(new QLineEdit(this), QStringLiteral("txtMaxSpeed"));
    txtZuglaenge = Benannt(new QLineEdit(this), QStringLiteral("txtZuglaenge"));
    chkWendezug = Benannt(new QCheckBox(QStringLiteral("Wendezug"), this), QStringLiteral("chkWendezug"));

    cmdOK = Benannt(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = Benannt(new QPushButton(QStringLiteral("Abbrechen"), this), QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* links = new QGridLayout;
    int zeile = 0;
    // Adds a label and its field in the current row, then advances zeile, which is captured by
    // reference. The calls must therefore stand in the order in which the rows appear.
    const auto feld = [&](const QString& text, QWidget* w) {
        links->addWidget(new QLabel(text, this), zeile, 0);
        links->addWidget(w, zeile++, 1);
    };
    feld(QStringLiteral("Zuggattung"), icbZugtyp);
    feld(QStringLiteral("Zugnummer"), txtZugnummer);
    links->addWidget(new QLabel(QStringLiteral("Zuglok(s)"), this), zeile, 0, Qt::AlignTop);
    links->addWidget(lvwZugloks, zeile++, 1);
    feld(QStringLiteral("Höchstgesch."), txtMaxSpeed);
    feld(QStringLiteral("Zuglänge:"), txtZuglaenge);
    links->addWidget(chkWendezug, zeile++, 1);
    // Row 2 is the train's list, after type (0) and number (1); it takes the spare height.
    links->setRowStretch(2, 1);

    auto* pfeile = new QVBoxLayout;
    pfeile->addStretch(1);
    pfeile->addWidget(cmdAdd);
    pfeile->addWidget(cmdRemove);
    pfeile->addStretch(1);

    auto* listen = new QHBoxLayout;
    listen->addLayout(links);
    listen->addLayout(pfeile);
    listen->addWidget(lvwLoks, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(listen, 1);
    layout->addLayout(knoepfe);

    // Knoepfe enables this button by the count alone, so the handler itself must check that a row
    // is selected and free. Frei returns false for no selection.
    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        QTreeWidgetItem* lok = GewaehlteLok();
        if (Frei(lok) && lvwZugloks->topLevelItemCount() < HoechsteLokzahl)
            Hinzufuegen(lok);
    });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { Entfernen(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (!m_parent || m_entladen)
            return;
        // Must be set before HideEditor is called, since the manager learns through Uebernommen
        // whether the editor was left by OK.
        m_uebernommen = true;
        m_parent->HideEditor();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &frmZugeditor::reject);
}

// --- clsZugeditorAnzeige ----------------------------------------------------

void frmZugeditor::setParentClass(clsZugverwaltung* verwaltung)
{
    m_parent = verwaltung;
}

void frmZugeditor::TypHinzu(const QString& key, const QString& kuerzel)
{
    icbZugtyp->addItem(kuerzel, key);
}

// Adds the roster row, then reconciles it with the train's list. If the locomotive is listed there
// and zug is empty, its name is refreshed and the new row is marked as the current train's.
void frmZugeditor::LokHinzu(const QString& key, const QString& loknummer, qint16 adresse, const QString& zug)
{
    auto* zeile = new QTreeWidgetItem({loknummer, QString::number(adresse), zug});
    zeile->setData(0, Qt::UserRole, key);
    zeile->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    lvwLoks->addTopLevelItem(zeile);
    QTreeWidgetItem* eigen = Zuglokzeile(key);
    if (!eigen)
        return;
    if (!zug.isEmpty()) {
        // It belongs to another train now: it leaves this one's list.
        delete eigen;
        // The list has become shorter, so adding may be possible again, for example after going
        // from 4 to 3.
        Knoepfe();
        return;
    }
    eigen->setText(0, loknummer);
    zeile->setText(2, ZugeditorAktuell);
    ZugeditorFett(zeile, true);
}

// Empties the roster but keeps the train's list, so the roster can be filled again without losing
// the choice. Until LokHinzu brings a locomotive back, its row in the train shows the bare key.
void frmZugeditor::LokenLeeren()
{
    lvwLoks->clear();
    for (int i = 0; i < lvwZugloks->topLevelItemCount(); ++i) {
        QTreeWidgetItem* zeile = lvwZugloks->topLevelItem(i);
        zeile->setText(0, Schluessel(zeile));
    }
}

void frmZugeditor::LokEntfernen(const QString& key)
{
    // Deleting an item takes it out of its tree, and deleting a null pointer does nothing, so the
    // key may be missing from either list.
    delete Lokzeile(key);
    delete Zuglokzeile(key);
    Knoepfe();
}

void frmZugeditor::TypenLeeren()
{
    icbZugtyp->clear();
}

// Works before or after LokHinzu for the same key: an existing roster row is marked here, a later
// one is marked there. A key already listed is ignored, whatever its case. The limit
// HoechsteLokzahl is not applied here but by the button and the drop.
void frmZugeditor::ZuglokHinzu(const QString& key, const QString& text)
{
    if (Zugloks().contains(key, Qt::CaseInsensitive))
        return;
    auto* zeile = new QTreeWidgetItem({text});
    zeile->setData(0, Qt::UserRole, key);
    lvwZugloks->addTopLevelItem(zeile);
    if (QTreeWidgetItem* lok = Lokzeile(key)) {
        lok->setText(2, ZugeditorAktuell);
        ZugeditorFett(lok, true);
    }
    Knoepfe();
}

// The keys come in list order from top to bottom, so the leading locomotive is first.
QStringList frmZugeditor::Zugloks() const
{
    QStringList keys;
    for (int i = 0; i < lvwZugloks->topLevelItemCount(); ++i)
        keys << Schluessel(lvwZugloks->topLevelItem(i));
    return keys;
}

QLineEdit* frmZugeditor::Textfeld(const QString& feld) const
{
    if (feld == QLatin1String("txtZugnummer"))
        return txtZugnummer;
    if (feld == QLatin1String("txtMaxSpeed"))
        return txtMaxSpeed;
    if (feld == QLatin1String("txtZuglaenge"))
        return txtZuglaenge;
    return nullptr;
}

// Fields are addressed by the names of their controls. The type yields its key, not the visible
// short code; text fields yield the raw text, unconverted. An unknown name gives an invalid
// QVariant.
QVariant frmZugeditor::Wert(const QString& feld) const
{
    if (feld == QLatin1String("icbZugtyp"))
        return icbZugtyp->currentData();
    if (feld == QLatin1String("chkWendezug"))
        return chkWendezug->checkState() != Qt::Unchecked;
    if (QLineEdit* text = Textfeld(feld))
        return text->text();
    return QVariant();
}

void frmZugeditor::setWert(const QString& feld, const QVariant& wert)
{
    if (feld == QLatin1String("icbZugtyp")) {
        // The entries hold their keys as strings, so the value is converted before the search. An
        // unknown key leaves the present selection as it is.
        const int eintrag = icbZugtyp->findData(wert.toString());
        if (eintrag >= 0)
            icbZugtyp->setCurrentIndex(eintrag);
    } else if (feld == QLatin1String("chkWendezug")) {
        chkWendezug->setChecked(wert.toBool());
    } else if (QLineEdit* text = Textfeld(feld)) {
        text->setText(wert.toString());
    }
}

void frmZugeditor::Fokus(const QString& feld)
{
    if (QLineEdit* text = Textfeld(feld)) {
        // Selects the text from the start, so typing replaces it; the length is cut to what the
        // field holds. Names that are not text fields are ignored.
        text->setSelection(0, 100);
        text->setFocus();
    }
}

void frmZugeditor::Zeigen()
{
    modFenster::Vorholen(this);
}

void frmZugeditor::Entladen()
{
    if (m_entladen)
        return;
    // Dropped before unloading, so neither OK nor reject can call the manager from here on.
    m_parent = nullptr;
    modFenster::Entladen(this, m_entladen);
}

void frmZugeditor::reject()
{
    // The close box and Escape come here too.
    if (m_entladen)
        return;
    m_uebernommen = false;
    // HideEditor may unload this window through Entladen, hence the second look at m_entladen
    // below. Without a manager, or if it left the window loaded, the window unloads itself.
    if (m_parent)
        m_parent->HideEditor();
    if (!m_entladen)
        Entladen();
}

// --- the two lists --------------------------------------------------------------

QString frmZugeditor::LokTyp()
{
    return QStringLiteral("application/x-ralvento-zugeditor-lok");
}

// The caller owns the result until it passes it on, as ZiehenBeginnen does to QDrag. Ablegbar
// reads the key back from the same UTF-8 bytes.
QMimeData* frmZugeditor::LokDaten(const QString& key)
{
    auto* daten = new QMimeData;
    daten->setData(LokTyp(), key.toUtf8());
    return daten;
}

QString frmZugeditor::Schluessel(const QTreeWidgetItem* zeile)
{
    return zeile ? zeile->data(0, Qt::UserRole).toString() : QString();
}

bool frmZugeditor::Frei(const QTreeWidgetItem* zeile)
{
    return zeile && zeile->text(2).isEmpty();
}

QTreeWidgetItem* frmZugeditor::Lokzeile(const QString& key) const
{
    return ZugeditorZeile(lvwLoks, key);
}

QTreeWidgetItem* frmZugeditor::Zuglokzeile(const QString& key) const
{
    return ZugeditorZeile(lvwZugloks, key);
}

QTreeWidgetItem* frmZugeditor::GewaehlteLok() const
{
    const QList<QTreeWidgetItem*> gewaehlt = lvwLoks->selectedItems();
    return gewaehlt.isEmpty() ? nullptr : gewaehlt.first();
}

// The row must exist, be free, and the train must have room; both callers check this first. The
// locomotive goes to the end of the list.
void frmZugeditor::Hinzufuegen(QTreeWidgetItem* lokzeile)
{
    auto* zeile = new QTreeWidgetItem({lokzeile->text(0)});
    zeile->setData(0, Qt::UserRole, Schluessel(lokzeile));
    lvwZugloks->addTopLevelItem(zeile);
    lokzeile->setText(2, ZugeditorAktuell);
    ZugeditorFett(lokzeile, true);
    Knoepfe();
}

void frmZugeditor::Entfernen()
{
    const QList<QTreeWidgetItem*> gewaehlt = lvwZugloks->selectedItems();
    if (!gewaehlt.isEmpty()) {
        QTreeWidgetItem* zeile = gewaehlt.first();
        // The roster row is freed while zeile still exists, because the key is read from it. A
        // locomotive without a roster row is still removed from the train.
        if (QTreeWidgetItem* lok = Lokzeile(Schluessel(zeile))) {
            lok->setText(2, QString());
            ZugeditorFett(lok, false);
        }
        delete zeile;
    }
    Knoepfe();
}

// Must follow each change in the train's length. With 0 rows only "<" is enabled, with 1 to 3 both
// are, with 4 only ">".
void frmZugeditor::Knoepfe()
{
    const int anzahl = lvwZugloks->topLevelItemCount();
    cmdAdd->setEnabled(anzahl < HoechsteLokzahl);
    cmdRemove->setEnabled(anzahl > 0);
}

// Answers for the moment of the call, and so is asked again on each move and on the drop. Looking
// the row up by key means that a locomotive deleted or taken during the drag is refused.
QTreeWidgetItem* frmZugeditor::Ablegbar(const QMimeData* daten) const
{
    if (!daten || !daten->hasFormat(LokTyp()) || lvwZugloks->topLevelItemCount() >= HoechsteLokzahl)
        return nullptr;
    QTreeWidgetItem* zeile = Lokzeile(QString::fromUtf8(daten->data(LokTyp())));
    return Frei(zeile) ? zeile : nullptr;
}

void frmZugeditor::ZiehenBeginnen()
{
    QTreeWidgetItem* zeile = GewaehlteLok();
    if (!Frei(zeile))
        return;
    // Discards an earlier drag that still exists; the QPointer is null if it is already gone. The
    // new one is stored before exec, so Ziehen returns it while the drag runs.
    delete m_ziehen;
    auto* ziehen = new QDrag(lvwLoks);
    m_ziehen = ziehen;
    ziehen->setMimeData(LokDaten(Schluessel(zeile)));
    ziehen->exec(Qt::CopyAction, Qt::CopyAction);
}

// Returning true keeps an event from the list; events left by break go on to the base class and
// then reach the list as usual.
bool frmZugeditor::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == lvwLoks->viewport()) {
        switch (ereignis->type()) {
        case QEvent::MouseButtonPress: {
            // The list selects the row first; a drag takes the selected one.
            auto* maus = static_cast<QMouseEvent*>(ereignis);
            m_gedrueckt = maus->button() == Qt::LeftButton;
            m_druckpunkt = maus->position().toPoint();
            break;
        }
        case QEvent::MouseButtonRelease:
            m_gedrueckt = false;
            break;
        case QEvent::MouseMove: {
            auto* maus = static_cast<QMouseEvent*>(ereignis);
            if (!m_gedrueckt || !(maus->buttons() & Qt::LeftButton))
                break;
            // The distance is the sum of both axes. With a start distance of 10, a move of 6 right
            // and 3 down (9) is still a click, while 6 and 4 (10) starts the drag.
            if ((maus->position().toPoint() - m_druckpunkt).manhattanLength() < QApplication::startDragDistance())
                break;
            // Cleared before the drag runs, so that later moves cannot begin another one without a
            // new press.
            m_gedrueckt = false;
            ZiehenBeginnen();
            return true;
        }
        default:
            break;
        }
    } else if (objekt == lvwZugloks->viewport()) {
        switch (ereignis->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // A full list, or a locomotive that is not free, shows the
            // no-drop pointer.
            auto* ziehen = static_cast<QDragMoveEvent*>(ereignis);
            if (Ablegbar(ziehen->mimeData()))
                ziehen->acceptProposedAction();
            else
                ziehen->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* ablage = static_cast<QDropEvent*>(ereignis);
            // Checked again because the list or the roster may have changed since the last move.
            if (QTreeWidgetItem* zeile = Ablegbar(ablage->mimeData())) {
                Hinzufuegen(zeile);
                ablage->acceptProposedAction();
            } else {
                ablage->ignore();
            }
            return true;
        }
        case QEvent::DragLeave:
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}
