/*
 * Declares the tool window that shows the rules of one box and reports the user's wishes as
 * signals. An editor calls the clsFahrwegeAnzeige overrides to fill it and to ask for the selected
 * section or row. The signals form the way back, and the constructor connects them to the editor
 * it is given.
 */
#pragma once

#include "automation/clsFahrwegeAnzeige.h"

#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabBar;
class QToolButton;
class QTreeWidget;
class clsFahrwege;

// "Erweiterte Zugboxeingenschaften": the exit rules of the current box by
// side, and its occupancy rule. A tool window of the main window; its
// close box leaves mode 4.
class frmFahrwege : public QWidget, public clsFahrwegeAnzeige
{
    Q_OBJECT

public:
    // The editor may be null, in which case no signal is connected. It is used during construction
    // and not stored.
    frmFahrwege(clsFahrwege* editor, QWidget* parent = nullptr);

    void Zeigen() override;
    void Entladen() override;
    void setBox(const QString& gleisbild, const QString& zugbox, const QString& x, const QString& y) override;
    void setSeiten(const QString& lo, const QString& ru) override;
    QString Bereich() const override;
    void BereichZeigen(const QString& key) override;
    void RegelnLeeren() override;
    void RegelHinzu(const QString& key, const QString& text, const QString& ziel) override;
    QString GewaehlteRegel() const override;
    void setBelegung(qint16 wert) override;
    void ZuglisteLeeren() override;
    void ZuglisteHinzu(const QString& key, const QString& text) override;
    QString GewaehlterZug() const override;

    QLabel* lblGleisbild = nullptr;
    QLabel* lblZugbox = nullptr;
    QLabel* lblX = nullptr;
    QLabel* lblY = nullptr;
    QTabBar* tabRichtung = nullptr;
    QTreeWidget* lvwOptionen = nullptr;
    QGroupBox* fraBelegungsRegeln = nullptr;
    // Indexed by button id: 0 for no rule, 1 for blocked, 2 for reserved. The rule value of entry
    // 2 is -1, not 2.
    QRadioButton* optBelegung[3] = {};
    QTreeWidget* lvwZugliste = nullptr;
    QToolButton* cmdNew = nullptr;
    QToolButton* cmdEdit = nullptr;
    QToolButton* cmdLoeschen = nullptr;

Q_SIGNALS:
    void Bereichswechsel(const QString& key);
    void NewItme();
    void EditItem(const QString& key);
    void DeleteItem(const QString& key);
    // Carries 0, 1 or -1, the same values that setBelegung() takes.
    void Regeltyp(qint16 wert);
    void Geschlossen();

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void Loeschen();
    void OptionGeklickt(int index);

    QButtonGroup* m_optionen = nullptr;
    // Set once closing has begun; from then on closeEvent() neither schedules a deletion nor emits
    // Geschlossen.
    bool m_entladen = false;
};
