/*
 * Shows one route macro for editing and passes every edit and button click straight to the editor
 * object, which decides what happens. The editor answers through the display methods, which fill
 * the texts and add, mark or remove step rows found by their key. Two flags steer this traffic:
 * one keeps texts set by the editor from going back to it, the other separates an unload by the
 * program from a close by the user.
 */
#include "interlocking/ui/frmFahrstrasse.h"

#include "app/clsHauptfenster.h"
#include "app/modVantrel.h"
#include "app/ui/modFenster.h"
#include "interlocking/clsMakroEditor.h"
#include "interlocking/ui/frmFahrstrassen.h"
#include "interlocking/ui/frmHandschritt.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmFahrstrasse::frmFahrstrasse(clsMakroEditor* editor, QWidget* parent) : QWidget(parent, Qt::Tool), m_editor(editor)
{
    setObjectName(QStringLiteral("frmFahrstrasse"));
    setWindowTitle(QStringLiteral("Fahrweg"));

    txtNamen = new QLineEdit(this);
    txtNamen->setObjectName(QStringLiteral("txtNamen"));
    txtBeschreibung = new QLineEdit(this);
    txtBeschreibung->setObjectName(QStringLiteral("txtBeschreibung"));
    lvwSchritte = new QTreeWidget(this);
    lvwSchritte->setObjectName(QStringLiteral("lvwSchritte"));
    lvwSchritte->setRootIsDecorated(false);
    lvwSchritte->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwSchritte->setHeaderLabels(
        {QStringLiteral("Gleisbild"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Stellung")});
    // Column widths in twips: 1500, 360, 360, 1320.
    lvwSchritte->setColumnWidth(0, 100);
    // At 15 twips to a pixel, 360 twips give 24 here and 1320 give 88 below.
    lvwSchritte->setColumnWidth(1, 24);
    lvwSchritte->setColumnWidth(2, 24);
    lvwSchritte->setColumnWidth(3, 88);
    cmdNew = new QToolButton(this);
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    cmdNew->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    cmdNew->setToolTip(QStringLiteral("Neuer Handschritt"));
    cmdDelete = new QToolButton(this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdDelete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    cmdDelete->setToolTip(QStringLiteral("Schritt löschen"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* felder = new QGridLayout;
    felder->addWidget(new QLabel(QStringLiteral("Name"), this), 0, 0);
    felder->addWidget(txtNamen, 0, 1);
    felder->addWidget(new QLabel(QStringLiteral("Beschrei bung"), this), 1, 0);
    felder->addWidget(txtBeschreibung, 1, 1);
    auto* schritte = new QHBoxLayout;
    schritte->addWidget(new QLabel(QStringLiteral("Schritte"), this));
    schritte->addStretch();
    schritte->addWidget(cmdNew);
    schritte->addWidget(cmdDelete);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdCancel);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addLayout(felder);
    aufbau->addLayout(schritte);
    aufbau->addWidget(lvwSchritte);
    aufbau->addLayout(knoepfe);
    resize(300, 320);

    // textChanged also fires when setTexte fills the field, so m_fuellen holds that text back from
    // the editor. m_editor turns null when the editor is destroyed, hence the test in each
    // handler.
    connect(txtNamen, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_editor && !m_fuellen)
            m_editor->setNamen(text);
    });
    connect(txtBeschreibung, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_editor && !m_fuellen)
            m_editor->setBeschreibung(text);
    });
    connect(cmdNew, &QToolButton::clicked, this, [this] {
        if (m_editor)
            m_editor->NeuerHandschritt();
    });
    connect(cmdDelete, &QToolButton::clicked, this, [this] {
        if (m_editor)
            m_editor->SchrittLoeschen();
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (m_editor)
            m_editor->OK();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        if (m_editor)
            m_editor->Abbrechen();
    });
}

frmFahrstrasse::~frmFahrstrasse() = default;

// setText emits textChanged before it returns, so the flag must be up before the first call and
// down only after the second.
void frmFahrstrasse::setTexte(const QString& namen, const QString& beschreibung)
{
    m_fuellen = true;
    txtNamen->setText(namen);
    txtBeschreibung->setText(beschreibung);
    m_fuellen = false;
}

// The shared lookup ignores case, so "MA1" and "ma1" find the same row.
QTreeWidgetItem* frmFahrstrasse::Zeile(const QString& key) const
{
    return frmFahrstrassen::KeyZeile(lvwSchritte, key);
}

// Fills three of the four columns; the position stays blank until ZeileStellung supplies it.
void frmFahrstrasse::ZeileHinzu(const QString& key, const QString& gleisbild, const QString& x, const QString& y)
{
    auto* zeile = new QTreeWidgetItem(lvwSchritte, {gleisbild, x, y});
    frmFahrstrassen::setZeilenKey(zeile, key);
}

void frmFahrstrasse::ZeileStellung(const QString& key, const QString& stellung)
{
    QTreeWidgetItem* zeile = Zeile(key);
    if (!zeile)
        return;
    // Done even when the text is empty, so GewaehlterKey names this step from now on.
    lvwSchritte->setCurrentItem(zeile);
    // A position without a text leaves the column as it was.
    if (!stellung.isEmpty())
        zeile->setText(3, stellung);
}

void frmFahrstrasse::ZeileEntfernen(const QString& key)
{
    // Deleting an item also takes it out of its tree. An unknown key gives nullptr, for which
    // delete does nothing.
    delete Zeile(key);
}

QString frmFahrstrasse::GewaehlterKey() const
{
    return frmFahrstrassen::GewaehlteZeile(lvwSchritte);
}

// Blocks until the dialog is closed. When it is not confirmed, both output arguments keep their
// old values.
bool frmFahrstrasse::Handschritt(QString& adresse, bool& abzweigen)
{
    frmHandschritt dialog(this);
    dialog.exec();
    if (!dialog.Bestaetigt())
        return false;
    // The dialog lives on the stack, so its fields must be read out before the return.
    adresse = dialog.txtAdresse->text();
    abzweigen = dialog.optAbzweigen->isChecked();
    return true;
}

void frmFahrstrasse::Zeigen()
{
    show();
    raise();
}

void frmFahrstrasse::Verbergen()
{
    hide();
}

// Shares m_entladen with closeEvent, which tests it to decide whether the editor still has to be
// told.
void frmFahrstrasse::Entladen()
{
    modFenster::Entladen(this, m_entladen);
}

void frmFahrstrasse::closeEvent(QCloseEvent* ereignis)
{
    ereignis->accept();
    if (!m_entladen) {
        // Closed by its close box: as "Abbrechen".
        m_entladen = true;
        // The flag is already set here, so another close event arising during this call does not
        // report a second time.
        if (m_editor)
            m_editor->Geschlossen();
        // Deferred because the window is still inside its own event handler.
        deleteLater();
    }
    // Runs for both ways of closing, so the main window gets the focus back each time.
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
        fenster->Fokus();
}
