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

    // The station departure check of the central timer; it has nothing to do.
    virtual void Abfahrtkontrolle();
    // Opens (true) or closes the station editor.
    bool VisibleBfEigen() const { return m_bfEigen; }
    void setVisibleBfEigen(bool sichtbar);

private:
    bool m_bfEigen = false;
    std::unique_ptr<::Bahnhoefe> m_bahnhoefe;
};
