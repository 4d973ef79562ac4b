#pragma once

#include "locos/clsDecoderEigenschaftenAnzeige.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class clsDecoderVerwaltung;

// "Decoderdefinition": description, short name and abilities of a decoder
// type, new or edited. Modeless, owned by the main window; OK hands the
// entries to the decoder-type manager, which stores them and closes it.
class frmDecoderEigenschaften : public QDialog, public clsDecoderEigenschaftenAnzeige
{
    Q_OBJECT

public:
    explicit frmDecoderEigenschaften(QWidget* parent = nullptr);
    ~frmDecoderEigenschaften() override;

    // clsDecoderEigenschaftenAnzeige
    void setParentClass(clsDecoderVerwaltung* verwaltung) override;
    void Leeren() override;
    QVariant Wert(const QString& steuerelement) const override;
    void setWert(const QString& steuerelement, const QVariant& wert) override;
    qint32 DecoderID() const override { return m_decoderID; }
    void setDecoderID(qint32 id) override { m_decoderID = id; }
    void Zeigen() override;
    void Entladen() override;

    QLineEdit* txtBeschreibung = nullptr;
    QLineEdit* txtKuerzel = nullptr;
    QGroupBox* fraUnterstuetzt = nullptr;
    QCheckBox* chkProgrammierbar = nullptr;
    QCheckBox* chk256Adressen = nullptr;
    QCheckBox* chkRegelung = nullptr;
    QCheckBox* chkAbsoluteFR = nullptr;
    QCheckBox* chkZusatzF = nullptr;
    QCheckBox* chkFunktion = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

public Q_SLOTS:
    // Abbrechen, the Escape key and the close box close the dialog without
    // storing.
    void reject() override;

private:
    QPointer<clsDecoderVerwaltung> m_parent;
    qint32 m_decoderID = 0;
    bool m_entladen = false;
};
