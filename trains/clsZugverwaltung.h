#pragma once

#include <QObject>

#include <memory>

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

private:
    std::unique_ptr<colZuege> m_zuege;
    std::unique_ptr<colZugTypen> m_typen;
};
