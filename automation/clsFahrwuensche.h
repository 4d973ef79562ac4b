#pragma once

#include <QObject>

#include <memory>

class colAusfahrten;

// Travel and entry requests of train-number boxes and their timed retries.
class clsFahrwuensche : public QObject
{
    Q_OBJECT

public:
    explicit clsFahrwuensche(QObject* parent = nullptr);
    ~clsFahrwuensche() override;

    // The pending timed exits of the boxes, created on first use.
    colAusfahrten* Ausfahrten();
    void setAusfahrten(std::unique_ptr<colAusfahrten> ausfahrten);

    // Retries every pending timed exit of a train-number box.
    virtual void Fahrversuch();

    // Whether the travel-request list is shown; setting shows or hides it
    // (the window comes with the automatic operation).
    bool VisibleFahrwuensche() const { return m_sichtbar; }
    virtual void setVisibleFahrwuensche(bool sichtbar) { m_sichtbar = sichtbar; }

private:
    bool m_sichtbar = false;
    std::unique_ptr<colAusfahrten> m_ausfahrten;
};
