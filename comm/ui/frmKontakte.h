#pragma once

#include "comm/clsKontaktMonitor.h"

#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

// "Kontaktwächter": the contact registrations of the set routes, one row
// each. A double-click on a row fires its feedback number as if the layout
// had reported it.
class frmKontakte : public QWidget, public clsKontaktMonitor
{
    Q_OBJECT

public:
    explicit frmKontakte(QWidget* parent = nullptr);

    void Zeigen() override;
    void Schliessen() override;
    void ZeileHinzu(const QString& key, const QStringList& spalten) override;
    void ZeileEntfernen(const QString& key) override;
    int Zeilenzahl() const override;
    QString Text(int zeile, Spalte spalte) const override;
    void setText(int zeile, Spalte spalte, const QString& text) override;

    // The row of a key, or nullptr.
    QTreeWidgetItem* Zeile(const QString& key) const;
    // What a double-click on the row does.
    void ZeileAusloesen(QTreeWidgetItem* zeile);

    QTreeWidget* lvwKontakte = nullptr;

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    bool m_geschlossen = false;
};
