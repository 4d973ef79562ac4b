#pragma once

#include "trains/clsBlockinfos.h"
#include "trains/clsZugboxAnzeige.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;
class clsSchluesselCombo;

// The train-box dialog "Blockinfos": the state of one train-number box,
// with buttons to put a train in or delete it, to complete or dissolve the
// exit and to drop a waiting entry request. Modal; every button closes it.
class frmZugBox : public QDialog, public clsZugboxAnzeige
{
    Q_OBJECT

public:
    explicit frmZugBox(QWidget* parent = nullptr);
    ~frmZugBox() override;

    void setGleisbild(clsGleisbild* gleisbild) override;
    void setElement(clsElemente* element) override;
    void Zeigen() override;
    void Entladen() override;

    void setText(const QString& feld, const QString& text) override;
    void setSichtbar(const QString& feld, bool sichtbar) override;
    void setFreigabe(const QString& feld, bool frei) override;
    void ZufahrtHinzu(const QString& key, const QString& text, const QString& gleisbild) override;
    void ZugHinzu(const QString& key, const QString& text) override;
    QString Gewaehlt(const QString& feld) const override;
    void Schliessen() override;

    void done(int ergebnis) override;

private:
    QToolButton* Knopf(const QString& name, const QString& tipp, int bild);

    clsBlockinfos m_logik;
    bool m_entladen = false;

    QLabel* lblBox = nullptr;
    QLabel* lblBoxname = nullptr;
    QLabel* lblBelegung = nullptr;
    QLabel* lblStatus = nullptr;
    QTreeWidget* lvwZufahrten = nullptr;
    clsSchluesselCombo* icobZuege = nullptr;
    QToolButton* cmdEinsetzen = nullptr;
    QToolButton* cmdZugEntfernen = nullptr;
    QToolButton* cmdAusfahrtFertig = nullptr;
    QToolButton* cmdAusfahrtZerstoeren = nullptr;
    QToolButton* cmdDeletZufahrt = nullptr;
    QPushButton* cmdClose = nullptr;
};
