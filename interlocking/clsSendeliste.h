#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

// The rows of the send monitor: one per switching that passed the
// dispatcher while logging was on, newest first. Columns "ADR" (address),
// "STL" (output), "IFnr" (device number) and "Rück" (true for a device
// report, false for a command).
class clsSendeliste : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Spalte { ADR, STL, IFnr, Rueck, Spaltenzahl };

    explicit clsSendeliste(QObject* parent = nullptr);

    // Inserts a row at the top, from the values as they were passed.
    void Einfuegen(qint16 adresse, qint16 stellung, qint16 interfaceNr, bool nurAnzeigen);
    // Removes every row.
    void Leeren();
    // Rows counted from 1, the newest first.
    int Zeilenzahl() const { return int(m_zeilen.size()); }
    QString Text(int zeile, Spalte spalte) const;

    // A Boolean as the system words it.
    static QString Wahrheitswort(bool wert);

    int rowCount(const QModelIndex& eltern = QModelIndex()) const override;
    int columnCount(const QModelIndex& eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle = Qt::DisplayRole) const override;

private:
    QList<QStringList> m_zeilen;
};
