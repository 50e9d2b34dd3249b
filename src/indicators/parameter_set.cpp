#include "indicators/parameter_set.h"
