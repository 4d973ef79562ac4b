#pragma once

#include "app/clsDialoge.h"

#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include <memory>

// The dialog service on Qt's message boxes and dialogs.
class clsQtDialoge : public clsDialoge
{
public:
    clsQtDialoge();
    ~clsQtDialoge() override;

    // Installs Qt's German translations for its own dialogs and buttons,
    // whatever the system's language (once per program). False when they
    // are not installed on this system.
    static bool QtTexteDeutsch();

    // Dialogs are shown over this window (may be null).
    void setHauptfenster(QWidget* fenster) { m_fenster = fenster; }
    // Folder the file dialogs start in while no folder was chosen yet.
    void setStartordner(const QString& ordner) { m_startordner = ordner; }

    Antwort Meldung(const QString& text, Knoepfe knoepfe, Symbol symbol, const QString& titel) override;
    bool Eingabe(const QString& frage, const QString& titel, const QString& vorgabe, QString& ergebnis) override;
    QString Datei(const DateiWahl& wahl) override;
    qint32 Farbe(qint32 vorgabe, bool vorbelegen) override;
    qint32 GeraetWaehlen(const QList<Listeneintrag>& eintraege) override;
    // The system's print dialog as the printer setup: the printer (or a PDF
    // file), paper and orientation; nothing is printed there.
    void DruckerEinrichten() override;
    // The printer, made on first use (the system's default printer; a PDF
    // file where there is none).
    QPrinter* Drucker() override;
    QString Druckername() override;

private:
    QWidget* Eltern() const;
    QPointer<QWidget> m_fenster;
    QString m_startordner;
    std::unique_ptr<QPrinter> m_drucker;
};
