#pragma once

#include <QObject>

#include <memory>

class clsZugVerzoegerung;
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

private:
    std::unique_ptr<clsZugVerzoegerung> m_verzoegerung;
    std::unique_ptr<colZuege> m_zuege;
    std::unique_ptr<colZugTypen> m_typen;
};
