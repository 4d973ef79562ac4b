/*
 * Edits one train rule: the condition, the tracks it applies to, what the train does, its new
 * number and the trains it depends on. The manager supplies the track lists with setGleise, then
 * the values with setWerte, and reads them back with Werte. The list of dependencies is filled row
 * by row through AbhZeile, and its buttons send out keys without changing the list. A new number
 * is asked for with NeueNummer, and its text comes back through setZugnummerText. The window does
 * not close itself on OK or cancel; that is left to Entladen.
 */
#include "stations/ui/frmZugBein.h"

#include "app/ui/clsSchluesselCombo.h"
#include "app/ui/modFenster.h"
#include "automation/ui/modFahrwegeFenster.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "stations/ui/modBahnhofFenster.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using modFenster::Benannt;

// Creates the widgets, then connects the handlers and fills the lists after that, so that the
// first items already bring the dependent fields into the right state.
frmZugBein::frmZugBein(clsBahnhofsverwaltung* verwaltung, QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmZugBein"));
    setWindowTitle(QStringLiteral("Zugbeinflussung"));

    lblModus = modFahrwegeFenster::FahrwegeKopf(this, QStringLiteral("Bahnhofsfahrverhalten"));
    cmbWenn = Benannt(new QComboBox(this), QStringLiteral("cmbWenn"));
    cmbWenn->setToolTip(QStringLiteral("Bedingung festlegen"));
    icbBedingung = Benannt(new clsSchluesselCombo(this), QStringLiteral("icbBedingung"));
    txtBedingung = Benannt(new QLineEdit(this), QStringLiteral("txtBedingung"));
    lblEinfahrt =
        Benannt(new QLabel(QStringLiteral("Anwenden bei Einfahrt aus:"), this), QStringLiteral("lblEinfahrt"));
    icbEinfahrt = Benannt(new clsSchluesselCombo(this), QStringLiteral("icbEinfahrt"));
    icbGleise = Benannt(new clsSchluesselCombo(this), QStringLiteral("icbGleise"));
    cmbTun = Benannt(new QComboBox(this), QStringLiteral("cmbTun"));
    cmbTun->setToolTip(QStringLiteral("Konsequenzen"));
    picAufenthalt = Benannt(new QWidget(this), QStringLiteral("picAufenthalt"));
    txtAufenthalt = Benannt(new QLineEdit(picAufenthalt), QStringLiteral("txtAufenthalt"));
    auto* aufenthalt = new QHBoxLayout(picAufenthalt);
    aufenthalt->setContentsMargins(0, 0, 0, 0);
    aufenthalt->addWidget(new QLabel(QStringLiteral("Mindestaufenthalt"), picAufenthalt));
    aufenthalt->addWidget(txtAufenthalt);
    aufenthalt->addWidget(new QLabel(QStringLiteral("sec"), picAufenthalt));
    cmbZugnummer = Benannt(new QComboBox(this), QStringLiteral("cmbZugnummer"));
    lblZugnummer = Benannt(new QLabel(this), QStringLiteral("lblZugnummer"));
    // A QLabel has no click signal, so the mouse release is caught in eventFilter. This lets the
    // user change a number that is set already.
    lblZugnummer->installEventFilter(this);
    lblZugnummer->hide();

    picAbhaengig = Benannt(new QWidget(this), QStringLiteral("picAbhaengig"));
    lvwZuege = modFenster::Zeilenliste(picAbhaengig, QStringLiteral("lvwZuege"));
    lvwZuege->setHeaderLabels(
        {QStringLiteral("Zug"), QStringLiteral("Art"), QStringLiteral("Richtung"), QStringLiteral("Zeit")});
    lvwZuege->header()->setStretchLastSection(false);
    // 1200, 750, 1200 and 600 twips.
    const int breiten[4] = {80, 50, 80, 40};
    // The bound 4 has to match both the headings and breiten.
    for (int i = 0; i < 4; ++i)
        lvwZuege->setColumnWidth(i, breiten[i]);
    cmdNewZug = modBahnhofFenster::BahnhofKnopf(picAbhaengig, QStringLiteral("cmdNewZug"), QStringLiteral("Neuer Zug"),
                                                QStyle::SP_FileIcon);
    cmdEditZug = modBahnhofFenster::BahnhofKnopf(picAbhaengig, QStringLiteral("cmdEditZug"),
                                                 QStringLiteral("Zug bearbeiten"), QStyle::SP_FileDialogDetailedView);
    cmdDeleteZug = modBahnhofFenster::BahnhofKnopf(picAbhaengig, QStringLiteral("cmdDeleteZug"),
                                                   QStringLiteral("Zug Löschen"), QStyle::SP_TrashIcon);
    auto* abhaengig = new QGridLayout(picAbhaengig);
    abhaengig->setContentsMargins(0, 0, 0, 0);
    abhaengig->addWidget(new QLabel(QStringLiteral("Abhängig von folgenden Zügen"), picAbhaengig), 0, 0, 1, 2);
    abhaengig->addWidget(lvwZuege, 1, 0, 3, 1);
    abhaengig->addWidget(cmdNewZug, 1, 1);
    abhaengig->addWidget(cmdEditZug, 2, 1);
    abhaengig->addWidget(cmdDeleteZug, 3, 1);

    QPushButton* ok = nullptr;
    QPushButton* abbrechen = nullptr;
    QHBoxLayout* knoepfe = modFahrwegeFenster::FahrwegeKnoepfe(this, ok, abbrechen);
    cmdOK = ok;
    cmdCancel = abbrechen;

    auto* felder = new QGridLayout;
    felder->addWidget(new QLabel(QStringLiteral("Wenn"), this), 0, 0);
    auto* wenn = new QHBoxLayout;
    wenn->addWidget(cmbWenn);
    wenn->addWidget(icbBedingung);
    wenn->addWidget(txtBedingung);
    felder->addLayout(wenn, 0, 1);
    felder->addWidget(lblEinfahrt, 1, 0);
    felder->addWidget(icbEinfahrt, 1, 1);
    felder->addWidget(new QLabel(QStringLiteral("Anwenden bei Ankunft in:"), this), 2, 0);
    felder->addWidget(icbGleise, 2, 1);
    felder->addWidget(cmbTun, 3, 0);
    felder->addWidget(picAufenthalt, 3, 1);
    felder->addWidget(new QLabel(QStringLiteral("Zugnummer"), this), 4, 0);
    auto* nummer = new QHBoxLayout;
    nummer->addWidget(cmbZugnummer);
    nummer->addWidget(lblZugnummer);
    felder->addLayout(nummer, 4, 1);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(lblModus);
    spalte->addLayout(felder);
    spalte->addWidget(picAbhaengig);
    spalte->addLayout(knoepfe);

    connect(cmbWenn, &QComboBox::currentIndexChanged, this, &frmZugBein::WennGewaehlt);
    // The minimum stay and the dependencies matter just for 1, "Aufenthalt", and 2,
    // "Fahrtrichtungswechsel". For "Durchfahrt" and "Abstellen" both panels are hidden, but their
    // contents are kept.
    connect(cmbTun, &QComboBox::currentIndexChanged, this, [this](int i) {
        picAufenthalt->setVisible(i == 1 || i == 2);
        picAbhaengig->setVisible(i == 1 || i == 2);
    });
    // Position 2, the new number, shows the label and asks for a number if none is there yet. An
    // existing text is not asked for again; a click on the label does that. m_fuellen keeps the
    // question away while setWerte fills the window.
    connect(cmbZugnummer, &QComboBox::currentIndexChanged, this, [this](int i) {
        lblZugnummer->setVisible(i == 2);
        if (i == 2 && lblZugnummer->text().isEmpty() && !m_fuellen)
            Q_EMIT NeueNummer();
    });
    connect(cmdNewZug, &QToolButton::clicked, this, [this] { Q_EMIT NewZug(); });
    // The row's key goes out with the signal. The row itself changes or goes when AbhZeile or
    // AbhEntfernen is called.
    modBahnhofFenster::BahnhofMitZeile(cmdEditZug, lvwZuege, this, [this](const QString& key) { Q_EMIT EditZug(key); });
    modBahnhofFenster::BahnhofMitZeile(cmdDeleteZug, lvwZuege, this,
                                       [this](const QString& key) { Q_EMIT DeleteZug(key); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { Q_EMIT OK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Q_EMIT Abbrechen(); });

    // The fixed lists and their defaults.
    cmbWenn->addItems({QStringLiteral("Typ"), QStringLiteral("Nummer"), QStringLiteral("Alle Züge")});
    // Adding the items selects "Durchfahrt" and hides both panels; the next line moves on to
    // "Aufenthalt" and shows them again. The positions are the values of Felder::funktion, so the
    // order must not change.
    cmbTun->addItems({QStringLiteral("Durchfahrt"), QStringLiteral("Aufenthalt"),
                      QStringLiteral("Fahrtrichtungswechsel"), QStringLiteral("Abstellen")});
    cmbTun->setCurrentIndex(1);
    txtAufenthalt->setText(QStringLiteral("10"));
    // The positions 0 to 2 are handed out as Felder::zugnummer, and the handler above relies on 2
    // being the new number.
    cmbZugnummer->addItems({QStringLiteral("Unverändert"), QStringLiteral(" + 1 (0-9)"), QStringLiteral("Neu Nummer")});
    cmbZugnummer->setCurrentIndex(0);

    // Done after the defaults are set, so filling the lists cannot reach the manager.
    if (verwaltung) {
        connect(this, &frmZugBein::OK, verwaltung, &clsBahnhofsverwaltung::fBFahr_OK);
        connect(this, &frmZugBein::Abbrechen, verwaltung, [verwaltung] { verwaltung->fBFahr_FormClose(false); });
        connect(this, &frmZugBein::NewZug, verwaltung, &clsBahnhofsverwaltung::fBFahr_NewZug);
        connect(this, &frmZugBein::EditZug, verwaltung, &clsBahnhofsverwaltung::fBFahr_EditZug);
        connect(this, &frmZugBein::DeleteZug, verwaltung, &clsBahnhofsverwaltung::fBFahr_DeleteZug);
        connect(this, &frmZugBein::NeueNummer, verwaltung, &clsBahnhofsverwaltung::fBFahr_NeueNummer);
    }
}

// Hides both inputs first and then shows the one that fits. "Alle Züge" at position 2 and no
// selection, -1, need no input and leave both hidden.
void frmZugBein::WennGewaehlt(int position)
{
    txtBedingung->hide();
    icbBedingung->hide();
    if (position == 0) {
        // The 1 is the kind of list and not the position: the types stand at position 0 here,
        // while in frmZugAusschluss they are at position 1, where kind and position agree.
        modFahrwegeFenster::FahrwegeKriterienFuellen(icbBedingung, 1);
        icbBedingung->show();
    } else if (position == 1) {
        txtBedingung->show();
    }
}

void frmZugBein::Zeigen()
{
    modFenster::Vorholen(this);
}

void frmZugBein::Entladen()
{
    modFenster::Entladen(this, m_entladen);
}

// The close box counts as cancel, unless the window is being unloaded already.
void frmZugBein::closeEvent(QCloseEvent* ereignis)
{
    ereignis->accept();
    if (!m_entladen)
        Q_EMIT Abbrechen();
}

// Reacts to the release of any mouse button on the number label and passes the event on, so the
// label still handles it as usual.
bool frmZugBein::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == lblZugnummer && ereignis->type() == QEvent::MouseButtonRelease)
        Q_EMIT NeueNummer();
    return QWidget::eventFilter(objekt, ereignis);
}

// Fills both track lists, each with "Alle" as first and selected entry. It has to run before
// setWerte, which picks its keys from these lists; a later call would set both choices back to
// "Alle".
void frmZugBein::setGleise(const Eintraege& einfahrten, const Eintraege& gleise)
{
    icbEinfahrt->clear();
    // The key is spelt "Alle" here and "ALLE" in frmZugAusschluss, so the two cannot be compared
    // directly.
    icbEinfahrt->Hinzu(QStringLiteral("Alle"), QStringLiteral("Allen Richtungen"));
    for (const auto& eintrag : einfahrten)
        icbEinfahrt->Hinzu(eintrag.first, eintrag.second);
    icbEinfahrt->setCurrentIndex(0);
    // A count of 1 means just "Alle" and thus no entry tracks: list and label are hidden. With two
    // entry tracks the count is 3 and both show. As visibility is set either way, the method can
    // be called again.
    icbEinfahrt->setVisible(icbEinfahrt->count() > 1);
    lblEinfahrt->setVisible(icbEinfahrt->count() > 1);
    icbGleise->clear();
    icbGleise->Hinzu(QStringLiteral("Alle"), QStringLiteral("Alle Gleise"));
    for (const auto& eintrag : gleise)
        icbGleise->Hinzu(eintrag.first, eintrag.second);
    icbGleise->setCurrentIndex(0);
}

// Takes the fields as they stand, hidden ones included: typKey and nummer are both filled, and
// kriterium tells which counts, -1 if nothing is selected. Stay and numbers are unchecked text.
// When the entry list is hidden, einfahrt still carries the key "Alle".
clsZugBeinAnzeige::Felder frmZugBein::Werte() const
{
    Felder felder;
    felder.kriterium = qint16(cmbWenn->currentIndex());
    felder.typKey = icbBedingung->Schluessel();
    felder.nummer = txtBedingung->text();
    felder.einfahrt = icbEinfahrt->Schluessel();
    felder.gleis = icbGleise->Schluessel();
    felder.funktion = qint16(cmbTun->currentIndex());
    felder.aufenthalt = txtAufenthalt->text();
    felder.zugnummer = qint16(cmbZugnummer->currentIndex());
    felder.zugnummerText = lblZugnummer->text();
    return felder;
}

void frmZugBein::setWerte(const Felder& felder)
{
    // Setting the lists fires the same handlers as a choice by the user. The flag stops the one
    // for the train number from asking for a new number while the window is being filled.
    m_fuellen = true;
    // A criterion outside the list selects none.
    cmbWenn->setCurrentIndex(felder.kriterium >= 0 && felder.kriterium < cmbWenn->count() ? felder.kriterium : -1);
    // Comes after the criterion, whose change loads the types into icbBedingung. If position 0 was
    // current before, no change is signalled, but the list is still filled from the last time. All
    // other criteria, "Alle Züge" too, put the text into the number field.
    if (felder.kriterium == 0)
        icbBedingung->Waehlen(felder.typKey);
    else
        txtBedingung->setText(felder.nummer);
    // An index outside the list leaves the choice as it is, unlike the criterion above, which is
    // cleared.
    if (felder.funktion >= 0 && felder.funktion < cmbTun->count())
        cmbTun->setCurrentIndex(felder.funktion);
    // Set without regard to zugnummer; the label shows just at position 2, and the text waits
    // there until then.
    lblZugnummer->setText(felder.zugnummerText);
    if (felder.zugnummer >= 0 && felder.zugnummer < cmbZugnummer->count())
        cmbZugnummer->setCurrentIndex(felder.zugnummer);
    icbEinfahrt->Waehlen(felder.einfahrt);
    icbGleise->Waehlen(felder.gleis);
    txtAufenthalt->setText(felder.aufenthalt);
    // From here on choosing the new number with an empty label asks again.
    m_fuellen = false;
}

// Brings in the text of a newly chosen number. With a text in the label, selecting the position
// anew does not ask again; an empty text restores that question.
void frmZugBein::setZugnummerText(const QString& text)
{
    lblZugnummer->setText(text);
}

// Expects the texts in the order of the headings: train, kind, direction, time. The key is what
// the edit and delete buttons later send out for the row.
void frmZugBein::AbhZeile(const QString& key, const QStringList& spalten)
{
    modBahnhofFenster::BahnhofZeile(lvwZuege, key, spalten);
}

// Takes one dependency out of the list; the rule's own data is not touched here.
void frmZugBein::AbhEntfernen(const QString& key)
{
    modBahnhofFenster::BahnhofZeileEntfernen(lvwZuege, key);
}
