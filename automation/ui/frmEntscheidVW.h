#pragma once

#include "automation/clsEntscheidVWAnzeige.h"

#include <QPointer>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabBar;

// "Entscheide verwalten": the decision trees of one area, with "Neu",
// "Bearbeiten" and "Löschen". Open while mode 6 is; its close box ends the
// mode.
class frmEntscheidVW : public QWidget, public clsEntscheidVWAnzeige
{
    Q_OBJECT

public:
    explicit frmEntscheidVW(QWidget* parent = nullptr);

    void setParentClass(clsEntscheiden* entscheiden) override;
    void ZeilenLeeren() override;
    void ZeileHinzu(const QString& key, const QString& name) override;
    void ZeileEntfernen(const QString& key) override;
    int Zeilen() const override;
    QString GewaehlteZeile() const override;
    void Zeigen() override;
    void Entladen() override;

    QTabBar* tasBereich = nullptr;
    QListWidget* lvwEntscheide = nullptr;
    QPushButton* cmdNeu = nullptr;
    QPushButton* cmdBearbeiten = nullptr;
    QPushButton* cmdLoeschen = nullptr;

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    QListWidgetItem* Zeile(const QString& key) const;

    QPointer<clsEntscheiden> m_parent;
    bool m_entladen = false;
};
