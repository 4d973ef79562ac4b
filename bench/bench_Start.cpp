// Times the whole program started on a large project, offscreen. Each run
// starts a fresh process, which starts the program as its main function
// does (root, main window, the project named on the command line) with a
// private home and answers any message itself. Measured in each run:
// - the time from starting the process to the end of the first paint of the
//   diagram window (taken by the parent, so loading the libraries counts);
// - the CPU time (user and system) the process used by then;
// - its peak resident memory by then;
// - CPU time and peak memory again once the program is idle (the event
//   loop waits for the first time after that paint);
// - then, with the main window at 1600 x 1000 and the diagram window
//   maximized in it, changes of the symbol size between 21 and 29 pixels
//   from the menu, each until the window has painted (wall and CPU time),
//   and scrolling the window down and right by three cells at a time, each
//   step until painted.
//
//   ralvento-bench-start [Wiederholungen] [projekt.rpx | schlicht|wirklich [Elemente]]
//
// With RALVENTO_BENCH_VERGLEICH=<Ordner> each step leaves the part of the
// picture in view there as a PNG file; at the end tracks across the diagram
// are coloured and turnouts switched, the whole picture is kept, and the
// project tree's rows, before and after opening it all ("*"), as text: for
// comparing two builds file by file.
//
// With RALVENTO_BENCH_NUR_START set the runs end at idle (for profiling the
// start: ralvento-bench-start --kind projekt.rpx runs one start in place).
//
// Without a project a diagram is generated in a temporary folder (plain
// track of 100,000 elements unless another kind and size are named; see
// modBenchAnlage.h). The minimum and the median of the runs are printed.
// Not a test.
#include "modBenchAnlage.h"

#include "app/clsDialoge.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "app/ui/mdiKelm.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Stand
{
    double cpuMs = 0;
    double spitzeMB = 0;
};

Stand Jetzt()
{
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return {ms(nutzung.ru_utime) + ms(nutzung.ru_stime), double(nutzung.ru_maxrss) / 1024.0};
}

// Every message is written out and answered with its default; the run then
// counts as failed.
class clsBankDialoge : public clsDialoge
{
public:
    Antwort Meldung(const QString& text, Knoepfe knoepfe, Symbol, const QString&) override
    {
        std::fprintf(stderr, "Meldung: %s\n", qPrintable(text));
        Gezeigt = true;
        return knoepfe == NurOk ? Ok : Nein;
    }
    bool Eingabe(const QString&, const QString&, const QString&, QString&) override { return false; }
    QString Datei(const DateiWahl&) override { return QString(); }
    qint32 Farbe(qint32, bool) override { return -1; }
    bool Gezeigt = false;
};

// Waits for the first paint of a diagram window's drawing surface, then for
// the event loop to wait, and reports both; then times symbol size changes
// and scrolling in that window.
class clsErstesBild : public QObject
{
public:
    explicit clsErstesBild(mdiKelm* fenster) : m_fenster(fenster) {}

    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::Paint && objekt->objectName() == QStringLiteral("picGleise")) {
            m_leinwand = qobject_cast<QWidget*>(objekt);
            ++m_gemalt;
            if (m_gemalt == 1) {
                // After the paint and the flush that follows it.
                QTimer::singleShot(0, this, [this] { Gemalt(); });
            }
        }
        return false;
    }

private:
    void Gemalt()
    {
        m_bild = Jetzt();
        std::printf("BILD %.1f %.1f\n", m_bild.cpuMs, m_bild.spitzeMB);
        std::fflush(stdout);
        m_warten = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                           [this] {
                               disconnect(m_warten);
                               const Stand ruhe = Jetzt();
                               std::printf("RUHE %.1f %.1f\n", ruhe.cpuMs, ruhe.spitzeMB);
                               std::fflush(stdout);
                               if (qEnvironmentVariableIsSet("RALVENTO_BENCH_NUR_START"))
                                   _exit(0);
                               QTimer::singleShot(0, this, [this] { Bedienen(); });
                           });
    }

    // Runs arbeit, then the event loop until the drawing surface has
    // painted; wall and CPU time in milliseconds.
    std::pair<double, double> BisGemalt(const std::function<void()>& arbeit)
    {
        const int vorher = m_gemalt;
        const Stand anfang = Jetzt();
        QElapsedTimer uhr;
        uhr.start();
        arbeit();
        while (m_gemalt == vorher && uhr.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double wand = double(uhr.nsecsElapsed()) / 1e6;
        return {wand, Jetzt().cpuMs - anfang.cpuMs};
    }

    // Comparing builds: the part of the picture in view (with the labels)
    // and, at the end, the whole picture as PNG files, and the rows of the
    // project tree as text, in the folder RALVENTO_BENCH_VERGLEICH names.
    void Festhalten(const QString& name)
    {
        const QString ordner = qEnvironmentVariable("RALVENTO_BENCH_VERGLEICH");
        if (ordner.isEmpty() || !m_leinwand)
            return;
        m_leinwand->parentWidget()->grab().save(ordner + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    void BaumFesthalten(const QString& name)
    {
        const QString ordner = qEnvironmentVariable("RALVENTO_BENCH_VERGLEICH");
        if (ordner.isEmpty())
            return;
        QFile datei(ordner + QLatin1Char('/') + name + QStringLiteral(".txt"));
        if (!datei.open(QIODevice::WriteOnly))
            return;
        QTextStream aus(&datei);
        const std::function<void(QTreeWidgetItem*, int)> zeile = [&](QTreeWidgetItem* k, int tiefe) {
            const QImage bild = k->icon(0).pixmap(16, 16).toImage();
            const bool pfeil =
                k->childCount() > 0 || k->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
            aus << tiefe << '|' << k->text(0) << '|'
                << (bild.isNull() ? QStringLiteral("-") : QString::number(qHashBits(bild.constBits(), bild.sizeInBytes())))
                << '|' << k->font(0).bold() << '|' << k->isExpanded() << '|' << pfeil << '\n';
            if (k->isExpanded())
                for (int i = 0; i < k->childCount(); ++i)
                    zeile(k->child(i), tiefe + 1);
        };
        for (int i = 0; i < m_fenster->tvwProjekt->topLevelItemCount(); ++i)
            zeile(m_fenster->tvwProjekt->topLevelItem(i), 0);
    }
    void Vergleichen()
    {
        if (qEnvironmentVariable("RALVENTO_BENCH_VERGLEICH").isEmpty())
            return;
        clsKelmEdit* anwendung = modVantrel::Anwendung();
        clsGleisbild* gb = anwendung ? anwendung->Gleisbilder()->Item(QStringLiteral("GB1")) : nullptr;
        if (!gb || !gb->FormVorhanden())
            return;
        // Tracks coloured, turnouts switched and drawn again, across the
        // diagram.
        colElemente* elemente = gb->Elemente();
        int n = 0;
        for (int i = 1; i <= elemente->Count(); i += 97) {
            clsElemente* e = elemente->Item(i);
            if (clsWeicheninfo* w = e->Weicheninfo1()) {
                w->setStellung(!w->Stellung());
                e->Stellen();
            } else {
                anwendung->Symbol()->Ausleuchten(e, 16, ++n % 3 ? 0x408000 : 0x0000FF, e->x(), e->y(), 0);
            }
        }
        BisGemalt([] {});
        Festhalten(QStringLiteral("zz-gefaerbt"));
        clsZeichenflaeche* bild = gb->FormVorhanden()->picGleise();
        if (qint64(bild->Breite()) * bild->Hoehe() <= 80'000'000)
            bild->Bild().save(qEnvironmentVariable("RALVENTO_BENCH_VERGLEICH") + QStringLiteral("/zz-ganz.png"));
        // The tree opened all the way down from its top ("*").
        BaumFesthalten(QStringLiteral("baum-start"));
        QTreeWidget* baum = m_fenster->tvwProjekt;
        baum->setCurrentItem(baum->topLevelItem(0));
        QKeyEvent stern(QEvent::KeyPress, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
        QCoreApplication::sendEvent(baum, &stern);
        BaumFesthalten(QStringLiteral("baum-offen"));
    }

    void Bedienen()
    {
        Festhalten(QStringLiteral("00-start"));
        // As a user works on a large layout: the main window 1600 x 1000,
        // the diagram window maximized in it.
        BisGemalt([this] {
            m_fenster->resize(1600, 1000);
            for (QWidget* w = m_leinwand; w; w = w->parentWidget()) {
                if (auto* fenster = qobject_cast<QMdiSubWindow*>(w)) {
                    fenster->showMaximized();
                    break;
                }
            }
        });
        // Symbol size: 29 and 21 pixels in turn, as the menu sets it.
        for (int i = 0; i < 10; ++i) {
            const int groesse = i % 2 ? 21 : 29;
            const auto [wand, cpu] = BisGemalt([this, groesse] {
                if (QAction* eintrag = m_fenster->Menueeintrag(QStringLiteral("mnuSYmb"), groesse))
                    eintrag->trigger();
            });
            std::printf("WECHSEL %.2f %.2f\n", wand, cpu);
            Festhalten(QStringLiteral("01-wechsel-%1").arg(i));
        }
        // Scrolling down and right, three cells a step (at 21 pixels).
        auto* rollen = m_leinwand ? qobject_cast<QScrollArea*>(m_leinwand->parentWidget()->parentWidget()) : nullptr;
        if (rollen) {
            for (QScrollBar* leiste : {rollen->verticalScrollBar(), rollen->horizontalScrollBar()}) {
                for (int i = 0; i < 20 && leiste->value() < leiste->maximum(); ++i) {
                    const auto [wand, cpu] = BisGemalt([leiste] { leiste->setValue(leiste->value() + 3 * 21); });
                    std::printf("ROLLEN %.3f %.3f\n", wand, cpu);
                    Festhalten(QStringLiteral("02-rollen-%1-%2").arg(leiste == rollen->verticalScrollBar()).arg(i, 2, 10, QLatin1Char('0')));
                }
            }
        }
        std::fflush(stdout);
        Vergleichen();
        // Taking the program down is not timed.
        _exit(0);
    }

    mdiKelm* m_fenster;
    QWidget* m_leinwand = nullptr;
    int m_gemalt = 0;
    Stand m_bild;
    QMetaObject::Connection m_warten;
};

// The program's start, as its main function does it, on the project.
int Kind(int argc, char** argv, const QString& projekt)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ralvento"));
    QApplication::setOrganizationName(QStringLiteral("Ralvento"));
    QApplication::setQuitOnLastWindowClosed(false);
    modVantrel::RasterX = 21;
    modVantrel::RasterY = 21;
    clsBankDialoge dialoge;
    clsDialoge::Setzen(&dialoge);

    modVantrel::AnwendungUebernehmen(std::make_unique<clsKelmEdit>());
    auto fenster = std::make_unique<mdiKelm>();
    clsErstesBild beobachter(fenster.get());
    app.installEventFilter(&beobachter);
    modVantrel::setBeenden([] { QCoreApplication::exit(1); });
    modVantrel::Hochfahren(projekt);
    QTimer::singleShot(120000, [] {
        std::fprintf(stderr, "Nach zwei Minuten nicht fertig.\n");
        _exit(1);
    });
    app.exec();
    return 1;
}

double Median(std::vector<double> werte)
{
    if (werte.empty())
        return 0;
    std::sort(werte.begin(), werte.end());
    const std::size_t n = werte.size();
    return n % 2 ? werte[n / 2] : (werte[n / 2 - 1] + werte[n / 2]) / 2;
}

int Eltern(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    const int laeufe = std::max(1, argumente.value(1, QStringLiteral("5")).toInt());
    QTemporaryDir ordner(QDir::tempPath() + QStringLiteral("/ralvento-bench-start-XXXXXX"));
    QString projekt = argumente.value(2);
    modBenchAnlage::Art art = modBenchAnlage::Art::Schlicht;
    if (projekt.isEmpty() || modBenchAnlage::ArtVon(projekt, art)) {
        const int elemente = argumente.value(3, QStringLiteral("100000")).toInt();
        projekt = modBenchAnlage::ProjektAnlegen(ordner.path(), art, elemente);
        if (projekt.isEmpty()) {
            std::fprintf(stderr, "Das Projekt kann nicht angelegt werden.\n");
            return 1;
        }
    }

    // Per measure, the value of each run (start figures) or of each step
    // of all runs (symbol size changes, scrolling).
    std::map<std::string, std::vector<double>> werte;
    for (int lauf = 0; lauf < laeufe; ++lauf) {
        // A fresh home each run: no settings, no window places.
        const QString heim = ordner.path() + QStringLiteral("/heim%1").arg(lauf);
        QDir().mkpath(heim + QStringLiteral("/laufzeit"));
        QFile::setPermissions(heim + QStringLiteral("/laufzeit"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                       | QFileDevice::ExeOwner);
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("HOME"), heim);
        umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), heim + QStringLiteral("/config"));
        umgebung.insert(QStringLiteral("XDG_DATA_HOME"), heim + QStringLiteral("/data"));
        umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), heim + QStringLiteral("/laufzeit"));
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess kind;
        kind.setProcessEnvironment(umgebung);
        kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer uhr;
        uhr.start();
        kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--kind"), projekt});
        double zeit = -1;
        std::map<std::string, std::vector<double>> lauf_werte;
        while (kind.state() != QProcess::NotRunning || kind.canReadLine()) {
            if (!kind.canReadLine() && !kind.waitForReadyRead(180000))
                break;
            while (kind.canReadLine()) {
                const QList<QByteArray> teile = kind.readLine().trimmed().split(' ');
                const std::string name = teile.value(0).toStdString();
                if (name == "BILD")
                    zeit = double(uhr.nsecsElapsed()) / 1e6;
                lauf_werte[name].push_back(teile.value(1).toDouble());
                lauf_werte[name + "-2"].push_back(teile.value(2).toDouble());
            }
        }
        kind.waitForFinished(180000);
        if (zeit < 0 || lauf_werte["RUHE"].size() != 1 || kind.exitCode() != 0) {
            std::fprintf(stderr, "Lauf %d ohne Ergebnis.\n", lauf + 1);
            return 1;
        }
        werte["bild"].push_back(zeit);
        werte["cpuBild"].push_back(lauf_werte["BILD"][0]);
        werte["spitzeBild"].push_back(lauf_werte["BILD-2"][0]);
        werte["cpuRuhe"].push_back(lauf_werte["RUHE"][0]);
        werte["spitzeRuhe"].push_back(lauf_werte["RUHE-2"][0]);
        for (const char* name : {"WECHSEL", "WECHSEL-2", "ROLLEN", "ROLLEN-2"}) {
            for (double w : lauf_werte[name])
                werte[name].push_back(w);
        }
        std::printf("Lauf %d: erstes Bild nach %.0f ms, CPU %.0f ms, Spitze %.1f MB; in Ruhe CPU %.0f ms, Spitze "
                    "%.1f MB; Symbolgröße %.1f ms, Rollen %.2f ms (Mediane)\n",
                    lauf + 1, zeit, lauf_werte["BILD"][0], lauf_werte["BILD-2"][0], lauf_werte["RUHE"][0],
                    lauf_werte["RUHE-2"][0], Median(lauf_werte["WECHSEL"]), Median(lauf_werte["ROLLEN"]));
        std::fflush(stdout);
    }
    const auto zeile = [&werte](const char* name, const char* schluessel, const char* einheit) {
        const std::vector<double>& w = werte[schluessel];
        if (w.empty())
            return;
        std::printf("%-40s Minimum %8.2f %s, Median %8.2f %s, Maximum %8.2f %s\n", name,
                    *std::min_element(w.begin(), w.end()), einheit, Median(w), einheit,
                    *std::max_element(w.begin(), w.end()), einheit);
    };
    std::printf("Programmstart mit %s, offscreen (%d Läufe):\n", qPrintable(QDir::toNativeSeparators(projekt)), laeufe);
    zeile("Zeit bis zum ersten Bild", "bild", "ms");
    zeile("CPU bis zum ersten Bild", "cpuBild", "ms");
    zeile("Spitze bis zum ersten Bild", "spitzeBild", "MB");
    zeile("CPU bis zur Ruhe", "cpuRuhe", "ms");
    zeile("Spitze bis zur Ruhe", "spitzeRuhe", "MB");
    zeile("Symbolgröße 21/29 bis gemalt", "WECHSEL", "ms");
    zeile("Symbolgröße 21/29, CPU", "WECHSEL-2", "ms");
    zeile("Rollen um drei Zellen bis gemalt", "ROLLEN", "ms");
    zeile("Rollen um drei Zellen, CPU", "ROLLEN-2", "ms");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--kind") == 0)
        return Kind(argc, argv, QString::fromLocal8Bit(argv[2]));
    return Eltern(argc, argv);
}
