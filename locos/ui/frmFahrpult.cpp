/*
 * Draws a throttle for one locomotive on fixed pixel positions and turns clicks, slider moves and
 * keypad keys into commands for it. Function keys go through FunktionUmschalten to the address
 * registry, the other controls act on the locomotive directly, and its signals, connected in
 * setcLok, update the display. The slider is both input and output: it sets the target speed and
 * is moved when the target changes elsewhere. The ways of closing meet in m_entladen, which lets
 * the throttle object be told just once. Commands may end in the window's deletion, so the click
 * handlers keep a QPointer to it.
 */
#include "locos/ui/frmFahrpult.h"

#include "app/clsFarbe.h"
#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "app/ui/modFenster.h"
#include "comm/clsSenden.h"
#include "locos/clsFahrpult.h"
#include "locos/clsLok.h"
#include "locos/clsLoksteuerung.h"
#include "locos/ui/clsFahrpultBilder.h"
#include "locos/ui/clsLcdLabel.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"

#include <QCloseEvent>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QSlider>

namespace {
using modFenster::Benannt;

// Places and sizes are laid out in twips, 15 to a pixel.
int FpPixel(int twips)
{
    // Rounded to the nearest pixel: 3855 twips give 257, the value of Breite, and 505 give 34
    // (from 33.67).
    return qRound(twips / 15.0);
}

// Positions count from the parent widget's corner, so a control in picDisplay is placed within the
// display and not within the window.
void FpPlatz(QWidget* w, int links, int oben, int breite, int hoehe)
{
    w->setGeometry(FpPixel(links), FpPixel(oben), FpPixel(breite), FpPixel(hoehe));
}

void FpFarbe(QWidget* w, const QColor& grund, const QColor& schrift)
{
    QPalette farben = w->palette();
    farben.setColor(QPalette::Window, grund);
    farben.setColor(QPalette::WindowText, schrift);
    farben.setColor(QPalette::Button, grund);
    w->setPalette(farben);
    w->setAutoFillBackground(true);
}

// The legends' heavy small type.
QFont FpLegende(const QFont& basis)
{
    QFont schrift = basis;
    schrift.setPointSizeF(7.5);
    schrift.setWeight(QFont::Black);
    return schrift;
}

QLabel* FpSymbol(QWidget* eltern, const QString& name, const QPixmap& bild)
{
    auto* l = Benannt(new QLabel(eltern), name);
    l->setPixmap(bild);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Number of the function key or its display (cmdF1, picF3), 0 for none.
int FpNummer(const QString& name, const QString& vorne)
{
    // The name must be the prefix plus exactly one character: cmdF3 gives 3, cmdFunktion is too
    // long and gives 0, and cmdF7 fails the range test below.
    if (!name.startsWith(vorne) || name.size() != vorne.size() + 1)
        return 0;
    const int k = name.at(vorne.size()).digitValue();
    return k >= 1 && k <= 4 ? k : 0;
}
}

frmFahrpult::frmFahrpult(QWidget* parent) : QMdiSubWindow(parent)
{
    setObjectName(QStringLiteral("frmFahrpult"));
    // A fixed frame with the close box only.
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Lokfahrpult"));
    Inhalt = Benannt(new QWidget, QStringLiteral("Inhalt"));
    setWidget(Inhalt);

    const QColor olive(192, 192, 0);
    const QColor hellgrau(192, 192, 192);

    // The locomotive's picture, description and train.
    picHintergrund = Benannt(new QLabel(Inhalt), QStringLiteral("picHintergrund"));
    FpPlatz(picHintergrund, 0, 0, 3855, 975);
    FpFarbe(picHintergrund, Qt::black, Qt::white);
    picLokbild = Benannt(new QLabel(picHintergrund), QStringLiteral("picLokbild"));
    FpPlatz(picLokbild, 0, 0, 2865, 900);
    FpFarbe(picLokbild, Qt::black, Qt::white);
    picLokbild->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblBeschreibung = Benannt(new QLabel(Inhalt), QStringLiteral("lblBeschreibung"));
    FpPlatz(lblBeschreibung, 0, 945, 2655, 255);
    lblBeschreibung->setFrameShape(QFrame::Box);
    lblBeschreibung->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblZug = Benannt(new QLabel(Inhalt), QStringLiteral("lblZug"));
    FpPlatz(lblZug, 2640, 945, 1215, 255);
    lblZug->setFrameShape(QFrame::Box);
    lblZug->setAlignment(Qt::AlignCenter);
    QFont fett = lblZug->font();
    fett.setBold(true);
    lblZug->setFont(fett);
    lblZug->setAutoFillBackground(true);
    FpFarbe(lblZug, palette().color(QPalette::Button), palette().color(QPalette::ButtonText));

    // The display.
    picDisplay = Benannt(new QWidget(Inhalt), QStringLiteral("picDisplay"));
    FpPlatz(picDisplay, 0, 1200, 2655, 1575);
    FpFarbe(picDisplay, olive, Qt::black);
    const QFont legende = FpLegende(font());
    lblAdresse = Benannt(new clsLcdLabel(13, picDisplay), QStringLiteral("lblAdresse"));
    FpPlatz(lblAdresse, 30, 75, 375, 255);
    lblAdresse->setAlignment(Qt::AlignCenter);
    lblAdresse->setText(QStringLiteral("00"));
    const char* legenden[3] = {"IST", "ADR", "SOLL"};
    const int legendenPlatz[3][4] = {{2280, 630, 270, 255}, {450, 120, 495, 255}, {2160, 120, 495, 255}};
    for (int i = 0; i < 3; ++i) {
        lblBez[i] = Benannt(new QLabel(QString::fromLatin1(legenden[i]), picDisplay),
                            QStringLiteral("lblBez") + QString::number(i));
        FpPlatz(lblBez[i], legendenPlatz[i][0], legendenPlatz[i][1], legendenPlatz[i][2], legendenPlatz[i][3]);
        lblBez[i]->setFont(legende);
    }
    lblDecoder = Benannt(new QLabel(QStringLiteral("DELTA"), picDisplay), QStringLiteral("lblDecoder"));
    FpPlatz(lblDecoder, 870, 75, 660, 285);
    lblDecoder->setAlignment(Qt::AlignCenter);
    lblDecoder->setFrameShape(QFrame::Box);
    lblDecoder->setFont(legende);
    FpFarbe(lblDecoder, palette().color(QPalette::Base), palette().color(QPalette::Text));
    lblSoll = Benannt(new clsLcdLabel(13, picDisplay), QStringLiteral("lblSoll"));
    FpPlatz(lblSoll, 1530, 75, 615, 255);
    lblSoll->setAlignment(Qt::AlignCenter);
    lblSoll->setText(QStringLiteral("200"));
    picVorwaerts = FpSymbol(picDisplay, QStringLiteral("picVorwaerts"), clsFahrpultBilder::DreieckLinks());
    FpPlatz(picVorwaerts, 0, 480, 420, 450);
    picFunktion = FpSymbol(picDisplay, QStringLiteral("picFunktion"), clsFahrpultBilder::SternGross());
    FpPlatz(picFunktion, 315, 480, 450, 450);
    picFunktion->hide();
    picRueckwaerts = FpSymbol(picDisplay, QStringLiteral("picRueckwaerts"), clsFahrpultBilder::DreieckRechts());
    FpPlatz(picRueckwaerts, 705, 480, 345, 450);
    lblFahrstufe = Benannt(new clsLcdLabel(32, picDisplay), QStringLiteral("lblFahrstufe"));
    FpPlatz(lblFahrstufe, 960, 360, 1335, 615);
    lblFahrstufe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblFahrstufe->setText(QStringLiteral("200 "));
    lblUp = FpSymbol(picDisplay, QStringLiteral("lblUp"), clsFahrpultBilder::PfeilAuf());
    FpPlatz(lblUp, 2280, 390, 375, 255);
    lblUp->hide();
    lblDown = FpSymbol(picDisplay, QStringLiteral("lblDown"), clsFahrpultBilder::PfeilAb());
    FpPlatz(lblDown, 2280, 720, 255, 375);
    lblDown->hide();
    picDispZusatz = Benannt(new QWidget(picDisplay), QStringLiteral("picDispZusatz"));
    FpPlatz(picDispZusatz, 120, 1200, 2415, 375);
    FpFarbe(picDispZusatz, olive, Qt::black);
    // The label names count from 0 and the star names from 1: F1 has lblFunk0 and picF1, and
    // callers of setText and setSichtbar must use these names. With i = 2 the label stands at 1200
    // twips (80 pixels) and its star at 1440 (96 pixels).
    for (int i = 0; i < 4; ++i) {
        lblFunk[i] = Benannt(new QLabel(QStringLiteral("F") + QString::number(i + 1), picDispZusatz),
                             QStringLiteral("lblFunk") + QString::number(i));
        FpPlatz(lblFunk[i], 600 * i, 0, 210, 225);
        lblFunk[i]->setFont(legende);
        picF[i] = FpSymbol(picDispZusatz, QStringLiteral("picF") + QString::number(i + 1),
                           clsFahrpultBilder::SternKlein());
        FpPlatz(picF[i], 240 + 600 * i, 0, 240, 225);
        picF[i]->hide();
    }

    // The speed control and the keys at the right.
    updSpeed = Benannt(new QSlider(Qt::Vertical, Inhalt), QStringLiteral("updSpeed"));
    FpPlatz(updSpeed, 2760, 1200, 240, 1575);
    updSpeed->setRange(0, clsLok::HoechsteFahrstufe);
    updSpeed->setSingleStep(1);
    updSpeed->setPageStep(1);
    updSpeed->setValue(0);
    // The three keys share one column and size; name, top edge and picture differ. The icon size
    // is set to the picture's own because a button would otherwise hold it to the style's default
    // size.
    const auto taste = [&](const QString& name, int oben, const QPixmap& bild) {
        auto* k = Benannt(new QPushButton(Inhalt), name);
        FpPlatz(k, 3120, oben, 735, 465);
        FpFarbe(k, hellgrau, Qt::black);
        k->setIcon(QIcon(bild));
        k->setIconSize(bild.size());
        return k;
    };
    cmdUmschalten = taste(QStringLiteral("cmdUmschalten"), 1200, clsFahrpultBilder::Umschalten());
    cmdFunktion = taste(QStringLiteral("cmdFunktion"), 1740, clsFahrpultBilder::Funktion());
    cmdStop = taste(QStringLiteral("cmdStop"), 2280, clsFahrpultBilder::Stop());

    // The keys F1 to F4.
    picZusatz = Benannt(new QWidget(Inhalt), QStringLiteral("picZusatz"));
    FpPlatz(picZusatz, 0, 2760, 2655, 505);
    for (int i = 0; i < 4; ++i) {
        cmdF[i] = Benannt(new QPushButton(picZusatz), QStringLiteral("cmdF") + QString::number(i + 1));
        FpPlatz(cmdF[i], 240 + 600 * i, 30, 390, 390);
        connect(cmdF[i], &QPushButton::clicked, this, [this, i] { cmdF_Click(i + 1); });
    }
    connect(cmdUmschalten, &QPushButton::clicked, this, [this] { cmdUmschalten_Click(); });
    connect(cmdFunktion, &QPushButton::clicked, this, [this] { cmdFunktion_Click(); });
    connect(cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
    // Also for a value set by code: the target follows the control.
    connect(updSpeed, &QSlider::valueChanged, this, [this] { updSpeed_Change(); });

    // The keypad reaches the window whichever control has the focus.
    installEventFilter(this);
    // Runs after the controls are built, as findChildren sees just the ones that exist now; a
    // control added later needs its own filter.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    Groesse();
}

frmFahrpult::~frmFahrpult()
{
    disconnect(m_zugVerbindung);
    // Gone without its unload (its owner window went): the throttle lets
    // go of it and leaves the set.
    if (!m_entladen) {
        // Set before the call, so that an Entladen or Unload coming back from HideFahrpult returns
        // at once.
        m_entladen = true;
        if (clsFahrpult* parent = m_parent)
            parent->HideFahrpult();
    }
}

// --- the throttle object's side ----------------------------------------------

void frmFahrpult::setParentClass(clsFahrpult* fahrpult)
{
    m_parent = fahrpult;
}

clsLok* frmFahrpult::cLok() const
{
    return m_lok;
}

void frmFahrpult::setcLok(clsLok* lok)
{
    // The old locomotive loses its connections to this window, the lambdas included, as they have
    // the window as context. Setting the same locomotive again therefore does not double them. No
    // state is read from the new one here: the display waits for its next signal or for the
    // owner's calls.
    if (m_lok)
        disconnect(m_lok, nullptr, this, nullptr);
    m_lok = lok;
    if (!lok)
        return;
    connect(lok, &clsLok::Geschwindigkeit, this, &frmFahrpult::Lok_Geschwindigkeit);
    connect(lok, &clsLok::Richtungswechsel, this, &frmFahrpult::Lok_Richtungswechsel);
    connect(lok, &clsLok::StatusFunktion, this, [this](bool an) { picFunktion->setVisible(an); });
    connect(lok, &clsLok::StatusF1, this, [this](bool an) { picF[0]->setVisible(an); });
    connect(lok, &clsLok::StatusF2, this, [this](bool an) { picF[1]->setVisible(an); });
    connect(lok, &clsLok::StatusF3, this, [this](bool an) { picF[2]->setVisible(an); });
    connect(lok, &clsLok::StatusF4, this, [this](bool an) { picF[3]->setVisible(an); });
    connect(lok, &clsLok::Zugwechsel, this, [this](clsZug* zug) { Zugeintragen(zug); });
}

void frmFahrpult::Zugeintragen(clsZug* zug)
{
    // This one connection is kept as a handle, so that changing trains ends it without touching
    // others; disconnecting an empty handle does nothing.
    disconnect(m_zugVerbindung);
    m_zug = zug;
    if (zug)
        m_zugVerbindung = connect(zug, &clsZug::Nummernwechsel, this, [this] { ZugAnzeigen(); });
    ZugAnzeigen();
}

void frmFahrpult::ZugAnzeigen()
{
    // A train without a type or with colours that do not read shows in the
    // colours of a button face, as no train does.
    const clsZugTyp* typ = m_zug ? m_zug->Typ() : nullptr;
    const qint32 grund = typ ? clsZugTyp::Farbwert(typ->Hintergrundfarbe()) : -1;
    const qint32 schrift = typ ? clsZugTyp::Farbwert(typ->Textfarbe()) : -1;
    QPalette farben = lblZug->palette();
    if (grund >= 0 && schrift >= 0) {
        farben.setColor(QPalette::Window, clsFarbe::ZuQColor(grund));
        farben.setColor(QPalette::WindowText, clsFarbe::ZuQColor(schrift));
    } else {
        farben.setColor(QPalette::Window, palette().color(QPalette::Button));
    }
    lblZug->setPalette(farben);
    lblZug->setText(m_zug ? m_zug->Zugnummer() : QString());
}

void frmFahrpult::setTitel(const QString& text)
{
    setWindowTitle(text);
}

QWidget* frmFahrpult::Steuerelement(const QString& name) const
{
    // The search starts below Inhalt, so the window's own frame controls are out of reach. An
    // empty name is refused because findChild treats a null one as matching any child.
    return name.isEmpty() ? nullptr : Inhalt->findChild<QWidget*>(name);
}

void frmFahrpult::setText(const QString& steuerelement, const QString& text)
{
    if (auto* l = qobject_cast<QLabel*>(Steuerelement(steuerelement)))
        l->setText(text);
}

void frmFahrpult::setSichtbar(const QString& steuerelement, bool sichtbar)
{
    if (QWidget* w = Steuerelement(steuerelement))
        w->setVisible(sichtbar);
}

void frmFahrpult::setTooltip(const QString& knopf, const QString& text)
{
    if (QWidget* w = Steuerelement(knopf))
        w->setToolTip(text);
}

void frmFahrpult::setTastenbild(const QString& knopf, int bild)
{
    // Accepts cmdF1 to cmdF4 and ignores other names. The picture number is kept in m_bilder
    // because an icon cannot tell later which picture it was made from; Tastenbild returns it.
    const int k = FpNummer(knopf, QStringLiteral("cmdF"));
    if (k == 0)
        return;
    const QPixmap pixmap = clsFahrpultBilder::Tastenbild(bild);
    cmdF[k - 1]->setIcon(QIcon(pixmap));
    cmdF[k - 1]->setIconSize(pixmap.size());
    m_bilder[k - 1] = bild;
}

int frmFahrpult::Tastenbild(int k) const
{
    return k >= 1 && k <= 4 ? m_bilder[k - 1] : 0;
}

void frmFahrpult::setZusatzfunktionen(bool mit)
{
    // The F1 to F4 keys and their display strip appear and vanish together, and the outer height
    // switches between 262 and 235 pixels.
    m_zusatz = mit;
    picZusatz->setVisible(mit);
    picDispZusatz->setVisible(mit);
    Groesse();
}

void frmFahrpult::Groesse()
{
    // The frame of a child window is known once it lies in the main window.
    const QMargins rahmen = contentsMargins();
    // Breite is the inner width, so the frame's margins are added; the two heights already include
    // the frame. With margins of 4 on both sides the width becomes 257 + 8 = 265.
    setFixedSize(Breite + rahmen.left() + rahmen.right(), m_zusatz ? HoeheMitZusatz : HoeheOhneZusatz);
}

bool frmFahrpult::BildLaden(const QString& pfad)
{
    QImageReader leser(pfad);
    const QImage bild = leser.read();
    if (bild.isNull()) {
        // An unreadable file also removes the previous picture, so a picture that no longer
        // belongs here does not stay.
        picLokbild->clear();
        return false;
    }
    picLokbild->setPixmap(QPixmap::fromImage(bild));
    return true;
}

void frmFahrpult::setSpeed(qint16 stufe)
{
    // QSlider would clamp a step outside the range to its end, and updSpeed_Change would then
    // write that end as the new target. Such a step is ignored instead.
    if (stufe >= updSpeed->minimum() && stufe <= updSpeed->maximum())
        updSpeed->setValue(stufe);
}

void frmFahrpult::Zeigen()
{
    show();
    Groesse();
    NachVorne();
}

void frmFahrpult::NachVorne()
{
    raise();
    if (QMdiArea* bereich = mdiArea())
        bereich->setActiveSubWindow(this);
}

void frmFahrpult::Entladen()
{
    if (m_entladen)
        return;
    hide();
    Unload();
    // Deletion waits for the event loop, because the call may come from within one of the window's
    // own handlers, which still runs on this object.
    deleteLater();
}

void frmFahrpult::Unload()
{
    if (m_entladen)
        return;
    // Set first, because HideFahrpult may call Entladen, which then stops at its own test.
    m_entladen = true;
    setcLok(nullptr);
    // A local copy keeps the throttle reachable after m_parent is cleared; clearing it first means
    // that nothing done during the call reaches the throttle through this window again.
    if (clsFahrpult* parent = m_parent) {
        m_parent = nullptr;
        parent->HideFahrpult();
    }
}

void frmFahrpult::closeEvent(QCloseEvent* ereignis)
{
    // The base class decides about the close; if it refuses, or if the window is already unloaded,
    // there is nothing more to do.
    QMdiSubWindow::closeEvent(ereignis);
    if (!ereignis->isAccepted() || m_entladen)
        return;
    Unload();
    deleteLater();
}

// --- the keys -----------------------------------------------------------------

void frmFahrpult::Zugriff()
{
    if (m_parent)
        m_parent->setLetzterZugriff(clsUhr::Jetzt());
    // The slider takes the focus back from the clicked key, so the arrow keys go on changing the
    // speed.
    updSpeed->setFocus();
}

void frmFahrpult::FunktionUmschalten(int k)
{
    clsLok* lok = m_lok;
    clsSenden* senden = modVantrel::Senden();
    clsLoksteuerung* register_ = senden ? senden->LokSteuerung() : nullptr;
    if (!lok || !register_)
        return;
    // The registry call carries the complete state, so all five functions are read first and one
    // is inverted: k = 0 is the main function, and k = 3 inverts f[2], which is F3. Actual speed
    // and direction are passed as they are. k must lie between 0 and 4, as it indexes the array.
    bool funktion = lok->Funktion();
    bool f[4] = {lok->F1(), lok->F2(), lok->F3(), lok->F4()};
    if (k == 0)
        funktion = !funktion;
    else
        f[k - 1] = !f[k - 1];
    register_->Steuern(lok->Adresse(), lok->IstSpeed(), lok->Richtung(), funktion, f[0], f[1], f[2], f[3], false);
}

void frmFahrpult::cmdF_Click(int k)
{
    if (!m_lok)
        return;
    QPointer<frmFahrpult> ich(this);
    FunktionUmschalten(k);
    if (!ich)
        return;
    // A momentary function goes back at once: one click, two commands.
    const bool moment[4] = {m_lok && m_lok->MomentF1(), m_lok && m_lok->MomentF2(), m_lok && m_lok->MomentF3(),
                            m_lok && m_lok->MomentF4()};
    // The array is filled after the first command, when m_lok may have become null; the && then
    // yields false and no second command follows.
    if (moment[k - 1]) {
        FunktionUmschalten(k);
        if (!ich)
            return;
    }
    Zugriff();
}

void frmFahrpult::cmdFunktion_Click()
{
    if (!m_lok)
        return;
    QPointer<frmFahrpult> ich(this);
    FunktionUmschalten(0);
    if (ich)
        Zugriff();
}

void frmFahrpult::cmdStop_Click()
{
    if (!m_lok)
        return;
    QPointer<frmFahrpult> ich(this);
    m_lok->Nothalt();
    if (ich)
        Zugriff();
}

void frmFahrpult::cmdUmschalten_Click()
{
    if (!m_lok)
        return;
    QPointer<frmFahrpult> ich(this);
    m_lok->setSollRichtungWechseln(true);
    if (ich)
        Zugriff();
}

void frmFahrpult::updSpeed_Change()
{
    if (!m_lok)
        return;
    QPointer<frmFahrpult> ich(this);
    // The control follows the target (Lok_Geschwindigkeit) and writes it
    // back: only a change of the user's own takes the locomotive over.
    if (updSpeed->value() != m_lok->SollSpeed())
        m_lok->setProgrammFahrt(false);
    // If the user drags to 20 while the target is 15, setProgrammFahrt(false) comes first and 20
    // becomes the target. If the locomotive's own target went to 20, the values agree and that
    // call is left out.
    m_lok->setSollSpeed(qint16(updSpeed->value()));
    if (ich && m_parent)
        m_parent->setLetzterZugriff(clsUhr::Jetzt());
}

// Works by way of the controls, so a key press runs the same handlers as the mouse. A handled key
// returns true even if nothing happens, as at either end of the speed range; otherwise the event
// would travel on to the focused control.
bool frmFahrpult::Tastatur(int taste)
{
    switch (taste) {
    case Qt::Key_Asterisk:
        if (!cmdFunktion->isHidden())
            cmdFunktion->click();
        return true;
    case Qt::Key_Plus:
        if (updSpeed->value() < clsLok::HoechsteFahrstufe)
            updSpeed->setValue(updSpeed->value() + 1);
        return true;
    case Qt::Key_Minus:
        if (updSpeed->value() > 0)
            updSpeed->setValue(updSpeed->value() - 1);
        return true;
    case Qt::Key_Slash:
        cmdUmschalten->click();
        return true;
    default:
        return false;
    }
}

bool frmFahrpult::eventFilter(QObject* objekt, QEvent* ereignis)
{
    const QEvent::Type art = ereignis->type();
    if (art == QEvent::KeyPress || art == QEvent::ShortcutOverride) {
        auto* taste = static_cast<QKeyEvent*>(ereignis);
        const bool block = taste->modifiers() & Qt::KeypadModifier;
        const int k = taste->key();
        // The same characters typed on the main keyboard pass through untouched, since the keypad
        // modifier is required.
        if (block && (k == Qt::Key_Asterisk || k == Qt::Key_Plus || k == Qt::Key_Minus || k == Qt::Key_Slash)) {
            // No shortcut takes the keypad's keys from the window.
            if (art == QEvent::ShortcutOverride) {
                // Qt asks with ShortcutOverride before it tries shortcuts; accepting it makes the
                // key arrive as an ordinary KeyPress, which then reaches Tastatur.
                ereignis->accept();
                return true;
            }
            return Tastatur(k);
        }
    }
    return QMdiSubWindow::eventFilter(objekt, ereignis);
}

// --- the locomotive's events -------------------------------------------------

void frmFahrpult::Lok_Geschwindigkeit(qint16 soll, qint16 ist)
{
    // The trailing blank holds the right-aligned number away from the edge. With soll 20 and ist
    // 15 the display reads 15 and 20 with the up arrow; at equal values both arrows are hidden.
    lblFahrstufe->setText(QString::number(ist) + QLatin1Char(' '));
    lblSoll->setText(QString::number(soll));
    lblUp->setVisible(soll > ist);
    lblDown->setVisible(soll < ist);
    // The control follows the target; its change writes the target back,
    // which raises this event once more and finds them equal.
    if (updSpeed->value() != soll)
        setSpeed(soll);
}

void frmFahrpult::Lok_Richtungswechsel(bool richtung)
{
    // false shows the left triangle and true the right one, so one of the two is hidden after the
    // first signal.
    picVorwaerts->setVisible(!richtung);
    picRueckwaerts->setVisible(richtung);
}
