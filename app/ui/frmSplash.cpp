/*
 * Builds the frameless start window: a picture on the left and a column of labels on the right,
 * inside a boxed frame. The constructor does all the building and takes its version line from
 * Versionstext. The window deletes itself when closed, so it must be created with new, and a
 * pointer to it must not be used after a key press has closed it.
 */
#include "app/ui/frmSplash.h"

#include "app/clsDialoge.h"
#include "app/ui/clsBilder.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(clsBilder::Programmsymbol());
    setWindowTitle(clsDialoge::Programmtitel());

    auto* rahmen = new QFrame(this);
    rahmen->setFrameShape(QFrame::Box);
    rahmen->setLineWidth(2);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addWidget(rahmen);

    auto* bild = new QLabel(rahmen);
    bild->setObjectName(QStringLiteral("imgLogo"));
    bild->setPixmap(clsBilder::Titelbild(QSize(220, 180)));

    const auto label = [rahmen](const QString& name, const QString& text) {
        auto* l = new QLabel(text, rahmen);
        l->setObjectName(name);
        return l;
    };
    lblProductName = label(QStringLiteral("lblProductName"), clsDialoge::Programmtitel());
    QFont gross = lblProductName->font();
    // The title grows with the default font: 10 points become 24.
    gross.setPointSizeF(gross.pointSizeF() * 2.4);
    gross.setBold(true);
    lblProductName->setFont(gross);
    lblVersion = label(QStringLiteral("lblVersion"), Versionstext());
    lblPlatform = label(QStringLiteral("lblPlatform"), QStringLiteral("Für Windows 9X/ME/NT/2000"));
    lblCompany = label(QStringLiteral("lblCompany"), QStringLiteral("Ralvento-Projekt"));
    lblCompanyProduct =
        label(QStringLiteral("lblCompanyProduct"), QStringLiteral("Gleisbild, Fahrstraßen und Zugsteuerung"));
    lblCopyright = label(QStringLiteral("lblCopyright"), QStringLiteral("© Ralvento-Entwickler"));

    auto* linie = new QFrame(rahmen);
    linie->setObjectName(QStringLiteral("Line1"));
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);

    auto* texte = new QVBoxLayout;
    texte->addWidget(lblCompanyProduct);
    texte->addWidget(lblProductName);
    texte->addWidget(lblPlatform);
    texte->addWidget(lblVersion);
    texte->addStretch(1);
    texte->addWidget(linie);
    texte->addWidget(lblCompany);
    texte->addWidget(lblCopyright);

    auto* innen = new QHBoxLayout(rahmen);
    innen->setContentsMargins(12, 12, 16, 12);
    innen->setSpacing(16);
    innen->addWidget(bild);
    innen->addLayout(texte, 1);
}

frmSplash::~frmSplash() = default;

QString frmSplash::Versionstext()
{
    // Each arg call fills the lowest marker left, so the order of the calls counts: 1, 2 and 3
    // give "Version 1.2.3".
    return QStringLiteral("Version %1.%2.%3")
        .arg(RALVENTO_VERSION_MAJOR)
        .arg(RALVENTO_VERSION_MINOR)
        .arg(RALVENTO_VERSION_PATCH);
}

void frmSplash::keyPressEvent(QKeyEvent* ereignis)
{
    // Accepting keeps the key from going on to a parent widget. With WA_DeleteOnClose, close()
    // defers the deletion to the event loop, so this handler still ends on a living object.
    ereignis->accept();
    close();
}
