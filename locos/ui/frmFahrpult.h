#pragma once

#include "locos/clsFahrpult.h"
#include "locos/clsFahrpultAnzeige.h"
#include "locos/clsLok.h"
#include "trains/clsZug.h"

#include <QMdiSubWindow>
#include <QPointer>

class QLabel;
class QPushButton;
class QSlider;
class clsLcdLabel;

// The throttle window of one locomotive, a child window of the main window:
// the locomotive's picture, description and train number above a display
// like a small liquid-crystal panel (address, decoder, target and actual
// speed step, the arrows of acceleration and braking, direction, main
// function and F1 to F4), the speed control, the keys for reverse, main
// function and emergency stop, and the keys F1 to F4. The keypad works
// whichever control has the focus: "*" main function, "+" and "-" the speed
// step, "/" reverse.
//
// Its throttle object (clsFahrpult) makes, fills and closes it. The window
// follows the locomotive's events and those of its train, whoever changed
// them.
class frmFahrpult : public QMdiSubWindow, public clsFahrpultAnzeige
{
    Q_OBJECT

public:
    // Width of the client area and outer heights, in pixels (15 twips each).
    static constexpr int Breite = 257;
    static constexpr int HoeheMitZusatz = 262;
    static constexpr int HoeheOhneZusatz = 235;

    explicit frmFahrpult(QWidget* parent = nullptr);
    // A window that goes without being unloaded leaves its throttle.
    ~frmFahrpult() override;

    // clsFahrpultAnzeige
    void setParentClass(clsFahrpult* fahrpult) override;
    void setcLok(clsLok* lok) override;
    clsLok* cLok() const override;
    void Zugeintragen(clsZug* zug) override;
    void setTitel(const QString& text) override;
    void setText(const QString& steuerelement, const QString& text) override;
    void setSichtbar(const QString& steuerelement, bool sichtbar) override;
    void setTooltip(const QString& knopf, const QString& text) override;
    void setTastenbild(const QString& knopf, int bild) override;
    void setZusatzfunktionen(bool mit) override;
    bool BildLaden(const QString& pfad) override;
    void setSpeed(qint16 stufe) override;
    void Zeigen() override;
    void NachVorne() override;
    void Entladen() override;

    clsFahrpult* ParentClass() const { return m_parent; }
    clsZug* Zug() const { return m_zug; }
    // The picture a function key shows (1 .. 4; clsFahrpult::Tastenbild),
    // 0 before the first.
    int Tastenbild(int k) const;

    // The client area and its controls.
    QWidget* Inhalt = nullptr;
    QLabel* picHintergrund = nullptr;
    QLabel* picLokbild = nullptr;
    QLabel* lblBeschreibung = nullptr;
    QLabel* lblZug = nullptr;
    QWidget* picDisplay = nullptr;
    clsLcdLabel* lblAdresse = nullptr;
    QLabel* lblDecoder = nullptr;
    clsLcdLabel* lblSoll = nullptr;
    clsLcdLabel* lblFahrstufe = nullptr;
    QLabel* lblBez[3] = {};
    QLabel* picVorwaerts = nullptr;
    QLabel* picFunktion = nullptr;
    QLabel* picRueckwaerts = nullptr;
    QLabel* lblUp = nullptr;
    QLabel* lblDown = nullptr;
    QWidget* picDispZusatz = nullptr;
    QLabel* lblFunk[4] = {};
    QLabel* picF[4] = {};
    QSlider* updSpeed = nullptr;
    QPushButton* cmdUmschalten = nullptr;
    QPushButton* cmdFunktion = nullptr;
    QPushButton* cmdStop = nullptr;
    QWidget* picZusatz = nullptr;
    QPushButton* cmdF[4] = {};

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QWidget* Steuerelement(const QString& name) const;
    void Groesse();

    // Handlers.
    void cmdF_Click(int k);
    void cmdFunktion_Click();
    void cmdStop_Click();
    void cmdUmschalten_Click();
    void updSpeed_Change();
    // Inverts F1 .. F4 (k) or the main function (0) through the address
    // registry.
    void FunktionUmschalten(int k);
    // Last access and focus: the end of every key's click.
    void Zugriff();
    bool Tastatur(int taste);
    void Lok_Geschwindigkeit(qint16 soll, qint16 ist);
    void Lok_Richtungswechsel(bool richtung);
    void ZugAnzeigen();
    // The window's unload: it lets go of the locomotive and calls its
    // throttle's HideFahrpult; once only.
    void Unload();

    QPointer<clsFahrpult> m_parent;
    QPointer<clsLok> m_lok;
    QPointer<clsZug> m_zug;
    QMetaObject::Connection m_zugVerbindung;
    int m_bilder[4] = {0, 0, 0, 0};
    bool m_zusatz = true;
    bool m_entladen = false;
};
