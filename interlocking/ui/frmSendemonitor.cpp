/*
 * Shows the dispatcher's send list in a tree view, with a button above it that empties the list.
 * The rows belong to the model that clsWeichensteuerung::Sendeliste supplies, so clearing goes to
 * that model and not to the view. The window ends either through Entladen or through its close
 * box; closeEvent tells the dispatcher and disposes of the window only while m_entladen is still
 * false.
 */
#include "interlocking/ui/frmSendemonitor.h"

#include "app/clsHauptfenster.h"
#include "app/modVantrel.h"
#include "app/ui/modFenster.h"
#include "interlocking/clsSendeliste.h"
#include "interlocking/clsWeichensteuerung.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeView>

namespace {
// The strip of the button, 240 twips.
constexpr int Leiste = 16;

void Fokus()
{
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
        fenster->Fokus();
}
}

frmSendemonitor::frmSendemonitor(clsWeichensteuerung* steuerung, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_steuerung(steuerung)
{
    setObjectName(QStringLiteral("frmSendemonitor"));
    setWindowTitle(QStringLiteral("Sendemonitor"));

    cmdLeeren = new QPushButton(QStringLiteral("Liste leeren"), this);
    cmdLeeren->setObjectName(QStringLiteral("cmdLeeren"));
    lvwBefehle = new QTreeView(this);
    lvwBefehle->setObjectName(QStringLiteral("lvwBefehle"));
    lvwBefehle->setRootIsDecorated(false);
    lvwBefehle->setUniformRowHeights(true);
    lvwBefehle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwBefehle->setSelectionMode(QAbstractItemView::SingleSelection);
    if (steuerung)
        lvwBefehle->setModel(steuerung->Sendeliste());
    // Widths of the columns (15 twips to a pixel).
    const int breiten[clsSendeliste::Spaltenzahl] = {36, 50, 50, 50};
    // Needs the model set before: without one the header has no columns whose width could be set.
    for (int i = 0; i < clsSendeliste::Spaltenzahl; ++i)
        lvwBefehle->setColumnWidth(i, breiten[i]);
    lvwBefehle->header()->setStretchLastSection(false);

    connect(cmdLeeren, &QPushButton::clicked, this, [this] { cmdLeeren_Click(); });
    resize(200, 160);
}

frmSendemonitor::~frmSendemonitor() = default;

void frmSendemonitor::Zeigen()
{
    show();
    raise();
}

void frmSendemonitor::Entladen()
{
    modFenster::Entladen(this, m_entladen);
    Fokus();
}

void frmSendemonitor::cmdLeeren_Click()
{
    if (m_steuerung)
        m_steuerung->Sendeliste()->Leeren();
    Fokus();
}

void frmSendemonitor::resizeEvent(QResizeEvent* ereignis)
{
    QWidget::resizeEvent(ereignis);
    const QSize innen = contentsRect().size();
    // The tree starts at pixel 16 but the button is 17 high; the tree was created later, lies on
    // top and hides the shared row. At an inner height of 10, qMax gives 0 instead of -6.
    lvwBefehle->setGeometry(0, Leiste, innen.width(), qMax(0, innen.height() - Leiste));
    cmdLeeren->setGeometry(0, 0, innen.width(), Leiste + 1);
}

void frmSendemonitor::closeEvent(QCloseEvent* ereignis)
{
    ereignis->accept();
    // The flag is set first, so a further close event skips this block. deleteLater keeps the
    // object alive until control is back in the event loop, since Qt is still working on this
    // event.
    if (!m_entladen) {
        // Closed by its close box: the rows go, the logging goes on.
        m_entladen = true;
        if (m_steuerung)
            m_steuerung->SendemonitorGeschlossen(this);
        deleteLater();
    }
    Fokus();
}
