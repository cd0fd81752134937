#include "fuzz/fuzz_support.h"
