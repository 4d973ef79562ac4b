#pragma once

#include <QObject>

#include <memory>

class colFunktionen;

// The decisions manager. It holds the fixed catalogue of train functions
// that boxes, contacts and exit rules name by number.
class clsEntscheiden : public QObject
{
    Q_OBJECT

public:
    explicit clsEntscheiden(QObject* parent = nullptr);
    ~clsEntscheiden() override;

    colFunktionen* Funktionen();
    void setFunktionen(std::unique_ptr<colFunktionen> funktionen);

    // Opens / closes the decision overview.
    void ShowUebersicht();
    void HideUebersicht();
    // Whether the overview is open.
    bool UebersichtSichtbar() const { return m_uebersicht; }

private:
    bool m_uebersicht = false;
    std::unique_ptr<colFunktionen> m_funktionen;
};
