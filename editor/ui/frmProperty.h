#pragma once

#include "editor/clsEigenAnzeige.h"

#include <QPointer>
#include <QWidget>

class clsEigenEdit;
class clsEigenGitter;

// "Eigenschaften": the tool window of the properties mode, owned by the
// main window. It shows the property grid of its editor (prbEigen) and
// keeps nothing of its own. Its close box leaves the properties mode; F1
// asks for the help topic of the element shown.
class frmProperty : public QWidget, public clsEigenAnzeige
{
    Q_OBJECT

public:
    explicit frmProperty(clsEigenEdit* editor, QWidget* parent = nullptr);
    ~frmProperty() override;

    clsEigenEdit* ParentClass() const;

    // clsEigenAnzeige (left and top in twips)
    void Zeigen(float links, float oben) override;
    void Verbergen(float& links, float& oben) override;
    void Entladen() override;

    clsEigenGitter* prbEigen = nullptr;

Q_SIGNALS:
    // F1: the help at this topic (0: the contents).
    void HilfeGewuenscht(int thema);

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    QPointer<clsEigenEdit> m_parent;
    bool m_entladen = false;
};
