#include "drivers/common/clsIntellibox.h"
