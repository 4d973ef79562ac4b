// The project tree of the main window makes a node only when its parent is
// first opened, adds a parent's waiting children in one go and sorts them
// once. What the user sees must be what a tree shows that makes every node
// at once and sorts a folder again on every insert: the same rows (text,
// image, bold, open, arrow), in the same order, the same children when a
// node is opened (by a click, the keyboard or a selection from the
// program), the same pixels, and the same answers to the model.
#include "Testumgebung.h"

#include "app/clsProjektbaum.h"
#include "app/ui/clsBilder.h"
#include "app/ui/clsWartendeKnoten.h"
#include "app/ui/mdiKelm.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTreeWidget>

namespace {

constexpr int SchluesselRolle = Qt::UserRole;
constexpr int SortiertRolle = Qt::UserRole + 2;

// The tree as it was built before: every node at once, a sorted folder
// sorted again on every insert and every change of a child's text.
class clsGanzerBaum : public clsProjektbaum
{
public:
    clsGanzerBaum()
    {
        baum.setHeaderHidden(true);
        baum.setEditTriggers(QAbstractItemView::NoEditTriggers);
        baum.setIconSize(QSize(16, 16));
        KnotenHinzu(QString(), QStringLiteral("Anlage"), QStringLiteral("Projekt:(Anlage1)"),
                    QStringLiteral("Arbeitsplatz"));
        KnotenHinzu(QStringLiteral("Anlage"), QStringLiteral("Gleisbild"), QStringLiteral("Gleisbilder"),
                    QStringLiteral("OGleise"));
        KnotenHinzu(QStringLiteral("Anlage"), QStringLiteral("Zusätze"), QStringLiteral("Zusätze"),
                    QStringLiteral("OADDs"));
        for (const QString& key : {QStringLiteral("Anlage"), QStringLiteral("Gleisbild"), QStringLiteral("Zusätze")})
            knoten.value(key)->setExpanded(true);
    }

    QString GewaehlterKnoten() const override
    {
        return baum.currentItem() ? baum.currentItem()->data(0, SchluesselRolle).toString() : QString();
    }
    QString Elternknoten(const QString& key) const override
    {
        QTreeWidgetItem* k = knoten.value(key);
        return k && k->parent() ? k->parent()->data(0, SchluesselRolle).toString() : QString();
    }
    QString Knotentext(const QString& key) const override
    {
        QTreeWidgetItem* k = knoten.value(key);
        return k ? k->text(0) : QString();
    }
    QStringList Kinder(const QString& key) const override
    {
        QStringList keys;
        if (key.isEmpty()) {
            for (int i = 0; i < baum.topLevelItemCount(); ++i)
                keys << baum.topLevelItem(i)->data(0, SchluesselRolle).toString();
        } else if (QTreeWidgetItem* k = knoten.value(key)) {
            for (int i = 0; i < k->childCount(); ++i)
                keys << k->child(i)->data(0, SchluesselRolle).toString();
        }
        return keys;
    }
    bool KnotenVorhanden(const QString& key) const override { return knoten.contains(key); }
    void KnotenHinzu(const QString& elternKey, const QString& key, const QString& text, const QString& bild) override
    {
        if (key.isEmpty() || knoten.contains(key))
            return;
        QTreeWidgetItem* eltern = elternKey.isEmpty() ? nullptr : knoten.value(elternKey);
        if (!elternKey.isEmpty() && !eltern)
            return;
        auto* k = new QTreeWidgetItem(QStringList{text});
        k->setData(0, SchluesselRolle, key);
        k->setIcon(0, QIcon(clsBilder::Projektbild(bild)));
        if (eltern) {
            eltern->addChild(k);
            if (eltern->data(0, SortiertRolle).toBool())
                eltern->sortChildren(0, Qt::AscendingOrder);
        } else {
            baum.addTopLevelItem(k);
        }
        knoten.insert(key, k);
    }
    void KnotenText(const QString& key, const QString& text) override
    {
        if (QTreeWidgetItem* k = knoten.value(key)) {
            k->setText(0, text);
            if (k->parent() && k->parent()->data(0, SortiertRolle).toBool())
                k->parent()->sortChildren(0, Qt::AscendingOrder);
        }
    }
    void KnotenEntfernen(const QString& key) override
    {
        QTreeWidgetItem* k = knoten.value(key);
        if (!k)
            return;
        Vergessen(k);
        delete k;
    }
    void KnotenWaehlen(const QString& key) override
    {
        if (QTreeWidgetItem* k = knoten.value(key))
            baum.setCurrentItem(k);
    }
    void KnotenBild(const QString& key, const QString& bild) override
    {
        if (QTreeWidgetItem* k = knoten.value(key))
            k->setIcon(0, QIcon(clsBilder::Projektbild(bild)));
    }
    void KnotenFett(const QString& key, bool fett) override
    {
        if (QTreeWidgetItem* k = knoten.value(key)) {
            QFont schrift = k->font(0);
            schrift.setBold(fett);
            k->setFont(0, schrift);
        }
    }
    void KnotenOffen(const QString& key, bool offen) override
    {
        if (QTreeWidgetItem* k = knoten.value(key))
            k->setExpanded(offen);
    }
    void KnotenSortiert(const QString& key, bool sortiert) override
    {
        if (QTreeWidgetItem* k = knoten.value(key)) {
            k->setData(0, SortiertRolle, sortiert);
            if (sortiert)
                k->sortChildren(0, Qt::AscendingOrder);
        }
    }

    QTreeWidget baum;
    QHash<QString, QTreeWidgetItem*> knoten;

private:
    void Vergessen(QTreeWidgetItem* k)
    {
        for (int i = 0; i < k->childCount(); ++i)
            Vergessen(k->child(i));
        knoten.remove(k->data(0, SchluesselRolle).toString());
    }
};

// The rows the tree shows, top to bottom (inside opened nodes only): depth,
// text, image, bold, open, whether an arrow shows; and the selected row.
QStringList Zeilen(QTreeWidget& baum)
{
    QStringList zeilen;
    const std::function<void(QTreeWidgetItem*, int)> zeile = [&](QTreeWidgetItem* k, int tiefe) {
        const bool pfeil = k->childCount() > 0 || k->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
        const QImage bild = k->icon(0).pixmap(16, 16).toImage();
        zeilen << QStringLiteral("%1|%2|%3|%4|%5|%6%7")
                      .arg(tiefe)
                      .arg(k->text(0))
                      .arg(bild.isNull() ? QStringLiteral("-") : QString::number(qHashBits(bild.constBits(), bild.sizeInBytes())))
                      .arg(k->font(0).bold())
                      .arg(k->isExpanded())
                      .arg(pfeil)
                      .arg(baum.currentItem() == k ? QStringLiteral("|gewählt") : QString());
        if (k->isExpanded())
            for (int i = 0; i < k->childCount(); ++i)
                zeile(k->child(i), tiefe + 1);
    };
    for (int i = 0; i < baum.topLevelItemCount(); ++i)
        zeile(baum.topLevelItem(i), 0);
    return zeilen;
}

// Every node below key as the model reads it: key, parent, text, in order.
QStringList Modell(const clsProjektbaum& baum, const QString& key = QString())
{
    QStringList zeilen;
    for (const QString& kind : baum.Kinder(key)) {
        zeilen << kind + QLatin1Char('|') + baum.Elternknoten(kind) + QLatin1Char('|') + baum.Knotentext(kind);
        zeilen << Modell(baum, kind);
    }
    return zeilen;
}

// The shown item with that key, nullptr for a node no row shows.
QTreeWidgetItem* Gezeigt(QTreeWidget& baum, const QString& key)
{
    QTreeWidgetItem* gefunden = nullptr;
    const std::function<void(QTreeWidgetItem*)> suchen = [&](QTreeWidgetItem* k) {
        if (k->data(0, SchluesselRolle).toString() == key)
            gefunden = k;
        if (k->isExpanded())
            for (int i = 0; i < k->childCount() && !gefunden; ++i)
                suchen(k->child(i));
    };
    for (int i = 0; i < baum.topLevelItemCount() && !gefunden; ++i)
        suchen(baum.topLevelItem(i));
    return gefunden;
}

void Taste(QTreeWidget& baum, int taste)
{
    QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier, taste == Qt::Key_Asterisk ? QStringLiteral("*") : QString());
    QCoreApplication::sendEvent(&baum, &druck);
}

}

class tst_Projektbaum : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The order the waiting nodes are sorted in is the tree's own.
    void ordnungWieDerBaum()
    {
        const QStringList texte = {"Adr:   12", "Adr:    3", "Adr: 1000", "adr:   12", "Äpfel", "Apfel", "apfel",
                                   "Z",         "",          "Bahnhof X:1 Y:1", "Bahnhof X:10 Y:1", "Bahnhof X:2 Y:1",
                                   "Ölweg",     "ß",         "Kontakt:   1/ 9", "Kontakt:   1/ 1", " Leer", "Adr:   12"};
        QTreeWidget baum;
        for (const QString& text : texte)
            baum.addTopLevelItem(new QTreeWidgetItem(QStringList{text}));
        baum.sortItems(0, Qt::AscendingOrder);
        QStringList sortiert = texte;
        std::stable_sort(sortiert.begin(), sortiert.end(), clsWartendeKnoten::Vor);
        QStringList gezeigt;
        for (int i = 0; i < baum.topLevelItemCount(); ++i)
            gezeigt << baum.topLevelItem(i)->text(0);
        QCOMPARE(sortiert, gezeigt);
    }

    // Random nodes added, changed, removed, opened and closed on both trees
    // in turn: after every step both show the same rows and answer the
    // model alike; at the end, with every node opened, the same tree and
    // the same pixels.
    void wieGanzGebaut_data()
    {
        QTest::addColumn<quint32>("saat");
        for (quint32 saat : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
            QTest::newRow(qPrintable(QStringLiteral("Saat %1").arg(saat))) << saat;
    }
    void wieGanzGebaut()
    {
        QFETCH(quint32, saat);
        QRandomGenerator z(saat);
        mdiKelm fenster;
        clsGanzerBaum ganz;
        QTreeWidget& faul = *fenster.tvwProjekt;
        QStringList keys = {QStringLiteral("Anlage"), QStringLiteral("Gleisbild"), QStringLiteral("Zusätze")};
        const QStringList texte = {"Adr:   12", "Adr:    3", "Adr: 1000", "adr:   12", "Äpfel", "Apfel",
                                   "Kontakt:   1/ 9", "Kontakt:   1/ 1", "Bahnhof X:1 Y:1", "Bahnhof X:2 Y:1", "Z"};
        const QStringList bilder = {"Dig", "ADig", "Weiche", "HSignal", "Kontakt", "RAdr", "", "Unbekannt"};
        const auto beide = [&](const std::function<void(clsProjektbaum&)>& schritt) {
            schritt(fenster);
            schritt(ganz);
        };
        const auto irgendein = [&] { return keys.at(int(z.bounded(quint32(keys.size())))); };
        for (int schritt = 0; schritt < 600; ++schritt) {
            const int art = int(z.bounded(100u));
            if (art < 45) {
                // Mostly under nodes added lately: deep folders.
                const QString eltern = z.bounded(3u) ? keys.at(int(keys.size() - 1 - z.bounded(quint32(qMin(qsizetype(8), keys.size())))))
                                                     : irgendein();
                const QString key = QStringLiteral("K%1").arg(schritt);
                const QString text = texte.at(int(z.bounded(quint32(texte.size()))));
                const QString bild = bilder.at(int(z.bounded(quint32(bilder.size()))));
                beide([&](clsProjektbaum& b) { b.KnotenHinzu(eltern, key, text, bild); });
                keys << key;
            } else if (art < 50) {
                const QString key = irgendein();
                if (key == QStringLiteral("Anlage"))
                    continue;
                beide([&](clsProjektbaum& b) { b.KnotenEntfernen(key); });
            } else if (art < 55) {
                const QString key = irgendein();
                const QString text = texte.at(int(z.bounded(quint32(texte.size()))));
                beide([&](clsProjektbaum& b) { b.KnotenText(key, text); });
            } else if (art < 60) {
                const QString key = irgendein();
                const QString bild = bilder.at(int(z.bounded(quint32(bilder.size()))));
                beide([&](clsProjektbaum& b) { b.KnotenBild(key, bild); });
            } else if (art < 65) {
                const QString key = irgendein();
                const bool fett = z.bounded(2u);
                beide([&](clsProjektbaum& b) { b.KnotenFett(key, fett); });
            } else if (art < 72) {
                const QString key = irgendein();
                const bool offen = z.bounded(3u) == 0;
                beide([&](clsProjektbaum& b) { b.KnotenOffen(key, offen); });
            } else if (art < 80) {
                const QString key = irgendein();
                const bool sortiert = z.bounded(4u) != 0;
                beide([&](clsProjektbaum& b) { b.KnotenSortiert(key, sortiert); });
            } else if (art < 83) {
                const QString key = irgendein();
                beide([&](clsProjektbaum& b) { b.KnotenWaehlen(key); });
            } else {
                // The user opens or closes a row that shows, or presses a
                // key on the selected row.
                const QString key = irgendein();
                QTreeWidgetItem* a = Gezeigt(faul, key);
                QTreeWidgetItem* b = Gezeigt(ganz.baum, key);
                QCOMPARE(bool(a), bool(b));
                if (!a)
                    continue;
                if (art < 95) {
                    const bool offen = !a->isExpanded();
                    a->setExpanded(offen);
                    b->setExpanded(offen);
                } else {
                    faul.setCurrentItem(a);
                    ganz.baum.setCurrentItem(b);
                    const int taste = art < 97 ? Qt::Key_Asterisk : art < 99 ? Qt::Key_Right : Qt::Key_Plus;
                    Taste(faul, taste);
                    Taste(ganz.baum, taste);
                }
            }
            QCOMPARE(Zeilen(faul), Zeilen(ganz.baum));
            QCOMPARE(Modell(fenster), Modell(ganz));
            QCOMPARE(fenster.GewaehlterKnoten(), ganz.GewaehlterKnoten());
            for (const QString& key : std::as_const(keys))
                QCOMPARE(fenster.KnotenVorhanden(key), ganz.KnotenVorhanden(key));
        }

        // Every node opened from the top, as a user clicks down the tree.
        const std::function<void(QTreeWidgetItem*, QTreeWidgetItem*)> oeffnen = [&](QTreeWidgetItem* a,
                                                                                  QTreeWidgetItem* b) {
            a->setExpanded(true);
            b->setExpanded(true);
            QCOMPARE(a->childCount(), b->childCount());
            for (int i = 0; i < a->childCount(); ++i)
                oeffnen(a->child(i), b->child(i));
        };
        QCOMPARE(faul.topLevelItemCount(), ganz.baum.topLevelItemCount());
        for (int i = 0; i < faul.topLevelItemCount(); ++i)
            oeffnen(faul.topLevelItem(i), ganz.baum.topLevelItem(i));
        QCOMPARE(Zeilen(faul), Zeilen(ganz.baum));

        // The same pixels: both trees alone, at one size, scrolled to the top
        // and without selection.
        faul.setParent(nullptr);
        for (QTreeWidget* b : {&faul, &ganz.baum}) {
            b->resize(300, 2000);
            b->show();
            b->scrollToTop();
        }
        // (The selection was compared row by row: the active window shows
        // it in other colours.)
        for (QTreeWidget* b : {&faul, &ganz.baum}) {
            b->clearSelection();
            b->setCurrentIndex(QModelIndex());
        }
        QCoreApplication::processEvents();
        QCOMPARE(faul.grab().toImage(), ganz.baum.grab().toImage());
        faul.setParent(fenster.picProjekt);
    }

    // Children waiting under a sorted folder that are given other texts
    // keep the order the tree gives them when it sorts on every change:
    // among equal texts the order they had before, not the order they came;
    // a folder sorted no more keeps the order its children had.
    void umbenanntWieGanz()
    {
        mdiKelm fenster;
        clsGanzerBaum ganz;
        const auto beide = [&](const std::function<void(clsProjektbaum&)>& schritt) {
            schritt(fenster);
            schritt(ganz);
        };
        beide([](clsProjektbaum& b) {
            b.KnotenHinzu(QStringLiteral("Anlage"), QStringLiteral("Ordner"), QStringLiteral("Ordner"),
                          QStringLiteral("WAdr"));
            b.KnotenOffen(QStringLiteral("Ordner"), false);
            b.KnotenSortiert(QStringLiteral("Ordner"), true);
            b.KnotenHinzu(QStringLiteral("Ordner"), QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("Dig"));
            b.KnotenHinzu(QStringLiteral("Ordner"), QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("Dig"));
            b.KnotenHinzu(QStringLiteral("Ordner"), QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("Dig"));
            // A, added first, takes B's text: it stays behind B.
            b.KnotenText(QStringLiteral("A"), QStringLiteral("a"));
            b.KnotenHinzu(QStringLiteral("Ordner"), QStringLiteral("D"), QStringLiteral("a"), QStringLiteral("Dig"));
        });
        // A folder no longer sorted keeps its children in the order they
        // had, and puts new ones last.
        beide([](clsProjektbaum& b) {
            b.KnotenHinzu(QStringLiteral("Anlage"), QStringLiteral("Liste"), QStringLiteral("Liste"),
                          QStringLiteral("WAdr"));
            b.KnotenOffen(QStringLiteral("Liste"), false);
            b.KnotenSortiert(QStringLiteral("Liste"), true);
            for (const char* text : {"c", "a", "b"})
                b.KnotenHinzu(QStringLiteral("Liste"), QString::fromLatin1(text), QString::fromLatin1(text),
                              QStringLiteral("Dig"));
            b.KnotenSortiert(QStringLiteral("Liste"), false);
            b.KnotenHinzu(QStringLiteral("Liste"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("Dig"));
        });
        QCOMPARE(fenster.Kinder(QStringLiteral("Ordner")), ganz.Kinder(QStringLiteral("Ordner")));
        QCOMPARE(ganz.Kinder(QStringLiteral("Ordner")),
                 (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("C")}));
        QCOMPARE(fenster.Kinder(QStringLiteral("Liste")), ganz.Kinder(QStringLiteral("Liste")));
        QCOMPARE(ganz.Kinder(QStringLiteral("Liste")),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("0")}));
        fenster.KnotenOffen(QStringLiteral("Liste"), true);
        ganz.KnotenOffen(QStringLiteral("Liste"), true);
        fenster.KnotenOffen(QStringLiteral("Ordner"), true);
        ganz.KnotenOffen(QStringLiteral("Ordner"), true);
        QCOMPARE(Zeilen(*fenster.tvwProjekt), Zeilen(ganz.baum));
    }

    // A node of an address that waits is made when the program selects it
    // or asks for its item; its siblings come with it, sorted.
    void wartendAufAnfrage()
    {
        mdiKelm fenster;
        fenster.KnotenHinzu(QStringLiteral("Anlage"), QStringLiteral("Weichen1"), QStringLiteral("Schaltadressen"),
                            QStringLiteral("WAdr"));
        fenster.KnotenSortiert(QStringLiteral("Weichen1"), true);
        for (int a : {12, 3, 7}) {
            const QString key = QStringLiteral("A%1").arg(a, 4, 10, QLatin1Char('0'));
            fenster.KnotenHinzu(QStringLiteral("Weichen1"), key,
                                QStringLiteral("Adr: ") + (QStringLiteral("   ") + QString::number(a)).right(4),
                                QStringLiteral("Dig"));
        }
        QTreeWidgetItem* ordner = fenster.Knoten(QStringLiteral("Weichen1"));
        // Nothing made under the closed folder, but it shows its arrow.
        QCOMPARE(ordner->childCount(), 0);
        QCOMPARE(ordner->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        QCOMPARE(fenster.Kinder(QStringLiteral("Weichen1")),
                 (QStringList{QStringLiteral("A0003"), QStringLiteral("A0007"), QStringLiteral("A0012")}));
        fenster.KnotenWaehlen(QStringLiteral("A0007"));
        QCOMPARE(ordner->childCount(), 3);
        QCOMPARE(ordner->child(1), fenster.tvwProjekt->currentItem());
        QCOMPARE(fenster.tvwProjekt->currentItem()->text(0), QStringLiteral("Adr:    7"));
        // Removing the waiting children of a closed node takes its arrow.
        fenster.KnotenHinzu(QStringLiteral("A0003"), QStringLiteral("GB1E0010020"), QStringLiteral("B X:1 Y:2"),
                            QStringLiteral("Weiche"));
        QCOMPARE(fenster.Knoten(QStringLiteral("A0003"))->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        fenster.KnotenEntfernen(QStringLiteral("GB1E0010020"));
        QVERIFY(!fenster.KnotenVorhanden(QStringLiteral("GB1E0010020")));
        QCOMPARE(fenster.Knoten(QStringLiteral("A0003"))->childIndicatorPolicy(),
                 QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
};

RALVENTO_TEST_MAIN(tst_Projektbaum)
#include "tst_Projektbaum.moc"
