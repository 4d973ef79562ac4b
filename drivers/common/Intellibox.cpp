#include "drivers/common/Intellibox.h"
