// Times the whole program started on a large project, offscreen: a project
// with one diagram of 400 x 250 plain track cells (100,000 elements, the
// diagram of ralvento-bench-datei). Each run starts a fresh process, which
// starts the program as its main function does (root, main window, the
// project named on the command line) with a private home and answers any
// message itself. Measured in each run:
// - the time from starting the process to the end of the first paint of the
//   diagram window (taken by the parent, so loading the libraries counts);
// - the CPU time (user and system) the process used by then;
// - its peak resident memory by then;
// - CPU time and peak memory again once the program is idle (the event
//   loop waits for the first time after that paint).
//
//   ralvento-bench-start [Wiederholungen] [projekt.rpx]
//
// Without a project the diagram is generated in a temporary folder. The
// minimum and the median of the runs are printed. Not a test.
#include "app/clsDialoge.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "app/ui/mdiKelm.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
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
// the event loop to wait, and reports both.
class clsErstesBild : public QObject
{
public:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (!m_gemalt && ereignis->type() == QEvent::Paint && objekt->objectName() == QStringLiteral("picGleise")) {
            m_gemalt = true;
            // After the paint and the flush that follows it.
            QTimer::singleShot(0, this, [this] { Gemalt(); });
        }
        return false;
    }

private:
    void Gemalt()
    {
        m_bild = Jetzt();
        std::printf("BILD %.1f %.1f\n", m_bild.cpuMs, m_bild.spitzeMB);
        std::fflush(stdout);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] {
                    const Stand ruhe = Jetzt();
                    std::printf("RUHE %.1f %.1f\n", ruhe.cpuMs, ruhe.spitzeMB);
                    std::fflush(stdout);
                    // Taking the program down is not timed.
                    _exit(0);
                });
    }

    bool m_gemalt = false;
    Stand m_bild;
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
    clsErstesBild beobachter;
    app.installEventFilter(&beobachter);

    modVantrel::AnwendungUebernehmen(std::make_unique<clsKelmEdit>());
    auto fenster = std::make_unique<mdiKelm>();
    modVantrel::setBeenden([] { QCoreApplication::exit(1); });
    modVantrel::Hochfahren(projekt);
    QTimer::singleShot(60000, [] {
        std::fprintf(stderr, "Nach einer Minute noch kein Bild.\n");
        _exit(1);
    });
    app.exec();
    return 1;
}

// The project of one diagram of 400 x 250 plain track cells.
QString ProjektAnlegen(const QString& ordner)
{
    clsGleisbild gb;
    gb.setIDNummer(1);
    gb.setKey(QStringLiteral("GB1"));
    gb.setCaption(QStringLiteral("Großanlage"));
    for (int y = 0; y < 250; ++y) {
        for (int x = 0; x < 400; ++x) {
            QString key = colElemente::Schluessel(x, y);
            gb.Elemente()->Add(key, qint16(24), qint16(x), qint16(y), &gb);
        }
    }
    if (!gb.Speichern(ordner + QStringLiteral("/gross.rgx")))
        return QString();
    QFile datei(ordner + QStringLiteral("/gross.rpx"));
    if (!datei.open(QIODevice::WriteOnly))
        return QString();
    datei.write("\"gross.rgx\",\"Gro\xdf"
                "anlage\",1,\"GleisBild\"\r\n");
    return datei.fileName();
}

double Median(std::vector<double> werte)
{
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
    if (projekt.isEmpty()) {
        projekt = ProjektAnlegen(ordner.path());
        if (projekt.isEmpty()) {
            std::fprintf(stderr, "Das Projekt kann nicht angelegt werden.\n");
            return 1;
        }
    }

    std::vector<double> bild, cpuBild, spitzeBild, cpuRuhe, spitzeRuhe;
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
        QList<double> werte;
        while (kind.state() != QProcess::NotRunning || kind.canReadLine()) {
            if (!kind.canReadLine() && !kind.waitForReadyRead(120000))
                break;
            while (kind.canReadLine()) {
                const QList<QByteArray> teile = kind.readLine().trimmed().split(' ');
                if (teile.value(0) == "BILD")
                    zeit = double(uhr.nsecsElapsed()) / 1e6;
                werte << teile.value(1).toDouble() << teile.value(2).toDouble();
            }
        }
        kind.waitForFinished(120000);
        if (zeit < 0 || werte.size() != 4 || kind.exitCode() != 0) {
            std::fprintf(stderr, "Lauf %d ohne Ergebnis.\n", lauf + 1);
            return 1;
        }
        bild.push_back(zeit);
        cpuBild.push_back(werte[0]);
        spitzeBild.push_back(werte[1]);
        cpuRuhe.push_back(werte[2]);
        spitzeRuhe.push_back(werte[3]);
        std::printf("Lauf %d: erstes Bild nach %.0f ms, CPU %.0f ms, Spitze %.1f MB; in Ruhe CPU %.0f ms, Spitze "
                    "%.1f MB\n",
                    lauf + 1, zeit, werte[0], werte[1], werte[2], werte[3]);
    }
    const auto zeile = [](const char* name, const std::vector<double>& werte, const char* einheit) {
        std::printf("%-32s Minimum %8.1f %s, Median %8.1f %s\n", name, *std::min_element(werte.begin(), werte.end()),
                    einheit, Median(werte), einheit);
    };
    std::printf("Programmstart, 100.000 Elemente, offscreen (%d Läufe):\n", laeufe);
    zeile("Zeit bis zum ersten Bild", bild, "ms");
    zeile("CPU bis zum ersten Bild", cpuBild, "ms");
    zeile("Spitze bis zum ersten Bild", spitzeBild, "MB");
    zeile("CPU bis zur Ruhe", cpuRuhe, "ms");
    zeile("Spitze bis zur Ruhe", spitzeRuhe, "MB");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--kind") == 0)
        return Kind(argc, argv, QString::fromLocal8Bit(argv[2]));
    return Eltern(argc, argv);
}
