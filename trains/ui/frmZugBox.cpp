/*
 * Builds the modal dialog for one train-number box and serves as the display of its logic object.
 * Button clicks go straight to m_logik, and the interface lets the logic write back by naming a
 * widget or by adding rows to the two lists. Zeigen blocks in exec until the dialog ends. It can
 * end through done, Schliessen or Entladen; done and Entladen report this to the logic with
 * Beenden, while Schliessen does not.
 */
#include "trains/ui/frmZugBox.h"

#include "app/ui/clsSchluesselCombo.h"
#include "app/ui/modFenster.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
using modFenster::Benannt;

// 900 twips.
constexpr int ZufahrtSpalte = 60;
}

// The logic receives the dialog while the widget pointers are still unset, so they can be used
// only after this constructor has run.
frmZugBox::frmZugBox(QWidget* parent) : QDialog(parent), m_logik(this)
{
    setObjectName(QStringLiteral("frmZugBox"));
    setWindowTitle(QStringLiteral("Blockinfos"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    // The object name is the address by which setText, setSichtbar and setFreigabe find a widget,
    // so renaming one here cuts it off from them.
    lblBox = Benannt(new QLabel(QStringLiteral("Blockname:"), this), QStringLiteral("lblBox"));
    lblBoxname = Benannt(new QLabel(this), QStringLiteral("lblBoxname"));
    lblBox->setVisible(false);
    lblBoxname->setVisible(false);
    lblBelegung = Benannt(new QLabel(this), QStringLiteral("lblBelegung"));
    lblStatus = Benannt(new QLabel(this), QStringLiteral("lblStatus"));
    // What a standing train waits for can take more than a line.
    lblStatus->setWordWrap(true);

    lvwZufahrten = Benannt(new QTreeWidget(this), QStringLiteral("lvwZufahrten"));
    lvwZufahrten->setColumnCount(2);
    lvwZufahrten->setHeaderHidden(true);
    lvwZufahrten->setRootIsDecorated(false);
    lvwZufahrten->setColumnWidth(0, ZufahrtSpalte);
    lvwZufahrten->setColumnWidth(1, ZufahrtSpalte);
    lvwZufahrten->setSelectionMode(QAbstractItemView::SingleSelection);
    // The lists and the tool buttons start disabled, and setFreigabe opens them one by one.
    // Abbrechen alone can be used from the start.
    lvwZufahrten->setEnabled(false);

    icobZuege = Benannt(new clsSchluesselCombo(this), QStringLiteral("icobZuege"));
    icobZuege->setEnabled(false);

    cmdEinsetzen = Knopf(QStringLiteral("cmdEinsetzen"), QStringLiteral("Zug einsetzen"), QStyle::SP_ArrowDown);
    cmdZugEntfernen = Knopf(QStringLiteral("cmdZugEntfernen"), QStringLiteral("Zug löschen"), QStyle::SP_TrashIcon);
    cmdAusfahrtFertig = Knopf(QStringLiteral("cmdAusfahrtFertig"), QStringLiteral("Ausfahrt ist erfolgt"),
                              QStyle::SP_DialogApplyButton);
    cmdAusfahrtZerstoeren = Knopf(QStringLiteral("cmdAusfahrtZerstoeren"),
                                  QStringLiteral("Ausfahrt auflösen, Zug bleibt"), QStyle::SP_DialogDiscardButton);
    cmdDeletZufahrt = Knopf(QStringLiteral("cmdDeletZufahrt"), QStringLiteral("Zufahrswunsch löschen"),
                            QStyle::SP_DialogCancelButton);
    cmdClose = Benannt(new QPushButton(QStringLiteral("Abbrechen"), this), QStringLiteral("cmdClose"));

    connect(cmdEinsetzen, &QToolButton::clicked, this, [this] { m_logik.Einsetzen(); });
    connect(cmdZugEntfernen, &QToolButton::clicked, this, [this] { m_logik.ZugLoeschen(); });
    // The flag tells the two exit buttons apart: false for an exit that has taken place, true for
    // one dissolved while the train stays.
    connect(cmdAusfahrtFertig, &QToolButton::clicked, this, [this] { m_logik.AusfahrtFreigeben(false); });
    connect(cmdAusfahrtZerstoeren, &QToolButton::clicked, this, [this] { m_logik.AusfahrtFreigeben(true); });
    connect(cmdDeletZufahrt, &QToolButton::clicked, this, [this] { m_logik.ZufahrtLoeschen(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { m_logik.Abbrechen(); });

    auto* felder = new QGridLayout;
    felder->addWidget(lblBox, 0, 0);
    felder->addWidget(lblBoxname, 0, 1);
    felder->addWidget(new QLabel(QStringLiteral("Belegung:"), this), 1, 0);
    felder->addWidget(lblBelegung, 1, 1);
    felder->addWidget(new QLabel(QStringLiteral("Status:"), this), 2, 0);
    felder->addWidget(lblStatus, 2, 1);
    felder->addWidget(new QLabel(QStringLiteral("Zufahrten:"), this), 3, 0, Qt::AlignTop);
    felder->addWidget(lvwZufahrten, 3, 1);
    felder->addWidget(new QLabel(QStringLiteral("Freie Züge:"), this), 4, 0);
    felder->addWidget(icobZuege, 4, 1);
    // The train's buttons in one row, the exit's in the next.
    auto* werkzeuge = new QGridLayout;
    werkzeuge->addWidget(cmdEinsetzen, 0, 0);
    werkzeuge->addWidget(cmdZugEntfernen, 0, 1);
    werkzeuge->addWidget(cmdDeletZufahrt, 0, 2);
    werkzeuge->addWidget(cmdAusfahrtFertig, 1, 0);
    werkzeuge->addWidget(cmdAusfahrtZerstoeren, 1, 1);
    werkzeuge->addWidget(cmdClose, 1, 3, Qt::AlignRight);
    werkzeuge->setColumnStretch(3, 1);
    // Expanding across makes buttons that stand one above the other fill their column, whatever
    // the length of their texts.
    for (QToolButton* k : {cmdEinsetzen, cmdZugEntfernen, cmdAusfahrtFertig, cmdAusfahrtZerstoeren, cmdDeletZufahrt})
        k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felder);
    layout->addLayout(werkzeuge);
}

frmZugBox::~frmZugBox() = default;

QToolButton* frmZugBox::Knopf(const QString& name, const QString& tipp, int bild)
{
    auto* k = Benannt(new QToolButton(this), name);
    // The picture alone does not say what the button does: its text beside it.
    k->setText(tipp);
    k->setToolTip(tipp);
    k->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    k->setIcon(style()->standardIcon(QStyle::StandardPixmap(bild)));
    k->setEnabled(false);
    return k;
}

void frmZugBox::setGleisbild(clsGleisbild* gleisbild)
{
    m_logik.setGleisbild(gleisbild);
}

void frmZugBox::setElement(clsElemente* element)
{
    m_logik.setElement(element);
}

void frmZugBox::Zeigen()
{
    // After Entladen the dialog is only waiting for its deletion and must not be opened again.
    if (!m_entladen)
        exec();
}

void frmZugBox::Entladen()
{
    if (m_entladen)
        return;
    // Set before Beenden, so that a call leading back here returns at once.
    m_entladen = true;
    m_logik.Beenden();
    // Hiding a QDialog ends a running exec without passing through done, which is why Beenden is
    // called above.
    hide();
    // Deletion is put off to the event loop, since this may run inside one of the dialog's own
    // slots.
    deleteLater();
}

void frmZugBox::setText(const QString& feld, const QString& text)
{
    // Only labels are found here; an unknown name or that of a button is passed over silently.
    if (auto* l = findChild<QLabel*>(feld))
        l->setText(text);
}

void frmZugBox::setSichtbar(const QString& feld, bool sichtbar)
{
    if (auto* w = findChild<QWidget*>(feld))
        w->setVisible(sichtbar);
}

void frmZugBox::setFreigabe(const QString& feld, bool frei)
{
    if (auto* w = findChild<QWidget*>(feld))
        w->setEnabled(frei);
}

void frmZugBox::ZufahrtHinzu(const QString& key, const QString& text, const QString& gleisbild)
{
    auto* zeile = new QTreeWidgetItem(lvwZufahrten, {text, gleisbild});
    // The key travels unseen in the row's user data, where Gewaehlt reads it back.
    zeile->setData(0, Qt::UserRole, key);
    // The first request becomes the current row, so there is a choice without a click; later ones
    // do not move it.
    if (!lvwZufahrten->currentItem())
        lvwZufahrten->setCurrentItem(zeile);
}

void frmZugBox::ZugHinzu(const QString& key, const QString& text)
{
    icobZuege->Hinzu(key, text);
}

QString frmZugBox::Gewaehlt(const QString& feld) const
{
    if (feld == QLatin1String("icobZuege"))
        return icobZuege->Schluessel();
    if (feld == QLatin1String("lvwZufahrten")) {
        const QTreeWidgetItem* zeile = lvwZufahrten->currentItem();
        // A row can stay current after Ctrl and click have taken its selection away, so both are
        // checked.
        return zeile && zeile->isSelected() ? zeile->data(0, Qt::UserRole).toString() : QString();
    }
    return QString();
}

void frmZugBox::Schliessen()
{
    // The qualified call goes past this class's own done, so a close asked for by the logic does
    // not call Beenden on it again.
    QDialog::done(QDialog::Rejected);
}

void frmZugBox::done(int ergebnis)
{
    // Escape and the close box end the dialog as "Abbrechen" does.
    m_logik.Beenden();
    QDialog::done(ergebnis);
}
