#pragma once

#include "trains/clsZugeditorAnzeige.h"

#include <QDialog>
#include <QDrag>
#include <QPoint>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMimeData;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Zugeditor": makes up a train of up to four locomotives, or changes one.
// On the right every locomotive of the roster with the train it belongs to
// ("Zug": empty when free, another train's number, or "akt. Zug" in bold
// for the train's own); on the left the train's locomotives, the first one
// leading. A free locomotive joins the train by "<" or by dragging it onto
// the train's list; ">" takes the selected one out. Modeless; OK and
// Abbrechen (also the close box and Escape) go to the train manager's
// HideEditor, which stores after OK only.
class frmZugeditor : public QDialog, public clsZugeditorAnzeige
{
    Q_OBJECT

public:
    // The most locomotives a train takes here.
    static constexpr int HoechsteLokzahl = 4;

    explicit frmZugeditor(QWidget* parent = nullptr);

    // clsZugeditorAnzeige
    void setParentClass(clsZugverwaltung* verwaltung) override;
    void TypHinzu(const QString& key, const QString& kuerzel) override;
    void LokHinzu(const QString& key, const QString& loknummer, qint16 adresse, const QString& zug) override;
    void LokenLeeren() override;
    void LokEntfernen(const QString& key) override;
    void TypenLeeren() override;
    void ZuglokHinzu(const QString& key, const QString& text) override;
    QStringList Zugloks() const override;
    QVariant Wert(const QString& feld) const override;
    void setWert(const QString& feld, const QVariant& wert) override;
    void Fokus(const QString& feld) override;
    qint32 EditMode() const override { return m_editMode; }
    void setEditMode(qint32 modus) override { m_editMode = modus; }
    QString Zugkey() const override { return m_zugkey; }
    void setZugkey(const QString& key) override { m_zugkey = key; }
    bool Uebernommen() const override { return m_uebernommen; }
    void setUebernommen(bool wert) override { m_uebernommen = wert; }
    void Zeigen() override;
    void Entladen() override;

    // What a locomotive dragged from the roster list carries: its key, in
    // a data type of this window alone.
    static QString LokTyp();
    static QMimeData* LokDaten(const QString& key);

    // The row of a locomotive in the roster list, or none.
    QTreeWidgetItem* Lokzeile(const QString& key) const;
    // The drag last begun from the roster list, while it exists.
    QDrag* Ziehen() const { return m_ziehen; }

    QComboBox* icbZugtyp = nullptr;
    QLineEdit* txtZugnummer = nullptr;
    QTreeWidget* lvwZugloks = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRemove = nullptr;
    QTreeWidget* lvwLoks = nullptr;
    QLineEdit* txtMaxSpeed = nullptr;
    QLineEdit* txtZuglaenge = nullptr;
    QCheckBox* chkWendezug = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

public Q_SLOTS:
    // Abbrechen: closes without storing.
    void reject() override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    static QString Schluessel(const QTreeWidgetItem* zeile);
    static bool Frei(const QTreeWidgetItem* zeile);
    QTreeWidgetItem* GewaehlteLok() const;
    // The row of a locomotive in the train's list, or none.
    QTreeWidgetItem* Zuglokzeile(const QString& key) const;
    // The roster row a drag may put into the train: free, and the train
    // not full; none otherwise.
    QTreeWidgetItem* Ablegbar(const QMimeData* daten) const;
    // Puts the locomotive of a roster row into the train.
    void Hinzufuegen(QTreeWidgetItem* lokzeile);
    void Entfernen();
    void Knoepfe();
    void ZiehenBeginnen();
    QLineEdit* Textfeld(const QString& feld) const;

    QPointer<clsZugverwaltung> m_parent;
    qint32 m_editMode = 0;
    QString m_zugkey;
    bool m_uebernommen = false;
    bool m_entladen = false;
    bool m_gedrueckt = false;
    QPoint m_druckpunkt;
    QPointer<QDrag> m_ziehen;
};
