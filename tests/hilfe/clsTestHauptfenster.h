#pragma once

#include "app/clsHauptfenster.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// Main window fake: keeps what the model set and writes every call into
// Protokoll (which tests may share with other fakes). Installs itself as the
// program's main window for its lifetime.
class clsTestHauptfenster : public clsHauptfenster
{
public:
    clsTestHauptfenster();
    ~clsTestHauptfenster() override;

    void setParentClass(clsKelmEdit* anwendung) override;
    void Zeigen() override;
    void Entladen() override;
    void Fokus() override;
    void Statustext(const QString& panel, const QString& text) override;
    QString Panelinhalt(const QString& panel) const override { return Panels.value(panel); }
    void PanelBild(const QString& panel, const QString& bild, const QString& tooltip) override;
    void PanelTooltip(const QString& panel, const QString& tooltip) override;
    void SchaltflaecheSichtbar(const QString& key, bool sichtbar) override;
    void SchaltflaecheAktiv(const QString& key, bool aktiv) override;
    void MenueHaken(const QString& menue, int index, bool haken) override;
    void MenueText(const QString& menue, int index, const QString& text) override;
    void MenueAktiv(const QString& menue, int index, bool aktiv) override;
    void ZentralTimer(bool laufen) override;
    void Nothalt(const QString& text) override;

    // The menu entries of a menu that are ticked now, by index.
    QList<int> Angehakt(const QString& menue) const;

    QStringList* Protokoll = &m_eigenesProtokoll;
    clsKelmEdit* ParentClass = nullptr;
    bool Gezeigt = false;
    bool TimerLaeuft = true;
    int EntladenAufrufe = 0;
    int FokusAufrufe = 0;
    // The stop shown ("" while the layout runs).
    QString NothaltText;
    QMap<QString, QString> Panels;
    QMap<QString, QString> PanelBilder;
    QMap<QString, QString> PanelTooltips;
    QMap<QString, bool> Sichtbar;
    QMap<QString, bool> Aktiv;
    QMap<QPair<QString, int>, bool> Haken;
    QMap<QPair<QString, int>, QString> Texte;
    QMap<QPair<QString, int>, bool> MenueAktiv_;
    // Runs inside Entladen (the real window's unload handler).
    std::function<void()> BeimEntladen;
    // Runs inside ZentralTimer.
    std::function<void(bool)> BeimTimer;

private:
    QStringList m_eigenesProtokoll;
};
