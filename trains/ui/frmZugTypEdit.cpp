/*
 * Builds the modal editor for one train type and opens its fields to other code by widget name.
 * Categories come in through GattungHinzu, values are preset with setWert, and Zeigen then blocks
 * in its own event loop until the dialog is hidden. Neither button stores anything here: both
 * report to HideZugTyp of the attached manager, and the entries are read back through Wert and
 * Gewaehlt. Once m_entladen is set, OK, Zeigen, Entladen and reject do nothing more.
 */
#include "trains/ui/frmZugTypEdit.h"

#include "app/clsFarbe.h"
#include "app/ui/modFenster.h"
#include "trains/clsZugTyp.h"
#include "trains/clsZugverwaltung.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>
#include <utility>

namespace {
using modFenster::Benannt;

// One of the 17 colours: the entry's text and the colour literal stored.
struct ZugTypFarbe
{
    const char* text;
    // The digits run blue, green, red from left to right, so Rot is 0000FF at the end and Orange,
    // 0080FF, has full red and half green.
    const char* literal;
};

// In the order of the text-colour list.
const ZugTypFarbe ZugTypFarben[] = {
    {"Schwarz    ", "&H00000000&"}, {"Weiß", "&H00FFFFFF&"},     {"Rot", "&H000000FF&"},
    {"Blau", "&H00FF0000&"},        {"Dunkelblau", "&H00800000&"}, {"Hellblau", "&H00FF8080&"},
    {"Hellgrün", "&H0080FF80&"},    {"Grün", "&H0000FF00&"},       {"Dunkelgrün", "&H00008000&"},
    {"Türkis", "&H00808000&"},      {"Gelb", "&H0000FFFF&"},       {"Lila", "&H00FF00FF&"},
    {"Violett", "&H00800080&"},     {"Hellgrau", "&H00C0C0C0&"},   {"Dunkelgrau", "&H00808080&"},
    {"Braun", "&H00000080&"},       {"Orange", "&H000080FF&"},
};
}

frmZugTypEdit::frmZugTypEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZugTypEdit"));
    setWindowTitle(QStringLiteral("Zuggattungen"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    icbZugtyp = Benannt(new QComboBox(this), QStringLiteral("icbZugtyp"));
    txtZuggatt = Benannt(new QLineEdit(this), QStringLiteral("txtZuggatt"));
    icmbTextFarbe = Benannt(new QComboBox(this), QStringLiteral("icmbTextFarbe"));
    icmbHintergrund = Benannt(new QComboBox(this), QStringLiteral("icmbHintergrund"));
    FarbenFuellen(icmbTextFarbe, false);
    FarbenFuellen(icmbHintergrund, true);
    // Index 0 is Schwarz and index 1 is Weiß in both lists, because their order differs only at
    // indices 4 and 5.
    icmbTextFarbe->setCurrentIndex(0);
    icmbHintergrund->setCurrentIndex(1);
    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex. Presetting
    // a colour therefore leaves the flag false, while picking the same colour again sets it.
    connect(icmbTextFarbe, &QComboBox::activated, this, [this] { m_textGewaehlt = true; });
    connect(icmbHintergrund, &QComboBox::activated, this, [this] { m_hintergrundGewaehlt = true; });

    cmdOK = Benannt(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = Benannt(new QPushButton(QStringLiteral("Abbrechen"), this), QStringLiteral("cmdCancel"));
    // Without this, Abbrechen would become the default button while it has the focus, and Enter
    // would cancel instead of triggering OK.
    cmdCancel->setAutoDefault(false);

    auto* felder = new QGridLayout;
    int zeile = 0;
    for (const auto& [text, feld] : {std::pair<const char*, QWidget*>{"Zugtyp:", icbZugtyp},
                                     {"Zuggattung:", txtZuggatt},
                                     {"Textfarbe:", icmbTextFarbe},
                                     {"Hintergrundfarbe:", icmbHintergrund}}) {
        felder->addWidget(new QLabel(QString::fromUtf8(text), this), zeile, 0);
        // The row number advances only after the field is placed, so label and field share a row.
        felder->addWidget(feld, zeile++, 1);
    }
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felder);
    layout->addLayout(knoepfe);

    // OK does not close the dialog itself; it stays open until Verbergen or Entladen is called, so
    // the manager can refuse the entries and keep the editor up.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (m_parent && !m_entladen)
            m_parent->HideZugTyp(true);
    });
    connect(cmdCancel, &QPushButton::clicked, this, &frmZugTypEdit::reject);
}

QPixmap frmZugTypEdit::Farbfeld(const QString& literal)
{
    QPixmap bild(16, 12);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setPen(Qt::black);
    // A negative result of Farbwert is raised to 0 before the conversion.
    maler.setBrush(clsFarbe::ZuQColor(qMax(0, clsZugTyp::Farbwert(literal))));
    // A one-pixel outline reaches one pixel beyond the given size, so 15 by 11 exactly fills the
    // 16 by 12 picture.
    maler.drawRect(0, 0, bild.width() - 1, bild.height() - 1);
    return bild;
}

void frmZugTypEdit::FarbenFuellen(QComboBox* liste, bool hintergrund)
{
    const int anzahl = int(std::size(ZugTypFarben));
    for (int i = 0; i < anzahl; ++i) {
        // The background list has the light blue before the dark one.
        int j = i;
        // 9 - i swaps the pair: 4 gives 5 (Hellblau) and 5 gives 4 (Dunkelblau).
        if (hintergrund && (i == 4 || i == 5))
            j = 9 - i;
        const ZugTypFarbe& farbe = ZugTypFarben[j];
        const QString literal = QString::fromLatin1(farbe.literal);
        // The literal is kept as the entry's user data, which is what Wert returns and setWert
        // searches.
        liste->addItem(QIcon(Farbfeld(literal)), QString::fromUtf8(farbe.text), literal);
    }
}

// Maps a widget name to its combo box. Names of other fields, txtZuggatt included, give nullptr,
// so callers must test the result.
QComboBox* frmZugTypEdit::Liste(const QString& feld) const
{
    if (feld == QLatin1String("icbZugtyp"))
        return icbZugtyp;
    if (feld == QLatin1String("icmbTextFarbe"))
        return icmbTextFarbe;
    if (feld == QLatin1String("icmbHintergrund"))
        return icmbHintergrund;
    return nullptr;
}

// --- clsZugTypEditAnzeige -----------------------------------------------------

void frmZugTypEdit::setParentClass(clsZugverwaltung* verwaltung)
{
    m_parent = verwaltung;
}

// The key is what setWert looks for, so a category must be added before it can be preset.
void frmZugTypEdit::GattungHinzu(const QString& key, const QString& name)
{
    icbZugtyp->addItem(name, key);
}

// A list yields its stored key or literal, not the visible text. An unknown name or a list without
// a selection yields an invalid QVariant.
QVariant frmZugTypEdit::Wert(const QString& feld) const
{
    if (feld == QLatin1String("txtZuggatt"))
        return txtZuggatt->text();
    if (QComboBox* liste = Liste(feld))
        return liste->currentData();
    return QVariant();
}

void frmZugTypEdit::setWert(const QString& feld, const QVariant& wert)
{
    if (feld == QLatin1String("txtZuggatt")) {
        txtZuggatt->setText(wert.toString());
        return;
    }
    QComboBox* liste = Liste(feld);
    if (!liste)
        return;
    // Colour literals are read without regard to the case of their figures.
    const Qt::MatchFlags art = liste == icbZugtyp ? Qt::MatchExactly : Qt::MatchFixedString;
    // The whole text must match: "&h000080ff&" finds Orange, but a shortened "&HFF&" does not find
    // Rot. Without a match the previous selection stays.
    const int eintrag = liste->findData(wert.toString(), Qt::UserRole, art);
    if (eintrag >= 0)
        liste->setCurrentIndex(eintrag);
}

bool frmZugTypEdit::Gewaehlt(const QString& feld) const
{
    if (feld == QLatin1String("icmbTextFarbe"))
        return m_textGewaehlt;
    if (feld == QLatin1String("icmbHintergrund"))
        return m_hintergrundGewaehlt;
    return false;
}

void frmZugTypEdit::setKuerzelGesperrt(bool gesperrt)
{
    // Read-only blocks typing only; setWert can still change the text.
    txtZuggatt->setReadOnly(gesperrt);
}

void frmZugTypEdit::Fokus(const QString& feld)
{
    if (feld == QLatin1String("txtZuggatt"))
        txtZuggatt->setFocus();
    else if (QComboBox* liste = Liste(feld))
        liste->setFocus();
}

void frmZugTypEdit::Zeigen()
{
    if (!m_entladen)
        exec();
}

// Hiding ends the event loop of exec, so Zeigen returns. The widgets remain, and their values can
// still be read.
void frmZugTypEdit::Verbergen()
{
    hide();
}

void frmZugTypEdit::Entladen()
{
    if (m_entladen)
        return;
    // Cleared first, so that a reject during unloading cannot call the manager again.
    m_parent = nullptr;
    modFenster::Entladen(this, m_entladen);
}

void frmZugTypEdit::reject()
{
    // The close box and Escape come here too.
    if (m_entladen)
        return;
    // The manager may call Entladen within this call, hence the second look at m_entladen before
    // unloading here.
    if (m_parent)
        m_parent->HideZugTyp(false);
    if (!m_entladen)
        Entladen();
}
