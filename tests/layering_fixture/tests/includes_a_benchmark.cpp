#include "bench/timing.h"
