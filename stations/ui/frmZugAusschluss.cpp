/*
 * Lets the user edit one awaited train: which trains match, what to wait for, from which direction
 * and for how long. setRichtungen has to run before setWerte, since it supplies the directions and
 * the fourth condition that setWerte may select. Werte hands the entries back as they stand,
 * without checking them. OK, cancel and the close box are merely reported; the window goes away
 * when Entladen is called.
 */
#include "stations/ui/frmZugAusschluss.h"

#include "app/ui/clsSchluesselCombo.h"
#include "app/ui/modFenster.h"
#include "automation/ui/modFahrwegeFenster.h"
#include "stations/clsBahnhofsverwaltung.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using modFenster::Benannt;

frmZugAusschluss::frmZugAusschluss(clsBahnhofsverwaltung* verwaltung, QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmZugAusschluss"));
    setWindowTitle(QStringLiteral("Anschluss"));

    lblModus = modFahrwegeFenster::FahrwegeKopf(this, QStringLiteral("Warten bis"));
    cmbWenn = Benannt(new QComboBox(this), QStringLiteral("cmbWenn"));
    cmbWenn->setToolTip(QStringLiteral("Bedingung festlegen"));
    icbBedingung = Benannt(new clsSchluesselCombo(this), QStringLiteral("icbBedingung"));
    txtBedingung = Benannt(new QLineEdit(this), QStringLiteral("txtBedingung"));
    cmbFunktion = Benannt(new QComboBox(this), QStringLiteral("cmbFunktion"));
    lblBez = Benannt(new QLabel(QStringLiteral("Ankuft aus:"), this), QStringLiteral("lblBez"));
    icbRichtung = Benannt(new clsSchluesselCombo(this), QStringLiteral("icbRichtung"));
    chkSchonDa =
        Benannt(new QCheckBox(QStringLiteral("Zug kann schon im Bhf sein"), this), QStringLiteral("chkSchonDa"));
    txtZeit = Benannt(new QLineEdit(this), QStringLiteral("txtZeit"));
    QPushButton* ok = nullptr;
    QPushButton* abbrechen = nullptr;
    QHBoxLayout* knoepfe = modFahrwegeFenster::FahrwegeKnoepfe(this, ok, abbrechen);
    cmdOK = ok;
    cmdCancel = abbrechen;

    auto* felder = new QGridLayout;
    auto* wenn = new QHBoxLayout;
    wenn->addWidget(cmbWenn);
    wenn->addWidget(icbBedingung);
    wenn->addWidget(txtBedingung);
    felder->addLayout(wenn, 0, 0, 1, 3);
    felder->addWidget(cmbFunktion, 1, 0, 1, 3);
    felder->addWidget(lblBez, 2, 0);
    felder->addWidget(icbRichtung, 2, 1, 1, 2);
    felder->addWidget(chkSchonDa, 3, 0, 1, 3);
    felder->addWidget(new QLabel(QStringLiteral("Maximale Wartezeit:"), this), 4, 0);
    felder->addWidget(txtZeit, 4, 1);
    felder->addWidget(new QLabel(QStringLiteral("sec."), this), 4, 2);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(lblModus);
    spalte->addLayout(felder);
    spalte->addLayout(knoepfe);

    // Position 0 or 1 shows the key list, filled for that kind, and position 2 the number field.
    // "Nur Richtung" at position 3 needs no further value, so both stay hidden, as they do when
    // nothing is selected.
    connect(cmbWenn, &QComboBox::currentIndexChanged, this, [this](int i) {
        txtBedingung->hide();
        icbBedingung->hide();
        if (i == 0 || i == 1) {
            modFahrwegeFenster::FahrwegeKriterienFuellen(icbBedingung, qint16(i));
            icbBedingung->show();
        } else if (i == 2) {
            txtBedingung->show();
        }
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { Q_EMIT OK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Q_EMIT Abbrechen(); });

    // The handler is connected by now on purpose: the first item becomes current and fires it with
    // 0, which fills icbBedingung and hides the number field. The setCurrentIndex(0) after it
    // changes nothing any more and could not do this alone.
    cmbWenn->addItems({QStringLiteral("Gattung"), QStringLiteral("Typ"), QStringLiteral("Nummer")});
    cmbWenn->setCurrentIndex(0);
    cmbFunktion->addItems({QStringLiteral("Ankunft abwarten"), QStringLiteral("Überholung abwarten")});
    cmbFunktion->setCurrentIndex(0);
    chkSchonDa->setChecked(true);

    // Connected last, after the defaults are set. Cancel reaches the manager as a form close with
    // false, OK through a slot of its own.
    if (verwaltung) {
        connect(this, &frmZugAusschluss::OK, verwaltung, &clsBahnhofsverwaltung::fAZug_OK);
        connect(this, &frmZugAusschluss::Abbrechen, verwaltung, [verwaltung] { verwaltung->fAZug_FormClose(false); });
    }
}

void frmZugAusschluss::Zeigen()
{
    modFenster::Vorholen(this);
}

void frmZugAusschluss::Entladen()
{
    modFenster::Entladen(this, m_entladen);
}

// The close box counts as cancel. Once m_entladen is set the window is being unloaded already, and
// a cancel would report the same end again.
void frmZugAusschluss::closeEvent(QCloseEvent* ereignis)
{
    ereignis->accept();
    if (!m_entladen)
        Q_EMIT Abbrechen();
}

// Fills the directions from the entry tracks, with "ALLE" ahead of them. One entry in the list
// therefore means that there are no entry tracks, which Werte and setWerte test with count() > 1.
void frmZugAusschluss::setRichtungen(const Eintraege& einfahrten)
{
    icbRichtung->clear();
    icbRichtung->Hinzu(QStringLiteral("ALLE"), QStringLiteral("[alle Richtungen]"));
    for (const auto& eintrag : einfahrten)
        icbRichtung->Hinzu(eintrag.first, eintrag.second);
    // Without entry tracks there is no direction to choose, so the list goes, and "Nur Richtung"
    // is not offered.
    if (einfahrten.isEmpty()) {
        icbRichtung->hide();
        lblBez->hide();
    } else {
        icbRichtung->setCurrentIndex(0);
        // The three fixed conditions give a count of 3; the test keeps a second call from adding
        // the fourth again.
        if (cmbWenn->count() < 4)
            cmbWenn->addItem(QStringLiteral("Nur Richtung"));
    }
}

// Reads all fields, also the hidden ones: kriteriumKey and nummer are both filled, and bedingung
// tells which of them counts. Number and time remain text for the receiver to convert.
clsZugAusschlussAnzeige::Felder frmZugAusschluss::Werte() const
{
    Felder felder;
    felder.bedingung = qint16(cmbWenn->currentIndex());
    felder.kriteriumKey = icbBedingung->Schluessel();
    felder.nummer = txtBedingung->text();
    felder.funktion = qint16(cmbFunktion->currentIndex());
    // Empty when the list holds nothing but "ALLE", so a station without entry tracks gives no
    // direction rather than "ALLE".
    felder.richtung = icbRichtung->count() > 1 ? icbRichtung->Schluessel() : QString();
    felder.schonDa = chkSchonDa->checkState() != Qt::Unchecked;
    felder.zeit = txtZeit->text();
    return felder;
}

// Replaces the waiting time alone and leaves the other fields as the user has them.
void frmZugAusschluss::setZeit(const QString& zeit)
{
    txtZeit->setText(zeit);
}

// Indexes outside their lists are skipped, so the current choice stays. Selecting the condition
// comes before the key, because the change refills icbBedingung: for bedingung 1 the handler first
// loads the types, and then the key is looked up among them.
void frmZugAusschluss::setWerte(const Felder& felder)
{
    chkSchonDa->setChecked(felder.schonDa);
    if (felder.funktion >= 0 && felder.funktion < cmbFunktion->count())
        cmbFunktion->setCurrentIndex(felder.funktion);
    // A kind not offered ("Nur Richtung" without entry tracks) leaves
    // "Gattung".
    if (felder.bedingung >= 0 && felder.bedingung < cmbWenn->count())
        cmbWenn->setCurrentIndex(felder.bedingung);
    txtZeit->setText(felder.zeit);
    if (felder.bedingung == 0 || felder.bedingung == 1)
        icbBedingung->Waehlen(felder.kriteriumKey);
    else if (felder.bedingung == 2)
        txtBedingung->setText(felder.nummer);
    // Skipped when there are no entry tracks, as the list then holds just "ALLE".
    if (icbRichtung->count() > 1)
        icbRichtung->Waehlen(felder.richtung);
}
