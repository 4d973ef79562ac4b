/*
 * Builds the locomotive editor and passes values between its controls and the manager, which names
 * a control by its object name in Wert, setWert and Fokus. The decoder and function lists must be
 * filled with ListenFuellen before an entry can be chosen by number. A decoder choice runs through
 * DecoderGewechselt, which stores the type number and shows or hides the function boxes. The
 * picture exists here only as m_bildPfad, and the preview and the tick of chkKeinBild have to be
 * kept in step with it. OK and Abbrechen don't close the dialog while a manager is set; they call
 * HideLokEditor and leave closing to it.
 */
#include "locos/ui/frmLokEditor.h"

#include "app/ui/modFenster.h"
#include "locos/clsLokomotiven.h"
#include "locos/ui/frmLokbilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using modFenster::Benannt;

// Where an entry of the decoder list keeps its type number and abilities.
constexpr int DecoderIdRolle = Qt::UserRole;
// Both flags are kept as bool values in the entry itself, so DecoderGewechselt can decide what to
// show without going back to the list given to ListenFuellen.
constexpr int DecoderFunktionRolle = Qt::UserRole + 1;
constexpr int DecoderZusatzRolle = Qt::UserRole + 2;
// Where an entry of a function list keeps its type number.
constexpr int FunktionIndexRolle = Qt::UserRole;
}

frmLokEditor::frmLokEditor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLokEditor"));
    setWindowTitle(QStringLiteral("Lokomotive bearbeiten"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Each text box is entered twice: by name for Wert and setWert, and by pointer with the number
    // of characters the focus selects. A box made without this helper would be missing from both
    // tables and would not pass its focus events to eventFilter.
    const auto feld = [this](const QString& name, int auswahl, QWidget* eltern) {
        auto* f = Benannt(new QLineEdit(eltern), name);
        m_felder.insert(name, f);
        m_auswahl.insert(f, auswahl);
        f->installEventFilter(this);
        return f;
    };

    // Address, running number, description and decoder type.
    auto* kopf = new QGridLayout;
    txtAdresse = feld(QStringLiteral("txtAdresse"), 5, this);
    txtLoknummer = feld(QStringLiteral("txtLoknummer"), 20, this);
    txtBeschreibung = feld(QStringLiteral("txtBeschreibung"), 100, this);
    cmbDecodertyp = Benannt(new QComboBox(this), QStringLiteral("cmbDecodertyp"));
    cmbDecodertyp->setEditable(false);
    int zeile = 0;
    // The order in this list is the order of the rows: zeile counts up once per pair, so
    // txtAdresse lands in row 0 and cmbDecodertyp in row 3.
    for (const auto& [text, w] : {std::pair<QString, QWidget*>{QStringLiteral("Adresse:"), txtAdresse},
                                  {QStringLiteral("Loknummer:"), txtLoknummer},
                                  {QStringLiteral("Beschreibung:"), txtBeschreibung},
                                  {QStringLiteral("Decodertyp:"), cmbDecodertyp}}) {
        kopf->addWidget(new QLabel(text, this), zeile, 0);
        kopf->addWidget(w, zeile, 1);
        ++zeile;
    }
    txtAdresse->setMaximumWidth(80);

    // Speed steps and momentum; a new locomotive starts with 1, 14 and 0.
    fraFahrstufen = Benannt(new QGroupBox(QStringLiteral("Fahrstufen"), this), QStringLiteral("fraFahrstufen"));
    txtFSmin = feld(QStringLiteral("txtFSmin"), 5, fraFahrstufen);
    txtFSmax = feld(QStringLiteral("txtFSmax"), 5, fraFahrstufen);
    txtFSverz = feld(QStringLiteral("txtFSverz"), 5, fraFahrstufen);
    txtFSmin->setText(QStringLiteral("1"));
    txtFSmax->setText(QStringLiteral("14"));
    txtFSverz->setText(QStringLiteral("0"));
    auto* stufen = new QGridLayout(fraFahrstufen);
    zeile = 0;
    for (const auto& [text, w] : {std::pair<QString, QLineEdit*>{QStringLiteral("min"), txtFSmin},
                                  {QStringLiteral("max"), txtFSmax},
                                  {QStringLiteral("Verzögerung"), txtFSverz}}) {
        stufen->addWidget(new QLabel(text, fraFahrstufen), zeile, 0);
        stufen->addWidget(w, zeile, 1);
        w->setMaximumWidth(60);
        ++zeile;
    }

    // The speed table.
    fraGeschwindigkeit = Benannt(new QGroupBox(QStringLiteral("Geschwindigkeitszuordnung"), this),
                                 QStringLiteral("fraGeschwindigkeit"));
    txt30 = feld(QStringLiteral("txt30"), 10, fraGeschwindigkeit);
    txt80 = feld(QStringLiteral("txt80"), 10, fraGeschwindigkeit);
    txt100 = feld(QStringLiteral("txt100"), 10, fraGeschwindigkeit);
    txtMax = feld(QStringLiteral("txtMax"), 10, fraGeschwindigkeit);
    auto* tabelle = new QGridLayout(fraGeschwindigkeit);
    zeile = 0;
    for (const auto& [text, w] : {std::pair<QString, QLineEdit*>{QStringLiteral("FS für 30 km"), txt30},
                                  {QStringLiteral("FS für 80 km"), txt80},
                                  {QStringLiteral("FS für 100 km"), txt100},
                                  {QStringLiteral("km bei max FS"), txtMax}}) {
        tabelle->addWidget(new QLabel(text, fraGeschwindigkeit), zeile, 0);
        tabelle->addWidget(w, zeile, 1);
        w->setMaximumWidth(60);
        ++zeile;
    }

    // The main function row and the auxiliary functions; both hidden until
    // a decoder type that has them is chosen.
    picFunktion = Benannt(new QWidget(this), QStringLiteral("picFunktion"));
    txtFunktion = feld(QStringLiteral("txtFunktion"), 100, picFunktion);
    auto* funktion = new QHBoxLayout(picFunktion);
    funktion->setContentsMargins(0, 0, 0, 0);
    funktion->addWidget(new QLabel(QStringLiteral("Funktion:"), picFunktion));
    funktion->addWidget(txtFunktion, 1);
    // Hidden here and not only left empty: ListenFuellen blocks the signal of the decoder list, so
    // nothing shows this row before a type is really chosen.
    picFunktion->hide();

    fraZusatzfunk = Benannt(new QGroupBox(QStringLiteral("Zusatzfunktionen"), this), QStringLiteral("fraZusatzfunk"));
    auto* zusatz = new QGridLayout(fraZusatzfunk);
    // Addresses of the member pointers, so that the loop can fill the members themselves. Index i
    // belongs to function i + 1: i = 0 sets cmbF1 and chkF1Tast and gives them the same object
    // names. The names must keep this pattern because Wert and setWert find these controls by name
    // only.
    QComboBox** listen[4] = {&cmbF1, &cmbF2, &cmbF3, &cmbF4};
    QCheckBox** taster[4] = {&chkF1Tast, &chkF2Tast, &chkF3Tast, &chkF4Tast};
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        auto* liste = Benannt(new QComboBox(fraZusatzfunk), QStringLiteral("cmbF") + n);
        // Typed text stays as typed: no entry is added for it and nothing
        // completes it.
        liste->setEditable(true);
        liste->setInsertPolicy(QComboBox::NoInsert);
        liste->setCompleter(nullptr);
        liste->setMinimumWidth(170);
        *listen[i] = liste;
        *taster[i] = Benannt(new QCheckBox(QStringLiteral("als Taster"), fraZusatzfunk),
                             QStringLiteral("chkF") + n + QStringLiteral("Tast"));
        zusatz->addWidget(new QLabel(QStringLiteral("F") + n + QStringLiteral(":"), fraZusatzfunk), i, 0);
        zusatz->addWidget(liste, i, 1);
        zusatz->addWidget(*taster[i], i, 2);
    }
    fraZusatzfunk->hide();

    // The picture.
    picBilderrahmen = Benannt(new QFrame(this), QStringLiteral("picBilderrahmen"));
    picBilderrahmen->setFrameShape(QFrame::Panel);
    picBilderrahmen->setFrameShadow(QFrame::Sunken);
    picBilderrahmen->setFixedSize(162, 82);
    picLokbild = Benannt(new QLabel(picBilderrahmen), QStringLiteral("picLokbild"));
    picLokbild->setAlignment(Qt::AlignCenter);
    // One pixel is left free on each side for the frame: 1 + 160 + 1 = 162 and 1 + 80 + 1 = 82.
    // The frame has no layout, so the label has this size from the start, and Vorschau can measure
    // it before the dialog is first shown.
    picLokbild->setGeometry(1, 1, 160, 80);
    chkKeinBild = Benannt(new QCheckBox(QStringLiteral("kein Bild"), this), QStringLiteral("chkKeinBild"));
    cmdSuchen = Benannt(new QPushButton(QStringLiteral("Suchen"), this), QStringLiteral("cmdSuchen"));
    cmdRes = Benannt(new QPushButton(QStringLiteral("Bild festlegen"), this), QStringLiteral("cmdRes"));
    auto* bild = new QGridLayout;
    bild->addWidget(new QLabel(QStringLiteral("Bild:"), this), 0, 0, Qt::AlignTop);
    // The frame spans three rows, so that the check box and the two buttons stand one below the
    // other beside it.
    bild->addWidget(picBilderrahmen, 0, 1, 3, 1);
    bild->addWidget(chkKeinBild, 0, 2);
    bild->addWidget(cmdSuchen, 1, 2);
    bild->addWidget(cmdRes, 2, 2);
    bild->setColumnStretch(3, 1);

    cmdOK = Benannt(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = Benannt(new QPushButton(QStringLiteral("Abbrechen"), this), QStringLiteral("cmdCancel"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdCancel);

    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    links->addWidget(fraFahrstufen);
    links->addWidget(fraGeschwindigkeit);
    links->addStretch(1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(picFunktion);
    rechts->addWidget(fraZusatzfunk);
    rechts->addStretch(1);
    mitte->addLayout(links);
    mitte->addLayout(rechts, 1);

    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(kopf);
    spalte->addLayout(mitte);
    spalte->addLayout(bild);
    spalte->addLayout(knoepfe);

    connect(cmbDecodertyp, &QComboBox::currentIndexChanged, this, [this] { DecoderGewechselt(); });
    // Connected to clicked, not toggled: setChecked() from KeinBild, BildLaden, Suchen or
    // BildFestlegen doesn't send clicked, so only the user's own click runs the handler. With
    // toggled, every tick set by the code would run it too.
    connect(chkKeinBild, &QCheckBox::clicked, this, [this](bool angehakt) { KeinBildGeklickt(angehakt); });
    connect(cmdSuchen, &QPushButton::clicked, this, [this] { Suchen(); });
    connect(cmdRes, &QPushButton::clicked, this, [this] { BildFestlegen(); });
    // The flag is set before the manager is called, so Uebernommen() already tells it that OK was
    // pressed. Without a manager the dialog unloads itself.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        m_uebernommen = true;
        if (m_parent)
            m_parent->HideLokEditor();
        else
            Entladen();
    });
    // Takes the same way as the Escape key, so that both follow the rules in reject().
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
}

frmLokEditor::~frmLokEditor() = default;

// --- filling and reading ------------------------------------------------------

void frmLokEditor::ListenFuellen(const QList<Decodereintrag>& decoder, const QList<Funktionseintrag>& funktionen)
{
    {
        // Adding the first entry to an empty combo box makes it current. Unblocked, that would run
        // DecoderGewechselt, overwrite m_decoderTyp and show or hide the function boxes although
        // nobody has chosen a type.
        const QSignalBlocker sperre(cmbDecodertyp);
        cmbDecodertyp->clear();
        for (const Decodereintrag& e : decoder) {
            cmbDecodertyp->addItem(e.text, e.id);
            // The entry was appended, so its index is the last one; with 3 entries in the list it
            // is 2. addItem stores the type number under Qt::UserRole, which is DecoderIdRolle,
            // and the two flags follow under their own roles.
            const int i = cmbDecodertyp->count() - 1;
            cmbDecodertyp->setItemData(i, e.funktion, DecoderFunktionRolle);
            cmbDecodertyp->setItemData(i, e.zusatzfunktionen, DecoderZusatzRolle);
        }
        // Takes back the automatic choice of the first entry. DecoderGewaehlt() is false from here
        // until a type is set or picked.
        cmbDecodertyp->setCurrentIndex(-1);
    }
    for (int n = 1; n <= 4; ++n) {
        QComboBox* liste = FunktionsListe(n);
        liste->clear();
        for (const Funktionseintrag& e : funktionen)
            liste->addItem(e.text, int(e.index));
        // Nothing chosen at first.
        liste->setCurrentIndex(-1);
        // The boxes are editable, so their text is a state of its own beside the index and is
        // emptied explicitly.
        liste->setEditText(QString());
    }
}

void frmLokEditor::setParentClass(clsLokomotiven* verwaltung)
{
    // The manager is not owned. m_parent is a QPointer and becomes null by itself when the manager
    // is destroyed, which is why it is tested before each call.
    m_parent = verwaltung;
}

// Functions count from 1. Other numbers give null, and FunktionGewaehlt and FunktionWaehlen turn
// that into false instead of using the pointer.
QComboBox* frmLokEditor::FunktionsListe(int n) const
{
    switch (n) {
    case 1:
        return cmbF1;
    case 2:
        return cmbF2;
    case 3:
        return cmbF3;
    case 4:
        return cmbF4;
    default:
        return nullptr;
    }
}

// Looks among the text boxes first, then the combo boxes, then the check boxes. Text boxes and
// function lists give their text, check boxes a bool. The decoder list is left out on purpose, as
// its value is a number and goes through DecoderTyp(). Its name, like an unknown one, gives an
// invalid QVariant.
QVariant frmLokEditor::Wert(const QString& steuerelement) const
{
    if (const QLineEdit* f = m_felder.value(steuerelement))
        return f->text();
    if (const QComboBox* liste = findChild<QComboBox*>(steuerelement); liste && liste != cmbDecodertyp)
        return liste->currentText();
    if (const QCheckBox* haken = findChild<QCheckBox*>(steuerelement))
        return haken->isChecked();
    return QVariant();
}

// Counterpart of Wert with the same order of search. The decoder list and unknown names are passed
// over without a message.
void frmLokEditor::setWert(const QString& steuerelement, const QVariant& wert)
{
    if (QLineEdit* f = m_felder.value(steuerelement)) {
        f->setText(wert.toString());
    } else if (QComboBox* liste = findChild<QComboBox*>(steuerelement); liste && liste != cmbDecodertyp) {
        // Typed text: no entry is chosen.
        liste->setCurrentIndex(-1);
        // With index -1 the text counts as free text: FunktionGewaehlt answers false even if the
        // text equals the caption of an entry. To choose an entry by its number, use
        // FunktionWaehlen.
        liste->setEditText(wert.toString());
    } else if (QCheckBox* haken = findChild<QCheckBox*>(steuerelement)) {
        haken->setChecked(wert.toBool());
    }
}

void frmLokEditor::Fokus(const QString& steuerelement)
{
    // Setting the focus sends the box a FocusIn event, so a text box also gets its first
    // characters selected by eventFilter. An unknown name does nothing.
    if (QWidget* w = findChild<QWidget*>(steuerelement))
        w->setFocus(Qt::OtherFocusReason);
}

// --- decoder type ---------------------------------------------------------------

void frmLokEditor::setDecoderTyp(qint32 id)
{
    // Stored before the search, so DecoderTyp() gives back this number even when the list has no
    // entry for it. In that case the chosen entry and the visible boxes stay as they were.
    m_decoderTyp = id;
    const int i = cmbDecodertyp->findData(id, DecoderIdRolle);
    if (i < 0)
        return;
    // Setting the index that is already current sends no signal, so the handler is called
    // directly. Otherwise the signal does it.
    if (i == cmbDecodertyp->currentIndex())
        DecoderGewechselt();
    else
        cmbDecodertyp->setCurrentIndex(i);
}

bool frmLokEditor::DecoderGewaehlt() const
{
    return cmbDecodertyp->currentIndex() >= 0;
}

// Does nothing on an empty list. If entry 0 is already current, no signal would come, so the
// handler is called directly, as in setDecoderTyp.
void frmLokEditor::ErstenDecoderWaehlen()
{
    if (cmbDecodertyp->count() > 0) {
        if (cmbDecodertyp->currentIndex() == 0)
            DecoderGewechselt();
        else
            cmbDecodertyp->setCurrentIndex(0);
    }
}

void frmLokEditor::DecoderGewechselt()
{
    // Index -1 means that no entry is chosen; the last type number and the visible boxes are then
    // kept.
    const int i = cmbDecodertyp->currentIndex();
    if (i < 0)
        return;
    m_decoderTyp = cmbDecodertyp->itemData(i, DecoderIdRolle).toInt();
    // Hidden boxes keep what they hold and are stored all the same.
    picFunktion->setVisible(cmbDecodertyp->itemData(i, DecoderFunktionRolle).toBool());
    fraZusatzfunk->setVisible(cmbDecodertyp->itemData(i, DecoderZusatzRolle).toBool());
}

// --- function labels --------------------------------------------------------------

bool frmLokEditor::FunktionGewaehlt(int n, qint16& index) const
{
    const QComboBox* liste = FunktionsListe(n);
    if (!liste)
        return false;
    // Text typed over an entry leaves the entry's index current: the entry
    // counts only while the box shows its caption.
    const int i = liste->currentIndex();
    // Example: the entry "Licht" is current and the user types "Licht vorn". The index still
    // points to "Licht", but the texts differ, so the answer is false and the caller's index stays
    // untouched.
    if (i < 0 || liste->currentText() != liste->itemText(i))
        return false;
    index = qint16(liste->itemData(i, FunktionIndexRolle).toInt());
    return true;
}

bool frmLokEditor::FunktionWaehlen(int n, qint16 index)
{
    // A number outside 1 to 4 and a type number missing from the list both end as i = -1. The box
    // is then left unchanged, and the caller can use setWert for free text instead.
    QComboBox* liste = FunktionsListe(n);
    const int i = liste ? liste->findData(int(index), FunktionIndexRolle) : -1;
    if (i < 0)
        return false;
    liste->setCurrentIndex(i);
    // FunktionGewaehlt compares the text of the box with the caption, so both have to agree for
    // the entry to count.
    liste->setEditText(liste->itemText(i));
    return true;
}

// --- picture --------------------------------------------------------------------------

bool frmLokEditor::Zeichnen(const QString& pfad)
{
    QPixmap bild;
    // Lesen empties the picture when it fails, and Vorschau clears the label for an empty picture.
    // An unreadable file therefore leaves a blank preview, never the previous locomotive's
    // picture.
    const bool gelesen = frmLokbilder::Lesen(pfad, bild);
    frmLokbilder::Vorschau(picLokbild, bild);
    return gelesen;
}

// Sets tick, preview and path together. setChecked() doesn't run KeinBildGeklickt, so preview and
// path are cleared here as well.
void frmLokEditor::KeinBild()
{
    chkKeinBild->setChecked(true);
    picLokbild->clear();
    m_bildPfad.clear();
}

bool frmLokEditor::BildLaden(const QString& pfad)
{
    m_bildPfad = pfad;
    chkKeinBild->setChecked(pfad.isEmpty());
    // Zeichnen has to stand first: for an empty path it returns false but clears the preview, and
    // the second half then turns the result into true. Only a path that is given and can't be read
    // returns false.
    return Zeichnen(pfad) || pfad.isEmpty();
}

void frmLokEditor::KeinBildGeklickt(bool angehakt)
{
    // Unticking changes nothing: a picture comes through the buttons.
    if (!angehakt)
        return;
    // The click has already set the tick, so only the preview and the path remain to be cleared.
    picLokbild->clear();
    m_bildPfad.clear();
}

void frmLokEditor::Suchen()
{
    const QString pfad = frmLokbilder::DateiWaehlen();
    if (pfad.isEmpty())
        return;
    // The file is read before anything is changed. After a cancelled dialog or an unreadable file
    // the path, the preview and the tick are all still the old ones.
    QPixmap bild;
    if (!frmLokbilder::Lesen(pfad, bild)) {
        frmLokbilder::NichtLesbar(pfad);
        return;
    }
    m_bildPfad = pfad;
    frmLokbilder::Vorschau(picLokbild, bild);
    chkKeinBild->setChecked(false);
}

void frmLokEditor::BildFestlegen()
{
    // A fresh chooser every time: nothing of an earlier one carries over.
    frmLokbilder waehler(this);
    // The chooser starts with the present picture, if there is one. Without a path it opens with
    // an empty preview.
    if (!m_bildPfad.isEmpty()) {
        waehler.setBildPfad(m_bildPfad);
        waehler.TabWaehlen(QStringLiteral("DAT"));
    }
    waehler.exec();
    // The chooser changes its own path while the user browses, so BildPfad() may be taken only
    // after OK.
    if (!waehler.Uebernommen())
        return;
    m_bildPfad = waehler.BildPfad();
    Zeichnen(m_bildPfad);
    chkKeinBild->setChecked(false);
}

// --- showing and closing ----------------------------------------------------------

void frmLokEditor::Zeigen()
{
    if (m_entladen)
        return;
    // Blocks in its own event loop until the dialog is hidden or closed.
    exec();
}

void frmLokEditor::Entladen()
{
    if (m_entladen)
        return;
    // The manager is let go first, so that a reject() caused by closing the window finds none to
    // call. The check above makes a second call harmless once m_entladen is set.
    m_parent = nullptr;
    modFenster::Entladen(this, m_entladen);
}

// QDialog::reject() is not called: with a manager set, closing is left to HideLokEditor, and
// without one the dialog unloads itself. m_uebernommen is not touched, so it must be false before
// the dialog is shown if a cancel is to be told from an OK.
void frmLokEditor::reject()
{
    if (m_parent && !m_entladen) {
        m_parent->HideLokEditor();
        return;
    }
    if (!m_entladen)
        Entladen();
}

bool frmLokEditor::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // The focus selects the first characters of a text box (how many,
    // each box says); the box's own handling keeps that selection.
    if (ereignis->type() == QEvent::FocusIn) {
        // The shorter of the box's limit and its text is taken. txtLoknummer has the limit 20: a
        // text of 25 characters gets 20 selected, a text of 4 gets 4.
        if (auto* f = qobject_cast<QLineEdit*>(objekt); f && m_auswahl.contains(f))
            f->setSelection(0, qMin(m_auswahl.value(f), int(f->text().size())));
    }
    // The event is passed on and not swallowed, as the box still needs it to show its cursor.
    return QDialog::eventFilter(objekt, ereignis);
}
