#pragma once

#include "interlocking/clsMakrouebersichtAnzeige.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class clsMakros;

// "Fahrwege": the overview of the stored route macros in the macro mode,
// one row per macro, with "Neu", "Bearbeiten" and "Löschen". Closing it by
// its close box ends the macro mode.
class frmFahrstrassen : public QWidget, public clsMakrouebersichtAnzeige
{
    Q_OBJECT

public:
    explicit frmFahrstrassen(clsMakros* makros, QWidget* parent = nullptr);
    ~frmFahrstrassen() override;

    // clsMakrouebersichtAnzeige
    void ZeileHinzu(const QString& key, const QString& text) override;
    void setZeilentext(const QString& key, const QString& text) override;
    void ZeileEntfernen(const QString& key) override;
    QString GewaehlterKey() const override;
    void Zeigen() override;
    void Entladen() override;

    // The row of a macro, none when there is none.
    QTreeWidgetItem* Zeile(const QString& key) const { return KeyZeile(lvwMakros, key); }
    // Lists whose rows carry a key (the macros here, the steps of the
    // editor): the row with a key, and the selected row's key ("" when the
    // list has no rows; a list with rows always has one selected).
    static QTreeWidgetItem* KeyZeile(const QTreeWidget* liste, const QString& key);
    static QString GewaehlteZeile(const QTreeWidget* liste);
    static void setZeilenKey(QTreeWidgetItem* zeile, const QString& key);

    QTreeWidget* lvwMakros = nullptr;
    QPushButton* cmdNeu = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    QPointer<clsMakros> m_makros;
    bool m_entladen = false;
};
