/*
 * Puts the program's messages, prompts, pickers and printer setup on screen as modal Qt dialogs. A
 * call blocks its caller until the user has answered, then turns Qt's result into the service's
 * own: an enum value, a string, a number. Eltern() supplies the window the dialogs are shown over.
 * Drucker() holds the one printer, which DruckerEinrichten() changes and Druckername() describes,
 * so settings made in the setup are still there for later calls.
 */
#include "app/ui/clsQtDialoge.h"

#include "app/clsFarbe.h"
#include "comm/ui/frmGeraeteliste.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QMessageBox>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrinterInfo>

clsQtDialoge::clsQtDialoge() = default;

bool clsQtDialoge::QtTexteDeutsch()
{
    // Qt's own dialogs (files, colours, printers) and standard buttons in
    // German; the translator lives as long as the program.
    static QTranslator* uebersetzer = nullptr;
    if (uebersetzer)
        return true;
    // Held by a unique_ptr until loading has worked: a failed load frees the translator and leaves
    // the static pointer null, so a later call tries again.
    auto neu = std::make_unique<QTranslator>();
    if (!neu->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    uebersetzer = neu.release();
    QCoreApplication::installTranslator(uebersetzer);
    return true;
}

clsQtDialoge::~clsQtDialoge() = default;

QWidget* clsQtDialoge::Eltern() const
{
    // The QPointer turns null when its window is destroyed, and the active window takes over. That
    // can be null as well; the dialog then has no parent.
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
    // The buttons carry German names whatever the system's language.
    const auto knopf = [&box](QMessageBox::StandardButton art, const QString& text) {
        // addButton() with a standard button fixes the role and the value exec() returns. Only the
        // caption is replaced, so the mapping below does not depend on the language.
        box.addButton(art)->setText(text);
    };
    const QString ok = QStringLiteral("OK");
    const QString abbrechen = QStringLiteral("Abbrechen");
    const QString ja = QStringLiteral("Ja");
    const QString nein = QStringLiteral("Nein");
    switch (knoepfe) {
    case NurOk:
        knopf(QMessageBox::Ok, ok);
        break;
    case OkAbbrechen:
        knopf(QMessageBox::Ok, ok);
        knopf(QMessageBox::Cancel, abbrechen);
        break;
    case JaNein:
        knopf(QMessageBox::Yes, ja);
        knopf(QMessageBox::No, nein);
        break;
    case JaNeinVorgabeNein:
        knopf(QMessageBox::Yes, ja);
        knopf(QMessageBox::No, nein);
        box.setDefaultButton(QMessageBox::No);
        break;
    case JaNeinVorgabeJa:
        knopf(QMessageBox::Yes, ja);
        knopf(QMessageBox::No, nein);
        box.setDefaultButton(QMessageBox::Yes);
        // Qt would otherwise take No as the answer to Esc and the close box; here both have to
        // give Ja.
        box.setEscapeButton(QMessageBox::Yes);
        break;
    case JaNeinAbbrechen:
        knopf(QMessageBox::Yes, ja);
        knopf(QMessageBox::No, nein);
        knopf(QMessageBox::Cancel, abbrechen);
        break;
    case WiederholenAbbrechen:
        knopf(QMessageBox::Retry, QStringLiteral("Wiederholen"));
        knopf(QMessageBox::Cancel, abbrechen);
        break;
    }
    // A lone OK button is also Qt's escape button, so closing a NurOk box ends in the Ok case. The
    // Cancel button has no case of its own and falls to the default branch.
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
        // Closing a Yes/No box without a choice counts as its default.
        if (knoepfe == JaNeinVorgabeJa)
            return Ja;
        return knoepfe == JaNein || knoepfe == JaNeinVorgabeNein ? Nein : Abbrechen;
    }
}

bool clsQtDialoge::Eingabe(const QString& frage, const QString& titel, const QString& vorgabe, QString& ergebnis)
{
    QInputDialog dialog(Eltern());
    dialog.setWindowTitle(titel.isEmpty() ? Programmtitel() : titel);
    dialog.setLabelText(frage);
    dialog.setTextValue(vorgabe);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Written only after OK; on cancel the caller's variable keeps its value. An empty text
    // confirmed with OK still returns true, which tells it apart from a cancel.
    ergebnis = dialog.textValue();
    return true;
}

QString clsQtDialoge::Datei(const DateiWahl& wahl)
{
    QFileDialog dialog(Eltern(), wahl.titel);
    dialog.setAcceptMode(wahl.oeffnen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(wahl.oeffnen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The dialog appends this suffix to a name typed without one.
    if (!wahl.endung.isEmpty())
        dialog.setDefaultSuffix(wahl.endung);
    const QStringList filter = QtFilter(wahl.filter);
    if (!filter.isEmpty()) {
        dialog.setNameFilters(filter);
        // filterIndex counts from 1: 2 selects filter.at(1), and 0 is treated like 1. An index
        // past the end selects nothing, so the dialog keeps its own preselection.
        const int index = qMax(0, wahl.filterIndex - 1);
        if (index < filter.size())
            dialog.selectNameFilter(filter.at(index));
    }
    // The folder asked for comes first, then the start folder. One that does not exist is passed
    // over, and with neither the dialog stays where Qt opens it.
    if (!wahl.ordner.isEmpty() && QDir(wahl.ordner).exists())
        dialog.setDirectory(wahl.ordner);
    else if (!m_startordner.isEmpty() && QDir(m_startordner).exists())
        dialog.setDirectory(m_startordner);
    if (!wahl.dateiname.isEmpty())
        dialog.selectFile(wahl.dateiname);
    // An empty string is the sign for a cancelled dialog.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

qint32 clsQtDialoge::Farbe(qint32 vorgabe, bool vorbelegen)
{
    const QColor start = vorbelegen ? clsFarbe::ZuQColor(vorgabe) : QColor(Qt::white);
    const QColor farbe = QColorDialog::getColor(start, Eltern(), Programmtitel());
    // getColor() gives an invalid colour on cancel, which becomes -1. Callers have to test for -1
    // before they use the result as a colour.
    if (!farbe.isValid())
        return -1;
    return clsFarbe::VonQColor(farbe);
}

qint32 clsQtDialoge::GeraetWaehlen(const QList<Listeneintrag>& eintraege)
{
    frmGeraeteliste dialog(Eltern());
    dialog.Fuellen(eintraege);
    dialog.exec();
    // The choice is read from the dialog's field whatever way it was closed; the result of exec()
    // plays no part.
    return dialog.GewaehltesGeraet;
}

QPrinter* clsQtDialoge::Drucker()
{
    // The printer stays owned by this object and lives as long as it does, so callers must not
    // delete the pointer.
    if (!m_drucker)
        m_drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_drucker.get();
}

QString clsQtDialoge::Druckername()
{
    QPrinter* drucker = Drucker();
    // A printer "Laser" at the location "Keller" reads "Laser an Keller", without a location just
    // "Laser". PDF output names its file instead, or only "PDF-Datei" while no file name is set.
    if (drucker->outputFormat() == QPrinter::PdfFormat) {
        const QString datei = drucker->outputFileName();
        return datei.isEmpty() ? QStringLiteral("PDF-Datei") : QStringLiteral("PDF-Datei an ") + datei;
    }
    const QString ort = QPrinterInfo(*drucker).location();
    return ort.isEmpty() ? drucker->printerName() : drucker->printerName() + QStringLiteral(" an ") + ort;
}

void clsQtDialoge::DruckerEinrichten()
{
    // The dialog works on the shared printer itself and writes accepted choices into it, so the
    // result of exec() need not be looked at.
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
