#pragma once

#include <QObject>

#include <memory>

class clsBahnhofsverwaltung;
class clsEntscheiden;
class clsSenden;
class clsSettings;
class clsSymbol;
class clsZugverwaltung;
class colGleisbilder;

// The one application object. It owns every manager; every part of the
// program reaches the others through it (modVantrel::Anwendung()).
class clsKelmEdit : public QObject
{
    Q_OBJECT

public:
    explicit clsKelmEdit(QObject* parent = nullptr);
    // Drops the diagrams first, while the registries they are entered in
    // still exist, then the managers.
    ~clsKelmEdit() override;

    clsSettings* Settings() const { return m_settings.get(); }
    // The symbol renderer, with the toolbox's symbol sheets.
    clsSymbol* Symbol() const { return m_symbol.get(); }
    clsSenden* Senden() const { return m_senden.get(); }
    clsZugverwaltung* Zugverwaltung() const { return m_zugverwaltung.get(); }
    clsEntscheiden* Entscheiden() const { return m_entscheiden.get(); }
    clsBahnhofsverwaltung* Bahnhofsverwaltung() const { return m_bahnhofsverwaltung.get(); }
    // The diagrams, created on the first read.
    colGleisbilder* Gleisbilder();

    // The application mode (operating modes are above 10). Only the value
    // here; switching the modes belongs to the application shell.
    qint16 Modus() const { return m_modus; }
    void setModus(qint16 modus) { m_modus = modus; }

private:
    std::unique_ptr<clsSettings> m_settings;
    std::unique_ptr<clsSymbol> m_symbol;
    std::unique_ptr<clsSenden> m_senden;
    std::unique_ptr<clsZugverwaltung> m_zugverwaltung;
    std::unique_ptr<clsEntscheiden> m_entscheiden;
    std::unique_ptr<clsBahnhofsverwaltung> m_bahnhofsverwaltung;
    std::unique_ptr<colGleisbilder> m_gleisbilder;
    qint16 m_modus = 0;
};
