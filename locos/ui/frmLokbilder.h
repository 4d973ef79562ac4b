#pragma once

#include <QDialog>
#include <QPixmap>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

// "Lokabbildung festlegen": the picture chooser of the locomotive editor.
// One page, "Aus Datei", shows the chosen bitmap file with its path and
// browses for another. The editor makes it afresh for every use, sets the
// picture it has, runs it modally and takes the path after OK.
class frmLokbilder : public QDialog
{
    Q_OBJECT

public:
    explicit frmLokbilder(QWidget* parent = nullptr);

    // The chosen file's full path, "" for none. Setting a path that is not
    // empty shows the file and its path.
    QString BildPfad() const { return m_bildPfad; }
    void setBildPfad(const QString& pfad);
    // Set by OK.
    bool Uebernommen() const { return m_uebernommen; }
    // Key of the tab whose page is shown ("DAT").
    QString Seite() const { return m_seite; }
    // Shows the page of a tab by its key.
    void TabWaehlen(const QString& key);

    // The file dialog for a picture file: a path, or "" when cancelled.
    static QString DateiWaehlen();
    // The picture of a file; false when it cannot be read as one.
    static bool Lesen(const QString& pfad, QPixmap& bild);
    // Tells that a file chosen cannot be read as a picture and the choice
    // stays as it was.
    static void NichtLesbar(const QString& pfad);
    // Shows a picture in a preview, fitted into it; a null picture empties
    // it.
    static void Vorschau(QLabel* vorschau, const QPixmap& bild);

    QTabBar* tabModus = nullptr;
    QWidget* picDatei = nullptr;
    QLineEdit* txtDateipfad = nullptr;
    QFrame* picDateiRahmen = nullptr;
    QLabel* picDateiLok = nullptr;
    QPushButton* cmdSuchen = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void Durchsuchen();

    QString m_bildPfad;
    QString m_seite;
    bool m_uebernommen = false;
};
