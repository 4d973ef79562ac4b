// The road of a new user through the real main window and its windows
// (offscreen), every question and file dialog answered by the scripted
// dialog service: an empty start, a project and a diagram from the menus;
// the layout drawn with the toolbox by mouse clicks on the diagram window,
// undone and redone, a piece cut and pasted into a second diagram joined by
// level links; addresses, signal types and contacts set in the property
// editor; decoder types, locomotives, train types and trains made in their
// windows; exit and occupancy rules (mode 4), the station's rules (mode 8),
// a route macro (mode 3) and a decision tree (mode 6); the project saved,
// closed and opened again through the menus, every file coming back byte
// for byte.
//
// The layout is the one of the sample project beispiele/simulatoranlage
// (same diagram names, cells, addresses, contacts, boxes and trains), with a
// siding ending at a buffer stop, a third locomotive, decoder types, rules,
// a macro and a decision tree beyond it. The slot "betrieb" runs on the
// project the road leaves (Projektordner()): operation joins there.
//
// Screenshots of the main window after drawing and after the rules land as
// PNG files in the folder named by RALVENTO_ARTEFAKTE, else in
// <build dir>/artefakte.
// Testmarke: asan

#include "Modellbeschreibung.h"
#include "Testdateien.h"
#include "Testumgebung.h"
#include "clsBetriebsweg.h"
#include "clsSkriptDialoge.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "app/ui/clsSchluesselCombo.h"
#include "app/ui/mdiKelm.h"
#include "automation/clsAusFahrweg.h"
#include "automation/clsEBaum.h"
#include "automation/clsEOption.h"
#include "automation/clsEntscheiden.h"
#include "automation/clsFahrwege.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "automation/colAusFahrwege.h"
#include "automation/colEBaeume.h"
#include "automation/colEOptionen.h"
#include "automation/colSperrliste.h"
#include "automation/ui/frmAusfahrtRegeln.h"
#include "automation/ui/frmBelegungsregeln.h"
#include "automation/ui/frmEntscheidVW.h"
#include "automation/ui/frmEntscheide.h"
#include "automation/ui/frmFahrwege.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "diagram/ui/frmGleisbild.h"
#include "editor/clsPastCopy.h"
#include "editor/clsSymbolblaetter.h"
#include "editor/ui/clsEigenGitter.h"
#include "editor/ui/frmProperty.h"
#include "editor/ui/frmToolbox.h"
#include "interlocking/clsMakro.h"
#include "interlocking/clsMakros.h"
#include "interlocking/colMSchritte.h"
#include "interlocking/colMakros.h"
#include "interlocking/ui/frmFahrstrasse.h"
#include "interlocking/ui/frmFahrstrassen.h"
#include "locos/clsDecoderVerwaltung.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colDecodertypen.h"
#include "locos/colLoks.h"
#include "locos/ui/frmDecoder.h"
#include "locos/ui/frmDecoderEigenschaften.h"
#include "locos/ui/frmLokEditor.h"
#include "locos/ui/frmLokverwaltung.h"
#include "stations/clsBFZug.h"
#include "stations/clsBahnhof.h"
#include "stations/colBFZuege.h"
#include "stations/colBahnhofsgleise.h"
#include "stations/ui/frmBahnhofsverwaltung.h"
#include "stations/ui/frmZugBein.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colZugTypen.h"
#include "trains/colZuege.h"
#include "trains/ui/frmZugFahrpult.h"
#include "trains/ui/frmZugTypEdit.h"
#include "trains/ui/frmZugarten.h"
#include "trains/ui/frmZugeditor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QFocusEvent>
#include <QHash>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// One cell of the layout: where, which symbol.
struct WegZelle
{
    int x;
    int y;
    int symbol;
};

// The station diagram as the sample project has it: the entry boxes E2
// (row 0) and E1 (row 1) behind the links Y2/Y1, the turnouts W0 (7,1) and
// W1 (10,1), the station tracks H2/H1 and the links V2/V1 out to the line;
// the station below. Beyond the sample: a siding with a box that ends at a
// buffer stop (row 5).
const WegZelle Bahnhofszellen[] = {
    {0, 0, 37}, {1, 0, 24},  {2, 0, 124},  {5, 0, 130},  {6, 0, 24},   {7, 0, 31},   {10, 0, 29},
    {11, 0, 24}, {12, 0, 124}, {15, 0, 130}, {16, 0, 24}, {17, 0, 24}, {18, 0, 36},
    {0, 1, 37}, {1, 1, 24},  {2, 1, 124},  {5, 1, 130},  {6, 1, 24},   {7, 1, 9},    {8, 1, 24},
    {9, 1, 24},  {10, 1, 4},   {11, 1, 24},  {12, 1, 124}, {15, 1, 130}, {16, 1, 24}, {17, 1, 24},
    {18, 1, 36}, {0, 3, 332},  {3, 5, 24},   {4, 5, 124},  {7, 5, 32},
};

// The line, drawn first below the station (rows 7 and 8) and cut out into
// its own diagram: B2 and B1 behind U2/U1, R1 on row 1, the links Z2/Z1
// back to the station.
constexpr int StreckeOben = 7;
const WegZelle Streckenzellen[] = {
    {0, 0, 37}, {1, 0, 24}, {2, 0, 24}, {3, 0, 124}, {6, 0, 130}, {7, 0, 24}, {8, 0, 24}, {9, 0, 36},
    {0, 1, 37}, {1, 1, 24}, {2, 1, 24}, {3, 1, 124}, {6, 1, 130}, {7, 1, 24}, {8, 1, 24}, {9, 1, 124},
    {12, 1, 130}, {13, 1, 24}, {14, 1, 36},
};

// Addresses of signals and turnouts, as "diagram x y address".
struct Stellglied
{
    bool strecke;
    int x;
    int y;
    int adresse;
};
const Stellglied Stellglieder[] = {
    {false, 5, 0, 11}, {false, 5, 1, 13}, {false, 15, 1, 15}, {false, 15, 0, 17}, {true, 6, 1, 19},
    {true, 6, 0, 21},  {true, 12, 1, 23}, {false, 7, 1, 10},  {false, 10, 1, 12},
};

// Contacts on tracks and signals: the module, the number, and the function
// for a train coming from the left (111 in a box's signal cell stops it at
// the signal at stop; 112 at the box's entry slows it down while that
// signal shows stop; the others only report it and keep "[keine
// Regelung]").
struct Kontaktzelle
{
    bool strecke;
    int x;
    int y;
    int modul;
    int nummer;
    int funktion;
};
const Kontaktzelle Kontaktzellen[] = {
    {false, 6, 1, 1, 1, 0},     {false, 11, 1, 1, 2, 112}, {false, 11, 0, 1, 3, 112}, {false, 16, 1, 1, 5, 0},
    {false, 17, 1, 1, 6, 0},    {false, 16, 0, 1, 7, 0},   {false, 17, 0, 1, 8, 0},   {false, 6, 0, 1, 9, 0},
    {false, 1, 1, 1, 16, 112},  {false, 1, 0, 1, 4, 112},  {true, 1, 1, 1, 10, 0},    {true, 2, 1, 1, 11, 112},
    {true, 1, 0, 1, 12, 0},     {true, 2, 0, 1, 13, 112},  {true, 7, 1, 1, 14, 0},    {true, 8, 1, 1, 15, 112},
    {false, 5, 0, 2, 1, 111},   {false, 5, 1, 2, 2, 111},  {false, 15, 0, 2, 3, 111}, {false, 15, 1, 2, 4, 111},
    {true, 6, 0, 2, 5, 111},    {true, 6, 1, 2, 6, 111},   {true, 12, 1, 2, 7, 111},
};

// Level links: the link at (x, y) of one diagram leads to the link at
// (zx, zy) of the other.
struct Verknuepfung
{
    bool strecke;
    int x;
    int y;
    int zx;
    int zy;
};
const Verknuepfung Verknuepfungen[] = {
    {false, 0, 1, 14, 1}, {false, 0, 0, 9, 0}, {false, 18, 1, 0, 1}, {false, 18, 0, 0, 0},
    {true, 0, 1, 18, 1},  {true, 0, 0, 18, 0}, {true, 14, 1, 0, 1},  {true, 9, 0, 0, 0},
};

// The files of the project in the order the first save asks for them.
const char* const Wegdateien[] = {"bahnhof.rgx", "strecke.rgx", "anlage.rpx", "decoder.rcx",
                               "loks.rlx",    "zuege.rzx",   "fahrwege.rfx", "entscheide.rex"};

QPoint WegMitte(int x, int y)
{
    return QPoint(x * 21 + 10, y * 21 + 10);
}

// A press, a move with the button held, a release: a drag on a surface.
void WegZiehen(QWidget* w, const QPoint& von, const QPoint& bis)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, von);
    QMouseEvent e(QEvent::MouseMove, QPointF(bis), w->mapToGlobal(QPointF(bis)), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, bis);
}

}

class tst_Anwenderweg : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_ordner;
    std::unique_ptr<clsSkriptDialoge> m_dialoge;
    int m_beendet = 0;
    std::unique_ptr<mdiKelm> m_w;
    QPointer<clsGleisbild> m_bahnhof;
    QPointer<clsGleisbild> m_strecke;
    // The files as the first save wrote them.
    QMap<QString, QByteArray> m_geschrieben;
    QStringList m_modellVorher;

public:
    // The folder of the project the road leaves behind.
    QString Projektordner() const { return m_ordner ? m_ordner->path() : QString(); }

private:
    static clsKelmEdit* App() { return modVantrel::Anwendung(); }
    mdiKelm& W() const { return *m_w; }
    QString Pfad(const char* name) const { return m_ordner->filePath(QString::fromUtf8(name)); }
    static void Aufraeumen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    template <class T>
    T* Finden() const
    {
        Aufraeumen();
        for (T* f : m_w->findChildren<T*>())
            if (f->isVisible())
                return f;
        return nullptr;
    }

    // A menu entry as the user reaches it: the menu opens (and refreshes
    // its entries), the entry is chosen.
    void Menue(int kopf, const char* menue, int index)
    {
        if (QMenu* m = W().Menuekopf(kopf))
            Q_EMIT m->aboutToShow();
        QAction* a = W().Menueeintrag(QString::fromLatin1(menue), index);
        QVERIFY2(a, menue);
        QVERIFY2(a->isEnabled(), qPrintable(a->text()));
        a->trigger();
        QCoreApplication::processEvents();
    }
    void Modus(int modus)
    {
        Menue(40, "mnuModus", modus);
        QCOMPARE(App()->Modus(), qint16(modus));
    }

    static frmGleisbild* Fenster(clsGleisbild* gb) { return gb ? dynamic_cast<frmGleisbild*>(gb->FormVorhanden()) : nullptr; }
    static QWidget* Leinwand(clsGleisbild* gb) { return Fenster(gb)->Leinwand(); }
    static clsElemente* Zelle(clsGleisbild* gb, int x, int y) { return gb->Elemente()->Item(colElemente::Schluessel(x, y)); }
    clsGleisbild* Gb(bool strecke) const { return strecke ? m_strecke.data() : m_bahnhof.data(); }
    void Klick(clsGleisbild* gb, int x, int y, Qt::MouseButton knopf = Qt::LeftButton)
    {
        QTest::mouseClick(Leinwand(gb), knopf, Qt::NoModifier, WegMitte(x, y));
        QCoreApplication::processEvents();
    }
    void Aktivieren(clsGleisbild* gb)
    {
        for (QMdiSubWindow* s : W().Arbeitsbereich()->subWindowList())
            if (s->widget() == Fenster(gb) || s == Fenster(gb))
                W().Arbeitsbereich()->setActiveSubWindow(s);
        QCoreApplication::processEvents();
    }

    // The tool of a symbol chosen with the mouse on the toolbox.
    void Werkzeug(int symbol)
    {
        frmToolbox* box = W().Toolbox();
        const int bild = symbol / 100, i = symbol % 100;
        box->scrSchieber->setValue(bild);
        const int s = box->Blaetter()->Werkzeugzelle();
        QTest::mousePress(box->picTools[std::size_t(bild)], Qt::LeftButton, {},
                          QPoint((i % 4) * s + s / 2, (i / 4) * s + s - 2));
        QCOMPARE(App()->Symbol()->SymbolNummer(), qint16(symbol));
    }
    void Zeichnen(clsGleisbild* gb, const WegZelle& z, int dy = 0)
    {
        Werkzeug(z.symbol);
        Klick(gb, z.x, z.y + dy);
        clsElemente* e = Zelle(gb, z.x, z.y + dy);
        QVERIFY2(e && e->Typ() == z.symbol, qPrintable(QStringLiteral("%1,%2").arg(z.x).arg(z.y + dy)));
    }

    // The property grid and its editors.
    clsEigenGitter* Gitter() const { return Finden<frmProperty>()->prbEigen; }
    QTreeWidgetItem* Zeile(const char* key) const { return Gitter()->Zeile(QString::fromUtf8(key)); }
    // Every row of the grid as "caption: value".
    QString Zeilen() const
    {
        QStringList zeilen;
        for (int i = 0; i < Gitter()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* kopf = Gitter()->topLevelItem(i);
            for (int k = 0; k < kopf->childCount(); ++k)
                zeilen << kopf->child(k)->text(0) + QStringLiteral(": ") + kopf->child(k)->text(1);
        }
        return zeilen.join(QLatin1Char('|'));
    }
    QWidget* Bearbeiten(const char* key) const
    {
        Aufraeumen();
        QTreeWidgetItem* z = Zeile(key);
        if (!z) {
            qWarning("keine Zeile %s in %s", key, qPrintable(Zeilen()));
            return nullptr;
        }
        Gitter()->setCurrentItem(z, 1);
        Gitter()->editItem(z, 1);
        for (QWidget* editor : Gitter()->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (editor->objectName() == QStringLiteral("txtWert") || editor->objectName() == QStringLiteral("cboWert"))
                return editor;
        }
        return nullptr;
    }
    void Eintippen(const char* key, const QString& text)
    {
        auto* feld = qobject_cast<QLineEdit*>(Bearbeiten(key));
        QVERIFY2(feld, key);
        feld->selectAll();
        QTest::keyClicks(feld, text);
        QTest::keyClick(feld, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    void Auswaehlen(const char* key, int wert)
    {
        auto* liste = qobject_cast<QComboBox*>(Bearbeiten(key));
        QVERIFY2(liste, key);
        const int i = liste->findData(wert);
        QVERIFY2(i >= 0, qPrintable(QStringLiteral("%1 %2").arg(QString::fromUtf8(key)).arg(wert)));
        liste->setCurrentIndex(i);
        QTest::keyClick(liste, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    void Ankreuzen(const char* key)
    {
        QTreeWidgetItem* z = Zeile(key);
        QVERIFY2(z, qPrintable(QString::fromUtf8(key) + QStringLiteral(" in ") + Zeilen()));
        z->setCheckState(1, Qt::Checked);
        QCoreApplication::processEvents();
    }

    // Runs tat in the modal dialog of type T that the next step opens.
    template <class T>
    void Waehrend(std::function<void(T*)> tat)
    {
        QTimer::singleShot(0, this, [tat] {
            QPointer<T> dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!dialog) {
                qWarning("Der erwartete Dialog ist nicht offen.");
                if (QWidget* w = QApplication::activeModalWidget())
                    w->close();
                return;
            }
            tat(dialog);
            if (dialog && dialog->isVisible())
                dialog->reject();
        });
    }

    // The screenshot of the main window as a test artefact.
    void Bildschirmfoto(const char* name)
    {
        QString ordner = qEnvironmentVariable("RALVENTO_ARTEFAKTE");
        if (ordner.isEmpty())
            ordner = QStringLiteral(RALVENTO_BINORDNER "/../artefakte");
        QVERIFY(QDir().mkpath(ordner));
        const QString datei = QDir(ordner).filePath(QString::fromUtf8(name));
        QVERIFY2(W().grab().save(datei, "PNG"), qPrintable(datei));
    }

    // The diagrams of the project, without the hidden one of the clipboard.
    QList<clsGleisbild*> Diagramme() const
    {
        QList<clsGleisbild*> liste;
        for (clsGleisbild* gb : *App()->Gleisbilder())
            if (gb->Key() != QStringLiteral("System"))
                liste << gb;
        return liste;
    }

    // Every diagram and the rest of the model as lines.
    QStringList Modell() const
    {
        QStringList zeilen;
        // (The largest cell in use grows only when a diagram is read or
        // shown, not while drawing: it is left out.)
        for (clsGleisbild* gb : Diagramme()) {
            QStringList gleisbild = GleisbildBeschreibung(gb);
            gleisbild[0] = gleisbild.at(0).section(QStringLiteral(" max "), 0, 0);
            zeilen << gleisbild;
        }
        for (const clsLok* lok : *App()->Lokomotiven()->Loks())
            zeilen << QStringLiteral("Lok %1 %2 %3 %4 %5")
                          .arg(lok->Key())
                          .arg(lok->Adresse())
                          .arg(lok->MaxSpeed())
                          .arg(lok->Beschleuigung())
                          .arg(lok->Zug() ? lok->Zug()->Key() : QString());
        for (const clsZug* zug : *App()->Zugverwaltung()->Zuege())
            zeilen << QStringLiteral("Zug %1 %2 %3").arg(zug->Key(), zug->Zugnummer()).arg(zug->Wendezug());
        for (clsMakro* m : *App()->Makros()->Makros())
            zeilen << QStringLiteral("Makro %1 %2 %3").arg(m->Key(), m->Namen()).arg(m->MSchritte()->Count());
        for (clsEBaum* b : *App()->Entscheiden()->EBaeume())
            zeilen << QStringLiteral("Baum %1 %2 %3").arg(b->Key(), b->Namen()).arg(b->EOptionen()->Count());
        return zeilen;
    }

private Q_SLOTS:
    void initTestCase()
    {
        modVantrel::RasterX = modVantrel::RasterY = 21;
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 17), QTime(10, 5, 0)));
        m_ordner = std::make_unique<QTemporaryDir>();
        QVERIFY(m_ordner->isValid());
        m_dialoge = std::make_unique<clsSkriptDialoge>();
        // The program's own root and main window, started as the program
        // starts them, so that the road ends in operation on the real
        // drivers and the exit of the program.
        modVantrel::setBeenden([this] { ++m_beendet; });
        modVantrel::AnwendungUebernehmen(std::make_unique<clsKelmEdit>());
        m_w = std::make_unique<mdiKelm>();
        modVantrel::Hochfahren(QString());
        App()->Settings()->setAutosize(false);
        m_w->resize(1280, 900);
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    }
    void cleanupTestCase()
    {
        // A road that stopped half-way leaves the program running.
        modVantrel::AnwendungUebernehmen(nullptr);
        m_w.reset();
        modVantrel::setBeenden(nullptr);
        m_dialoge.reset();
        clsUhr::Freigeben();
    }

    // 1. No project at the start; "Neues Projekt" makes one with a diagram
    // and shows its window; the property editor names it.
    void leererStart()
    {
        // The program starts with its hidden diagram "System" and one new,
        // empty diagram, and no project file.
        const auto leer = [] {
            for (clsGleisbild* gb : *App()->Gleisbilder())
                if (gb->Elemente()->Count() > 0)
                    return false;
            return App()->Gleisbilder()->Count() == 2 && App()->Gleisbilder()->Item(QStringLiteral("System"));
        };
        QVERIFY(leer());
        QVERIFY(App()->Pfad().isEmpty());
        QCOMPARE(App()->Lokomotiven()->Loks()->Count(), 0);
        QCOMPARE(App()->Zugverwaltung()->Zuege()->Count(), 0);

        Menue(10, "mnuDatei", 10);
        QVERIFY(leer());
        m_bahnhof = App()->Gleisbilder()->Item(2);
        QVERIFY(Fenster(m_bahnhof) && Fenster(m_bahnhof)->isVisible());
        QVERIFY(m_bahnhof->Caption().startsWith(QStringLiteral("Gleisbild")));
        Fenster(m_bahnhof)->resize(700, 420);

        Modus(2);
        QVERIFY2(Zeilen().startsWith(QStringLiteral("Typ: Gleisbild")), qPrintable(Zeilen()));
        Eintippen("FormCaption", QStringLiteral("Bahnhof"));
        QCOMPARE(m_bahnhof->Caption(), QStringLiteral("Bahnhof"));
        QCOMPARE(Fenster(m_bahnhof)->windowTitle(), QStringLiteral("Bahnhof"));
        QVERIFY(W().Knoten(m_bahnhof->Key()));
        QCOMPARE(W().Knoten(m_bahnhof->Key())->text(0), QStringLiteral("Bahnhof"));
        QCOMPARE(m_dialoge->Unbeantwortet, 0);
    }

    // 2. The layout drawn with the toolbox; two steps undone and redone;
    // the line cut out and pasted into a second diagram.
    void zeichnen()
    {
        Modus(1);
        QVERIFY(W().Toolbox()->isVisible());
        W().Toolbox()->Schaltflaeche(1)->trigger();
        QCOMPARE(App()->PaintMode(), 0);
        for (const WegZelle& z : Bahnhofszellen)
            Zeichnen(m_bahnhof, z);
        for (const WegZelle& z : Streckenzellen)
            Zeichnen(m_bahnhof, z, StreckeOben);
        // Boxes and the station fill their companion cells.
        for (const auto& [x, y, typ] : {WegZelle{3, 0, 125}, WegZelle{4, 0, 126}, WegZelle{1, 3, 333},
                                       WegZelle{2, 3, 334}, WegZelle{11, 8, 126}})
            QCOMPARE(Zelle(m_bahnhof, x, y)->Typ(), qint16(typ));

        // The last two steps (the link Z1 and the track before it) undone
        // from the menu, then redone.
        const QStringList gezeichnet = GleisbildBeschreibungAlsMenge(m_bahnhof);
        Menue(20, "mnuEdit", 10);
        QVERIFY(!Zelle(m_bahnhof, 14, StreckeOben + 1));
        QCOMPARE(Zelle(m_bahnhof, 13, StreckeOben + 1)->Typ(), qint16(24));
        Menue(20, "mnuEdit", 10);
        QVERIFY(!Zelle(m_bahnhof, 13, StreckeOben + 1));
        QCOMPARE(Zelle(m_bahnhof, 12, StreckeOben + 1)->Typ(), qint16(130));
        Menue(20, "mnuEdit", 12);
        QCOMPARE(Zelle(m_bahnhof, 13, StreckeOben + 1)->Typ(), qint16(24));
        Menue(20, "mnuEdit", 12);
        QCOMPARE(GleisbildBeschreibungAlsMenge(m_bahnhof), gezeichnet);

        // "Alles Markieren" with the mark tool marks every cell drawn; a
        // click takes the marking away.
        W().Toolbox()->Schaltflaeche(3)->trigger();
        QCOMPARE(App()->PaintMode(), 2);
        Menue(20, "mnuEdit", 38);
        QCOMPARE(App()->PastCopy()->Markierung(), QRect(QPoint(0, 0), QPoint(18, StreckeOben + 1)));
        Klick(m_bahnhof, 5, 5);
        QVERIFY(!App()->PastCopy()->MarkierungVorhanden());

        // The line marked with the mark tool and cut out.
        WegZiehen(Leinwand(m_bahnhof), WegMitte(0, StreckeOben), WegMitte(14, StreckeOben + 1));
        QVERIFY(App()->PastCopy()->MarkierungVorhanden());
        Menue(20, "mnuEdit", 30);
        for (const WegZelle& z : Streckenzellen)
            QVERIFY(!Zelle(m_bahnhof, z.x, z.y + StreckeOben));

        // A second diagram from the menu, named in the property editor.
        // (The cut went to the hidden diagram "System".)
        Menue(10, "mnuDatei", 40);
        QCOMPARE(Diagramme().size(), 2);
        m_strecke = Diagramme().at(1);
        QVERIFY(Fenster(m_strecke));
        Fenster(m_strecke)->resize(700, 300);
        Fenster(m_strecke)->move(0, 430);
        Aktivieren(m_strecke);
        Modus(2);
        Eintippen("FormCaption", QStringLiteral("Strecke"));
        QCOMPARE(m_strecke->Caption(), QStringLiteral("Strecke"));

        // Pasted at its top left corner.
        Modus(1);
        W().Toolbox()->Schaltflaeche(3)->trigger();
        WegZiehen(Leinwand(m_strecke), WegMitte(0, 0), WegMitte(1, 1));
        QVERIFY(App()->PastCopy()->MarkierungVorhanden());
        Menue(20, "mnuEdit", 34);
        for (const WegZelle& z : Streckenzellen) {
            clsElemente* e = Zelle(m_strecke, z.x, z.y);
            QVERIFY2(e && e->Typ() == z.symbol, qPrintable(QStringLiteral("%1,%2").arg(z.x).arg(z.y)));
        }
        QCOMPARE(Zelle(m_strecke, 11, 1)->Typ(), qint16(126));
        QCOMPARE(m_bahnhof->Elemente()->Count(), 44);
        QCOMPARE(m_strecke->Elemente()->Count(), 25);
        W().Toolbox()->Schaltflaeche(1)->trigger();
        Bildschirmfoto("anwenderweg_zeichnen.png");
        QCOMPARE(m_dialoge->Unbeantwortet, 0);
    }

    // 3. Addresses, signal types, turnout positions, contacts and the
    // level links in the property editor.
    void eigenschaften()
    {
        Modus(2);
        for (const Stellglied& s : Stellglieder) {
            clsGleisbild* gb = Gb(s.strecke);
            Aktivieren(gb);
            Klick(gb, s.x, s.y);
            Eintippen("Adresse", QString::number(s.adresse));
            clsElemente* e = Zelle(gb, s.x, s.y);
            if (e->Signalinfo()) {
                Auswaehlen("Signaltyp", 0);
                QCOMPARE(e->Signalinfo()->Adresse1(), qint16(s.adresse));
                QCOMPARE(e->Signalinfo()->Signaltyp(), qint16(0));
            } else {
                Auswaehlen("Stellung", 0);
                QCOMPARE(e->Weicheninfo1()->Adresse(), qint16(s.adresse));
                QVERIFY(!e->Weicheninfo1()->Stellung());
            }
        }
        for (const Kontaktzelle& k : Kontaktzellen) {
            clsGleisbild* gb = Gb(k.strecke);
            Aktivieren(gb);
            Klick(gb, k.x, k.y);
            // A signal has its contact fields already; a track gets them.
            if (!Zelle(gb, k.x, k.y)->Signalinfo())
                Ankreuzen("MitRückmelder");
            Eintippen("KontaktModul", QString::number(k.modul));
            Eintippen("KontaktNummer", QString::number(k.nummer));
            if (k.funktion)
                Auswaehlen("KontaktFunctionLO", k.funktion);
            clsKontakt* kontakt = Zelle(gb, k.x, k.y)->Kontakt();
            QVERIFY(kontakt);
            QCOMPARE(kontakt->Modul(), qint16(k.modul));
            QCOMPARE(kontakt->KontaktNr(), qint16(k.nummer));
            QCOMPARE(kontakt->FunktionLO(), k.funktion);
        }
        // A link chosen, then its partner clicked with the right button in
        // the other diagram.
        for (const Verknuepfung& v : Verknuepfungen) {
            clsGleisbild* gb = Gb(v.strecke);
            clsGleisbild* ziel = Gb(!v.strecke);
            Aktivieren(gb);
            Klick(gb, v.x, v.y);
            Klick(ziel, v.zx, v.zy, Qt::RightButton);
            clsVerkuepfen* link = Zelle(gb, v.x, v.y)->Verkuepfen();
            QCOMPARE(link->GegenID(), ziel->IDNummer());
            QCOMPARE(QPoint(link->x(), link->y()), QPoint(v.zx, v.zy));
        }
        // The entry boxes send a train on to the first free station track.
        Aktivieren(m_bahnhof);
        for (int y : {0, 1}) {
            Klick(m_bahnhof, 3, y);
            Auswaehlen("ZBAusfahrtRU", 202);
            QCOMPARE(Zelle(m_bahnhof, 2, y)->ZugBox()->AusfahrtRU(), qint16(202));
        }
        QCOMPARE(m_dialoge->Unbeantwortet, 0);
        QVERIFY(m_dialoge->Meldungen().isEmpty());
    }

    // 4. Two decoder types, three locomotives, two train types and two
    // trains, each made in its window.
    void loksUndZuege()
    {
        // The property window's close box ends mode 2.
        QVERIFY(Finden<frmProperty>()->close());
        QCOMPARE(App()->Modus(), qint16(0));
        Menue(80, "mnuAnsicht", 26);
        frmDecoder* decoder = Finden<frmDecoder>();
        QVERIFY(decoder);
        for (const auto& [name, kurz] : {std::pair{"Lokdecoder Nord", "LN"}, std::pair{"Lokdecoder Süd", "LS"}}) {
            decoder->cmdNew->click();
            frmDecoderEigenschaften* d = Finden<frmDecoderEigenschaften>();
            QVERIFY(d);
            d->txtBeschreibung->setText(QString::fromUtf8(name));
            d->txtKuerzel->setText(QString::fromUtf8(kurz));
            d->chkFunktion->setChecked(true);
            d->cmdOK->click();
            QVERIFY(!Finden<frmDecoderEigenschaften>());
        }
        QVERIFY(App()->Lokomotiven()->DecoderVerwaltung()->EigeneTypen());
        decoder->cmdClose->click();

        // Locomotives 3 and 4 as the sample has them, 5 with a decoder
        // type of its own.
        Menue(80, "mnuAnsicht", 24);
        frmLokverwaltung* loks = Finden<frmLokverwaltung>();
        QVERIFY(loks);
        for (int adresse : {3, 4, 5}) {
            Waehrend<frmLokEditor>([adresse](frmLokEditor* e) {
                e->txtAdresse->setText(QString::number(adresse));
                e->txtFSmin->setText(QStringLiteral("0"));
                e->txtFSmax->setText(QStringLiteral("6"));
                e->txtFSverz->setText(QStringLiteral("1"));
                if (adresse == 5) {
                    e->txtLoknummer->setText(QStringLiteral("BR 5"));
                    e->cmbDecodertyp->setCurrentIndex(e->cmbDecodertyp->findText(QStringLiteral("Lokdecoder Süd")));
                }
                e->cmdOK->click();
            });
            loks->cmdEintragen->click();
            clsUhr::Vorstellen(1000);
        }
        QCOMPARE(App()->Lokomotiven()->Loks()->Count(), 3);
        for (int i = 1; i <= 3; ++i) {
            const clsLok* lok = App()->Lokomotiven()->Loks()->Item(i);
            QCOMPARE(lok->Adresse(), qint16(i + 2));
            QCOMPARE(lok->MinSpeed(), qint16(0));
            QCOMPARE(lok->MaxSpeed(), qint16(6));
            QCOMPARE(lok->Beschleuigung(), qint16(1));
        }
        QVERIFY(App()->Lokomotiven()->Loks()->Item(3)->Dekodertyp() > 10000);

        // The train types IC (long distance) and RB (local).
        Menue(80, "mnuAnsicht", 14);
        frmZugarten* arten = Finden<frmZugarten>();
        QVERIFY(arten);
        for (const auto& [kuerzel, gattung] : {std::pair{"IC", "T1"}, std::pair{"RB", "T3"}}) {
            Waehrend<frmZugTypEdit>([kuerzel, gattung](frmZugTypEdit* d) {
                d->txtZuggatt->setText(QString::fromUtf8(kuerzel));
                d->icbZugtyp->setCurrentIndex(d->icbZugtyp->findData(QString::fromUtf8(gattung)));
                d->cmdOK->click();
            });
            arten->cmdNew->click();
        }
        colZugTypen* typen = App()->Zugverwaltung()->ZugTypen();
        QCOMPARE(typen->Schluessel(), (QStringList{"ZIC", "ZRB"}));
        arten->cmdClose->click();

        // The trains from the train throttle: IC 2019 with locomotive 3, a
        // push-pull train; RB 4711 with locomotive 4.
        Menue(80, "mnuAnsicht", 16);
        frmZugFahrpult* pult = Finden<frmZugFahrpult>();
        QVERIFY(pult);
        for (const auto& [typ, nummer, lok] : {std::tuple{"ZIC", 2019, 1}, std::tuple{"ZRB", 4711, 2}}) {
            pult->cmdNeuerZug->click();
            frmZugeditor* e = Finden<frmZugeditor>();
            QVERIFY(e);
            e->icbZugtyp->setCurrentIndex(e->icbZugtyp->findData(QString::fromUtf8(typ)));
            e->txtZugnummer->setText(QString::number(nummer));
            e->chkWendezug->setChecked(nummer == 2019);
            const QString lokKey = App()->Lokomotiven()->Loks()->Item(lok)->Key();
            for (int i = 0; i < e->lvwLoks->topLevelItemCount(); ++i)
                if (e->lvwLoks->topLevelItem(i)->data(0, Qt::UserRole).toString() == lokKey)
                    e->lvwLoks->setCurrentItem(e->lvwLoks->topLevelItem(i));
            e->cmdAdd->click();
            QCOMPARE(e->lvwZugloks->topLevelItemCount(), 1);
            e->cmdOK->click();
            QVERIFY(!Finden<frmZugeditor>());
            clsUhr::Vorstellen(1000);
        }
        colZuege* zuege = App()->Zugverwaltung()->Zuege();
        QCOMPARE(zuege->Count(), 2);
        QCOMPARE(zuege->Item(1)->Zugnummer(), QStringLiteral("IC 2019"));
        QVERIFY(zuege->Item(1)->Wendezug());
        QCOMPARE(zuege->Item(2)->Zugnummer(), QStringLiteral("RB 4711"));
        QVERIFY(!zuege->Item(2)->Wendezug());
        QCOMPARE(App()->Lokomotiven()->Loks()->Item(1)->Zug(), zuege->Item(1));
        QCOMPARE(App()->Lokomotiven()->Loks()->Item(2)->Zug(), zuege->Item(2));
        QVERIFY(!App()->Lokomotiven()->Loks()->Item(3)->Zug());
        pult->close();
        QCOMPARE(m_dialoge->Unbeantwortet, 0);
        QVERIFY(m_dialoge->Meldungen().isEmpty());
    }

    // 5. Exit rules and an occupancy rule in mode 4, the station's tracks
    // and rules in mode 8, a route macro in mode 3, a decision tree in
    // mode 6.
    void regeln()
    {
        // B1 on the line sends IC and RB trains on to R1; R1 is closed to
        // train number 815.
        Modus(4);
        frmFahrwege* f = Finden<frmFahrwege>();
        QVERIFY(f);
        Aktivieren(m_strecke);
        Klick(m_strecke, 4, 1);
        QCOMPARE(App()->Fahrwege()->Zugbox(), Zelle(m_strecke, 3, 1));
        for (int i = 0; i < f->tabRichtung->count(); ++i)
            if (f->tabRichtung->tabData(i).toString() == QStringLiteral("RU"))
                f->tabRichtung->setCurrentIndex(i);
        for (const char* typ : {"ZIC", "ZRB"}) {
            f->cmdNew->click();
            frmAusfahrtRegeln* d = Finden<frmAusfahrtRegeln>();
            QVERIFY(d);
            d->cmbWenn->setCurrentIndex(1);
            QVERIFY(d->icbBedingung->Waehlen(QString::fromUtf8(typ)));
            Klick(m_strecke, 9, 1);
            d->cmdOK->click();
            QVERIFY(!Finden<frmAusfahrtRegeln>());
        }
        clsZugbox* b1 = Zelle(m_strecke, 3, 1)->ZugBox();
        QCOMPARE(b1->AusFahrwege()->Count(), 2);
        for (const clsAusFahrweg* regel : *b1->AusFahrwege())
            QCOMPARE(regel->Richtung(), qint16(2));

        Klick(m_strecke, 9, 1);
        for (int i = 0; i < f->tabRichtung->count(); ++i)
            if (f->tabRichtung->tabData(i).toString() == QStringLiteral("Belegung"))
                f->tabRichtung->setCurrentIndex(i);
        f->optBelegung[1]->click();
        f->cmdNew->click();
        frmBelegungsregeln* b = Finden<frmBelegungsregeln>();
        QVERIFY(b);
        b->cmbWenn->setCurrentIndex(2);
        b->txtBedingung->setText(QStringLiteral("815"));
        b->cmdOK->click();
        clsZugbox* r1 = Zelle(m_strecke, 9, 1)->ZugBox();
        QCOMPARE(r1->ResSperr(), qint16(1));
        QCOMPARE(r1->Sperrliste()->Schluessel(), QStringList{"815"});

        // The station: its name, the entry tracks E1 and E2 and the station
        // tracks H1 and H2 dragged from the diagram into its track list,
        // dwell times for both train types.
        Modus(8);
        Aktivieren(m_bahnhof);
        Klick(m_bahnhof, 0, 3);
        frmBahnhofsverwaltung* bf = Finden<frmBahnhofsverwaltung>();
        QVERIFY(bf);
        const auto reiter = [](QTabBar* tab, const char* key) {
            for (int i = 0; i < tab->count(); ++i)
                if (tab->tabData(i).toString() == QString::fromUtf8(key))
                    tab->setCurrentIndex(i);
        };
        reiter(bf->tbsBereich, "Definieren");
        bf->txtBFName->setText(QStringLiteral("Mittelstadt"));
        QFocusEvent weg(QEvent::FocusOut);
        QCoreApplication::sendEvent(bf->txtBFName, &weg);
        for (const auto& [bereich, x, y] : {std::tuple{"Einfahrgleise", 2, 1}, std::tuple{"Einfahrgleise", 2, 0},
                                          std::tuple{"Bahnhofsgleise", 12, 1}, std::tuple{"Bahnhofsgleise", 12, 0}}) {
            reiter(bf->tbsGleisbereich, bereich);
            QWidget* flaeche = Leinwand(m_bahnhof);
            QTest::mousePress(flaeche, Qt::LeftButton, Qt::NoModifier, WegMitte(x, y));
            const QPoint weiter = WegMitte(x, y) + QPoint(12, 0);
            QMouseEvent bewegt(QEvent::MouseMove, QPointF(weiter), flaeche->mapToGlobal(QPointF(weiter)),
                               Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(flaeche, &bewegt);
            QDrag* ziehen = flaeche->findChild<QDrag*>();
            QVERIFY(ziehen && ziehen->mimeData());
            QWidget* liste = bf->lvwGleise->viewport();
            QDragEnterEvent hinein(QPoint(5, 5), Qt::LinkAction, ziehen->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(liste, &hinein);
            QVERIFY(hinein.isAccepted());
            QDropEvent ab(QPointF(5, 5), Qt::LinkAction, ziehen->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(liste, &ab);
            QTest::mouseRelease(flaeche, Qt::LeftButton, Qt::NoModifier, weiter);
        }
        clsBahnhof* bahnhof = Zelle(m_bahnhof, 0, 3)->Bahnhof();
        QCOMPARE(bahnhof->EinfahrGleise()->Count(), 2);
        QCOMPARE(bahnhof->Bahnhofsgleise()->Count(), 2);
        reiter(bf->tbsBereich, "Fahrplan");
        // IC trains dwell 20 seconds ("Aufenthalt"), RB trains reverse
        // after 10 ("Fahrtrichtungswechsel", the shortest the window takes).
        for (const auto& [typ, tun, zeit] : {std::tuple{"ZIC", 1, "20"}, std::tuple{"ZRB", 2, "10"}}) {
            bf->cmdNewZug->click();
            frmZugBein* r = Finden<frmZugBein>();
            QVERIFY(r);
            r->cmbWenn->setCurrentIndex(0);
            QVERIFY(r->icbBedingung->Waehlen(QString::fromUtf8(typ)));
            r->cmbTun->setCurrentIndex(tun);
            r->txtAufenthalt->setText(QString::fromUtf8(zeit));
            r->cmdOK->click();
            QVERIFY(!Finden<frmZugBein>());
        }
        QCOMPARE(bahnhof->BFZuege()->Count(), 2);
        QCOMPARE(bahnhof->BFZuege()->Item(1)->ZugFunktion(), qint16(1));
        QCOMPARE(bahnhof->BFZuege()->Item(1)->Auftenthaltszeit(), qint16(20));
        QCOMPARE(bahnhof->BFZuege()->Item(2)->ZugFunktion(), qint16(2));
        QCOMPARE(bahnhof->BFZuege()->Item(2)->Auftenthaltszeit(), qint16(10));
        QCOMPARE(bahnhof->Bezeichnung(), QStringLiteral("Mittelstadt"));

        // A route macro over both turnouts as they lie. The mode menu keeps
        // the entries of modes 3 and 6 hidden, and nothing else enters
        // them: the root's mode is set as those entries would.
        App()->setModus(3);
        frmFahrstrassen* makros = Finden<frmFahrstrassen>();
        QVERIFY(makros);
        makros->cmdNeu->click();
        frmFahrstrasse* makro = Finden<frmFahrstrasse>();
        QVERIFY(makro);
        makro->txtNamen->setText(QStringLiteral("Nach Gleis 2"));
        Klick(m_bahnhof, 7, 1);
        Klick(m_bahnhof, 10, 1);
        QCOMPARE(makro->lvwSchritte->topLevelItemCount(), 2);
        makro->cmdOK->click();
        QCOMPARE(App()->Makros()->Makros()->Count(), 1);
        clsMakro* gespeichert = App()->Makros()->Makros()->Item(1);
        QCOMPARE(gespeichert->Namen(), QStringLiteral("Nach Gleis 2"));
        QCOMPARE(gespeichert->MSchritte()->Count(), 2);

        // A decision tree of routes: IC trains take the macro, the others
        // no rule.
        QVERIFY(!W().Menueeintrag(QStringLiteral("mnuModus"), 6)->isVisible());
        App()->setModus(6);
        frmEntscheidVW* vw = Finden<frmEntscheidVW>();
        QVERIFY(vw);
        vw->tasBereich->setCurrentIndex(0);
        vw->cmdNeu->click();
        frmEntscheide* ed = Finden<frmEntscheide>();
        QVERIFY(ed);
        ed->cmdAdd->click();
        ed->cmbWenn->setCurrentIndex(1);
        QVERIFY(ed->icbBedingung->Waehlen(QStringLiteral("ZIC")));
        ed->cmbTyp->setCurrentIndex(ed->cmbTyp->findData(2));
        QVERIFY(ed->cmbTun->count() >= 1 && ed->cmbTun->isEnabled());
        ed->cmdEintragen->click();
        ed->cmdAdd->click();
        ed->cmbWenn->setCurrentIndex(3);
        ed->cmbTyp->setCurrentIndex(ed->cmbTyp->findData(1));
        ed->cmbTun->setCurrentIndex(0);
        ed->cmdEintragen->click();
        QCOMPARE(ed->lvwOptionen->topLevelItemCount(), 2);
        ed->txtNamen->setText(QStringLiteral("Einfahrt Mittelstadt"));
        ed->cmdOK->click();
        QCOMPARE(App()->Entscheiden()->EBaeume()->Count(), 1);
        colEOptionen* optionen = App()->Entscheiden()->EBaeume()->Item(1)->EOptionen();
        QCOMPARE(optionen->Count(), 2);
        QCOMPARE(optionen->Item(1)->Kriterium(), QStringLiteral("ZIC"));
        QCOMPARE(QStringLiteral("MA") + optionen->Item(1)->Befehl(), gespeichert->Key());
        Bildschirmfoto("anwenderweg_regeln.png");
        QVERIFY(vw->close());
        QCOMPARE(App()->Modus(), qint16(0));
        QCOMPARE(m_dialoge->Unbeantwortet, 0);
        QVERIFY(m_dialoge->Meldungen().isEmpty());
    }

    // 6. "Projekt speichern unter" asks for each file in turn; closed and
    // opened again from the menu, the model is the same, and saved again
    // every file is the same to the byte.
    void speichernUndLaden()
    {
        m_dialoge->Anfragen.clear();
        for (const char* datei : Wegdateien)
            m_dialoge->AntworteDatei(Pfad(datei));
        Menue(10, "mnuDatei", 16);
        QCOMPARE(m_dialoge->Offen(), 0);
        QStringList endungen;
        for (const clsSkriptDialoge::Anfrage& a : m_dialoge->Anfragen)
            endungen << a.datei.endung;
        QCOMPARE(endungen, (QStringList{"rgx", "rgx", "rpx", "rcx", "rlx", "rzx", "rfx", "rex"}));
        QVERIFY(App()->Gespeichert());
        for (const char* datei : Wegdateien) {
            m_geschrieben.insert(QString::fromUtf8(datei), Testdateien::Inhalt(Pfad(datei)));
            QVERIFY2(!m_geschrieben.value(QString::fromUtf8(datei)).isEmpty(), datei);
        }
        m_modellVorher = Modell();

        // "Projekt schließen" stays hidden in the file menu: "Neues Projekt"
        // closes the project and starts an empty one with a new diagram.
        QVERIFY(!W().Menueeintrag(QStringLiteral("mnuDatei"), 18)->isVisible());
        Menue(10, "mnuDatei", 10);
        QCOMPARE(Diagramme().size(), 1);
        QCOMPARE(Diagramme().at(0)->Elemente()->Count(), 0);
        QVERIFY(App()->Pfad().isEmpty());
        QCOMPARE(App()->Lokomotiven()->Loks()->Count(), 0);
        QCOMPARE(App()->Zugverwaltung()->Zuege()->Count(), 0);
        QCOMPARE(App()->Makros()->Makros()->Count(), 0);
        QCOMPARE(App()->Entscheiden()->EBaeume()->Count(), 0);

        m_dialoge->AntworteDatei(Pfad("anlage.rpx"));
        Menue(10, "mnuDatei", 12);
        QVERIFY2(App()->Ladefehler().isEmpty(), qPrintable(App()->Ladefehler().join(QLatin1Char('|'))));
        QCOMPARE(Modell(), m_modellVorher);
        clsGleisbild* bahnhof = nullptr;
        for (clsGleisbild* gb : Diagramme())
            if (gb->Caption() == QStringLiteral("Bahnhof"))
                bahnhof = gb;
        QVERIFY(bahnhof);
        clsBahnhof* bf = Zelle(bahnhof, 0, 3)->Bahnhof();
        QCOMPARE(bf->Bahnhofsgleise()->Count(), 2);
        QCOMPARE(bf->EinfahrGleise()->Count(), 2);
        QCOMPARE(bf->BFZuege()->Count(), 2);
        QCOMPARE(Zelle(bahnhof, 12, 1)->ZugBox()->Bahnhof(), bf);
        // The project tree lists both diagrams and the additional files.
        for (const QString& key : {bahnhof->Key(), QStringLiteral("Decoder"), QStringLiteral("Lokverwaltung"),
                                   QStringLiteral("Zugverwaltung"), QStringLiteral("fahrwege.rfx"),
                                   QStringLiteral("entscheide.rex")})
            QVERIFY2(W().Knoten(key), qPrintable(key));

        m_dialoge->Anfragen.clear();
        Menue(10, "mnuDatei", 14);
        QVERIFY(m_dialoge->Anfragen.isEmpty());
        QVERIFY(App()->Gespeichert());
        for (const char* datei : Wegdateien)
            QCOMPARE(Testdateien::Inhalt(Pfad(datei)), m_geschrieben.value(QString::fromUtf8(datei)));
        QCOMPARE(m_dialoge->Unbeantwortet, 0);
        QVERIFY(m_dialoge->Meldungen().isEmpty());
    }

    // The diagrams hold the sample project's layout cell by cell: every
    // cell of the sample with its symbol, addresses, signal type, turnout
    // position, contact, level link and exit functions (the sample's
    // contacts with 201, a function no contact acts on, keep 0 here).
    void wieDasBeispiel()
    {
        QHash<qint32, QString> namen; // the sample's diagram numbers
        QHash<QString, clsGleisbild*> eigene;
        for (clsGleisbild* gb : Diagramme())
            eigene.insert(gb->Caption(), gb);
        std::vector<std::unique_ptr<clsGleisbild>> beispiele;
        for (const char* datei : {"bahnhof.rgx", "strecke.rgx"}) {
            auto gb = std::make_unique<clsGleisbild>();
            QVERIFY(gb->Laden(QStringLiteral(RALVENTO_QUELLORDNER "/beispiele/simulatoranlage/") + QString::fromUtf8(datei)));
            namen.insert(gb->IDNummer(), gb->Caption());
            beispiele.push_back(std::move(gb));
        }
        const auto beschreibung = [&](clsElemente* e, bool beispiel) {
            QStringList z{QString::number(e->Typ())};
            if (clsSignalinfo* s = e->Signalinfo())
                z << QStringLiteral("Signal %1 %2").arg(s->Adresse1()).arg(s->Signaltyp());
            if (clsWeicheninfo* w = e->Weicheninfo1())
                z << QStringLiteral("Weiche %1 %2").arg(w->Adresse()).arg(w->Stellung());
            if (clsKontakt* k = e->Kontakt()) {
                const qint32 lo = beispiel && k->FunktionLO() == 201 ? 0 : k->FunktionLO();
                z << QStringLiteral("Kontakt %1/%2 %3 %4").arg(k->Modul()).arg(k->KontaktNr()).arg(lo).arg(k->FunktionRU());
            }
            if (clsVerkuepfen* v = e->Verkuepfen()) {
                const QString ziel = beispiel ? namen.value(v->GegenID()) : [&] {
                    for (clsGleisbild* gb : Diagramme())
                        if (gb->IDNummer() == v->GegenID())
                            return gb->Caption();
                    return QString();
                }();
                z << QStringLiteral("nach %1 %2,%3").arg(ziel).arg(v->x()).arg(v->y());
            }
            if (clsZugbox* b = e->ZugBox())
                z << QStringLiteral("Box %1 %2 %3").arg(b->Einfahrt()).arg(b->AusfahrtLO()).arg(b->AusfahrtRU());
            return z.join(QLatin1Char('|'));
        };
        int zellen = 0;
        for (const std::unique_ptr<clsGleisbild>& beispiel : beispiele) {
            clsGleisbild* gb = eigene.value(beispiel->Caption());
            QVERIFY2(gb, qPrintable(beispiel->Caption()));
            for (clsElemente* e : *beispiel->Elemente()) {
                clsElemente* eigen = gb->Elemente()->Item(e->Key());
                QVERIFY2(eigen, qPrintable(beispiel->Caption() + QLatin1Char(' ') + e->Key()));
                QCOMPARE(beschreibung(eigen, false), beschreibung(e, true));
                ++zellen;
            }
            beispiel->setElemente(nullptr);
        }
        QCOMPARE(zellen, 39 + 25);
    }

    // 7 to 9. Operation on the project as the road leaves it (loaded, mode
    // 0, no device yet): both command stations on the simulator, the
    // trains placed and run, emergency stop and go, base positions, the
    // exit with saving.
    void betrieb()
    {
        clsBetriebsweg weg(m_w.get(), Projektordner(), m_dialoge.get());
        QVERIFY(weg.Verbinden());
        QVERIFY(weg.Fahren());
        QVERIFY(weg.Beenden());
        QCOMPARE(m_beendet, 1);
    }
};

RALVENTO_TEST_MAIN(tst_Anwenderweg)
#include "tst_Anwenderweg.moc"
