/*
 * Edits one decoder definition in a dialog whose fields are read and written by their object
 * names. A caller fills it through Leeren, setWert and setDecoderID, shows it, and reads it back
 * through Wert; the dialog itself stores nothing. OK calls the manager's EditUpdate and then
 * DefinitionEntladen, while cancelling ends in reject. Without a manager both ways just unload the
 * dialog.
 */
#include "locos/ui/frmDecoderEigenschaften.h"

#include "app/ui/modFenster.h"
#include "locos/clsDecoderVerwaltung.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using modFenster::Benannt;
}

frmDecoderEigenschaften::frmDecoderEigenschaften(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDecoderEigenschaften"));
    setWindowTitle(QStringLiteral("Decoderdefinition"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);

    txtBeschreibung = Benannt(new QLineEdit(this), QStringLiteral("txtBeschreibung"));
    txtKuerzel = Benannt(new QLineEdit(this), QStringLiteral("txtKuerzel"));
    auto* texte = new QGridLayout;
    texte->addWidget(new QLabel(QStringLiteral("Beschreibung:"), this), 0, 0);
    texte->addWidget(txtBeschreibung, 0, 1);
    texte->addWidget(new QLabel(QStringLiteral("Kürzel:"), this), 1, 0);
    texte->addWidget(txtKuerzel, 1, 1);

    fraUnterstuetzt = Benannt(new QGroupBox(QStringLiteral("Decoder unterstützt"), this),
                              QStringLiteral("fraUnterstuetzt"));
    // The boxes are children of the group, which is where Leeren looks for them; a box with
    // another parent would keep its tick. The object names are the keys for Wert and setWert.
    const auto haken = [this](const QString& text, const QString& name) {
        return Benannt(new QCheckBox(text, fraUnterstuetzt), name);
    };
    chkProgrammierbar = haken(QStringLiteral("Progrmmierbar"), QStringLiteral("chkProgrammierbar"));
    chk256Adressen = haken(QStringLiteral("256 Adressen"), QStringLiteral("chk256Adressen"));
    chkRegelung = haken(QStringLiteral("Lastregelung"), QStringLiteral("chkRegelung"));
    chkAbsoluteFR = haken(QStringLiteral("Absolute Fahrtrichtung"), QStringLiteral("chkAbsoluteFR"));
    chkZusatzF = haken(QStringLiteral("Zusatzfunktionen"), QStringLiteral("chkZusatzF"));
    chkFunktion = haken(QStringLiteral("Funktion"), QStringLiteral("chkFunktion"));
    auto* faehig = new QGridLayout(fraUnterstuetzt);
    faehig->addWidget(chkProgrammierbar, 0, 0);
    faehig->addWidget(chk256Adressen, 1, 0);
    faehig->addWidget(chkRegelung, 2, 0);
    faehig->addWidget(chkAbsoluteFR, 0, 1);
    faehig->addWidget(chkZusatzF, 1, 1);
    faehig->addWidget(chkFunktion, 2, 1);

    cmdOK = Benannt(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = Benannt(new QPushButton(QStringLiteral("Abbrechen"), this), QStringLiteral("cmdCancel"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdCancel);

    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(texte);
    spalte->addWidget(fraUnterstuetzt);
    spalte->addLayout(knoepfe);

    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // The manager stores and then closes the dialog.
        if (QPointer<clsDecoderVerwaltung> verwaltung = m_parent) {
            // The local QPointer turns null if the manager is destroyed during EditUpdate, hence
            // the second test before the next call.
            verwaltung->EditUpdate();
            if (verwaltung)
                verwaltung->DefinitionEntladen();
        } else {
            Entladen();
        }
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
}

frmDecoderEigenschaften::~frmDecoderEigenschaften() = default;

void frmDecoderEigenschaften::setParentClass(clsDecoderVerwaltung* verwaltung)
{
    m_parent = verwaltung;
}

void frmDecoderEigenschaften::Leeren()
{
    txtBeschreibung->clear();
    txtKuerzel->clear();
    for (QCheckBox* k : fraUnterstuetzt->findChildren<QCheckBox*>())
        k->setChecked(false);
    m_decoderID = 0;
}

// The type of the result follows the control: text for a line edit, a bool for a check box, and an
// invalid QVariant for a name that matches neither.
QVariant frmDecoderEigenschaften::Wert(const QString& steuerelement) const
{
    if (const QLineEdit* f = findChild<QLineEdit*>(steuerelement))
        return f->text();
    if (const QCheckBox* k = findChild<QCheckBox*>(steuerelement))
        return k->isChecked();
    return QVariant();
}

// An invalid value empties a line edit or clears a box, because it converts to an empty string and
// to false; an unknown name is ignored.
void frmDecoderEigenschaften::setWert(const QString& steuerelement, const QVariant& wert)
{
    if (QLineEdit* f = findChild<QLineEdit*>(steuerelement))
        f->setText(wert.toString());
    else if (QCheckBox* k = findChild<QCheckBox*>(steuerelement))
        k->setChecked(wert.toBool());
}

void frmDecoderEigenschaften::Zeigen()
{
    m_entladen = false;
    modFenster::Vorholen(this);
}

void frmDecoderEigenschaften::Entladen()
{
    if (m_entladen)
        return;
    // Dropped before the window goes, so that a reject during unloading does not ask the manager
    // to unload the dialog again.
    m_parent = nullptr;
    modFenster::Entladen(this, m_entladen);
}

void frmDecoderEigenschaften::reject()
{
    // QDialog's own reject is not called, so hiding the dialog is left to the unloading that
    // either branch starts.
    if (m_parent && !m_entladen)
        m_parent->DefinitionEntladen();
    else
        Entladen();
}
