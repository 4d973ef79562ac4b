/*
 * Declares a dialog that is driven from outside through clsEntscheideAnzeige, which sets texts, a
 * section and option rows, and that holds a clsEntscheiden object as its counterpart. Private
 * handlers are declared for the user's own steps. One edit area serves both new and existing
 * options, so m_neueOption has to tell the two cases apart.
 */
#pragma once

#include "automation/clsEntscheideAnzeige.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class clsSchluesselCombo;

// "Entscheiden": one decision tree, its name, its description and its
// options, with the option edit area. Modeless, owned by the tree manager.
class frmEntscheide : public QDialog, public clsEntscheideAnzeige
{
    Q_OBJECT

public:
    explicit frmEntscheide(QWidget* parent = nullptr);

    void setParentClass(clsEntscheiden* entscheiden) override;
    void setText(const QString& feld, const QString& text) override;
    void setBereich(qint16 bereich) override;
    void ZeileSchreiben(const QString& key, const QStringList& spalten, bool ersetzen) override;
    void Zeigen() override;
    void Entladen() override;

    // The edit area holds a new option rather than the selected one.
    bool NeueOption() const { return m_neueOption; }

    QLabel* lblModus = nullptr;
    QLineEdit* txtNamen = nullptr;
    QLineEdit* txtBeschreibung = nullptr;
    QTreeWidget* lvwOptionen = nullptr;
    QToolButton* cmdAdd = nullptr;
    QToolButton* cmdDelete = nullptr;
    QWidget* picEditArea = nullptr;
    QComboBox* cmbWenn = nullptr;
    clsSchluesselCombo* icbBedingung = nullptr;
    QLineEdit* txtBedingung = nullptr;
    QComboBox* cmbTyp = nullptr;
    QComboBox* cmbTun = nullptr;
    QToolButton* cmdEintragen = nullptr;
    QToolButton* cmdVerwerfen = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    // Escape in a QDialog calls reject() without a close event, so overriding closeEvent() alone
    // would miss that way out.
    void reject() override;

private:
    void WennGewaehlt(int position);
    void TypGewaehlt();
    void OptionGeklickt(QTreeWidgetItem* zeile);
    void Eintragen();
    void Verwerfen();
    void Loeschen();
    void OK();
    void Abbrechen();
    QString GewaehlteZeile() const;

    // Not owned. The guarded pointer turns null when the object is destroyed, so test it before
    // use.
    QPointer<clsEntscheiden> m_parent;
    bool m_neueOption = false;
    bool m_entladen = false;
};
