/*
 * Offers a command line whose keystrokes pass through the command object before they reach the
 * text field. An event filter asks that object about each single character and then lets it
 * through, replaces it or drops it; the resulting text is reported separately through textChanged.
 * Replies come back as label texts, as a new command line or as a lock on input. Window positions
 * cross the interface in twips, while Qt works in pixels.
 */
#include "interlocking/ui/frmHandeingabe.h"

#include "app/clsHauptfenster.h"
#include "app/modVantrel.h"
#include "app/ui/modFenster.h"
#include "interlocking/clsHandeingabe.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {
// Twips per pixel: a window at x = 100 pixels is reported as 1500.
constexpr int HandeingabeTwips = 15;
}

frmHandeingabe::frmHandeingabe(clsHandeingabe* handeingabe, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_handeingabe(handeingabe)
{
    setObjectName(QStringLiteral("frmHandeingabe"));
    setWindowTitle(QStringLiteral("Steuerung"));

    txtKommando = new QLineEdit(this);
    txtKommando->setObjectName(QStringLiteral("txtKommando"));
    // Lets eventFilter see key presses before the line edit handles them.
    txtKommando->installEventFilter(this);
    lblVQ = new QLabel(this);
    lblVQ->setObjectName(QStringLiteral("lblVQ"));
    lblST = new QLabel(this);
    lblST->setObjectName(QStringLiteral("lblST"));
    lblZN = new QLabel(this);
    lblZN->setObjectName(QStringLiteral("lblZN"));
    auto* aufbau = new QGridLayout(this);
    const QList<QPair<QString, QWidget*>> zeilen = {{QStringLiteral("EIN"), txtKommando},
                                                    {QStringLiteral("VQ"), lblVQ},
                                                    {QStringLiteral("ST"), lblST},
                                                    {QStringLiteral("ZN"), lblZN}};
    for (int i = 0; i < zeilen.size(); ++i) {
        aufbau->addWidget(new QLabel(zeilen[i].first, this), i, 0);
        aufbau->addWidget(zeilen[i].second, i, 1);
    }
    resize(200, 110);

    // Fires for typed text and for text set by setBefehlszeile alike, so the command object must
    // expect to hear of its own changes.
    connect(txtKommando, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_handeingabe)
            m_handeingabe->BefehlszeileGeaendert(text);
    });
}

frmHandeingabe::~frmHandeingabe() = default;

void frmHandeingabe::setBefehlszeile(const QString& text)
{
    txtKommando->setText(text);
    // Puts the cursor behind the last character, so typing continues at the end.
    txtKommando->setCursorPosition(int(text.size()));
}

void frmHandeingabe::Fokus()
{
    activateWindow();
    txtKommando->setFocus();
}

void frmHandeingabe::setVQ(const QString& text)
{
    lblVQ->setText(text);
}

void frmHandeingabe::setST(const QString& text)
{
    lblST->setText(text);
}

// Read-only blocks typing but not setBefehlszeile; eventFilter tests the same state and stops
// asking about keys.
void frmHandeingabe::Sperren(bool gesperrt)
{
    txtKommando->setReadOnly(gesperrt);
}

QPoint frmHandeingabe::Lage() const
{
    return pos() * HandeingabeTwips;
}

void frmHandeingabe::setLage(const QPoint& lage)
{
    // Dividing a QPoint rounds to the nearest pixel: 1507 twips give 100, which Lage reports as
    // 1500.
    move(lage / HandeingabeTwips);
}

void frmHandeingabe::Zeigen()
{
    show();
    raise();
}

void frmHandeingabe::Entladen()
{
    modFenster::Entladen(this, m_entladen);
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
        fenster->Fokus();
}

bool frmHandeingabe::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == txtKommando && ereignis->type() == QEvent::KeyPress && m_handeingabe) {
        auto* taste = static_cast<QKeyEvent*>(ereignis);
        QString text = taste->text();
        // Both Enter keys are given the same character, code 13, whatever text the event carries.
        if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter)
            text = QStringLiteral("\r");
        // Keys without exactly one character, such as the arrows, and keys on a locked line skip
        // the command object.
        if (text.size() != 1 || txtKommando->isReadOnly())
            return QWidget::eventFilter(objekt, ereignis);
        const qint16 code = qint16(text.at(0).unicode());
        const qint16 neu = m_handeingabe->Taste(code);
        // An unchanged code means the line edit handles the key in the usual way.
        if (neu == code)
            return QWidget::eventFilter(objekt, ereignis);
        // Swallowed, or turned into another character that the line takes
        // in its place.
        if (neu > 0)
            txtKommando->insert(QString(QChar(char16_t(neu))));
        // Keeps the line edit from handling the original key as well; with a result of 0 or less,
        // nothing is entered.
        return true;
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void frmHandeingabe::closeEvent(QCloseEvent* ereignis)
{
    ereignis->accept();
    if (!m_entladen) {
        // Closed by its frame: hidden as through the view menu.
        m_entladen = true;
        // The flag is set first, so a close event raised during this call does not report again.
        if (m_handeingabe)
            m_handeingabe->FensterGeschlossen(this);
        deleteLater();
        // Stands inside the branch because Entladen returns the focus itself.
        if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
            fenster->Fokus();
    }
}
