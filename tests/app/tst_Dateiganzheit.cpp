// Every file of a project comes back whole: a project of the sample files,
// changed in one place per case, is loaded; what a load cannot take over as
// it stands is told (file and line), the file then counts as not read whole,
// and a save asks before it writes over a line of it, so a save the user
// refuses leaves every file as it was; what loads whole, and a file whose
// every line comes back, is saved back byte for byte without a question. (No project tree: with one, a contact's
// device number that names no configured device would take the number of
// the device its node stands under.)
// Testmarke: asan
#include "Testdateien.h"
#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"

#include "app/clsDateiSchreiber.h"
#include "app/clsKelmEdit.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colGleisbilder.h"
#include "interlocking/clsMakros.h"
#include "interlocking/colMakros.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugTypen.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {
// A change of one file of the project: the first occurrence of von
// replaced by nach (von empty: nach appended).
struct Aenderung
{
    QString datei;
    QByteArray von;
    QByteArray nach;
};
using Aenderungen = QList<Aenderung>;

const QByteArray Projekt = "\"decoder.rcx\",\"\",\"\",\"Decoder\"\r\n"
                           "\"loks.rlx\",\"\",\"\",\"Lokomotiven\"\r\n"
                           "\"zuege.rzx\",\"\",\"\",\"Zuggattungen\"\r\n"
                           "\"gb.rgx\",\"Gleisbild1\",1215304012,\"GleisBild\"\r\n"
                           "\"fahrwege.rfx\",\"\",\"\",\"Fahrwege\"\r\n"
                           "\"entscheide.rex\",\"\",\"\",\"Entscheide\"\r\n";
const QByteArray GbSatz = "\"gb.rgx\",\"Gleisbild1\",1215304012,\"GleisBild\"\r\n";
const QByteArray Regel = "\"R1\",60,\"ZIC\",\"E030030\",\"GB1215304099\",\"E010004\",\"GB1215304012\"\r\n"
                         "0,1,4711,1,2\r\n\"ZIC\",0,0,0,0,0,0,0\r\n";
// The station of the diagram has a rule whose entry box lies on a diagram
// the project lacks: loading says so each time, and keeps the keys.
const QString RegelOhneBox = QStringLiteral("Zeile 4: Die Zugregel R1 des Bahnhofs \"Nordstadt\" nennt als "
                                            "Einfahrgleis die Zugnummernbox E030030 im Gleisbild GB1215304099, die "
                                            "es nicht gibt; die Regel gilt so für Züge aus allen Richtungen.");
const QByteArray Abhaengigkeit = "\"K1\"\r\n1,0,\"ZIC\",\"ALLE\",#TRUE#,300,0,0,0,0\r\n";
// A diagram with one station, keyed BF.
const QByteArray Bahnhofsbild = "\"Version 1.1\",\"Zwei\",1215304077\r\n1,0,0,0\r\n"
                                "\"E001001\",332,1,1,#FALSE#,0,#FALSE#,0\r\n"
                                "\"Version 1.1\",\"BF\",\"Zweitstadt\",\"ZS\",0,0,0,0,0\r\n0,0,0,0,0,0\r\n";
}

Q_DECLARE_METATYPE(Aenderungen)

class tst_Dateiganzheit : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_ordner;
    std::unique_ptr<clsSkriptDialoge> m_dialoge;
    std::unique_ptr<clsTestAnwendung> m_app;

    QString Pfad(const QString& name) const { return QDir::cleanPath(m_ordner->filePath(name)); }
    clsKelmEdit* App() const { return m_app->Anwendung(); }

    // Every file below the temporary folder with its bytes.
    QMap<QString, QByteArray> Dateien() const
    {
        QMap<QString, QByteArray> inhalt;
        for (const QString& ordner : {QStringLiteral("p"), QStringLiteral("aussen")}) {
            QDir d(m_ordner->filePath(ordner));
            for (const QString& name : d.entryList(QDir::Files))
                inhalt.insert(ordner + QLatin1Char('/') + name, Testdateien::Inhalt(d.filePath(name)));
        }
        return inhalt;
    }

    static QString Werkzeug() { return QStringLiteral(RALVENTO_BINORDNER "/ralvento-datei"); }

    // The project of the sample files in p/, changed as given.
    void ProjektAnlegen(const Aenderungen& aenderungen)
    {
        for (const char* name : {"loks.rlx", "decoder.rcx", "zuege.rzx", "fahrwege.rfx", "entscheide.rex"})
            QVERIFY(Testdateien::Schreiben(Pfad(QStringLiteral("p/") + QLatin1String(name)),
                                           Testdateien::Inhalt(Testdateien::Beispiel(name))));
        QVERIFY(Testdateien::Schreiben(Pfad("p/gb.rgx"), Testdateien::Inhalt(Testdateien::Beispiel("gleisbild_11.rgx"))));
        QVERIFY(Testdateien::Schreiben(Pfad("p/anlage.rpx"), Projekt));
        for (const Aenderung& a : aenderungen) {
            QByteArray inhalt = Testdateien::Inhalt(Pfad(a.datei));
            if (a.von.isEmpty())
                inhalt += a.nach;
            else
                QVERIFY2(Testdateien::Aendern(inhalt, a.von, a.nach), qPrintable(a.datei));
            QVERIFY(Testdateien::Schreiben(Pfad(a.datei), inhalt));
        }
    }

private Q_SLOTS:
    void init()
    {
        m_ordner = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(Pfad("p")) && QDir().mkpath(Pfad("aussen")));
        m_dialoge = std::make_unique<clsSkriptDialoge>();
        m_app = std::make_unique<clsTestAnwendung>();
        auto system = std::make_unique<clsGleisbild>();
        system->setKey(QStringLiteral("System"));
        QString key = QStringLiteral("System");
        App()->Gleisbilder()->Add(key, false, std::move(system));
    }
    void cleanup()
    {
        m_app.reset();
        m_dialoge.reset();
        m_ordner.reset();
    }

    void dateien_data()
    {
        QTest::addColumn<Aenderungen>("aenderungen");
        QTest::addColumn<QString>("meldung"); // "" for none
        QTest::addColumn<bool>("ohneFrage");   // every line of every file comes back

        QTest::newRow("wie geschrieben") << Aenderungen{} << "" << true;
        // The project file.
        QTest::newRow("Art klein geschrieben")
            << Aenderungen{{"p/anlage.rpx", "\"GleisBild\"", "\"gleisbild\""}}
            << "Zeile 4: Die Dateiart \"gleisbild\" ist unbekannt (gemeint ist vielleicht \"GleisBild\"" << true;
        QTest::newRow("Art mit Leerzeichen") << Aenderungen{{"p/anlage.rpx", "\"Lokomotiven\"", "\"Lokomotiven \""}}
                                             << "Zeile 2: Die Dateiart \"Lokomotiven \" ist unbekannt" << true;
        QTest::newRow("Art unbekannt") << Aenderungen{{"p/anlage.rpx", "", "\"gb.rgx\",\"\",\"\",\"Stellwerk\"\r\n"}}
                                       << "Zeile 7: Die Dateiart \"Stellwerk\" ist unbekannt" << true;
        QTest::newRow("Bahnhof") << Aenderungen{{"p/anlage.rpx", "", "\"gb.rgx\",\"\",\"\",\"Bahnhof\"\r\n"}} << ""
                                 << true;
        QTest::newRow("Datei zweimal") << Aenderungen{{"p/anlage.rpx", "", "\"fahrwege.rfx\",\"\",\"\",\"Fahrwege\"\r\n"}}
                                       << "Zeile 7: \"fahrwege.rfx\" ist schon als Fahrwege geladen" << true;
        QTest::newRow("zwei Lokdateien")
            << Aenderungen{{"p/anlage.rpx", GbSatz, GbSatz + "\"../aussen/loks.rlx\",\"\",\"\",\"Lokomotiven\"\r\n"},
                           {"aussen/loks.rlx", "", Testdateien::Inhalt(Testdateien::Beispiel("loks.rlx"))}}
            << "Zeile 5: Ein Projekt hat nur eine Datei der Art \"Lokomotiven\"" << true;
        QTest::newRow("relativer Pfad")
            << Aenderungen{{"p/anlage.rpx", GbSatz,
                            GbSatz + "\"..\\aussen\\a.rgx\",\"Zwei\",1215304077,\"GleisBild\"\r\n"
                                     "\"../aussen/b.rgx\",\"Drei\",1215304078,\"GleisBild\"\r\n"},
                           {"aussen/a.rgx", "", "\"Version 1.1\",\"Zwei\",1215304077\r\n0,0,0,0\r\n"},
                           {"aussen/b.rgx", "", "\"Version 1.1\",\"Drei\",1215304078\r\n0,0,0,0\r\n"}}
            << "" << true;
        // Route macros.
        QTest::newRow("Fahrweg doppelt") << Aenderungen{{"p/fahrwege.rfx", "\"MA1215304013\"", "\"MA1215304012\""}}
                                         << "Zeile 6: Ein Fahrweg mit dem Schlüssel MA1215304012 ist schon vorhanden; "
                                            "der Fahrweg \"Ausfahrt Süd\" erhält den Schlüssel MA1215304013."
                                         << false;
        QTest::newRow("Fahrweg ohne Schlüssel") << Aenderungen{{"p/fahrwege.rfx", "\"MA1215304013\"", "\"\""}}
                                                << "Zeile 6: Der Fahrweg \"Ausfahrt Süd\" hat keinen Schlüssel; er "
                                                   "erhält den Schlüssel MA1."
                                                << false;
        QTest::newRow("Fahrweg Zeile 4")
            << Aenderungen{{"p/fahrwege.rfx", "\"S1215304012000000\",\"GB1215304012\",\"E000000\",2,0,#FALSE#", "xyz"}}
            << "Zeile 4 kann nicht gelesen werden." << false;
        QTest::newRow("Fahrwege nicht geladen") << Aenderungen{{"p/fahrwege.rfx", "\"Version 1.1\",2", "\"Version 1.1\",x"}}
                                                << "Geladen wurde nichts." << false;
        // Stations inside a diagram.
        QTest::newRow("Bahnhofsgleis doppelt")
            << Aenderungen{{"p/gb.rgx", "1,1,0,1,0,0\r\n\"G1\",\"E010004\",\"GB1215304012\",0,0,0\r\n\"G2\"",
                            "2,0,0,1,0,0\r\n\"G1\",\"E010004\",\"GB1215304012\",0,0,0\r\n\"G1\""}}
            << "Zeile 37: Der Bahnhof GB1215304012E012003 hat ein zweites Gleis mit dem Schlüssel G1" << false;
        QTest::newRow("Zugregel doppelt")
            << Aenderungen{{"p/gb.rgx", "1,1,0,1,0,0", "1,1,0,2,0,0"}, {"p/gb.rgx", Regel + Abhaengigkeit,
                                                                        Regel + Abhaengigkeit + Regel + Abhaengigkeit}}
            << "Zeile 43: Der Bahnhof GB1215304012E012003 hat eine zweite Zugregel mit dem Schlüssel R1" << false;
        QTest::newRow("Abhängigkeit doppelt")
            << Aenderungen{{"p/gb.rgx", "0,1,4711,1,2", "0,2,4711,1,2"},
                           {"p/gb.rgx", Abhaengigkeit, Abhaengigkeit + Abhaengigkeit}}
            << "Zeile 43: Die Zugregel R1 des Bahnhofs GB1215304012E012003 hat eine zweite Abhängigkeit mit dem "
               "Schlüssel K1"
            << false;
        QTest::newRow("Bahnhof in zwei Gleisbildern")
            << Aenderungen{{"p/gb.rgx", "\"GB1215304012E012003\",\"Nordstadt\"", "\"BF\",\"Nordstadt\""},
                           {"p/anlage.rpx", GbSatz, GbSatz + "\"bf.rgx\",\"Zwei\",1215304077,\"GleisBild\"\r\n"},
                           {"p/bf.rgx", "", Bahnhofsbild}}
            << "Zeile 3: Ein Bahnhof mit dem Schlüssel BF ist schon vorhanden; der Bahnhof \"Zweitstadt\" wird nicht "
               "verwaltet."
            << true;
        // Train boxes.
        QTest::newRow("Ausfahrregel doppelt") << Aenderungen{{"p/gb.rgx", "\"R2\",3,\"\",2", "\"R1\",3,\"\",2"}}
                                              << "Zeile 23: Das Zugnummernfeld \"Gleis 1\" hat eine zweite "
                                                 "Ausfahrregel mit dem Schlüssel R1"
                                              << false;
        QTest::newRow("Sperrliste doppelt") << Aenderungen{{"p/gb.rgx", "\"4711\",2,\"4711\"", "\"IC\",2,\"4711\""}}
                                            << "Zeile 25: Das Zugnummernfeld \"Gleis 1\" hat einen zweiten Eintrag IC "
                                               "in seiner Sperrliste"
                                            << false;
        // A function that does not exist stays named as it was read.
        QTest::newRow("Funktion fehlt") << Aenderungen{{"p/gb.rgx", "\"F202\"", "\"F999\""}}
                                        << "Zeile 22: Die Ausfahrregel R1 nennt die Funktion F999, die es nicht gibt."
                                        << true;
        // Train types.
        QTest::newRow("Zuggattung doppelt") << Aenderungen{{"p/zuege.rzx", "\"ZRE\",\"RE\"", "\"ZIC\",\"RE\""}}
                                            << "Zeile 4: Eine Zuggattung mit dem Schlüssel ZIC ist schon vorhanden; "
                                               "die Zuggattung \"RE\" erhält den Schlüssel ZIC01."
                                            << false;
        // Fields the program does not use, or that it could rebuild, come
        // back as they were read; what cannot come back so is told.
        QTest::newRow("Adressschritt mit eigenem Schlüssel")
            << Aenderungen{{"p/fahrwege.rfx", "\"E45\",-1,45", "\"E45\",-1,7"}} << "" << true;
        QTest::newRow("Signal mit reservierten Texten")
            << Aenderungen{{"p/gb.rgx", "\"S1\",\"\",\"\"", "\"S1\",\"GB2\",\"x\""}} << "" << true;
        QTest::newRow("reservierte Zahl eines Zuges")
            << Aenderungen{{"p/zuege.rzx", "#TRUE#,#FALSE#,0,0,0,0,0", "#TRUE#,#FALSE#,0,0,0,0,90"}} << "" << true;
        QTest::newRow("Anführungszeichen in einer Lokbeschreibung")
            << Aenderungen{{"p/loks.rlx", "\"Diesellok", "\"Be\"schreibung Diesellok"}}
            << "Zeile 2: Im Feld \"Be\"schreibung Diesellok" << false;
        QTest::newRow("Anführungszeichen in einem Entscheid")
            << Aenderungen{{"p/entscheide.rex", "Fernz", "Fernz\""}} << "Zeile 2: Im Feld \"G" << false;
        QTest::newRow("gesperrte Zelle in Anführungszeichen")
            << Aenderungen{{"p/gb.rgx", "\"E003002\",5,3,2,#FALSE#", "\"E003002\",5,3,2,\"#TRUE#\""}}
            << "Zeile 3: Das Element E003002 ist als gesperrt gespeichert" << false;
        QTest::newRow("Name im Eintrag einer Lokdatei")
            << Aenderungen{{"p/anlage.rpx", "\"loks.rlx\",\"\",\"\"", "\"loks.rlx\",\"Meine Loks\",7"}} << "" << true;
        QTest::newRow("Gleisbild anders benannt")
            << Aenderungen{{"p/anlage.rpx", "\"Gleisbild1\",1215304012", "\"Anders\",1215304012"}}
            << "Zeile 4: Der Eintrag nennt das Gleisbild \"Anders\" mit der Nummer 1215304012" << false;
        QTest::newRow("negative Zahl von Loks") << Aenderungen{{"p/loks.rlx", "\"Version 1.0\",2", "\"Version 1.0\",-1"}}
                                                 << "Zeile 1 kann nicht gelesen werden." << false;
        QTest::newRow("Bruchzahl als Adresse") << Aenderungen{{"p/loks.rlx", "\"L1\",3,", "\"L1\",3.5,"}}
                                                << "Zeile 2: Die Zahl \"3.5\" ist keine ganze Zahl" << false;
        QTest::newRow("Zuggattungen gleichen Anfangs")
            << Aenderungen{{"p/zuege.rzx", "\"Version 1.1\"\r\n2", "\"Version 1.1\"\r\n5"},
                           {"p/zuege.rzx", "\"T1\"\r\n",
                            "\"T1\"\r\n\"ZRB1\",\"RB1\",\"&H00000000&\",\"&H00FFFFFF&\",\"T3\"\r\n"
                            "\"ZRB11\",\"RB11\",\"&H00000000&\",\"&H00FFFFFF&\",\"T3\"\r\n"
                            "\"ZRB10\",\"RB10\",\"&H00000000&\",\"&H00FFFFFF&\",\"T3\"\r\n"}}
            << "" << true;
    }
    void dateien()
    {
        QFETCH(Aenderungen, aenderungen);
        QFETCH(QString, meldung);
        QFETCH(bool, ohneFrage);
        ProjektAnlegen(aenderungen);
        if (QTest::currentTestFailed())
            return;
        const QMap<QString, QByteArray> vorher = Dateien();

        App()->Laden(Pfad("p/anlage.rpx"));
        // The rule box the project lacks is told on its own, or with what
        // the project file could not take.
        QStringList meldungen = m_dialoge->Meldungen();
        if (App()->Gleisbilder()->Item(QStringLiteral("GB1215304012")))
            QVERIFY2(meldungen.join(QLatin1Char('|')).contains(RegelOhneBox), qPrintable(meldungen.join('|')));
        meldungen.removeIf([](const QString& m) { return m.contains(RegelOhneBox) && !m.contains("nicht vollständig"); });
        const QString gesagt = meldungen.join(QLatin1Char('|'));
        if (meldung.isEmpty())
            QVERIFY2(gesagt.isEmpty(), qPrintable(gesagt));
        else
            QVERIFY2(gesagt.contains(meldung), qPrintable(gesagt));
        QVERIFY2(gesagt.isEmpty() || gesagt.contains(QLatin1String("Zeile")), qPrintable(gesagt));

        // Saved (a question answered with No): a file that would lose a line
        // stays as it was, every other comes back byte for byte; the user is
        // told which were not saved.
        m_dialoge->Anfragen.clear();
        m_dialoge->Antworte(clsDialoge::Nein);
        App()->Speichern(App()->Pfad());
        QCOMPARE(App()->Gespeichert(), ohneFrage);
        QCOMPARE(m_dialoge->Anfragen.isEmpty(), ohneFrage);
        if (!ohneFrage) {
            QCOMPARE(m_dialoge->Anfragen.first().knoepfe, clsDialoge::JaNein);
            QVERIFY(m_dialoge->Anfragen.first().text.contains(QStringLiteral("stehen diese Zeilen danach nicht mehr "
                                                                            "darin")));
            QVERIFY(m_dialoge->Anfragen.last().text.startsWith(QStringLiteral("Nicht gespeichert wurden:")));
        }
        const QMap<QString, QByteArray> nachher = Dateien();
        QCOMPARE(nachher.keys(), vorher.keys());
        for (const QString& name : vorher.keys())
            QVERIFY2(nachher.value(name) == vorher.value(name), qPrintable(name));
    }

    // A "Nein" keeps one file from being written over, and that file only:
    // every other file is saved, each that would lose a line asked about on
    // its own, and the user is told which were not saved. A file whose every
    // line would come back is written without a question.
    void neinGiltNurSeinerDatei_data()
    {
        QTest::addColumn<Aenderungen>("aenderungen");
        QTest::addColumn<QList<int>>("antworten"); // clsDialoge::Antwort, one for each question
        QTest::addColumn<QStringList>("nichtGespeichert");
        const Aenderungen falschGeschrieben{{"p/anlage.rpx", "\"GleisBild\"", "\"gleisbild\""}};
        // The second locomotive under the first one's key gets a key of its
        // own; the project file ends in a line that cannot be read.
        const Aenderungen zweiFragen{{"p/loks.rlx", "\"L2\",78", "\"L1\",78"},
                                     {"p/anlage.rpx", "", "\"x.rgx\",\"Zwei\"\r\n"}};
        QTest::newRow("Art falsch geschrieben") << falschGeschrieben << QList<int>{} << QStringList{};
        QTest::newRow("zweimal Nein") << zweiFragen << QList<int>{clsDialoge::Nein, clsDialoge::Nein}
                                      << QStringList{"die Lokdatei", "die Projektdatei"};
        QTest::newRow("Nein, dann Ja") << zweiFragen << QList<int>{clsDialoge::Nein, clsDialoge::Ja}
                                       << QStringList{"die Lokdatei"};
        QTest::newRow("zweimal Ja") << zweiFragen << QList<int>{clsDialoge::Ja, clsDialoge::Ja} << QStringList{};
    }
    void neinGiltNurSeinerDatei()
    {
        QFETCH(Aenderungen, aenderungen);
        QFETCH(QList<int>, antworten);
        QFETCH(QStringList, nichtGespeichert);
        ProjektAnlegen(aenderungen);
        App()->Laden(Pfad("p/anlage.rpx"));
        const QMap<QString, QByteArray> vorher = Dateien();

        // Locomotive 77 and a train type are added.
        App()->Lokomotiven()->NeueLok()->setAdresse(77);
        m_app->NeuerZugTyp(QStringLiteral("ICE"));
        m_dialoge->Anfragen.clear();
        for (int antwort : antworten)
            m_dialoge->Antworte(clsDialoge::Antwort(antwort));
        App()->Speichern(App()->Pfad());
        QCOMPARE(App()->Gespeichert(), nichtGespeichert.isEmpty());

        // A question for each file that would lose a line, naming the
        // lines; then, when one was not saved, one message naming each.
        QCOMPARE(m_dialoge->Offen(), 0);
        QCOMPARE(m_dialoge->Anfragen.size(), antworten.size() + (nichtGespeichert.isEmpty() ? 0 : 1));
        for (int i = 0; i < antworten.size(); ++i) {
            QCOMPARE(m_dialoge->Anfragen.at(i).knoepfe, clsDialoge::JaNein);
            QVERIFY(m_dialoge->Anfragen.at(i).text.contains(QStringLiteral("stehen diese Zeilen danach nicht mehr "
                                                                          "darin:\n\nZeile ")));
        }
        if (!nichtGespeichert.isEmpty()) {
            const QString gesagt = m_dialoge->Anfragen.last().text;
            QVERIFY2(gesagt.startsWith(QStringLiteral("Nicht gespeichert wurden:")), qPrintable(gesagt));
            for (const QString& datei : {QStringLiteral("die Lokdatei"), QStringLiteral("die Projektdatei")})
                QCOMPARE(gesagt.contains(datei), nichtGespeichert.contains(datei));
        }

        const QMap<QString, QByteArray> nachher = Dateien();
        const bool lokdatei = !nichtGespeichert.contains(QStringLiteral("die Lokdatei"));
        QCOMPARE(nachher.value("p/loks.rlx") == vorher.value("p/loks.rlx"), !lokdatei);
        QCOMPARE(nachher.value("p/loks.rlx").contains(",77,"), lokdatei);
        QCOMPARE(nachher.value("p/anlage.rpx") == vorher.value("p/anlage.rpx"),
                 antworten.isEmpty() || nichtGespeichert.contains(QStringLiteral("die Projektdatei")));
        // The train file is saved whatever was answered for the others.
        QVERIFY(nachher.value("p/zuege.rzx").contains("\"ICE\""));
    }

    // Data files that are valid but empty stay in the project: loaded and
    // saved, by the program or by the file tool, every file comes back byte
    // for byte.
    void leereDateienBleiben_data()
    {
        QTest::addColumn<bool>("werkzeug");
        QTest::newRow("Projekt speichern") << false;
        QTest::newRow("Dateiwerkzeug") << true;
    }
    void leereDateienBleiben()
    {
        QFETCH(bool, werkzeug);
        const QByteArray projekt = "\"decoder.rcx\",\"\",\"\",\"Decoder\"\r\n"
                                   "\"loks.rlx\",\"\",\"\",\"Lokomotiven\"\r\n"
                                   "\"zuege.rzx\",\"\",\"\",\"Zuggattungen\"\r\n"
                                   "\"a.rgx\",\"A\",1215304001,\"GleisBild\"\r\n"
                                   "\"fahrwege.rfx\",\"\",\"\",\"Fahrwege\"\r\n"
                                   "\"entscheide.rex\",\"\",\"\",\"Entscheide\"\r\n";
        QVERIFY(Testdateien::Schreiben(Pfad("p/anlage.rpx"), projekt));
        QVERIFY(Testdateien::Schreiben(Pfad("p/a.rgx"), "\"Version 1.1\",\"A\",1215304001\r\n0,0,0,0\r\n"));
        QVERIFY(Testdateien::Schreiben(Pfad("p/decoder.rcx"), "\"Version 1.0\",0\r\n"));
        QVERIFY(Testdateien::Schreiben(Pfad("p/loks.rlx"), "\"Version 1.0\",0\r\n"));
        QVERIFY(Testdateien::Schreiben(Pfad("p/zuege.rzx"), "\"Version 1.1\"\r\n0\r\n0\r\n"));
        QVERIFY(Testdateien::Schreiben(Pfad("p/fahrwege.rfx"), "\"Version 1.1\",0\r\n"));
        QVERIFY(Testdateien::Schreiben(Pfad("p/entscheide.rex"), "\"Version 1.0\",0\r\n"));
        const QMap<QString, QByteArray> vorher = Dateien();

        if (werkzeug) {
            QProcess p;
            p.start(Werkzeug(), {Pfad("p/anlage.rpx")});
            QVERIFY(p.waitForFinished(30000));
            QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        } else {
            App()->Laden(Pfad("p/anlage.rpx"));
            QVERIFY(m_dialoge->Meldungen().isEmpty());
            App()->Speichern(App()->Pfad());
            QVERIFY(App()->Gespeichert());
            QVERIFY(m_dialoge->Anfragen.isEmpty());
        }
        QCOMPARE(Dateien(), vorher);
    }

    // A full path into the project folder is written relative to it, a
    // relative one stays relative when the project is saved elsewhere, a full
    // one outside the folder stays as it was read; each with the separator
    // the file used. So does the path of a record kept as it was read.
    void pfadeRelativ()
    {
        const QByteArray bild = "\"Version 1.1\",\"Zwei\",1215304077\r\n0,0,0,0\r\n";
        QVERIFY(QDir().mkpath(Pfad("p/teil")));
        QVERIFY(Testdateien::Schreiben(Pfad("p/teil/a.rgx"), bild));
        QVERIFY(Testdateien::Schreiben(Pfad("aussen/b.rgx"), QByteArray(bild).replace("77", "78")));
        QVERIFY(Testdateien::Schreiben(Pfad("p/anlage.rpx"),
                                       "\"" + Pfad("p/teil/a.rgx").toUtf8() + "\",\"Zwei\",1215304077,\"GleisBild\"\r\n"
                                       + "\"..\\aussen\\b.rgx\",\"Zwei\",1215304078,\"GleisBild\"\r\n"
                                       + "\"..\\aussen\\b.rgx\",\"\",\"\",\"Bahnhof\"\r\n"));
        App()->Laden(Pfad("p/anlage.rpx"));
        QVERIFY2(m_dialoge->Meldungen().isEmpty(), qPrintable(m_dialoge->Meldungen().join('|')));
        App()->Speichern(App()->Pfad());
        QCOMPARE(Testdateien::Inhalt(Pfad("p/anlage.rpx")),
                 QByteArray("\"teil/a.rgx\",\"Zwei\",1215304077,\"GleisBild\"\r\n"
                            "\"..\\aussen\\b.rgx\",\"Zwei\",1215304078,\"GleisBild\"\r\n"
                            "\"..\\aussen\\b.rgx\",\"\",\"\",\"Bahnhof\"\r\n"));
        QVERIFY(QDir().mkpath(Pfad("q/unter")));
        App()->Speichern(Pfad("q/unter/anlage.rpx"));
        // Outside the new folder the first is listed by its full path again.
        QCOMPARE(Testdateien::Inhalt(Pfad("q/unter/anlage.rpx")),
                 "\"" + Pfad("p/teil/a.rgx").toUtf8() + "\",\"Zwei\",1215304077,\"GleisBild\"\r\n"
                     + "\"..\\..\\aussen\\b.rgx\",\"Zwei\",1215304078,\"GleisBild\"\r\n"
                     + "\"..\\..\\aussen\\b.rgx\",\"\",\"\",\"Bahnhof\"\r\n");
    }

    // A project whose every entry names a kind the program does not know
    // loads nothing, says so, and is never written back with less: refused,
    // the file stays; agreed, every entry is written as it was read. The
    // file tool refuses it and writes nothing.
    void nurUnbekannteEintraege()
    {
        const QByteArray projekt = "\"gb.rgx\",\"Nord\",1215304012,\"gleisbild\"\r\n"
                                   "\"loks.rlx\",\"\",\"\",\"Lokomotiven \"\r\n"
                                   "\"a.rbx\",\"\",\"\",\"Bahnhoefe\"\r\n";
        QVERIFY(Testdateien::Schreiben(Pfad("p/anlage.rpx"), projekt));
        App()->Laden(Pfad("p/anlage.rpx"));
        QCOMPARE(m_dialoge->Meldungen().size(), 1);
        QCOMPARE(m_dialoge->Meldungen().first().count(QStringLiteral("ist unbekannt")), 3);
        QCOMPARE(App()->Ladefehler(), m_dialoge->Meldungen());

        m_dialoge->Antworte(clsDialoge::Nein);
        App()->Speichern(App()->Pfad());
        QCOMPARE(Testdateien::Inhalt(Pfad("p/anlage.rpx")), projekt);
        m_dialoge->Antworte(clsDialoge::Ja);
        App()->Speichern(App()->Pfad());
        QVERIFY(App()->Gespeichert());
        QCOMPARE(Testdateien::Inhalt(Pfad("p/anlage.rpx")), projekt);

        QProcess p;
        p.start(Werkzeug(), {Pfad("p/anlage.rpx")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("ist unbekannt")));
        QCOMPARE(Testdateien::Inhalt(Pfad("p/anlage.rpx")), projekt);
    }

    // The file tool writes only a plain file: a pipe or a device given as
    // the output is refused and stays what it was. A save that fails names
    // its reason in German and leaves the old file whole.
    void ausgabeUndSpeicherfehler()
    {
        const QString eingabe = Testdateien::Beispiel("loks.rlx");
        const QString rohr = Pfad("rohr.rlx");
        QCOMPARE(::mkfifo(QFile::encodeName(rohr).constData(), 0600), 0);
        for (const QString& ausgabe : {rohr, QStringLiteral("/dev/null")}) {
            QProcess p;
            p.start(Werkzeug(), {eingabe, ausgabe});
            QVERIFY(p.waitForFinished(30000));
            QCOMPARE(p.exitCode(), 1);
            const QString fehler = QString::fromUtf8(p.readAllStandardError());
            QVERIFY2(fehler.contains(QStringLiteral("konnte nicht gespeichert werden"))
                         && fehler.contains(QStringLiteral("keine gewöhnliche Datei")),
                     qPrintable(fehler));
        }
        QVERIFY(QFileInfo(rohr).exists() && !QFileInfo(rohr).isFile());

        // A limit on the size of files, with the signal it raises left as
        // the system sets it: the tool reports the failed write and ends with
        // 1, the old file stays whole.
        const QByteArray alt = "alt";
        QVERIFY(Testdateien::Schreiben(Pfad("klein.rlx"), alt));
        QProcess p;
        p.setChildProcessModifier([] {
            ::signal(SIGXFSZ, SIG_DFL);
            const rlimit grenze{64, 64};
            ::setrlimit(RLIMIT_FSIZE, &grenze);
        });
        p.start(Werkzeug(), {eingabe, Pfad("klein.rlx")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        const QString fehler = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(fehler.contains(QStringLiteral("Die Datei würde größer, als das System erlaubt.")), qPrintable(fehler));
        QCOMPARE(Testdateien::Inhalt(Pfad("klein.rlx")), alt);

        // So does "Projekt speichern" in the program (which leaves the
        // signal to its writes at its start): every file it could not write
        // is reported with the reason and named at the end, and stays whole.
        ProjektAnlegen({});
        App()->Laden(Pfad("p/anlage.rpx"));
        const QMap<QString, QByteArray> vorher = Dateien();
        m_dialoge->Anfragen.clear();
        clsDateiSchreiber::DateigrenzeAbfangen();
        rlimit bisher{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &bisher), 0);
        rlimit grenze = bisher;
        grenze.rlim_cur = 64;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &grenze), 0);
        App()->Speichern(App()->Pfad());
        ::setrlimit(RLIMIT_FSIZE, &bisher);
        ::signal(SIGXFSZ, SIG_DFL);
        QVERIFY(!App()->Gespeichert());
        const QStringList gesagt = m_dialoge->Meldungen();
        QVERIFY2(gesagt.size() > 1 && gesagt.first().contains(QStringLiteral("Die Datei würde größer, als das System "
                                                                             "erlaubt.")),
                 qPrintable(gesagt.join('|')));
        QVERIFY2(gesagt.last().startsWith(QStringLiteral("Nicht gespeichert wurden:"))
                     && gesagt.last().contains(QStringLiteral("die Lokdatei"))
                     && gesagt.last().contains(QStringLiteral("die Projektdatei")),
                 qPrintable(gesagt.last()));
        QCOMPARE(Dateien(), vorher);
    }
};

RALVENTO_TEST_MAIN(tst_Dateiganzheit)
#include "tst_Dateiganzheit.moc"
