#include "app/clsSettings.h"

#include "app/clsEinstellungsSpeicher.h"

#include <variant>

const char* const clsSettings::Anwendungsname = "KelmEdit";

namespace {

using Feld = std::variant<bool clsSettings::*, QString clsSettings::*, qint16 clsSettings::*,
                          qint32 clsSettings::*, float clsSettings::*>;

struct Option
{
    const char* abschnitt;
    const char* schluessel;
    const char* vorgabe;
    Feld feld;
};

}

// Friend access to the fields goes through this table only.
struct clsSettingsTabelle
{
    static const std::vector<Option>& Optionen()
    {
        static const std::vector<Option> tabelle = {
            {"Anzeige", "LoadLast", "0", &clsSettings::m_LoadLastProject},
            {"Anzeige", "Projektpfad", "", &clsSettings::m_Projektpfad},
            {"Anzeige", "Fahrpulte", "4", &clsSettings::m_Fahrpulte},
            {"Anzeige", "AutoSize", "0", &clsSettings::m_Autosize},
            {"Anzeige", "Raster", "-1", &clsSettings::m_Raster},
            {"Anzeige", "HandEg", "0", &clsSettings::m_HandEgVisible},
            {"Start", "AutoConnect", "0", &clsSettings::m_AutoConnect},
            {"Start", "AutoLastMode", "0", &clsSettings::m_AutoLastMode},
            {"Start", "LastMode", "0", &clsSettings::m_LastMode},
            {"Verhalten", "Schritte", "6", &clsSettings::m_Ausfahrtschritte},
            {"Verhalten", "Blockschritte", "1", &clsSettings::m_VorBlockSchritte},
            {"Verhalten", "SoftHalt", "0", &clsSettings::m_SoftwareZugHalt},
            {"Verhalten", "LokKmh", "0", &clsSettings::m_LokKmh},
            {"Verhalten", "ESTWSignale", "0", &clsSettings::m_ESTWSignale},
            {"Verhalten", "Ende", "1", &clsSettings::m_VerhaltenEnde},
            {"Verhalten", "FreiZeit", "3", &clsSettings::m_Freimeldezeit},
            {"Farbe", "Fahren", "4227072", &clsSettings::m_FarbeFahrstrasse},
            {"Farbe", "Rangieren", "16711680", &clsSettings::m_FarbeRangierstrasse},
            {"Farbe", "Gleisbild", "16777215", &clsSettings::m_FarbeGleisbildhintergrund},
            {"Farbe", "Belegt", "255", &clsSettings::m_FarbeBelegt},
            {"Farbe", "Überwachung", "4128767", &clsSettings::m_FarbeUeberwachung},
            {"Position", "ToolboxX", "1000", &clsSettings::m_ToolBoxX},
            {"Position", "ToolboxY", "1000", &clsSettings::m_ToolBoxY},
            {"Position", "PropEditX", "1000", &clsSettings::m_PropEditX},
            {"Position", "PropEditY", "1000", &clsSettings::m_PropEditY},
            {"Position", "LokVWX", "1000", &clsSettings::m_LokVWX},
            {"Position", "LokVWY", "1000", &clsSettings::m_LokVWY},
            {"Position", "ZugVWX", "1000", &clsSettings::m_ZugVWX},
            {"Position", "ZugVWY", "1000", &clsSettings::m_ZugVWY},
            {"Position", "HandEgX", "200", &clsSettings::m_HandEgX},
            {"Position", "HandEgY", "200", &clsSettings::m_HandEgY},
            {"Position", "BFX", "200", &clsSettings::m_BfX},
            {"Position", "BFY", "200", &clsSettings::m_BfY},
        };
        return tabelle;
    }
};

namespace {
using S = clsEinstellungsSpeicher;

QString Anwendung()
{
    return QString::fromLatin1(clsSettings::Anwendungsname);
}

struct Leser
{
    clsSettings* s;
    QString text;
    QString vorgabe;
    // A stored value that does not fit its type falls back to the default.
    void operator()(bool clsSettings::*f) const { s->*f = S::ZuBool(text, S::ZuBool(vorgabe, false)); }
    void operator()(QString clsSettings::*f) const { s->*f = text; }
    void operator()(qint16 clsSettings::*f) const { s->*f = S::ZuInteger(text, S::ZuInteger(vorgabe, 0)); }
    void operator()(qint32 clsSettings::*f) const { s->*f = S::ZuLong(text, S::ZuLong(vorgabe, 0)); }
    void operator()(float clsSettings::*f) const { s->*f = S::ZuSingle(text, S::ZuSingle(vorgabe, 0)); }
};

struct Schreiber
{
    const clsSettings* s;
    QString operator()(bool clsSettings::*f) const { return S::AusBool(s->*f); }
    QString operator()(QString clsSettings::*f) const { return s->*f; }
    QString operator()(qint16 clsSettings::*f) const { return QString::number(s->*f); }
    QString operator()(qint32 clsSettings::*f) const { return QString::number(s->*f); }
    QString operator()(float clsSettings::*f) const { return S::AusSingle(s->*f); }
};
}

clsSettings::clsSettings(QObject* parent) : QObject(parent)
{
    Laden();
}

clsSettings::~clsSettings()
{
    Speichern();
}

void clsSettings::Laden()
{
    const QString app = Anwendung();
    const S::Stapel stapel(app);
    for (const Option& o : clsSettingsTabelle::Optionen()) {
        const QString vorgabe = QString::fromUtf8(o.vorgabe);
        const QString text = S::Lesen(app, QString::fromUtf8(o.abschnitt), QString::fromUtf8(o.schluessel), vorgabe);
        std::visit(Leser{this, text, vorgabe}, o.feld);
    }

    auto positionen = std::make_unique<colFensterPositionen>();
    const QString fenster = QStringLiteral("Fenster");
    const qint32 anzahl = S::ZuLong(S::Lesen(app, fenster, QStringLiteral("Anzahl"), QStringLiteral("0")), 0);
    for (qint32 i = 1; i <= anzahl; ++i) {
        const QString n = QString::number(i);
        const QString key = S::Lesen(app, fenster, QStringLiteral("Key") + n);
        const float unbekannt = -1e30f;
        const float w = S::ZuSingle(S::Lesen(app, fenster, QStringLiteral("Width") + n), unbekannt);
        const float h = S::ZuSingle(S::Lesen(app, fenster, QStringLiteral("Height") + n), unbekannt);
        const float t = S::ZuSingle(S::Lesen(app, fenster, QStringLiteral("Top") + n), unbekannt);
        const float l = S::ZuSingle(S::Lesen(app, fenster, QStringLiteral("Left") + n), unbekannt);
        // An incomplete or damaged entry is left out.
        if (key.isEmpty() || w == unbekannt || h == unbekannt || t == unbekannt || l == unbekannt)
            continue;
        if (!positionen->Exists(key))
            positionen->Add(key, qint32(l), qint32(w), qint32(h), qint32(t));
    }
    m_fensterPositionen = std::move(positionen);
}

void clsSettings::Speichern()
{
    const QString app = Anwendung();
    const S::Stapel stapel(app);
    for (const Option& o : clsSettingsTabelle::Optionen()) {
        S::Schreiben(app, QString::fromUtf8(o.abschnitt), QString::fromUtf8(o.schluessel),
                     std::visit(Schreiber{this}, o.feld));
    }
    const QString fenster = QStringLiteral("Fenster");
    int i = 0;
    for (const clsFensterPos* p : *FensterPositionen()) {
        ++i;
        const QString n = QString::number(i);
        S::Schreiben(app, fenster, QStringLiteral("Width") + n, QString::number(p->pWidth()));
        S::Schreiben(app, fenster, QStringLiteral("Height") + n, QString::number(p->pHeight()));
        S::Schreiben(app, fenster, QStringLiteral("Top") + n, QString::number(p->pTop()));
        S::Schreiben(app, fenster, QStringLiteral("Left") + n, QString::number(p->pLeft()));
        S::Schreiben(app, fenster, QStringLiteral("Key") + n, p->Key());
    }
    S::Schreiben(app, fenster, QStringLiteral("Anzahl"), QString::number(i));
}

void clsSettings::setRaster(bool wert)
{
    m_Raster = wert;
    Q_EMIT RasterGesetzt(wert);
}

void clsSettings::setFarbeGleisbildhintergrund(qint32 farbe)
{
    if (farbe == m_FarbeGleisbildhintergrund)
        return;
    m_FarbeGleisbildhintergrund = farbe;
    Q_EMIT GleisbildhintergrundGesetzt(farbe);
}

void clsSettings::FensterPos(const QString& gleisbildKey, qint32 left, qint32 width, qint32 height, qint32 top)
{
    if (gleisbildKey.isEmpty())
        return;
    clsFensterPos* p = FensterPositionen()->Item(gleisbildKey);
    if (!p) {
        FensterPositionen()->Add(gleisbildKey, left, width, height, top);
        return;
    }
    p->setpHeight(height);
    p->setpTop(top);
    p->setpLeft(left);
    p->setpWidth(width);
}

colFensterPositionen* clsSettings::FensterPositionen()
{
    if (!m_fensterPositionen)
        m_fensterPositionen = std::make_unique<colFensterPositionen>();
    return m_fensterPositionen.get();
}

void clsSettings::setFensterPositionen(std::unique_ptr<colFensterPositionen> positionen)
{
    m_fensterPositionen = std::move(positionen);
}
