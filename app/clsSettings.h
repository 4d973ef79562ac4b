#pragma once

#include "app/colFensterPositionen.h"

#include <QObject>
#include <QString>

#include <memory>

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

    // Opens the settings dialog (it comes with its own window; nothing
    // happens yet).
    virtual void ShowSettings();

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
};
