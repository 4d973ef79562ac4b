#pragma once

#include "interlocking/clsMakroEditorAnzeige.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QTextEdit;
class QToolButton;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Fahrweg": the macro editor's window: name, description and the steps
// of the macro, the buttons for an address-only step and for deleting the
// selected step, "OK" and "Abbrechen". It stays open while the user clicks
// steps on the diagrams.
class frmFahrstrasse : public QWidget, public clsMakroEditorAnzeige
{
    Q_OBJECT

public:
    explicit frmFahrstrasse(clsMakroEditor* editor, QWidget* parent = nullptr);
    ~frmFahrstrasse() override;

    // clsMakroEditorAnzeige
    void setTexte(const QString& namen, const QString& beschreibung) override;
    void ZeileHinzu(const QString& key, const QString& gleisbild, const QString& x, const QString& y) override;
    void ZeileStellung(const QString& key, const QString& stellung) override;
    void ZeileEntfernen(const QString& key) override;
    QString GewaehlterKey() const override;
    bool Handschritt(QString& adresse, bool& abzweigen) override;
    void Zeigen() override;
    void Verbergen() override;
    void Entladen() override;

    // The row of a step, none when there is none.
    QTreeWidgetItem* Zeile(const QString& key) const;

    QLineEdit* txtNamen = nullptr;
    QLineEdit* txtBeschreibung = nullptr;
    QTreeWidget* lvwSchritte = nullptr;
    QToolButton* cmdNew = nullptr;
    QToolButton* cmdDelete = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    QPointer<clsMakroEditor> m_editor;
    bool m_entladen = false;
    bool m_fuellen = false;
};
