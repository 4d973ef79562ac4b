#include "drivers/common/clsMaerklin.h"
