// The message boxes and input box of the dialog service, and the message
// boxes of the driver libraries, name their buttons in German whatever the
// system's language; Qt's own dialogs get German texts from its translations.

#include "Testumgebung.h"

#include "app/ui/clsQtDialoge.h"
#include "drivers/common/ui/clsTreiberMeldungenQt.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

// Opens the program's modal dialogs with nobody at the screen and checks their button texts and
// results. A test first calls Beantworten(), which arms a timer, and then the dialog, whose call
// blocks until it is answered. The timer fires in the dialog's own event loop, notes the visible
// buttons in m_texte and clicks one, so the call returns and the test can compare. Arming after
// the call would come too late.
class tst_QtDialoge : public QObject
{
    Q_OBJECT

private:
    // Texts from the dialog answered last, in the order findChildren() gives them, hence the
    // sorting before comparisons.
    QStringList m_texte;

    // When the next modal dialog is open: notes its button texts and clicks
    // the button with the text klick.
    void Beantworten(const QString& klick)
    {
        // Emptied when arming, not in the callback: if no dialog is found, the list stays empty
        // instead of keeping the texts of the one before.
        m_texte.clear();
        // Runs once control is back in an event loop, here the one of the dialog opened next. By
        // then Beantworten() has returned, so klick is captured by value.
        QTimer::singleShot(0, this, [this, klick] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            QAbstractButton* ziel = nullptr;
            for (QAbstractButton* knopf : dialog->findChildren<QAbstractButton*>()) {
                // findChildren() also yields hidden buttons; what the user cannot see does not
                // count.
                if (!knopf->isVisible())
                    continue;
                m_texte << knopf->text();
                if (knopf->text() == klick)
                    ziel = knopf;
            }
            // Clicked after the loop, because a click ends the dialog and all texts must be noted
            // first. Without a matching button the dialog is asked to close, so that the test
            // fails in its comparison instead of waiting.
            if (ziel)
                ziel->click();
            else
                dialog->close();
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // An English system.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void meldungen_data()
    {
        // The enum values travel through the table as int and are cast back in meldungen().
        QTest::addColumn<int>("knoepfe");
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<QString>("klick");
        QTest::addColumn<int>("antwort");
        QTest::newRow("OK") << int(clsDialoge::NurOk) << QStringList{"OK"} << "OK" << int(clsDialoge::Ok);
        QTest::newRow("OK Abbrechen") << int(clsDialoge::OkAbbrechen) << QStringList{"OK", "Abbrechen"}
                                      << "Abbrechen" << int(clsDialoge::Abbrechen);
        QTest::newRow("Ja Nein") << int(clsDialoge::JaNein) << QStringList{"Ja", "Nein"} << "Nein"
                                 << int(clsDialoge::Nein);
        // Same texts as the row above, but the other button is clicked; which one is preset is not
        // checked.
        QTest::newRow("Ja Nein, Vorgabe Nein") << int(clsDialoge::JaNeinVorgabeNein) << QStringList{"Ja", "Nein"}
                                               << "Ja" << int(clsDialoge::Ja);
        QTest::newRow("Ja Nein Abbrechen") << int(clsDialoge::JaNeinAbbrechen)
                                           << QStringList{"Ja", "Nein", "Abbrechen"} << "Abbrechen"
                                           << int(clsDialoge::Abbrechen);
        QTest::newRow("Wiederholen") << int(clsDialoge::WiederholenAbbrechen)
                                     << QStringList{"Wiederholen", "Abbrechen"} << "Wiederholen"
                                     << int(clsDialoge::Wiederholen);
    }
    void meldungen()
    {
        QFETCH(int, knoepfe);
        QFETCH(QStringList, texte);
        QFETCH(QString, klick);
        QFETCH(int, antwort);
        clsQtDialoge dialoge;
        Beantworten(klick);
        const clsDialoge::Antwort a =
            dialoge.Meldung(QStringLiteral("Soll der Aktuelle Anlagenstand gespeichert werden?"),
                            clsDialoge::Knoepfe(knoepfe), clsDialoge::Frage, QString());
        QCOMPARE(int(a), antwort);
        // Button order depends on the platform's style, so both lists are sorted. texte is a local
        // copy; the table stays as it is.
        m_texte.sort();
        texte.sort();
        QCOMPARE(m_texte, texte);
    }

    void eingabe()
    {
        clsQtDialoge dialoge;
        // Differs from the suggested "12", so an untouched result can be told from a written one:
        // Abbrechen must leave "alt", OK must bring "12".
        QString ergebnis = QStringLiteral("alt");
        Beantworten(QStringLiteral("Abbrechen"));
        QVERIFY(!dialoge.Eingabe(QStringLiteral("Adresse?"), QString(), QStringLiteral("12"), ergebnis));
        QCOMPARE(ergebnis, QStringLiteral("alt"));
        m_texte.sort();
        QCOMPARE(m_texte, (QStringList{"Abbrechen", "OK"}));

        // The timer fires once, so the second dialog needs its own arming.
        Beantworten(QStringLiteral("OK"));
        QVERIFY(dialoge.Eingabe(QStringLiteral("Adresse?"), QString(), QStringLiteral("12"), ergebnis));
        QCOMPARE(ergebnis, QStringLiteral("12"));
    }

    void treibermeldung()
    {
        clsTreiberMeldungenQt meldungen(QStringLiteral("Pellora"));
        Beantworten(QStringLiteral("Abbrechen"));
        meldungen.Meldung(QStringLiteral("Keine Verbindung"), clsTreiberMeldungen::OkAbbrechen,
                          clsTreiberMeldungen::Kritisch, QString());
        m_texte.sort();
        QCOMPARE(m_texte, (QStringList{"Abbrechen", "OK"}));
    }

    void qtEigeneDialoge()
    {
        // Qt's own dialogs (files, colours, printers) take the texts of its
        // German translations.
        QVERIFY(clsQtDialoge::QtTexteDeutsch());
        QVERIFY(clsQtDialoge::QtTexteDeutsch()); // once is enough
        QDialogButtonBox knoepfe(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
        QCOMPARE(knoepfe.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
        // The ampersand marking the shortcut letter is taken out of the copy text() returns; the
        // Abbrechen text above is compared as it is.
        QCOMPARE(knoepfe.button(QDialogButtonBox::Open)->text().remove(QLatin1Char('&')), QStringLiteral("Öffnen"));
    }
};

RALVENTO_TEST_MAIN(tst_QtDialoge)
#include "tst_QtDialoge.moc"
