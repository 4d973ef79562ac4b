#pragma once

#include <QObject>
#include <QString>

#include <memory>

class clsElemente;
class colFahrstrassenliste;

// The route engine and the list of established routes.
class clsFahrstrassen : public QObject
{
    Q_OBJECT

public:
    explicit clsFahrstrassen(QObject* parent = nullptr);
    ~clsFahrstrassen() override;

    // The established routes, created on first use.
    colFahrstrassenliste* Fahrstrassenliste();
    void setFahrstrassenliste(std::unique_ptr<colFahrstrassenliste> liste);

    // Searches a route from the start signal and establishes it; gives its
    // key, or "" when no route could be set. rangieren asks for a shunting
    // route.
    virtual QString Fahrstrasse(clsElemente* start, qint16 schalter1, qint16 rangieren, qint16 schalter2,
                                const QString& text);

private:
    std::unique_ptr<colFahrstrassenliste> m_liste;
};
