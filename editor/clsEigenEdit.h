#pragma once

#include <QObject>

// The property editor of diagram elements and its window.
class clsEigenEdit : public QObject
{
    Q_OBJECT

public:
    explicit clsEigenEdit(QObject* parent = nullptr);
    ~clsEigenEdit() override;

    // Opens the property window (false: at its saved place, with the active
    // diagram's properties); HideForm closes it.
    void ShowForm(bool wert);
    void HideForm();
    // Whether the property window is open.
    bool FormSichtbar() const { return m_sichtbar; }

private:
    bool m_sichtbar = false;
};
