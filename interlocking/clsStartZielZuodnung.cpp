#include "interlocking/clsStartZielZuodnung.h"

clsStartZielZuodnung::clsStartZielZuodnung(QObject* parent) : QObject(parent) {}

clsStartZielZuodnung::~clsStartZielZuodnung() = default;
