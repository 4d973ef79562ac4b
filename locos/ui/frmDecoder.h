#pragma once

#include "locos/clsDecoderAnzeige.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class clsDecoderVerwaltung;

// "Decoder": the decoder types by description, with the buttons to make,
// edit and delete a type. A tool window of the main window; the decoder-type
// manager fills and closes it, and every button calls back into it.
class frmDecoder : public QWidget, public clsDecoderAnzeige
{
    Q_OBJECT

public:
    explicit frmDecoder(QWidget* parent = nullptr);
    ~frmDecoder() override;

    // clsDecoderAnzeige
    void setParentClass(clsDecoderVerwaltung* verwaltung) override;
    void Leeren() override;
    void Zeile(const QString& key, const QString& text) override;
    void ZeileEntfernen(const QString& key) override;
    int Zeilen() const override;
    QString GewaehlteZeile() const override;
    void Zeigen() override;
    void Entladen() override;

    // The row of a key, or nullptr.
    QTreeWidgetItem* Zeilenelement(const QString& key) const;
    // The keys of the rows in order.
    QStringList Reihenfolge() const;

    QTreeWidget* lvwDecoder = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdLoeschen = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    QPointer<clsDecoderVerwaltung> m_parent;
    bool m_entladen = false;
};
