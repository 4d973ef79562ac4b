#pragma once

#include <QObject>

#include <memory>

class colLeuchtSchritte;

// The block-check record of one side of a train-number box: whether the
// block of that side runs in the right direction, and its cells to light.
class clsBlockpruefung : public QObject
{
    Q_OBJECT

public:
    explicit clsBlockpruefung(QObject* parent = nullptr);
    ~clsBlockpruefung() override;

    bool RichungOK() const { return m_richtungOK; }
    void setRichungOK(bool wert) { m_richtungOK = wert; }
    // Created on first use.
    colLeuchtSchritte* LeuchtSchritte();
    void setLeuchtSchritte(std::unique_ptr<colLeuchtSchritte> schritte);

private:
    bool m_richtungOK = false;
    std::unique_ptr<colLeuchtSchritte> m_schritte;
};
