#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class Bahnhoefe;
class clsElemente;
class clsGleisbild;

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

    // A station element clicked in the station mode: its station is loaded
    // into the station editor. An empty cell (none) does nothing.
    virtual void BahnhofEintragen(clsGleisbild* gleisbild, clsElemente* element);
    // The train-number box whose drag began on a diagram; the station editor
    // takes it when the drag is dropped on it.
    clsElemente* NewBoxDD() const;
    void setNewBoxDD(clsElemente* element);

private:
    bool m_bfEigen = false;
    QPointer<clsElemente> m_newBoxDD;
    std::unique_ptr<::Bahnhoefe> m_bahnhoefe;
};
