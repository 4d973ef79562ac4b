#pragma once

#include "app/clsEinstellungsdialog.h"
#include "app/colFensterPositionen.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class clsGeraet;

// Every persistent option of the program. Reads the settings store of
// application "KelmEdit" when created and writes every value back when
// destroyed (or on Speichern()). Between those moments only the fields change.
class clsSettings : public QObject
{
    Q_OBJECT

public:
    static const char* const Anwendungsname;

    explicit clsSettings(QObject* parent = nullptr);
    ~clsSettings() override;

    // Reads all options and the window places from the store.
    void Laden();
    // Writes all options and the window places to the store.
    void Speichern();

#define RALVENTO_OPTION(Typ, Name)                 \
    Typ Name() const { return m_##Name; }          \
    void set##Name(Typ wert) { m_##Name = wert; }

    RALVENTO_OPTION(bool, LoadLastProject)
    RALVENTO_OPTION(QString, Projektpfad)
    RALVENTO_OPTION(qint32, Fahrpulte)
    RALVENTO_OPTION(bool, Autosize)
    RALVENTO_OPTION(bool, HandEgVisible)
    RALVENTO_OPTION(bool, AutoConnect)
    RALVENTO_OPTION(bool, AutoLastMode)
    RALVENTO_OPTION(qint16, LastMode)
    RALVENTO_OPTION(qint32, Ausfahrtschritte)
    RALVENTO_OPTION(qint16, VorBlockSchritte)
    RALVENTO_OPTION(bool, SoftwareZugHalt)
    RALVENTO_OPTION(bool, LokKmh)
    RALVENTO_OPTION(bool, ESTWSignale)
    RALVENTO_OPTION(qint32, VerhaltenEnde)
    RALVENTO_OPTION(float, Freimeldezeit)
    RALVENTO_OPTION(qint32, FarbeFahrstrasse)
    RALVENTO_OPTION(qint32, FarbeRangierstrasse)
    RALVENTO_OPTION(qint32, FarbeBelegt)
    RALVENTO_OPTION(qint32, FarbeUeberwachung)
    RALVENTO_OPTION(float, ToolBoxX)
    RALVENTO_OPTION(float, ToolBoxY)
    RALVENTO_OPTION(float, PropEditX)
    RALVENTO_OPTION(float, PropEditY)
    RALVENTO_OPTION(float, LokVWX)
    RALVENTO_OPTION(float, LokVWY)
    RALVENTO_OPTION(float, ZugVWX)
    RALVENTO_OPTION(float, ZugVWY)
    RALVENTO_OPTION(float, HandEgX)
    RALVENTO_OPTION(float, HandEgY)
    RALVENTO_OPTION(float, BfX)
    RALVENTO_OPTION(float, BfY)
    // Addresses the help menu opens: the program's web page and the mail
    // address of its support (section "Hilfe", keys "Webseite" and "Mail").
    RALVENTO_OPTION(QString, Webseite)
    RALVENTO_OPTION(QString, Mailadresse)
#undef RALVENTO_OPTION

    bool Raster() const { return m_Raster; }
    // Stores the value and raises RasterGesetzt, also when it did not change.
    void setRaster(bool wert);

    qint32 FarbeGleisbildhintergrund() const { return m_FarbeGleisbildhintergrund; }
    // Only a changed colour is stored and raises GleisbildhintergrundGesetzt.
    void setFarbeGleisbildhintergrund(qint32 farbe);

    // Remembers the place of a diagram window (twips). An empty key (a window
    // without diagram) changes nothing; a known key updates its one entry.
    void FensterPos(const QString& gleisbildKey, qint32 left, qint32 width, qint32 height, qint32 top);
    colFensterPositionen* FensterPositionen();
    void setFensterPositionen(std::unique_ptr<colFensterPositionen> positionen);

    // The settings dialog, modal: filled from the options and, while the
    // router is offline, with the page "Geräte" and the device list; returns
    // when it has closed. Closing it by its frame applies nothing.
    virtual void ShowSettings();
    // OK and Abbrechen of the dialog. After OK the number fields are checked
    // first: a refused one keeps the dialog open with a German message and
    // the focus on the field; otherwise every control is stored into its
    // option. Then the dialog closes.
    void HideSettings();
    // Writes the row of a device into the device list of the open dialog
    // (ShowSettings and the dialog's device editor use it).
    void GeraeteListeFuellen(const clsGeraet* geraet);
    // The values a number field of the dialog takes (ganz: whole numbers
    // only); 0 to 0 for a name that is no number field.
    struct Zahlenbereich
    {
        double kleinste = 0;
        double groesste = 0;
        bool ganz = true;
    };
    static Zahlenbereich Bereich(const QString& steuerelement);
    // The dialog while it is open, else nullptr.
    clsEinstellungsdialog* Dialog() const { return m_dialog.get(); }
    // Makes the dialog window (installed by the main window; none: no dialog).
    using DialogFabrik = std::function<std::unique_ptr<clsEinstellungsdialog>()>;
    static void setDialogFabrik(DialogFabrik fabrik);

Q_SIGNALS:
    // The grid must be drawn (true) or painted over (false) on every shown diagram.
    void RasterGesetzt(bool raster);
    // The diagram background changed: recolour the background cell, then
    // redraw every shown diagram.
    void GleisbildhintergrundGesetzt(qint32 farbe);

private:
    friend struct clsSettingsTabelle;

    bool m_LoadLastProject = false;
    QString m_Projektpfad;
    qint32 m_Fahrpulte = 4;
    bool m_Autosize = false;
    bool m_Raster = true;
    bool m_HandEgVisible = false;
    bool m_AutoConnect = false;
    bool m_AutoLastMode = false;
    qint16 m_LastMode = 0;
    qint32 m_Ausfahrtschritte = 6;
    qint16 m_VorBlockSchritte = 1;
    bool m_SoftwareZugHalt = false;
    bool m_LokKmh = false;
    bool m_ESTWSignale = false;
    qint32 m_VerhaltenEnde = 1;
    float m_Freimeldezeit = 3;
    qint32 m_FarbeFahrstrasse = 0x408000;
    qint32 m_FarbeRangierstrasse = 0xFF0000;
    qint32 m_FarbeGleisbildhintergrund = 0xFFFFFF;
    qint32 m_FarbeBelegt = 255;
    qint32 m_FarbeUeberwachung = 0x3EFFFF;
    float m_ToolBoxX = 1000, m_ToolBoxY = 1000;
    float m_PropEditX = 1000, m_PropEditY = 1000;
    float m_LokVWX = 1000, m_LokVWY = 1000;
    float m_ZugVWX = 1000, m_ZugVWY = 1000;
    float m_HandEgX = 200, m_HandEgY = 200;
    float m_BfX = 200, m_BfY = 200;
    QString m_Webseite = QStringLiteral("https://example.org/ralvento");
    QString m_Mailadresse = QStringLiteral("mailto:support@example.org");

    std::unique_ptr<colFensterPositionen> m_fensterPositionen;
    std::unique_ptr<clsEinstellungsdialog> m_dialog;
};
