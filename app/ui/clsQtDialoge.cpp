#include "app/ui/clsQtDialoge.h"

#include "app/clsFarbe.h"
#include "comm/ui/frmGeraeteliste.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>

clsQtDialoge::clsQtDialoge() = default;

clsQtDialoge::~clsQtDialoge() = default;

QWidget* clsQtDialoge::Eltern() const
{
    if (m_fenster)
        return m_fenster;
    return QApplication::activeWindow();
}

clsDialoge::Antwort clsQtDialoge::Meldung(const QString& text, Knoepfe knoepfe, Symbol symbol, const QString& titel)
{
    QMessageBox box(Eltern());
    box.setWindowTitle(titel.isEmpty() ? Programmtitel() : titel);
    box.setText(text);
    switch (symbol) {
    case Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Frage:
        box.setIcon(QMessageBox::Question);
        break;
    case Warnung:
        box.setIcon(QMessageBox::Warning);
        break;
    case Kritisch:
        box.setIcon(QMessageBox::Critical);
        break;
    case KeinSymbol:
        break;
    }
    switch (knoepfe) {
    case NurOk:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case OkAbbrechen:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case JaNein:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case JaNeinVorgabeNein:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    case JaNeinAbbrechen:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case WiederholenAbbrechen:
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Ok;
    case QMessageBox::Yes:
        return Ja;
    case QMessageBox::No:
        return Nein;
    case QMessageBox::Retry:
        return Wiederholen;
    default:
        // Closing a Yes/No box without a choice counts as No.
        return knoepfe == JaNein || knoepfe == JaNeinVorgabeNein ? Nein : Abbrechen;
    }
}

bool clsQtDialoge::Eingabe(const QString& frage, const QString& titel, const QString& vorgabe, QString& ergebnis)
{
    bool ok = false;
    const QString text = QInputDialog::getText(Eltern(), titel.isEmpty() ? Programmtitel() : titel, frage,
                                               QLineEdit::Normal, vorgabe, &ok);
    if (ok)
        ergebnis = text;
    return ok;
}

QString clsQtDialoge::Datei(const DateiWahl& wahl)
{
    QFileDialog dialog(Eltern(), wahl.titel);
    dialog.setAcceptMode(wahl.oeffnen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(wahl.oeffnen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!wahl.endung.isEmpty())
        dialog.setDefaultSuffix(wahl.endung);
    const QStringList filter = QtFilter(wahl.filter);
    if (!filter.isEmpty()) {
        dialog.setNameFilters(filter);
        const int index = qMax(0, wahl.filterIndex - 1);
        if (index < filter.size())
            dialog.selectNameFilter(filter.at(index));
    }
    if (!wahl.ordner.isEmpty() && QDir(wahl.ordner).exists())
        dialog.setDirectory(wahl.ordner);
    else if (!m_startordner.isEmpty() && QDir(m_startordner).exists())
        dialog.setDirectory(m_startordner);
    if (!wahl.dateiname.isEmpty())
        dialog.selectFile(wahl.dateiname);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

qint32 clsQtDialoge::Farbe(qint32 vorgabe, bool vorbelegen)
{
    const QColor start = vorbelegen ? clsFarbe::ZuQColor(vorgabe) : QColor(Qt::white);
    const QColor farbe = QColorDialog::getColor(start, Eltern(), Programmtitel());
    if (!farbe.isValid())
        return -1;
    return clsFarbe::VonQColor(farbe);
}

qint32 clsQtDialoge::GeraetWaehlen(const QList<Listeneintrag>& eintraege)
{
    frmGeraeteliste dialog(Eltern());
    dialog.Fuellen(eintraege);
    dialog.exec();
    return dialog.GewaehltesGeraet;
}

QPrinter* clsQtDialoge::Drucker()
{
    if (!m_drucker)
        m_drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_drucker.get();
}

QString clsQtDialoge::Druckername()
{
    QPrinter* drucker = Drucker();
    if (drucker->outputFormat() == QPrinter::PdfFormat) {
        const QString datei = drucker->outputFileName();
        return datei.isEmpty() ? QStringLiteral("PDF-Datei") : QStringLiteral("PDF-Datei an ") + datei;
    }
    const QString ort = QPrinterInfo(*drucker).location();
    return ort.isEmpty() ? drucker->printerName() : drucker->printerName() + QStringLiteral(" an ") + ort;
}

void clsQtDialoge::DruckerEinrichten()
{
    QPrintDialog dialog(Drucker(), Eltern());
    dialog.setWindowTitle(QStringLiteral("Drucker einrichten"));
    // Only the printer and its page: what is printed is chosen elsewhere.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintShowPageSize, true);
    dialog.exec();
}
