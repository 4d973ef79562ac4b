#pragma once

#include <QObject>

// The stored route macros and their overview window.
class clsMakros : public QObject
{
    Q_OBJECT

public:
    explicit clsMakros(QObject* parent = nullptr);
    ~clsMakros() override;

    // Opens / closes the macro overview.
    void ShowMakrouebersicht();
    void HideMakrouebersicht();
    // Whether the overview is open.
    bool MakrouebersichtSichtbar() const { return m_sichtbar; }

private:
    bool m_sichtbar = false;
};
