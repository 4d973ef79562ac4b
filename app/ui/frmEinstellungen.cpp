/*
 * Builds the settings dialog and moves values between its controls and a settings object. The
 * constructor builds all pages and stacks them in one grid cell. Laden then fills the tab bar, and
 * a change of tab ends in TabGeklickt, which swaps the visible page and remembers its key in
 * m_tabKey. The settings object reads and writes options by control name through Wert and setWert,
 * so the object names are part of the contract. OK and Abbrechen both hand control back to that
 * object and differ in the flag m_bestaetigt. Device edits bypass this path and change the
 * router's device list directly.
 */
#include "app/ui/modFenster.h"
#include "app/ui/frmEinstellungen.h"

#include "app/clsDialoge.h"
#include "app/clsFarbe.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"
#include "comm/ui/frmGeraet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Name of the dynamic property that keeps a colour box's number. setWert writes it and Wert reads
// it back, so the number returns as it was set, without being converted back from the palette.
const char* const FarbEigenschaft = "farbe";

using modFenster::Benannt;
}

// The pages have to exist before the stacking loop, which reads their four pointers. No tab is
// added here: until Laden runs the tab bar is empty and m_tabKey too, while the start page already
// shows.
frmEinstellungen::frmEinstellungen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEinstellungen"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    tabEinstellungen = Benannt(new QTabBar(this), QStringLiteral("tabEinstellungen"));
    tabEinstellungen->setDrawBase(true);
    SeitenAufbauen();

    cmdOK = Benannt(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = Benannt(new QPushButton(QStringLiteral("Abbrechen"), this), QStringLiteral("cmdCancel"));

    auto* seiten = new QWidget(this);
    auto* stapel = new QGridLayout(seiten);
    stapel->setContentsMargins(0, 0, 0, 0);
    // All pages lie on one another; one is visible at a time, and the
    // dialog keeps the size of the largest.
    for (QWidget* seite : {picStartVH, picDesign, picVerhalten, picGeraete}) {
        seite->setParent(seiten);
        // A layout normally gives a hidden widget no room. With this flag each page counts towards
        // the size of the shared cell even while hidden, so switching tabs does not resize the
        // dialog.
        QSizePolicy art = seite->sizePolicy();
        art.setRetainSizeWhenHidden(true);
        seite->setSizePolicy(art);
        stapel->addWidget(seite, 0, 0);
        seite->hide();
    }
    picStartVH->show();

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabEinstellungen);
    layout->addWidget(seiten, 1);
    layout->addLayout(knoepfe);

    connect(tabEinstellungen, &QTabBar::currentChanged, this, [this] { TabGeklickt(); });
    // The flag is set before HideSettings, so the settings object already finds the confirmation
    // when it takes over. m_parent is a QPointer and turns null when that object is destroyed; the
    // dialog then just hides itself.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        m_bestaetigt = true;
        if (m_parent)
            m_parent->HideSettings();
        else
            Verbergen();
    });
    // Takes the same way out as OK but leaves m_bestaetigt as it stands.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        if (m_parent)
            m_parent->HideSettings();
        else
            Verbergen();
    });
}

// --- pages --------------------------------------------------------------------

void frmEinstellungen::SeitenAufbauen()
{
    // The keys must match the ones Laden stores as tab data, letter for letter. TabGeklickt looks
    // pages up by them, and a key missing here would leave its tab without a page.
    picStartVH = StartSeite();
    picDesign = AnzeigeSeite();
    picVerhalten = VerhaltenSeite();
    picGeraete = GeraeteSeite();
    m_seiten.insert(QStringLiteral("Start"), picStartVH);
    m_seiten.insert(QStringLiteral("Anzeige"), picDesign);
    m_seiten.insert(QStringLiteral("Verhalten"), picVerhalten);
    m_seiten.insert(QStringLiteral("Geräte"), picGeraete);
}

// The page builders share one pattern: create a page, store its controls in the members and return
// it. The page starts as a child of the dialog, and the constructor moves it into the stack.
QWidget* frmEinstellungen::StartSeite()
{
    auto* seite = Benannt(new QWidget(this), QStringLiteral("picStartVH"));
    auto* l = new QVBoxLayout(seite);
    // Wert, setWert and Fokus find this control by its object name. Renaming it means changing the
    // name at the callers as well.
    chkLetzterModus = Benannt(new QCheckBox(QStringLiteral("Letzten Bearbeitunsgsmodus wieder einstellen"), seite),
                              QStringLiteral("chkLetzterModus"));
    chkAutokonnect =
        Benannt(new QCheckBox(QStringLiteral("Comm-Port automatisch öffnen"), seite), QStringLiteral("chkAutokonnect"));
    chkLetztesGBild = Benannt(new QCheckBox(QStringLiteral("Letztes Projekt automatisch laden"), seite),
                              QStringLiteral("chkLetztesGBild"));
    l->addWidget(chkLetzterModus);
    l->addWidget(chkAutokonnect);
    l->addWidget(chkLetztesGBild);
    l->addStretch(1);
    return seite;
}

// A framed label serves as the colour box. It starts as a child of the dialog and moves to the
// group box when that box's layout takes it in.
QLabel* frmEinstellungen::Farbfeld(const QString& name)
{
    auto* feld = Benannt(new QLabel(this), name);
    feld->setFrameShape(QFrame::Box);
    feld->setFixedSize(33, 17);
    // setWert colours the Window role of the palette. That role is painted as the label's
    // background because of this setting; without it the box would not show the colour.
    feld->setAutoFillBackground(true);
    return feld;
}

// Returns a small widget with two arrow buttons that work on the given text field. The field keeps
// the value; the widget itself holds no number.
QWidget* frmEinstellungen::Drehknopf(QLineEdit* feld, const QString& name)
{
    // The up-down buttons step the number in the field by one, within the
    // values the field takes.
    auto* knopf = Benannt(new QWidget(this), name);
    auto* l = new QVBoxLayout(knopf);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // The limits are looked up by the field's object name at every click, so the field must carry
    // a name that clsSettings::Bereich knows. With limits 2 and 12, "2,5" stepped up becomes 3.5,
    // and 12 stepped up stays 12.
    const auto schritt = [feld](int richtung) {
        const clsSettings::Zahlenbereich bereich = clsSettings::Bereich(feld->objectName());
        QString text = feld->text().trimmed();
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        double wert = text.toDouble(&ok);
        if (!ok || !std::isfinite(wert))
            wert = bereich.kleinste;
        else
            wert = qBound(bereich.kleinste, wert + richtung, bereich.groesste);
        feld->setText(QString::number(wert));
    };
    for (int richtung : {1, -1}) {
        auto* b = new QToolButton(knopf);
        b->setObjectName(richtung > 0 ? name + QStringLiteral("_auf") : name + QStringLiteral("_ab"));
        b->setArrowType(richtung > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setFixedSize(17, 11);
        // Holding an arrow down repeats clicked, so the value keeps stepping until it reaches its
        // limit.
        b->setAutoRepeat(true);
        // The field is the context object of the connection, so the connection ends with the field
        // and the lambda cannot use a dangling pointer.
        connect(b, &QToolButton::clicked, feld, [schritt, richtung] { schritt(richtung); });
        l->addWidget(b);
    }
    return knopf;
}

QWidget* frmEinstellungen::AnzeigeSeite()
{
    auto* seite = Benannt(new QWidget(this), QStringLiteral("picDesign"));
    auto* l = new QVBoxLayout(seite);

    fraGleisbild = Benannt(new QGroupBox(QStringLiteral("Gleisbild"), seite), QStringLiteral("fraGleisbild"));
    auto* g = new QGridLayout(fraGleisbild);
    chkAutosize = Benannt(new QCheckBox(QStringLiteral("Fenster auf Größe einstelllen"), fraGleisbild),
                          QStringLiteral("chkAutosize"));
    chkRaster = Benannt(new QCheckBox(QStringLiteral("Raster anzeigen"), fraGleisbild), QStringLiteral("chkRaster"));
    picFarbeGB = Farbfeld(QStringLiteral("picFarbeGB"));
    cmdFarbeGB = Benannt(new QPushButton(QStringLiteral(">>"), fraGleisbild), QStringLiteral("cmdFarbeGB"));
    g->addWidget(chkAutosize, 0, 0, 1, 3);
    g->addWidget(chkRaster, 1, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Hintergrundfarbe:"), fraGleisbild), 2, 0);
    g->addWidget(picFarbeGB, 2, 1);
    g->addWidget(cmdFarbeGB, 2, 2);
    g->setColumnStretch(0, 1);
    l->addWidget(fraGleisbild);

    fraFarben = Benannt(new QGroupBox(QStringLiteral("Farben"), seite), QStringLiteral("fraFarben"));
    auto* f = new QGridLayout(fraFarben);
    picFarbeBelegt = Farbfeld(QStringLiteral("picFarbeBelegt"));
    picFarbeFrei = Farbfeld(QStringLiteral("picFarbeFrei"));
    picFarbeFahren = Farbfeld(QStringLiteral("picFarbeFahren"));
    picFarbeRangier = Farbfeld(QStringLiteral("picFarbeRangier"));
    cmdBelegtFarbe = Benannt(new QPushButton(QStringLiteral(">>"), fraFarben), QStringLiteral("cmdBelegtFarbe"));
    cmdFreiFarbe = Benannt(new QPushButton(QStringLiteral(">>"), fraFarben), QStringLiteral("cmdFreiFarbe"));
    cmdFahrFarbe = Benannt(new QPushButton(QStringLiteral(">>"), fraFarben), QStringLiteral("cmdFahrFarbe"));
    cmdRangierFarbe = Benannt(new QPushButton(QStringLiteral(">>"), fraFarben), QStringLiteral("cmdRangierFarbe"));
    // One entry per table row, from top to bottom: caption, colour box, button. The list only does
    // the layout; which box a button changes is fixed by the connections further down.
    const QList<std::tuple<QString, QLabel*, QPushButton*>> farben = {
        {QStringLiteral("Belegtes Gleis:"), picFarbeBelegt, cmdBelegtFarbe},
        {QStringLiteral("Freies Gleis:"), picFarbeFrei, cmdFreiFarbe},
        {QStringLiteral("Fahrstraßen:"), picFarbeFahren, cmdFahrFarbe},
        {QStringLiteral("Rangierstraßen:"), picFarbeRangier, cmdRangierFarbe},
    };
    int zeile = 0;
    for (const auto& [text, feld, knopf] : farben) {
        f->addWidget(new QLabel(text, fraFarben), zeile, 0);
        f->addWidget(feld, zeile, 1);
        f->addWidget(knopf, zeile, 2);
        ++zeile;
    }
    f->setColumnStretch(0, 1);
    l->addWidget(fraFarben);

    for (QPushButton* knopf : {cmdFarbeGB, cmdBelegtFarbe, cmdFreiFarbe, cmdFahrFarbe, cmdRangierFarbe})
        knopf->setFixedWidth(33);
    connect(cmdFarbeGB, &QPushButton::clicked, this, [this] { FarbeWaehlen(picFarbeGB); });
    connect(cmdBelegtFarbe, &QPushButton::clicked, this, [this] { FarbeWaehlen(picFarbeBelegt); });
    connect(cmdFreiFarbe, &QPushButton::clicked, this, [this] { FarbeWaehlen(picFarbeFrei); });
    connect(cmdFahrFarbe, &QPushButton::clicked, this, [this] { FarbeWaehlen(picFarbeFahren); });
    connect(cmdRangierFarbe, &QPushButton::clicked, this, [this] { FarbeWaehlen(picFarbeRangier); });

    auto* pulte = new QHBoxLayout;
    txtFPulte = Benannt(new QLineEdit(seite), QStringLiteral("txtFPulte"));
    txtFPulte->setFixedWidth(40);
    // The arrows take their limits from the name of txtFPulte, so the field is created and named
    // first.
    updwFPulte = Drehknopf(txtFPulte, QStringLiteral("updwFPulte"));
    pulte->addWidget(new QLabel(QStringLiteral("Maximale Anzahl Lokfahrpulte"), seite));
    pulte->addStretch(1);
    pulte->addWidget(txtFPulte);
    pulte->addWidget(updwFPulte);
    l->addLayout(pulte);
    l->addStretch(1);
    return seite;
}

QWidget* frmEinstellungen::VerhaltenSeite()
{
    auto* seite = Benannt(new QWidget(this), QStringLiteral("picVerhalten"));
    auto* l = new QVBoxLayout(seite);

    fraLokSpeed =
        Benannt(new QGroupBox(QStringLiteral("Lokgeschwindigkeit"), seite), QStringLiteral("fraLokSpeed"));
    auto* lok = new QHBoxLayout(fraLokSpeed);
    // The group is a plain QObject, not a widget. It makes the radio buttons exclude one another
    // and maps each to a number, while the layout places the buttons themselves.
    optLokSpeed = new QButtonGroup(this);
    optLokSpeed->setObjectName(QStringLiteral("optLokSpeed"));
    // The number is the button's id in the group and the value that Wert returns and setWert
    // expects: 1 for km/h, 0 for Fahrstufen. The order in this list only sets the order on screen.
    for (const auto& [nummer, text] : {std::pair{1, QStringLiteral("km/h")}, std::pair{0, QStringLiteral("Fahrstufen")}}) {
        auto* b = new QRadioButton(text, fraLokSpeed);
        b->setObjectName(QStringLiteral("optLokSpeed_%1").arg(nummer));
        optLokSpeed->addButton(b, nummer);
        lok->addWidget(b);
    }
    l->addWidget(fraLokSpeed);

    auto* zahlen = new QGridLayout;
    txtVorBlock = Benannt(new QLineEdit(seite), QStringLiteral("txtVorBlock"));
    txtFreiSec = Benannt(new QLineEdit(seite), QStringLiteral("txtFreiSec"));
    txtSchritte = Benannt(new QLineEdit(seite), QStringLiteral("txtSchritte"));
    for (QLineEdit* feld : {txtVorBlock, txtFreiSec, txtSchritte})
        feld->setFixedWidth(40);
    // These two fields get arrow buttons; txtVorBlock is filled by typing alone.
    updFreiZeit = Drehknopf(txtFreiSec, QStringLiteral("updFreiZeit"));
    updSchritte = Drehknopf(txtSchritte, QStringLiteral("updSchritte"));

    auto* lblVorBlock = new QLabel(QStringLiteral("Blockabschnitte vorbelgen:"), seite);
    lblVorBlock->setBuddy(txtVorBlock);
    zahlen->addWidget(lblVorBlock, 0, 0);
    zahlen->addWidget(txtVorBlock, 0, 1);

    auto* lblFrei = new QLabel(QStringLiteral("&Gleisabschnitt freimelden nach "), seite);
    // The buddy makes the "&" in the caption work: its shortcut moves the focus to the field
    // instead of the label.
    lblFrei->setBuddy(txtFreiSec);
    zahlen->addWidget(lblFrei, 1, 0);
    zahlen->addWidget(txtFreiSec, 1, 1);
    zahlen->addWidget(updFreiZeit, 1, 2);
    zahlen->addWidget(new QLabel(QStringLiteral("sec"), seite), 1, 3);
    zahlen->addWidget(new QLabel(QStringLiteral("(2-12)"), seite), 1, 4);

    auto* lblSchritte = new QLabel(QStringLiteral("&Prüfschritte bei Ausfahrt"), seite);
    lblSchritte->setBuddy(txtSchritte);
    zahlen->addWidget(lblSchritte, 2, 0);
    zahlen->addWidget(txtSchritte, 2, 1);
    zahlen->addWidget(updSchritte, 2, 2);
    // Column 5 holds nothing and takes all spare width, which keeps the columns 0 to 4 close
    // together on the left.
    zahlen->setColumnStretch(5, 1);
    l->addLayout(zahlen);

    chkESTW = Benannt(new QCheckBox(QStringLiteral("ESTW-Signalsymbole beim Betrieb verwenden"), seite),
                      QStringLiteral("chkESTW"));
    l->addWidget(chkESTW);

    fraProgEnde = Benannt(new QGroupBox(QStringLiteral("Beim &Beenden des Programmes"), seite),
                          QStringLiteral("fraProgEnde"));
    auto* ende = new QVBoxLayout(fraProgEnde);
    optEnde = new QButtonGroup(this);
    optEnde->setObjectName(QStringLiteral("optEnde"));
    // Again the number is the stored value and not the position: the first button is 2, the last
    // 0. With "Speichern nach Bestätigung" chosen, Wert("optEnde") gives 1.
    for (const auto& [nummer, text] : {std::pair{2, QStringLiteral("&Immer speichern")},
                                       std::pair{1, QStringLiteral("&Speichern nach Bestätigung")},
                                       std::pair{0, QStringLiteral("&Nicht speichern")}}) {
        auto* b = new QRadioButton(text, fraProgEnde);
        b->setObjectName(QStringLiteral("optEnde_%1").arg(nummer));
        optEnde->addButton(b, nummer);
        ende->addWidget(b);
    }
    l->addWidget(fraProgEnde);

    chkZugStop = Benannt(new QCheckBox(QStringLiteral("&Züge werden vom Programm gesteuert"), seite),
                         QStringLiteral("chkZugStop"));
    l->addWidget(chkZugStop);
    l->addStretch(1);
    return seite;
}

QWidget* frmEinstellungen::GeraeteSeite()
{
    auto* seite = Benannt(new QWidget(this), QStringLiteral("picGeraete"));
    auto* l = new QGridLayout(seite);
    l->addWidget(new QLabel(QStringLiteral("Schnittstellengeräte"), seite), 0, 0, 1, 3);

    lvwGeraete = Benannt(new QTreeWidget(seite), QStringLiteral("lvwGeraete"));
    lvwGeraete->setColumnCount(4);
    lvwGeraete->setHeaderLabels({QStringLiteral("Gerät"), QStringLiteral("Anschluß"), QString(), QString()});
    lvwGeraete->setHeaderHidden(true);
    lvwGeraete->setRootIsDecorated(false);
    lvwGeraete->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwGeraete->setSelectionMode(QAbstractItemView::SingleSelection);
    // 1800, 1500, 960 and 960 twips.
    lvwGeraete->setColumnWidth(0, 120);
    // At 15 twips to the pixel, 1800 becomes 120, 1500 becomes 100 and 960 becomes 64.
    lvwGeraete->setColumnWidth(1, 100);
    lvwGeraete->setColumnWidth(2, 64);
    lvwGeraete->setColumnWidth(3, 64);
    l->addWidget(lvwGeraete, 1, 0, 1, 3);

    cmdNew = Benannt(new QPushButton(QStringLiteral("Neues Gerät"), seite), QStringLiteral("cmdNew"));
    cmdEdit = Benannt(new QPushButton(QStringLiteral("Gerät-Eigenschaften"), seite), QStringLiteral("cmdEdit"));
    cmdLoeschen = Benannt(new QPushButton(QStringLiteral("Gerät löschen"), seite), QStringLiteral("cmdLoeschen"));
    l->addWidget(cmdNew, 2, 0);
    l->addWidget(cmdEdit, 2, 1);
    l->addWidget(cmdLoeschen, 2, 2);

    connect(cmdNew, &QPushButton::clicked, this, [this] { GeraetBearbeiten(QString()); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] {
        // In an empty list the selected key is empty, and GeraetBearbeiten takes an empty key as
        // the wish for a new device. The count keeps this button from creating one there.
        if (lvwGeraete->topLevelItemCount() > 0)
            GeraetBearbeiten(AusgewaehlterGeraeteKey());
    });
    connect(cmdLoeschen, &QPushButton::clicked, this, [this] {
        if (lvwGeraete->topLevelItemCount() > 0)
            GeraetLoeschen(AusgewaehlterGeraeteKey());
    });
    return seite;
}

// --- tabs ---------------------------------------------------------------------

void frmEinstellungen::Laden(bool mitGeraeten)
{
    {
        // Removing and adding tabs changes the current index by itself. Without the blocker each
        // change would run TabGeklickt on a half-filled bar. The inner braces end the block before
        // TabWaehlen, whose signal has to get through.
        const QSignalBlocker sperre(tabEinstellungen);
        while (tabEinstellungen->count() > 0)
            tabEinstellungen->removeTab(0);
        // The key doubles as the caption. Without devices the page "Geräte" still exists and can
        // be filled, but no tab leads to it.
        QStringList tabs{QStringLiteral("Start"), QStringLiteral("Anzeige"), QStringLiteral("Verhalten")};
        if (mitGeraeten)
            tabs << QStringLiteral("Geräte");
        for (const QString& key : tabs) {
            const int i = tabEinstellungen->addTab(key);
            tabEinstellungen->setTabData(i, key);
        }
        tabEinstellungen->setCurrentIndex(-1);
    }
    TabWaehlen(QStringLiteral("Start"));
}

QStringList frmEinstellungen::Tabs() const
{
    // Reads the stored keys rather than the captions, in the same way as TabWaehlen and
    // TabGeklickt.
    QStringList keys;
    for (int i = 0; i < tabEinstellungen->count(); ++i)
        keys << tabEinstellungen->tabData(i).toString();
    return keys;
}

// Goes through the tab bar so that the marked tab and the page stay in step. A key without a tab
// changes nothing.
void frmEinstellungen::TabWaehlen(const QString& key)
{
    for (int i = 0; i < tabEinstellungen->count(); ++i) {
        if (tabEinstellungen->tabData(i).toString() == key) {
            // setCurrentIndex sends no signal when the index stays the same, as for the first tab,
            // which the bar selects on its own during Laden. The page is then switched by a direct
            // call.
            if (tabEinstellungen->currentIndex() == i)
                TabGeklickt();
            else
                tabEinstellungen->setCurrentIndex(i);
            return;
        }
    }
}

void frmEinstellungen::TabGeklickt()
{
    const QString key = tabEinstellungen->tabData(tabEinstellungen->currentIndex()).toString();
    // Choosing the page that already shows ends here. This also covers a second Laden while
    // "Start" is still the active page.
    if (key == m_tabKey)
        return;
    // m_tabKey still names the previous page. Before the first choice it is empty, the lookup
    // yields nullptr and nothing is hidden here.
    if (QWidget* alt = m_seiten.value(m_tabKey))
        alt->hide();
    // The start page shows from the beginning; it goes when another is chosen.
    if (m_tabKey.isEmpty() && key != QStringLiteral("Start"))
        picStartVH->hide();
    if (QWidget* neu = m_seiten.value(key)) {
        neu->show();
        neu->raise();
    }
    // Set last, because the steps above need the old key to find the page to hide.
    m_tabKey = key;
}

// --- values -------------------------------------------------------------------

void frmEinstellungen::setParentClass(clsSettings* settings)
{
    m_parent = settings;
}

// The type of the result follows the control: an id for a button group, a bool for a check box,
// the raw unchecked text for a field, the colour number for a box. An unknown name, or a colour
// box never set, gives an invalid QVariant.
QVariant frmEinstellungen::Wert(const QString& steuerelement) const
{
    // The groups are no widgets, so findChild<QWidget*> would miss them; they are handled by name
    // first. checkedId is -1 while no button is chosen.
    if (steuerelement == QLatin1String("optEnde"))
        return optEnde->checkedId();
    if (steuerelement == QLatin1String("optLokSpeed"))
        return optLokSpeed->checkedId();
    QWidget* w = findChild<QWidget*>(steuerelement);
    if (auto* c = qobject_cast<QCheckBox*>(w))
        return c->isChecked();
    if (auto* t = qobject_cast<QLineEdit*>(w))
        return t->text();
    if (auto* f = qobject_cast<QLabel*>(w))
        return f->property(FarbEigenschaft);
    return QVariant();
}

void frmEinstellungen::setWert(const QString& steuerelement, const QVariant& wert)
{
    // The counterpart of Wert for the groups. A number without a button leaves the choice as it
    // was; a value that cannot be read as a number counts as 0 and selects button 0.
    if (steuerelement == QLatin1String("optEnde") || steuerelement == QLatin1String("optLokSpeed")) {
        QButtonGroup* gruppe = steuerelement == QLatin1String("optEnde") ? optEnde : optLokSpeed;
        if (QAbstractButton* b = gruppe->button(wert.toInt()))
            b->setChecked(true);
        return;
    }
    // An unknown name gives nullptr. qobject_cast passes that on, so none of the branches runs and
    // the call has no effect.
    QWidget* w = findChild<QWidget*>(steuerelement);
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        c->setChecked(wert.toBool());
    } else if (auto* t = qobject_cast<QLineEdit*>(w)) {
        t->setText(wert.toString());
    } else if (auto* f = qobject_cast<QLabel*>(w)) {
        const qint32 farbe = wert.toInt();
        // The property holds the number for Wert and the palette shows it. Both must change
        // together, or the box would display one colour and return another.
        f->setProperty(FarbEigenschaft, farbe);
        QPalette p = f->palette();
        p.setColor(QPalette::Window, clsFarbe::ZuQColor(farbe));
        f->setPalette(p);
    }
}

void frmEinstellungen::Fokus(const QString& steuerelement)
{
    QWidget* w = findChild<QWidget*>(steuerelement);
    // The names "optEnde" and "optLokSpeed" end here too, since they belong to button groups and
    // not to widgets.
    if (!w)
        return;
    // The page that holds the control comes to the front first.
    for (auto it = m_seiten.cbegin(); it != m_seiten.cend(); ++it) {
        // Controls nested in group boxes count as well. A control outside the pages, such as
        // cmdOK, matches none of them and gets the focus without a change of tab.
        if (it.value()->isAncestorOf(w)) {
            TabWaehlen(it.key());
            break;
        }
    }
    w->setFocus();
    // The whole text is selected so that typing replaces the old entry.
    if (auto* t = qobject_cast<QLineEdit*>(w))
        t->selectAll();
}

// Asks for a colour and puts it into the box alone; the settings object is read here but not
// written. Without a settings object there is no colour to start from and nothing happens.
void frmEinstellungen::FarbeWaehlen(QLabel* farbfeld)
{
    if (!m_parent)
        return;
    // The dialog starts from the stored colour, not from the box.
    qint32 gespeichert = 0;
    // The box is matched to its getter by pointer. Note that picFarbeFrei goes with
    // FarbeUeberwachung. A new colour box needs its own branch here, or its dialog starts from 0.
    if (farbfeld == picFarbeGB)
        gespeichert = m_parent->FarbeGleisbildhintergrund();
    else if (farbfeld == picFarbeBelegt)
        gespeichert = m_parent->FarbeBelegt();
    else if (farbfeld == picFarbeFrei)
        gespeichert = m_parent->FarbeUeberwachung();
    else if (farbfeld == picFarbeFahren)
        gespeichert = m_parent->FarbeFahrstrasse();
    else if (farbfeld == picFarbeRangier)
        gespeichert = m_parent->FarbeRangierstrasse();
    const qint32 farbe = modVantrel::FarbDialog(gespeichert);
    // A negative result means no colour was taken and the box stays unchanged. 0 is a valid colour
    // and must pass the test.
    if (farbe > -1)
        setWert(farbfeld->objectName(), farbe);
}

// --- devices ------------------------------------------------------------------

QTreeWidgetItem* frmEinstellungen::Geraetezeile(const QString& key) const
{
    // The key lies in the user data of column 0, so the visible text can change without losing the
    // row. Upper and lower case count as equal.
    for (int i = 0; i < lvwGeraete->topLevelItemCount(); ++i) {
        QTreeWidgetItem* zeile = lvwGeraete->topLevelItem(i);
        if (zeile->data(0, Qt::UserRole).toString().compare(key, Qt::CaseInsensitive) == 0)
            return zeile;
    }
    return nullptr;
}

// Updates the row of the key or appends one if there is none, so repeated calls with the same key
// do not produce duplicates. It differs from the lookup Geraetezeile only by the capital Z.
void frmEinstellungen::GeraeteZeile(const QString& key, const QString& text, const QString& anschluss,
                                    const QString& baudrate, bool fett)
{
    QTreeWidgetItem* zeile = Geraetezeile(key);
    if (!zeile) {
        // Created with the list as parent, the item is appended to it at once and belongs to it.
        zeile = new QTreeWidgetItem(lvwGeraete);
        zeile->setData(0, Qt::UserRole, key);
    }
    // A rewritten row takes every column anew.
    zeile->setText(0, text);
    zeile->setText(1, anschluss);
    zeile->setText(2, baudrate);
    zeile->setText(3, QString());
    for (int spalte = 0; spalte < 4; ++spalte) {
        // Starts from the list's own font each time, so a row that was bold loses it when fett is
        // false.
        QFont schrift = lvwGeraete->font();
        schrift.setBold(fett);
        zeile->setFont(spalte, schrift);
    }
    // The first row becomes the current one, which gives the edit and delete buttons a device to
    // act on.
    if (!lvwGeraete->currentItem())
        lvwGeraete->setCurrentItem(zeile);
}

// Returns an empty key when no row is current.
QString frmEinstellungen::AusgewaehlterGeraeteKey() const
{
    QTreeWidgetItem* zeile = lvwGeraete->currentItem();
    return zeile ? zeile->data(0, Qt::UserRole).toString() : QString();
}

// Fills the device dialog, shows it, checks the answer and only then writes to the device. Up to
// the call of Add or the first setter, every return leaves the device list and the devices
// untouched.
void frmEinstellungen::GeraetBearbeiten(const QString& key)
{
    clsSenden* senden = modVantrel::Senden();
    if (!senden)
        return;
    colGeraete* geraete = senden->Geraete();

    frmGeraet dialog(this);
    // The s88 module count is the router's: it hands it to every device
    // that goes online, and only the Märklin interface polls by it.
    dialog.txtS88->setValue(senden->S88Module());
    if (!key.isEmpty()) {
        clsGeraet* g = geraete->Item(key);
        if (!g)
            return;
        // The kind first: it fills the lists of that kind.
        frmGeraet::Waehlen(dialog.cmbGeraete, g->GTyp());
        frmGeraet::Waehlen(dialog.cmbBaud, g->Baudrate());
        // The stored protocol is used as a position in the list, so one outside it, such as -1, is
        // skipped and the preselection stays.
        if (g->Protokoll() >= 0 && g->Protokoll() < dialog.cmbProtokoll->count())
            dialog.cmbProtokoll->setCurrentIndex(g->Protokoll());
        // A port the list does not offer stays as it is unless one is chosen.
        if (!frmGeraet::Waehlen(dialog.cmbPort, g->Port()))
            dialog.cmbPort->setCurrentIndex(-1);
        dialog.chkDefault->setChecked(g->Defaultgeraet());
        dialog.chkLok->setChecked(g->LokSteuerung());
        dialog.txtNamen->setText(g->Bezeichnung());
        dialog.txtTCPIP->setText(g->IPAdresse());
    }
    dialog.exec();
    if (!dialog.Bestaetigt)
        return;

    const qint16 typ = qint16(frmGeraet::Wert(dialog.cmbGeraete));
    if (typ == clsGeraet::VirtuellesInterface) {
        // At most one virtual interface is accepted. The device being edited is left out of the
        // comparison, so it can be saved again; for a new device the key is empty and any existing
        // virtual interface blocks it.
        for (const clsGeraet* anderes : *geraete) {
            if (anderes->GTyp() == clsGeraet::VirtuellesInterface &&
                anderes->Key().compare(key, Qt::CaseInsensitive) != 0) {
                clsDialoge::Dienst().Meldung(QStringLiteral("Sie haben bereits ein virtuelles Interface festgelegt!\r\n"
                                                            "Sie könnnen nur ein virtuelles Gerät festlegen!"),
                                             clsDialoge::NurOk, clsDialoge::Information);
                return;
            }
        }
    }

    clsGeraet* g = nullptr;
    if (key.isEmpty()) {
        // The virtual interface is number 999 while that number is free;
        // every other device draws a number no device has.
        qint32 nummer = 999;
        if (typ != clsGeraet::VirtuellesInterface || geraete->NummerBelegt(nummer))
            nummer = geraete->NeueNummer();
        // A number of 0 or less means none could be drawn. That case and a failed Add both end in
        // nullptr and share one message.
        g = nummer > 0 ? geraete->Add(colGeraete::SchluesselVon(nummer)) : nullptr;
        if (!g) {
            clsDialoge::Dienst().Meldung(QStringLiteral("Es können keine weiteren Geräte angelegt werden."),
                                         clsDialoge::NurOk, clsDialoge::Information);
            return;
        }
    } else {
        // Looked up afresh rather than kept from before exec, because events go on running while
        // the dialog is open and the device may be gone by then.
        g = geraete->Item(key);
        if (!g)
            return;
    }

    // The index is the key without its first two characters: a key that ends in 999 after them
    // gives index 999. If the rest is not a number, the index becomes 0.
    g->setIndex(g->Key().mid(2).toInt());
    g->setGTyp(typ);
    g->setDefaultgeraet(dialog.chkDefault->isChecked());
    g->setLokSteuerung(dialog.chkLok->isChecked());
    g->setProtokoll(qint16(dialog.cmbProtokoll->currentIndex()));
    g->setIPAdresse(dialog.txtTCPIP->text());
    if (dialog.cmbPort->currentIndex() >= 0)
        g->setPort(frmGeraet::Wert(dialog.cmbPort));
    g->setBezeichnung(dialog.txtNamen->text());
    // As with the port, an index of -1 means nothing is chosen, and the device keeps its baud
    // rate.
    if (dialog.cmbBaud->currentIndex() >= 0)
        g->setBaudrate(frmGeraet::Wert(dialog.cmbBaud));
    // For any other kind of device the module count entered in the dialog is dropped and the
    // router keeps its own.
    if (typ == clsGeraet::MaerklinInterface)
        senden->setS88Module(qint16(dialog.txtS88->value()));

    // This method does not touch the rows itself; it passes the changed device to the settings
    // object, which can write them through GeraeteZeile.
    if (m_parent)
        m_parent->GeraeteListeFuellen(g);
}

void frmEinstellungen::GeraetLoeschen(const QString& key)
{
    // The empty key stands for "no row selected" and must not reach the device list.
    if (key.isEmpty())
        return;
    if (clsSenden* senden = modVantrel::Senden())
        senden->Geraete()->Remove(key);
    // Deleting an item also takes it out of the list. If the key has no row, this deletes nullptr,
    // which does nothing.
    delete Geraetezeile(key);
}

// --- showing ------------------------------------------------------------------

void frmEinstellungen::Zeigen()
{
    // Blocks until the dialog is hidden. The return value of exec is ignored, since the outcome is
    // kept in m_bestaetigt.
    exec();
}

void frmEinstellungen::Verbergen()
{
    // Hiding a QDialog also ends its running exec, so this call lets Zeigen return.
    hide();
}

void frmEinstellungen::Entladen()
{
    // Makes repeated calls harmless once m_entladen is set. This class does not set the flag
    // itself but hands it to modFenster::Entladen.
    if (m_entladen)
        return;
    modFenster::Entladen(this, m_entladen);
}
