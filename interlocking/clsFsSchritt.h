#pragma once

#include <QObject>
#include <QPointer>

class clsElemente;
class clsGleisbild;

// One step of an established route: a cell of a diagram that the route
// passes.
class clsFsSchritt : public QObject
{
    Q_OBJECT

public:
    explicit clsFsSchritt(QObject* parent = nullptr);
    ~clsFsSchritt() override;

    // The diagram the step lies on.
    clsGleisbild* GBild() const;
    void setGBild(clsGleisbild* gleisbild);
    // The element of the step's cell.
    clsElemente* Element() const;
    void setElement(clsElemente* element);

private:
    QPointer<clsGleisbild> m_gbild;
    QPointer<clsElemente> m_element;
};
