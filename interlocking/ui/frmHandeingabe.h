#pragma once

#include "interlocking/clsHandeingabeAnzeige.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;

// "Steuerung": the command line for typed route commands (EIN), the last
// command (VQ), its status (ST) and a train-number line (ZN) that nothing
// fills.
class frmHandeingabe : public QWidget, public clsHandeingabeAnzeige
{
    Q_OBJECT

public:
    explicit frmHandeingabe(clsHandeingabe* handeingabe, QWidget* parent = nullptr);
    ~frmHandeingabe() override;

    // clsHandeingabeAnzeige
    void setBefehlszeile(const QString& text) override;
    void Fokus() override;
    void setVQ(const QString& text) override;
    void setST(const QString& text) override;
    void Sperren(bool gesperrt) override;
    QPoint Lage() const override;
    void setLage(const QPoint& lage) override;
    void Zeigen() override;
    void Entladen() override;

    QLineEdit* txtKommando = nullptr;
    QLabel* lblVQ = nullptr;
    QLabel* lblST = nullptr;
    QLabel* lblZN = nullptr;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    QPointer<clsHandeingabe> m_handeingabe;
    bool m_entladen = false;
};
