/*
 * Serves the logged switchings to a table view as rows of finished texts. Einfuegen and Leeren
 * change the rows and announce it to attached views, which then ask through data.
 */
#include "interlocking/clsSendeliste.h"

clsSendeliste::clsSendeliste(QObject* parent) : QAbstractTableModel(parent) {}

QString clsSendeliste::Wahrheitswort(bool wert)
{
    return wert ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
}

void clsSendeliste::Einfuegen(qint16 adresse, qint16 stellung, qint16 interfaceNr, bool nurAnzeigen)
{
    beginInsertRows(QModelIndex(), 0, 0);
    // The four texts must stand in the order of the enum Spalte, which Text uses as index. Any
    // position other than 0 becomes "Wahr", so -1 and 1 look alike.
    m_zeilen.prepend(QStringList{QString::number(adresse), Wahrheitswort(stellung != 0), QString::number(interfaceNr),
                                 Wahrheitswort(nurAnzeigen)});
    endInsertRows();
}

void clsSendeliste::Leeren()
{
    // Spares attached views a reset when nothing would change.
    if (m_zeilen.isEmpty())
        return;
    beginResetModel();
    m_zeilen.clear();
    endResetModel();
}

QString clsSendeliste::Text(int zeile, Spalte spalte) const
{
    // With 3 rows, 1 to 3 are valid; anything outside gives an empty text.
    if (zeile < 1 || zeile > m_zeilen.size() || spalte < 0 || spalte >= Spaltenzahl)
        return QString();
    return m_zeilen.at(zeile - 1).at(spalte);
}

int clsSendeliste::rowCount(const QModelIndex& eltern) const
{
    // Cells have no children, so a valid parent has no rows.
    return eltern.isValid() ? 0 : int(m_zeilen.size());
}

int clsSendeliste::columnCount(const QModelIndex& eltern) const
{
    return eltern.isValid() ? 0 : Spaltenzahl;
}

QVariant clsSendeliste::data(const QModelIndex& index, int rolle) const
{
    if (!index.isValid() || rolle != Qt::DisplayRole)
        return QVariant();
    // Qt counts rows from 0, Text from 1.
    return Text(index.row() + 1, Spalte(index.column()));
}

QVariant clsSendeliste::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const
{
    if (richtung != Qt::Horizontal || rolle != Qt::DisplayRole)
        return QVariant();
    switch (abschnitt) {
    case ADR:
        return QStringLiteral("ADR");
    case STL:
        return QStringLiteral("STL");
    case IFnr:
        return QStringLiteral("IFnr");
    case Rueck:
        return QStringLiteral("Rück");
    default:
        return QVariant();
    }
}
