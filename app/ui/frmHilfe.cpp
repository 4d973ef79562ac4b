/*
 * Turns help context numbers into HTML page names and shows the matching local file in a text
 * browser, or a notice in its place when the file is not there. Zeigen is the way in: it asks
 * Seite for the name, records in m_gefunden whether the file exists, loads it and raises the
 * window. AktuelleSeite relies on that flag. Links clicked inside a page go past Zeigen and change
 * the browser's source alone.
 */
#include "app/ui/frmHilfe.h"

#include "app/modVantrel.h"
#include "app/ui/clsBilder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

frmHilfe::frmHilfe(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmHilfe"));
    setWindowTitle(QStringLiteral("Ralvento - Hilfe"));
    setWindowIcon(clsBilder::Programmsymbol());
    resize(640, 520);

    txtHilfe = new QTextBrowser(this);
    txtHilfe->setObjectName(QStringLiteral("txtHilfe"));
    // Pages of the help open here; addresses outside it in the system's browser.
    txtHilfe->setOpenLinks(false);
    connect(txtHilfe, &QTextBrowser::anchorClicked, this, [this](const QUrl& ziel) {
        // A relative link counts from the page shown: with einfuehrung.html open, a link to
        // index.html leads to the file of that name in the same folder.
        if (ziel.isLocalFile() || ziel.isRelative())
            txtHilfe->setSource(txtHilfe->source().resolved(ziel));
        else
            QDesktopServices::openUrl(ziel);
    });

    auto* zurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    zurueck->setObjectName(QStringLiteral("cmdZurueck"));
    zurueck->setEnabled(false);
    auto* inhalt = new QPushButton(QStringLiteral("&Inhalt"), this);
    inhalt->setObjectName(QStringLiteral("cmdInhalt"));
    connect(zurueck, &QPushButton::clicked, txtHilfe, &QTextBrowser::backward);
    connect(txtHilfe, &QTextBrowser::backwardAvailable, zurueck, &QPushButton::setEnabled);
    // 0 is no case of its own in Seite, so it falls to the default, index.html.
    connect(inhalt, &QPushButton::clicked, this, [this] { Zeigen(0); });

    auto* leiste = new QHBoxLayout;
    leiste->addWidget(zurueck);
    leiste->addWidget(inhalt);
    leiste->addStretch(1);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(leiste);
    spalte->addWidget(txtHilfe, 1);
}

QString frmHilfe::Seite(int kontext)
{
    switch (kontext) {
    case Einfuehrung:
        return QStringLiteral("einfuehrung.html");
    // The kinds of elements in the property window.
    case 3200:
    case 3210:
    case 3220:
    case 3230:
    case 3240:
    case 3250:
    case 3260:
    case 3280:
        return QStringLiteral("eigenschaften.html");
    default:
        return QStringLiteral("index.html");
    }
}

void frmHilfe::Zeigen(int kontext)
{
    const QString datei = QDir(modVantrel::HilfeOrdner).filePath(Seite(kontext));
    // An empty folder name makes QDir mean the current directory; the first test keeps a page
    // lying there by chance from being taken for the help.
    m_gefunden = !modVantrel::HilfeOrdner.isEmpty() && QFileInfo(datei).isFile();
    if (m_gefunden) {
        txtHilfe->setSource(QUrl::fromLocalFile(datei));
    } else {
        txtHilfe->setHtml(QStringLiteral("<h2>Hilfe nicht gefunden</h2><p>Die Hilfeseite <b>%1</b> fehlt. Sie gehört "
                                         "in den Ordner <b>%2</b> neben dem Programm.</p>")
                              .arg(Seite(kontext).toHtmlEscaped(),
                                   QDir::toNativeSeparators(modVantrel::HilfeOrdner).toHtmlEscaped()));
    }
    show();
    raise();
    activateWindow();
}

QString frmHilfe::AktuelleSeite() const
{
    // The flag comes first, since putting the notice in with setHtml leaves the browser's source
    // at the page loaded before.
    if (!m_gefunden || !txtHilfe->source().isLocalFile())
        return QString();
    return QFileInfo(txtHilfe->source().toLocalFile()).fileName();
}
