#pragma once

#include "automation/clsFahrwunschAnzeige.h"

#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

// "Fahrwünsche": the pending timed exits of the train-number boxes and the
// trains waiting in stations, one row each, with what each waits for.
class frmTimerliste : public QWidget, public clsFahrwunschAnzeige
{
    Q_OBJECT

public:
    explicit frmTimerliste(QWidget* parent = nullptr);

    void Zeigen() override;
    void Schliessen() override;
    void ZeileHinzu(const QString& key, const QStringList& spalten) override;
    void ZeileEntfernen(const QString& key) override;
    void ZeileSetzen(const QString& key, const QStringList& spalten) override;
    QStringList Zeilenschluessel() const override;
    QStringList Zeile(int zeile) const override;

    QTreeWidget* lvwWarte = nullptr;

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    QTreeWidgetItem* Eintrag(const QString& key) const;

    bool m_geschlossen = false;
};
