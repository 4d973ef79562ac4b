#pragma once

#include <QTreeWidgetItem>

// A row of the locomotive list. The hidden column SADR holds the address
// written to four places, and orders by the address itself (so 10000 follows
// 9999 and a negative address comes first); the running number orders as
// text without regard to case.
class clsLokZeile : public QTreeWidgetItem
{
public:
    static constexpr int SpalteAdr = 0;
    static constexpr int SpalteNr = 1;
    static constexpr int SpalteBeschreibung = 2;
    static constexpr int SpalteSadr = 3;
    // Where the row keeps its key and its address.
    static constexpr int SchluesselRolle = Qt::UserRole;
    static constexpr int AdressRolle = Qt::UserRole + 1;

    using QTreeWidgetItem::QTreeWidgetItem;

    // The address written with leading zeros to at least four places
    // (3 "0003", -5 "-0005").
    static QString Sortiertext(qint16 adresse)
    {
        return (adresse < 0 ? QStringLiteral("-") : QString())
               + QStringLiteral("%1").arg(qAbs(qint32(adresse)), 4, 10, QLatin1Char('0'));
    }

    bool operator<(const QTreeWidgetItem& andere) const override
    {
        const int spalte = treeWidget() ? treeWidget()->sortColumn() : SpalteSadr;
        if (spalte == SpalteSadr)
            return data(SpalteSadr, AdressRolle).toInt() < andere.data(SpalteSadr, AdressRolle).toInt();
        return text(spalte).compare(andere.text(spalte), Qt::CaseInsensitive) < 0;
    }
};
