/*
 * Collects the system data and the serial ports once, in the constructor, into one HTML string and
 * shows it in a dialog. Zeile makes the table rows; Inhalt reads the finished text back from the
 * browser. A port plugged in later appears only when a new dialog is opened.
 */
#include "app/ui/frmSystemInfo.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QSysInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// Both values are escaped, so a description such as "A <1>" appears as text and not as markup. The
// arg call with two values fills both markers in one pass, so a "%2" inside the name stays as it
// is.
QString Zeile(const QString& name, const QString& wert)
{
    return QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(name.toHtmlEscaped(), wert.toHtmlEscaped());
}
}

frmSystemInfo::frmSystemInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSystemInfo"));
    setWindowTitle(QStringLiteral("Systeminformationen"));
    // The dialog must be created with new, and Inhalt cannot be asked once it has been closed.
    setAttribute(Qt::WA_DeleteOnClose);

    QString html = QStringLiteral("<h3>Systeminformationen</h3><table cellspacing=\"4\">");
    html += Zeile(QStringLiteral("Betriebssystem:"), QSysInfo::prettyProductName());
    html += Zeile(QStringLiteral("Kernel:"), QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion());
    html += Zeile(QStringLiteral("Architektur:"), QSysInfo::currentCpuArchitecture());
    html += Zeile(QStringLiteral("Qt-Version:"), QString::fromLatin1(qVersion()));
    html += QStringLiteral("</table><h4>Serielle Schnittstellen</h4>");

    const QList<QSerialPortInfo> anschluesse = QSerialPortInfo::availablePorts();
    if (anschluesse.isEmpty()) {
        html += QStringLiteral("<p>Keine seriellen Schnittstellen gefunden.</p>");
    } else {
        html += QStringLiteral("<table cellspacing=\"4\">");
        for (const QSerialPortInfo& info : anschluesse) {
            // Empty details are left out before joining, so no stray comma appears; a port without
            // details gets an empty second cell.
            QStringList angaben;
            if (!info.description().isEmpty())
                angaben << info.description();
            if (!info.manufacturer().isEmpty())
                angaben << info.manufacturer();
            html += Zeile(info.systemLocation(), angaben.join(QStringLiteral(", ")));
        }
        html += QStringLiteral("</table>");
    }

    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("txtInfo"));
    m_text->setHtml(html);

    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, this);
    knoepfe->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
    // The standard Close button has the reject role, so a click on it arrives as rejected.
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(knoepfe);
    resize(460, 340);
}

frmSystemInfo::~frmSystemInfo() = default;

QString frmSystemInfo::Inhalt() const
{
    return m_text->toPlainText();
}
