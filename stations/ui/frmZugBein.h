/*
 * Window for editing one rule: a condition, the tracks it covers and what the train does there.
 * Its owner fills and reads it through the clsZugBeinAnzeige overrides, and the user's actions
 * come back as signals. The controls are public, so outside code can set and click them directly.
 * QWidget has to stay the first base class, because moc needs the QObject base in front.
 */
#pragma once

#include "stations/clsZugBeinAnzeige.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class clsBahnhofsverwaltung;
class clsSchluesselCombo;

// "Zugbeinflussung": one train rule of a station, with the trains it waits
// for.
class frmZugBein : public QWidget, public clsZugBeinAnzeige
{
    Q_OBJECT

public:
    // A parent given here deletes the window along with itself, so a raw pointer kept elsewhere
    // must not outlive that parent.
    frmZugBein(clsBahnhofsverwaltung* verwaltung, QWidget* parent = nullptr);

    void Zeigen() override;
    void Entladen() override;
    void setGleise(const Eintraege& einfahrten, const Eintraege& gleise) override;
    Felder Werte() const override;
    void setWerte(const Felder& felder) override;
    void setZugnummerText(const QString& text) override;
    void AbhZeile(const QString& key, const QStringList& spalten) override;
    void AbhEntfernen(const QString& key) override;

    QLabel* lblModus = nullptr;
    QComboBox* cmbWenn = nullptr;
    clsSchluesselCombo* icbBedingung = nullptr;
    QLineEdit* txtBedingung = nullptr;
    QLabel* lblEinfahrt = nullptr;
    clsSchluesselCombo* icbEinfahrt = nullptr;
    clsSchluesselCombo* icbGleise = nullptr;
    // Position 1 is a dwell and 2 a reversal, each with the seconds in txtAufenthalt.
    QComboBox* cmbTun = nullptr;
    QWidget* picAufenthalt = nullptr;
    QLineEdit* txtAufenthalt = nullptr;
    QComboBox* cmbZugnummer = nullptr;
    QLabel* lblZugnummer = nullptr;
    QWidget* picAbhaengig = nullptr;
    QTreeWidget* lvwZuege = nullptr;
    QToolButton* cmdNewZug = nullptr;
    QToolButton* cmdEditZug = nullptr;
    QToolButton* cmdDeleteZug = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

Q_SIGNALS:
    void OK();
    void Abbrechen();
    void NewZug();
    void EditZug(const QString& key);
    void DeleteZug(const QString& key);
    // "Neu Nummer" chosen while no number is shown, or the number clicked.
    void NeueNummer();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void WennGewaehlt(int position);
    bool m_fuellen = false;
    bool m_entladen = false;
};
