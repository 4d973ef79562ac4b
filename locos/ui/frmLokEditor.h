#pragma once

#include "locos/clsLokEditorAnzeige.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class clsLokomotiven;

// "Lokomotive bearbeiten": the modal editor of a locomotive's address,
// running number, description, decoder type, speed steps and momentum,
// function labels and momentary keys, speed table and picture. The
// locomotive manager fills it, shows it and, after OK, checks and stores
// it; the picture is chosen here (directly or in the picture chooser).
class frmLokEditor : public QDialog, public clsLokEditorAnzeige
{
    Q_OBJECT

public:
    explicit frmLokEditor(QWidget* parent = nullptr);
    ~frmLokEditor() override;

    // clsLokEditorAnzeige
    void ListenFuellen(const QList<Decodereintrag>& decoder, const QList<Funktionseintrag>& funktionen) override;
    void setParentClass(clsLokomotiven* verwaltung) override;
    QVariant Wert(const QString& steuerelement) const override;
    void setWert(const QString& steuerelement, const QVariant& wert) override;
    void Fokus(const QString& steuerelement) override;
    qint32 DecoderTyp() const override { return m_decoderTyp; }
    void setDecoderTyp(qint32 id) override;
    bool DecoderGewaehlt() const override;
    void ErstenDecoderWaehlen() override;
    bool FunktionGewaehlt(int n, qint16& index) const override;
    bool FunktionWaehlen(int n, qint16 index) override;
    void KeinBild() override;
    bool BildLaden(const QString& pfad) override;
    QString BildPfad() const override { return m_bildPfad; }
    bool Uebernommen() const override { return m_uebernommen; }
    void setUebernommen(bool wert) override { m_uebernommen = wert; }
    QString Lokkey() const override { return m_lokkey; }
    void setLokkey(const QString& key) override { m_lokkey = key; }
    void Zeigen() override;
    void Entladen() override;

    // The function list n (1 .. 4).
    QComboBox* FunktionsListe(int n) const;
    // How many characters of a text box the focus selects (0 for a box
    // that is none of them).
    int Auswahllaenge(const QLineEdit* feld) const { return m_auswahl.value(feld, 0); }

    QLineEdit* txtAdresse = nullptr;
    QLineEdit* txtLoknummer = nullptr;
    QLineEdit* txtBeschreibung = nullptr;
    QComboBox* cmbDecodertyp = nullptr;
    QGroupBox* fraFahrstufen = nullptr;
    QLineEdit* txtFSmin = nullptr;
    QLineEdit* txtFSmax = nullptr;
    QLineEdit* txtFSverz = nullptr;
    QWidget* picFunktion = nullptr;
    QLineEdit* txtFunktion = nullptr;
    QGroupBox* fraZusatzfunk = nullptr;
    QComboBox* cmbF1 = nullptr;
    QComboBox* cmbF2 = nullptr;
    QComboBox* cmbF3 = nullptr;
    QComboBox* cmbF4 = nullptr;
    QCheckBox* chkF1Tast = nullptr;
    QCheckBox* chkF2Tast = nullptr;
    QCheckBox* chkF3Tast = nullptr;
    QCheckBox* chkF4Tast = nullptr;
    QGroupBox* fraGeschwindigkeit = nullptr;
    QLineEdit* txt30 = nullptr;
    QLineEdit* txt80 = nullptr;
    QLineEdit* txt100 = nullptr;
    QLineEdit* txtMax = nullptr;
    QFrame* picBilderrahmen = nullptr;
    QLabel* picLokbild = nullptr;
    QCheckBox* chkKeinBild = nullptr;
    QPushButton* cmdSuchen = nullptr;
    QPushButton* cmdRes = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

public Q_SLOTS:
    // Abbrechen, the Escape key and the close box: the manager closes the
    // dialog without storing.
    void reject() override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void DecoderGewechselt();
    void KeinBildGeklickt(bool angehakt);
    void Suchen();
    void BildFestlegen();
    // The preview shows the file of the path (empty: nothing); false when
    // it cannot be read.
    bool Zeichnen(const QString& pfad);

    QPointer<clsLokomotiven> m_parent;
    QHash<QString, QLineEdit*> m_felder;
    QHash<const QLineEdit*, int> m_auswahl;
    QString m_bildPfad;
    QString m_lokkey;
    qint32 m_decoderTyp = 0;
    bool m_uebernommen = false;
    bool m_entladen = false;
};
