/*
 * Declares the window as both a widget and an implementation of clsBahnhofAnzeige. Calls come in
 * through the overridden methods, and the user's actions go out as signals.
 */
#pragma once

#include "stations/clsBahnhofAnzeige.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QToolButton;
class QTreeWidget;
class clsBahnhofsverwaltung;

// "Bahnhofsverwaltung", the tool window of the station mode: name and short
// name of the loaded station, its station, entry and exit tracks (boxes
// dropped in from the diagrams) and its train rules.
class frmBahnhofsverwaltung : public QWidget, public clsBahnhofAnzeige
{
    Q_OBJECT

public:
    // The manager may be null; the signals are then left unconnected.
    frmBahnhofsverwaltung(clsBahnhofsverwaltung* verwaltung, QWidget* parent = nullptr);

    // The position is in twips, 15 to a pixel.
    void Zeigen(float x, float y) override;
    void Entladen() override;
    void BahnhofZeigen(const QString& name, const QString& kuerzel) override;
    void GleiseLeeren() override;
    void GleisHinzu(const QString& key, const QString& text) override;
    void GleisEntfernen(const QString& key) override;
    void ZuegeLeeren() override;
    void ZugZeile(const QString& key, const QStringList& spalten) override;
    void ZugEntfernen(const QString& key) override;
    void Aktivieren() override;

    // Visible until the first BahnhofZeigen.
    QWidget* picStarthinweis = nullptr;
    QLabel* lblHinweis = nullptr;
    QLabel* lblBfName = nullptr;
    QLabel* lblBfKuerzel = nullptr;
    QTabBar* tbsBereich = nullptr;
    QWidget* picDefinition = nullptr;
    QTabBar* tbsGleisbereich = nullptr;
    QTreeWidget* lvwGleise = nullptr;
    QToolButton* cmdNew = nullptr;
    QToolButton* cmdDelete = nullptr;
    QLineEdit* txtBFName = nullptr;
    QLineEdit* txtBFKuerzel = nullptr;
    QWidget* picFahrplan = nullptr;
    QTreeWidget* lvwZuege = nullptr;
    QToolButton* cmdNewZug = nullptr;
    QToolButton* cmdEditZug = nullptr;
    QToolButton* cmdDeleteZug = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

Q_SIGNALS:
    // True from OK, false from Abbrechen. The close box sends Geschlossen instead.
    void FormClose(bool ok);
    void NewGleis();
    void DeleteGleis(const QString& key);
    // Sent when one of the name fields loses the focus, with the texts of both.
    void NameChange(const QString& name, const QString& kuerzel);
    void NewZug();
    void DeleteZug(const QString& key);
    void EditZug(const QString& key);
    // The key is "Bahnhofsgleise", "Einfahrgleise" or "Ausfahrgleise".
    void Bereichswechsel(const QString& key);
    // The close box: the station mode ends.
    void Geschlossen();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void PositionSpeichern();
    // Holds both tab panels; hidden until a station is shown.
    QWidget* m_inhalt = nullptr;
    // Set once the window is on its way out; keeps the position from being saved again and
    // Geschlossen from being sent twice.
    bool m_entladen = false;
};
