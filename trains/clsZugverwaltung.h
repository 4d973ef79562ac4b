#pragma once

#include <QObject>

#include <memory>

class clsElemente;
class clsGleisbild;
class clsZugVerzoegerung;
class clsZugsteuerung;
class colZuege;
class colZugTypen;

// The train manager: the trains and the train types of the project.
class clsZugverwaltung : public QObject
{
    Q_OBJECT

public:
    explicit clsZugverwaltung(QObject* parent = nullptr);
    ~clsZugverwaltung() override;

    // Created on first use.
    colZuege* Zuege();
    colZugTypen* ZugTypen();

    // The delayed departures, created with the train manager.
    clsZugVerzoegerung* ZugVerzoegerung() const { return m_verzoegerung.get(); }
    void setZugVerzoegerung(std::unique_ptr<clsZugVerzoegerung> verzoegerung);

    // The train throttle controller, created with the train manager.
    clsZugsteuerung* Zugsteuerung() const { return m_zugsteuerung.get(); }
    void setZugsteuerung(std::unique_ptr<clsZugsteuerung> steuerung);

    // Opens the train-box dialog for the train-number box of an element.
    virtual void ShowZugbox(clsGleisbild* gleisbild, clsElemente* element);

private:
    std::unique_ptr<clsZugsteuerung> m_zugsteuerung;
    std::unique_ptr<clsZugVerzoegerung> m_verzoegerung;
    std::unique_ptr<colZuege> m_zuege;
    std::unique_ptr<colZugTypen> m_typen;
};
