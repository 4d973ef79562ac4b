/*
 * Draws a grid of lamps and keys on a plain widget and passes mouse actions on it to m_feld. That
 * object holds the state of the cells: painting asks it for the content of each cell, and its
 * signal Gezeichnet names the one cell to repaint. The spin box chooses the keyboard number and
 * the combo box the device number, which is read when a mouse button is released. The dispatcher
 * reaches the window through Oeffnen, Entladen and StellungAnzeigen.
 */
#include "interlocking/ui/frmKeyboard.h"

#include "app/clsHauptfenster.h"
#include "app/modVantrel.h"
#include "app/ui/modFenster.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"
#include "interlocking/clsWeichensteuerung.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>

namespace {
constexpr int B = clsTastenfeld::ZellBreite;
constexpr int H = clsTastenfeld::ZellHoehe;

void Lampe(QPainter& p, int x, int y, bool hell)
{
    // x and y are the top left corner of a cell; the lamp is a circle of 10 pixels in its middle,
    // hence the 5, half the diameter.
    p.setPen(QColor(40, 40, 40));
    p.setBrush(hell ? QColor(255, 220, 40) : QColor(70, 60, 50));
    p.drawEllipse(QRect(x + B / 2 - 5, y + H / 2 - 5, 10, 10));
}

void Taste(QPainter& p, int x, int y, const QColor& farbe, bool gedrueckt)
{
    // The key is 3 pixels in from the sides and 2 from top and bottom, so neighbouring keys stay
    // apart.
    const QRect r(x + 3, y + 2, B - 6, H - 4);
    p.setPen(Qt::NoPen);
    p.setBrush(gedrueckt ? farbe.darker(150) : farbe);
    p.drawRect(r);
    // Raised: light above and left; pressed: the other way round.
    p.setPen(gedrueckt ? QColor(60, 60, 60) : QColor(240, 240, 240));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(gedrueckt ? QColor(240, 240, 240) : QColor(60, 60, 60));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}
}

QPixmap frmKeyboard::Tastenbilder()
{
    // Column c and row r hold picture number 2 * r + c: 0 and 1 are the lamp dark and lit, 2 and 3
    // the red key released and pressed, 4 and 5 the green one. The painting in eventFilter cuts
    // pictures out by the same rule, so both must change together.
    QPixmap bild(2 * B, 3 * H);
    bild.fill(QColor(192, 192, 192));
    QPainter p(&bild);
    Lampe(p, 0, 0, false);
    Lampe(p, B, 0, true);
    Taste(p, 0, H, QColor(200, 40, 40), false);
    Taste(p, B, H, QColor(200, 40, 40), true);
    Taste(p, 0, 2 * H, QColor(40, 160, 40), false);
    Taste(p, B, 2 * H, QColor(40, 160, 40), true);
    return bild;
}

frmKeyboard::frmKeyboard(clsWeichensteuerung* steuerung, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_steuerung(steuerung), m_feld(steuerung)
{
    setObjectName(QStringLiteral("frmKeyboard"));
    setWindowTitle(QStringLiteral("Keybord"));

    cmbGeraet = new QComboBox(this);
    cmbGeraet->setObjectName(QStringLiteral("cmbGeraet"));
    lblNummer = new QLabel(this);
    lblNummer->setObjectName(QStringLiteral("lblNummer"));
    lblNummer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    updNummer = new QSpinBox(this);
    updNummer->setObjectName(QStringLiteral("updNummer"));
    updNummer->setRange(clsTastenfeld::KleinsteNummer, clsTastenfeld::HoechsteNummer);
    picTastatur = new QWidget(this);
    picTastatur->setObjectName(QStringLiteral("picTastatur"));
    picTastatur->setFixedSize(clsTastenfeld::Spalten * B, clsTastenfeld::Zeilen * H);
    // picTastatur is a bare QWidget; its painting and mouse handling happen in eventFilter of this
    // class.
    picTastatur->installEventFilter(this);

    auto* raster = new QGridLayout(this);
    raster->setContentsMargins(16, 8, 16, 8);
    raster->setVerticalSpacing(16);
    raster->addWidget(cmbGeraet, 0, 0);
    raster->addWidget(lblNummer, 0, 1);
    raster->addWidget(updNummer, 0, 2);
    raster->addWidget(picTastatur, 1, 0, 1, 3);
    // Ties the window to the size its layout asks for, so the user cannot resize it.
    raster->setSizeConstraint(QLayout::SetFixedSize);

    // Loading: the images, every cell at rest, the devices.
    pccTasten = Tastenbilder();
    // Connected before TastaturAufbauen, so that a cell reported during the building already
    // reaches the widget.
    connect(&m_feld, &clsTastenfeld::Gezeichnet, picTastatur, [this](int x, int y) {
        picTastatur->update(QRect(x * B, y * H, B, H));
    });
    m_feld.TastaturAufbauen();
    GeraeteFuellen();

    // Connected last: setRange above may already move the value, and that must not run
    // NummerGeaendert on a half-built window.
    connect(updNummer, &QSpinBox::valueChanged, this, [this](int nummer) { NummerGeaendert(nummer); });
}

frmKeyboard::~frmKeyboard() = default;

void frmKeyboard::GeraeteFuellen()
{
    cmbGeraet->clear();
    clsSenden* router = m_steuerung ? m_steuerung->ParentClass() : nullptr;
    if (!router)
        return;
    // Adding the first entry to an empty combo box selects it by itself. Setting the index to
    // standard undoes this: with no default device it is -1 and nothing is selected. If several
    // devices are marked, the last one wins.
    int standard = -1;
    for (const clsGeraet* g : *router->Geraete()) {
        cmbGeraet->addItem(g->Bezeichnung(), g->Index());
        if (g->Defaultgeraet())
            standard = cmbGeraet->count() - 1;
    }
    cmbGeraet->setCurrentIndex(standard);
}

qint16 frmKeyboard::GeraeteNr() const
{
    if (cmbGeraet->currentIndex() < 0)
        return 0;
    // Limited before narrowing: 40000 becomes 32767, where a bare cast to qint16 would wrap to
    // -25536.
    return qint16(qBound(-32768, cmbGeraet->currentData().toInt(), 32767));
}

void frmKeyboard::NummerGeaendert(int nummer)
{
    // The label is aligned right; the trailing space keeps the number off its edge.
    lblNummer->setText(QString::number(nummer) + QStringLiteral(" "));
    m_feld.NummerWaehlen(qint16(nummer));
}

void frmKeyboard::Oeffnen(qint16 nummer)
{
    m_entladen = false;
    {
        // setValue would signal only when the number changes. With the signal blocked, the direct
        // call below runs exactly once, also when the same number is opened again.
        const QSignalBlocker sperre(updNummer);
        updNummer->setValue(nummer);
    }
    // Reads the value back because the spin box limits the requested number to its range.
    NummerGeaendert(updNummer->value());
    show();
    raise();
}

void frmKeyboard::Entladen()
{
    modFenster::Entladen(this, m_entladen);
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
        fenster->Fokus();
}

void frmKeyboard::StellungAnzeigen(qint16 adresse, bool stellung)
{
    m_feld.StellungAnzeigen(adresse, stellung);
}

void frmKeyboard::closeEvent(QCloseEvent* ereignis)
{
    // The close box only hides the keyboard: it stays with the dispatcher,
    // which goes on lighting its lamps, until the dispatcher closes it.
    ereignis->accept();
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
        fenster->Fokus();
}

bool frmKeyboard::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == picTastatur) {
        switch (ereignis->type()) {
        case QEvent::Paint: {
            QPainter p(picTastatur);
            QFont schrift = p.font();
            schrift.setPixelSize(9);
            p.setFont(schrift);
            p.setPen(Qt::black);
            for (int x = 0; x < clsTastenfeld::Spalten; ++x) {
                for (int y = 0; y < clsTastenfeld::Zeilen; ++y) {
                    const clsTastenfeld::Zelle z = m_feld.Inhalt(x, y);
                    // The picture number is split into column and row of pccTasten: 5 gives column
                    // 1 and row 2, the green key pressed.
                    p.drawPixmap(x * B, y * H, pccTasten, (z.bild % 2) * B, (z.bild / 2) * H, B, H);
                    // Drawn after the picture, which would otherwise cover it; a number below 1
                    // means a cell without caption.
                    if (z.nummer >= 1)
                        p.drawText(QRect(x * B + 1, y * H, B - 1, H), Qt::AlignLeft | Qt::AlignTop,
                                   QString::number(z.nummer));
                }
            }
            return true;
        }
        case QEvent::MouseButtonPress: {
            const QPoint punkt = static_cast<QMouseEvent*>(ereignis)->position().toPoint();
            m_feld.MausRunter(punkt.x(), punkt.y());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            // Qt sends the release to the widget that got the press, so the point may lie outside
            // the grid or be negative; m_feld gets it as it is.
            const QPoint punkt = static_cast<QMouseEvent*>(ereignis)->position().toPoint();
            m_feld.MausHoch(punkt.x(), punkt.y(), GeraeteNr());
            return true;
        }
        default:
            break;
        }
    }
    // The events handled above return true and stop there; all others take their normal way to the
    // widget.
    return QWidget::eventFilter(objekt, ereignis);
}
