#pragma once

#include "trains/clsZugsteuerungAnzeige.h"

#include <QDialog>
#include <QPointer>

class QDrag;
class QLabel;
class QScrollBar;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// "Zugsteuerung": the list of the trains and the driving panel of the
// active train. Every action goes to the train throttle (or, for making up,
// changing and dissolving trains, to the train manager). A train that
// stands in no box can be dragged from the list onto a box of a diagram.
// Modeless, owned by the main window.
class frmZugFahrpult : public QDialog, public clsZugsteuerungAnzeige
{
    Q_OBJECT

public:
    explicit frmZugFahrpult(QWidget* parent = nullptr);

    // clsZugsteuerungAnzeige
    void setParentClass(clsZugsteuerung* steuerung) override;
    void Platzieren(float links, float oben) override;
    void Position(float& links, float& oben) const override;
    void ZeileHinzu(const QString& key, const QString& zug, const QString& block, const QStringList& loks) override;
    void setZeilentext(const QString& key, const QString& zug) override;
    void setBlock(const QString& key, const QString& block) override;
    void setLoks(const QString& key, const QStringList& loks) override;
    void ZeileEntfernen(const QString& key) override;
    int Zeilen() const override;
    QString ZeilenKey(int index) const override;
    QString GewaehlteZeile() const override;
    void ZeileWaehlen(const QString& key) override;
    void setSteuerungSichtbar(bool sichtbar) override;
    void setZugnummer(const QString& text, qint32 hintergrund, qint32 schrift) override;
    void setLokwahl(bool aktiv, int maximum, int wert) override;
    int Lokwahl() const override;
    void setSlot(int slot, bool sichtbar, const QString& loknummer, const QString& bildPfad) override;
    void setFahrstufe(qint16 stufe) override;
    void setFunktion(bool an) override;
    void Zeigen() override;
    void Entladen() override;

    // The row with that key, or none.
    QTreeWidgetItem* Zeile(const QString& key) const;
    // The last drag begun from the list (kept until the next one).
    QDrag* Ziehen() const;

    QWidget* picSteuerung = nullptr;
    QTreeWidget* lvwZuege = nullptr;
    QToolButton* cmdNeuerZug = nullptr;
    QToolButton* cmdZugEdit = nullptr;
    QToolButton* cmdZugDelete = nullptr;
    QLabel* picLokbildladen = nullptr;
    QLabel* lblZugnummer = nullptr;
    QLabel* lblLoks = nullptr;
    QLabel* lblLok[2] = {nullptr, nullptr};
    QLabel* picLokbild[2] = {nullptr, nullptr};
    QScrollBar* hscrLokwahl = nullptr;
    QWidget* picTacho = nullptr;
    QLabel* lblFahrstufe = nullptr;
    QLabel* picFunktion = nullptr;
    QSpinBox* updZugSpeed = nullptr;
    QToolButton* cmdUmschalten = nullptr;
    QToolButton* cmdFunktion = nullptr;
    QToolButton* cmdStop = nullptr;

public Q_SLOTS:
    // The close box and Escape.
    void reject() override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // The train of the row under that point of the list, when it stands in
    // no box; "" else.
    QString FreierZug(const QPoint& punkt) const;
    void LokKlick(int slot);

    QPointer<clsZugsteuerung> m_parent;
    QPointer<QDrag> m_ziehen;
    // Set by a left press over a train that may be dragged.
    bool m_ziehbar = false;
    QPoint m_druckpunkt;
    bool m_entladen = false;
};
