// Another project replacing the open one, from the menu and the toolbar
// ("Neues Projekt", "Projekt öffnen") with the real main window and the
// real locomotive list: a project changed since it was opened is not given
// up unasked. "Abbrechen" leaves everything as it was (the running
// locomotive too), "Nein" gives the changes up, "Ja" saves them first; the
// question about running locomotives comes after that. The list shows the
// locomotives of the project that is open, none of the one that went. A
// project unchanged since it was opened or saved goes without a question.

#include "Testdateien.h"
#include "Testumgebung.h"
#include "tests/locos/LokFensterTestbett.h"

#include "app/clsKelmEdit.h"
#include "app/clsProjektbaum.h"
#include "app/modVantrel.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "locos/clsLoksteuerung.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
QByteArray Inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly))
        f.write(inhalt);
}

// A project of one empty diagram and one locomotive, as the program writes it.
void Projekt(const QString& ordner, qint32 id, const QString& lok, int adresse)
{
    Schreiben(ordner + QStringLiteral("/bild.rgx"),
              QStringLiteral("\"Version 1.1\",\"Bild\",%1\r\n0,0,0,0\r\n").arg(id).toLatin1());
    Schreiben(ordner + QStringLiteral("/loks.rlx"),
              "\"Version 1.0\",1\r\n" + Testdateien::Lokrecord(lok, adresse, QStringLiteral("Nr ") + lok));
    Schreiben(ordner + QStringLiteral("/anlage.rpx"),
              QStringLiteral("\"loks.rlx\",\"\",\"\",\"Lokomotiven\"\r\n\"bild.rgx\",\"Bild\",%1,\"GleisBild\"\r\n")
                  .arg(id)
                  .toLatin1());
}

const QString Frage = QStringLiteral("Soll der Aktuelle Anlagenstand gespeichert werden?");
}

class tst_Projektwechsel : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsLokFensterTestbett> t;
    std::unique_ptr<QTemporaryDir> m_ordner;

    QString Pfad(const QString& name) const { return m_ordner->filePath(name); }
    QStringList Lokschluessel() const
    {
        QStringList keys;
        for (int i = 1; i <= t->Loks()->Count(); ++i)
            keys << t->Loks()->Key(i);
        return keys;
    }
    static void BaumWaehlen(const QString& key)
    {
        if (clsProjektbaum* baum = modVantrel::ProjektBaum())
            baum->KnotenWaehlen(key);
    }
    // The texts of the message boxes since the request numbered ab.
    QStringList Fragen(qsizetype ab) const
    {
        QStringList texte;
        for (qsizetype i = ab; i < t->dialoge->Anfragen.size(); ++i) {
            if (t->dialoge->Anfragen.at(i).art == QStringLiteral("Meldung"))
                texte << t->dialoge->Anfragen.at(i).text.section(QLatin1Char(':'), 0, 0);
        }
        return texte;
    }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<clsLokFensterTestbett>();
        m_ordner = std::make_unique<QTemporaryDir>();
        Projekt(Pfad("a"), 1215304012, QStringLiteral("L1"), 3);
        Projekt(Pfad("b"), 1216304012, QStringLiteral("L7"), 7);
    }
    void cleanup()
    {
        t.reset();
        m_ordner.reset();
    }

    void aenderungenGehenNichtUngefragt_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<int>("antwort");
        const QList<QPair<const char*, clsDialoge::Antwort>> antworten{
            {"Abbrechen", clsDialoge::Abbrechen}, {"Nein", clsDialoge::Nein}, {"Ja", clsDialoge::Ja}};
        for (const char* weg : {"Menü Neues Projekt", "Neu → Neues Projekt", "Menü Projekt öffnen",
                                "Projekt öffnen (Werkzeugleiste)"}) {
            for (const auto& [name, antwort] : antworten)
                QTest::addRow("%s, %s", weg, name) << QString::fromUtf8(weg) << int(antwort);
        }
    }
    void aenderungenGehenNichtUngefragt()
    {
        QFETCH(QString, weg);
        QFETCH(int, antwort);
        const bool oeffnen = weg.contains(QStringLiteral("öffnen"));
        t->App()->Laden(Pfad("a/anlage.rpx"));
        QCOMPARE(Lokschluessel(), QStringList{"L1"});
        QVERIFY(!t->App()->Geaendert());
        const QByteArray projekt = Inhalt(Pfad("a/anlage.rpx"));
        const QByteArray loks = Inhalt(Pfad("a/loks.rlx"));

        // A new locomotive; the list shows it, and L1 runs.
        t->Lok(QStringLiteral("L2"), 4);
        t->Verwaltung()->ShowLokVW();
        QCOMPARE(t->Liste()->Zeilen(), 2);
        QVERIFY(t->App()->Geaendert());
        t->Router()->LokSteuerung()->Steuern(3, 5, true, false, false, false, false, false, false);
        QCOMPARE(t->Loks()->Item(QStringLiteral("L1"))->IstSpeed(), qint16(5));
        t->quelle->Protokoll.clear();

        const qsizetype ab = t->dialoge->Anfragen.size();
        if (oeffnen)
            t->dialoge->AntworteDatei(Pfad("b/anlage.rpx"));
        t->dialoge->Antworte(clsDialoge::Antwort(antwort));
        // Asked next: stop the running locomotive (yes).
        t->dialoge->Antworte(clsDialoge::Ja);
        if (weg == QStringLiteral("Menü Neues Projekt"))
            t->haupt->Menueeintrag(QStringLiteral("mnuDatei"), 10)->trigger();
        else if (weg == QStringLiteral("Neu → Neues Projekt"))
            t->haupt->Schaltflaeche(QStringLiteral("NeuProjekt"))->trigger();
        else if (weg == QStringLiteral("Menü Projekt öffnen"))
            t->haupt->Menueeintrag(QStringLiteral("mnuDatei"), 12)->trigger();
        else
            t->haupt->Schaltflaeche(QStringLiteral("ÖffneProjekt"))->trigger();

        // The question first (after the file chosen), as the exit asks it,
        // with "Abbrechen" too.
        const qsizetype frage = ab + (oeffnen ? 1 : 0);
        QVERIFY(t->dialoge->Anfragen.size() > frage);
        const clsSkriptDialoge::Anfrage a = t->dialoge->Anfragen.at(frage);
        QCOMPARE(a.text, Frage);
        QCOMPARE(a.knoepfe, clsDialoge::JaNeinAbbrechen);
        QCOMPARE(a.symbol, clsDialoge::Frage);

        if (antwort == clsDialoge::Abbrechen) {
            // Nothing happened: the project, its files, the list, the
            // running locomotive.
            QCOMPARE(Fragen(ab), QStringList{Frage});
            QCOMPARE(t->App()->Pfad(), Pfad("a/anlage.rpx"));
            QCOMPARE(Lokschluessel(), (QStringList{"L1", "L2"}));
            QCOMPARE(t->Liste()->Zeilen(), 2);
            QCOMPARE(Inhalt(Pfad("a/anlage.rpx")), projekt);
            QCOMPARE(Inhalt(Pfad("a/loks.rlx")), loks);
            QCOMPARE(t->Loks()->Item(QStringLiteral("L1"))->IstSpeed(), qint16(5));
            QVERIFY(t->Befehle().isEmpty());
            QVERIFY(t->App()->Geaendert());
            t->dialoge->AntwortenVerwerfen();
            return;
        }
        // Then the running locomotive, stopped before it is let go.
        QCOMPARE(Fragen(ab), (QStringList{Frage, "Diese Lok fährt noch"}));
        QVERIFY2(!t->Befehle().isEmpty() && t->Befehle().constFirst().startsWith(QStringLiteral("3,0,")),
                 qPrintable(t->Befehle().join(QLatin1Char('|'))));
        if (antwort == clsDialoge::Ja) {
            // Saved first: the new locomotive is in the file.
            QVERIFY(Inhalt(Pfad("a/loks.rlx")) != loks);
            QVERIFY(Inhalt(Pfad("a/loks.rlx")).contains("\"L2\""));
        } else {
            QCOMPARE(Inhalt(Pfad("a/loks.rlx")), loks);
        }
        QCOMPARE(Inhalt(Pfad("a/anlage.rpx")), projekt);
        // The list shows the project now open, nothing of the one before.
        if (oeffnen) {
            QCOMPARE(t->App()->Pfad(), Pfad("b/anlage.rpx"));
            QCOMPARE(Lokschluessel(), QStringList{"L7"});
            QCOMPARE(t->Liste()->Zeilen(), 1);
            QVERIFY(t->Liste()->Zeilenelement(QStringLiteral("L7")));
        } else {
            QVERIFY(t->App()->Pfad().isEmpty());
            QVERIFY(Lokschluessel().isEmpty());
            QCOMPARE(t->Liste()->Zeilen(), 0);
        }
        QVERIFY(!t->App()->Geaendert());

        // Unchanged, the project goes without a question.
        const qsizetype danach = t->dialoge->Anfragen.size();
        t->haupt->Menueeintrag(QStringLiteral("mnuDatei"), 10)->trigger();
        QCOMPARE(t->dialoge->Anfragen.size(), danach);
        QVERIFY(Lokschluessel().isEmpty());
    }

    // The sample project opened and looked at (modes changed, drawing and
    // manual operation) counts as unchanged: a new project follows without
    // a question.
    void beispielUnveraendert()
    {
        const QString quelle = QStringLiteral(RALVENTO_QUELLORDNER "/beispiele/simulatoranlage");
        QVERIFY(QDir().mkpath(Pfad("s")));
        for (const QString& name : QDir(quelle).entryList(QDir::Files))
            QVERIFY(QFile::copy(quelle + QLatin1Char('/') + name, Pfad(QStringLiteral("s/") + name)));
        t->App()->Laden(Pfad("s/anlage.rpx"));
        QVERIFY(t->App()->Ladefehler().isEmpty());
        QVERIFY(t->Loks()->Count() > 0);
        QVERIFY(!t->App()->Geaendert());
        for (qint16 modus : {1, 2, 11, 10, 0}) {
            t->App()->setModus(modus);
            QVERIFY2(!t->App()->Geaendert(), qPrintable(QString::number(modus)));
        }
        const qsizetype ab = t->dialoge->Anfragen.size();
        t->haupt->Menueeintrag(QStringLiteral("mnuDatei"), 10)->trigger();
        QCOMPARE(t->dialoge->Anfragen.size(), ab);
        QCOMPARE(t->Loks()->Count(), 0);
    }

    // What counts as a change: a diagram added or drawn on, a file saved
    // alone under another name (the project file still lists the old one),
    // a locomotive changed and changed back (no change). Saving the
    // project ends the change; "Ja" with a save that fails keeps the
    // project open.
    void wasAlsAenderungZaehlt()
    {
        t->App()->Laden(Pfad("a/anlage.rpx"));
        QVERIFY(!t->App()->Geaendert());
        clsLok* lok = t->Loks()->Item(QStringLiteral("L1"));
        lok->setBeschreibung(QStringLiteral("anders"));
        QVERIFY(t->App()->Geaendert());
        lok->setBeschreibung(QString());
        QVERIFY(!t->App()->Geaendert());

        // The diagram drawn on.
        clsGleisbild* gb = t->App()->Gleisbilder()->Item(QStringLiteral("GB1215304012"));
        QVERIFY(gb);
        QString key = colElemente::Schluessel(3, 2);
        gb->Elemente()->Add(key, 5, 3, 2, gb);
        QVERIFY(t->App()->Geaendert());
        // Saved alone: the diagram counts as saved, the project as before.
        BaumWaehlen(gb->Key());
        t->App()->DateiSpeichern(false);
        QVERIFY(!t->App()->Geaendert());
        t->dialoge->AntworteDatei(Pfad("a/neu.rgx"));
        t->App()->DateiSpeichern(true);
        QCOMPARE(gb->Pfad(), Pfad("a/neu.rgx"));
        QVERIFY(t->App()->Geaendert());
        t->App()->Speichern(t->App()->Pfad());
        QVERIFY(t->App()->Gespeichert());
        QVERIFY(!t->App()->Geaendert());

        // "Ja" with a save that fails keeps the project open.
        // (A folder where the project file was: it cannot be written.)
        lok->setBeschreibung(QStringLiteral("noch einmal anders"));
        QVERIFY(QFile::remove(Pfad("a/anlage.rpx")));
        QVERIFY(QDir().mkpath(Pfad("a/anlage.rpx")));
        const qsizetype ab = t->dialoge->Anfragen.size();
        t->dialoge->Antworte(clsDialoge::Ja);
        t->App()->NeuesProjekt();
        QCOMPARE(Fragen(ab).value(0), Frage);
        QCOMPARE(t->App()->Pfad(), Pfad("a/anlage.rpx"));
        QCOMPARE(Lokschluessel(), QStringList{"L1"});
        QCOMPARE(t->haupt->Panel(QStringLiteral("Status"))->text(),
                 QStringLiteral("Das Projekt bleibt geöffnet: es ist nicht ganz gespeichert."));
    }

};

RALVENTO_TEST_MAIN(tst_Projektwechsel)
#include "tst_Projektwechsel.moc"
