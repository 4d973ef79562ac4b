#include "interlocking/colFahrstrassenliste.h"
