#pragma once

#include "locos/clsLokVWAnzeige.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class clsLokomotiven;

// "Lokverwaltung": the locomotives of the roster by address, one row each,
// with the buttons to make, delete and edit a locomotive and to open its
// throttle. A tool window of the main window; the locomotive manager opens,
// fills and closes it, and every button calls back into the manager.
class frmLokverwaltung : public QWidget, public clsLokVWAnzeige
{
    Q_OBJECT

public:
    explicit frmLokverwaltung(QWidget* parent = nullptr);
    ~frmLokverwaltung() override;

    // clsLokVWAnzeige
    void setParentClass(clsLokomotiven* verwaltung) override;
    void Leeren() override;
    void Zeile(const QString& key, const QString& adresse, const QString& loknummer, const QString& beschreibung,
               qint16 sortAdresse) override;
    void ZeileEntfernen(const QString& key) override;
    int Zeilen() const override;
    QString GewaehlteZeile() const override;
    void NachAdresse() override;
    void Platzieren(float links, float oben) override;
    void Platz(float& links, float& oben) const override;
    void Zeigen() override;
    void Entladen() override;

    // The row of a key, or nullptr.
    QTreeWidgetItem* Zeilenelement(const QString& key) const;
    // The keys of the rows in the order shown.
    QStringList Reihenfolge() const;
    // The column the rows are ordered by (3 the address, 1 the running
    // number).
    int Sortierspalte() const { return m_sortSpalte; }
    // A click on a column header, by column: "Adr" orders by address,
    // "Loknummer" by running number, "Beschreibung" changes nothing; the
    // order is always ascending.
    void KopfGeklickt(int spalte);

    // The button pictures, 16 x 16, drawn in code.
    static QPixmap Knopfbild(const QString& knopf);

    QTreeWidget* lvwLoks = nullptr;
    QToolButton* cmdEintragen = nullptr;
    QToolButton* cmdVerwerfen = nullptr;
    QToolButton* cmdEdit = nullptr;
    QToolButton* cmdFahrpult = nullptr;

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Sortieren();
    void Doppelklick();

    QPointer<clsLokomotiven> m_parent;
    int m_sortSpalte = 3;
    // Where the mouse was last pressed on the list (list coordinates).
    QPoint m_mausPunkt;
    bool m_entladen = false;
};
