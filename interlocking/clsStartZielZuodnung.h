#pragma once

#include <QObject>

// Start/target picking: a way set up between two picked cells.
class clsStartZielZuodnung : public QObject
{
    Q_OBJECT

public:
    explicit clsStartZielZuodnung(QObject* parent = nullptr);
    ~clsStartZielZuodnung() override;
};
