#pragma once

#include "app/clsEinstellungsdialog.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class clsSettings;

// "Einstellungen": the options on the pages "Start", "Anzeige" and
// "Verhalten", and, while the program is offline, the configured devices on
// the page "Geräte". OK and Abbrechen go to the settings object, which
// stores the options; device changes act on the device list at once.
class frmEinstellungen : public QDialog, public clsEinstellungsdialog
{
    Q_OBJECT

public:
    explicit frmEinstellungen(QWidget* parent = nullptr);

    // clsEinstellungsdialog
    void Laden(bool mitGeraeten) override;
    void setParentClass(clsSettings* settings) override;
    QVariant Wert(const QString& steuerelement) const override;
    void setWert(const QString& steuerelement, const QVariant& wert) override;
    void Fokus(const QString& steuerelement) override;
    void GeraeteZeile(const QString& key, const QString& text, const QString& anschluss, const QString& baudrate,
                      bool fett) override;
    bool Bestaetigt() const override { return m_bestaetigt; }
    void setBestaetigt(bool wert) override { m_bestaetigt = wert; }
    void Zeigen() override;
    void Verbergen() override;
    void Entladen() override;

    // The device editor: a new device for an empty key, else the device of
    // the key. Shows the device dialog and takes it over when confirmed.
    void GeraetBearbeiten(const QString& key);
    // Removes the device of the key and its row, without asking.
    void GeraetLoeschen(const QString& key);

    // The row of a device key, or nullptr.
    QTreeWidgetItem* Geraetezeile(const QString& key) const;
    // Keys of the tabs in order.
    QStringList Tabs() const;
    // Key of the tab whose page is shown.
    QString AktiverTab() const { return m_tabKey; }
    // Selects a tab and shows its page.
    void TabWaehlen(const QString& key);

    QTabBar* tabEinstellungen = nullptr;
    QWidget* picStartVH = nullptr;
    QWidget* picDesign = nullptr;
    QWidget* picVerhalten = nullptr;
    QWidget* picGeraete = nullptr;

    QCheckBox* chkLetzterModus = nullptr;
    QCheckBox* chkAutokonnect = nullptr;
    QCheckBox* chkLetztesGBild = nullptr;

    QGroupBox* fraGleisbild = nullptr;
    QCheckBox* chkAutosize = nullptr;
    QCheckBox* chkRaster = nullptr;
    QLabel* picFarbeGB = nullptr;
    QPushButton* cmdFarbeGB = nullptr;
    QGroupBox* fraFarben = nullptr;
    QLabel* picFarbeBelegt = nullptr;
    QLabel* picFarbeFrei = nullptr;
    QLabel* picFarbeFahren = nullptr;
    QLabel* picFarbeRangier = nullptr;
    QPushButton* cmdBelegtFarbe = nullptr;
    QPushButton* cmdFreiFarbe = nullptr;
    QPushButton* cmdFahrFarbe = nullptr;
    QPushButton* cmdRangierFarbe = nullptr;
    QLineEdit* txtFPulte = nullptr;
    QWidget* updwFPulte = nullptr;

    QGroupBox* fraLokSpeed = nullptr;
    QButtonGroup* optLokSpeed = nullptr;
    QLineEdit* txtVorBlock = nullptr;
    QCheckBox* chkESTW = nullptr;
    QLineEdit* txtFreiSec = nullptr;
    QWidget* updFreiZeit = nullptr;
    QLineEdit* txtSchritte = nullptr;
    QWidget* updSchritte = nullptr;
    QGroupBox* fraProgEnde = nullptr;
    QButtonGroup* optEnde = nullptr;
    QCheckBox* chkZugStop = nullptr;

    QTreeWidget* lvwGeraete = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdLoeschen = nullptr;

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void SeitenAufbauen();
    QWidget* StartSeite();
    QWidget* AnzeigeSeite();
    QWidget* VerhaltenSeite();
    QWidget* GeraeteSeite();
    QWidget* Drehknopf(QLineEdit* feld, const QString& name);
    QLabel* Farbfeld(const QString& name);
    void FarbeWaehlen(QLabel* farbfeld);
    void TabGeklickt();
    QString AusgewaehlterGeraeteKey() const;

    QPointer<clsSettings> m_parent;
    bool m_bestaetigt = false;
    bool m_entladen = false;
    QString m_tabKey;
    QHash<QString, QWidget*> m_seiten;
};
