#include "../../platform/windows/window_state.h"
