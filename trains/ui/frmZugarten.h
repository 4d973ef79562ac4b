#pragma once

#include "trains/clsZugartenAnzeige.h"

#include <QDialog>
#include <QPointer>

class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Zugarten": the list of the train types, each with its short code and the
// name of its category. Its buttons make a new type and edit the selected
// one in the type editor; deleting a type is not offered (the button stays
// disabled). Modeless, owned by the main window; "Schließen", the close box
// and Escape close it and give the main window the focus.
class frmZugarten : public QDialog, public clsZugartenAnzeige
{
    Q_OBJECT

public:
    explicit frmZugarten(QWidget* parent = nullptr);

    // clsZugartenAnzeige
    void setParentClass(clsZugverwaltung* verwaltung) override;
    void Leeren() override;
    void ZeileHinzu(const QString& key, const QString& kuerzel, const QString& gattung) override;
    void ZeileAendern(const QString& key, const QString& kuerzel, const QString& gattung) override;
    int Zeilen() const override;
    QString GewaehlteZeile() const override;
    void Zeigen() override;
    void Entladen() override;

    // The row with that key, or none.
    QTreeWidgetItem* Zeile(const QString& key) const;

    QTreeWidget* lvwZugtyp = nullptr;
    QToolButton* cmdNew = nullptr;
    QToolButton* cmdEdit = nullptr;
    QToolButton* cmdLoeschen = nullptr;
    QPushButton* cmdClose = nullptr;

public Q_SLOTS:
    // Closes the list.
    void reject() override;

private:
    QPointer<clsZugverwaltung> m_parent;
    bool m_entladen = false;
};
