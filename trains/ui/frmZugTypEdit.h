#pragma once

#include "trains/clsZugTypEditAnzeige.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLineEdit;
class QPixmap;
class QPushButton;

// "Zuggattungen": the modal editor of one train type: its category, its
// short code and the two colours of its train-number label, each chosen
// from 17 named colours shown with a swatch. OK and Abbrechen (also the
// close box and Escape) go to the train manager's HideZugTyp.
class frmZugTypEdit : public QDialog, public clsZugTypEditAnzeige
{
    Q_OBJECT

public:
    explicit frmZugTypEdit(QWidget* parent = nullptr);

    // clsZugTypEditAnzeige
    void setParentClass(clsZugverwaltung* verwaltung) override;
    void GattungHinzu(const QString& key, const QString& name) override;
    QVariant Wert(const QString& feld) const override;
    void setWert(const QString& feld, const QVariant& wert) override;
    bool Gewaehlt(const QString& feld) const override;
    void setKuerzelGesperrt(bool gesperrt) override;
    void Fokus(const QString& feld) override;
    void Zeigen() override;
    void Verbergen() override;
    void Entladen() override;

    // The swatch of a colour literal: a small field of that colour.
    static QPixmap Farbfeld(const QString& literal);

    QComboBox* icbZugtyp = nullptr;
    QLineEdit* txtZuggatt = nullptr;
    QComboBox* icmbTextFarbe = nullptr;
    QComboBox* icmbHintergrund = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

public Q_SLOTS:
    // Abbrechen: closes without storing.
    void reject() override;

private:
    // Fills a colour list with the 17 colours; the background list has
    // "Hellblau" before "Dunkelblau".
    void FarbenFuellen(QComboBox* liste, bool hintergrund);
    QComboBox* Liste(const QString& feld) const;

    QPointer<clsZugverwaltung> m_parent;
    bool m_entladen = false;
    bool m_textGewaehlt = false;
    bool m_hintergrundGewaehlt = false;
};
