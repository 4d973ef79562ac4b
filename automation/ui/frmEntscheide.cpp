/*
 * Edits one decision tree: its name, its description and its options. The rows hold display text
 * and a key, while the option data is read from and written to the manager in m_parent. cmbWenn
 * decides which criterion field is offered and cmbTyp what cmbTun lists, so the kind is set before
 * the value that depends on it. m_neueOption tells the manager whether to add an option or change
 * the selected one. setParentClass must come before setBereich, which fills the consequences from
 * the manager.
 */
#include "automation/ui/frmEntscheide.h"

#include "app/ui/clsSchluesselCombo.h"
#include "app/ui/modFenster.h"
#include "automation/clsEBaum.h"
#include "automation/clsEntscheiden.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using modFenster::Benannt;

namespace {

// Twips to pixels.
constexpr int EntscheidTwips = 15;

// Makes a button that shows a standard icon of the current style, with the tooltip as its only
// text. The parent widget owns it.
QToolButton* EntscheidKnopf(QWidget* eltern, const QString& name, const QString& tipp, QStyle::StandardPixmap bild)
{
    auto* k = Benannt(new QToolButton(eltern), name);
    k->setToolTip(tipp);
    k->setIcon(eltern->style()->standardIcon(bild));
    return k;
}

}

frmEntscheide::frmEntscheide(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEntscheide"));
    setWindowTitle(QStringLiteral("Entscheiden"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Non-modal, so the other windows stay usable while a tree is edited.
    setModal(false);

    auto* picHeader = Benannt(new QFrame(this), QStringLiteral("picHeader"));
    lblModus = Benannt(new QLabel(picHeader), QStringLiteral("lblModus"));
    auto* kopf = new QHBoxLayout(picHeader);
    kopf->addWidget(lblModus);

    txtNamen = Benannt(new QLineEdit(this), QStringLiteral("txtNamen"));
    txtBeschreibung = Benannt(new QLineEdit(this), QStringLiteral("txtBeschreibung"));
    // Sent on Enter or when the field loses the focus, so the tree gets the finished name and not
    // each keystroke.
    connect(txtNamen, &QLineEdit::editingFinished, this, [this] {
        if (m_parent && m_parent->EBaum())
            m_parent->EBaum()->setNamen(txtNamen->text());
    });
    connect(txtBeschreibung, &QLineEdit::editingFinished, this, [this] {
        if (m_parent && m_parent->EBaum())
            m_parent->EBaum()->setBeschreibung(txtBeschreibung->text());
    });

    lvwOptionen = Benannt(new QTreeWidget(this), QStringLiteral("lvwOptionen"));
    lvwOptionen->setColumnCount(4);
    lvwOptionen->setHeaderLabels(
        {QStringLiteral("Wenn"), QStringLiteral("Bedingung"), QStringLiteral("Dann"), QStringLiteral("Ausführen")});
    // 900 / 15 gives 60 pixels and 1200 / 15 gives 80. The fourth column takes the remaining
    // width, the default for a tree's last column.
    lvwOptionen->setColumnWidth(0, 900 / EntscheidTwips);
    lvwOptionen->setColumnWidth(1, 1200 / EntscheidTwips);
    lvwOptionen->setColumnWidth(2, 900 / EntscheidTwips);
    lvwOptionen->setRootIsDecorated(false);
    lvwOptionen->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(lvwOptionen, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* zeile) { OptionGeklickt(zeile); });

    cmdAdd = EntscheidKnopf(this, QStringLiteral("cmdAdd"), QStringLiteral("Neue Option anlegen"),
                            QStyle::SP_FileDialogNewFolder);
    cmdDelete = EntscheidKnopf(this, QStringLiteral("cmdDelete"), QStringLiteral("Option löschen"),
                               QStyle::SP_TrashIcon);
    // picEditArea is created further down; that works because the lambda reads the member on a
    // click, not now. The fields are not reset, so a new option starts from what they last held.
    connect(cmdAdd, &QToolButton::clicked, this, [this] {
        picEditArea->show();
        m_neueOption = true;
    });
    connect(cmdDelete, &QToolButton::clicked, this, [this] { Loeschen(); });

    auto* picRahmen = Benannt(new QFrame(this), QStringLiteral("picRahmen"));
    picRahmen->setFrameShape(QFrame::StyledPanel);
    picEditArea = Benannt(new QWidget(picRahmen), QStringLiteral("picEditArea"));
    auto* rahmen = new QVBoxLayout(picRahmen);
    rahmen->addWidget(picEditArea);
    cmbWenn = Benannt(new QComboBox(picEditArea), QStringLiteral("cmbWenn"));
    icbBedingung = Benannt(new clsSchluesselCombo(picEditArea), QStringLiteral("icbBedingung"));
    txtBedingung = Benannt(new QLineEdit(picEditArea), QStringLiteral("txtBedingung"));
    cmbTyp = Benannt(new QComboBox(picEditArea), QStringLiteral("cmbTyp"));
    cmbTun = Benannt(new QComboBox(picEditArea), QStringLiteral("cmbTun"));
    cmdEintragen = EntscheidKnopf(picEditArea, QStringLiteral("cmdEintragen"), QStringLiteral("Änderungen übernehmen"),
                                  QStyle::SP_DialogApplyButton);
    cmdVerwerfen = EntscheidKnopf(picEditArea, QStringLiteral("cmdVerwerfen"), QStringLiteral("Änderungen verwerefen"),
                                  QStyle::SP_DialogDiscardButton);
    auto* bereich = new QGridLayout(picEditArea);
    bereich->addWidget(new QLabel(QStringLiteral("Wenn"), picEditArea), 0, 0);
    bereich->addWidget(cmbWenn, 0, 1);
    bereich->addWidget(icbBedingung, 0, 2);
    bereich->addWidget(txtBedingung, 0, 3);
    bereich->addWidget(new QLabel(QStringLiteral("->"), picEditArea), 1, 0);
    bereich->addWidget(new QLabel(QStringLiteral("Dann"), picEditArea), 1, 1);
    bereich->addWidget(cmbTyp, 1, 2);
    bereich->addWidget(cmbTun, 1, 3);
    bereich->addWidget(cmdEintragen, 0, 4);
    bereich->addWidget(cmdVerwerfen, 1, 4);
    // Stays hidden until a row is clicked or a new option is begun.
    picEditArea->hide();

    // Filled before the signal is connected, so the selection of the first entry is not noticed by
    // WennGewaehlt yet.
    cmbWenn->addItems({QStringLiteral("Gattung"), QStringLiteral("Typ"), QStringLiteral("Nummer"),
                       QStringLiteral("Ansonsten")});
    connect(cmbWenn, &QComboBox::currentIndexChanged, this, [this](int position) { WennGewaehlt(position); });
    // cmbTyp is still empty at this point; setBereich adds its entries.
    connect(cmbTyp, &QComboBox::currentIndexChanged, this, [this] { TypGewaehlt(); });
    connect(cmdEintragen, &QToolButton::clicked, this, [this] { Eintragen(); });
    connect(cmdVerwerfen, &QToolButton::clicked, this, [this] { Verwerfen(); });

    cmdOK = Benannt(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = Benannt(new QPushButton(QStringLiteral("Abbrechen"), this), QStringLiteral("cmdCancel"));
    // An auto-default button would become the default when focused; with this off, "OK" remains
    // the button for Enter.
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Abbrechen(); });

    auto* felder = new QGridLayout;
    felder->addWidget(new QLabel(QStringLiteral("Name"), this), 0, 0);
    felder->addWidget(txtNamen, 0, 1);
    felder->addWidget(new QLabel(QStringLiteral("Beschr:"), this), 1, 0);
    felder->addWidget(txtBeschreibung, 1, 1);
    auto* werkzeuge = new QHBoxLayout;
    werkzeuge->addWidget(cmdAdd);
    werkzeuge->addWidget(cmdDelete);
    werkzeuge->addStretch(1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picHeader);
    layout->addLayout(felder);
    layout->addWidget(lvwOptionen);
    layout->addLayout(werkzeuge);
    layout->addWidget(picRahmen);
    layout->addLayout(knoepfe);

    cmbWenn->setCurrentIndex(0);
    // Filling the list has already selected index 0, so the line above sends no signal and the
    // visibility has to be settled by this call. Without a manager the criterion list stays empty
    // for now.
    WennGewaehlt(0);
}

void frmEntscheide::setParentClass(clsEntscheiden* entscheiden)
{
    // Only the criteria are refreshed here, not the consequences. nullptr is accepted and leaves
    // the criterion list empty if kind 0 or 1 is chosen.
    m_parent = entscheiden;
    // The lists of the edit area come from the manager.
    WennGewaehlt(cmbWenn->currentIndex());
}

void frmEntscheide::setText(const QString& feld, const QString& text)
{
    // The field is found by its object name, such as "txtNamen"; an unknown name changes nothing.
    // Setting text by code sends no editingFinished, so nothing is written back to the tree.
    if (auto* l = findChild<QLineEdit*>(feld))
        l->setText(text);
}

void frmEntscheide::setBereich(qint16 bereich)
{
    lblModus->setText(bereich == 0 ? QStringLiteral("Fahrweg festlegen") : QStringLiteral("Zugbeeinflussung regeln"));
    {
        // Clearing and refilling change the index several times. With the signals blocked,
        // TypGewaehlt runs once, after the list is complete.
        const QSignalBlocker sperre(cmbTyp);
        cmbTyp->clear();
        cmbTyp->addItem(QStringLiteral("Funktion"), 1);
        // Type 2 is offered in area 0 alone, so a position does not give the type: "Entscheid" (3)
        // is at position 2 in area 0 but at 1 otherwise. The item data has to be used.
        if (bereich == 0)
            cmbTyp->addItem(QStringLiteral("Fahrweg"), 2);
        cmbTyp->addItem(QStringLiteral("Entscheid"), 3);
        cmbTyp->setCurrentIndex(0);
    }
    TypGewaehlt();
}

void frmEntscheide::WennGewaehlt(int position)
{
    // Position 3 or -1 shows neither field.
    icbBedingung->setVisible(position == 0 || position == 1);
    txtBedingung->setVisible(position == 2);
    if (position != 0 && position != 1)
        return;
    icbBedingung->clear();
    if (m_parent) {
        for (const clsEntscheiden::Eintrag& e : m_parent->Bedingungen(position))
            icbBedingung->Hinzu(e.key, e.text);
    }
    // The first criterion is preselected; -1 stands for an empty list, as when there is no
    // manager.
    icbBedingung->setCurrentIndex(icbBedingung->count() > 0 ? 0 : -1);
}

void frmEntscheide::TypGewaehlt()
{
    const qint16 typ = qint16(cmbTyp->currentData().toInt());
    cmbTun->clear();
    // Lifts the lock an earlier empty list may have set, before the new list is looked at.
    cmbTun->setEnabled(true);
    cmdEintragen->setEnabled(true);
    const QList<clsEntscheiden::Eintrag> liste =
        m_parent ? m_parent->Konsequenzen(typ) : QList<clsEntscheiden::Eintrag>();
    // The key is stored as a number, "12" as 12, which is the form findData looks for in
    // OptionGeklickt.
    for (const clsEntscheiden::Eintrag& e : liste)
        cmbTun->addItem(e.text, e.key.toInt());
    // With no route or decision to choose, the placeholder carries no data and would be read as 0,
    // so storing is locked. An empty function list gets no placeholder and no lock.
    if (liste.isEmpty() && (typ == 2 || typ == 3)) {
        cmbTun->setEnabled(false);
        cmbTun->addItem(QStringLiteral("-keine-"));
        cmdEintragen->setEnabled(false);
    }
    cmbTun->setCurrentIndex(cmbTun->count() > 0 ? 0 : -1);
}

void frmEntscheide::OptionGeklickt(QTreeWidgetItem* zeile)
{
    // A click on a row ends a new option that was begun, so the next Eintragen is meant for the
    // selected row.
    m_neueOption = false;
    picEditArea->show();
    clsEntscheiden::OptionFelder felder;
    // If the option cannot be read, the edit area stays open with its previous contents.
    if (!zeile || !m_parent || !m_parent->OptionLesen(zeile->data(0, Qt::UserRole).toString(), felder))
        return;
    if (felder.wenn >= 0 && felder.wenn < cmbWenn->count()) {
        {
            // The direct call below fills the list exactly once: the signal would make it twice,
            // and would not come at all for an unchanged index.
            const QSignalBlocker sperre(cmbWenn);
            cmbWenn->setCurrentIndex(felder.wenn);
        }
        WennGewaehlt(felder.wenn);
    }
    // Must follow WennGewaehlt, whose refill would discard the selection. Kind 3 has no criterion
    // to show.
    if (felder.wenn == 2)
        txtBedingung->setText(felder.kriterium);
    else if (felder.wenn == 0 || felder.wenn == 1)
        icbBedingung->Waehlen(felder.kriterium);
    // A type that this area does not offer ends here, with type and consequence left as they were.
    const int typ = cmbTyp->findData(felder.befehltyp);
    if (typ < 0)
        return;
    {
        const QSignalBlocker sperre(cmbTyp);
        cmbTyp->setCurrentIndex(typ);
    }
    // Rebuilds cmbTun for the type, which must happen before the command is looked up in it.
    TypGewaehlt();
    const int tun = cmbTun->findData(felder.befehl);
    // A command missing from the list leaves the first entry selected, as TypGewaehlt set it.
    if (tun >= 0)
        cmbTun->setCurrentIndex(tun);
}

QString frmEntscheide::GewaehlteZeile() const
{
    const QTreeWidgetItem* zeile = lvwOptionen->currentItem();
    // A row can be current without being selected, so both are required; otherwise the key is
    // empty.
    return zeile && zeile->isSelected() ? zeile->data(0, Qt::UserRole).toString() : QString();
}

void frmEntscheide::Eintragen()
{
    if (m_parent) {
        clsEntscheiden::OptionFelder felder;
        felder.wenn = cmbWenn->currentIndex();
        // A number is taken as typed; for kinds 0 and 1 it is the key of the chosen entry, not its
        // caption.
        felder.kriterium = felder.wenn == 2 ? txtBedingung->text() : icbBedingung->Schluessel();
        felder.befehltyp = qint16(cmbTyp->currentData().toInt());
        felder.befehl = cmbTun->currentData().toInt();
        // The flag must still be as the user left it, so Verwerfen, which resets it, comes
        // afterwards.
        m_parent->OptionEintragen(m_neueOption, GewaehlteZeile(), felder);
    }
    // Here it just closes the edit area and resets the flag; the data has been handed over by
    // then.
    Verwerfen();
}

void frmEntscheide::Verwerfen()
{
    m_neueOption = false;
    picEditArea->hide();
}

void frmEntscheide::Loeschen()
{
    const QString key = GewaehlteZeile();
    // An empty key means no selected row. Past this test the current item is the row of the option
    // to delete.
    if (key.isEmpty() || !m_parent)
        return;
    m_parent->OptionLoeschen(key);
    delete lvwOptionen->currentItem();
}

void frmEntscheide::ZeileSchreiben(const QString& key, const QStringList& spalten, bool ersetzen)
{
    // Replacing writes over the current row and leaves its stored key alone; without a current row
    // nothing is written. Otherwise a row is appended and given the key.
    QTreeWidgetItem* zeile = ersetzen ? lvwOptionen->currentItem() : nullptr;
    if (ersetzen && !zeile)
        return;
    if (!zeile) {
        zeile = new QTreeWidgetItem(lvwOptionen);
        zeile->setData(0, Qt::UserRole, key);
    }
    // Texts beyond the fourth are ignored, and with fewer the remaining columns keep what they
    // show.
    for (int i = 0; i < spalten.size() && i < 4; ++i)
        zeile->setText(i, spalten.at(i));
}

void frmEntscheide::OK()
{
    if (!m_parent)
        return;
    // EditorOK may end with this dialog deleted. The guarded pointer then becomes null, and no
    // member may be touched any more.
    QPointer<frmEntscheide> selbst = this;
    // The fields are taken as they stand, so a name typed just before
    // Enter is kept.
    if (m_parent->EditorOK(txtNamen->text(), txtBeschreibung->text()) || !selbst)
        return;
    // Reached when EditorOK returned false and the dialog still exists: the name, up to 100
    // characters of it, is marked for overtyping.
    txtNamen->setSelection(0, 100);
    txtNamen->setFocus();
}

void frmEntscheide::Abbrechen()
{
    if (m_parent)
        m_parent->HideEntscheide(false);
}

// Overridden because QDialog's own version would merely hide the window without telling the
// manager.
void frmEntscheide::reject()
{
    // Escape discards, as "Abbrechen" does.
    Abbrechen();
}

void frmEntscheide::closeEvent(QCloseEvent* ereignis)
{
    ereignis->accept();
    // The close box cancels too, except when the window is being unloaded.
    if (!m_entladen)
        Abbrechen();
}

void frmEntscheide::Zeigen()
{
    show();
    raise();
}

void frmEntscheide::Entladen()
{
    if (m_entladen)
        return;
    // Cleared before unloading: a field losing the focus then finds no manager, and neither does a
    // cancel.
    m_parent = nullptr;
    modFenster::Entladen(this, m_entladen);
}
