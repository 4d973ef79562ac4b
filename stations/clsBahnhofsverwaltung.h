#pragma once

#include <QObject>

#include <memory>

class Bahnhoefe;

// The station manager: the list of all stations of the project.
class clsBahnhofsverwaltung : public QObject
{
    Q_OBJECT

public:
    explicit clsBahnhofsverwaltung(QObject* parent = nullptr);
    ~clsBahnhofsverwaltung() override;

    // Created on first read.
    ::Bahnhoefe* Bahnhoefe();

private:
    std::unique_ptr<::Bahnhoefe> m_bahnhoefe;
};
