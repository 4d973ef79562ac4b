#pragma once

#include "comm/clsIBAnzeige.h"

#include <QPointer>
#include <QWidget>

class QLabel;

// "Intellibox verbinden": shows the driver's progress while an Intellibox
// connects.
class frmIBConnect : public QWidget, public clsIBAnzeige
{
    Q_OBJECT

public:
    explicit frmIBConnect(QWidget* parent = nullptr);
    ~frmIBConnect() override;

    void setIB(::Intellibox* ib) override;
    ::Intellibox* IB() const;

    QLabel* lblStatus = nullptr;

private:
    QPointer<::Intellibox> m_ib;
    QMetaObject::Connection m_verbindung;
};
